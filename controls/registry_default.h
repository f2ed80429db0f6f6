// Reads the default (unnamed) text value of a registry key.
#pragma once

#include "framework/win32.h"

#include <string>

namespace zendral {

// Opens keyPath under root for reading and stores the key's default value in out.
// Returns ERROR_SUCCESS, or the error code of the open or of the read; out is left untouched
// on any failure. A key without a default value, or whose default value is not text, counts
// as a failed read. Values of any length are read in full; REG_EXPAND_SZ values are expanded.
// Paths and values are UTF-8, read through the wide interfaces.
// keyPath and out may be the same string.
LONG ReadRegistryDefault(HKEY root, const std::string& keyPath, std::string& out);

}  // namespace zendral
