// Which look a run of the tests expects: the visual style, as in every new Wine prefix, or the
// classic look, which ctest gets by running a test program through scripts/with-theme off and
// saying so in ZENDRAL_EXPECTED_LOOK=classic.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

#include "framework/win32.h"
// windows.h first.
#include <uxtheme.h>

namespace zendral::test {

inline bool RunsWithClassicLook() {
    const char* look = std::getenv("ZENDRAL_EXPECTED_LOOK");
    return look && std::string_view(look) == "classic";
}

// Whether the system's visual style is as the run expects: on, unless the run is the classic one.
inline testing::AssertionResult RunsWithExpectedLook() {
    const bool themed = IsThemeActive() != FALSE;
    if (themed == !RunsWithClassicLook()) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "the visual style is " << (themed ? "on" : "off") << ", and the run expects it "
           << (themed ? "off" : "on") << " (scripts/wine-prefix turns it on, scripts/with-theme)";
}

}  // namespace zendral::test
