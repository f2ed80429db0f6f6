// The help window at the screen's DPI and size, in Wine's fonts, opened by F1 from the main
// window where it starts: it lies in the work area, leaves the results of the Values page in view,
// and beside the main window where the room there holds its smallest size; its text wraps into
// lines that read well at the size its template gives it, and into a few words a line at the
// smallest size a person can drag its frame to. The window's size is in dialog units, so it grows
// with the font: a template that fits at 96 DPI may not at 144 DPI, where the same dialog is half
// as large again, nor on a smaller screen.
//
// ctest runs this program at 96 and 144 DPI (see tests/support/screen_dpi.h), on a 1024 x 768 and
// on a 1280 x 1024 screen (tests/app/CMakeLists.txt).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/help_window.h"
#include "framework/gdi.h"
#include "framework/module.h"
#include "res/resource.h"
#include "tests/app/test_calc_app.h"
#include "tests/support/gui_driver.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/screen_dpi.h"
#include "tests/support/values_fields.h"

namespace zendral {
namespace {

using test::GuiThread;

using test::kHelpCaption;
// How long a wrapped line may run, in characters, to be read with ease: about the measure of a
// printed page. Fewer makes the eye jump from line to line; more loses it on the way back.
constexpr int kShortestLongLine = 50;
constexpr int kLongestLine = 90;
// Lines in view at once: enough to read a topic's section without scrolling.
constexpr int kLinesInView = 20;
// At the least: a few words a line, and a paragraph's worth of lines.
constexpr int kFewWordsLine = 25;
constexpr int kFewLines = 6;

std::string Text(const RECT& r) {
    char text[64];
    std::snprintf(text, sizeof text, "(%ld, %ld)-(%ld, %ld)", static_cast<long>(r.left),
                  static_cast<long>(r.top), static_cast<long>(r.right),
                  static_cast<long>(r.bottom));
    return text;
}

bool Overlap(const RECT& a, const RECT& b) {
    RECT common{};
    return IntersectRect(&common, &a, &b) != FALSE;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The help text as it is laid out now.
struct TextLayout {
    RECT text{};          // the edit, in the help window's client coordinates
    RECT client{};        // the help window's client area
    int longestLine = 0;  // in characters, of the text as the edit wrapped it
    int linesInView = 0;
    bool scrollsSideways = true;
};

TextLayout MeasureText(HWND help) {
    TextLayout layout;
    HWND text = GetDlgItem(help, IDC_HELP_TEXT);
    GetClientRect(help, &layout.client);
    GetWindowRect(text, &layout.text);
    MapWindowPoints(HWND_DESKTOP, help, reinterpret_cast<POINT*>(&layout.text), 2);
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

// Where everything stands when help has opened.
struct Placed {
    RECT help{};
    RECT main{};
    RECT workArea{};
    std::vector<RECT>
        results;      // the Values page's result fields and the group boxes that hold them
    SIZE smallest{};  // the least size of help, as its window tells the system
    TextLayout text;
};

Placed MeasurePlaces(HWND help, HWND window, HWND page) {
    Placed placed;
    GetWindowRect(help, &placed.help);
    GetWindowRect(window, &placed.main);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    placed.workArea = monitor.rcWork;
    for (const int id : test::kResultIds) {
        RECT rect{};
        GetWindowRect(GetDlgItem(page, id), &rect);
        placed.results.push_back(rect);
    }
    for (const char* box : {"Lease", "Loan"}) {
        RECT rect{};
        GetWindowRect(FindWindowExA(page, nullptr, "Button", box), &rect);
        placed.results.push_back(rect);
    }
    MINMAXINFO limits{};
    SendMessageA(help, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    placed.smallest = SIZE{limits.ptMinTrackSize.x, limits.ptMinTrackSize.y};
    placed.text = MeasureText(help);
    return placed;
}

// The help window's size as its template gives it at this DPI: the client area the template
// names, in dialog units, with the frame that the window's style draws around it.
SIZE TemplateSize(HWND help) {
    HRSRC found = FindResourceA(ModuleInstance(), MAKEINTRESOURCEA(IDD_HELP), RT_DIALOG);
    HGLOBAL loaded = found ? LoadResource(ModuleInstance(), found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    // A DLGTEMPLATEEX: version, signature, help id, extended style, style, item count, x, y, cx,
    // cy.
    constexpr std::size_t kWidthAt = 2 + 2 + 4 + 4 + 4 + 2 + 2 + 2;
    if (!data || SizeofResource(ModuleInstance(), found) < kWidthAt + 4) return SIZE{};
    short units[2]{};
    std::memcpy(units, static_cast<const char*>(data) + kWidthAt, sizeof units);
    RECT frame{0, 0, units[0], units[1]};
    MapDialogRect(help, &frame);
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(help, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(help, GWL_EXSTYLE)));
    return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

// Sizes the window as a drag of its frame ends, its top left corner at the work area's.
void Resize(HWND help, SIZE size) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromWindow(help, MONITOR_DEFAULTTONEAREST), &monitor);
    SetWindowPos(help, nullptr, monitor.rcWork.left, monitor.rcWork.top, size.cx, size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

class HelpLayout : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::RunsAtExpectedDpi());
        ASSERT_TRUE(test::RunsOnExpectedScreen());
        test::FakeSockets::Reset(0, MAKEWORD(1, 1));
    }

    // Runs the program; `drive` gets the main window, its Values page and the help window that F1
    // opened from the price, the main window where it starts.
    void Run(const std::function<void(GuiThread&, HWND window, HWND page, HWND help)>& drive) {
        test::RunWithDriver([&] { return app.Run(); },
                            [&](GuiThread& gui) {
                                test::DriveMainWindow(gui, [&](GuiThread&, HWND window, HWND page) {
                                    HWND price = GetDlgItem(page, IDC_PRICE);
                                    test::FocusControl(price);
                                    test::WaitUntil(
                                        [&] { return test::FocusWindow(gui.Id()) == price; },
                                        "the focus is in the price");
                                    test::PressKeys(gui, VK_F1);
                                    HWND help = test::WaitForTopLevel(gui.Id(), kHelpCaption);
                                    if (help) drive(gui, window, page, help);
                                    PostMessageA(window, WM_CLOSE, 0, 0);
                                });
                            });
    }

    static std::string Screen() {
        return std::to_string(GetSystemMetrics(SM_CXSCREEN)) + " x " +
               std::to_string(GetSystemMetrics(SM_CYSCREEN)) + " at " +
               std::to_string(test::ExpectedDpi()) + " DPI";
    }

    test::TestCalcApp app;
};

TEST_F(HelpLayout, OpensInTheWorkAreaWithTheResultsInView) {
    SCOPED_TRACE(Screen());
    Run([&](GuiThread& gui, HWND window, HWND page, HWND help) {
        const Placed placed = gui.Invoke([&] { return MeasurePlaces(help, window, page); });
        SCOPED_TRACE("help " + Text(placed.help) + ", main window " + Text(placed.main) +
                     ", work area " + Text(placed.workArea));
        EXPECT_TRUE(Inside(placed.help, placed.workArea));
        for (const RECT& result : placed.results) {
            EXPECT_FALSE(Overlap(placed.help, result)) << "over the results at " << Text(result);
        }
        // Where the room beside the main window holds help at its smallest, help stays there.
        const RECT& main = placed.main;
        const RECT& area = placed.workArea;
        const LONG across = std::max(main.left - area.left, area.right - main.right);
        const LONG upDown = std::max(main.top - area.top, area.bottom - main.bottom);
        if (across >= placed.smallest.cx || upDown >= placed.smallest.cy) {
            EXPECT_FALSE(Overlap(placed.help, main)) << "over the main window";
        }
        // However large, its text wraps to its width, a few words a line at the least.
        EXPECT_EQ(Text(placed.text.text), Text(placed.text.client)) << "the text fills the window";
        EXPECT_FALSE(placed.text.scrollsSideways);
        EXPECT_GE(placed.text.longestLine, kFewWordsLine);
        EXPECT_GE(placed.text.linesInView, kFewLines);
    });
}

// Back in the main window by F6, by a click into a field, or by Esc in help, the field the person
// types in is never under help, whatever room the screen has: help moves off it.
TEST_F(HelpLayout, NeverCoversTheFieldThePersonComesBackTo) {
    SCOPED_TRACE(Screen());
    Run([&](GuiThread& gui, HWND window, HWND page, HWND help) {
        test::PressKeys(gui, VK_F6);
        test::WaitUntil([&] { return test::ActiveWindow(gui.Id()) == window; },
                        "the main window is active");
        for (const int id : {IDC_PRICE, IDC_RESIDUAL, IDC_LENGTH}) {
            HWND field = GetDlgItem(page, id);
            test::FocusControl(field);
            test::PressKeys(gui, VK_F6);  // to help
            test::WaitUntil([&] { return test::ActiveWindow(gui.Id()) == help; }, "help is active");
            test::PressKeys(gui, VK_F6);  // and back into the field
            test::WaitUntil([&] { return test::ActiveWindow(gui.Id()) == window; },
                            "the main window is active again");
            const auto [helpRect, fieldRect] = gui.Invoke([&] {
                RECT a{};
                RECT b{};
                GetWindowRect(help, &a);
                GetWindowRect(field, &b);
                return std::pair{a, b};
            });
            EXPECT_FALSE(Overlap(helpRect, fieldRect))
                << "field " << id << " at " << Text(fieldRect) << " under help at "
                << Text(helpRect);
            EXPECT_TRUE(IsWindowVisible(help));
        }
    });
}

// Sized as a person sizes it: at its template's size the lines read well; smaller, the text
// wraps again to the new width; at its smallest it keeps a few words a line, and a person
// dragging its frame further with the keyboard gets no smaller.
TEST_F(HelpLayout, ItsTextFillsItAndWrapsAgainAsItIsSized) {
    SCOPED_TRACE(Screen());
    Run([&](GuiThread& gui, HWND, HWND, HWND help) {
        const auto sizeAndMeasure = [&](SIZE size) {
            return gui.Invoke([&] {
                Resize(help, size);
                return MeasureText(help);
            });
        };
        const SIZE full = gui.Invoke([&] { return TemplateSize(help); });
        ASSERT_GT(full.cx, 0);
        const TextLayout wide = sizeAndMeasure(full);
        EXPECT_EQ(Text(wide.text), Text(wide.client));
        EXPECT_GE(wide.longestLine, kShortestLongLine);
        EXPECT_LE(wide.longestLine, kLongestLine);
        EXPECT_GE(wide.linesInView, kLinesInView);

        const SIZE smallest = gui.Invoke([&] {
            MINMAXINFO limits{};
            SendMessageA(help, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
            return SIZE{limits.ptMinTrackSize.x, limits.ptMinTrackSize.y};
        });
        ASSERT_LT(smallest.cx, full.cx);
        ASSERT_LT(smallest.cy, full.cy);
        const TextLayout narrow = sizeAndMeasure(smallest);
        EXPECT_EQ(Text(narrow.text), Text(narrow.client));
        EXPECT_LT(narrow.longestLine, wide.longestLine) << "the text did not wrap again";
        EXPECT_GE(narrow.longestLine, kFewWordsLine);
        EXPECT_GE(narrow.linesInView, kFewLines);
        EXPECT_FALSE(narrow.scrollsSideways);

        // From its template's size, its right and then its bottom edge dragged in with the
        // keyboard (Alt+Space, Size, the arrow that picks the edge, the opposite arrow again and
        // again, Enter) as far as a person likes: it stops at its smallest size.
        gui.Invoke([&] { Resize(help, full); });
        struct Drag {
            WORD edge;
            WORD inwards;
        };
        for (const Drag drag : {Drag{VK_RIGHT, VK_LEFT}, Drag{VK_DOWN, VK_UP}}) {
            test::PressKeys(gui, VK_SPACE, {VK_MENU});
            test::PressKeys(gui, 'S');
            test::PressKeys(gui, drag.edge);
            // One key at a time: the system moves the edge by the pointer, which each key moves.
            for (int step = 0; step < 60; ++step) test::PressKeys(gui, drag.inwards);
            test::PressKeys(gui, VK_RETURN);
        }
        const RECT dragged = gui.Invoke([&] {
            RECT rect{};
            GetWindowRect(help, &rect);
            return rect;
        });
        EXPECT_EQ(dragged.right - dragged.left, smallest.cx) << Text(dragged);
        EXPECT_EQ(dragged.bottom - dragged.top, smallest.cy) << Text(dragged);
    });
}

}  // namespace
}  // namespace zendral
