#include "controls/fit_to_text.h"

#include <string>

namespace zendral {
namespace {

void FitSpan(LONG& first, LONG& last, LONG extent, bool keepMiddle, bool keepLast) {
    if (keepMiddle) {
        const LONG shift = (last - first - extent) / 2;
        first += shift;
        last -= shift;
    } else if (keepLast) {
        first = last - extent;
    } else {
        last = first + extent;
    }
}

std::string WindowText(HWND window) {
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    const int length = GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
    text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return text;
}

bool MeasureText(HWND window, HFONT font, const std::string& text, SIZE& size) {
    HDC dc = GetDC(window);
    if (dc == nullptr) return false;
    HGDIOBJ previous = font != nullptr ? SelectObject(dc, font) : nullptr;
    const BOOL measured =
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    if (previous != nullptr) SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return measured != FALSE;
}

}  // namespace

RECT FitRectToText(const RECT& rect, LONG style, SIZE text) {
    RECT fitted = rect;
    FitSpan(fitted.top, fitted.bottom, text.cy, (style & SS_CENTERIMAGE) != 0, false);
    const bool centred = (style & SS_CENTER) != 0;
    FitSpan(fitted.left, fitted.right, text.cx, centred, !centred && (style & SS_RIGHT) != 0);
    return fitted;
}

void FitWindowToText(HWND window, HFONT font) {
    RECT rect;
    if (!GetWindowRect(window, &rect)) return;
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    if ((style & WS_CHILD) != 0) {
        if (HWND parent = GetParent(window)) {
            MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
        }
    }
    SIZE text;
    if (!MeasureText(window, font, WindowText(window), text)) return;
    const RECT fitted = FitRectToText(rect, style, text);
    SetWindowPos(window, nullptr, fitted.left, fitted.top, fitted.right - fitted.left,
                 fitted.bottom - fitted.top, SWP_NOZORDER);
}

}  // namespace zendral
