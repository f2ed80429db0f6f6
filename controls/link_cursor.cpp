#include "controls/link_cursor.h"

namespace zendral {

UniqueCursor CopyCursorFromModule(const std::string& modulePath, int resourceId) {
    // Only the resources are wanted: mapping the file as data runs none of its code and
    // resolves none of its imports.
    const UniqueModule module(
        LoadLibraryExA(modulePath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    if (!module) return {};
    // The loaded cursor belongs to the module; the copy outlives it.
    HCURSOR shared = LoadCursorA(module.Get(), MAKEINTRESOURCEA(resourceId));
    return UniqueCursor(shared ? CopyIcon(shared) : nullptr);
}

std::string HandCursorModulePath() {
    std::string path(MAX_PATH, '\0');
    UINT length = GetWindowsDirectoryA(path.data(), static_cast<UINT>(path.size()));
    if (length >= path.size()) {
        path.assign(length, '\0');
        length = GetWindowsDirectoryA(path.data(), static_cast<UINT>(path.size()));
    }
    if (length == 0 || length >= path.size()) return {};
    path.resize(length);
    if (path.back() != '\\') path += '\\';
    path += "winhlp32.exe";
    return path;
}

UniqueCursor LoadHandCursorFromModule() {
    const std::string path = HandCursorModulePath();
    if (path.empty()) return {};
    return CopyCursorFromModule(path, kHandCursorResourceId);
}

UniqueCursor LoadLinkHandCursor() {
    if (UniqueCursor helpViewers = LoadHandCursorFromModule()) return helpViewers;
    // A copy, so that every label owns and destroys its cursor alike; the system's is shared.
    HCURSOR systemHand = LoadCursorA(nullptr, IDC_HAND);
    return UniqueCursor(systemHand ? CopyIcon(systemHand) : nullptr);
}

}  // namespace zendral
