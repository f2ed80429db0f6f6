#include "tests/support/scratch_classes_root.h"

#include <stdexcept>

namespace zendral::test {
namespace {

void Check(LONG status, const char* what) {
    if (status != ERROR_SUCCESS) {
        throw std::runtime_error(std::string(what) + " failed with " + std::to_string(status));
    }
}

}  // namespace

ScratchClassesRoot::ScratchClassesRoot()
    : keyPath("Software\\ZendralTests\\Classes-" + std::to_string(GetCurrentProcessId())) {
    HKEY parent = nullptr;
    Check(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\ZendralTests", 0, nullptr,
                          REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &parent, nullptr),
          "creating the tests' key");
    RegCloseKey(parent);
    Check(RegCreateKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, REG_OPTION_VOLATILE,
                          KEY_ALL_ACCESS, nullptr, &root, nullptr),
          "creating the scratch classes root");
    Check(RegOverridePredefKey(HKEY_CLASSES_ROOT, root), "overriding HKEY_CLASSES_ROOT");
}

ScratchClassesRoot::~ScratchClassesRoot() {
    RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
    RegDeleteTreeA(root, nullptr);
    RegCloseKey(root);
    RegDeleteKeyA(HKEY_CURRENT_USER, keyPath.c_str());
}

HKEY ScratchClassesRoot::OpenCreated(const std::string& path) {
    HKEY key = nullptr;
    Check(RegCreateKeyExA(root, path.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                          nullptr, &key, nullptr),
          ("creating " + path).c_str());
    return key;
}

void ScratchClassesRoot::Clear() {
    Check(RegDeleteTreeA(root, nullptr), "clearing the scratch classes root");
}

void ScratchClassesRoot::CreateKey(const std::string& path) {
    RegCloseKey(OpenCreated(path));
}

void ScratchClassesRoot::SetDefault(const std::string& path, const std::string& text) {
    SetDefaultRaw(path, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
}

void ScratchClassesRoot::SetDefaultRaw(const std::string& path, DWORD type, const void* data,
                                       DWORD size) {
    HKEY key = OpenCreated(path);
    const LONG status = RegSetValueExA(key, nullptr, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
    Check(status, ("setting the default value of " + path).c_str());
}

void ScratchClassesRoot::RegisterScheme(const std::string& scheme, const std::string& openCommand) {
    SetDefault(scheme, "URL:" + scheme);
    HKEY key = OpenCreated(scheme);
    const LONG status =
        RegSetValueExA(key, "URL Protocol", 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1);
    RegCloseKey(key);
    Check(status, "marking a URL scheme");
    SetDefault(scheme + "\\shell\\open\\command", openCommand);
}

}  // namespace zendral::test
