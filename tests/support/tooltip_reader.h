// Reads back what a window's tooltip shows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/win32.h"

namespace zendral::test {

struct ToolTipTool {
    HWND tooltip = nullptr;
    int toolCount = 0;      // tools of the tooltip altogether
    HWND window = nullptr;  // the first tool's window, id, flags, rectangle and text
    UINT_PTR id = 0;
    UINT flags = 0;
    RECT rect{};
    std::string text;
};

// The tooltip windows of `thread`.
std::vector<HWND> ToolTipWindowsOf(DWORD thread);

// The first tool of the tooltip (of this thread) whose first tool is `window`; nothing if
// there is none.
std::optional<ToolTipTool> FirstToolOf(HWND window);

// The first tool of each tooltip (of the window's thread) whose first tool is `window`, in the
// order of the thread's windows.
std::vector<ToolTipTool> ToolTipsOf(HWND window);

}  // namespace zendral::test
