// Reading a page's pixels as the screen shows them. Call these on the page's thread.
#pragma once

#include <map>

#include "framework/gdi.h"

namespace zendral::test {

// The colour of the page's own background: its pixel at a point where no control lies, next to
// its top left corner.
inline COLORREF PageBackground(HWND page) {
    UpdateWindow(page);
    const POINT free{1, 1};
    if (ChildWindowFromPointEx(page, free, CWP_SKIPINVISIBLE) != page) return CLR_INVALID;
    return GetPixel(ClientDC(page).Get(), free.x, free.y);
}

// The colour most of the pixels of `rect` (in the page's client coordinates) show, as the page
// and its controls are drawn on the screen: behind a label's text, what it stands on.
inline COLORREF MostCommonColour(HWND page, const RECT& rect) {
    RedrawWindow(page, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // The screen's pixels, whichever window draws them: the page's DC clips its children away.
    const ClientDC screen(nullptr);
    std::map<COLORREF, int> counts;
    for (LONG y = rect.top; y < rect.bottom; ++y) {
        for (LONG x = rect.left; x < rect.right; ++x) {
            POINT point{x, y};
            ClientToScreen(page, &point);
            ++counts[GetPixel(screen.Get(), point.x, point.y)];
        }
    }
    COLORREF common = CLR_INVALID;
    int most = 0;
    for (const auto& [colour, count] : counts) {
        if (count > most) {
            common = colour;
            most = count;
        }
    }
    return common;
}

}  // namespace zendral::test
