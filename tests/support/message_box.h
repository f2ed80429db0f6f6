// Reading and answering the message boxes that the code under test shows.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "framework/win32.h"

namespace zendral::test {

// What a message box shows, read from its window.
struct MessageBoxContents {
    std::string caption;
    std::string text;          // the texts of its static controls, the icon having none
    HICON icon = nullptr;      // what its icon control shows; null without one
    std::vector<int> buttons;  // the ids of its visible buttons, in window order
};

// Reads the box from another thread than its own (every read is bounded).
MessageBoxContents ReadMessageBox(HWND box);

// For a driver (see gui_driver.h): waits for a visible box captioned `caption`, reads it,
// presses `button` and waits for the box to close. Nothing (and a failure) if no such box appears.
std::optional<MessageBoxContents> AnswerMessageBox(std::string_view caption, int button = IDOK);

// For a test that shows a box on its own thread, without a driver: watches, from a thread of its
// own, for a dialog of the system dialog class ("#32770") that the creating thread shows after
// the answerer was made, reads it and answers it with OK. Make it just before the call that shows
// the box, and read Result() once that call has returned; nothing if no box appeared in time.
class MessageBoxAnswerer {
public:
    explicit MessageBoxAnswerer(std::chrono::milliseconds timeout = std::chrono::seconds(30));
    ~MessageBoxAnswerer();
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

    // Waits for the watcher to finish and returns what it found.
    const std::optional<MessageBoxContents>& Result();

private:
    void Watch(std::chrono::steady_clock::time_point deadline, const std::vector<HWND>& before);

    DWORD threadId;
    std::optional<MessageBoxContents> result;
    std::thread watcher;
};

}  // namespace zendral::test
