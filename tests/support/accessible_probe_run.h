// Asking windows of this process what MSAA tells a screen reader about them from another process,
// as a screen reader asks: through accessible_probe.exe, built beside the test programs.
#pragma once

#include <optional>
#include <vector>

#include "tests/support/accessible_reading.h"

namespace zendral::test {

// The probe's reading of each window, in order; nothing (and a test failure) when the probe
// cannot be started or has not answered within kTimeout. Call it from a driver: the windows'
// thread must go on taking messages meanwhile, and be in a COM apartment (ComApartment).
std::optional<std::vector<std::optional<AccessibleReading>>> ReadAccessibleFromAnotherProcess(
    const std::vector<HWND>& windows);

}  // namespace zendral::test
