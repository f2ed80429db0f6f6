#include "tests/controls/help_viewer_cursor.h"

#include "controls/link_cursor.h"
#include "tests/controls/recorded_command_line.h"

namespace zendral::fixtures {

bool RunningUnderWine() {
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

HelpViewerCursor::HelpViewerCursor() {
    char folder[MAX_PATH];
    const UINT length = GetWindowsDirectoryA(folder, MAX_PATH);
    if (length > 0 && length < MAX_PATH) {
        path_ = std::string(folder, length) + "\\winhlp32.exe";
        if (RunningUnderWine() && GetFileAttributesA(path_.c_str()) == INVALID_FILE_ATTRIBUTES) {
            const std::string fixture = TestProgramFolder() + "cursor_fixture.dll";
            installed_ = CopyFileA(fixture.c_str(), path_.c_str(), TRUE) != FALSE;
        }
    }
    available_ = static_cast<bool>(LoadHelpViewerHandCursor());
}

HelpViewerCursor::~HelpViewerCursor() {
    if (installed_) DeleteFileA(path_.c_str());
}

}  // namespace zendral::fixtures
