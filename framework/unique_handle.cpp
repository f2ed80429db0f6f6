/*
 * Releases a UniqueRegistryKey's key by handing it to lazy::RegCloseKey.
 */
#include "framework/unique_handle.h"

#include "framework/lazy_functions.h"

namespace zendral::release {

void RegistryKey(HKEY key) {
    lazy::RegCloseKey(key);
}

}  // namespace zendral::release
