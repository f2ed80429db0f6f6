#include "controls/length_box.h"

#include <charconv>
#include <optional>

#include "framework/keys.h"

namespace zendral {
namespace {

// The number at the start of `text` after blanks, or none: enough to place a figure among the
// list's lengths.
std::optional<double> LeadingNumber(const std::string& text) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) return std::nullopt;
    double value = 0.0;
    const char* first = text.data() + start;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    if (error != std::errc{} || end == first) return std::nullopt;
    return value;
}

}  // namespace

void CLengthBox::ShowFigure(const std::string& text) {
    // Selecting an item writes it into the edit part, and selecting none empties it: the
    // figure's own text goes in after.
    SetCurSel(FindExact(text));
    CComboBox::ShowFigure(text);
    // Selected while the person is in the box, as the box selects an item picked, so that the
    // next key typed replaces it; nothing selected once the focus has gone.
    if (GetFocus() == EditWindow()) {
        SelectAll();
    } else {
        edit.Send(EM_SETSEL, static_cast<WPARAM>(-1), 0);
    }
}

void CLengthBox::Pick(int index) {
    SetCurSel(index);
    SelectAll();
    if (HWND parent = GetParent(Hwnd())) {
        SendMessageW(parent, WM_COMMAND,
                     MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(Hwnd())), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(Hwnd()));
    }
}

void CLengthBox::Step(int direction) {
    const std::optional<double> shown = LeadingNumber(Text());
    int target = -1;
    for (int i = 0; i < GetCount(); ++i) {
        const std::optional<double> item = LeadingNumber(GetLBText(i));
        if (!item) continue;
        if (direction > 0 && (!shown || *item > *shown)) {
            target = i;
            break;
        }
        if (direction < 0 && shown && *item < *shown) target = i;
    }
    if (target >= 0) Pick(target);
}

bool CLengthBox::PreTranslateMessage(MSG& message) {
    const bool ours = message.hwnd == Hwnd() || message.hwnd == EditWindow();
    if (!ours) return false;
    const std::optional<KeyPress> press = KeyPressOf(message);
    // With Alt, Up and Down open and close the list.
    const std::optional<WPARAM> key =
        press && !press->alt ? std::optional(press->key) : std::nullopt;
    if (key == VK_UP || key == VK_DOWN) {
        Step(key == VK_UP ? -1 : 1);
        return true;
    }
    if (key == VK_RETURN && IsDroppedDown()) {
        // Picked before the list closes, so that what the box shows as it closes is the pick.
        const int highlighted = GetCurSel();
        if (highlighted >= 0) Pick(highlighted);
        ShowDropDown(false);
        return highlighted >= 0;
    }
    if (key == VK_ESCAPE && IsDroppedDown()) {
        RevertToFigure();
        ShowDropDown(false);
        return true;
    }
    if (message.message == WM_MOUSEWHEEL && !IsDroppedDown() && GetFocus() == EditWindow()) {
        const int notches = GET_WHEEL_DELTA_WPARAM(message.wParam) / WHEEL_DELTA;
        for (int i = 0; i < (notches < 0 ? -notches : notches); ++i) Step(notches > 0 ? -1 : 1);
        return true;
    }
    return false;
}

bool CLengthBox::OnReflectedCommand(WORD code) {
    // The box leaves its edit part's text selected when the focus goes after the list was open,
    // which would read as a selection in another field.
    if (code == CBN_KILLFOCUS) edit.Send(EM_SETSEL, static_cast<WPARAM>(-1), 0);
    return false;
}

}  // namespace zendral
