// Facts about the running executable that the framework needs: where it lives, what it is
// called, and its string and data resources.
#pragma once

#include <string>
#include <string_view>

#include "framework/win32.h"

namespace zendral {

// The executable's module: resources (templates, strings, icons) are loaded from it, so a test
// executable that links the resource script finds them just as the program does.
HINSTANCE ModuleInstance();

// Full path of the executable file (UTF-8), whatever characters its folders' names hold.
std::string ModulePath();

// File name of the executable without its folder and extension ("Zendral" for
// C:\Apps\Zendral.exe): the application's name and the caption of its message boxes.
std::string ModuleBaseName();

// The string resource `id` of the executable, or empty text when there is none.
std::string LoadResourceString(UINT id);

// The bytes of the executable's resource `id` of the numeric, program-defined type `type`, or
// none when there is no such resource. They stay valid for the whole run: the executable's
// resources are never unloaded.
std::string_view LoadResourceData(UINT type, UINT id);

// The pure helper behind ModuleBaseName, kept apart so that it can be checked on any path.
std::string BaseNameWithoutExtension(const std::string& path);

}  // namespace zendral
