/*
 * Holds a machine-wide turn (a named mutex, waited on up to 60 s) while the test relies on the
 * hand cursor module; under Wine, copies a fixture to that module's path when no file is there,
 * records whether the cursor then loads, and deletes only a copy it made.
 */
#include "tests/support/help_viewer_cursor.h"

#include "controls/link_cursor.h"
#include "tests/support/handles.h"
#include "tests/support/recorded_command_line.h"

namespace zendral::test {

bool RunningUnderWine() {
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

HelpViewerCursor::HelpViewerCursor() {
    // Without the turn, another program could remove the file that this one relies on.
    UniqueKernelHandle mutex(CreateMutexA(nullptr, FALSE, "Zendral.Tests.HelpViewerCursor"));
    if (mutex) {
        const DWORD waited = WaitForSingleObject(mutex.Get(), 60000);
        // WAIT_ABANDONED still grants ownership, so the turn is kept; on timeout it goes on
        // without one.
        if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) turn.Reset(mutex.Detach());
    }
    path = HandCursorModulePath();
    if (!path.empty() && RunningUnderWine() &&
        GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        const std::string fixture = TestProgramFolder() + "cursor_fixture.dll";
        // TRUE refuses to overwrite, so `installed` marks only a file this object made.
        installed = CopyFileA(fixture.c_str(), path.c_str(), TRUE) != FALSE;
    }
    available = static_cast<bool>(LoadHandCursorFromModule());
}

HelpViewerCursor::~HelpViewerCursor() {
    if (installed) DeleteFileA(path.c_str());
}

bool IsLiveCursor(HCURSOR cursor) {
    // Live when GetIconInfo succeeds.
    return ReadIconBitmaps(cursor).has_value();
}

}  // namespace zendral::test
