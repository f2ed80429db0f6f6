// Colour schemes that a test hands a window through its SystemColourQuery seam: changing the
// system's colours (SetSysColors) would change them for every window of the Wine session, and
// a test that failed half-way would leave them changed. A scheme gives the colours that the
// program's windows read; any other index is the system's.
#pragma once

#include "framework/contrast.h"

namespace zendral::test {

struct SchemeColours {
    COLORREF face;        // COLOR_3DFACE: dialogs, labels, read-only fields
    COLORREF windowText;  // COLOR_WINDOWTEXT
    COLORREF hotLight;    // COLOR_HOTLIGHT: links
    COLORREF highlight;   // COLOR_HIGHLIGHT: selected text
};

// Light text and links on a dark face, as a dark theme without high contrast has them.
inline constexpr SchemeColours kDark{RGB(32, 32, 32), RGB(255, 255, 255), RGB(96, 165, 250),
                                     RGB(0, 120, 215)};
// A dark face on which not even the scheme's own text colours read.
inline constexpr SchemeColours kDarkUnreadable{RGB(32, 32, 32), RGB(60, 60, 60), RGB(20, 20, 90),
                                               RGB(0, 0, 128)};
// The classic light scheme: grey face, black text, navy selection, blue links.
inline constexpr SchemeColours kClassic{RGB(192, 192, 192), RGB(0, 0, 0), RGB(0, 0, 128),
                                        RGB(0, 0, 128)};

template <const SchemeColours& scheme>
COLORREF Scheme(int index) {
    switch (index) {
        case COLOR_3DFACE:
            return scheme.face;
        case COLOR_WINDOWTEXT:
            return scheme.windowText;
        case COLOR_HOTLIGHT:
            return scheme.hotLight;
        case COLOR_HIGHLIGHT:
            return scheme.highlight;
        default:
            return SystemColour(index);
    }
}

}  // namespace zendral::test
