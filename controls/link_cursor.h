// The hand cursor that a hyperlink label shows, owned by the label that loaded it.
#pragma once

#include <windows.h>

#include <string>

namespace zendral {

// Owns one cursor handle and destroys it (DestroyCursor) with itself. Move-only; a moved-from
// or default-constructed object owns nothing.
class OwnedCursor {
public:
    OwnedCursor() noexcept = default;
    explicit OwnedCursor(HCURSOR handle) noexcept : handle_(handle) {}
    ~OwnedCursor();

    OwnedCursor(const OwnedCursor&) = delete;
    OwnedCursor& operator=(const OwnedCursor&) = delete;
    OwnedCursor(OwnedCursor&& other) noexcept;
    OwnedCursor& operator=(OwnedCursor&& other) noexcept;

    HCURSOR get() const noexcept { return handle_; }
    explicit operator bool() const noexcept { return handle_ != nullptr; }

private:
    HCURSOR handle_ = nullptr;
};

// A private copy of cursor resource `resourceId` of the module file at modulePath, which is
// loaded only for its resources and released again. Owns nothing when the file cannot be
// loaded, has no such cursor, or the copy fails.
OwnedCursor CopyCursorFromModule(const std::string& modulePath, int resourceId);

// The pointing hand of the system's help viewer: cursor 106 of "winhlp32.exe" in the Windows
// directory. Owns nothing when the help viewer or its cursor is missing.
OwnedCursor LoadHelpViewerHandCursor();

}  // namespace zendral
