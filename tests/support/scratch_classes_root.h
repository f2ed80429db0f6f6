// Gives the test process a private, empty HKEY_CLASSES_ROOT for as long as the object lives.
#pragma once

#include <string>

#include "framework/unique_handle.h"

namespace zendral::test {

// HKEY_CLASSES_ROOT is remapped (RegOverridePredefKey) onto a fresh volatile key under
// HKEY_CURRENT_USER, for every thread of this process, the shell's own look-ups included.
// Nothing of the machine's file associations is read or changed: with the scratch root empty,
// the shell can open no address at all until a test registers something. Child processes keep
// the real classes. The scratch key is deleted again on destruction (and, being volatile,
// does not outlive the session even if the test crashes). The constructor throws when the
// root cannot be made or mapped, leaving neither key nor mapping behind.
class ScratchClassesRoot {
public:
    ScratchClassesRoot();
    ScratchClassesRoot(const ScratchClassesRoot&) = delete;
    ScratchClassesRoot& operator=(const ScratchClassesRoot&) = delete;

    // Removes everything registered so far.
    void Clear();
    // Creates the key (and the keys above it) under the scratch root.
    void CreateKey(const std::string& path);
    // Creates the key and sets its default value to the text (UTF-8), as REG_SZ.
    void SetDefault(const std::string& path, const std::string& text);
    // Creates the key and sets its default value to raw data of any type.
    void SetDefaultRaw(const std::string& path, DWORD type, const void* data, DWORD size);
    // Registers a URL scheme whose open command is the given command line.
    void RegisterScheme(const std::string& scheme, const std::string& openCommand);

private:
    // The scratch key, deleted with everything below it when the object goes.
    class Key {
    public:
        Key();
        Key(const Key&) = delete;
        Key& operator=(const Key&) = delete;
        ~Key();
        HKEY Get() const { return key.Get(); }

    private:
        std::string path;
        UniqueRegistryKey key;
    };
    // HKEY_CLASSES_ROOT mapped onto `root` while the object lives.
    class Remap {
    public:
        explicit Remap(HKEY root);
        Remap(const Remap&) = delete;
        Remap& operator=(const Remap&) = delete;
        ~Remap();
    };

    UniqueRegistryKey OpenCreated(const std::string& path);

    // In this order: a mapping that cannot be made leaves the key to be deleted.
    Key root;
    Remap remap{root.Get()};
};

}  // namespace zendral::test
