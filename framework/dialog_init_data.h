// The initialisation data that a dialog template may carry as a resource of type 240 with the
// template's id. The system's dialog manager ignores it; CDialog applies it.
//
// Layout, repeated until a control id of 0 (or the end of the data): WORD control id, WORD
// message (16-bit numbering: 0x0401 adds a string to a list box, 0x0403 to a combo box), DWORD
// byte count, then that many bytes: the zero-terminated 8-bit string, taken as UTF-8 (the
// resource compiler copies the script's bytes). Entries are packed, with no alignment.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/win32.h"

namespace zendral {

inline constexpr WORD kDialogInitResourceType = 240;

struct DialogInitEntry {
    WORD controlId = 0;
    UINT message = 0;  // the Win32 message to send: CB_ADDSTRING or LB_ADDSTRING
    std::string text;

    bool operator==(const DialogInitEntry&) const = default;
};

// The entries of `data`, or nothing if it is truncated or holds a message other than the
// two known ones.
std::optional<std::vector<DialogInitEntry>> ParseDialogInitData(std::span<const std::byte> data);

// Sends the entries of template `templateId`'s initialisation data, if it has any, to the
// controls of `dialog`. False if the data is malformed, a control is missing or refuses a
// string.
bool ApplyDialogInitData(HWND dialog, UINT templateId);

}  // namespace zendral
