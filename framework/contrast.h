// Whether text reads on what it is drawn on: WCAG 2's contrast ratio, and the colour that a
// window draws its own text in when the colour it would like does not read.
#pragma once

#include "framework/win32.h"

namespace zendral {

// The least contrast for text to read (WCAG 2, success criterion 1.4.3, level AA).
inline constexpr double kReadableContrast = 4.5;

// WCAG 2's contrast ratio of two colours, in either order: (L1 + 0.05) / (L2 + 0.05), L1 the
// relative luminance of the lighter one, L2 that of the darker (sRGB channels made linear,
// weighted 0.2126 red, 0.7152 green, 0.0722 blue). From 1 (equal luminance) to 21.
//   black and white                      -> 21
//   RGB(0, 0, 255) on white              -> 8.59
//   RGB(118, 118, 118) on white          -> 4.54, and RGB(119, 119, 119) -> 4.48
//   RGB(0, 0, 255) on RGB(32, 32, 32)    -> 1.90
double ContrastRatio(COLORREF a, COLORREF b);

// The colour to draw text in on `background`: `wanted` when it reaches kReadableContrast there,
// else `fallback` (the colour scheme's own colour for such text) when that does, else black or
// white, whichever contrasts more. One of those two always does: against any background the
// better of them reaches at least the square root of 21, 4.58.
//   RGB(0, 0, 255), falling back to white, on RGB(245, 245, 245) -> RGB(0, 0, 255) (7.88)
//   the same on RGB(32, 32, 32): the blue reaches 1.90           -> white (16.29)
//   RGB(48, 150, 250), falling back to RGB(224, 224, 224), on RGB(245, 245, 245): 2.80 and
//   1.21                                                         -> black (19.26)
//   RGB(0, 0, 255), falling back to itself, on RGB(119, 119, 119) -> black (4.69; white 4.48)
COLORREF ReadableTextColour(COLORREF wanted, COLORREF fallback, COLORREF background);

// How a window that chooses its colours reads the colour scheme: a colour by GetSysColor's
// index (COLOR_3DFACE, COLOR_WINDOWTEXT, ...). SystemColour asks the system at every call, so a
// change of scheme shows at the next repaint; a test gives a window a scheme of its own, since
// changing the system's would change it for every program of the session.
using SystemColourQuery = COLORREF (*)(int index);
COLORREF SystemColour(int index);

}  // namespace zendral
