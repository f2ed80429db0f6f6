// ComPtr: an owned reference to a COM interface.
#pragma once

#include <utility>

#include "framework/unique_handle.h"

namespace zendral {

// Holds one reference to `Interface` and releases it exactly once (release::ComInterface); it
// can only be moved, like the handle owners of unique_handle.h. A reference is taken over, never
// added: from the constructor, or from a call that hands one out through Put().
//
//     ComPtr<IAccessible> object;
//     if (SUCCEEDED(AccessibleObjectFromWindow(window, OBJID_CLIENT, kIidAccessible,
//                                              object.PutVoid()))) ...
template <class Interface>
class ComPtr {
public:
    ComPtr() = default;
    explicit ComPtr(Interface* taken) noexcept : pointer(taken) {}
    ComPtr(ComPtr&& other) noexcept : pointer(other.Detach()) {}
    ComPtr& operator=(ComPtr&& other) noexcept {
        if (this != &other) Reset(other.Detach());
        return *this;
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ~ComPtr() { Reset(); }

    Interface* Get() const noexcept { return pointer; }
    Interface* operator->() const noexcept { return pointer; }
    explicit operator bool() const noexcept { return pointer != nullptr; }

    // Gives up the reference without releasing it.
    Interface* Detach() noexcept { return std::exchange(pointer, nullptr); }
    void Reset(Interface* taken = nullptr) noexcept {
        if (pointer) release::ComInterface(pointer);
        pointer = taken;
    }
    // The slot for a call that hands out a reference; whatever was held is released first.
    Interface** Put() noexcept {
        Reset();
        return &pointer;
    }
    // The same as `void**`, as QueryInterface and the factory functions take it.
    void** PutVoid() noexcept { return reinterpret_cast<void**>(Put()); }

private:
    Interface* pointer = nullptr;
};

}  // namespace zendral
