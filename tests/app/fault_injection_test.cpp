// The program's journeys with each fallible platform function failing in turn (the table of
// framework/system_calls.h): start, a figure typed and taken, a note, a screen reader's question,
// tab switches, F1 help, the About page's link, closing. For every row and n = 1, 2, ... the n-th
// call of that function fails, until the journey no longer makes an n-th call. Each run is a
// process of its own, this program started again: a failure may leave a library unloaded or a
// registration undone for the rest of a process, and a crash or a hang must end one run, not the
// test. After each run: the process ended by itself, within a bound; every figure shown is the
// one kept; every failure ended in a message that says what happened, or in a sound fallback.
//
// The test command sweeps each row's first call and its last (kQuickCalls); with
// ZENDRAL_FAULT_SWEEP=full every call of every row fails in turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "calc/entry.h"
#include "framework/module.h"
#include "framework/system_calls.h"
#include "framework/text.h"
#include "pages/about_page.h"
#include "pages/values_page.h"
#include "res/resource.h"
#include "tests/app/test_calc_app.h"
#include "tests/support/accessible_reading.h"
#include "tests/support/gui_driver.h"
#include "tests/support/handles.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/message_box.h"
#include "tests/support/page_texts.h"
#include "tests/support/recorded_command_line.h"
#include "tests/support/scratch_classes_root.h"
#include "tests/support/values_fields.h"

namespace zendral {
namespace {

using namespace std::chrono_literals;
using test::GuiThread;

// Which call fails in a run of the journey: "<row name>:<n>"; n = 0 fails none.
constexpr char kFaultVariable[] = "ZENDRAL_FAULT";
constexpr char kSweepVariable[] = "ZENDRAL_FAULT_SWEEP";
// What a run prints of the calls it made, for the sweep to know when to stop.
constexpr char kCountsLine[] = "ZENDRAL_FAULT_COUNTS";
// And each message it answered.
constexpr char kMessageLine[] = "ZENDRAL_FAULT_MESSAGE";
// A run longer than this hangs.
constexpr auto kRunBound = 120s;
// In the test command: a row's first call, and its last.
constexpr long kQuickCalls = 1;

// The messages by which the program says that a failure of the system cost something: each, the
// beginning of its text.
constexpr std::array<std::string_view, 4> kClearMessages = {
    "The Values page could not be shown.",
    "The About page could not be shown.",
    "Failed to launch help.",
    "Unable to open hyperlink:",
};
constexpr char kWindowNotOpened[] =
    "An unexpected error occurred, and the program must close.\n\n"
    "The program's window could not be opened.";

// --- One run of the journey, in a process of its own ------------------------------------------

// Waits for `condition` without counting a timeout as a failure.
bool Poll(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// The journey's driver: walks it, answering every message box the program shows on the way and
// keeping their texts.
class Journey {
public:
    Journey(GuiThread& guiThread, test::TestCalcApp& program) : gui(guiThread), app(program) {}

    void Walk();

    std::vector<std::string> messages;
    bool windowShown = false;

private:
    // A message box of the program, answered; false when none shows within `timeout`.
    bool AnswerBox(std::chrono::milliseconds timeout) {
        const std::string caption = ModuleBaseName();
        if (!Poll(
                [&] {
                    HWND box = FindWindowA("#32770", caption.c_str());
                    return box && IsWindowVisible(box);
                },
                timeout))
            return false;
        if (const auto box = test::AnswerMessageBox(caption)) messages.push_back(box->text);
        return true;
    }
    // Every box standing now, and those that the input just given brings up.
    void AnswerBoxes() {
        gui.Invoke([] {});
        while (AnswerBox(50ms)) {
        }
    }

    HWND MainWindow() const {
        for (HWND window : test::ThreadWindows(gui.Id())) {
            if (IsWindowVisible(window) && test::ReadText(window) == test::kMainCaption)
                return window;
        }
        return nullptr;
    }
    HWND HelpWindow() const {
        for (HWND window : test::ThreadWindows(gui.Id())) {
            if (IsWindowVisible(window) && test::ReadText(window) == test::kHelpCaption)
                return window;
        }
        return nullptr;
    }
    // The page of `tab`, shown; or, when the tab shows none, the message that says so.
    HWND ShownPage(int tab) {
        HWND page = PageOf(tab);
        if (!page) {
            const std::string said = tab == CMainDialog::kValuesTab
                                         ? "The Values page could not be shown."
                                         : "The About page could not be shown.";
            EXPECT_TRUE(std::ranges::any_of(messages, [&](const std::string& text) {
                return text.starts_with(said);
            })) << "an empty tab, and nothing said";
        }
        return page;
    }
    // The page shown, once it is the one of `tab`; null when the tab shows none.
    HWND PageOf(int tab) {
        HWND page = nullptr;
        Poll(
            [&] {
                page = gui.Invoke([&] {
                    CMainDialog* main = app.Main();
                    CDialog* shown = main ? main->CurrentPage() : nullptr;
                    const bool isValues = dynamic_cast<CValuesPage*>(shown) != nullptr;
                    if (!shown || !shown->Hwnd() || isValues != (tab == CMainDialog::kValuesTab))
                        return HWND{};
                    return shown->Hwnd();
                });
                return page != nullptr;
            },
            2s);
        return page;
    }

    // Every figure the Values page shows is the one that the deal keeps, and the deal is the one
    // the journey's typing makes.
    void CheckFigures(HWND page, const char* when) {
        const DealTerms kept = gui.Invoke([&] { return app.dealTerms; });
        EXPECT_EQ(kept, expected) << when;
        EXPECT_EQ(test::TextsOn(page), test::TextsFor(kept)) << when;
    }

    void TypeAFigure(HWND page);
    void AskAsAScreenReader(HWND page);
    void SwitchTabs(HWND window);
    void OpenHelp();
    void OpenTheLink();

    GuiThread& gui;
    test::TestCalcApp& app;
    DealTerms expected{};
};

void Journey::Walk() {
    // The main window, once active; a box may come first (a page that could not be shown), or
    // alone, ending the program.
    HWND window = nullptr;
    bool ended = false;
    Poll(
        [&] {
            if (AnswerBox(0ms)) {
                ended = Poll([&] { return test::ThreadWindows(gui.Id()).empty(); }, 1s);
                if (ended) return true;
            }
            window = MainWindow();
            return window && test::ActiveWindow(gui.Id()) == window;
        },
        test::kTimeout);
    if (ended || !window) return;  // the program ended, saying why (checked by the run)
    windowShown = true;

    if (HWND page = ShownPage(CMainDialog::kValuesTab)) TypeAFigure(page);
    SwitchTabs(window);
    OpenHelp();
    OpenTheLink();
    AnswerBoxes();
    if (IsWindow(window)) PostMessageW(window, WM_CLOSE, 0, 0);
}

// "25,000" in the price, taken by Tab: read as 25, with a note about what was left out.
void Journey::TypeAFigure(HWND page) {
    test::FocusControl(test::EditOf(page, IDC_PRICE));
    test::TypeKeys(gui, "25,000");
    test::PressKeys(gui, VK_TAB);
    AnswerBoxes();
    expected = Commit(DealTerms{}, "", &DealTerms::price, "25,000").terms;
    CheckFigures(page, "after the price was taken");

    // The note stands on the screen, or the program keeps none: nothing half-shown.
    struct NoteState {
        std::string text;
        bool shown = false;
    };
    const auto note = [&] {
        return gui.Invoke([&] {
            const auto* values = dynamic_cast<const CValuesPage*>(app.Main()->CurrentPage());
            if (!values) return NoteState{};
            HWND tip = values->Note().ToolTipWindow();
            return NoteState{values->Note().Text(), tip && IsWindowVisible(tip)};
        });
    };
    Poll(
        [&] {
            const NoteState now = note();
            return now.text.empty() || now.shown;
        },
        3s);
    const NoteState now = note();
    EXPECT_TRUE(now.text.empty() || now.shown) << "a note kept but not shown: " << now.text;
}

// A screen reader asks the author's name what it is, in the apartment that opening the link
// entered: the program's answer (a link named by its text), or the system's.
void Journey::AskAsAScreenReader(HWND page) {
    HWND link = GetDlgItem(page, IDC_AUTHOR_LINK);
    const auto reading = gui.Invoke([link] { return test::ReadAccessible(link); });
    if (reading && !reading->name.empty()) {
        EXPECT_EQ(reading->name, test::ReadText(link));
    }
}

// To the About page and back: the figures are still the ones kept.
void Journey::SwitchTabs(HWND window) {
    test::PressKeys(gui, VK_TAB, {VK_CONTROL});
    AnswerBoxes();
    ShownPage(CMainDialog::kAboutTab);
    test::PressKeys(gui, VK_TAB, {VK_CONTROL});
    AnswerBoxes();
    if (HWND page = ShownPage(CMainDialog::kValuesTab)) {
        CheckFigures(page, "after the tabs were switched");
        // F1 in a field, as a person asks about it.
        test::FocusControl(test::EditOf(page, IDC_PRICE));
    } else {
        test::FocusControl(GetDlgItem(window, IDC_TAB));
    }
}

// F1: help opens, or the program says it could not; Esc closes it.
void Journey::OpenHelp() {
    const std::size_t before = messages.size();
    test::PressKeys(gui, VK_F1);
    AnswerBoxes();
    const bool shown = Poll([&] { return HelpWindow() != nullptr; }, 2s);
    if (!shown) {
        EXPECT_GT(messages.size(), before) << "F1 showed neither help nor a message";
        return;
    }
    HWND help = HelpWindow();
    EXPECT_FALSE(test::ReadText(GetDlgItem(help, IDC_HELP_TEXT)).empty());
    if (test::FocusWindow(gui.Id()) != GetDlgItem(help, IDC_HELP_TEXT))
        test::FocusControl(GetDlgItem(help, IDC_HELP_TEXT));
    test::PressKeys(gui, VK_ESCAPE);
    AnswerBoxes();
    EXPECT_TRUE(Poll([&] { return !IsWindow(help); }, 2s)) << "Esc closes help";
}

// Enter on the author's name: the registered browser gets the address, or the program says why
// it could not open it.
void Journey::OpenTheLink() {
    test::RecordedCommandLine recorded;
    test::PressKeys(gui, VK_TAB, {VK_CONTROL});
    AnswerBoxes();
    HWND page = ShownPage(CMainDialog::kAboutTab);
    if (!page) return;
    test::FocusControl(GetDlgItem(page, IDC_AUTHOR_LINK));
    const std::size_t before = messages.size();
    test::PressKeys(gui, VK_RETURN);
    bool opened = false;
    Poll(
        [&] {
            if (AnswerBox(0ms)) return true;
            opened = recorded.Wait(50ms).has_value();
            return opened;
        },
        test::kTimeout);
    AnswerBoxes();
    EXPECT_TRUE(opened || messages.size() > before) << "the link neither opened nor said why";
    if (opened) {
        EXPECT_NE(recorded.Wait()->find(CAboutPage::kAuthorAddress), std::string::npos);
    }
    AskAsAScreenReader(page);
}

// The run of the program that the sweep starts, failing the call that ZENDRAL_FAULT names.
TEST(FaultJourney, Walk) {
    const char* fault = std::getenv(kFaultVariable);
    if (!fault) GTEST_SKIP() << "run by FaultInjection";
    const std::string plan = fault;
    const std::string name = plan.substr(0, plan.find(':'));
    const long nth = std::atol(plan.c_str() + plan.find(':') + 1);
    const auto found = std::ranges::find(kSystemCallNames, name);
    ASSERT_NE(found, kSystemCallNames.end()) << name;
    const auto row = static_cast<SystemCall>(found - kSystemCallNames.begin());

    // The shell can open no address: the link falls back on the browser registered for ".htm",
    // which reads the registry, here the recorder.
    test::ScratchClassesRoot classes;
    classes.SetDefault(".htm", "htmlfile");
    classes.SetDefault("htmlfile\\shell\\open\\command",
                       test::RecordedCommandLine::QuotedRecorderPath() + " \"%1\"");
    test::FakeSockets::Reset(0, MAKEWORD(1, 1));
    test::TestCalcApp app;
    std::optional<Journey> journey;
    const int exitCode = test::RunWithDriver(
        [&] {
            ArmSystemCallFaults(row, nth);
            return app.Run();
        },
        [&](GuiThread& gui) {
            journey.emplace(gui, app);
            journey->Walk();
        });
    ASSERT_TRUE(journey);
    for (const std::string& message : journey->messages) {
        const bool clear = std::ranges::any_of(
            kClearMessages, [&](std::string_view start) { return message.starts_with(start); });
        EXPECT_TRUE(clear || (message == kWindowNotOpened && !journey->windowShown))
            << "message: " << message;
    }
    if (journey->windowShown) {
        EXPECT_EQ(exitCode, 0);
    } else {
        EXPECT_EQ(exitCode, CWinApp::kFatalErrorExitCode);
        EXPECT_EQ(journey->messages, std::vector<std::string>{kWindowNotOpened});
    }
    for (const std::string& message : journey->messages) {
        std::string line = message;
        std::ranges::replace(line, '\n', ' ');
        std::printf("%s %s\n", kMessageLine, line.c_str());
    }
    std::printf("%s", kCountsLine);
    for (std::size_t i = 0; i < kSystemCallNames.size(); ++i)
        std::printf(" %ld", SystemCallsCounted(static_cast<SystemCall>(i)));
    std::printf("\n");
    std::fflush(stdout);
}

// --- The sweep ---------------------------------------------------------------------------------

struct RunResult {
    bool ended = false;
    DWORD exitCode = 0;
    std::string output;
    // The calls of each row that the run made; empty when it printed none.
    std::vector<long> counts;
    // The messages the program showed.
    std::vector<std::string> messages;
};

// Runs this program's FaultJourney.Walk with `plan` as its fault, bounded by kRunBound.
RunResult RunJourney(const std::string& plan) {
    RunResult result;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
        ADD_FAILURE() << "no pipe";
        return result;
    }
    const UniqueKernelHandle reader(readEnd);
    UniqueKernelHandle writer(writeEnd);
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    SetEnvironmentVariableA(kFaultVariable, plan.c_str());
    std::wstring line = L"\"" + Widen(ModulePath()) + L"\" --gtest_filter=FaultJourney.Walk";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION started{};
    const bool made = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                     nullptr, &startup, &started);
    SetEnvironmentVariableA(kFaultVariable, nullptr);
    writer.Reset();
    if (!made) {
        ADD_FAILURE() << "the run could not be started: error " << GetLastError();
        return result;
    }
    const UniqueKernelHandle process(started.hProcess);
    const UniqueKernelHandle thread(started.hThread);
    std::thread drain([&] {
        char buffer[4096];
        DWORD read = 0;
        while (ReadFile(readEnd, buffer, sizeof buffer, &read, nullptr) && read > 0)
            result.output.append(buffer, read);
    });
    result.ended =
        WaitForSingleObject(process.Get(),
                            static_cast<DWORD>(std::chrono::milliseconds(kRunBound).count())) ==
        WAIT_OBJECT_0;
    if (!result.ended) TerminateProcess(process.Get(), 1);
    WaitForSingleObject(process.Get(), INFINITE);
    drain.join();
    GetExitCodeProcess(process.Get(), &result.exitCode);
    for (std::size_t at = result.output.find(kMessageLine); at != std::string::npos;
         at = result.output.find(kMessageLine, at + 1)) {
        const std::size_t start = at + sizeof kMessageLine;
        const std::size_t end = result.output.find_first_of("\r\n", start);
        result.messages.push_back(result.output.substr(start, end - start));
    }
    if (const auto at = result.output.find(kCountsLine); at != std::string::npos) {
        const char* next = result.output.c_str() + at + sizeof kCountsLine - 1;
        for (std::size_t i = 0; i < kSystemCallNames.size(); ++i) {
            char* end = nullptr;
            result.counts.push_back(std::strtol(next, &end, 10));
            next = end;
        }
    }
    return result;
}

// Runs the journey with the `nth` call of `row` failing; false when the run failed.
bool CheckRun(std::size_t row, long nth, RunResult& result) {
    const std::string plan = std::string(kSystemCallNames[row]) + ":" + std::to_string(nth);
    result = RunJourney(plan);
    std::printf("%-30s", plan.c_str());
    for (const std::string& message : result.messages) std::printf(" \"%s\"", message.c_str());
    std::printf("\n");
    const bool passed = result.ended && result.exitCode == 0 && !result.counts.empty();
    EXPECT_TRUE(passed) << plan << (result.ended ? "" : ": hung, ended after the bound")
                        << ": exit code " << result.exitCode << "\n"
                        << result.output;
    return passed;
}

TEST(FaultInjection, EveryFailingCallOfTheJourneysEndsInAMessageOrASoundFallback) {
    if (std::getenv(kFaultVariable)) GTEST_SKIP();
    const char* sweep = std::getenv(kSweepVariable);
    const bool full = sweep && std::string(sweep) == "full";
    RunResult baseline;
    ASSERT_TRUE(CheckRun(0, 0, baseline)) << "the journey fails with nothing failing";
    int runs = 1;
    for (std::size_t row = 0; row < kSystemCallNames.size(); ++row) {
        const long calls = baseline.counts[row];
        EXPECT_GT(calls, 0) << kSystemCallNames[row] << " is not reached by the journey";
        std::vector<long> failing;
        for (long n = 1; n <= calls; ++n) {
            if (full || n <= kQuickCalls || n == calls) failing.push_back(n);
        }
        // Past the baseline's calls too, while failures make the journey call the row again.
        for (long n : failing) {
            RunResult result;
            ++runs;
            if (!CheckRun(row, n, result)) continue;
        }
        if (full) {
            for (long n = calls + 1;; ++n) {
                RunResult result;
                ++runs;
                if (!CheckRun(row, n, result) || result.counts[row] < n) break;
            }
        }
        std::printf("%-26s %ld calls in the journey\n", std::string(kSystemCallNames[row]).c_str(),
                    calls);
    }
    std::printf("%d runs of the journey\n", runs);
}

}  // namespace
}  // namespace zendral
