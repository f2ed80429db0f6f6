// Owners of system handles. Ownership is in the type: a UniqueHandle releases its handle exactly
// once and can only be moved, so a raw handle never has to be released by hand.
#pragma once

#include <utility>

#include "framework/live_handles.h"
#include "framework/win32.h"

namespace zendral {

// Owns a handle and releases it with `Release`, which is never called with a null handle. While
// it holds one, the handle counts among the live handles of its kind (live_handles.h).
template <class Handle, auto Release>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle owned) : handle(owned) { CountTaken(); }
    UniqueHandle(UniqueHandle&& other) noexcept : handle(other.Detach()) { CountTaken(); }
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) Reset(other.Detach());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() { Reset(); }

    Handle Get() const {
        CountPut();
        return handle;
    }
    explicit operator bool() const { return Get() != nullptr; }
    // Gives up ownership without releasing.
    Handle Detach() {
        CountPut();
        if (handle) CountClosed(kHandleKindOf<Release>);
        return std::exchange(handle, nullptr);
    }
    void Reset(Handle replacement = nullptr) {
        CountPut();
        if (handle) {
            CountClosed(kHandleKindOf<Release>);
            Release(handle);
        }
        handle = replacement;
        CountTaken();
    }
    // The slot for a call that hands out a handle through a pointer; whatever was owned is
    // released first. The handle handed out is counted when the owner is next used.
    Handle* Put() {
        Reset();
        put = true;
        return &handle;
    }

private:
    void CountTaken() const {
        if (handle) CountOpened(kHandleKindOf<Release>);
    }
    // Counts a handle that a call wrote through Put().
    void CountPut() const {
        if (put) {
            put = false;
            CountTaken();
        }
    }

    Handle handle = nullptr;
    mutable bool put = false;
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

template <>
inline constexpr HandleKind kHandleKindOf<&release::Module> = HandleKind::Module;
template <>
inline constexpr HandleKind kHandleKindOf<&release::RegistryKey> = HandleKind::RegistryKey;
template <>
inline constexpr HandleKind kHandleKindOf<&release::KernelObject> = HandleKind::KernelObject;
template <>
inline constexpr HandleKind kHandleKindOf<&release::GdiObject> = HandleKind::GdiObject;
template <>
inline constexpr HandleKind kHandleKindOf<&release::Cursor> = HandleKind::Cursor;
template <>
inline constexpr HandleKind kHandleKindOf<&release::ComInterface> = HandleKind::ComInterface;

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
