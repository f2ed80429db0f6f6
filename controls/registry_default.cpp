#include "controls/registry_default.h"

#include <cstring>
#include <utility>

#include "framework/unique_handle.h"

namespace zendral {
namespace {

// Registry text may or may not carry its terminating zero; anything from the first zero on
// is not part of the text.
std::string TextFromRegistryBytes(const std::string& bytes) {
    return bytes.substr(0, std::strlen(bytes.c_str()));
}

LONG ExpandEnvironment(const std::string& text, std::string& expanded) {
    const DWORD needed = ExpandEnvironmentStringsA(text.c_str(), nullptr, 0);
    if (needed == 0) return static_cast<LONG>(GetLastError());
    std::string buffer(needed, '\0');
    const DWORD written = ExpandEnvironmentStringsA(text.c_str(), buffer.data(), needed);
    if (written == 0 || written > needed) return ERROR_INVALID_DATA;
    expanded = TextFromRegistryBytes(buffer);
    return ERROR_SUCCESS;
}

LONG QueryDefaultText(HKEY key, std::string& text) {
    DWORD type = REG_NONE;
    DWORD size = 0;
    LONG status = RegQueryValueExA(key, nullptr, nullptr, &type, nullptr, &size);
    if (status != ERROR_SUCCESS) return status;
    if (type != REG_SZ && type != REG_EXPAND_SZ) return ERROR_INVALID_DATA;

    std::string bytes(size, '\0');
    if (size > 0) {
        // A value that grew since its size was asked for fails here with ERROR_MORE_DATA.
        status = RegQueryValueExA(key, nullptr, nullptr, &type,
                                  reinterpret_cast<BYTE*>(bytes.data()), &size);
        if (status != ERROR_SUCCESS) return status;
        if (type != REG_SZ && type != REG_EXPAND_SZ) return ERROR_INVALID_DATA;
        bytes.resize(size);
    }
    if (type == REG_EXPAND_SZ) return ExpandEnvironment(TextFromRegistryBytes(bytes), text);
    text = TextFromRegistryBytes(bytes);
    return ERROR_SUCCESS;
}

}  // namespace

LONG ReadRegistryDefault(HKEY root, const std::string& keyPath, std::string& out) {
    UniqueRegistryKey key;
    LONG status = RegOpenKeyExA(root, keyPath.c_str(), 0, KEY_QUERY_VALUE, key.Put());
    if (status != ERROR_SUCCESS) return status;
    std::string text;
    status = QueryDefaultText(key.Get(), text);
    if (status == ERROR_SUCCESS) out = std::move(text);
    return status;
}

}  // namespace zendral
