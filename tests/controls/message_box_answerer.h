// Finds the message box that a thread shows, reads it and presses its OK button.
#pragma once

#include <windows.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace zendral::fixtures {

struct AnsweredMessageBox {
    bool found = false;
    std::string caption;
    std::string text;          // the texts of its static controls, the icon having none
    HICON icon = nullptr;      // the icon that its icon control shows
    std::vector<int> buttons;  // the ids of its visible buttons, in window order
};

// Watches, from a thread of its own, for a dialog of the system dialog class ("#32770") that
// the creating thread shows after the answerer was made, and answers it with OK. Make it just
// before the call that shows the box, and read Result() once that call has returned; a box
// that does not appear within the timeout leaves found false.
class MessageBoxAnswerer {
public:
    explicit MessageBoxAnswerer(std::chrono::milliseconds timeout = std::chrono::seconds(30));
    ~MessageBoxAnswerer();
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

    // Waits for the watcher to finish and returns what it found.
    const AnsweredMessageBox& Result();

private:
    void Watch(std::chrono::steady_clock::time_point deadline, const std::vector<HWND>& before);

    DWORD threadId_;
    AnsweredMessageBox result_;
    std::thread watcher_;
};

}  // namespace zendral::fixtures
