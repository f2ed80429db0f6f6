// Owners of drawing handles. Ownership is in the type: a Unique* or CFont deletes its handle
// exactly once and can only be moved; the scoped types undo what they did when they go out of
// scope (a device context released, a previous object selected back).
#pragma once

#include <utility>

#include "framework/win32.h"

namespace zendral {

// Owns a handle and releases it with `Release` (which must accept a null-free handle).
template <class Handle, auto Release>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle) : handle_(handle) {}
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.Detach()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) Reset(other.Detach());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() { Reset(); }

    Handle Get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    // Gives up ownership without releasing.
    Handle Detach() { return std::exchange(handle_, nullptr); }
    void Reset(Handle handle = nullptr) {
        if (handle_) Release(handle_);
        handle_ = handle;
    }

private:
    Handle handle_ = nullptr;
};

namespace gdi_release {
inline void Object(HGDIOBJ object) {
    DeleteObject(object);
}
inline void Cursor(HCURSOR cursor) {
    DestroyCursor(cursor);
}
inline void Icon(HICON icon) {
    DestroyIcon(icon);
}
}  // namespace gdi_release

using UniqueBrush = UniqueHandle<HBRUSH, &gdi_release::Object>;
using UniqueCursor = UniqueHandle<HCURSOR, &gdi_release::Cursor>;
using UniqueIcon = UniqueHandle<HICON, &gdi_release::Icon>;

// A font that the program made and owns.
class CFont : public UniqueHandle<HFONT, &gdi_release::Object> {
public:
    using UniqueHandle::UniqueHandle;

    // Replaces the owned font with one made from `description`; false (and no font) if the
    // system cannot make it.
    bool CreateIndirect(const LOGFONTA& description) {
        Reset(CreateFontIndirectA(&description));
        return static_cast<bool>(*this);
    }
};

// Selects an object into a device context and selects the previous one back at scope end.
class ScopedSelectObject {
public:
    ScopedSelectObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ScopedSelectObject(const ScopedSelectObject&) = delete;
    ScopedSelectObject& operator=(const ScopedSelectObject&) = delete;
    ~ScopedSelectObject() {
        if (previous_ && previous_ != HGDI_ERROR) SelectObject(dc_, previous_);
    }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// The client-area device context of a window (GetDC / ReleaseDC).
class ClientDC {
public:
    explicit ClientDC(HWND window) : window_(window), dc_(GetDC(window)) {}
    ClientDC(const ClientDC&) = delete;
    ClientDC& operator=(const ClientDC&) = delete;
    ~ClientDC() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    HDC Get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// Painting of a window in answer to WM_PAINT (BeginPaint / EndPaint).
class PaintDC {
public:
    explicit PaintDC(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
    PaintDC(const PaintDC&) = delete;
    PaintDC& operator=(const PaintDC&) = delete;
    ~PaintDC() { EndPaint(window_, &paint_); }
    HDC Get() const { return dc_; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

}  // namespace zendral
