// The background of a page that lies on a tab control, as the visual style draws the tab's body.
#pragma once

#include <optional>
#include <vector>

#include "framework/gdi.h"

namespace zendral {

// Holds the picture of a page's background while the tab control under the page is drawn in a
// visual style: the style's tab body (TABP_BODY) drawn over the page's client area, as a brush
// (of its one colour, where the style draws the body so, else a pattern of the picture) that the
// page erases with and hands its labels and read-only fields in answer to their colour queries,
// so that no control paints a box of another colour behind its text. With visual
// styles off, under high contrast, or when the tab control is not drawn themed, it holds nothing,
// and the page keeps the classic face colour.
class CTabPageBackground {
public:
    // Draws the background anew for `page` over `tab`: after the page was made, sized, or the
    // visual style or the colours changed. `highContrast` leaves it classic.
    void Update(HWND page, HWND tab, bool highContrast);
    bool Themed() const { return static_cast<bool>(brush); }

    // Paints the background into `dc` of the page; false (nothing painted) when not themed.
    bool Paint(HWND page, HDC dc) const;
    // The brush for a colour query of `control`, a child of `page`, aligned with the page, and
    // the DC's background colour that of the page behind the control's middle; null when not
    // themed.
    HBRUSH BrushFor(HWND page, HWND control, HDC dc) const;
    // The colour of the background behind `control`'s middle; nothing when not themed.
    std::optional<COLORREF> ColourBehind(HWND page, HWND control) const;

private:
    // The colour read for a point of the picture. A page's labels ask for their colour at every
    // paint, and reading a pixel takes a device context; the answers stay until the picture goes.
    struct ReadColour {
        POINT at;
        COLORREF colour;
    };
    std::optional<COLORREF> ColourAt(HWND page, POINT at) const;

    UniqueBitmap bitmap;  // none when the body has one colour
    UniqueBrush brush;
    std::optional<COLORREF> oneColour;
    SIZE size{};
    mutable std::vector<ReadColour> coloursRead;
};

}  // namespace zendral
