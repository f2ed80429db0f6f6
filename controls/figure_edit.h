// CFigureEdit: an edit field that shows its figure whole or not at all.
#pragma once

#include <string>

#include "framework/controls.h"

namespace zendral {

// A figure wider than its field would be drawn with its end cut off, and what is left reads as
// another number ("27789.3" for 27789.39). So while the field does not hold the focus, a text
// that does not fit its formatting rectangle is drawn as "#" signs across the field, as a
// spreadsheet shows a number too wide for its cell. The field's text stays the whole figure:
// with the focus (a click, or Tab for an input) the field shows and scrolls it as usual, to
// read, select and copy, and whatever reads the text, a screen reader among them, gets it whole.
//
// A click into the field puts the caret where it lands in the text that the field shows once it
// has the focus, also when the field that loses the focus rewrites this one as it goes.
class CFigureEdit : public CEdit {
public:
    // What the field draws while it does not hold the focus: its text when the text fits,
    // otherwise as many "#" as fit (at least one).
    std::string ShownText() const;

protected:
    void OnPaint() override;
    void OnSetFocus(HWND previous) override;
    void OnKillFocus(HWND next) override;
    void OnLButtonDown(UINT flags, POINT point) override;

private:
    bool TextFits() const;
    int TextWidth(const std::string& text) const;
    RECT FormatRect() const;
};

}  // namespace zendral
