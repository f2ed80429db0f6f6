// CFigureEdit: an edit field that shows its figure whole or not at all.
#pragma once

#include <string>

#include "controls/field_tip.h"
#include "framework/controls.h"

namespace zendral {

// A figure wider than its field would be drawn with its end cut off, and what is left reads as
// another number ("27789.3" for 27789.39). So while the field does not hold the focus, a text
// that does not fit its formatting rectangle is drawn as "#" signs across the field, as a
// spreadsheet shows a number too wide for its cell. The field's text stays the whole figure:
// with the focus (a click, or Tab for an input) the field shows and scrolls it as usual, to
// read, select and copy, and whatever reads the text, a screen reader among them, gets it whole.
//
// With the focus, a text that does not fit is never shown cut to what reads as another figure:
// - its whole text stands in a tip beside the field (CFieldTip, clear of every field) for as long
// as
//   the field has the focus and the text does not fit, and follows the text as it changes;
//   a text longer than kTipLineLength characters is broken into lines of that many;
// - when the whole text is selected (Tab, Shift+Tab, Ctrl+A, Enter on the page) the caret goes
//   to the start of the selection, so that the field shows the start of the figure, not its
//   last digits ("567890123.00" of 1234567890123.00). The selection is the same; typing
//   replaces it, and the arrow keys, End and the mouse move and scroll as in any edit field.
//
// A click into the field puts the caret where it lands in the text that the field shows once it
// has the focus, also when the field that loses the focus rewrites this one as it goes.
class CFigureEdit : public CEdit {
public:
    // The characters of a line of the tip.
    static constexpr std::size_t kTipLineLength = 40;

    // What the field draws while it does not hold the focus: its text when the text fits,
    // otherwise as many "#" as fit (at least one).
    std::string ShownText() const;

protected:
    void OnPaint() override;
    void OnSetFocus(HWND previous) override;
    void OnKillFocus(HWND next) override;
    void OnLButtonDown(UINT flags, POINT point) override;
    void OnSetSel(int start, int end) override;
    bool OnReflectedCommand(WORD code) override;

private:
    bool TextFits() const;
    int TextWidth(const std::string& text) const;
    RECT FormatRect() const;
    // Shows, moves, rewrites or hides the tip, as the focus and the text now are.
    void UpdateWholeFigureTip();

    CFieldTip wholeFigureTip;
};

}  // namespace zendral
