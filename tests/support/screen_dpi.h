// The dots per inch that a layout test runs at. ctest runs such a test program once per DPI
// through scripts/with-dpi and names the DPI in ZENDRAL_EXPECTED_DPI; the test fails unless the
// screen really has that DPI, so that a setting that did not take effect cannot pass unseen.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "framework/gdi.h"

namespace zendral::test {

// What the program is expected to run at; 0 when the run does not say.
inline int ExpectedDpi() {
    const char* text = std::getenv("ZENDRAL_EXPECTED_DPI");
    return text ? std::atoi(text) : 0;
}

inline int ScreenDpi() {
    return GetDeviceCaps(ClientDC(nullptr).Get(), LOGPIXELSX);
}

// Whether the run names a DPI and the screen has it: what a layout test asserts first.
inline testing::AssertionResult RunsAtExpectedDpi() {
    const int expected = ExpectedDpi();
    if (expected <= 0) {
        return testing::AssertionFailure()
               << "ZENDRAL_EXPECTED_DPI is not set: run this program through ctest, which sets "
                  "the prefix's DPI and says which it is";
    }
    if (ScreenDpi() != expected) {
        return testing::AssertionFailure()
               << "the screen's DPI (LOGPIXELSX) is " << ScreenDpi() << ", not " << expected;
    }
    return testing::AssertionSuccess();
}

// The screen's size that a run expects, "WIDTHxHEIGHT" in ZENDRAL_EXPECTED_SCREEN; a run that
// names none expects none. Like the DPI, checked first, so that a display that did not take the
// size cannot pass unseen.
inline testing::AssertionResult RunsOnExpectedScreen() {
    const char* text = std::getenv("ZENDRAL_EXPECTED_SCREEN");
    if (!text) return testing::AssertionSuccess();
    const std::string actual = std::to_string(GetSystemMetrics(SM_CXSCREEN)) + "x" +
                               std::to_string(GetSystemMetrics(SM_CYSCREEN));
    if (actual != text) {
        return testing::AssertionFailure()
               << "the screen is " << actual << ", not " << text << " as the run expects";
    }
    return testing::AssertionSuccess();
}

}  // namespace zendral::test
