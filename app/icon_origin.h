// Where the minimised main window draws its icon.
#pragma once

#include "framework/win32.h"

namespace zendral {

// The top-left corner that centres an icon of `icon` size in a client area of `client` size,
// rounding half a pixel toward the bottom right; a client area smaller than the icon gives a
// negative corner. Integer division truncates toward zero: 0x0 with a 32x32 icon is (-15, -15).
constexpr POINT CentredIconOrigin(SIZE client, SIZE icon) {
    return POINT{(client.cx - icon.cx + 1) / 2, (client.cy - icon.cy + 1) / 2};
}

}  // namespace zendral
