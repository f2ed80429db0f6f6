// Test-only program: writes the command line that it was started with, exactly as Windows
// hands it over, to the file named by the environment variable ZENDRAL_RECORDER_OUTPUT.
// The file appears complete or not at all, so a test that sees it can read it at once.
// A windows program, not a console one: it must open no window that could take the
// activation from the windows under test.
#include <windows.h>

#include <cstdio>
#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char output[4096];
    const DWORD length = GetEnvironmentVariableA("ZENDRAL_RECORDER_OUTPUT", output, sizeof output);
    if (length == 0 || length >= sizeof output) return 2;

    const std::string partial = std::string(output) + ".partial";
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (file == nullptr) return 3;
    const std::string commandLine = GetCommandLineA();
    const bool written =
        std::fwrite(commandLine.data(), 1, commandLine.size(), file) == commandLine.size();
    if (std::fclose(file) != 0 || !written) return 4;
    return MoveFileExA(partial.c_str(), output, MOVEFILE_REPLACE_EXISTING) ? 0 : 5;
}
