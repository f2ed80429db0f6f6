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
// - Up and Down (and the mouse wheel, while the list is closed) pick the nearest list length
//   below or above the length that the box's text reads as (ReadLengthWith: the one reading of
//   the program's), also when that length is no item (40: Down picks 42, Up 36), and tell the
//   parent as a pick from the list does (CBN_SELCHANGE). Beyond the list's ends (24 and Up, 60
//   and Down, an empty box and Up) there is no item to pick: the box asks the parent to take the
//   text it shows (kTakeShown), so that after an arrow the box never shows a length that is not
//   the one taken.
// - Opening the list takes a length typed and not yet taken first (kTakeShown), so the list
//   opens at the length the results are worked out with.
// - Enter while the list is open picks the highlighted item, as a click on it would; with none
//   highlighted it closes the list and leaves Enter to the dialog. Esc while the list is open
//   closes it and puts back the length the box showed when the list opened, asking the parent to
//   take it again when a pick made while the list was open replaced it.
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
    bool PreTranslateMessage(MSG& message) override;

protected:
    CEdit& EditPart() override { return edit; }
    bool OnReflectedCommand(WORD code) override;

private:
    // Picks the nearest item below (`direction` -1) or above (+1) the figure shown, if any.
    void Step(int direction);
    void Pick(int index);
    void Notify(WORD code);

    CFigureEdit edit;
    LengthReader readLength = nullptr;
    // What the box showed when its list last opened: Esc in the list puts it back.
    std::string figureAtOpen;
};

}  // namespace zendral
