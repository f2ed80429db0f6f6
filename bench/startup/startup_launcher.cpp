// Measures a program's start-up: from CreateProcess until its top-level window is visible and
// the program waits for input (WaitForInputIdle: its first paint is done), then closes it.
//
//   startup_launcher [--cold] RUNS program.exe [program2.exe ...]
//
// Prints each program's mean, median and fastest run in milliseconds, then every run in
// order, the programs' runs interleaved so that all see the same machine. Each program is
// started once first, unmeasured, so that the runs see a warm system; --cold leaves that out,
// for a first start in a freshly started Wine.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

namespace {

struct Found {
    DWORD process;
    HWND window;
};

HWND VisibleWindowOf(DWORD process) {
    Found found{process, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& f = *reinterpret_cast<Found*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner != f.process || !IsWindowVisible(window) || GetWindow(window, GW_OWNER))
                return TRUE;
            f.window = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found.window;
}

// Milliseconds to a shown, painted, idle window; negative on failure.
double StartOnce(const std::string& program) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    std::string commandLine = "\"" + program + "\"";
    const auto start = std::chrono::steady_clock::now();
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info))
        return -1;
    HWND window = nullptr;
    const auto deadline = start + std::chrono::seconds(30);
    while (!window && std::chrono::steady_clock::now() < deadline) {
        WaitForInputIdle(info.hProcess, 50);
        window = VisibleWindowOf(info.dwProcessId);
    }
    double elapsed = -1;
    if (window && WaitForInputIdle(info.hProcess, 30000) == 0) {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &ignored);
        elapsed =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        PostMessageA(window, WM_CLOSE, 0, 0);
    }
    if (WaitForSingleObject(info.hProcess, 30000) != WAIT_OBJECT_0) {
        TerminateProcess(info.hProcess, 1);
        elapsed = -1;
    }
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return elapsed;
}

}  // namespace

int main(int argc, char** argv) {
    const bool cold = argc > 1 && std::strcmp(argv[1], "--cold") == 0;
    if (cold) {
        --argc;
        ++argv;
    }
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: startup_launcher [--cold] RUNS program.exe [program2.exe ...]\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    std::vector<std::string> programs(argv + 2, argv + argc);
    std::vector<std::vector<double>> times(programs.size());
    std::vector<std::vector<double>> runsInOrder(programs.size());
    if (!cold) {
        for (std::size_t p = 0; p < programs.size(); ++p) StartOnce(programs[p]);  // warm-up
    }
    for (int run = 0; run < runs; ++run) {
        for (std::size_t p = 0; p < programs.size(); ++p) {
            const double ms = StartOnce(programs[p]);
            if (ms < 0) {
                std::fprintf(stderr, "%s did not show a window\n", programs[p].c_str());
                return 1;
            }
            times[p].push_back(ms);
            runsInOrder[p].push_back(ms);
        }
    }
    for (std::size_t p = 0; p < programs.size(); ++p) {
        auto& t = times[p];
        std::sort(t.begin(), t.end());
        const double mean =
            std::accumulate(t.begin(), t.end(), 0.0) / static_cast<double>(t.size());
        const double median =
            t.size() % 2 ? t[t.size() / 2] : (t[t.size() / 2 - 1] + t[t.size() / 2]) / 2;
        std::printf("%-40s runs %3zu  mean %7.1f ms  median %7.1f ms  min %7.1f ms\n",
                    programs[p].c_str(), t.size(), mean, median, t.front());
    }
    for (std::size_t p = 0; p < programs.size(); ++p) {
        std::printf("%s:", programs[p].c_str());
        for (const double ms : runsInOrder[p]) std::printf(" %.0f", ms);
        std::printf("\n");
    }
    return 0;
}
