// Finding an icon among the pixels the screen shows.
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "framework/gdi.h"
#include "tests/support/handles.h"

namespace zendral::test {

struct IconPixel {
    POINT at;
    COLORREF colour;
};

namespace detail {

// `bitmap`'s pixels as 32-bit colours, top row first; empty when it cannot be read.
inline std::vector<RGBQUAD> PixelsOf(HBITMAP bitmap, SIZE size) {
    std::vector<RGBQUAD> pixels(static_cast<std::size_t>(size.cx * size.cy));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const ClientDC screen(nullptr);
    if (GetDIBits(screen.Get(), bitmap, 0, static_cast<UINT>(size.cy), pixels.data(), &info,
                  DIB_RGB_COLORS) != size.cy) {
        return {};
    }
    return pixels;
}

inline COLORREF ColourOf(RGBQUAD pixel) {
    return RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue);
}

}  // namespace detail

// The pixels that a colour icon without an alpha channel draws whatever lies behind it: those
// whose mask bit is clear. Empty for any other icon.
inline std::vector<IconPixel> OpaquePixels(HICON icon) {
    const std::optional<IconBitmaps> bitmaps = ReadIconBitmaps(icon);
    BITMAP colour{};
    if (!bitmaps || !bitmaps->colour || !GetObjectA(bitmaps->colour.Get(), sizeof colour, &colour))
        return {};
    const SIZE size{colour.bmWidth, colour.bmHeight};
    const std::vector<RGBQUAD> colours = detail::PixelsOf(bitmaps->colour.Get(), size);
    const std::vector<RGBQUAD> mask = detail::PixelsOf(bitmaps->mask.Get(), size);
    if (colours.empty() || mask.empty()) return {};
    std::vector<IconPixel> opaque;
    for (LONG y = 0; y < size.cy; ++y) {
        for (LONG x = 0; x < size.cx; ++x) {
            const auto at = static_cast<std::size_t>(y * size.cx + x);
            if (colours[at].rgbReserved != 0) return {};
            if (detail::ColourOf(mask[at]) == RGB(0, 0, 0)) {
                opaque.push_back({POINT{x, y}, detail::ColourOf(colours[at])});
            }
        }
    }
    return opaque;
}

// Where on the screen, inside `area` (screen coordinates), every one of `pixels` shows its
// colour: the top left corner they were drawn from. Call it on the thread that paints `area`.
inline std::optional<POINT> FindOnScreen(const RECT& area, const std::vector<IconPixel>& pixels) {
    const SIZE size{area.right - area.left, area.bottom - area.top};
    if (pixels.empty() || size.cx <= 0 || size.cy <= 0) return std::nullopt;
    const ClientDC screen(nullptr);
    UniqueMemoryDC dc(CreateCompatibleDC(screen.Get()));
    UniqueBitmap copy(CreateCompatibleBitmap(screen.Get(), size.cx, size.cy));
    {
        const ScopedSelectObject selected(dc.Get(), copy.Get());
        BitBlt(dc.Get(), 0, 0, size.cx, size.cy, screen.Get(), area.left, area.top, SRCCOPY);
    }
    const std::vector<RGBQUAD> shown = detail::PixelsOf(copy.Get(), size);
    if (shown.empty()) return std::nullopt;
    for (LONG top = 0; top < size.cy; ++top) {
        for (LONG left = 0; left < size.cx; ++left) {
            const bool all = std::ranges::all_of(pixels, [&](const IconPixel& pixel) {
                const LONG x = left + pixel.at.x, y = top + pixel.at.y;
                return x < size.cx && y < size.cy &&
                       detail::ColourOf(shown[static_cast<std::size_t>(y * size.cx + x)]) ==
                           pixel.colour;
            });
            if (all) return POINT{area.left + left, area.top + top};
        }
    }
    return std::nullopt;
}

}  // namespace zendral::test
