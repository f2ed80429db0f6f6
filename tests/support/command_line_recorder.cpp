// Test-only program: writes the command line that it was started with, exactly as Windows
// hands it over (in UTF-8, from the wide command line), to the file named by the environment
// variable ZENDRAL_RECORDER_OUTPUT.
// The file appears complete or not at all, so a test that sees it can read it at once.
// A windows program, not a console one: it must open no window that could take the
// activation from the windows under test.
#include <string>

#include "framework/text.h"
#include "framework/unique_handle.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char output[4096];
    const DWORD length = GetEnvironmentVariableA("ZENDRAL_RECORDER_OUTPUT", output, sizeof output);
    if (length == 0 || length >= sizeof output) return 2;

    const std::string partial = std::string(output) + ".partial";
    {
        const zendral::UniqueFile file(CreateFileA(partial.c_str(), GENERIC_WRITE, 0, nullptr,
                                                   CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return 3;
        const std::string commandLine = zendral::Narrow(GetCommandLineW());
        DWORD written = 0;
        // Flushed, so that a failure to write it whole shows here and not at the close.
        if (!WriteFile(file.Get(), commandLine.data(), static_cast<DWORD>(commandLine.size()),
                       &written, nullptr) ||
            written != commandLine.size() || !FlushFileBuffers(file.Get()))
            return 4;
    }  // closed before the rename, which the file's sharing would refuse
    return MoveFileExA(partial.c_str(), output, MOVEFILE_REPLACE_EXISTING) ? 0 : 5;
}
