#include "tests/support/gui_driver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "framework/unique_handle.h"

namespace zendral::test {
namespace {

UINT InvokeMessage() {
    static const UINT message = RegisterWindowMessageA("Zendral.Test.Invoke");
    return message;
}

// Work handed from a driver to the GUI thread. The mutex lets a driver that gave up waiting
// make sure the work never starts afterwards (it may capture the driver's locals).
struct Task {
    std::function<void()> work;
    std::mutex mutex;
    bool cancelled = false;
    const UniqueKernelHandle done{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
};

// Sent after real key input, numbered in its extra information: when the GUI thread takes mark n,
// it has taken every key sent before it.
constexpr WORD kKeysTakenMark = VK_F24;
std::atomic<ULONG_PTR> marksSent = 0;
std::atomic<ULONG_PTR> lastMarkTaken = 0;

LRESULT CALLBACK GetMessageHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        auto* message = reinterpret_cast<MSG*>(lParam);
        if ((message->message == WM_KEYDOWN || message->message == WM_KEYUP) &&
            message->wParam == kKeysTakenMark) {
            if (message->message == WM_KEYUP)
                lastMarkTaken = static_cast<ULONG_PTR>(GetMessageExtraInfo());
            message->message = WM_NULL;
        }
        if (message->hwnd == nullptr && message->message == InvokeMessage()) {
            std::unique_ptr<std::shared_ptr<Task>> task(
                reinterpret_cast<std::shared_ptr<Task>*>(message->lParam));
            message->message = WM_NULL;
            std::lock_guard lock((*task)->mutex);
            if (!(*task)->cancelled) {
                (*task)->work();
                SetEvent((*task)->done.Get());
            }
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

thread_local CreatedWindows* recording = nullptr;

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, std::string_view what,
               std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ADD_FAILURE() << "Timed out waiting until " << what;
            return false;
        }
        Sleep(10);
    }
    return true;
}

GuiThread::GuiThread() : id(GetCurrentThreadId()) {
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);  // makes sure the queue exists
    hook.Reset(SetWindowsHookExA(WH_GETMESSAGE, &GetMessageHook, nullptr, id));
}

void GuiThread::Run(std::function<void()> work) {
    auto task = std::make_shared<Task>();
    task->work = std::move(work);
    auto* posted = new std::shared_ptr<Task>(task);
    if (!PostThreadMessageA(id, InvokeMessage(), 0, reinterpret_cast<LPARAM>(posted))) {
        delete posted;
        ADD_FAILURE() << "Could not post work to the GUI thread";
        return;
    }
    if (WaitForSingleObject(task->done.Get(), static_cast<DWORD>(kTimeout.count())) ==
        WAIT_OBJECT_0)
        return;
    std::lock_guard lock(task->mutex);
    if (WaitForSingleObject(task->done.Get(), 0) != WAIT_OBJECT_0) {
        task->cancelled = true;
        ADD_FAILURE() << "Timed out waiting for the GUI thread to run work";
    }
}

namespace {

INPUT KeyInput(WORD key, bool up, ULONG_PTR extraInfo = 0) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    input.ki.dwExtraInfo = extraInfo;
    return input;
}

bool HasVisibleWindow(DWORD thread) {
    bool found = false;
    EnumThreadWindows(
        thread,
        [](HWND window, LPARAM data) -> BOOL {
            if (!IsWindowVisible(window)) return TRUE;
            *reinterpret_cast<bool*>(data) = true;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Sends `keys` and waits until the GUI thread (whose GuiThread hook notes the marks) has taken
// them all from its queue, and so has handled them and the messages they posted; or until it
// shows no window any more, when a key ended its run.
void SendKeysAndWait(GuiThread& gui, std::vector<INPUT> keys) {
    const ULONG_PTR mark = ++marksSent;
    keys.push_back(KeyInput(kKeysTakenMark, false, mark));
    keys.push_back(KeyInput(kKeysTakenMark, true, mark));
    const UINT sent = SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
    if (sent != keys.size()) {
        ADD_FAILURE() << "SendInput took " << sent << " of " << keys.size() << " key events";
        return;
    }
    WaitUntil([&] { return lastMarkTaken >= mark || !HasVisibleWindow(gui.Id()); },
              "the program has taken the keys sent");
}

// A key pressed and released while `held` are down.
void AddKeyStroke(std::vector<INPUT>& keys, WORD key, std::initializer_list<WORD> held) {
    for (WORD h : held) keys.push_back(KeyInput(h, false));
    keys.push_back(KeyInput(key, false));
    keys.push_back(KeyInput(key, true));
    for (auto h = std::rbegin(held); h != std::rend(held); ++h) keys.push_back(KeyInput(*h, true));
}

}  // namespace

void TypeKeys(GuiThread& gui, std::string_view text) {
    std::vector<INPUT> keys;
    for (const char c : text) {
        const SHORT scan = VkKeyScanA(c);
        if (scan == -1) {
            ADD_FAILURE() << "No key types '" << c << "'";
            return;
        }
        const WORD key = LOBYTE(scan);
        if (HIBYTE(scan) & 1)
            AddKeyStroke(keys, key, {VK_SHIFT});
        else
            AddKeyStroke(keys, key, {});
    }
    SendKeysAndWait(gui, std::move(keys));
}

void PressKeys(GuiThread& gui, WORD key, std::initializer_list<WORD> held) {
    std::vector<INPUT> keys;
    AddKeyStroke(keys, key, held);
    SendKeysAndWait(gui, std::move(keys));
}

void SetClipboardText(std::string_view text) {
    if (!OpenClipboard(nullptr)) {
        ADD_FAILURE() << "The clipboard could not be opened";
        return;
    }
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (memory) {
        auto* copy = static_cast<char*>(GlobalLock(memory));
        std::copy(text.begin(), text.end(), copy);
        copy[text.size()] = '\0';
        GlobalUnlock(memory);
        // The clipboard owns the memory once it has taken it.
        if (!SetClipboardData(CF_TEXT, memory)) GlobalFree(memory);
    }
    CloseClipboard();
}

LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL,
                             static_cast<UINT>(kTimeout.count()), &result))
        return 0;
    return static_cast<LRESULT>(result);
}

std::string WindowText(HWND window) {
    const auto length = Send(window, WM_GETTEXTLENGTH);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const auto copied =
        Send(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

std::string ClassName(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, static_cast<int>(sizeof name));
    return name;
}

std::vector<std::string> ComboItems(HWND combo) {
    std::vector<std::string> items;
    const auto count = Send(combo, CB_GETCOUNT);
    for (LRESULT i = 0; i < count; ++i) {
        const auto length = Send(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i));
        std::string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
        Send(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
        text.resize(std::char_traits<char>::length(text.c_str()));
        items.push_back(text);
    }
    return items;
}

HWND WaitForTopLevel(DWORD thread, std::string_view caption) {
    struct Search {
        std::string_view caption;
        HWND found = nullptr;
    } search{caption};
    WaitUntil(
        [&] {
            EnumThreadWindows(
                thread,
                [](HWND window, LPARAM data) -> BOOL {
                    auto& s = *reinterpret_cast<Search*>(data);
                    if (!IsWindowVisible(window) || WindowText(window) != s.caption) return TRUE;
                    s.found = window;
                    return FALSE;
                },
                reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        },
        "a window captioned \"" + std::string(caption) + "\" is shown");
    if (!search.found) return nullptr;
    const auto active = [thread] {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return GetGUIThreadInfo(thread, &info) ? info.hwndActive : nullptr;
    };
    if (!WaitUntil([&] { return active() == search.found; },
                   "the window captioned \"" + std::string(caption) + "\" is active"))
        return nullptr;
    return search.found;
}

HWND WaitForChildDialog(HWND parent) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            found = FindWindowExA(parent, nullptr, "#32770", nullptr);
            return found && IsWindowVisible(found);
        },
        "a page is shown");
    return found;
}

HWND FocusWindow(DWORD thread) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
}

void FocusControl(HWND control) {
    Send(GetParent(control), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
}

void PressKey(DWORD thread, WORD virtualKey) {
    HWND focus = FocusWindow(thread);
    if (!focus) {
        ADD_FAILURE() << "No window has the keyboard focus";
        return;
    }
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC)) << 16;
    PostMessageA(focus, WM_KEYDOWN, virtualKey, scan | 1);
    PostMessageA(focus, WM_KEYUP, virtualKey, scan | 1 | (LPARAM{3} << 30));
}

void PressKeyWhileHolding(GuiThread& gui, std::initializer_list<WORD> held, WORD key) {
    const std::vector<WORD> keys(held);
    const auto hold = [keys](bool down) {
        BYTE state[256] = {};
        GetKeyboardState(state);
        for (WORD k : keys) state[k] = down ? 0x80 : 0;
        SetKeyboardState(state);
    };
    // Each step runs on the GUI thread in the order posted: hold, the key, release.
    gui.Invoke([&] { hold(true); });
    PressKey(gui.Id(), key);
    gui.Invoke([&] { hold(false); });
}

void TypeText(DWORD thread, std::string_view text) {
    HWND focus = FocusWindow(thread);
    if (!focus) {
        ADD_FAILURE() << "No window has the keyboard focus";
        return;
    }
    for (const char c : text) PostMessageA(focus, WM_CHAR, static_cast<unsigned char>(c), 1);
}

void MoveMouse(HWND window, POINT point) {
    PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
}

void Click(HWND window, POINT point) {
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
}

void ClickTab(HWND tab, int index) {
    RECT rect{};
    Send(tab, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
    Click(tab, POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
}

ColourAnswer AskColours(HWND dialog, HWND control, UINT query) {
    const UniqueMemoryDC dc(CreateCompatibleDC(nullptr));
    // Colours that no answer leaves by chance: whatever is read back was set by the dialog.
    SetTextColor(dc.Get(), RGB(1, 2, 3));
    SetBkMode(dc.Get(), OPAQUE);
    ColourAnswer answer;
    answer.brush = reinterpret_cast<HBRUSH>(SendMessageA(
        dialog, query, reinterpret_cast<WPARAM>(dc.Get()), reinterpret_cast<LPARAM>(control)));
    answer.text = GetTextColor(dc.Get());
    answer.backgroundMode = GetBkMode(dc.Get());
    return answer;
}

CreatedWindows::CreatedWindows()
    : hook(SetWindowsHookExA(WH_CBT, &CreatedWindows::Hook, nullptr, GetCurrentThreadId())) {
    recording = this;
}

CreatedWindows::~CreatedWindows() {
    recording = nullptr;
    if (hook) UnhookWindowsHookEx(hook);
}

LRESULT CALLBACK CreatedWindows::Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND && recording) {
        const CREATESTRUCTA& create = *reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
        if (!(create.style & WS_CHILD)) {
            const bool named = create.lpszName && !IS_INTRESOURCE(create.lpszName);
            recording->captions.push_back(named ? create.lpszName : "");
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

namespace detail {

void EndRun(DWORD thread, const std::atomic<bool>& finished) {
    const auto waitForEnd = [&](std::chrono::milliseconds grace) {
        const auto deadline = std::chrono::steady_clock::now() + grace;
        while (!finished && std::chrono::steady_clock::now() < deadline) Sleep(10);
        return finished.load();
    };
    if (waitForEnd(std::chrono::seconds(5))) return;
    ADD_FAILURE() << "The run did not end when the driver was done; closing its windows";
    for (int attempt = 0; attempt < 3; ++attempt) {
        EnumThreadWindows(
            thread,
            [](HWND window, LPARAM) -> BOOL {
                if (IsWindowVisible(window)) PostMessageA(window, WM_CLOSE, 0, 0);
                return TRUE;
            },
            0);
        if (waitForEnd(std::chrono::seconds(3))) return;
    }
    PostThreadMessageA(thread, WM_QUIT, 0, 0);  // ends any modal loop
}

void DropQuit() {
    MSG message;
    while (PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

}  // namespace detail
}  // namespace zendral::test
