// The program's message box, captioned with the application's name.
#pragma once

#include <windows.h>

#include <string>

namespace zendral {

// The executable's file name without its folder and extension ("Zendral" for
// "C:\Apps\Zendral.exe").
std::string ApplicationName();

// MessageBoxA with the given text and type, captioned with ApplicationName(), owned by the
// thread's active window (if any). Returns the button that closed it.
int ShowAppMessageBox(const std::string& text, UINT type);

}  // namespace zendral
