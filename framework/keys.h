// Keys as the window layer reads them from the messages it is offered.
#pragma once

#include <optional>

#include "framework/win32.h"

namespace zendral {

// A key pressed, with the modifiers held down as its message is taken.
struct KeyPress {
    WPARAM key = 0;
    bool shift = false;
    bool control = false;
    bool alt = false;
};

// The key press that `message` is (WM_KEYDOWN, or WM_SYSKEYDOWN with Alt or F10), or none.
inline std::optional<KeyPress> KeyPressOf(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return std::nullopt;
    return KeyPress{message.wParam, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0,
                    GetKeyState(VK_MENU) < 0};
}

}  // namespace zendral
