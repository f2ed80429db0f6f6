#include "tests/support/gui_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "framework/text.h"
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

UINT BatchTakenMessage() {
    static const UINT message = RegisterWindowMessageA("Zendral.Test.BatchTaken");
    return message;
}

// Real input goes out in batches (strokes of keys, or mouse events), each event tagged in its
// extra information with the batch, the stroke and the modifiers that the stroke holds down, the
// last event of a batch marked as such. When the GUI thread takes the last event from its queue,
// it has taken every event of the batch; it then posts itself a private message, which comes
// back to it after what handling that event posted, and once more after what that posted in
// turn: then the batch is done. No key of the program's is borrowed as the mark.
//
// Wine's X11 driver releases a modifier that X does not see pressed whenever X reports the
// keyboard's state (after the window gains the X focus, or the pointer enters it), which can
// fall between a batch's events. A stroke whose key comes while a modifier that it holds is up
// is therefore held back from the program, with the rest of its batch, and sent again.
constexpr ULONG_PTR kTag = 0x5A4B;   // bits 48 to 63 of the extra information of every event
constexpr ULONG_PTR kStrokeKey = 8;  // the stroke's own key, not one of its modifiers
constexpr ULONG_PTR kMaxStrokes = 0x7FF;
constexpr ULONG_PTR kLastOfBatch = ULONG_PTR{1} << 15;
// How many times the batch's message goes round the queue before the batch counts as done.
constexpr WPARAM kRoundsAfterLastEvent = 2;

struct Modifier {
    WORD key;
    ULONG_PTR bit;
};
constexpr Modifier kModifiers[] = {{VK_SHIFT, 1}, {VK_CONTROL, 2}, {VK_MENU, 4}};

ULONG_PTR KeyInfo(ULONG_PTR batch, std::size_t stroke, ULONG_PTR flags) {
    return kTag << 48 | (batch & 0xFFFFFFFF) << 16 | static_cast<ULONG_PTR>(stroke) << 4 | flags;
}

ULONG_PTR BatchOf(ULONG_PTR info) {
    return (info >> 16) & 0xFFFFFFFF;
}

std::atomic<ULONG_PTR> batchesSent = 0;
std::atomic<ULONG_PTR> lastBatchTaken = 0;
std::atomic<ULONG_PTR> heldBackBatch = 0;
std::atomic<std::size_t> heldBackStroke = 0;

// On the GUI thread, as it takes a key message of a batch: whether the program may have it.
bool LetKeyThrough(const MSG& message, ULONG_PTR info) {
    const ULONG_PTR batch = BatchOf(info);
    if (heldBackBatch == batch) return false;
    const bool down = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
    if (down && (info & kStrokeKey)) {
        for (const Modifier& modifier : kModifiers) {
            if ((info & modifier.bit) && GetKeyState(modifier.key) >= 0) {
                heldBackStroke = static_cast<std::size_t>((info >> 4) & kMaxStrokes);
                heldBackBatch = batch;
                return false;
            }
        }
    }
    return true;
}

bool IsKeyMessage(UINT message) {
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN ||
           message == WM_SYSKEYUP;
}

bool IsMouseMessage(UINT message) {
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK);
}

LRESULT CALLBACK GetMessageHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        auto* message = reinterpret_cast<MSG*>(lParam);
        const auto info = static_cast<ULONG_PTR>(GetMessageExtraInfo());
        const bool tagged = info >> 48 == kTag &&
                            (IsKeyMessage(message->message) || IsMouseMessage(message->message));
        if (tagged && (info & kLastOfBatch)) {
            PostThreadMessageA(GetCurrentThreadId(), BatchTakenMessage(), kRoundsAfterLastEvent,
                               static_cast<LPARAM>(BatchOf(info)));
        }
        if (tagged && IsKeyMessage(message->message) && !LetKeyThrough(*message, info)) {
            message->message = WM_NULL;
        }
        if (message->hwnd == nullptr && message->message == BatchTakenMessage()) {
            message->message = WM_NULL;
            if (message->wParam > 1) {
                PostThreadMessageA(GetCurrentThreadId(), BatchTakenMessage(), message->wParam - 1,
                                   message->lParam);
            } else {
                lastBatchTaken = static_cast<ULONG_PTR>(message->lParam);
            }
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

thread_local WindowWatch* watching = nullptr;

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, std::string_view what,
               std::chrono::milliseconds timeout) {
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + timeout;
    while (!condition()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            ADD_FAILURE() << "Timed out waiting until " << what;
            return false;
        }
        // Most waits are for a key or a message that the GUI thread takes within a millisecond
        // or two: looked at often at first, so that long runs of steps (the random sessions) do
        // not spend most of their time asleep.
        Sleep(now - start < std::chrono::milliseconds(20) ? 1 : 10);
    }
    return true;
}

GuiThread::GuiThread() : id(GetCurrentThreadId()) {
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);  // makes sure the queue exists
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

// A key that carries the UTF-16 unit `character` rather than a key of the keyboard.
INPUT CharacterInput(wchar_t character, bool up, ULONG_PTR extraInfo) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = static_cast<WORD>(character);
    input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
    input.ki.dwExtraInfo = extraInfo;
    return input;
}

bool HasVisibleWindow(DWORD thread) {
    const std::vector<HWND> windows = ThreadWindows(thread);
    return std::any_of(windows.begin(), windows.end(),
                       [](HWND window) { return IsWindowVisible(window) != FALSE; });
}

GUITHREADINFO ThreadInfo(DWORD thread) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(thread, &info)) return GUITHREADINFO{};
    return info;
}

// A key pressed, repeated by the keyboard `repeats` times and released, while `held` are down;
// or, when `character` is not zero, that character typed (see TypeCharacters).
struct Stroke {
    WORD key = 0;
    std::vector<WORD> held;
    int repeats = 0;
    wchar_t character = 0;
};

void AddStroke(std::vector<INPUT>& keys, const Stroke& stroke, ULONG_PTR batch, std::size_t index) {
    ULONG_PTR modifiers = 0;
    for (const Modifier& modifier : kModifiers) {
        for (WORD h : stroke.held) {
            if (h == modifier.key) modifiers |= modifier.bit;
        }
    }
    const ULONG_PTR info = KeyInfo(batch, index, modifiers);
    if (stroke.character != 0) {
        keys.push_back(CharacterInput(stroke.character, false, info | kStrokeKey));
        keys.push_back(CharacterInput(stroke.character, true, info | kStrokeKey));
        return;
    }
    for (WORD h : stroke.held) keys.push_back(KeyInput(h, false, info));
    for (int i = 0; i <= stroke.repeats; ++i) {
        keys.push_back(KeyInput(stroke.key, false, info | kStrokeKey));
    }
    keys.push_back(KeyInput(stroke.key, true, info | kStrokeKey));
    for (auto h = stroke.held.rbegin(); h != stroke.held.rend(); ++h) {
        keys.push_back(KeyInput(*h, true, info));
    }
}

// Marks the last event of a batch (see above).
void MarkLastOfBatch(std::vector<INPUT>& events) {
    if (events.empty()) return;
    INPUT& last = events.back();
    (last.type == INPUT_KEYBOARD ? last.ki.dwExtraInfo : last.mi.dwExtraInfo) |= kLastOfBatch;
}

// Sends `events` of batch `batch` and waits until the GUI thread (whose GuiThread hook notes the
// batches) has taken them all from its queue, and so has handled them and the messages they
// posted; or until it shows no window any more, when an event ended its run.
bool SendBatch(GuiThread& gui, std::vector<INPUT> events, ULONG_PTR batch, const char* what) {
    MarkLastOfBatch(events);
    const UINT sent = SendInput(static_cast<UINT>(events.size()), events.data(), sizeof(INPUT));
    if (sent != events.size()) {
        ADD_FAILURE() << "SendInput took " << sent << " of " << events.size() << " events";
        return false;
    }
    return WaitUntil([&] { return lastBatchTaken >= batch || !HasVisibleWindow(gui.Id()); },
                     std::string("the program has taken the ") + what + " sent");
}

// Sends `strokes` as a batch and waits for it (SendBatch). Strokes held back (see above) go
// again.
void SendStrokes(GuiThread& gui, std::vector<Stroke> strokes) {
    if (strokes.empty()) return;
    if (strokes.size() > kMaxStrokes) {
        ADD_FAILURE() << "Too many keys for one batch: " << strokes.size();
        return;
    }
    for (int attempt = 0; attempt < 3; ++attempt) {
        const ULONG_PTR batch = ++batchesSent;
        std::vector<INPUT> keys;
        for (std::size_t i = 0; i < strokes.size(); ++i) AddStroke(keys, strokes[i], batch, i);
        if (!SendBatch(gui, std::move(keys), batch, "keys") || heldBackBatch != batch) return;
        strokes.erase(strokes.begin(),
                      strokes.begin() + static_cast<std::ptrdiff_t>(heldBackStroke));
    }
    ADD_FAILURE() << "The system released a modifier in the middle of the keys three times";
}

// The system's mouse position for a point of `window`'s client area, for SendInput.
INPUT MouseAt(HWND window, POINT clientPoint, DWORD flags, DWORD data = 0) {
    ClientToScreen(window, &clientPoint);
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(clientPoint.x, 65535, width > 1 ? width - 1 : 1);
    input.mi.dy = MulDiv(clientPoint.y, 65535, height > 1 ? height - 1 : 1);
    input.mi.mouseData = data;
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags;
    return input;
}

// Sends mouse input as a batch and waits until the GUI thread has taken it. Its last event, a
// button's release or the wheel, is one that the system never merges with another.
void SendMouse(GuiThread& gui, std::vector<INPUT> events) {
    const ULONG_PTR batch = ++batchesSent;
    for (INPUT& event : events) event.mi.dwExtraInfo = KeyInfo(batch, 0, 0);
    SendBatch(gui, std::move(events), batch, "mouse input");
}

}  // namespace

void ClickWithMouse(GuiThread& gui, HWND window, POINT clientPoint) {
    // Each click is a single click. One where the last was, within the double-click time, is
    // the second half of a double click, which is another thing: a dropped combo list takes no
    // item by it (Wine). So such a click waits out that time first.
    static POINT lastPlace{};
    static std::chrono::steady_clock::time_point lastTime{};
    POINT place = clientPoint;
    ClientToScreen(window, &place);
    const auto doubleClickTime = std::chrono::milliseconds(GetDoubleClickTime());
    const auto since = std::chrono::steady_clock::now() - lastTime;
    if (since < doubleClickTime &&
        std::abs(place.x - lastPlace.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
        std::abs(place.y - lastPlace.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2) {
        std::this_thread::sleep_for(doubleClickTime - since + std::chrono::milliseconds(20));
    }
    lastPlace = place;
    SendMouse(gui,
              {MouseAt(window, clientPoint, 0), MouseAt(window, clientPoint, MOUSEEVENTF_LEFTDOWN),
               MouseAt(window, clientPoint, MOUSEEVENTF_LEFTUP)});
    lastTime = std::chrono::steady_clock::now();
}

void PointWithMouse(GuiThread& gui, HWND window, POINT clientPoint) {
    // A move alone: nothing follows it in the batch that the system could merge it with.
    SendMouse(gui, {MouseAt(window, clientPoint, 0)});
}

void TurnWheel(GuiThread& gui, HWND window, POINT clientPoint, int notches) {
    SendMouse(
        gui, {MouseAt(window, clientPoint, 0), MouseAt(window, clientPoint, MOUSEEVENTF_WHEEL,
                                                       static_cast<DWORD>(notches * WHEEL_DELTA))});
}

void TypeKeys(GuiThread& gui, std::string_view text) {
    std::vector<Stroke> strokes;
    for (const char c : text) {
        const SHORT scan = VkKeyScanA(c);
        if (scan == -1) {
            ADD_FAILURE() << "No key types '" << c << "'";
            return;
        }
        strokes.push_back(
            Stroke{LOBYTE(scan),
                   (HIBYTE(scan) & 1) ? std::vector<WORD>{VK_SHIFT} : std::vector<WORD>{}, 0});
    }
    SendStrokes(gui, std::move(strokes));
}

void TypeCharacters(GuiThread& gui, std::string_view text) {
    std::vector<Stroke> strokes;
    for (const wchar_t character : Widen(text)) strokes.push_back(Stroke{0, {}, 0, character});
    SendStrokes(gui, std::move(strokes));
}

void PressKeys(GuiThread& gui, WORD key, std::initializer_list<WORD> held) {
    SendStrokes(gui, {Stroke{key, held, 0}});
}

void HoldKey(GuiThread& gui, WORD key, int repeats) {
    SendStrokes(gui, {Stroke{key, {}, repeats}});
}

void SetClipboardText(std::string_view text) {
    if (!OpenClipboard(nullptr)) {
        ADD_FAILURE() << "The clipboard could not be opened";
        return;
    }
    EmptyClipboard();
    const std::wstring wide = Widen(text);
    UniqueGlobal memory(GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t)));
    if (auto* copy = memory ? static_cast<wchar_t*>(GlobalLock(memory.Get())) : nullptr) {
        std::copy(wide.begin(), wide.end(), copy);
        copy[wide.size()] = L'\0';
        GlobalUnlock(memory.Get());
        // The clipboard owns the memory once it has taken it.
        if (SetClipboardData(CF_UNICODETEXT, memory.Get())) memory.Detach();
    }
    CloseClipboard();
}

std::string ClipboardText() {
    if (!OpenClipboard(nullptr)) return {};
    std::string text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = Narrow(chars);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL,
                             static_cast<UINT>(kTimeout.count()), &result))
        return 0;
    return static_cast<LRESULT>(result);
}

std::string ReadText(HWND window) {
    DWORD_PTR length = 0;
    const auto timeout = static_cast<UINT>(kTimeout.count());
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, timeout, &length) ||
        length == 0)
        return {};
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_NORMAL, timeout, &copied))
        return {};
    text.resize(std::min<std::size_t>(copied, length));
    return Narrow(text);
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
    HWND found = nullptr;
    WaitUntil(
        [&] {
            for (HWND window : ThreadWindows(thread)) {
                if (IsWindowVisible(window) && ReadText(window) == caption) {
                    found = window;
                    return true;
                }
            }
            return false;
        },
        "a window captioned \"" + std::string(caption) + "\" is shown");
    if (!found) return nullptr;
    if (!WaitUntil([&] { return ActiveWindow(thread) == found; },
                   "the window captioned \"" + std::string(caption) + "\" is active"))
        return nullptr;
    return found;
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

std::vector<HWND> ThreadWindows(DWORD thread) {
    std::vector<HWND> windows;
    EnumThreadWindows(
        thread,
        [](HWND window, LPARAM found) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

HWND ActiveWindow(DWORD thread) {
    return ThreadInfo(thread).hwndActive;
}

HWND FocusWindow(DWORD thread) {
    return ThreadInfo(thread).hwndFocus;
}

void FocusControl(HWND control) {
    Send(GetParent(control), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
}

void MoveMouse(HWND window, POINT point) {
    PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
}

void Click(HWND window, POINT point) {
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
}

POINT TabMiddle(HWND tab, int index) {
    RECT rect{};
    Send(tab, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void ClickTab(HWND tab, int index) {
    Click(tab, TabMiddle(tab, index));
}

std::pair<DWORD, DWORD> Selection(HWND edit) {
    DWORD start = 0;
    DWORD end = 0;
    Send(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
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

WindowWatch::WindowWatch() {
    if (watching) ADD_FAILURE() << "A second window watch on one thread";
    watching = this;
    hook.Reset(SetWindowsHookExA(WH_CBT, &WindowWatch::Hook, nullptr, GetCurrentThreadId()));
}

WindowWatch::~WindowWatch() {
    hook.Reset();
    watching = nullptr;
}

std::vector<std::string> WindowWatch::TopLevelCaptions() const {
    std::vector<std::string> captions;
    for (const Event& event : events) {
        if (event.created && !event.parent) captions.push_back(event.caption);
    }
    return captions;
}

bool WindowWatch::Record(HWND window, const CREATESTRUCTA& create) {
    const bool child = (create.style & WS_CHILD) != 0;
    const bool named = create.lpszName && !IS_INTRESOURCE(create.lpszName);
    Event event{true, window, child ? create.hwndParent : nullptr, ClassName(window),
                named ? create.lpszName : ""};
    if (!child && !refused.empty() && event.caption == refused) return false;
    events.push_back(std::move(event));
    return true;
}

void WindowWatch::RecordDestroyed(HWND window) {
    const bool child = (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) != 0;
    events.push_back(Event{false, window, child ? GetAncestor(window, GA_PARENT) : nullptr,
                           ClassName(window), ""});
}

LRESULT CALLBACK WindowWatch::Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (watching && code == HCBT_CREATEWND) {
        const CREATESTRUCTA& create = *reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
        if (!watching->Record(reinterpret_cast<HWND>(wParam), create)) return 1;
    }
    if (watching && code == HCBT_DESTROYWND)
        watching->RecordDestroyed(reinterpret_cast<HWND>(wParam));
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
        for (HWND window : ThreadWindows(thread)) {
            if (IsWindowVisible(window)) PostMessageA(window, WM_CLOSE, 0, 0);
        }
        if (waitForEnd(std::chrono::seconds(3))) return;
    }
    PostThreadMessageA(thread, WM_QUIT, 0, 0);  // ends any modal loop
}

void DropQuit() {
    MSG message;
    while (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

}  // namespace detail
}  // namespace zendral::test
