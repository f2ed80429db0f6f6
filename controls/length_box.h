// CLengthBox: the box of the length in months, a drop-down combo box whose edit part shows what
// the box keeps.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "controls/figure_edit.h"
#include "framework/controls.h"

namespace zendral {

// A drop-down combo box of lengths (its list, sorted, holds whole numbers of months). What it
// adds to the system's box, so that the figure the box shows is always the one it has picked:
// - The list item whose text is the figure shown is selected (ShowFigure), and none when the
//   figure is no item, so that the list opens at it and the arrow keys start from it.
// - Stepping (Step; the program's Up and Down keys, and the mouse wheel while the list is closed)
//   picks the nearest list length below or above the length that the box's text reads as
//   (ReadLengthWith: the one reading of the program's), also when that length is no item (40:
//   down picks 42, up 36), and tells the parent as a pick from the list does (CBN_SELCHANGE).
//   Beyond the list's ends (24 and up, 60 and down, an empty box and up) there is no item to
//   pick: the box asks the parent to take the text it shows (kTakeShown), so that after a step
//   the box never shows a length that is not the one taken.
// - Opening the list takes a length typed and not yet taken first (kTakeShown), so the list
//   opens at the length the results are worked out with.
// - While the list is open, PickHighlighted picks the highlighted item, as a click on it would,
//   and closes the list; with none highlighted it only closes it. Once a length is typed in the
//   box, only the item that the typing highlights counts (the first that starts with the text),
//   not one under the pointer: the typed length is then left for the parent to take.
//   CloseAndPutBack closes it and puts back the length the box showed when the list opened,
//   asking the parent to take it again when a pick made while the list was open replaced it.
//   (The program's Enter and Esc.)
// - Its edit part is a figure field: a figure too wide for it shows as "#" marks while the box
//   has no focus, and nothing stays selected once the focus has left.
class CLengthBox : public CComboBox {
public:
    // The notification (WM_COMMAND, as CBN_* are) by which the box asks its parent to take the
    // text it shows, as leaving the box would; the parent leaves an unedited text alone.
    static constexpr WORD kTakeShown = 0x0100;
    // How a text reads as a length in months; the box reads its items and its text with it.
    using LengthReader = std::int32_t (*)(std::string_view text);

    void ReadLengthWith(LengthReader reader) { readLength = reader; }
    void ShowFigure(const std::string& text) override;
    // Whether `window` is this box or its edit part.
    bool Holds(HWND window) const { return window && (window == Hwnd() || window == EditWindow()); }

    // Picks the nearest item below (`direction` -1) or above (+1) the figure shown, if any.
    void Step(int direction);
    // False when no item is picked (the list is closed all the same).
    bool PickHighlighted();
    void CloseAndPutBack();

    // The wheel over the box's edit part steps through the list.
    bool PreTranslateMessage(MSG& message) override;

protected:
    CEdit& EditPart() override { return edit; }
    bool OnReflectedCommand(WORD code) override;

private:
    void Pick(int index);
    void Notify(WORD code);

    CFigureEdit edit;
    LengthReader readLength = nullptr;
    // What the box showed when its list last opened: Esc in the list puts it back.
    std::string figureAtOpen;
};

}  // namespace zendral
