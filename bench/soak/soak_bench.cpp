// A day of use at the main window, and what it costs: commits that show a note, tab switches
// (each destroys one page and makes the other), help opened with F1 and closed, the length list
// opened and closed, all as real keys through the program's loop. After a warm-up, the GDI and
// USER objects, the kernel handles and the private bytes of the process, and the handles that
// the program's own owners hold (framework/live_handles.h, for Wine's GetGuiResources answers
// 0), are taken at the start, the middle and the end; none may grow. The private bytes may move
// by the heap's own bookkeeping (--memory-slack), and by what the platform itself keeps for as many
// help windows and pages, measured after the day by making them without the program (Wine's
// multi-line edit control keeps part of every text it showed).
//
//   soak_bench.exe [--commits=N] [--tab-switches=N] [--helps=N] [--list-openings=N]
//                  [--rounds=N] [--memory-slack=BYTES] [--help-from-tabs]
//
// Without options, the day: 10,000 commits, 1,000 tab switches, 500 helps, 200 list openings in
// 100 rounds, after a warm-up of a tenth of that. ctest runs a short one (see CMakeLists.txt).
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/help_window.h"
#include "framework/live_handles.h"
#include "framework/text.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/values_fields.h"

// After the Windows headers, which it needs.
#include <psapi.h>

namespace zendral::test {
namespace {

struct Plan {
    int commits = 10000;
    int tabSwitches = 1000;
    int helps = 500;
    int listOpenings = 200;
    int rounds = 100;
    // Where F1 is pressed: in the price field (the Values page's topic) or on the tabs (the
    // window's, a short one).
    bool helpFromTabs = false;
    // Private bytes may move by the heap's own bookkeeping; more than this is growth.
    long long memorySlack = 256 * 1024;
};
Plan plan;

constexpr const char* kKindNames[] = {"modules", "registry keys", "kernel objects", "GDI objects",
                                      "cursors", "icons",         "memory DCs",     "COM objects",
                                      "windows", "other"};
static_assert(std::size(kKindNames) == kHandleKindCount);

struct Figures {
    long long gdiObjects = 0;
    long long userObjects = 0;
    long long kernelHandles = 0;
    long long privateBytes = 0;
    std::array<long, kHandleKindCount> owned{};
};

// The kernel handles open in this process. Wine's GetProcessHandleCount answers 0: there each
// handle value that the process could hold is asked after instead (Wine gives out small
// multiples of 4).
long long KernelHandles() {
    DWORD count = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &count) && count > 0) return count;
    long long found = 0;
    for (std::uintptr_t value = 4; value < 0x10000; value += 4) {
        DWORD flags = 0;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++found;
    }
    return found;
}

// The bytes committed to this process alone. Where GetProcessMemoryInfo tells nothing (Wine),
// the committed private regions of the address space are added up.
long long PrivateBytes() {
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(GetCurrentProcess(),
                             reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory) &&
        memory.PrivateUsage > 0) {
        return static_cast<long long>(memory.PrivateUsage);
    }
    long long committed = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (auto* at = static_cast<char*>(nullptr);
         VirtualQuery(at, &region, sizeof region) == sizeof region;
         at = static_cast<char*>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) {
            committed += static_cast<long long>(region.RegionSize);
        }
        if (region.RegionSize == 0) break;
    }
    return committed;
}

Figures Measure() {
    Figures figures;
    HANDLE process = GetCurrentProcess();
    figures.gdiObjects = GetGuiResources(process, GR_GDIOBJECTS);
    figures.userObjects = GetGuiResources(process, GR_USEROBJECTS);
    figures.kernelHandles = KernelHandles();
    figures.privateBytes = PrivateBytes();
    for (std::size_t i = 0; i < kHandleKindCount; ++i) {
        figures.owned[i] = LiveHandles(static_cast<HandleKind>(i));
    }
    return figures;
}

class Day {
public:
    Day(GuiThread& guiThread, HWND mainWindow) : gui(guiThread), window(mainWindow) {}

    // One round's share of each kind of use; `round` of `rounds` spreads what does not divide.
    void Round(int round, int rounds) {
        const auto share = [&](int total) {
            return total * (round + 1) / rounds - total * round / rounds;
        };
        for (int i = 0; i < share(plan.commits); ++i) Commit();
        for (int i = 0; i < share(plan.tabSwitches); ++i) SwitchTab();
        for (int i = 0; i < share(plan.helps); ++i) OpenAndCloseHelp();
        for (int i = 0; i < share(plan.listOpenings); ++i) OpenAndCloseList();
    }

    // A quiet moment: the note sent away, the page shown and every message handled.
    // Measured on the GUI thread once it has worked through what came before: measured from
    // here, the figures could count the event of a call that the GUI thread had answered but not
    // yet let go of, a kernel handle that comes and goes.
    Figures Settle() {
        PressKeys(gui, VK_ESCAPE);
        return gui.Invoke([] { return Measure(); });
    }

    HWND Page() const { return WaitForChildDialog(window); }

private:
    // A figure with digits left out: taken with Enter, it shows a note. The figure changes every
    // time, so every commit writes its field and all the results.
    void Commit() {
        FocusPrice();
        TypeKeys(gui, std::to_string(1000 + commits++ % 9000) + ",5");
        PressKeys(gui, VK_RETURN);
    }

    void SwitchTab() {
        PressKeys(gui, VK_TAB, {VK_CONTROL});
        ++switches;
    }

    // F1 shows help, active; Esc there closes it, and the main window is active again.
    void OpenAndCloseHelp() {
        FocusPrice();
        if (plan.helpFromTabs) FocusControl(GetDlgItem(window, IDC_TAB));
        PressKeys(gui, VK_F1);
        if (!WaitForHelp(true)) return;
        PressKeys(gui, VK_ESCAPE);
        WaitForHelp(false);
        WaitUntil([&] { return ActiveWindow(gui.Id()) == window; }, "the main window is active");
    }

    // The focus may still come back from help into the field it was in as the list opens, which
    // closes the list: it is opened again then, a few times at most.
    void OpenAndCloseList() {
        FocusPrice();
        HWND length = GetDlgItem(Page(), IDC_LENGTH);
        const auto dropped = [&] { return Send(length, CB_GETDROPPEDSTATE) != 0; };
        for (int attempt = 0; attempt < 5 && !dropped(); ++attempt) {
            FocusControl(length);
            PressKeys(gui, VK_F4);
            gui.Invoke([] {});
        }
        if (!WaitUntil(dropped, "the length list opens")) return;
        PressKeys(gui, VK_F4);
        WaitUntil([&] { return !dropped(); }, "the length list closes");
    }

    // On the Values page (tab switches end on either page), in the price field.
    void FocusPrice() {
        if (switches % 2 != 0) SwitchTab();
        HWND price = GetDlgItem(Page(), IDC_PRICE);
        if (FocusWindow(gui.Id()) != price) FocusControl(price);
    }

    HWND WaitForHelp(bool shown) {
        HWND help = nullptr;
        WaitUntil(
            [&] {
                help = nullptr;
                for (HWND top : ThreadWindows(gui.Id())) {
                    if (IsWindowVisible(top) && ReadText(top) == kHelpCaption) help = top;
                }
                return (help != nullptr) == shown;
            },
            shown ? "help opens" : "help closes");
        return help;
    }

    GuiThread& gui;
    HWND window;
    int commits = 0;
    int switches = 0;
};

void Print(const char* when, const Figures& figures) {
    std::printf(
        "%-7s GDI %5lld  USER %5lld  kernel handles %5lld  private bytes %10lld  owned:", when,
        figures.gdiObjects, figures.userObjects, figures.kernelHandles, figures.privateBytes);
    for (std::size_t i = 0; i < kHandleKindCount; ++i) {
        if (figures.owned[i] != 0) std::printf(" %s %ld", kKindNames[i], figures.owned[i]);
    }
    std::printf("\n");
    std::fflush(stdout);
}

// Growth of `later` over `start`, each figure named, for a failure; private bytes may grow by
// `platformBytes` besides the slack.
std::string Growth(const Figures& start, const Figures& later, long long platformBytes) {
    std::string growth;
    const auto check = [&](const char* name, long long from, long long to, long long slack) {
        if (to > from + slack) {
            growth +=
                std::string(name) + " " + std::to_string(from) + " -> " + std::to_string(to) + "; ";
        }
    };
    check("GDI objects", start.gdiObjects, later.gdiObjects, 0);
    check("USER objects", start.userObjects, later.userObjects, 0);
    check("kernel handles", start.kernelHandles, later.kernelHandles, 0);
    check("private bytes", start.privateBytes, later.privateBytes,
          plan.memorySlack + std::max(platformBytes, 0LL));
    for (std::size_t i = 0; i < kHandleKindCount; ++i) {
        check(kKindNames[i], start.owned[i], later.owned[i], 0);
    }
    return growth;
}

INT_PTR CALLBACK PlainDialogProcedure(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

// The platform's own share of a help window: its template made, filled with the same topic,
// shown, activated and destroyed by bare Win32 calls, no framework and no program code. (Wine's
// multi-line edit control keeps some 10 KB of a topic's size each time.)
void BareHelpWindow(GuiThread& gui, HWND window, const std::wstring& text) {
    HWND bare = gui.Invoke([&] {
        HWND made = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_HELP),
                                       window, &PlainDialogProcedure, 0);
        SetDlgItemTextW(made, IDC_HELP_TEXT, text.c_str());
        ShowWindow(made, SW_SHOWNORMAL);
        SetForegroundWindow(made);
        SetFocus(GetDlgItem(made, IDC_HELP_TEXT));
        return made;
    });
    gui.Invoke([] {});
    gui.Invoke([&] {
        DestroyWindow(bare);
        SetForegroundWindow(window);
    });
    gui.Invoke([] {});
}

// The platform's own share of a tab switch: the page shown next made from its template as a
// child of the main window, its inputs filled, shown and destroyed by bare Win32 calls.
void BarePage(GuiThread& gui, HWND window, int templateId) {
    HWND page = gui.Invoke([&] {
        HWND made = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId),
                                       window, &PlainDialogProcedure, 0);
        for (const int id : kInputIds) SetDlgItemTextW(made, id, L"20000.00");
        ShowWindow(made, SW_SHOWNA);
        return made;
    });
    gui.Invoke([] {});
    gui.Invoke([&] { DestroyWindow(page); });
    gui.Invoke([] {});
}

class Soak : public MainWindowTest {};

TEST_F(Soak, NothingGrowsAfterTheWarmUp) {
    std::printf(
        "%d commits with a note, %d tab switches, %d helps, %d list openings, in %d "
        "rounds after %d of warm-up\n",
        plan.commits, plan.tabSwitches, plan.helps, plan.listOpenings, plan.rounds,
        std::max(plan.rounds / 10, 1));
    Run([&](GuiThread& gui, HWND window, HWND) {
        Day day(gui, window);
        const auto began = std::chrono::steady_clock::now();
        const int warmUp = std::max(plan.rounds / 10, 1);
        for (int round = 0; round < warmUp; ++round) day.Round(round, plan.rounds);
        const Figures start = day.Settle();
        Print("start", start);
        Figures middle;
        for (int round = 0; round < plan.rounds; ++round) {
            day.Round(round, plan.rounds);
            if (testing::Test::HasFailure()) return;
            if (round + 1 == plan.rounds / 2) {
                middle = day.Settle();
                Print("middle", middle);
            }
        }
        const Figures end = day.Settle();
        Print("end", end);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        std::printf("%.1f s\n", seconds);
        // What the platform itself keeps for as many help windows and pages, taken after the day
        // so that it cannot be counted against the program's figures.
        const std::wstring topic = Widen(HelpText(plan.helpFromTabs ? IDD_MAIN : IDD_VALUES));
        const Figures bareStart = day.Settle();
        for (int i = 0; i < plan.helps; ++i) BareHelpWindow(gui, window, topic);
        const Figures bareHelps = day.Settle();
        for (int i = 0; i < plan.tabSwitches; ++i) {
            BarePage(gui, window, i % 2 == 0 ? IDD_ABOUT : IDD_VALUES);
        }
        const Figures bareEnd = day.Settle();
        const long long platform = bareEnd.privateBytes - bareStart.privateBytes;
        std::printf(
            "the platform's own windows without the program: %d help windows, private "
            "bytes %+lld; %d pages, %+lld\n",
            plan.helps, bareHelps.privateBytes - bareStart.privateBytes, plan.tabSwitches,
            bareEnd.privateBytes - bareHelps.privateBytes);
        EXPECT_EQ(Growth(start, middle, platform / 2), "") << "grown by the middle";
        EXPECT_EQ(Growth(start, end, platform), "") << "grown by the end";
        // The counts are live: a page, its controls and fonts are held while the window runs.
        EXPECT_GT(end.owned[static_cast<std::size_t>(HandleKind::Window)], 0);
    });
}

bool ReadOption(std::string_view argument, std::string_view name, long long& value) {
    if (!argument.starts_with(name)) return false;
    value = std::atoll(std::string(argument.substr(name.size())).c_str());
    return true;
}

}  // namespace
}  // namespace zendral::test

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    using zendral::test::plan;
    for (int i = 1; i < argc; ++i) {
        long long value = 0;
        const std::string_view argument = argv[i];
        const auto read = [&](std::string_view name) {
            return zendral::test::ReadOption(argument, name, value);
        };
        if (read("--commits=")) {
            plan.commits = static_cast<int>(value);
        } else if (read("--tab-switches=")) {
            plan.tabSwitches = static_cast<int>(value);
        } else if (read("--helps=")) {
            plan.helps = static_cast<int>(value);
        } else if (read("--list-openings=")) {
            plan.listOpenings = static_cast<int>(value);
        } else if (read("--rounds=")) {
            plan.rounds = static_cast<int>(std::max(value, 2LL));
        } else if (argument == "--help-from-tabs") {
            plan.helpFromTabs = true;
        } else if (read("--memory-slack=")) {
            plan.memorySlack = value;
        } else {
            std::fprintf(stderr, "soak_bench: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    return RUN_ALL_TESTS();
}
