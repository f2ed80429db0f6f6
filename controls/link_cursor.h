// The hand cursor that a hyperlink label shows, owned by the label that loaded it.
#pragma once

#include <string>

#include "framework/gdi.h"

namespace zendral {

// A private copy of cursor resource `resourceId` of the module file at modulePath, which is
// loaded only for its resources and released again. Empty when the file cannot be loaded, has
// no such cursor, or the copy fails. The copy is destroyed with its owner.
UniqueCursor CopyCursorFromModule(const std::string& modulePath, int resourceId);

// The system's help viewer: "winhlp32.exe" in the Windows directory; empty when the system does
// not tell where its Windows directory is.
std::string HelpViewerPath();

// The resource id of the help viewer's pointing hand.
inline constexpr int kHelpViewerHandCursorId = 106;

// The pointing hand of the system's help viewer (HelpViewerPath, kHelpViewerHandCursorId).
// Empty when the help viewer or its cursor is missing.
UniqueCursor LoadHelpViewerHandCursor();

// The hand a link shows: the help viewer's, or where it has none (it is a stub on current
// Windows, and missing under Wine) a copy of the system's own hand (IDC_HAND). Empty only when
// neither can be had.
UniqueCursor LoadLinkHandCursor();

}  // namespace zendral
