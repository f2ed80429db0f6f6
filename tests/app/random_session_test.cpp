// Random sessions of real keys, clicks and pastes at the main window, each step checked against
// the tests' own working of the deal (tests/support/random_session.h). The seeds are fixed, so a
// run is the same every time; ZENDRAL_SESSION_SEED runs one seed alone (any number, also one not
// in the list) and ZENDRAL_SESSION_STEPS sets the steps of each session.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/main_window_fixture.h"
#include "tests/support/random_session.h"

namespace zendral::test {
namespace {

constexpr std::uint64_t kSeeds[] = {20261213, 7, 1234567, 99991};
constexpr int kStepsPerSession = 800;

std::vector<std::uint64_t> Seeds() {
    if (const char* seed = std::getenv("ZENDRAL_SESSION_SEED")) {
        return {std::strtoull(seed, nullptr, 10)};
    }
    return {std::begin(kSeeds), std::end(kSeeds)};
}

int Steps() {
    const char* steps = std::getenv("ZENDRAL_SESSION_STEPS");
    return steps ? std::atoi(steps) : kStepsPerSession;
}

class RandomSession : public MainWindowTest, public testing::WithParamInterface<std::uint64_t> {};

TEST_P(RandomSession, KeepsEveryFigureTakenAndShowsItsResultsAtEveryStep) {
    SessionOptions options;
    options.seed = GetParam();
    options.steps = Steps();
    options.replay = "ZENDRAL_SESSION_SEED=" + std::to_string(options.seed) +
                     " ZENDRAL_SESSION_STEPS=" + std::to_string(options.steps) +
                     " scripts/with-xvfb scripts/wine-run build/windows/tests/bin/"
                     "random_session_tests.exe";
    SessionOutcome outcome;
    Run([&](GuiThread& gui, HWND window, HWND) {
        outcome = RunRandomSession(gui, window, dialog, deal, options);
    });
    EXPECT_TRUE(outcome.passed);
    EXPECT_EQ(outcome.stepsRun, options.steps);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSession, testing::ValuesIn(Seeds()));

}  // namespace
}  // namespace zendral::test
