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
// Exit code 1 when no such window appears.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "res/resource.h"

namespace {

HWND WaitFor(const char* caption) {
    for (int i = 0; i < 600; ++i) {
        HWND window = FindWindowA(nullptr, caption);
        if (window && IsWindowVisible(window)) {
            DWORD_PTR ignored = 0;
            SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &ignored);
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
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC)) << 16;
    PostMessageA(focus, WM_KEYDOWN, key, scan | 1);
    PostMessageA(focus, WM_KEYUP, key, scan | 1 | (LPARAM{3} << 30));
}

void TypeThenTab(HWND window, const char* text) {
    HWND focus = FocusOf(window);
    if (!focus) return;
    for (const char* c = text; *c; ++c) {
        PostMessageA(focus, WM_CHAR, static_cast<unsigned char>(*c), 1);
    }
    PressKey(focus, VK_TAB);
    for (int i = 0; i < 100 && FocusOf(window) == focus; ++i) Sleep(20);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || (argc > 3 && std::strcmp(argv[1], "type"))) {
        std::fprintf(stderr,
                     "usage: window_tool wait|rect|about|close|help CAPTION\n"
                     "       window_tool type CAPTION TEXT...\n");
        return 2;
    }
    HWND window = WaitFor(argv[2]);
    if (!window) {
        std::fprintf(stderr, "no window captioned \"%s\"\n", argv[2]);
        return 1;
    }
    const char* command = argv[1];
    if (!std::strcmp(command, "rect")) {
        RECT rect{};
        GetWindowRect(window, &rect);
        std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top);
    } else if (!std::strcmp(command, "about")) {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutA(window, WM_SYSCOMMAND, IDM_ABOUT, 0, SMTO_NORMAL, 30000, &ignored);
    } else if (!std::strcmp(command, "type")) {
        for (int i = 3; i < argc; ++i) TypeThenTab(window, argv[i]);
    } else if (!std::strcmp(command, "close")) {
        PostMessageA(window, WM_CLOSE, 0, 0);
    } else if (!std::strcmp(command, "help")) {
        if (HWND focus = FocusOf(window)) PressKey(focus, VK_F1);
    } else if (std::strcmp(command, "wait")) {
        std::fprintf(stderr, "unknown command \"%s\"\n", command);
        return 2;
    }
    return 0;
}
