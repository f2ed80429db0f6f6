// CLengthBox: the box of the length in months, a drop-down combo box whose edit part shows what
// the box keeps.
#pragma once

#include <string>

#include "controls/figure_edit.h"
#include "framework/controls.h"

namespace zendral {

// A drop-down combo box of lengths (its list, sorted, holds whole numbers of months). What it
// adds to the system's box, so that the figure the box shows is always the one it has picked:
// - The list item whose text is the figure shown is selected (ShowFigure), and none when the
//   figure is no item, so that the list opens at it and the arrow keys start from it.
// - Up and Down (and the mouse wheel, while the list is closed) pick the nearest list length
//   below or above the figure shown, also when that figure is no item (40: Down picks 42, Up
//   36), and tell the parent as a pick from the list does (CBN_SELCHANGE).
// - Enter while the list is open picks the highlighted item, as a click on it would; with none
//   highlighted it closes the list and leaves Enter to the dialog. Esc while the list is open
//   closes it and puts back the figure last shown, as Esc does to typing.
// - Its edit part is a figure field: a figure too wide for it shows as "#" marks while the box
//   has no focus, and nothing stays selected once the focus has left.
class CLengthBox : public CComboBox {
public:
    void ShowFigure(const std::string& text) override;
    bool PreTranslateMessage(MSG& message) override;

protected:
    CEdit& EditPart() override { return edit; }
    bool OnReflectedCommand(WORD code) override;

private:
    // Picks the nearest item below (`direction` -1) or above (+1) the figure shown, if any.
    void Step(int direction);
    void Pick(int index);

    CFigureEdit edit;
};

}  // namespace zendral
