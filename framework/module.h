// Facts about the running executable that the framework needs: where it lives, what it is
// called, and its string resources.
#pragma once

#include <string>

#include "framework/win32.h"

namespace zendral {

// The executable's module: resources (templates, strings, icons) are loaded from it, so a test
// executable that links the resource script finds them just as the program does.
HINSTANCE ModuleInstance();

// Full path of the executable file.
std::string ModulePath();

// File name of the executable without its folder and extension ("Zendral" for
// C:\Apps\Zendral.exe): the application's name and the caption of its message boxes.
std::string ModuleBaseName();

// The executable's path with its extension replaced by ".HLP" (appended when it has none).
std::string HelpFilePath();

// The string resource `id` of the executable, or empty text when there is none.
std::string LoadResourceString(UINT id);

// Pure helpers behind ModuleBaseName and HelpFilePath, kept apart so that they can be checked
// on any path.
std::string BaseNameWithoutExtension(const std::string& path);
std::string ReplaceExtension(const std::string& path, const std::string& extension);

}  // namespace zendral
