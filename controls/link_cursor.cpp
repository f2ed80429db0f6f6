#include "controls/link_cursor.h"

#include "framework/system_calls.h"
#include "framework/text.h"

namespace zendral {

UniqueCursor CopyCursorFromModule(const std::string& modulePath, int resourceId) {
    // Only the resources are wanted: mapping the file as data runs none of its code and
    // resolves none of its imports.
    const UniqueModule module(
        sys::LoadLibraryExW(Widen(modulePath).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    if (!module) return {};
    // The loaded cursor belongs to the module; the copy outlives it.
    HCURSOR shared = LoadCursorW(module.Get(), MAKEINTRESOURCEW(resourceId));
    return UniqueCursor(shared ? CopyIcon(shared) : nullptr);
}

std::string HandCursorModulePath() {
    std::wstring path(MAX_PATH, L'\0');
    UINT length = GetWindowsDirectoryW(path.data(), static_cast<UINT>(path.size()));
    if (length >= path.size()) {
        path.assign(length, L'\0');
        length = GetWindowsDirectoryW(path.data(), static_cast<UINT>(path.size()));
    }
    if (length == 0 || length >= path.size()) return {};
    path.resize(length);
    if (path.back() != L'\\') path += L'\\';
    path += L"winhlp32.exe";
    return Narrow(path);
}

UniqueCursor LoadHandCursorFromModule() {
    const std::string path = HandCursorModulePath();
    if (path.empty()) return {};
    return CopyCursorFromModule(path, kHandCursorResourceId);
}

UniqueCursor LoadLinkHandCursor() {
    if (UniqueCursor helpViewers = LoadHandCursorFromModule()) return helpViewers;
    // A copy, so that every label owns and destroys its cursor alike; the system's is shared.
    // IDC_HAND is an integer id, the same for either interface.
    HCURSOR systemHand = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND));
    return UniqueCursor(systemHand ? CopyIcon(systemHand) : nullptr);
}

}  // namespace zendral
