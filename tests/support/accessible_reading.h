// Asking a window what Microsoft Active Accessibility (MSAA) tells a screen reader about it, the
// way a screen reader asks: AccessibleObjectFromWindow for the window's client area, then the
// object's own answers (CHILDID_SELF). Shared by the tests and by accessible_probe.exe, which asks
// from a process of its own.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "framework/win32.h"

namespace zendral::test {

struct AccessibleReading {
    std::string name;
    std::string value;
    LONG role = 0;
    LONG state = 0;
    std::string defaultAction;
    std::string description;

    bool operator==(const AccessibleReading&) const = default;
};

// For test failures.
void PrintTo(const AccessibleReading& reading, std::ostream* out);

// The calling thread in a single-threaded COM apartment while the object lives, as the program's
// run puts its thread: without one no object is handed out, nor asked for.
class ComApartment {
public:
    ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment();

private:
    bool initialised;
};

// Asks on the calling thread, which must be in a COM apartment. Nothing when the window hands out
// no object or the object does not answer.
std::optional<AccessibleReading> ReadAccessible(HWND window);

// What the system's standard object for the window (CreateStdAccessibleObject) answers: what the
// window says of itself where no control of ours speaks for it.
std::optional<AccessibleReading> ReadStandardAccessible(HWND window);

// Asks the window's object for its default action (accDoDefaultAction); its result, or the
// failure of getting the object.
HRESULT DoAccessibleDefaultAction(HWND window);

// A reading as one line of the probe's output, and back.
std::string FormatReading(const std::optional<AccessibleReading>& reading);
std::optional<AccessibleReading> ParseReading(const std::string& line);

}  // namespace zendral::test
