// The command line that hands an address to the program registered for web pages.
#pragma once

#include <string>
#include <string_view>

namespace zendral {

// The registered open command cut at its placeholder, then one blank and the address,
// which is not quoted. The cut comes just before a quoted placeholder ("%1" in double
// quotes) if there is one, otherwise at the first bare %1; without a placeholder the whole
// command is kept. Whatever followed the placeholder, further arguments included, is dropped.
//   "\"C:\\web.exe\" \"%1\"", "x:y"  ->  "\"C:\\web.exe\"  x:y"
//   "web.exe %1 -new", "x:y"         ->  "web.exe  x:y"
//   "web.exe -new", "x:y"            ->  "web.exe -new x:y"
std::string BuildBrowserCommand(std::string_view registeredCommand, std::string_view address);

}  // namespace zendral
