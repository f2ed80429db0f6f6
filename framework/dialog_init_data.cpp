/*
 * Turns a dialog template's packed initialisation resource into entries and sends each entry's
 * string to its control. ParseDialogInitData walks the bytes with Read, which moves the shared
 * offset only when a whole value fits. ApplyDialogInitData loads the resource by template id,
 * parses it, then sends the entries in order, stopping at the first failure, so entries already
 * sent stay in the controls.
 */
#include "framework/dialog_init_data.h"

#include <cstring>

#include "framework/module.h"
#include "framework/text.h"

namespace zendral {
namespace {

constexpr WORD kListAddString16 = 0x0401;
constexpr WORD kComboAddString16 = 0x0403;

// Reads a little-endian value at `offset` if it fits; unaligned reads are the format's norm.
template <class T>
bool Read(std::span<const std::byte> data, std::size_t& offset, T& value) {
    // The bytes left are compared rather than offset + sizeof(T), and offset never passes the end
    // because every advance is checked first.
    if (data.size() - offset < sizeof(T)) return false;
    std::memcpy(&value, data.data() + offset, sizeof(T));
    offset += sizeof(T);
    return true;
}

}  // namespace

std::optional<std::vector<DialogInitEntry>> ParseDialogInitData(std::span<const std::byte> data) {
    std::vector<DialogInitEntry> entries;
    std::size_t offset = 0;
    while (offset < data.size()) {
        WORD controlId = 0;
        if (!Read(data, offset, controlId)) return std::nullopt;
        // A zero id ends the list even if bytes follow it; those bytes are ignored.
        if (controlId == 0) break;
        WORD message16 = 0;
        DWORD length = 0;
        if (!Read(data, offset, message16) || !Read(data, offset, length)) return std::nullopt;
        // The text must lie wholly inside the data: with 10 bytes left and a count of 12 the whole
        // parse fails.
        if (data.size() - offset < length) return std::nullopt;
        UINT message = 0;
        if (message16 == kListAddString16) {
            message = LB_ADDSTRING;
        } else if (message16 == kComboAddString16) {
            message = CB_ADDSTRING;
        } else {
            return std::nullopt;
        }
        const auto* text = reinterpret_cast<const char*>(data.data() + offset);
        // strnlen stops at the first zero or after `length` bytes, so a count of 6 over "Apple\0"
        // gives "Apple", and text without a zero keeps all its bytes.
        entries.push_back({controlId, message, std::string(text, strnlen(text, length))});
        offset += length;
    }
    return entries;
}

bool ApplyDialogInitData(HWND dialog, UINT templateId) {
    const std::string_view data = LoadResourceData(kDialogInitResourceType, templateId);
    if (data.empty()) return true;  // most templates have none
    const auto entries = ParseDialogInitData(std::as_bytes(std::span(data.data(), data.size())));
    if (!entries) return false;
    for (const DialogInitEntry& entry : *entries) {
        HWND control = GetDlgItem(dialog, entry.controlId);
        if (!control) return false;
        // The wide temporary lives to the end of the full expression, so its pointer stays valid
        // for the whole synchronous send.
        const LRESULT index = SendMessageW(control, entry.message, 0,
                                           reinterpret_cast<LPARAM>(Widen(entry.text).c_str()));
        if (index < 0) return false;  // CB_ERR, CB_ERRSPACE (and the list box's equals)
    }
    return true;
}

}  // namespace zendral
