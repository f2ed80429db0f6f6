/*
 * Answers the first new message box that appears on the constructing thread. The constructor
 * records that thread's existing top-level windows and starts a watcher thread. Every 20 ms until
 * the deadline, the watcher looks for a window missing from that list that is visible and of the
 * system dialog class #32770. It fills result_ with that window's caption, static text, icon and
 * visible button ids, then clicks OK. Result() and the destructor join the watcher first, so
 * result_ is read only after the watcher has stopped, and Result() blocks until the box is
 * answered or time runs out.
 */
#include "tests/controls/message_box_answerer.h"

#include <algorithm>
#include <vector>

namespace zendral::fixtures {
namespace {

std::vector<HWND> TopLevelWindowsOf(DWORD threadId) {
    std::vector<HWND> windows;
    EnumThreadWindows(
        threadId,
        [](HWND window, LPARAM found) {
            reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::string ClassName(HWND window) {
    char name[256];
    const int length = GetClassNameA(window, name, sizeof name);
    // GetClassNameA returns zero on failure, which yields an empty name.
    return std::string(name, length > 0 ? length : 0);
}

std::string Text(HWND window) {
    // One extra character holds the terminator; the resize then keeps only the characters actually
    // copied, clamped at zero.
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        std::max(0, GetWindowTextA(window, text.data(), static_cast<int>(text.size())))));
    return text;
}

void ReadControls(HWND dialog, AnsweredMessageBox& box) {
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM read) {
            auto& into = *reinterpret_cast<AnsweredMessageBox*>(read);
            const std::string name = ClassName(child);
            if (_stricmp(name.c_str(), "Static") == 0) {
                const auto style = GetWindowLongA(child, GWL_STYLE);
                // The icon static supplies the box's icon. The text of every other static is
                // appended in enumeration order, so several text statics are joined with no
                // separator.
                if ((style & SS_TYPEMASK) == SS_ICON) {
                    into.icon = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
                } else {
                    into.text += Text(child);
                }
            } else if (_stricmp(name.c_str(), "Button") == 0 && IsWindowVisible(child)) {
                // Only visible buttons count, and they are recorded by control id.
                into.buttons.push_back(GetDlgCtrlID(child));
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&box));
}

}  // namespace

MessageBoxAnswerer::MessageBoxAnswerer(std::chrono::milliseconds timeout)
    : threadId_(GetCurrentThreadId()) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Taken here, before the box can exist, not in the watcher, which may start late.
    std::vector<HWND> before = TopLevelWindowsOf(threadId_);
    watcher_ =
        std::thread([this, deadline, before = std::move(before)] { Watch(deadline, before); });
}

MessageBoxAnswerer::~MessageBoxAnswerer() {
    if (watcher_.joinable()) watcher_.join();
}

const AnsweredMessageBox& MessageBoxAnswerer::Result() {
    if (watcher_.joinable()) watcher_.join();
    return result_;
}

void MessageBoxAnswerer::Watch(std::chrono::steady_clock::time_point deadline,
                               const std::vector<HWND>& before) {
    // If the deadline passes first, the loop ends without writing result_.
    while (std::chrono::steady_clock::now() < deadline) {
        for (HWND window : TopLevelWindowsOf(threadId_)) {
            // Windows that existed before construction are skipped, so an earlier dialog is never
            // taken for the box.
            if (std::find(before.begin(), before.end(), window) != before.end()) continue;
            if (ClassName(window) != "#32770" || !IsWindowVisible(window)) continue;
            result_.found = true;
            result_.caption = Text(window);
            ReadControls(window, result_);
            // Posting returns without waiting on the box's thread, and the IDOK command closes the
            // box as a press of OK does.
            PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(window, IDOK)));
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace zendral::fixtures
