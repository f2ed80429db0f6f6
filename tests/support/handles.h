// Owners of the handles that only the tests open, made like the framework's own
// (framework/unique_handle.h, framework/gdi.h), which the tests use for everything else.
#pragma once

#include <optional>

#include "framework/gdi.h"

namespace zendral::test {

inline void Unhook(HHOOK hook) {
    UnhookWindowsHookEx(hook);
}
inline void DeleteMemoryDC(HDC dc) {
    DeleteDC(dc);
}

inline void DestroyTestWindow(HWND window) {
    DestroyWindow(window);
}

inline void FreeGlobal(HGLOBAL memory) {
    GlobalFree(memory);
}
inline void ReleaseAndClose(HANDLE mutex) {
    ReleaseMutex(mutex);
    CloseHandle(mutex);
}
inline void FreeText(BSTR text) {
    SysFreeString(text);
}

// Memory from GlobalAlloc, until the clipboard (or another taker) is given it: Detach then.
using UniqueGlobal = UniqueHandle<HGLOBAL, &FreeGlobal>;
// A mutex that this thread holds: released and closed by its owner.
using HeldMutex = UniqueHandle<HANDLE, &ReleaseAndClose>;
// A text that a COM call handed out (BSTR).
using UniqueText = UniqueHandle<BSTR, &FreeText>;
// A window that a test makes on its own thread, with no dialog to destroy it.
using UniqueWindow = UniqueHandle<HWND, &DestroyTestWindow>;
// A hook set with SetWindowsHookEx.
using UniqueHook = UniqueHandle<HHOOK, &Unhook>;
// A device context of no window, made with CreateCompatibleDC.
using UniqueMemoryDC = UniqueHandle<HDC, &DeleteMemoryDC>;
// A bitmap, such as those that GetIconInfo makes.
using UniqueBitmap = UniqueHandle<HBITMAP, &release::GdiObject>;

// What GetIconInfo tells of an icon or a cursor, with the bitmaps that it makes.
struct IconBitmaps {
    POINT hotspot{};
    UniqueBitmap mask;
    UniqueBitmap colour;  // null for a monochrome image
};

// Nothing when `icon` is no live icon or cursor.
inline std::optional<IconBitmaps> ReadIconBitmaps(HICON icon) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return std::nullopt;
    IconBitmaps bitmaps;
    bitmaps.mask.Reset(info.hbmMask);
    bitmaps.colour.Reset(info.hbmColor);
    bitmaps.hotspot = POINT{static_cast<LONG>(info.xHotspot), static_cast<LONG>(info.yHotspot)};
    return bitmaps;
}

// The size of `icon` in pixels; empty when it is no live icon.
inline SIZE IconSize(HICON icon) {
    const std::optional<IconBitmaps> bitmaps = ReadIconBitmaps(icon);
    if (!bitmaps) return SIZE{};
    BITMAP bitmap{};
    const bool colour = static_cast<bool>(bitmaps->colour);
    GetObjectA(colour ? bitmaps->colour.Get() : bitmaps->mask.Get(), sizeof bitmap, &bitmap);
    // A monochrome icon's mask holds the AND and the XOR image, one above the other.
    return SIZE{bitmap.bmWidth, colour ? bitmap.bmHeight : bitmap.bmHeight / 2};
}

}  // namespace zendral::test
