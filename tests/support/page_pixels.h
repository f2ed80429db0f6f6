// Reading a page's pixels as the screen shows them. Call these on the page's thread.
#pragma once

#include "framework/win32.h"
// windows.h first: the headers below rely on its types.
#include <uxtheme.h>
#include <vssym32.h>

#include <map>
#include <string>
#include <vector>

#include "framework/gdi.h"
#include "framework/window.h"
#include "tests/support/gui_driver.h"
#include "tests/support/handles.h"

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

// The colour the visual style draws the tab control's body in, in its middle.
inline COLORREF TabBodyColour(HWND tab) {
    HTHEME theme = GetWindowTheme(tab);
    if (!theme) return CLR_INVALID;
    const ClientDC screen(tab);
    UniqueMemoryDC dc(CreateCompatibleDC(screen.Get()));
    UniqueBitmap bitmap(CreateCompatibleBitmap(screen.Get(), 64, 64));
    const ScopedSelectObject selected(dc.Get(), bitmap.Get());
    const RECT rect{0, 0, 64, 64};
    DrawThemeBackground(theme, dc.Get(), TABP_BODY, 0, &rect, nullptr);
    return GetPixel(dc.Get(), 32, 32);
}

// A control that draws text on the page, and where on the page its text stands on the page's
// background.
struct TextOnPage {
    std::string what;
    RECT behind;  // in the page's client coordinates
};

inline RECT OnPage(HWND page, HWND control, const RECT& clientRect) {
    RECT rect = clientRect;
    MapWindowPoints(control, page, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Every label, group-box caption, read-only field and link of `page`.
inline std::vector<TextOnPage> TextsOf(HWND page) {
    std::vector<TextOnPage> texts;
    for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::string className = ClassName(child);
        const LONG style = GetWindowLongA(child, GWL_STYLE);
        const std::string text = WindowText(child);
        RECT client{};
        GetClientRect(child, &client);
        if (lstrcmpiA(className.c_str(), "Static") == 0 && (style & SS_TYPEMASK) != SS_ICON &&
            !text.empty()) {
            texts.push_back({"label \"" + text + "\"", OnPage(page, child, client)});
        } else if (lstrcmpiA(className.c_str(), "Button") == 0 &&
                   (style & BS_TYPEMASK) == BS_GROUPBOX && !text.empty()) {
            // The caption's strip along the top edge, where the box's line gives way to it.
            const ClientDC dc(child);
            const ScopedSelectObject font(
                dc.Get(), reinterpret_cast<HFONT>(SendMessageA(child, WM_GETFONT, 0, 0)));
            SIZE extent{};
            GetTextExtentPoint32A(dc.Get(), text.c_str(), static_cast<int>(text.size()), &extent);
            texts.push_back({"group box \"" + text + "\"",
                             OnPage(page, child, RECT{0, 0, extent.cx + 16, extent.cy})});
        } else if (lstrcmpiA(className.c_str(), "Edit") == 0 && (style & ES_READONLY)) {
            texts.push_back(
                {"result " + std::to_string(GetDlgCtrlID(child)), OnPage(page, child, client)});
        }
    }
    return texts;
}

}  // namespace zendral::test
