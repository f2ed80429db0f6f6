#include "framework/window.h"

#include <iterator>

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
constexpr wchar_t kObjectProperty[] = L"Zendral.CWnd";
}  // namespace

CWnd* CWnd::FromHandle(HWND window) {
    return window ? static_cast<CWnd*>(GetPropW(window, kObjectProperty)) : nullptr;
}

bool CWnd::Attach(HWND window) {
    if (hwnd || !window || FromHandle(window)) return false;
    if (!SetPropW(window, kObjectProperty, this)) return false;
    hwnd = window;
    CountOpened(HandleKind::Window);
    return true;
}

void CWnd::Detach() {
    if (!hwnd) return;
    RemovePropW(hwnd, kObjectProperty);
    hwnd = nullptr;
    CountClosed(HandleKind::Window);
}

}  // namespace zendral
