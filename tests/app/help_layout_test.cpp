// The help window at the screen's DPI, in Wine's fonts: it lies on the screen, and its text
// wraps into lines that read well, neither cramped nor too long, with a good part of a topic in
// view. The window's size is in dialog units, so it grows with the font; a template that fits
// at 96 DPI may not at 144 DPI, where the same dialog is half as large again.
//
// ctest runs this program once per DPI (see tests/support/screen_dpi.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "app/help_window.h"
#include "framework/gdi.h"
#include "res/resource.h"
#include "tests/support/gui_driver.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/screen_dpi.h"

namespace zendral {
namespace {

using test::GuiThread;

// How long a wrapped line may run, in characters, to be read with ease: about the measure of a
// printed page. Fewer makes the eye jump from line to line; more loses it on the way back.
constexpr int kShortestLongLine = 50;
constexpr int kLongestLine = 90;
// Lines in view at once: enough to read a topic's section without scrolling.
constexpr int kLinesInView = 20;

struct Layout {
    RECT window{};
    RECT workArea{};
    int longestLine = 0;  // in characters, of the text as the edit wrapped it
    int linesInView = 0;
    bool scrollsSideways = true;
};

Layout Measure(HWND help) {
    Layout layout;
    GetWindowRect(help, &layout.window);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromWindow(help, MONITOR_DEFAULTTONEAREST), &monitor);
    layout.workArea = monitor.rcWork;

    HWND text = GetDlgItem(help, IDC_HELP_TEXT);
    const auto lines = static_cast<int>(SendMessageA(text, EM_GETLINECOUNT, 0, 0));
    for (int line = 0; line < lines; ++line) {
        const auto start = SendMessageA(text, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
        const auto length =
            static_cast<int>(SendMessageA(text, EM_LINELENGTH, static_cast<WPARAM>(start), 0));
        layout.longestLine = std::max(layout.longestLine, length);
    }
    RECT format{};
    SendMessageA(text, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    const ClientDC dc(text);
    const ScopedSelectObject font(dc.Get(),
                                  reinterpret_cast<HFONT>(SendMessageA(text, WM_GETFONT, 0, 0)));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc.Get(), &metrics);
    layout.linesInView = (format.bottom - format.top) / metrics.tmHeight;
    layout.scrollsSideways = (GetWindowLongA(text, GWL_STYLE) & (ES_AUTOHSCROLL | WS_HSCROLL)) != 0;
    return layout;
}

class HelpLayout : public test::MainWindowTest {
protected:
    void SetUp() override { ASSERT_TRUE(test::RunsAtExpectedDpi()); }

    std::optional<CHelpWindow> help;
};

TEST_F(HelpLayout, TheWindowLiesOnTheScreenAndItsLinesReadWell) {
    SCOPED_TRACE(std::to_string(test::ExpectedDpi()) + " DPI");
    Run([&](GuiThread& gui, HWND window, HWND) {
        const std::optional<Layout> layout = gui.Invoke([&]() -> std::optional<Layout> {
            help.emplace(&dialog);
            if (!help->ShowTopic(IDD_VALUES)) return std::nullopt;
            return Measure(help->Hwnd());
        });
        PostMessageA(window, WM_CLOSE, 0, 0);
        ASSERT_TRUE(layout.has_value()) << "the help window could not be shown";

        const RECT& w = layout->window;
        const RECT& area = layout->workArea;
        EXPECT_TRUE(w.left >= area.left && w.top >= area.top && w.right <= area.right &&
                    w.bottom <= area.bottom)
            << "window (" << w.left << ", " << w.top << ")-(" << w.right << ", " << w.bottom
            << ") in a work area of (" << area.left << ", " << area.top << ")-(" << area.right
            << ", " << area.bottom << ")";
        EXPECT_FALSE(layout->scrollsSideways) << "the text wraps to the window's width";
        EXPECT_GE(layout->longestLine, kShortestLongLine);
        EXPECT_LE(layout->longestLine, kLongestLine);
        EXPECT_GE(layout->linesInView, kLinesInView);
    });
}

}  // namespace
}  // namespace zendral
