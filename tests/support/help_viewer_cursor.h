// Puts a help viewer with a hand cursor into the Windows folder of the test's Wine prefix.
#pragma once

#include <string>

#include "tests/support/handles.h"

namespace zendral::test {

// Labels load their hand cursor from "winhlp32.exe" in the Windows folder, which Wine's
// prefixes lack. Under Wine, while the object lives, that file is a copy of the tests'
// cursor library (cursor_fixture.dll, built next to the test program); an existing file is
// left alone. Nothing is written outside Wine: Available() then tells whether the system's
// own help viewer has the cursor. Test programs that run at the same time in one prefix take
// turns: each holds a named mutex while its object lives (waiting at most a minute for it).
class HelpViewerCursor {
public:
    HelpViewerCursor();
    ~HelpViewerCursor();
    HelpViewerCursor(const HelpViewerCursor&) = delete;
    HelpViewerCursor& operator=(const HelpViewerCursor&) = delete;

    // Whether labels made now get a hand cursor.
    bool Available() const { return available; }

private:
    HeldMutex turn;
    std::string path;
    bool installed = false;
    bool available = false;
};

// Whether `cursor` is still a live cursor handle (not yet destroyed).
bool IsLiveCursor(HCURSOR cursor);

// Whether the tests run under Wine.
bool RunningUnderWine();

}  // namespace zendral::test
