/*
 * Reads and answers message boxes from a thread other than the box's own. AnswerMessageBox finds a
 * box by its caption, and drivers call it. MessageBoxAnswerer snapshots the creating thread's
 * windows when it is constructed. A watcher thread then polls for a new visible "#32770" window,
 * reads it into `result` and presses OK. Only the watcher writes `result`, and it is read only
 * after Result() or the destructor has joined the watcher.
 */
#include "tests/support/message_box.h"

#include <algorithm>

#include "tests/support/gui_driver.h"

namespace zendral::test {
namespace {

// Posted, not sent, so the reading thread does not wait on the box's thread. The WM_COMMAND
// carries the button's id and window, as a real click's BN_CLICKED does.
void PressButton(HWND box, int button) {
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
}

}  // namespace

MessageBoxContents ReadMessageBox(HWND box) {
    MessageBoxContents contents;
    contents.caption = ReadText(box);
    // EnumChildWindows visits every descendant. The texts of the statics are joined without a
    // separator, in the order they are visited.
    EnumChildWindows(
        box,
        [](HWND child, LPARAM read) {
            auto& into = *reinterpret_cast<MessageBoxContents*>(read);
            const std::string name = ClassName(child);
            if (_stricmp(name.c_str(), "Static") == 0) {
                // The style's type, not a bit test: SS_ICON's bits are also in SS_CENTER and
                // SS_RIGHT, which a text may have.
                if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
                    into.icon = reinterpret_cast<HICON>(Send(child, STM_GETICON));
                } else {
                    into.text += ReadText(child);
                }
            } else if (_stricmp(name.c_str(), "Button") == 0 && IsWindowVisible(child)) {
                into.buttons.push_back(GetDlgCtrlID(child));
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&contents));
    return contents;
}

std::optional<MessageBoxContents> AnswerMessageBox(std::string_view caption, int button) {
    const std::string title(caption);
    HWND box = nullptr;
    if (!WaitUntil(
            [&] {
                // The match is on the system dialog class and the exact caption. A box that exists
                // but is still hidden is waited for.
                box = FindWindowA("#32770", title.c_str());
                return box && IsWindowVisible(box);
            },
            "a message box captioned \"" + title + "\" is shown"))
        return std::nullopt;
    MessageBoxContents contents = ReadMessageBox(box);
    PressButton(box, button);
    WaitUntil([&] { return !IsWindow(box); }, "the message box has closed");
    return contents;
}

MessageBoxAnswerer::MessageBoxAnswerer(std::chrono::milliseconds timeout)
    : threadId(GetCurrentThreadId()) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Taken here, before the box can exist, not in the watcher, which may start late.
    std::vector<HWND> before = ThreadWindows(threadId);
    // The watcher captures `this`, so the answerer must outlive it, which the joining destructor
    // ensures.
    watcher =
        std::thread([this, deadline, before = std::move(before)] { Watch(deadline, before); });
}

MessageBoxAnswerer::~MessageBoxAnswerer() {
    if (watcher.joinable()) watcher.join();
}

const std::optional<MessageBoxContents>& MessageBoxAnswerer::Result() {
    if (watcher.joinable()) watcher.join();
    return result;
}

void MessageBoxAnswerer::Watch(std::chrono::steady_clock::time_point deadline,
                               const std::vector<HWND>& before) {
    // Polls every 20 ms until the deadline and skips the windows in `before`. Only the first new
    // visible dialog is answered, and the watcher then ends. When none appears, `result` stays
    // empty.
    while (std::chrono::steady_clock::now() < deadline) {
        for (HWND window : ThreadWindows(threadId)) {
            if (std::find(before.begin(), before.end(), window) != before.end()) continue;
            if (ClassName(window) != "#32770" || !IsWindowVisible(window)) continue;
            result = ReadMessageBox(window);
            PressButton(window, IDOK);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace zendral::test
