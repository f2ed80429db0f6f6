#include "controls/length_box.h"

namespace zendral {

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

void CLengthBox::Notify(WORD code) {
    if (HWND parent = GetParent(Hwnd())) {
        SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(Hwnd())), code),
                     reinterpret_cast<LPARAM>(Hwnd()));
    }
}

void CLengthBox::Pick(int index) {
    SetCurSel(index);
    SelectAll();
    Notify(CBN_SELCHANGE);
}

void CLengthBox::Step(int direction) {
    if (!readLength) return;
    const std::int32_t shown = readLength(Text());
    int target = -1;
    for (int i = 0; i < GetCount(); ++i) {
        const std::int32_t item = readLength(GetLBText(i));
        if (direction > 0 && item > shown) {
            target = i;
            break;
        }
        if (direction < 0 && item < shown) target = i;
    }
    if (target >= 0) {
        Pick(target);
    } else {
        Notify(kTakeShown);
        SelectAll();
    }
}

bool CLengthBox::PickHighlighted() {
    int highlighted = GetCurSel();
    // Typing in the open list highlights the first length that starts with the text typed. A
    // highlight elsewhere, with a text typed, came from the pointer, which may not even have
    // moved (Wine can deliver the pointer's crossing into a list opened under it after the keys
    // typed since): the length the box shows, typed, is the one meant.
    if (IsEdited() && highlighted != FindPrefix(Text())) highlighted = -1;
    // Picked before the list closes, so that what the box shows as it closes is the pick.
    if (highlighted >= 0) Pick(highlighted);
    ShowDropDown(false);
    return highlighted >= 0;
}

void CLengthBox::CloseAndPutBack() {
    if (Figure() != figureAtOpen) {
        // Set as typed, not as shown: the parent takes it as the person's own figure.
        SetText(figureAtOpen);
        Notify(kTakeShown);
    }
    RevertToFigure();
    ShowDropDown(false);
}

bool CLengthBox::PreTranslateMessage(MSG& message) {
    if (message.message != WM_MOUSEWHEEL || !Holds(message.hwnd) || IsDroppedDown() ||
        GetFocus() != EditWindow())
        return false;
    const int notches = GET_WHEEL_DELTA_WPARAM(message.wParam) / WHEEL_DELTA;
    for (int i = 0; i < (notches < 0 ? -notches : notches); ++i) Step(notches > 0 ? -1 : 1);
    return true;
}

bool CLengthBox::OnReflectedCommand(WORD code) {
    if (code == CBN_DROPDOWN) {
        if (IsEdited()) Notify(kTakeShown);
        figureAtOpen = Figure();
        return false;
    }
    // The box leaves its edit part's text selected when the focus goes after the list was open,
    // which would read as a selection in another field.
    if (code == CBN_KILLFOCUS) edit.Send(EM_SETSEL, static_cast<WPARAM>(-1), 0);
    return false;
}

}  // namespace zendral
