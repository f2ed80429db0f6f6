#include "framework/module.h"

#include "framework/system_calls.h"
#include "framework/text.h"

namespace zendral {
namespace {

// Index of the character after the last folder separator.
std::size_t FileNameStart(const std::string& path) {
    const auto separator = path.find_last_of("\\/:");
    return separator == std::string::npos ? 0 : separator + 1;
}

// Index of the extension's dot within the file name, or npos.
std::size_t ExtensionDot(const std::string& path) {
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || dot < FileNameStart(path)) return std::string::npos;
    return dot;
}

}  // namespace

HINSTANCE ModuleInstance() {
    return GetModuleHandleW(nullptr);
}

std::string ModulePath() {
    // Long paths: grow until the name fits.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) {
            buffer.resize(length);
            return Narrow(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string BaseNameWithoutExtension(const std::string& path) {
    const auto start = FileNameStart(path);
    const auto dot = ExtensionDot(path);
    return path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
}

std::string ModuleBaseName() {
    return BaseNameWithoutExtension(ModulePath());
}

std::string LoadResourceString(UINT id) {
    // With no room given, the system hands out the string where it lies in the resource, whole
    // and not terminated.
    const wchar_t* text = nullptr;
    const int length = sys::LoadStringW(ModuleInstance(), id, reinterpret_cast<LPWSTR>(&text), 0);
    return length > 0 && text ? Narrow(std::wstring_view(text, static_cast<std::size_t>(length)))
                              : std::string();
}

std::string_view LoadResourceData(UINT type, UINT id) {
    // A resource of the executable needs no FreeResource: it lives as long as the process.
    HRSRC found =
        sys::FindResourceW(ModuleInstance(), MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(type));
    if (!found) return {};
    HGLOBAL loaded = LoadResource(ModuleInstance(), found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return {};
    return {static_cast<const char*>(bytes), SizeofResource(ModuleInstance(), found)};
}

}  // namespace zendral
