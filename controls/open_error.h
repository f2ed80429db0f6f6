// What the user is told when an address cannot be opened.
#pragma once

#include <string>

namespace zendral {

// Result of OpenAddress when the command line for the registered web browser would exceed
// what Windows accepts; nothing is run. Negative, so that it can never be mistaken for a
// result of ShellExecute or WinExec (0 to 32 for their failures).
inline constexpr int kOpenErrorCommandTooLong = -1;

// "Unable to open hyperlink:" and a blank line, then the explanation of the code, which is
// a failure result of ShellExecute, of WinExec or of OpenAddress. A code without an
// explanation of its own reads "Unknown Error (<code>) occurred.".
std::string OpenErrorText(int code);

// Shows OpenErrorText(code) in the application's message box (captioned with its name) with the
// exclamation icon and an OK button, and returns when the user has closed it.
void ReportOpenError(int code);

}  // namespace zendral
