// CWnd: the base of every window object of the program.
#pragma once

#include <string>

#include "framework/win32.h"

namespace zendral {

// The window's text (UTF-8), whole at any length; empty for no window.
std::string WindowText(HWND window);

// Whether `window` is of the window class `className` (L"Static", L"Button"...), which the system
// compares without regard to case.
bool IsOfClass(HWND window, const wchar_t* className);

// A C++ object tied to one window.
//
// Contract:
// - The tie is made by the derived class when the window is created (CDialog) or bound
//   (CControl), with Attach, and is cut when the window receives WM_NCDESTROY, after which
//   Hwnd() is null. The framework keeps a table from each tied window to its object's address,
//   the one way from a window to its object (FromHandle), for dialogs and controls alike; an
//   object that goes before its window cuts the tie first.
// - The table holds the object's address, so objects are neither copied nor moved.
// - Text is UTF-8, passed to and from the window through the wide ("W") interfaces, so that it
//   holds any language whatever the system's code page.
// - Every member may be called without a window; it then does nothing and returns empty
//   text, zero or false.
class CWnd {
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    virtual ~CWnd() = default;

    HWND Hwnd() const { return hwnd; }

    std::string Text() const;
    void SetText(const std::string& text) const;
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    LONG_PTR Style() const;
    RECT ClientRect() const;
    // The child window with control id `id`, or null.
    HWND Item(int id) const;

    // Offered every message that the modal loop takes from the queue, before it is
    // dispatched, when this window is the message's target or one of the target's ancestors
    // up to the modal dialog; the target's own object is asked first. Returning true means
    // the message was handled and is neither offered further nor dispatched. The default
    // handles nothing.
    virtual bool PreTranslateMessage(MSG& message);

    // The object tied to `window` (a dialog of this framework or a bound control), or null.
    static CWnd* FromHandle(HWND window);

protected:
    // Ties this object to `window`; false, and no tie, if either is tied already or there is no
    // memory for the tie.
    bool Attach(HWND window);
    // Cuts the tie, if any; the window no longer finds this object.
    void Detach();

    HWND hwnd = nullptr;
};

}  // namespace zendral
