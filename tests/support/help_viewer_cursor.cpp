#include "tests/support/help_viewer_cursor.h"

#include "controls/link_cursor.h"
#include "tests/support/recorded_command_line.h"

namespace zendral::test {

bool RunningUnderWine() {
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

HelpViewerCursor::HelpViewerCursor() {
    // Without the turn, another program could remove the file that this one relies on.
    HANDLE mutex = CreateMutexA(nullptr, FALSE, "Zendral.Tests.HelpViewerCursor");
    if (mutex != nullptr) {
        const DWORD waited = WaitForSingleObject(mutex, 60000);
        if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) {
            turn = mutex;
        } else {
            CloseHandle(mutex);
        }
    }
    char folder[MAX_PATH];
    const UINT length = GetWindowsDirectoryA(folder, MAX_PATH);
    if (length > 0 && length < MAX_PATH) {
        path = std::string(folder, length) + "\\winhlp32.exe";
        if (RunningUnderWine() && GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
            const std::string fixture = TestProgramFolder() + "cursor_fixture.dll";
            installed = CopyFileA(fixture.c_str(), path.c_str(), TRUE) != FALSE;
        }
    }
    available = static_cast<bool>(LoadHelpViewerHandCursor());
}

HelpViewerCursor::~HelpViewerCursor() {
    if (installed) DeleteFileA(path.c_str());
    if (turn != nullptr) {
        ReleaseMutex(turn);
        CloseHandle(turn);
    }
}

bool IsLiveCursor(HCURSOR cursor) {
    ICONINFO info{};
    if (!GetIconInfo(cursor, &info)) return false;
    if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    return true;
}

}  // namespace zendral::test
