// A random session of a person at the main window: keys, clicks, pastes of odd text, the length
// list, Esc, F1, F6 and the tabs, in any order, as real input through the program's loop. After
// every step the window is checked against what the tests work out on their own
// (reference_deal.h), not against calc/:
// - the window is still there (no crash, no hang: every wait is bounded);
// - the deal kept is the one that the person's commits make: a field's text is taken when the
//   person leaves the field or presses Enter, only if they edited it, and the length when it is
//   picked from the list; nothing else changes a figure, and a figure taken stays;
// - every input shows its kept figure in the program's writing, except the one being typed in;
// - the results shown are those of the kept figures (which the results refresh after every
//   commit, so they hold after every step, not only after a commit).
// The first step that breaks one ends the session with a failure that names the seed, the step
// and the steps before it; the same seed replays the same session.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/main_dialog.h"
#include "calc/deal.h"
#include "tests/support/gui_driver.h"

namespace zendral::test {

struct SessionOptions {
    std::uint64_t seed = 1;
    int steps = 1000;
    // How to run this session again alone, said with a failure.
    std::string replay;
    // Called every `progressEvery` steps (0: never) with the steps done.
    int progressEvery = 0;
    std::function<void(int)> progress;
};

struct SessionOutcome {
    int stepsRun = 0;
    bool passed = true;
    // What the session came to do, so that a run shows that it did: the steps after which the
    // deal had changed, the Values page was opened anew, help was shown, the length list was open.
    int figuresTaken = 0;
    int valuesPageOpenings = 0;
    int helpOpenings = 0;
    int listOpenings = 0;
};

// Runs the session on a driver thread, over the main window `window` that `dialog` (run on
// `gui`, over `deal`) shows. Failures are added to the running test.
SessionOutcome RunRandomSession(GuiThread& gui, HWND window, CMainDialog& dialog,
                                const DealTerms& deal, const SessionOptions& options);

}  // namespace zendral::test
