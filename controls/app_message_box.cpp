/*
 * Derives the caption for the program's message boxes from the running executable: ExecutablePath
 * reads the module path, doubling its buffer until the path fits, and ApplicationName strips the
 * folder and extension.
 */
#include "controls/app_message_box.h"

namespace zendral {
namespace {

std::string ExecutablePath() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) return path.substr(0, length);
        // Truncated: try again with room for a longer path.
        path.assign(path.size() * 2, '\0');
    }
}

}  // namespace

std::string ApplicationName() {
    std::string name = ExecutablePath();
    if (const auto folderEnd = name.find_last_of("\\/:"); folderEnd != std::string::npos) {
        name.erase(0, folderEnd + 1);
    }
    // Only the last suffix goes ("a.b.exe" gives "a.b"), and a name whose only dot comes first
    // stays whole.
    if (const auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

int ShowAppMessageBox(const std::string& text, UINT type) {
    return MessageBoxA(GetActiveWindow(), text.c_str(), ApplicationName().c_str(), type);
}

}  // namespace zendral
