// CDialog: a dialog made from a template resource, run modally or created as a modeless child.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/control.h"
#include "framework/dialog_template.h"
#include "framework/gdi.h"
#include "framework/keys.h"
#include "framework/tab_page_background.h"

namespace zendral {

// Ties controls of a dialog to members, in the order of the calls (dialog data exchange).
class Binder {
public:
    explicit Binder(HWND dialogWindow) : dialog(dialogWindow) {}

    // Takes over the dialog's control `id` with `control` (CControl::SubclassWindow, which
    // runs the control's PreSubclassWindow). A missing control or a control already bound
    // makes the whole initialisation fail.
    void Bind(int id, CControl& control);
    // The same for a child window found otherwise than by its id: the labels and pictures of a
    // template share the id -1. Null fails like a missing id.
    void Bind(HWND child, CControl& control);

    bool Succeeded() const { return succeeded; }

private:
    HWND dialog;
    bool succeeded = true;
};

// Moves the keyboard focus to `control` (of a dialog) as Tab does: a text field, or the edit part
// of a combo box, gets its whole text selected, so that typing replaces it.
void FocusAsTabDoes(HWND control);
// Whether `control` is a text field whose whole text the dialog manager selects when it gives it
// the focus (DLGC_HASSETSEL): an edit control, the edit part of a combo box.
bool IsTextField(HWND control);

// A dialog made from the template resource `templateId` of the executable.
//
// Contract:
// - The window is tied to its object (CWnd::Attach) at WM_INITDIALOG, and the tie is cut at
//   WM_NCDESTROY (Hwnd() is then null). Messages before WM_INITDIALOG get the dialog manager's
//   default handling.
// - DoModal runs the framework's own modal loop. Each key press it takes (KeyPressOf) is first
//   offered to the dialog's OnKeyPress, with the window it is meant for: the one place where a
//   program gives its keys their meaning, in this dialog and in the windows it owns. A key not
//   handled there, and every other message, then goes to every window on the way from the
//   message's target up to the dialog, each getting its PreTranslateMessage turn (the target
//   first); a dialog's own turn is the dialog manager's keyboard handling (IsDialogMessage), so
//   Tab and the arrow keys move within the innermost dialog. A text field that a key of the
//   dialog manager moves the focus to (Tab, Shift+Tab, an access key) has its whole text selected
//   once the focus has moved, after whatever the field left behind wrote on losing the focus, so
//   typing replaces the figure. A top-level dialog whose template puts it at (0, 0) is centred:
//   over its owner, or on the screen's work area when it has none.
// - Create makes a modeless window, a child of the parent given at construction when the
//   template says WS_CHILD. It is destroyed by DestroyWindow (or with its parent); the object
//   is never deleted by the framework.
// - Initialisation, on WM_INITDIALOG: the framework applies the template's initialisation
//   data (resource type 240 of the same id: a CB_ADDSTRING or LB_ADDSTRING per entry), then
//   BindControls, and only when both succeeded OnInitDialog, the derived class's own set-up,
//   which thus always finds its controls bound. If either fails, OnInitDialog does not run and
//   the dialog ends with -1: DoModal returns -1, Create false.
// - Message routes, one per message:
//     WM_INITDIALOG           OnInitDialog, after the initialisation above
//     WM_COMMAND              the sending child's object (reflection), else OnCommand, else
//                             IDOK -> OnOK, IDCANCEL -> OnCancel
//     WM_NOTIFY               the sending child's object, else OnNotify
//     WM_CTLCOLOR*            OnCtlColor, whose base version asks the child's object first
//     WM_PAINT                OnPaint
//     WM_QUERYDRAGICON        OnQueryDragIcon
//     WM_SYSCOMMAND           OnSysCommand
//     WM_ACTIVATE             OnActivate
//     WM_CLOSE                OnClose
//     WM_SIZE                 OnSize, then the dialog manager's own handling
//     WM_GETMINMAXINFO        OnGetMinMaxInfo, then the dialog manager's own handling
//     WM_MOVE                 OnMove, then the dialog manager's own handling
//     WM_ACTIVATEAPP          OnActivateApp, then the dialog manager's own handling
//     WM_GETDPISCALEDSIZE     (a window without a sizing border) the size a start at the new
//                             DPI gives it, so that the system suggests that size
//     WM_DPICHANGED           OnDpiChanged
//   A handler that returns false (or null) leaves the message to the dialog manager.
// - Font and layout: the dialog and every control write in the system's message font at the
//   dialog's DPI (CreateMessageFont), whatever font the template names; the framework lays the
//   dialog out itself, from the template's rectangles in dialog units reckoned in that font
//   (DialogBaseUnits), so that the dialog units follow the real font at every DPI. It does so
//   at WM_INITDIALOG, before the controls are bound (so a control that fits itself to its text
//   measures in the final font), and again at every WM_DPICHANGED. The dialog's DPI is that of
//   the dialog that holds it (a page) or owns it (the help window), else of its screen
//   (WindowDpi). A child dialog is placed at the template's origin; a top-level one gets the
//   template's client size. An icon label (SS_ICON) keeps the size of its icon. Laying out
//   again at a DPI gives exactly what a dialog made at that DPI has.
// - A page on a tab control (LieOnTab) has the tab's themed background while the tab control is
//   drawn in a visual style (CTabPageBackground): the page paints it, and its labels, group
//   boxes and read-only fields get it in answer to their colour queries, drawing their text
//   with a transparent background on it.
// - Handlers may throw: the exception ends the modal run and is rethrown by DoModal after
//   the window is gone (it never passes through the system's code).
class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    // Destroys the window if it still exists, without calling back into the object.
    ~CDialog() override;

    // Runs the dialog until EndDialog; returns its result, or -1 if the window could not be
    // made or its initialisation failed (Opened() then tells which).
    INT_PTR DoModal();
    // Whether the last DoModal or Create made the window and initialised it.
    bool Opened() const { return opened; }
    // Creates the window modelessly; false if it could not be made or initialised.
    bool Create();
    bool DestroyWindow();
    // Ends a modal run with `result`. (A modeless dialog only records it.)
    void EndDialog(INT_PTR result);

    // The topic of help while the keyboard focus is in this dialog and in none of its child
    // dialogs (HelpTopicAt): the dialog's own template id unless an override names another.
    virtual UINT HelpTopic() const { return templateId; }
    // The opening words of the paragraph of this dialog's topic about `control` (one of its
    // controls, or a window inside one), such as "Price:"; empty for the topic's start, which
    // the base gives for every control.
    virtual std::string HelpParagraph(HWND control) const;
    // Where help about `window` starts: the topic of the innermost dialog of this framework that
    // holds it (a page before the window around it), or this dialog's when none does, and that
    // dialog's paragraph about it.
    struct HelpPlace {
        UINT topic = 0;
        std::string paragraph;
    };
    HelpPlace HelpPlaceAt(HWND window) const;
    UINT HelpTopicAt(HWND window) const { return HelpPlaceAt(window).topic; }

    // The dialog manager's keyboard and mouse handling for this dialog.
    bool PreTranslateMessage(MSG& message) override;

    // Activates the window after (or before, `backwards`) the one that holds `from`, among this
    // dialog and the windows it owns that a person can switch to (shown, enabled, with a
    // caption), in an order that activating them does not change: the dialog first, then the
    // owned ones. False, and nothing activated, when there is no other such window. The window
    // activated puts the focus back where it last was (its handling of the activation).
    bool ActivateNextWindow(HWND from, bool backwards);

    // The object of a dialog created by this framework, or null: CWnd::FromHandle, for a dialog.
    static CDialog* FromHandle(HWND window);

    // The DPI the dialog is laid out for; 0 before it has a window.
    UINT Dpi() const { return layoutDpi; }
    // The font every control of the dialog writes in: the message font at Dpi(); null before
    // the dialog has a window.
    HFONT Font() const { return dialogFont.Get(); }
    // `units`, in dialog units of the dialog's font, in pixels (see DialogUnitsToPixels).
    RECT MapDialogUnits(const RECT& units) const;

    // Makes this dialog a page lying on tab control `tab`: it takes the tab's themed background
    // while there is one. Called before Create.
    void LieOnTab(HWND tab) { backgroundTab = tab; }
    // The colour of the themed background behind `control` (a child of this dialog); nothing
    // while the dialog has the classic face colour.
    std::optional<COLORREF> ThemedBackgroundBehind(HWND control) const;

protected:
    // The derived class's set-up, once the controls are filled and bound. Returns true so that
    // the dialog manager gives the keyboard focus its default place (the base does only that).
    virtual bool OnInitDialog();
    // Binds controls to members with binder.Bind(id, member); the calls' order is the binding's.
    virtual void BindControls(Binder& binder);
    // A command or a notification from a control that did not handle it itself; true if
    // handled.
    virtual bool OnCommand(WORD id, WORD code, HWND control);
    // A WM_NOTIFY that its sender did not handle; set `result` and return true to handle it.
    virtual bool OnNotify(NMHDR& header, LRESULT& result);
    // A colour query for `control` (`message` is the WM_CTLCOLOR* kind). The base version
    // asks the control's object first and otherwise gives the system's default colours on
    // `dc` and the default background brush; an override may call it first and then change
    // the text colour.
    virtual HBRUSH OnCtlColor(HDC dc, HWND control, UINT message);
    // A key pressed while this dialog runs modally, in it or in another window of its thread (one
    // it owns, as a help window): `press`, meant for `target` (the window with the focus). True if
    // handled: the key goes no further, neither to any window's PreTranslateMessage nor to the
    // dialog manager or the control. The base handles none.
    virtual bool OnKeyPress(const KeyPress& press, HWND target);
    // Enter and Escape as the dialog manager reads them (IDOK, IDCANCEL). A modal dialog ends
    // with that result; a modeless one ignores both, so that a page inside a window never hides
    // itself.
    virtual void OnOK();
    virtual void OnCancel();
    // true if the window was painted.
    virtual bool OnPaint();
    // The icon shown while the minimised window is dragged, or null for the default.
    virtual HICON OnQueryDragIcon();
    // `command` is WM_SYSCOMMAND's wParam; true if handled.
    virtual bool OnSysCommand(UINT command, LPARAM lParam);
    // The window is activated (`state` WA_ACTIVE or WA_CLICKACTIVE) or deactivated
    // (WA_INACTIVE); `other` is the window losing or gaining activation. True if handled, which
    // leaves out the dialog manager's own handling: it puts the focus back where it was when
    // the window was deactivated.
    virtual bool OnActivate(UINT state, HWND other);
    // The close box, Alt+F4 or Close on the system menu; true if handled. Unhandled, the dialog
    // manager turns it into IDCANCEL, as Esc.
    virtual bool OnClose();
    // The window's size changed (`type` is WM_SIZE's wParam: SIZE_RESTORED, SIZE_MINIMIZED...);
    // `client` is the new size of its client area.
    virtual void OnSize(UINT type, SIZE client);
    // The limits of the window's size, as the system proposes them: an override changes them in
    // place (ptMinTrackSize, the least size a person can drag the frame to).
    virtual void OnGetMinMaxInfo(MINMAXINFO& limits);
    // The window moved on the screen.
    virtual void OnMove();
    // The program became the active one (`active`), or another program did.
    virtual void OnActivateApp(bool active);
    // The window has moved to a screen of `newDpi` (WM_DPICHANGED); `suggested` is the window
    // rectangle the system suggests there. The base lays the dialog out at `newDpi` and takes
    // the suggested rectangle; an override that lays out more calls it first.
    virtual void OnDpiChanged(UINT newDpi, const RECT& suggested);

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR DispatchCommand(WORD id, WORD code, HWND control);
    // The window, made from the template (in the message font where it can be written in); null
    // when it cannot be made.
    HWND MakeWindow(HWND parentWindow);
    void RunModalLoop();
    bool PreTranslateChain(MSG& message);
    bool InitialiseControls();
    void CentreIfUnplaced();
    // The DPI to lay out at when the window is made.
    UINT InitialDpi() const;
    // Lays the dialog and its template's controls out at `newDpi`, in the message font at that
    // DPI; `sizeWindow`: a top-level dialog takes the template's client size too.
    void LayOut(UINT newDpi, bool sizeWindow);
    void UpdateBackground();
    // The size of the window, frame included, whose client area the template gives at `atDpi`;
    // nothing before the window is made.
    std::optional<SIZE> WindowSizeAt(UINT atDpi) const;

    UINT templateId;
    CWnd* parentObject;
    bool modal = false;
    bool ended = false;
    bool initFailed = false;
    bool opened = false;
    INT_PTR modalResult = -1;
    std::optional<DialogTemplateLayout> templateLayout;
    // The windows the dialog manager made from the template's controls, in template order.
    std::vector<HWND> templateControls;
    CFont dialogFont;
    UINT layoutDpi = 0;
    SIZE baseUnits{};
    HWND backgroundTab = nullptr;
    CTabPageBackground tabBackground;
};

}  // namespace zendral
