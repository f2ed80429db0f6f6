// Owners of drawing handles. A Unique* or CFont deletes its handle exactly once and can only be
// moved (see unique_handle.h); the scoped types undo what they did when they go out of scope (a
// device context released, a previous object selected back).
#pragma once

#include "framework/system_calls.h"
#include "framework/unique_handle.h"

namespace zendral {

namespace release {
inline void MemoryDC(HDC dc) {
    DeleteDC(dc);
}
inline void Icon(HICON icon) {
    DestroyIcon(icon);
}
}  // namespace release

template <>
inline constexpr HandleKind kHandleKindOf<&release::MemoryDC> = HandleKind::MemoryDC;
template <>
inline constexpr HandleKind kHandleKindOf<&release::Icon> = HandleKind::Icon;

using UniqueBrush = UniqueHandle<HBRUSH, &release::GdiObject>;
using UniqueBitmap = UniqueHandle<HBITMAP, &release::GdiObject>;
using UniqueCursor = UniqueHandle<HCURSOR, &release::Cursor>;
// An icon that the program loaded at a size of its own (not a shared resource icon).
using UniqueIcon = UniqueHandle<HICON, &release::Icon>;
// A memory device context (CreateCompatibleDC).
using UniqueMemoryDC = UniqueHandle<HDC, &release::MemoryDC>;

// A font that the program made and owns.
class CFont : public UniqueHandle<HFONT, &release::GdiObject> {
public:
    using UniqueHandle::UniqueHandle;

    // Replaces the owned font with one made from `description`; false (and no font) if the
    // system cannot make it.
    bool CreateIndirect(const LOGFONTW& description) {
        Reset(sys::CreateFontIndirectW(&description));
        return static_cast<bool>(*this);
    }
};

// Selects an object into a device context and selects the previous one back at scope end.
class ScopedSelectObject {
public:
    ScopedSelectObject(HDC target, HGDIOBJ object)
        : dc(target), previous(SelectObject(target, object)) {}
    ScopedSelectObject(const ScopedSelectObject&) = delete;
    ScopedSelectObject& operator=(const ScopedSelectObject&) = delete;
    ~ScopedSelectObject() {
        if (previous && previous != HGDI_ERROR) SelectObject(dc, previous);
    }

private:
    HDC dc;
    HGDIOBJ previous;
};

// The client-area device context of a window (GetDC / ReleaseDC).
class ClientDC {
public:
    explicit ClientDC(HWND owner) : window(owner), dc(GetDC(owner)) {}
    ClientDC(const ClientDC&) = delete;
    ClientDC& operator=(const ClientDC&) = delete;
    ~ClientDC() {
        if (dc) ReleaseDC(window, dc);
    }
    HDC Get() const { return dc; }

private:
    HWND window;
    HDC dc;
};

// Painting of a window in answer to WM_PAINT (BeginPaint / EndPaint).
class PaintDC {
public:
    explicit PaintDC(HWND painted) : window(painted), dc(BeginPaint(painted, &paint)) {}
    PaintDC(const PaintDC&) = delete;
    PaintDC& operator=(const PaintDC&) = delete;
    ~PaintDC() { EndPaint(window, &paint); }
    HDC Get() const { return dc; }

private:
    HWND window;
    PAINTSTRUCT paint{};
    HDC dc;
};

}  // namespace zendral
