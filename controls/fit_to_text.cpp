#include "controls/fit_to_text.h"

#include <optional>
#include <string>

#include "framework/gdi.h"
#include "framework/text.h"
#include "framework/window.h"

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

bool MeasureText(HWND window, HFONT font, const std::string& text, SIZE& size) {
    const ClientDC dc(window);
    if (dc.Get() == nullptr) return false;
    // Without a font of its own the window measures in the device context's default one.
    std::optional<ScopedSelectObject> selected;
    if (font != nullptr) selected.emplace(dc.Get(), font);
    // As the static control draws it (DrawText), which for a TrueType face may come out a pixel
    // or two wider than the sum of the advances that GetTextExtentPoint32 gives.
    RECT rect{0, 0, 0, 0};
    const std::wstring wide = Widen(text);
    if (!DrawTextW(dc.Get(), wide.c_str(), static_cast<int>(wide.size()), &rect,
                   DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS))
        return false;
    size = SIZE{rect.right - rect.left, rect.bottom - rect.top};
    return true;
}

}  // namespace

RECT FitRectToText(const RECT& rect, LONG style, SIZE text, int margin) {
    RECT fitted = rect;
    FitSpan(fitted.top, fitted.bottom, text.cy, (style & SS_CENTERIMAGE) != 0, false);
    const bool centred = (style & SS_CENTER) != 0;
    FitSpan(fitted.left, fitted.right, text.cx, centred, !centred && (style & SS_RIGHT) != 0);
    fitted.left -= margin;
    fitted.top -= margin;
    fitted.right += margin;
    fitted.bottom += margin;
    return fitted;
}

void FitWindowToText(HWND window, HFONT font, int margin) {
    RECT rect;
    if (!GetWindowRect(window, &rect)) return;
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    if ((style & WS_CHILD) != 0) {
        if (HWND parent = GetParent(window)) {
            MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
        }
    }
    SIZE text;
    if (!MeasureText(window, font, WindowText(window), text)) return;
    const RECT fitted = FitRectToText(rect, style, text, margin);
    SetWindowPos(window, nullptr, fitted.left, fitted.top, fitted.right - fitted.left,
                 fitted.bottom - fitted.top, SWP_NOZORDER);
}

}  // namespace zendral
