// Drives real windows from a test: the window under test runs its own message loop on the
// test's thread (a modal dialog, or the application's run) while a driver, on a second
// thread, finds windows, types, clicks, reads texts and answers message boxes.
//
//     const INT_PTR result = RunWithDriver([&] { return dialog.DoModal(); },
//                                          [&](GuiThread& gui) {
//         HWND window = WaitForTopLevel(gui.Id(), kMainCaption);
//         FocusControl(GetDlgItem(window, IDC_TAB));
//         PressKeys(gui, VK_ESCAPE);
//     });
//
// Rules that keep every test bounded and free of hangs:
// - Every wait has a timeout (kTimeout unless given), and a timeout fails the test instead of
//   waiting on. Nothing is asserted about how long anything takes.
// - The driver never calls SendMessage on the GUI thread's windows unbounded: Send() below
//   gives up after kTimeout.
// - When the driver returns (finished or failed) and the run has not ended a few seconds
//   later, RunWithDriver fails the test and closes the GUI thread's windows, message boxes
//   included, so the run always ends.
// - Objects of the GUI thread (the dialog, its pages) are read only through GuiThread::Invoke,
//   which runs code on the GUI thread while it waits for messages.
// - Keys are real input (TypeKeys, PressKeys, HoldKey): they enter the system's input queue as a
//   keyboard's would (SendInput), reach whichever window holds the focus when the program takes
//   them, and set the keyboard state that the program reads (Shift, Ctrl). Mouse messages are
//   posted to a window at a client point, so they do not move the system's cursor. Either way
//   the input goes through the program's message loop and the dialog manager.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "tests/support/handles.h"

namespace zendral::test {

inline constexpr std::chrono::milliseconds kTimeout{10000};
// A process of its own (a probe, the program itself) starts in a Wine session far slower than a
// window answers, most of all while builds keep both processors busy.
inline constexpr std::chrono::milliseconds kProcessTimeout{60000};

// Waits until `condition` holds, checking every millisecond at first and then every 10 ms. On
// timeout adds a test failure that names `what` and returns false.
bool WaitUntil(const std::function<bool()>& condition, std::string_view what,
               std::chrono::milliseconds timeout = kTimeout);

// The GUI (test) thread, as seen from a driver. Made on the GUI thread.
class GuiThread {
public:
    GuiThread();
    GuiThread(const GuiThread&) = delete;
    GuiThread& operator=(const GuiThread&) = delete;

    DWORD Id() const { return id; }

    // Runs `work` on the GUI thread the next time it takes a message from its queue (from
    // the program's loop or a message box's), and returns its result. On timeout adds a test
    // failure and returns a value-initialised result.
    template <class Work>
    auto Invoke(Work work) -> std::invoke_result_t<Work> {
        using Result = std::invoke_result_t<Work>;
        if constexpr (std::is_void_v<Result>) {
            Run([work]() mutable { work(); });
        } else {
            auto result = std::make_shared<Result>();
            Run([work, result]() mutable { *result = work(); });
            return *result;
        }
    }

private:
    void Run(std::function<void()> work);

    DWORD id;
    UniqueHook hook;
};

// Runs `run` on this thread while `driver` runs on a new one, then makes sure the run ends:
// after the driver returns, every top-level window left on this thread is closed. Returns
// what `run` returned.
template <class Run>
auto RunWithDriver(Run run, std::function<void(GuiThread&)> driver) -> std::invoke_result_t<Run>;

// The first visible top-level window of `thread` whose caption is `caption`, once there is
// one and it is the thread's active window (until then the system may still move the focus
// when it activates it); null (and a failure) on timeout.
HWND WaitForTopLevel(DWORD thread, std::string_view caption);

// The visible child dialog of `parent` (a page), once there is one; null on timeout.
HWND WaitForChildDialog(HWND parent);

// SendMessage that gives up after kTimeout (returning 0) instead of blocking the driver.
LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// The window's text (UTF-8, read through the wide WM_GETTEXT, so whatever its language), from
// another thread than the window's with bounded sends (Send).
std::string ReadText(HWND window);
std::string ClassName(HWND window);
std::vector<std::string> ComboItems(HWND combo);

// Real key input (see above), each call returning once the GUI thread has handled it: types
// `text` (letters, digits and punctuation of a US keyboard, with Shift where a character needs
// it), or presses `key` while `held` (VK_SHIFT, VK_CONTROL) are down, then releases them.
void TypeKeys(GuiThread& gui, std::string_view text);
// Types the characters of `text` (UTF-8, any language) as an input method or an on-screen
// keyboard does: each UTF-16 unit as a key of its own that carries the character
// (KEYEVENTF_UNICODE), which the program's loop turns into WM_CHAR.
void TypeCharacters(GuiThread& gui, std::string_view text);
void PressKeys(GuiThread& gui, WORD key, std::initializer_list<WORD> held = {});
// Presses `key` and holds it down while the keyboard repeats it `repeats` times, then lets go.
void HoldKey(GuiThread& gui, WORD key, int repeats);
// Real mouse input: moves the pointer to `clientPoint` of `window` and clicks there, or turns the
// wheel there by `notches` (positive: away from the person, as for "up"); returns once the GUI
// thread has taken it. The input goes to whichever window is under the pointer or holds the
// capture, as a person's would.
void ClickWithMouse(GuiThread& gui, HWND window, POINT clientPoint);
void TurnWheel(GuiThread& gui, HWND window, POINT clientPoint, int notches);
// Real mouse input: moves the pointer to `clientPoint` of `window` and leaves it there, as a person
// resting it over a list does; returns once the GUI thread has taken the move.
void PointWithMouse(GuiThread& gui, HWND window, POINT clientPoint);
// Puts `text` (UTF-8) on the clipboard, as Unicode text, for a paste; and the text on it, empty
// for none.
void SetClipboardText(std::string_view text);
std::string ClipboardText();

// The selected characters of the edit control `edit`, [start, end).
std::pair<DWORD, DWORD> Selection(HWND edit);

// The top-level windows of `thread`, shown or not, front first.
std::vector<HWND> ThreadWindows(DWORD thread);
// The active window of `thread`, and the window of `thread` that holds the keyboard focus.
HWND ActiveWindow(DWORD thread);
HWND FocusWindow(DWORD thread);
// Moves the focus to `control` the way the dialog manager does (WM_NEXTDLGCTL to its dialog).
void FocusControl(HWND control);
void MoveMouse(HWND window, POINT clientPoint);
// The middle of tab `index` of the tab control `tab`, in its client coordinates; and a click there.
POINT TabMiddle(HWND tab, int index);
void ClickTab(HWND tab, int index);
void Click(HWND window, POINT clientPoint);

// How `dialog` answers the colour query `query` (a WM_CTLCOLOR* message) for its child `control`:
// the text colour and background mode it sets on a device context, and the brush it returns.
// Call it on the dialog's thread (GuiThread::Invoke when a driver asks).
struct ColourAnswer {
    COLORREF text = 0;
    int backgroundMode = 0;
    HBRUSH brush = nullptr;
};
ColourAnswer AskColours(HWND dialog, HWND control, UINT query = WM_CTLCOLORSTATIC);

// Watches the windows that this thread makes and destroys while the object exists (a CBT hook):
// records each, in order, and can refuse to make the top-level windows of one caption, as when
// the system has no room for another window. Made, read and destroyed on that thread
// (GuiThread::Invoke when a driver asks); one at a time on a thread.
class WindowWatch {
public:
    struct Event {
        bool created = false;  // false: destroyed
        HWND window = nullptr;
        HWND parent = nullptr;  // null for a top-level window
        std::string className;
        std::string caption;  // as created ("" for none); "" when destroyed
    };

    WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;
    ~WindowWatch();

    const std::vector<Event>& Events() const { return events; }
    // Captions of the top-level windows made so far, in order.
    std::vector<std::string> TopLevelCaptions() const;
    // From now on no top-level window captioned `caption` can be made; "" refuses none.
    void Refuse(std::string caption) { refused = std::move(caption); }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
    // Whether the window may be made.
    bool Record(HWND window, const CREATESTRUCTA& create);
    void RecordDestroyed(HWND window);

    UniqueHook hook;
    std::vector<Event> events;
    std::string refused;
};

namespace detail {
// Once `finished` has not become true within a grace period, closes the top-level windows of
// `thread` until `finished` (bounded).
void EndRun(DWORD thread, const std::atomic<bool>& finished);
// Drops a WM_QUIT that a forced end may have left in this thread's queue.
void DropQuit();
}  // namespace detail

template <class Run>
auto RunWithDriver(Run run, std::function<void(GuiThread&)> driver) -> std::invoke_result_t<Run> {
    GuiThread gui;
    std::atomic<bool> finished = false;
    std::thread driverThread([&] {
        driver(gui);
        detail::EndRun(gui.Id(), finished);
    });
    struct Join {
        std::thread& thread;
        std::atomic<bool>& finished;
        ~Join() {
            finished = true;
            thread.join();
            detail::DropQuit();
        }
    } join{driverThread, finished};
    return run();
}

}  // namespace zendral::test
