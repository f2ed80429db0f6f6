#include "framework/text.h"

#include <climits>
#include <stdexcept>

#include "framework/win32.h"

namespace zendral {
namespace {

// The system's functions count in int: longer text than that is never a window's.
int CountOf(std::size_t size) {
    if (size > static_cast<std::size_t>(INT_MAX)) throw std::length_error("text too long");
    return static_cast<int>(size);
}

}  // namespace

// Without MB_ERR_INVALID_CHARS the system puts U+FFFD for each malformed sequence, as the
// contract asks, rather than failing the whole text.
std::wstring Widen(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int size = CountOf(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    const int written = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    wide.resize(static_cast<std::size_t>(written > 0 ? written : 0));
    return wide;
}

std::string Narrow(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    const int size = CountOf(utf16.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return {};
    std::string narrow(static_cast<std::size_t>(length), '\0');
    const int written = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, narrow.data(), length,
                                            nullptr, nullptr);
    narrow.resize(static_cast<std::size_t>(written > 0 ? written : 0));
    return narrow;
}

}  // namespace zendral
