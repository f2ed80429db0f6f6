// Moves and sizes a static text control so that it fits its text.
#pragma once

#include "framework/win32.h"

namespace zendral {

// The rectangle of a static control with the given style once it is fitted to text of the
// given size. Horizontally, a centred control (SS_CENTER) keeps its middle, a right-aligned
// one (SS_RIGHT) its right edge and any other its left edge. Vertically, a control with
// SS_CENTERIMAGE keeps its middle, any other its top edge. Keeping the middle moves both edges
// by (old size - text size) / 2, truncated toward zero, so the width or height becomes the
// text's or one more; text larger than the control moves both edges outward. A `margin` then
// grows the fitted rectangle by that many pixels on every side, so that the text keeps the
// place it would have without one and has room around it.
//   (10, 20)-(111, 40), SS_LEFT, text 40 x 12      -> (10, 20)-(50, 32)
//   the same with a margin of 2                     -> (8, 18)-(52, 34)
RECT FitRectToText(const RECT& rect, LONG style, SIZE text, int margin = 0);

// Fits the window (a static control, in its parent's client coordinates when it is a child)
// to its own window text measured as one line in the given font (the device context's
// default font when font is null), with `margin` pixels around it (see FitRectToText). The text is
// measured as a static control draws it (DrawText, one line, no mnemonic).
void FitWindowToText(HWND window, HFONT font, int margin = 0);

}  // namespace zendral
