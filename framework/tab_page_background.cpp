#include "framework/tab_page_background.h"

#include <uxtheme.h>
// uxtheme.h first: the parts and states of the visual style.
#include <vssym32.h>

#include <algorithm>
#include <vector>

namespace zendral {
namespace {

POINT MiddleOnPage(HWND page, HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(HWND_DESKTOP, page, reinterpret_cast<POINT*>(&rect), 2);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// A picture larger than this is not read for its one colour: reading it would cost about as much
// as drawing the whole page.
constexpr LONG kMostPixelsRead = 64 * 1024;

// The one colour of the body as `theme` draws it at the size of its own picture, or nothing when
// that picture has more than one colour. Stretched or tiled to any size, a picture of one colour
// stays that colour.
std::optional<COLORREF> BodyOfOneColour(HTHEME theme, HDC screen) {
    SIZE own{};
    if (FAILED(GetThemePartSize(theme, screen, TABP_BODY, 0, nullptr, TS_TRUE, &own)) ||
        own.cx <= 0 || own.cy <= 0 || own.cx > kMostPixelsRead / own.cy)
        return std::nullopt;
    UniqueBitmap picture(CreateCompatibleBitmap(screen, own.cx, own.cy));
    UniqueMemoryDC dc(CreateCompatibleDC(screen));
    if (!picture || !dc) return std::nullopt;
    {
        const ScopedSelectObject selected(dc.Get(), picture.Get());
        const RECT rect{0, 0, own.cx, own.cy};
        if (FAILED(DrawThemeBackground(theme, dc.Get(), TABP_BODY, 0, &rect, nullptr)))
            return std::nullopt;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = own.cx;
    info.bmiHeader.biHeight = own.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(static_cast<std::size_t>(own.cx) * static_cast<std::size_t>(own.cy));
    if (GetDIBits(dc.Get(), picture.Get(), 0, static_cast<UINT>(own.cy), pixels.data(), &info,
                  DIB_RGB_COLORS) != own.cy)
        return std::nullopt;
    const DWORD first = pixels.front();
    if (!std::ranges::all_of(pixels, [first](DWORD pixel) { return pixel == first; }))
        return std::nullopt;
    return RGB((first >> 16) & 0xFF, (first >> 8) & 0xFF, first & 0xFF);
}

}  // namespace

void CTabPageBackground::Update(HWND page, HWND tab, bool highContrast) {
    brush.Reset();
    bitmap.Reset();
    oneColour.reset();
    size = SIZE{};
    coloursRead.clear();
    // The theme the tab control itself draws with: none when visual styles are off for the
    // program, or its common controls are the classic ones.
    HTHEME theme = tab && !highContrast && IsAppThemed() ? GetWindowTheme(tab) : nullptr;
    RECT client{};
    if (!theme || !GetClientRect(page, &client) || IsRectEmpty(&client)) return;
    const ClientDC screen(page);
    // Today's visual styles draw the body in one colour: a solid brush of it then, without
    // stretching the style's picture over the whole page, which took Wine 8 ms of a start.
    if (const std::optional<COLORREF> colour = BodyOfOneColour(theme, screen.Get())) {
        if (UniqueBrush solid(CreateSolidBrush(*colour)); solid) {
            brush = std::move(solid);
            oneColour = colour;
        }
        return;
    }
    UniqueBitmap picture(CreateCompatibleBitmap(screen.Get(), client.right, client.bottom));
    UniqueMemoryDC dc(CreateCompatibleDC(screen.Get()));
    if (!picture || !dc) return;
    {
        const ScopedSelectObject selected(dc.Get(), picture.Get());
        if (FAILED(DrawThemeBackground(theme, dc.Get(), TABP_BODY, 0, &client, nullptr))) return;
    }
    UniqueBrush pattern(CreatePatternBrush(picture.Get()));
    if (!pattern) return;
    bitmap = std::move(picture);
    brush = std::move(pattern);
    size = SIZE{client.right, client.bottom};
}

bool CTabPageBackground::Paint(HWND page, HDC dc) const {
    if (!brush) return false;
    RECT client{};
    GetClientRect(page, &client);
    POINT previous{};
    SetBrushOrgEx(dc, 0, 0, &previous);
    FillRect(dc, &client, brush.Get());
    SetBrushOrgEx(dc, previous.x, previous.y, nullptr);
    return true;
}

HBRUSH CTabPageBackground::BrushFor(HWND page, HWND control, HDC dc) const {
    if (!brush) return nullptr;
    // The control paints in its own coordinates: the pattern starts where the page starts.
    POINT origin{0, 0};
    MapWindowPoints(page, control, &origin, 1);
    SetBrushOrgEx(dc, origin.x, origin.y, nullptr);
    SetBkMode(dc, TRANSPARENT);
    if (const auto colour = ColourBehind(page, control)) SetBkColor(dc, *colour);
    return brush.Get();
}

std::optional<COLORREF> CTabPageBackground::ColourBehind(HWND page, HWND control) const {
    if (oneColour) return oneColour;
    if (!bitmap) return std::nullopt;
    POINT middle = MiddleOnPage(page, control);
    middle.x = std::max(LONG{0}, std::min(middle.x, size.cx - 1));
    middle.y = std::max(LONG{0}, std::min(middle.y, size.cy - 1));
    return ColourAt(page, middle);
}

std::optional<COLORREF> CTabPageBackground::ColourAt(HWND page, POINT at) const {
    const auto read = std::ranges::find_if(coloursRead, [&](const ReadColour& colour) {
        return colour.at.x == at.x && colour.at.y == at.y;
    });
    if (read != coloursRead.end()) return read->colour;
    const ClientDC screen(page);
    UniqueMemoryDC dc(CreateCompatibleDC(screen.Get()));
    if (!dc) return std::nullopt;
    const ScopedSelectObject selected(dc.Get(), bitmap.Get());
    const COLORREF colour = GetPixel(dc.Get(), at.x, at.y);
    if (colour == CLR_INVALID) return std::nullopt;
    coloursRead.push_back(ReadColour{at, colour});
    return colour;
}

}  // namespace zendral
