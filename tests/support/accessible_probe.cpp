// Test-only program: asks windows of another process what MSAA tells a screen reader about them,
// from a process of its own as a screen reader asks. Its command line holds the windows' handles
// in decimal; it writes one line a window, in order, to its standard output (FormatReading).
// A windows program, not a console one: it must open no window that could take the activation
// from the windows under test.
#include <sstream>
#include <string>

#include "tests/support/accessible_reading.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    using namespace zendral::test;
    const ComApartment apartment;
    std::istringstream handles(commandLine);
    std::string output;
    for (unsigned long long handle = 0; handles >> handle;) {
        const auto window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(handle));
        output += FormatReading(ReadAccessible(window)) + "\n";
    }
    const auto size = static_cast<DWORD>(output.size());
    DWORD written = 0;
    const BOOL wrote =
        WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), output.data(), size, &written, nullptr);
    return wrote && written == size ? 0 : 1;
}
