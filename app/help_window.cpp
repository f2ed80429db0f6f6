#include "app/help_window.h"

#include <algorithm>

#include "framework/module.h"
#include "res/resource.h"

namespace zendral {
namespace {

// The text's distance from the window's left and right edges, in dialog units: a little air,
// as a page of print has.
constexpr int kTextMarginUnits = 4;

// `value` moved into [low, high]; `low` when the range is empty, so that the start stays in.
LONG ClampStart(LONG value, LONG low, LONG high) {
    return std::max(low, std::min(value, high));
}

}  // namespace

std::string HelpText(UINT topic) {
    const std::string_view data = LoadResourceData(RT_HELP_TEXT, topic);
    std::string text;
    text.reserve(data.size() + data.size() / 32);
    for (const char c : data) {
        // Whatever line breaks the file was saved with, the edit control's are written.
        if (c == '\r') continue;
        if (c == '\n') text += '\r';
        text += c;
    }
    while (text.ends_with("\r\n")) text.resize(text.size() - 2);
    return text;
}

POINT HelpWindowOrigin(const RECT& owner, SIZE size, const RECT& workArea) {
    const LONG roomRight = workArea.right - owner.right;
    const LONG roomLeft = owner.left - workArea.left;
    LONG x = 0;
    if (size.cx <= roomRight) {
        x = owner.right;
    } else if (size.cx <= roomLeft) {
        x = owner.left - size.cx;
    } else {
        x = roomRight >= roomLeft ? workArea.right - size.cx : workArea.left;
    }
    return POINT{ClampStart(x, workArea.left, workArea.right - size.cx),
                 ClampStart(owner.top, workArea.top, workArea.bottom - size.cy)};
}

CHelpWindow::CHelpWindow(CWnd* owner) : CDialog(IDD_HELP, owner) {}

CHelpWindow::~CHelpWindow() = default;

void CHelpWindow::BindControls(Binder& binder) {
    binder.Bind(IDC_HELP_TEXT, text);
    // No label stands before the text to name it for a screen reader.
    text.SetAccessibleName("Help text");
}

// The focus is given when the window is shown (ShowTopic): a hidden window must not take it.
bool CHelpWindow::OnInitDialog() {
    // The program's icon in the caption, so that the window reads as the program's own. A shared
    // resource icon: never destroyed.
    Send(WM_SETICON, ICON_SMALL,
         reinterpret_cast<LPARAM>(LoadIconA(ModuleInstance(), MAKEINTRESOURCEA(IDI_MAIN))));
    RECT margin{0, 0, kTextMarginUnits, 0};
    MapDialogRect(Hwnd(), &margin);
    text.Send(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
              MAKELPARAM(margin.right, margin.right));
    return false;
}

bool CHelpWindow::ShowTopic(UINT topic) {
    const std::string topicText = HelpText(topic);
    if (topicText.empty()) return false;
    const bool made = !Hwnd();
    if (made) {
        if (!Create()) return false;
        PlaceBesideOwner();
    }
    const bool newText = made || topic != shownTopic;
    if (newText) {
        text.SetText(topicText);
        shownTopic = topic;
    }
    ShowWindow(Hwnd(), SW_SHOWNORMAL);
    SetForegroundWindow(Hwnd());
    SetFocus(text.Hwnd());
    if (newText) {
        // After the focus came, for the dialog manager selects all of a field that it gives the
        // focus to: the caret at the start, nothing selected, the reader begins at the top.
        text.Send(EM_SETSEL, 0, 0);
        text.Send(EM_SCROLLCARET);
    }
    return true;
}

void CHelpWindow::PlaceBesideOwner() {
    HWND owner = GetWindow(Hwnd(), GW_OWNER);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!owner || !GetMonitorInfoA(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor)) {
        return;
    }
    RECT ownerRect{};
    RECT own{};
    GetWindowRect(owner, &ownerRect);
    GetWindowRect(Hwnd(), &own);
    const POINT origin = HelpWindowOrigin(
        ownerRect, SIZE{own.right - own.left, own.bottom - own.top}, monitor.rcWork);
    SetWindowPos(Hwnd(), nullptr, origin.x, origin.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A read-only edit asks as a static text does and would be grey; the help reads as a document,
// in the colours the user chose for text in windows.
HBRUSH CHelpWindow::OnCtlColor(HDC dc, HWND control, UINT message) {
    HBRUSH brush = CDialog::OnCtlColor(dc, control, message);
    if (control != text.Hwnd()) return brush;
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return GetSysColorBrush(COLOR_WINDOW);
}

void CHelpWindow::OnCancel() {
    DestroyWindow();
}

}  // namespace zendral
