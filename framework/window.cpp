#include "framework/window.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <new>
#include <vector>

#include "framework/live_handles.h"
#include "framework/text.h"

namespace zendral {

std::string WindowText(HWND window) {
    if (!window) return {};
    const int length = GetWindowTextLengthW(window);
    if (length <= 0) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return Narrow(text);
}

bool IsOfClass(HWND window, const wchar_t* className) {
    // One character more than any class name compared, so that a longer name never matches.
    wchar_t name[64]{};
    return window && GetClassNameW(window, name, static_cast<int>(std::size(name))) > 0 &&
           lstrcmpiW(name, className) == 0;
}

std::string CWnd::Text() const {
    return WindowText(hwnd);
}

void CWnd::SetText(const std::string& text) const {
    if (hwnd) SetWindowTextW(hwnd, Widen(text).c_str());
}

LRESULT CWnd::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return hwnd ? SendMessageW(hwnd, message, wParam, lParam) : 0;
}

LONG_PTR CWnd::Style() const {
    return hwnd ? GetWindowLongPtrW(hwnd, GWL_STYLE) : 0;
}

RECT CWnd::ClientRect() const {
    RECT rect{};
    if (hwnd) GetClientRect(hwnd, &rect);
    return rect;
}

HWND CWnd::Item(int id) const {
    return hwnd ? GetDlgItem(hwnd, id) : nullptr;
}

bool CWnd::PreTranslateMessage(MSG&) {
    return false;
}

namespace {
class HeldLock {
public:
    explicit HeldLock(SRWLOCK& held) : lock(held) { AcquireSRWLockExclusive(&lock); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    ~HeldLock() { ReleaseSRWLockExclusive(&lock); }

private:
    SRWLOCK& lock;
};

// Each tied window's object, kept in the program's own memory rather than as a window property:
// every message to a dialog or a bound control asks for its object, often more than once, and a
// property is read through the window server (under Wine a round trip to another process, about
// 300 of them before the first window is painted). A few dozen windows are tied at a time, so a
// sorted list serves. The lock is for the tests, which ask from a thread of their own; it is the
// system's, as std::mutex would bring the POSIX threads library into the program.
class TiedObjects {
public:
    CWnd* Find(HWND window) {
        const HeldLock held(lock);
        const auto at = Place(window);
        return at != ties.end() && at->window == window ? at->object : nullptr;
    }
    // False when `window` is tied already or there is no memory for the tie.
    bool Tie(HWND window, CWnd* object) {
        const HeldLock held(lock);
        const auto at = Place(window);
        if (at != ties.end() && at->window == window) return false;
        try {
            ties.insert(at, Tied{window, object});
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }
    void Cut(HWND window) {
        const HeldLock held(lock);
        const auto at = Place(window);
        if (at != ties.end() && at->window == window) ties.erase(at);
    }

private:
    struct Tied {
        HWND window;
        CWnd* object;
    };
    std::vector<Tied>::iterator Place(HWND window) {
        return std::ranges::lower_bound(ties, window, std::less<>{}, &Tied::window);
    }

    SRWLOCK lock = SRWLOCK_INIT;
    std::vector<Tied> ties;  // in the order of their windows' handles
};

TiedObjects& Ties() {
    static TiedObjects ties;
    return ties;
}
}  // namespace

CWnd* CWnd::FromHandle(HWND window) {
    return window ? Ties().Find(window) : nullptr;
}

bool CWnd::Attach(HWND window) {
    if (hwnd || !window || !Ties().Tie(window, this)) return false;
    hwnd = window;
    CountOpened(HandleKind::Window);
    return true;
}

void CWnd::Detach() {
    if (!hwnd) return;
    Ties().Cut(hwnd);
    hwnd = nullptr;
    CountClosed(HandleKind::Window);
}

}  // namespace zendral
