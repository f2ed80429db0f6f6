// ComPtr: an owned reference to a COM interface.
#pragma once

#include "framework/unique_handle.h"

namespace zendral {

// Holds one reference to `Interface` and releases it exactly once, like the handle owners of
// unique_handle.h. A reference is taken over, never added: from the constructor, or from a call
// that hands one out through Put() or PutVoid().
//
//     ComPtr<IAccessible> object;
//     if (SUCCEEDED(AccessibleObjectFromWindow(window, OBJID_CLIENT, kIidAccessible,
//                                              object.PutVoid()))) ...
template <class Interface>
class ComPtr : public UniqueHandle<Interface*, &release::ComInterface> {
public:
    using UniqueHandle<Interface*, &release::ComInterface>::UniqueHandle;

    Interface* operator->() const { return this->Get(); }
    // Put() as `void**`, as QueryInterface and the factory functions take it.
    void** PutVoid() { return reinterpret_cast<void**>(this->Put()); }
};

}  // namespace zendral
