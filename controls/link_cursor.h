// The hand cursor that a hyperlink label shows, owned by the label that loaded it.
#pragma once

#include <string>

#include "framework/gdi.h"

namespace zendral {

// A private copy of cursor resource `resourceId` of the module file at modulePath, which is
// loaded only for its resources and released again. Empty when the file cannot be loaded, has
// no such cursor, or the copy fails. The copy is destroyed with its owner.
UniqueCursor CopyCursorFromModule(const std::string& modulePath, int resourceId);

// The pointing hand of the system's help viewer: cursor 106 of "winhlp32.exe" in the Windows
// directory. Empty when the help viewer or its cursor is missing.
UniqueCursor LoadHelpViewerHandCursor();

}  // namespace zendral
