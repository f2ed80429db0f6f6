/*
 * Takes a machine-wide turn through a named mutex, waiting up to 60 seconds, so that other
 * processes using the same fixture run one at a time. Under Wine, when no winhlp32.exe exists in
 * the Windows folder, it copies the test cursor library there and records whether the help
 * viewer's hand cursor then loads. The destructor removes only a file this instance copied, then
 * gives the turn back.
 */
#include "tests/controls/help_viewer_cursor.h"

#include "controls/link_cursor.h"
#include "tests/controls/recorded_command_line.h"

namespace zendral::fixtures {

// Wine is recognised by ntdll exporting wine_get_version; on Windows that lookup fails.
bool RunningUnderWine() {
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

HelpViewerCursor::HelpViewerCursor() {
    // Without the turn, another program could remove the file that this one relies on.
    HANDLE turn = CreateMutexA(nullptr, FALSE, "Zendral.Tests.HelpViewerCursor");
    if (turn != nullptr) {
        const DWORD waited = WaitForSingleObject(turn, 60000);
        // An abandoned mutex still passes ownership to this thread. On a timeout or failure the
        // handle is closed and turn_ stays null, so the destructor releases nothing.
        if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) {
            turn_ = turn;
        } else {
            CloseHandle(turn);
        }
    }
    char folder[MAX_PATH];
    const UINT length = GetWindowsDirectoryA(folder, MAX_PATH);
    // Zero means failure and MAX_PATH or more means truncation; in both cases path_ stays empty.
    if (length > 0 && length < MAX_PATH) {
        path_ = std::string(folder, length) + "\\winhlp32.exe";
        if (RunningUnderWine() && GetFileAttributesA(path_.c_str()) == INVALID_FILE_ATTRIBUTES) {
            const std::string fixture = TestProgramFolder() + "cursor_fixture.dll";
            // With TRUE the copy never overwrites, so installed_ is true only for a file this
            // instance created.
            installed_ = CopyFileA(fixture.c_str(), path_.c_str(), TRUE) != FALSE;
        }
    }
    available_ = static_cast<bool>(LoadHelpViewerHandCursor());
}

HelpViewerCursor::~HelpViewerCursor() {
    if (installed_) DeleteFileA(path_.c_str());
    if (turn_ != nullptr) {
        ReleaseMutex(turn_);
        CloseHandle(turn_);
    }
}

bool IsLiveCursor(HCURSOR cursor) {
    ICONINFO info{};
    // Fails for a destroyed cursor. On success the call makes bitmaps that the caller owns, which
    // are deleted here.
    if (!GetIconInfo(cursor, &info)) return false;
    if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    return true;
}

}  // namespace zendral::fixtures
