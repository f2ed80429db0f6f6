// Owners of system handles. Ownership is in the type: a UniqueHandle releases its handle exactly
// once and can only be moved, so a raw handle never has to be released by hand.
#pragma once

#include <utility>

#include "framework/win32.h"

namespace zendral {

// Owns a handle and releases it with `Release`, which is never called with a null handle.
template <class Handle, auto Release>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle owned) : handle(owned) {}
    UniqueHandle(UniqueHandle&& other) noexcept : handle(other.Detach()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) Reset(other.Detach());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() { Reset(); }

    Handle Get() const { return handle; }
    explicit operator bool() const { return handle != nullptr; }
    // Gives up ownership without releasing.
    Handle Detach() { return std::exchange(handle, nullptr); }
    void Reset(Handle replacement = nullptr) {
        if (handle) Release(handle);
        handle = replacement;
    }
    // The slot for a call that hands out a handle through a pointer; whatever was owned is
    // released first.
    Handle* Put() {
        Reset();
        return &handle;
    }

private:
    Handle handle = nullptr;
};

// How each kind of handle is given back (the GDI owners are in gdi.h).
namespace release {
inline void Module(HMODULE module) {
    FreeLibrary(module);
}
// Through the registry's library as loaded on first use (lazy_functions.h), which opened the key.
void RegistryKey(HKEY key);
inline void KernelObject(HANDLE object) {
    CloseHandle(object);
}
inline void GdiObject(HGDIOBJ object) {
    DeleteObject(object);
}
inline void Cursor(HCURSOR cursor) {
    DestroyCursor(cursor);
}
inline void ComInterface(IUnknown* object) {
    object->Release();
}
}  // namespace release

// A module loaded with LoadLibrary*.
using UniqueModule = UniqueHandle<HMODULE, &release::Module>;
// An opened registry key (never one of the predefined roots, which are not closed).
using UniqueRegistryKey = UniqueHandle<HKEY, &release::RegistryKey>;
// A kernel object: event, mutex, job, process, thread.
using UniqueKernelHandle = UniqueHandle<HANDLE, &release::KernelObject>;

// An open file, as CreateFile gives it: INVALID_HANDLE_VALUE, not null, is its failure.
class UniqueFile : public UniqueKernelHandle {
public:
    explicit UniqueFile(HANDLE opened)
        : UniqueKernelHandle(opened == INVALID_HANDLE_VALUE ? nullptr : opened) {}
};

}  // namespace zendral
