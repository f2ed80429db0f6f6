// The hand cursor that a hyperlink label shows, owned by the label that loaded it.
#pragma once

#include <string>

#include "framework/gdi.h"

namespace zendral {

// A private copy of cursor resource `resourceId` of the module file at modulePath, which is
// loaded only for its resources and released again. Empty when the file cannot be loaded, has
// no such cursor, or the copy fails. The copy is destroyed with its owner.
UniqueCursor CopyCursorFromModule(const std::string& modulePath, int resourceId);

// Where a link's pointing hand is first looked for: the old help viewer, "winhlp32.exe" in the
// Windows directory, which has carried one since before the system had its own; empty when the
// system does not tell where its Windows directory is.
std::string HandCursorModulePath();

// The resource id of the pointing hand in that module.
inline constexpr int kHandCursorResourceId = 106;

// The pointing hand of that module (HandCursorModulePath, kHandCursorResourceId). Empty when the
// module or its cursor is missing.
UniqueCursor LoadHandCursorFromModule();

// The hand a link shows: the help viewer's, or where it has none (it is a stub on current
// Windows, and missing under Wine) a copy of the system's own hand (IDC_HAND). Empty only when
// neither can be had.
UniqueCursor LoadLinkHandCursor();

}  // namespace zendral
