#include "app/help_window.h"

#include <algorithm>
#include <optional>

#include "framework/dpi.h"
#include "framework/module.h"
#include "framework/system_calls.h"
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

LONG Width(const RECT& rect) {
    return std::max(LONG{0}, rect.right - rect.left);
}

LONG Height(const RECT& rect) {
    return std::max(LONG{0}, rect.bottom - rect.top);
}

enum class Side { Right, Left, Below, Above };
constexpr Side kSides[] = {Side::Right, Side::Left, Side::Below, Side::Above};

// The part of `area` beyond that side of `beside`: across the whole area, up to its edge.
RECT RoomOn(Side side, const RECT& beside, const RECT& area) {
    RECT room = area;
    switch (side) {
        case Side::Right:
            room.left = std::max(beside.right, area.left);
            break;
        case Side::Left:
            room.right = std::min(beside.left, area.right);
            break;
        case Side::Below:
            room.top = std::max(beside.bottom, area.top);
            break;
        case Side::Above:
            room.bottom = std::min(beside.top, area.bottom);
            break;
    }
    return room;
}

// A window of `size` against that side of `beside`, lined up with its top or left edge, moved
// into `area`.
RECT PlaceOn(Side side, const RECT& beside, SIZE size, const RECT& area) {
    POINT origin{};
    switch (side) {
        case Side::Right:
            origin = {beside.right, beside.top};
            break;
        case Side::Left:
            origin = {beside.left - size.cx, beside.top};
            break;
        case Side::Below:
            origin = {beside.left, beside.bottom};
            break;
        case Side::Above:
            origin = {beside.left, beside.top - size.cy};
            break;
    }
    origin.x = ClampStart(origin.x, area.left, area.right - size.cx);
    origin.y = ClampStart(origin.y, area.top, area.bottom - size.cy);
    return RECT{origin.x, origin.y, origin.x + size.cx, origin.y + size.cy};
}

// Steps 1 and 2 of HelpWindowRect beside `beside`; nothing when neither finds room.
std::optional<RECT> BesideWithRoom(const RECT& beside, SIZE preferred, SIZE smallest,
                                   const RECT& workArea) {
    for (const Side side : kSides) {
        const RECT room = RoomOn(side, beside, workArea);
        if (Width(room) >= preferred.cx && Height(room) >= preferred.cy)
            return PlaceOn(side, beside, preferred, workArea);
    }
    std::optional<RECT> best;
    LONG bestArea = 0;
    for (const Side side : kSides) {
        const RECT room = RoomOn(side, beside, workArea);
        const SIZE size{std::min(preferred.cx, Width(room)), std::min(preferred.cy, Height(room))};
        if (size.cx < smallest.cx || size.cy < smallest.cy || size.cx * size.cy <= bestArea)
            continue;
        best = PlaceOn(side, beside, size, workArea);
        bestArea = size.cx * size.cy;
    }
    return best;
}

LONG Overlap(const RECT& a, const RECT& b) {
    const RECT common{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                      std::min(a.bottom, b.bottom)};
    return Width(common) * Height(common);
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

RECT HelpWindowRect(const RECT& owner, const RECT& results, SIZE preferred, SIZE smallest,
                    const RECT& workArea) {
    smallest = SIZE{std::min(smallest.cx, preferred.cx), std::min(smallest.cy, preferred.cy)};
    if (const auto place = BesideWithRoom(owner, preferred, smallest, workArea)) return *place;
    const RECT& kept = Width(results) > 0 && Height(results) > 0 ? results : owner;
    if (const auto place = BesideWithRoom(kept, preferred, smallest, workArea)) return *place;
    const SIZE size{std::min(smallest.cx, Width(workArea)),
                    std::min(smallest.cy, Height(workArea))};
    RECT best{};
    LONG bestOverlap = -1;
    for (const Side side : kSides) {
        const RECT place = PlaceOn(side, kept, size, workArea);
        if (const LONG overlap = Overlap(place, kept); bestOverlap < 0 || overlap < bestOverlap) {
            best = place;
            bestOverlap = overlap;
        }
    }
    return best;
}

CHelpWindow::CHelpWindow(CWnd* owner, const RECT& keepInView)
    : CDialog(IDD_HELP, owner), keptInView(keepInView) {}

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
         reinterpret_cast<LPARAM>(LoadIconW(ModuleInstance(), MAKEINTRESOURCEW(IDI_MAIN))));
    SetTextMargins();
    return false;
}

void CHelpWindow::SetTextMargins() {
    const RECT margin = MapDialogUnits(RECT{0, 0, kTextMarginUnits, 0});
    text.Send(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
              MAKELPARAM(margin.right, margin.right));
}

// The text keeps filling the window, with the margins of the new font.
void CHelpWindow::OnDpiChanged(UINT newDpi, const RECT& suggested) {
    CDialog::OnDpiChanged(newDpi, suggested);
    SetTextMargins();
    const RECT client = ClientRect();
    OnSize(SIZE_RESTORED, SIZE{client.right, client.bottom});
}

// Where the paragraph that opens with `opening` starts in `text` (a line of its own), or npos;
// npos for no opening too.
std::size_t CHelpWindow::ParagraphStart(const std::string& text, const std::string& opening) {
    if (opening.empty()) return std::string::npos;
    if (text.starts_with(opening)) return 0;
    const std::size_t found = text.find("\r\n" + opening);
    return found == std::string::npos ? found : found + 2;
}

bool CHelpWindow::ShowTopic(UINT topic, const std::string& paragraph) {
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
    const std::size_t start = ParagraphStart(topicText, paragraph);
    if (newText || start != std::string::npos) {
        // After the focus came, for the dialog manager selects all of a field that it gives the
        // focus to: the caret at the paragraph's start (or the topic's), nothing selected, and
        // that line the first one shown, where the reader begins.
        const auto at = static_cast<WPARAM>(start == std::string::npos ? 0 : start);
        text.Send(EM_SETSEL, at, static_cast<LPARAM>(at));
        const auto line = text.Send(EM_LINEFROMCHAR, at);
        const auto first = text.Send(EM_GETFIRSTVISIBLELINE);
        text.Send(EM_LINESCROLL, 0, line - first);
    }
    return true;
}

void CHelpWindow::MoveClearOf(const RECT& control) {
    RECT own{};
    RECT overlap{};
    if (!Hwnd() || !IsWindowVisible(Hwnd()) || !GetWindowRect(Hwnd(), &own) ||
        !IntersectRect(&overlap, &own, &control)) {
        return;
    }
    HWND owner = GetWindow(Hwnd(), GW_OWNER);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    RECT ownerRect{};
    if (!owner || !GetWindowRect(owner, &ownerRect) ||
        !sys::GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor)) {
        return;
    }
    const RECT place =
        HelpWindowRect(ownerRect, control, SIZE{own.right - own.left, own.bottom - own.top},
                       SmallestSize(), monitor.rcWork);
    SetWindowPos(Hwnd(), nullptr, place.left, place.top, place.right - place.left,
                 place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CHelpWindow::PlaceBesideOwner() {
    HWND owner = GetWindow(Hwnd(), GW_OWNER);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!owner ||
        !sys::GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor)) {
        return;
    }
    RECT ownerRect{};
    RECT own{};
    GetWindowRect(owner, &ownerRect);
    GetWindowRect(Hwnd(), &own);
    const RECT place =
        HelpWindowRect(ownerRect, keptInView, SIZE{own.right - own.left, own.bottom - own.top},
                       SmallestSize(), monitor.rcWork);
    SetWindowPos(Hwnd(), nullptr, place.left, place.top, place.right - place.left,
                 place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE CHelpWindow::SmallestSize() const {
    if (!Hwnd()) return SIZE{};
    const RECT textArea =
        MapDialogUnits(RECT{0, 0, kSmallestLineUnits + 2 * kTextMarginUnits, kSmallestHeightUnits});
    const RECT frame = WindowRectForClient(
        RECT{0, 0, textArea.right + SystemMetricForDpi(SM_CXVSCROLL, Dpi()), textArea.bottom},
        static_cast<DWORD>(Style()), static_cast<DWORD>(GetWindowLongPtrW(Hwnd(), GWL_EXSTYLE)),
        Dpi());
    return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

// The text fills the window: the edit wraps it again to the new width.
void CHelpWindow::OnSize(UINT type, SIZE client) {
    if (type == SIZE_MINIMIZED || !text.Hwnd()) return;
    MoveWindow(text.Hwnd(), 0, 0, client.cx, client.cy, TRUE);
}

void CHelpWindow::OnGetMinMaxInfo(MINMAXINFO& limits) {
    const SIZE smallest = SmallestSize();
    limits.ptMinTrackSize.x = std::max(limits.ptMinTrackSize.x, smallest.cx);
    limits.ptMinTrackSize.y = std::max(limits.ptMinTrackSize.y, smallest.cy);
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
