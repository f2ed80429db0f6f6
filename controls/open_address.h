// Opens an address (a web page, a mailto address, ...) with whatever the system runs for it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace zendral {

// The longest command line, terminating zero included, that Windows can start a program with.
inline constexpr std::size_t kMaxCommandLineSize = 32767;

// Asks the shell to "open" the address; when the shell cannot, falls back on
// OpenWithRegisteredBrowser. Returns a value above 32 on success. On failure: the shell's
// result when no usable browser is registered, otherwise what the fallback returned.
int OpenAddress(const std::string& address, int showCommand);

// Starts the open command registered for the ".htm" class (normally the web browser) with the
// address appended (see BuildBrowserCommand), with showCommand, and returns what WinExec would
// (above 32 on success; it is started through the wide CreateProcessW). Returns
// kOpenErrorCommandTooLong, running nothing, when the command line would exceed
// kMaxCommandLineSize. Returns nothing when no usable command is registered: a key that is missing,
// or whose default value is missing, empty or not text.
std::optional<int> OpenWithRegisteredBrowser(const std::string& address, int showCommand);

}  // namespace zendral
