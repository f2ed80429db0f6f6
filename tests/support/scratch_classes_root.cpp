/*
 * Gives the test process a private HKEY_CLASSES_ROOT: a volatile key under HKEY_CURRENT_USER,
 * named for the process, onto which the predefined key is remapped. Key makes the scratch key and
 * deletes it again, and Remap installs and removes the mapping. Clear, CreateKey and the setters
 * write below the root through OpenCreated. Every registry call whose failure matters goes through
 * Check, which throws std::runtime_error naming the step and the status code.
 */
#include "tests/support/scratch_classes_root.h"

#include <stdexcept>

#include "framework/text.h"

namespace zendral::test {
namespace {

constexpr const char* kTestsKey = "Software\\ZendralTests";

void Check(LONG status, const char* what) {
    if (status != ERROR_SUCCESS) {
        throw std::runtime_error(std::string(what) + " failed with " + std::to_string(status));
    }
}

UniqueRegistryKey CreateVolatileKey(HKEY parent, const std::string& path, const char* what) {
    UniqueRegistryKey key;
    Check(RegCreateKeyExA(parent, path.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                          nullptr, key.Put(), nullptr),
          what);
    return key;
}

}  // namespace

ScratchClassesRoot::Key::Key()
    : path(std::string(kTestsKey) + "\\Classes-" + std::to_string(GetCurrentProcessId())) {
    // The parent's handle is dropped at once; only the key's existence is needed for the next
    // call.
    CreateVolatileKey(HKEY_CURRENT_USER, kTestsKey, "creating the tests' key");
    key = CreateVolatileKey(HKEY_CURRENT_USER, path, "creating the scratch classes root");
}

ScratchClassesRoot::Key::~Key() {
    // A null subkey deletes everything below the key but not the key itself, so the handle is
    // closed and the key is then deleted by its path. Failures are ignored here, so the destructor
    // never throws.
    RegDeleteTreeA(key.Get(), nullptr);
    key.Reset();
    RegDeleteKeyA(HKEY_CURRENT_USER, path.c_str());
}

ScratchClassesRoot::Remap::Remap(HKEY root) {
    Check(RegOverridePredefKey(HKEY_CLASSES_ROOT, root), "overriding HKEY_CLASSES_ROOT");
}

ScratchClassesRoot::Remap::~Remap() {
    // A null key restores the default mapping.
    RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
}

ScratchClassesRoot::ScratchClassesRoot() = default;

UniqueRegistryKey ScratchClassesRoot::OpenCreated(const std::string& path) {
    return CreateVolatileKey(root.Get(), path, ("creating " + path).c_str());
}

void ScratchClassesRoot::Clear() {
    // Only the contents go; the root key stays, so the mapping stays valid.
    Check(RegDeleteTreeA(root.Get(), nullptr), "clearing the scratch classes root");
}

void ScratchClassesRoot::CreateKey(const std::string& path) {
    // The handle is closed at once; only the key is kept.
    OpenCreated(path);
}

// Stored through the wide interface, so that the text holds any language.
void ScratchClassesRoot::SetDefault(const std::string& path, const std::string& text) {
    const std::wstring wide = Widen(text);
    const UniqueRegistryKey key = OpenCreated(path);
    // The size counts the terminator in bytes: "ab" gives 3 wchar_t, 6 bytes.
    Check(RegSetValueExW(key.Get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                         static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t))),
          ("setting the default value of " + path).c_str());
}

void ScratchClassesRoot::SetDefaultRaw(const std::string& path, DWORD type, const void* data,
                                       DWORD size) {
    const UniqueRegistryKey key = OpenCreated(path);
    Check(RegSetValueExA(key.Get(), nullptr, 0, type, static_cast<const BYTE*>(data), size),
          ("setting the default value of " + path).c_str());
}

void ScratchClassesRoot::RegisterScheme(const std::string& scheme, const std::string& openCommand) {
    // For scheme "demo" this gives demo's default "URL:demo", an empty "URL Protocol" value, and
    // demo\shell\open\command set to the command.
    SetDefault(scheme, "URL:" + scheme);
    const UniqueRegistryKey key = OpenCreated(scheme);
    Check(
        RegSetValueExA(key.Get(), "URL Protocol", 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1),
        "marking a URL scheme");
    SetDefault(scheme + "\\shell\\open\\command", openCommand);
}

}  // namespace zendral::test
