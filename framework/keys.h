// Keys as the window layer reads them from the messages it is offered, and the chords a program
// names its keys by.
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
    // The keyboard's repeat of a key held down, not a new press.
    bool repeated = false;
};

// The key press that `message` is (WM_KEYDOWN, or WM_SYSKEYDOWN with Alt or F10), or none.
inline std::optional<KeyPress> KeyPressOf(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return std::nullopt;
    // Bit 30 of the message's lParam: the key was already down.
    return KeyPress{message.wParam, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0,
                    GetKeyState(VK_MENU) < 0, (message.lParam & (LPARAM{1} << 30)) != 0};
}

// The modifiers of a chord, as bits.
enum KeyModifier : unsigned {
    kNoModifier = 0,
    kShiftKey = 1,
    kControlKey = 2,
    kAltKey = 4,
};

// A key with the modifiers it is pressed with: those of `held` down, those of `either` down or
// up, every other up.
//   {VK_TAB, kControlKey}                    Ctrl+Tab, not Ctrl+Shift+Tab
//   {'A', kControlKey, kShiftKey}            Ctrl+A and Ctrl+Shift+A
//   {VK_RETURN, kNoModifier, kShiftKey | kControlKey}   Enter, with Shift or Ctrl too, not Alt
struct KeyChord {
    WPARAM key = 0;
    unsigned held = kNoModifier;
    unsigned either = kNoModifier;

    constexpr bool Matches(const KeyPress& press) const {
        const unsigned down = (press.shift ? kShiftKey : 0u) | (press.control ? kControlKey : 0u) |
                              (press.alt ? kAltKey : 0u);
        return press.key == key && (down & ~either) == held;
    }
};

}  // namespace zendral
