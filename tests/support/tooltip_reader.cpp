/*
 * Reads back the tooltips of a window. The thread's windows are filtered to tooltip windows by
 * class name. Each tooltip is matched to a window by its first tool, and that tool is read into a
 * ToolTipTool, with the text taken through ToolTipText.
 */
#include "tests/support/tooltip_reader.h"

#include <vector>

#include "framework/controls.h"
#include "tests/support/gui_driver.h"

namespace zendral::test {
namespace {

TTTOOLINFOA FirstToolInfo(HWND tooltip) {
    TTTOOLINFOA info{};
    info.cbSize = TTTOOLINFOA_V2_SIZE;
    // Index 0 asks for the first tool. A tooltip with no tools gives an empty info whose hwnd is
    // null.
    if (!SendMessageA(tooltip, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&info))) return {};
    return info;
}

// Tooltips are owned by the top-level window above their tool's window, so the tooltip is
// found by its tool.
HWND ToolTipOf(HWND window) {
    // The first matching tooltip wins, in the order ThreadWindows gives.
    for (HWND tooltip : ToolTipWindowsOf(GetWindowThreadProcessId(window, nullptr))) {
        if (FirstToolInfo(tooltip).hwnd == window) return tooltip;
    }
    return nullptr;
}

}  // namespace

std::vector<HWND> ToolTipWindowsOf(DWORD thread) {
    std::vector<HWND> tooltips;
    for (HWND window : ThreadWindows(thread)) {
        // The class name is compared without regard to case.
        if (lstrcmpiA(ClassName(window).c_str(), TOOLTIPS_CLASSA) == 0) tooltips.push_back(window);
    }
    return tooltips;
}

namespace {
ToolTipTool ReadTool(HWND tooltip) {
    ToolTipTool tool;
    tool.tooltip = tooltip;
    tool.toolCount = static_cast<int>(SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0));
    TTTOOLINFOA info = FirstToolInfo(tooltip);
    tool.window = info.hwnd;
    tool.id = info.uId;
    tool.flags = info.uFlags;
    tool.rect = info.rect;

    // The window and id together name the tool whose text is asked for.
    tool.text = ToolTipText(tooltip, info.hwnd, info.uId);
    return tool;
}
}  // namespace

std::optional<ToolTipTool> FirstToolOf(HWND window) {
    HWND tooltip = ToolTipOf(window);
    if (tooltip == nullptr) return std::nullopt;
    return ReadTool(tooltip);
}

std::vector<ToolTipTool> ToolTipsOf(HWND window) {
    std::vector<ToolTipTool> tools;
    for (HWND tooltip : ToolTipWindowsOf(GetWindowThreadProcessId(window, nullptr))) {
        // Unlike ToolTipOf, this keeps every tooltip whose first tool is the window, not just the
        // first.
        if (FirstToolInfo(tooltip).hwnd == window) tools.push_back(ReadTool(tooltip));
    }
    return tools;
}

}  // namespace zendral::test
