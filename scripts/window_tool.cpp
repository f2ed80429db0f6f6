// Small operations on another program's window, found by its caption:
//
//   window_tool wait CAPTION    waits (up to 30 s) until it is shown and idle
//   window_tool rect CAPTION    prints its rectangle on the screen: "x y width height"
//   window_tool about CAPTION   chooses "About" on its system menu (command 16)
//   window_tool close CAPTION   closes it
//   window_tool help CAPTION    presses F1 in the field holding the focus
//   window_tool type CAPTION TEXT...
//                               types each TEXT into the field holding the focus, then Tab
//                               (an empty TEXT only moves on)
//
// Exit code 1 when no such window appears. Captions and texts are taken from the wide command
// line and reach the program as Unicode characters, whatever the system's code page.
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include <cstdio>
#include <memory>
#include <string_view>

#include "res/resource.h"

namespace {

HWND WaitFor(const wchar_t* caption) {
    for (int i = 0; i < 600; ++i) {
        HWND window = FindWindowW(nullptr, caption);
        if (window && IsWindowVisible(window)) {
            DWORD_PTR ignored = 0;
            SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &ignored);
            return window;
        }
        Sleep(50);
    }
    return nullptr;
}

HWND FocusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus
                                                                              : nullptr;
}

// Keys go to the program's focus window through its own message loop, as typed keys do.
void PressKey(HWND focus, WORD key) {
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
    PostMessageW(focus, WM_KEYDOWN, key, scan | 1);
    PostMessageW(focus, WM_KEYUP, key, scan | 1 | (LPARAM{3} << 30));
}

// Each UTF-16 unit as a character of its own, as the system posts typed characters to a Unicode
// window (a surrogate pair in two).
void TypeThenTab(HWND window, const wchar_t* text) {
    HWND focus = FocusOf(window);
    if (!focus) return;
    for (const wchar_t* c = text; *c; ++c) PostMessageW(focus, WM_CHAR, *c, 1);
    PressKey(focus, VK_TAB);
    for (int i = 0; i < 100 && FocusOf(window) == focus; ++i) Sleep(20);
}

// The arguments' block is the system's, given back with LocalFree.
struct FreeArguments {
    void operator()(wchar_t** arguments) const { LocalFree(arguments); }
};

}  // namespace

int main() {
    int argc = 0;
    const std::unique_ptr<wchar_t*, FreeArguments> arguments(
        CommandLineToArgvW(GetCommandLineW(), &argc));
    if (!arguments) return 2;
    wchar_t** argv = arguments.get();
    const auto is = [](const wchar_t* argument, std::wstring_view name) {
        return argument == name;
    };
    if (argc < 3 || (argc > 3 && !is(argv[1], L"type"))) {
        std::fprintf(stderr,
                     "usage: window_tool wait|rect|about|close|help CAPTION\n"
                     "       window_tool type CAPTION TEXT...\n");
        return 2;
    }
    HWND window = WaitFor(argv[2]);
    if (!window) {
        std::fprintf(stderr, "no window captioned \"%ls\"\n", argv[2]);
        return 1;
    }
    const wchar_t* command = argv[1];
    if (is(command, L"rect")) {
        RECT rect{};
        GetWindowRect(window, &rect);
        std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top);
    } else if (is(command, L"about")) {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(window, WM_SYSCOMMAND, IDM_ABOUT, 0, SMTO_NORMAL, 30000, &ignored);
    } else if (is(command, L"type")) {
        for (int i = 3; i < argc; ++i) TypeThenTab(window, argv[i]);
    } else if (is(command, L"close")) {
        PostMessageW(window, WM_CLOSE, 0, 0);
    } else if (is(command, L"help")) {
        if (HWND focus = FocusOf(window)) PressKey(focus, VK_F1);
    } else if (!is(command, L"wait")) {
        std::fprintf(stderr, "unknown command \"%ls\"\n", command);
        return 2;
    }
    return 0;
}
