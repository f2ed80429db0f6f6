#include "controls/registry_default.h"

#include <utility>

#include "framework/lazy_functions.h"
#include "framework/text.h"
#include "framework/unique_handle.h"

namespace zendral {
namespace {

// Registry text may or may not carry its terminating zero; anything from the first zero on
// is not part of the text.
std::wstring TextFromRegistryCharacters(std::wstring characters) {
    if (const auto zero = characters.find(L'\0'); zero != std::wstring::npos)
        characters.resize(zero);
    return characters;
}

LONG ExpandEnvironment(const std::wstring& text, std::wstring& expanded) {
    const DWORD needed = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
    if (needed == 0) return static_cast<LONG>(GetLastError());
    std::wstring buffer(needed, L'\0');
    const DWORD written = ExpandEnvironmentStringsW(text.c_str(), buffer.data(), needed);
    if (written == 0 || written > needed) return ERROR_INVALID_DATA;
    expanded = TextFromRegistryCharacters(std::move(buffer));
    return ERROR_SUCCESS;
}

LONG QueryDefaultText(HKEY key, std::wstring& text) {
    DWORD type = REG_NONE;
    DWORD size = 0;
    LONG status = lazy::RegQueryValueExW(key, nullptr, nullptr, &type, nullptr, &size);
    if (status != ERROR_SUCCESS) return status;
    if (type != REG_SZ && type != REG_EXPAND_SZ) return ERROR_INVALID_DATA;

    // The size is in bytes; an odd last byte is no character.
    std::wstring characters((size + 1) / sizeof(wchar_t), L'\0');
    if (size > 0) {
        // A value that grew since its size was asked for fails here with ERROR_MORE_DATA.
        status = lazy::RegQueryValueExW(key, nullptr, nullptr, &type,
                                        reinterpret_cast<BYTE*>(characters.data()), &size);
        if (status != ERROR_SUCCESS) return status;
        if (type != REG_SZ && type != REG_EXPAND_SZ) return ERROR_INVALID_DATA;
        characters.resize(size / sizeof(wchar_t));
    }
    characters = TextFromRegistryCharacters(std::move(characters));
    if (type == REG_EXPAND_SZ) return ExpandEnvironment(characters, text);
    text = std::move(characters);
    return ERROR_SUCCESS;
}

}  // namespace

LONG ReadRegistryDefault(HKEY root, const std::string& keyPath, std::string& out) {
    UniqueRegistryKey key;
    LONG status = lazy::RegOpenKeyExW(root, Widen(keyPath).c_str(), 0, KEY_QUERY_VALUE, key.Put());
    if (status != ERROR_SUCCESS) return status;
    std::wstring text;
    status = QueryDefaultText(key.Get(), text);
    if (status == ERROR_SUCCESS) out = Narrow(text);
    return status;
}

}  // namespace zendral
