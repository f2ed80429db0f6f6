#include "framework/window.h"

#include <iterator>
#include <mutex>
#include <new>
#include <unordered_map>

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
// Each tied window's object, kept in the program's own memory rather than as a window property:
// every message to a dialog or a bound control asks for its object, often more than once, and a
// property is read through the window server (under Wine a round trip to another process, about
// 300 of them before the first window is painted). The lock is for the tests, which ask from a
// thread of their own.
struct TiedObjects {
    std::mutex lock;
    std::unordered_map<HWND, CWnd*> objects;
};

TiedObjects& Tied() {
    static TiedObjects tied;
    return tied;
}
}  // namespace

CWnd* CWnd::FromHandle(HWND window) {
    if (!window) return nullptr;
    TiedObjects& tied = Tied();
    const std::lock_guard held(tied.lock);
    const auto found = tied.objects.find(window);
    return found != tied.objects.end() ? found->second : nullptr;
}

bool CWnd::Attach(HWND window) {
    if (hwnd || !window) return false;
    TiedObjects& tied = Tied();
    {
        const std::lock_guard held(tied.lock);
        try {
            if (!tied.objects.try_emplace(window, this).second) return false;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    hwnd = window;
    CountOpened(HandleKind::Window);
    return true;
}

void CWnd::Detach() {
    if (!hwnd) return;
    {
        TiedObjects& tied = Tied();
        const std::lock_guard held(tied.lock);
        tied.objects.erase(hwnd);
    }
    hwnd = nullptr;
    CountClosed(HandleKind::Window);
}

}  // namespace zendral
