// Random sessions at scale: one session of the random session test (tests/support/
// random_session.h) as long as asked, with the seed from the command line, timed.
//
//   random_sessions_bench.exe [--seed=N] [--steps=N]      (defaults: the time now, 100000)
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/support/main_window_fixture.h"
#include "tests/support/random_session.h"

namespace zendral::test {
namespace {

// The session's seed: set in main from the clock, unless --seed gives it.
std::uint64_t seed = 0;
int steps = 100000;

class RandomSessions : public MainWindowTest {};

TEST_F(RandomSessions, KeepEveryFigureTakenAndShowItsResults) {
    SessionOptions options;
    options.seed = seed;
    options.steps = steps;
    // The command line that runs this same session again, handed to the session with the seed and
    // length.
    options.replay = "random_sessions_bench.exe --seed=" + std::to_string(seed) +
                     " --steps=" + std::to_string(steps);
    const auto began = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    };
    options.progressEvery = 5000;
    // Prints elapsed seconds every 5000 steps, flushed so the line shows while the run goes on.
    options.progress = [&](int done) {
        std::printf("[ progress ] %d steps, %.0f s\n", done, elapsed());
        std::fflush(stdout);
    };
    SessionOutcome outcome;
    Run([&](GuiThread& gui, HWND window, HWND) {
        outcome = RunRandomSession(gui, window, dialog, deal, options);
    });
    const double seconds = elapsed();
    // The per-step time is guarded: with no step run it prints 0 rather than dividing by zero.
    std::printf("seed %llu: %d of %d steps in %.1f s (%.2f ms a step), %s\n",
                static_cast<unsigned long long>(seed), outcome.stepsRun, steps, seconds,
                outcome.stepsRun ? 1000.0 * seconds / outcome.stepsRun : 0.0,
                outcome.passed ? "passed" : "FAILED");
    EXPECT_TRUE(outcome.passed);
    // A session that stops early fails here even when it reports passed.
    EXPECT_EQ(outcome.stepsRun, steps);
}

}  // namespace
}  // namespace zendral::test

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The clock's count modulo 1000000007, so a default seed is always below that.
    zendral::test::seed = static_cast<std::uint64_t>(
        std::chrono::system_clock::now().time_since_epoch().count() % 1000000007);
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with("--seed=")) {
            // Skips the 7 characters of "--seed=".
            zendral::test::seed = std::strtoull(argv[i] + 7, nullptr, 10);
        } else if (argument.starts_with("--steps=")) {
            zendral::test::steps = std::atoi(argv[i] + 8);
        } else {
            std::fprintf(stderr, "random_sessions_bench: unknown option %s\n", argv[i]);
            // InitGoogleTest has already taken its own flags out of argv, so only unknown options
            // reach here.
            return 2;
        }
    }
    return RUN_ALL_TESTS();
}
