// Where a dialog template puts the dialog and its controls, in dialog units, and how dialog units
// become pixels in a font.
#pragma once

#include <optional>
#include <vector>

#include "framework/win32.h"

namespace zendral {

struct DialogTemplateLayout {
    DWORD style = 0;
    DWORD exStyle = 0;
    // The dialog's origin (x, y) and client size (cx, cy), as left, top, right, bottom.
    RECT dialog{};
    // Each control's rectangle, in template order, which is the order the dialog manager makes
    // the controls in.
    struct Item {
        RECT rect;
        DWORD style;
        bool isStatic;  // of the class "Static" (by name or by the template's atom 0x0082)
    };
    std::vector<Item> items;
};

// Reads a DLGTEMPLATE or a DLGTEMPLATEEX of `size` bytes; nothing when it is cut short.
//   DIALOG 8, 22, 296, 158 with one CONTROL "", 1, "Edit", ..., 68, 9, 53, 15
//     -> dialog (8, 22)-(304, 180), one item (68, 9)-(121, 24), not static
std::optional<DialogTemplateLayout> ReadDialogTemplateLayout(const void* data, DWORD size);

// A copy of the extended template (DLGTEMPLATEEX) `data` of `size` bytes that names `font` at
// `dpi` as its font: the point size that gives the font's height at that DPI, its weight, italic,
// character set and face. The dialog manager then makes the controls in that font and places
// them in its dialog units, as the program lays them out. Nothing when the template is not an
// extended one naming a font, or the font's height is no whole point size at `dpi`.
//   FONT 8, "MS Sans Serif" with Tahoma, lfHeight -18, at 144 DPI -> FONT 9, "Tahoma"
std::optional<std::vector<BYTE>> DialogTemplateInFont(const void* data, DWORD size,
                                                      const LOGFONTW& font, UINT dpi);

// The dialog base units of `font` as the dialog manager reckons them: horizontally half the
// average width of the 52 Latin letters, rounded, and vertically the font's height
// (tmHeight). Four horizontal dialog units are one base unit, eight vertical ones one.
SIZE DialogBaseUnits(HFONT font);

// `units` (dialog units) in pixels for base units `base`, as the dialog manager places a control:
// its origin and its size each rounded on their own.
//   (7, 7)-(306, 182) at base units 6 x 13 -> (11, 11)-(460, 295)
RECT DialogUnitsToPixels(const RECT& units, SIZE base);

}  // namespace zendral
