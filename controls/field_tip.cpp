#include "controls/field_tip.h"

#include <algorithm>
#include <array>
#include <vector>

#include "framework/dpi.h"
#include "framework/system_calls.h"

namespace zendral {
namespace {
// The tooltip's one tool.
constexpr UINT kToolId = 1;
// The timers on the tooltip's window, whose control has timers of its own with small ids: the
// one that shows a tip, and the derived tip's own.
enum : UINT_PTR { kShowTimer = 0x5449, kOwnTimer = 0x4F57 };
// Between a tip and its field, at 96 dots per inch.
constexpr int kGapAt96Dpi = 2;

// The tips of the thread, which all live on it.
std::vector<CFieldTip*>& Tips() {
    thread_local std::vector<CFieldTip*> tips;
    return tips;
}

bool Overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// `rect` slid along one axis into [low, high), as far as it fits.
void Slide(LONG& first, LONG& last, LONG low, LONG high) {
    if (last > high) {
        first -= last - high;
        last = high;
    }
    if (first < low) {
        last += low - first;
        first = low;
    }
}

bool Inside(const RECT& rect, const RECT& area) {
    return rect.left >= area.left && rect.top >= area.top && rect.right <= area.right &&
           rect.bottom <= area.bottom;
}

}  // namespace

RECT FieldTipRect(SIZE size, const RECT& field, const RECT& window, const RECT& workArea,
                  std::span<const RECT> keepClear, std::span<const RECT> mustClear, int gap) {
    const auto across = [&](LONG top) {  // under or above something, from the field's left
        RECT rect{field.left, top, field.left + size.cx, top + size.cy};
        Slide(rect.left, rect.right, workArea.left, workArea.right);
        return rect;
    };
    const auto beside = [&](LONG left) {  // right or left of the field, from its top
        RECT rect{left, field.top, left + size.cx, field.top + size.cy};
        Slide(rect.top, rect.bottom, workArea.top, workArea.bottom);
        return rect;
    };
    const std::array<RECT, 6> places = {
        across(field.bottom + gap),  across(field.top - gap - size.cy),
        beside(field.right + gap),   beside(field.left - gap - size.cx),
        across(window.bottom + gap), across(window.top - gap - size.cy),
    };
    const auto covers = [&](const RECT& place, std::span<const RECT> rects) {
        return std::ranges::any_of(rects, [&](const RECT& r) { return Overlap(place, r); });
    };
    for (const RECT& place : places) {
        if (Inside(place, workArea) && !covers(place, keepClear) && !covers(place, mustClear))
            return place;
    }
    for (const RECT& place : places) {
        if (Inside(place, workArea) && !covers(place, mustClear) && !Overlap(place, field))
            return place;
    }
    for (const RECT& place : places) {
        if (Inside(place, workArea) && !Overlap(place, field)) return place;
    }
    return places[0];
}

CFieldTip::CFieldTip() {
    Tips().push_back(this);
}

CFieldTip::~CFieldTip() {
    std::erase(Tips(), this);
}

bool CFieldTip::ShowAt(const CWnd& at, const std::string& text, int lineWidth,
                       const std::string& newTitle) {
    if (!at.Hwnd()) return false;
    if (!Hwnd()) {
        if (!Create(at, TTS_NOPREFIX | TTS_ALWAYSTIP)) return false;
        // In the field's font: the message font at its dialog's DPI (see CDialog).
        Send(WM_SETFONT, static_cast<WPARAM>(at.Send(WM_GETFONT)), FALSE);
    }
    if (field != at.Hwnd()) {
        Hide();
        if (fieldObject && IsWindow(field)) DelTool(*fieldObject, kToolId);
        field = nullptr;
        fieldObject = nullptr;
        if (!AddTrackingTool(at, kToolId, text)) return false;
        field = at.Hwnd();
        fieldObject = &at;
    } else {
        UpdateTipText(text, at, kToolId);
    }
    SetMaxTipWidth(lineWidth);
    if (newTitle != title) {
        title = newTitle;
        SetTitle(title.empty() ? TTI_NONE : TTI_INFO, title);
    }
    if (IsShown()) {
        wanted = true;
        Place();
        return true;
    }
    // Without its timer the tip would never show, though wanted: it is not shown at all.
    wanted = sys::SetTimer(Hwnd(), kShowTimer, USER_TIMER_MINIMUM, nullptr) != 0;
    return wanted;
}

bool CFieldTip::StartOwnTimer(std::chrono::milliseconds after) {
    return Hwnd() &&
           sys::SetTimer(Hwnd(), kOwnTimer, static_cast<UINT>(after.count()), nullptr) != 0;
}

void CFieldTip::StopOwnTimer() {
    if (Hwnd()) KillTimer(Hwnd(), kOwnTimer);
}

void CFieldTip::OnTimer(UINT_PTR id) {
    if (id == kOwnTimer) {
        StopOwnTimer();
        OnOwnTimer();
        return;
    }
    if (id != kShowTimer) {
        CToolTipCtrl::OnTimer(id);
        return;
    }
    KillTimer(Hwnd(), kShowTimer);
    if (!wanted || !fieldObject || !IsWindow(field)) return;
    Place();
    TrackActivate(*fieldObject, kToolId, true);
    // The system may make the window a little larger than its bubble: placed again at its size.
    Place();
    OnShown();
}

void CFieldTip::Place() {
    RECT fieldRect{};
    GetWindowRect(field, &fieldRect);
    RECT windowRect{};
    GetWindowRect(GetAncestor(field, GA_ROOT), &windowRect);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // Without its monitor, the primary screen's work area keeps the tip on a screen.
    if (!sys::GetMonitorInfoW(MonitorFromRect(&fieldRect, MONITOR_DEFAULTTONEAREST), &monitor))
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &monitor.rcWork, 0);

    SIZE size{};
    RECT shown{};
    if (IsShown() && GetWindowRect(Hwnd(), &shown)) {
        size = {shown.right - shown.left, shown.bottom - shown.top};
    } else {
        const SIZE bubble = BubbleSize(*fieldObject, kToolId);
        RECT frame{0, 0, bubble.cx, bubble.cy};
        AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(Hwnd(), GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongW(Hwnd(), GWL_EXSTYLE)));
        size = {frame.right - frame.left, frame.bottom - frame.top};
    }

    // The fields of the field's dialog; of them, the field itself, the one with the focus and the
    // read-only ones (figures to read) must stay clear, as must the other tips standing.
    std::vector<RECT> keepClear;
    std::vector<RECT> mustClear{fieldRect};
    HWND focus = GetFocus();
    for (HWND sibling = GetWindow(field, GW_HWNDFIRST); sibling;
         sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        const auto style = GetWindowLongW(sibling, GWL_STYLE);
        RECT rect{};
        if (!IsWindowVisible(sibling) || !(style & WS_TABSTOP) || !GetWindowRect(sibling, &rect))
            continue;
        const bool focused = focus && (focus == sibling || IsChild(sibling, focus));
        const bool readOnly = IsOfClass(sibling, L"Edit") && (style & ES_READONLY);
        (focused || readOnly ? mustClear : keepClear).push_back(rect);
    }
    for (const CFieldTip* other : Tips()) {
        RECT rect{};
        if (other != this && other->IsShown() && GetWindowRect(other->Hwnd(), &rect)) {
            mustClear.push_back(rect);
        }
    }
    const RECT place =
        FieldTipRect(size, fieldRect, windowRect, monitor.rcWork, keepClear, mustClear,
                     MulDiv(kGapAt96Dpi, static_cast<int>(WindowDpi(field)), 96));
    // The tool is placed by its window's top left corner (TTF_ABSOLUTE), frame included.
    TrackPosition(POINT{place.left, place.top});
    if (IsShown()) {
        SetWindowPos(Hwnd(), HWND_TOPMOST, place.left, place.top, 0, 0,
                     SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void CFieldTip::Hide() {
    wanted = false;
    if (Hwnd()) KillTimer(Hwnd(), kShowTimer);
    if (!fieldObject || !IsShown()) return;
    TrackActivate(*fieldObject, kToolId, false);
}

void CFieldTip::OnDismissed() {
    Hide();
}

void CFieldTip::FollowFields() {
    for (CFieldTip* tip : Tips()) {
        if (tip->IsShown() && tip->fieldObject && IsWindow(tip->field)) tip->Place();
    }
}

void CFieldTip::DismissAll() {
    // A copy: a tip's owner may hide other tips as it drops its own.
    const std::vector<CFieldTip*> tips = Tips();
    for (CFieldTip* tip : tips) {
        if (tip->wanted || tip->IsShown()) tip->OnDismissed();
    }
}

AccessibleFacts CFieldTip::Accessible() const {
    AccessibleFacts facts = CToolTipCtrl::Accessible();
    facts.role = ROLE_SYSTEM_TOOLTIP;
    if (facts.name.empty()) facts.name = ShownText();
    return facts;
}

std::string CFieldTip::ShownText() const {
    return fieldObject && IsShown() ? TipText(*fieldObject, kToolId) : std::string();
}

}  // namespace zendral
