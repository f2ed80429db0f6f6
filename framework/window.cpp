#include "framework/window.h"

namespace zendral {

std::string WindowText(HWND window) {
    if (!window) return {};
    const int length = GetWindowTextLengthA(window);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = GetWindowTextA(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

bool IsOfClass(HWND window, const char* className) {
    // One character more than any class name compared, so that a longer name never matches.
    char name[64]{};
    return window && GetClassNameA(window, name, sizeof name) > 0 &&
           lstrcmpiA(name, className) == 0;
}

std::string CWnd::Text() const {
    return WindowText(hwnd);
}

void CWnd::SetText(const std::string& text) const {
    if (hwnd) SetWindowTextA(hwnd, text.c_str());
}

LRESULT CWnd::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return hwnd ? SendMessageA(hwnd, message, wParam, lParam) : 0;
}

LONG_PTR CWnd::Style() const {
    return hwnd ? GetWindowLongPtrA(hwnd, GWL_STYLE) : 0;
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
constexpr char kObjectProperty[] = "Zendral.CWnd";
}  // namespace

CWnd* CWnd::FromHandle(HWND window) {
    return window ? static_cast<CWnd*>(GetPropA(window, kObjectProperty)) : nullptr;
}

bool CWnd::Attach(HWND window) {
    if (hwnd || !window || FromHandle(window)) return false;
    if (!SetPropA(window, kObjectProperty, this)) return false;
    hwnd = window;
    return true;
}

void CWnd::Detach() {
    if (!hwnd) return;
    RemovePropA(hwnd, kObjectProperty);
    hwnd = nullptr;
}

}  // namespace zendral
