#include "controls/field_tip.h"

#include <algorithm>
#include <vector>

namespace zendral {
namespace {
// The tooltip's one tool.
constexpr UINT kToolId = 1;
// The timer that shows a tip, on the tooltip's window: the tooltip's own timers have small ids.
constexpr UINT_PTR kShowTimer = 0x5449;

// The tips of the thread, which all live on it.
std::vector<CFieldTip*>& Tips() {
    thread_local std::vector<CFieldTip*> tips;
    return tips;
}
}  // namespace

CFieldTip::CFieldTip() {
    Tips().push_back(this);
}

CFieldTip::~CFieldTip() {
    std::erase(Tips(), this);
}

void CFieldTip::ShowAt(const CWnd& at, Place where, const std::string& text, int lineWidth,
                       const std::string& newTitle) {
    if (!at.Hwnd()) return;
    if (!Hwnd()) {
        if (!Create(at, TTS_BALLOON | TTS_NOPREFIX | TTS_ALWAYSTIP)) return;
        // In the field's font: the message font at its dialog's DPI (see CDialog).
        Send(WM_SETFONT, static_cast<WPARAM>(at.Send(WM_GETFONT)), FALSE);
    }
    if (field != at.Hwnd()) {
        Hide();
        if (fieldObject && IsWindow(field)) DelTool(*fieldObject, kToolId);
        field = nullptr;
        fieldObject = nullptr;
        if (!AddTrackingTool(at, kToolId, text)) return;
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
    place = where;
    wanted = true;
    TrackPosition(Anchor());
    if (IsShown()) {
        Arrange();
    } else {
        SetTimer(Hwnd(), kShowTimer, USER_TIMER_MINIMUM, nullptr);
    }
}

void CFieldTip::OnTimer(UINT_PTR id) {
    if (id != kShowTimer) {
        CToolTipCtrl::OnTimer(id);
        return;
    }
    KillTimer(Hwnd(), kShowTimer);
    if (!wanted || !fieldObject || !IsWindow(field)) return;
    TrackPosition(Anchor());
    TrackActivate(*fieldObject, kToolId, true);
    Arrange();
}

POINT CFieldTip::Anchor() const {
    RECT rect{};
    GetWindowRect(field, &rect);
    if (place == Place::Below) return POINT{rect.left, rect.bottom};
    POINT anchor{rect.right, rect.top + (rect.bottom - rect.top) / 2};
    // Clear of the fields (the tab stops) beside which the body comes down.
    const LONG reach = anchor.y + BubbleSize(*fieldObject, kToolId).cy;
    for (bool moved = true; moved;) {
        moved = false;
        for (HWND sibling = GetWindow(field, GW_HWNDFIRST); sibling;
             sibling = GetWindow(sibling, GW_HWNDNEXT)) {
            if (sibling == field || !IsWindowVisible(sibling) ||
                !(GetWindowLongA(sibling, GWL_STYLE) & WS_TABSTOP))
                continue;
            RECT other{};
            GetWindowRect(sibling, &other);
            if (other.top < reach && other.bottom > anchor.y && other.left < anchor.x &&
                other.right > anchor.x) {
                anchor.x = other.right;
                moved = true;
            }
        }
    }
    for (const CFieldTip* other : Tips()) {
        if (other->place != Place::Below || other->field != field || !other->IsShown()) continue;
        RECT below{};
        GetWindowRect(other->Hwnd(), &below);
        anchor.y = std::max(anchor.y, below.bottom + 1);
    }
    return anchor;
}

void CFieldTip::Arrange() {
    for (const CFieldTip* tip : Tips()) {
        if (tip->place != Place::Right || !tip->IsShown()) continue;
        const POINT anchor = tip->Anchor();
        RECT shown{};
        GetWindowRect(tip->Hwnd(), &shown);
        if (anchor.y != shown.top) tip->TrackPosition(anchor);
    }
    for (const CFieldTip* tip : Tips()) {
        if (tip->place != Place::Below || !tip->IsShown()) continue;
        SetWindowPos(tip->Hwnd(), HWND_TOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void CFieldTip::Hide() {
    wanted = false;
    if (Hwnd()) KillTimer(Hwnd(), kShowTimer);
    if (!fieldObject || !IsShown()) return;
    TrackActivate(*fieldObject, kToolId, false);
    Arrange();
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
