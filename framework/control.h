// CControl: a child control whose messages pass through a C++ object.
#pragma once

#include <string>

#include "framework/accessible.h"
#include "framework/window.h"

namespace zendral {

// A control of a dialog, taken over when the dialog binds its id (CDialog::BindControls), or
// a control window that a derived class creates itself and then subclasses.
//
// Contract:
// - SubclassWindow ties the object to an existing window (CWnd::Attach: Hwnd(), FromHandle),
//   routes the window's messages through this object by putting the framework's window
//   procedure in place of the window's own, which it keeps for the default processing, and only
//   then, when nothing can fail any more, runs PreSubclassWindow. A window takes at most one
//   object; an object binds at most one window.
// - WM_NCDESTROY gives the window its procedure back, cuts the tie and clears Hwnd(). Destroying
//   the object while its window lives does the same, so the window never calls a dead object;
//   when another subclass was put on the window later, the framework's procedure stays under it
//   and passes every message on to the window's own, until an object binds the window again and
//   that procedure serves it.
// - Each message has one route: the typed handler below, whose base version is the control's
//   default processing (the window procedure the control had before), or, for every other
//   message, the default processing directly. A handler may call Default() to run the default
//   processing of the message being handled, before or after its own work.
// - Notifications and colour queries that the control sends to its parent dialog are first
//   offered back to the control's object (reflection, direct children only): if OnReflected...
//   handles one, that is the parent's answer and the parent's own handler never sees it.
// - Screen readers (MSAA) ask the control's window with WM_GETOBJECT. While Accessible() changes
//   anything, the control answers for its client area (OBJID_CLIENT) with the system's standard
//   object wrapped so that only those facts differ (AnswerClientObjectQuery); otherwise, and
//   whenever the wrapper cannot be made, the default processing answers. The wrapper's default
//   action arrives as OnAccessibleDefaultAction, posted, on the control's own thread.
class CControl : public CWnd {
public:
    CControl() = default;
    ~CControl() override;

    // Takes over `window`; false (and no tie) if it is null or already bound.
    bool SubclassWindow(HWND window);

    // The bound object of `window`, or null: CWnd::FromHandle, for a control.
    static CControl* FromHandle(HWND window);

    // Reflection, called by the parent dialog. Each returns whether the child's object
    // handled the message; `child` must be a direct child of the caller.
    static bool ReflectCommand(HWND child, WORD code);
    static bool ReflectNotify(NMHDR& header, LRESULT& result);
    // The child's brush, or null when it leaves the colours to its parent.
    static HBRUSH ReflectCtlColor(HWND child, HDC dc, UINT message);

    // The name that MSAA gives the control in place of the system's; empty gives the system's
    // back. Kept by the object, so it may be set before the window is bound. A change while the
    // window is shown is announced (EVENT_OBJECT_NAMECHANGE), as MSAA asks of a server.
    virtual void SetAccessibleName(std::string name);
    // The description that MSAA gives the control (AccessibleFacts::description), kept and
    // announced likewise (EVENT_OBJECT_DESCRIPTIONCHANGE).
    virtual void SetAccessibleDescription(std::string description);
    // What MSAA is told about the control where the system's standard object would say
    // otherwise, asked afresh at every question. The base gives the name and description set
    // above.
    virtual AccessibleFacts Accessible() const;

protected:
    // Runs once, when the window is being taken over and the take-over can no longer fail:
    // Hwnd() is set, and the messages that it sends the control get the control's default
    // processing, not this object's handlers.
    virtual void PreSubclassWindow() {}

    virtual BOOL OnSetCursor(HWND window, UINT hitTest, UINT mouseMessage);
    virtual void OnMouseMove(UINT flags, POINT point);
    virtual void OnLButtonDown(UINT flags, POINT point);
    virtual void OnCaptureChanged(HWND newCapture);
    // WM_PAINT without a device context of the sender's (a repaint of an invalid area).
    virtual void OnPaint();
    virtual void OnSetFocus(HWND previousFocus);
    virtual void OnKillFocus(HWND newFocus);
    // The dialog manager showed or hid the focus and accelerator cues (WM_UPDATEUISTATE).
    virtual void OnUpdateUIState(WORD action, WORD cues);
    // Timer `id` of the control's window went off (WM_TIMER). The control's own timers arrive
    // here too: an override handles its own ids and passes the others to the base.
    virtual void OnTimer(UINT_PTR id);
    // An edit control is asked to select characters `start` to `end` (EM_SETSEL): -1 for `end`
    // is the end of the text, -1 for `start` takes the selection away; the caret goes to `end`.
    virtual void OnSetSel(int start, int end);
    // MSAA's default action: only asked of a control whose Accessible() names one.
    virtual void OnAccessibleDefaultAction();

    // A WM_COMMAND notification `code` that this control sent its parent.
    virtual bool OnReflectedCommand(WORD code);
    // A WM_NOTIFY that this control sent its parent; set `result` when handling it.
    virtual bool OnReflectedNotify(NMHDR& header, LRESULT& result);
    // A WM_CTLCOLOR* query of the parent for this control (`message` tells which); return the
    // background brush, or null to let the parent answer.
    virtual HBRUSH OnReflectedCtlColor(HDC dc, UINT message);

    // The control's default processing of the message now being handled.
    LRESULT Default();

private:
    struct Message {
        UINT id = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
    };

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    void Unbind();

    // The window procedure that the window had before this object took it over.
    WNDPROC previousProcedure = nullptr;
    Message currentMessage;
    bool takingOver = false;
    std::string accessibleName;
    std::string accessibleDescription;
};

}  // namespace zendral
