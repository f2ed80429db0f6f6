// A window moved to a screen of another DPI (WM_DPICHANGED) is laid out as a start at that DPI
// lays it out: every control's rectangle and font, the page, the icons, the help window's font and
// margins; and moved back it is laid out as it was, to the pixel, its window rectangle too.
//
// Wine neither has monitors of different DPIs nor carries the suggested rectangle with a
// WM_DPICHANGED sent from another process, so the test sends the message in the program's own
// process, with a suggested rectangle, as the system would; and it starts windows at a DPI other
// than the screen's by standing in for the system's answer (SetWindowDpiQueryForTesting).
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/main_dialog.h"
#include "framework/dpi.h"
#include "framework/window.h"
#include "res/resource.h"
#include "tests/support/gui_driver.h"
#include "tests/support/handles.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/page_pixels.h"

namespace zendral {
namespace {

using test::GuiThread;

// The DPI the next window starts at.
UINT startDpi = kDefaultDpi;
UINT StartDpi(HWND) {
    return startDpi;
}

// One window of the layout: where it stands in the main window's client area, and its font.
struct Placed {
    std::string what;
    RECT rect;
    LONG fontHeight;
    std::string face;

    bool operator==(const Placed& other) const {
        return what == other.what && EqualRect(&rect, &other.rect) &&
               fontHeight == other.fontHeight && face == other.face;
    }
};

void PrintTo(const Placed& placed, std::ostream* os) {
    *os << placed.what << " (" << placed.rect.left << ", " << placed.rect.top << ")-("
        << placed.rect.right << ", " << placed.rect.bottom << ") " << placed.face << " "
        << placed.fontHeight;
}

Placed Place(HWND window, HWND child) {
    Placed placed{test::ClassName(child) + " " + std::to_string(GetDlgCtrlID(child)) + " \"" +
                      WindowText(child) + "\"",
                  {},
                  0,
                  {}};
    GetWindowRect(child, &placed.rect);
    MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&placed.rect), 2);
    LOGFONTA font{};
    if (auto handle = reinterpret_cast<HFONT>(SendMessageA(child, WM_GETFONT, 0, 0));
        handle && GetObjectA(handle, sizeof font, &font)) {
        placed.fontHeight = font.lfHeight;
        placed.face = font.lfFaceName;
    }
    return placed;
}

// The main window's layout: its children, the page's, and the sizes of its icons and the page's.
std::vector<Placed> LayoutOf(HWND window) {
    std::vector<Placed> layout;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        layout.push_back(Place(window, child));
        if (test::ClassName(child) != "#32770") continue;
        for (HWND control = GetWindow(child, GW_CHILD); control;
             control = GetWindow(control, GW_HWNDNEXT)) {
            Placed placed = Place(window, control);
            if ((GetWindowLongA(control, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
                test::ClassName(control) == "Static") {
                const SIZE icon = test::IconSize(
                    reinterpret_cast<HICON>(SendMessageA(control, STM_GETICON, 0, 0)));
                placed.what += " icon " + std::to_string(icon.cx) + "x" + std::to_string(icon.cy);
            }
            layout.push_back(placed);
        }
    }
    for (const WPARAM kind : {WPARAM{ICON_BIG}, WPARAM{ICON_SMALL}}) {
        const SIZE icon =
            test::IconSize(reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, kind, 0)));
        layout.push_back(Placed{"window icon " + std::to_string(kind) + " " +
                                    std::to_string(icon.cx) + "x" + std::to_string(icon.cy),
                                {},
                                0,
                                {}});
    }
    return layout;
}

// Tells `window` it is now on a screen of `dpi`, as the system does, suggesting `rect`.
void SendDpiChanged(HWND window, UINT dpi, RECT rect) {
    SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&rect));
}

// `rect` scaled about its top left corner from one DPI to another, as the system suggests.
RECT Scaled(const RECT& rect, UINT from, UINT to) {
    return RECT{
        rect.left, rect.top,
        rect.left + MulDiv(rect.right - rect.left, static_cast<int>(to), static_cast<int>(from)),
        rect.top + MulDiv(rect.bottom - rect.top, static_cast<int>(to), static_cast<int>(from))};
}

struct Move {
    UINT from;
    UINT to;
    int tab;
};

void PrintTo(const Move& move, std::ostream* os) {
    *os << move.from << " to " << move.to << " DPI on tab " << move.tab;
}

class DpiChange : public test::MainWindowTest, public testing::WithParamInterface<Move> {
protected:
    void TearDown() override { SetWindowDpiQueryForTesting(nullptr); }

    // The layout of the main window started at `dpi` with tab `tab` shown.
    std::vector<Placed> FreshLayout(UINT dpi, int tab) {
        startDpi = dpi;
        SetWindowDpiQueryForTesting(&StartDpi);
        std::vector<Placed> layout;
        Run([&](GuiThread& gui, HWND window, HWND) {
            if (tab != CMainDialog::kValuesTab) ShowTab(gui, window, tab);
            layout = gui.Invoke([&] { return LayoutOf(window); });
            RECT rect{};
            GetWindowRect(window, &rect);
            freshSize = SIZE{rect.right - rect.left, rect.bottom - rect.top};
        });
        return layout;
    }

    SIZE freshSize{};  // the main window's, at the last FreshLayout
};

TEST_P(DpiChange, LaysTheWindowOutAsAStartAtTheNewDpiAndBackAsItWas) {
    const Move move = GetParam();
    const std::vector<Placed> expected = FreshLayout(move.to, move.tab);
    startDpi = move.from;
    Run([&](GuiThread& gui, HWND window, HWND) {
        if (move.tab != CMainDialog::kValuesTab) ShowTab(gui, window, move.tab);
        const std::vector<Placed> before = gui.Invoke([&] { return LayoutOf(window); });
        RECT first{};
        GetWindowRect(window, &first);
        // Asked first (Windows 10 1703 and later), the window names the size a start there has.
        SIZE asked{};
        EXPECT_TRUE(gui.Invoke([&] {
            return SendMessageA(window, WM_GETDPISCALEDSIZE, move.to,
                                reinterpret_cast<LPARAM>(&asked));
        }));
        EXPECT_EQ(asked.cx, freshSize.cx);
        EXPECT_EQ(asked.cy, freshSize.cy);
        const RECT suggested = Scaled(first, move.from, move.to);
        gui.Invoke([&] { SendDpiChanged(window, move.to, suggested); });
        RECT taken{};
        GetWindowRect(window, &taken);
        EXPECT_TRUE(EqualRect(&taken, &suggested)) << "the window takes the suggested rectangle";
        EXPECT_EQ(gui.Invoke([&] { return LayoutOf(window); }), expected);
        gui.Invoke([&] { SendDpiChanged(window, move.from, first); });
        GetWindowRect(window, &taken);
        EXPECT_TRUE(EqualRect(&taken, &first)) << "back where it was";
        EXPECT_EQ(gui.Invoke([&] { return LayoutOf(window); }), before);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Moves, DpiChange,
    testing::Values(Move{96, 144, CMainDialog::kValuesTab}, Move{96, 144, CMainDialog::kAboutTab},
                    Move{96, 192, CMainDialog::kValuesTab}, Move{144, 120, CMainDialog::kAboutTab}),
    [](const testing::TestParamInfo<Move>& tested) {
        return std::to_string(tested.param.from) + "To" + std::to_string(tested.param.to) +
               (tested.param.tab == CMainDialog::kValuesTab ? "Values" : "About");
    });

// The figure being typed is kept, and the focus stays in its field, when the page is made anew.
TEST_F(DpiChange, KeepsTheFocusAndTheFigureTyped) {
    startDpi = 96;
    SetWindowDpiQueryForTesting(&StartDpi);
    Run([&](GuiThread& gui, HWND window, HWND page) {
        test::FocusControl(GetDlgItem(page, IDC_PRICE));
        test::TypeKeys(gui, "25000");
        RECT rect{};
        GetWindowRect(window, &rect);
        gui.Invoke([&] { SendDpiChanged(window, 144, Scaled(rect, 96, 144)); });
        HWND newPage = test::WaitForChildDialog(window);
        ASSERT_NE(newPage, nullptr);
        EXPECT_EQ(test::FocusWindow(gui.Id()), GetDlgItem(newPage, IDC_PRICE));
        EXPECT_EQ(test::ReadText(GetDlgItem(newPage, IDC_PRICE)), "25000.00");
    });
}

// The page made anew at the new DPI stands on the tab's themed background again, and so does
// every text on it; the other page, made there, as well.
TEST_F(DpiChange, EachPageStandsOnTheTabsThemedBackground) {
    startDpi = 96;
    SetWindowDpiQueryForTesting(&StartDpi);
    Run([&](GuiThread& gui, HWND window, HWND) {
        RECT rect{};
        GetWindowRect(window, &rect);
        // Moved to the screen's top left corner, where the larger window still fits the tests'
        // screen, whose pixels are read.
        OffsetRect(&rect, -rect.left, -rect.top);
        gui.Invoke([&] { SendDpiChanged(window, 144, Scaled(rect, 96, 144)); });
        HWND tab = GetDlgItem(window, IDC_TAB);
        const COLORREF body = gui.Invoke([&] { return test::TabBodyColour(tab); });
        ASSERT_NE(body, CLR_INVALID) << "the tab control is not drawn in the visual style";
        for (const int shown : {CMainDialog::kValuesTab, CMainDialog::kAboutTab}) {
            HWND page = shown == CMainDialog::kValuesTab ? test::WaitForChildDialog(window)
                                                         : ShowTab(gui, window, shown);
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(gui.Invoke([&] { return test::PageBackground(page); }), body);
            for (const test::TextOnPage& text : gui.Invoke([&] { return test::TextsOf(page); })) {
                EXPECT_EQ(gui.Invoke([&] { return test::MostCommonColour(page, text.behind); }),
                          body)
                    << text.what << " stands on a box of another colour";
            }
        }
    });
}

// Whether a tooltip of the thread stands on the screen: a note or a tip at a field.
bool ATipStands(DWORD thread) {
    for (HWND window : test::ThreadWindows(thread)) {
        if (IsWindowVisible(window) && test::ClassName(window) == TOOLTIPS_CLASSA) return true;
    }
    return false;
}

// A note standing at a field goes with the page it stood on; the page made at the new DPI has none.
TEST_F(DpiChange, TakesAwayANoteStandingAtAField) {
    startDpi = 96;
    SetWindowDpiQueryForTesting(&StartDpi);
    Run([&](GuiThread& gui, HWND window, HWND page) {
        test::FocusControl(GetDlgItem(page, IDC_PRICE));
        test::TypeKeys(gui, "abc");
        test::PressKeys(gui, VK_TAB);
        ASSERT_TRUE(test::WaitUntil([&] { return ATipStands(gui.Id()); }, "the note stands"));
        RECT rect{};
        GetWindowRect(window, &rect);
        gui.Invoke([&] { SendDpiChanged(window, 144, Scaled(rect, 96, 144)); });
        EXPECT_FALSE(gui.Invoke([&] { return ATipStands(gui.Id()); }));
    });
}

// The help window, moved to a screen of another DPI, writes in the font a start there gives it,
// with the same margins, its text filling it.
TEST_F(DpiChange, LaysTheHelpWindowOutAsAStartAtTheNewDpi) {
    struct HelpLayout {
        Placed text;
        LRESULT margins = 0;
        bool fills = false;
    };
    const auto read = [](HWND help) {
        HelpLayout layout;
        HWND text = GetDlgItem(help, IDC_HELP_TEXT);
        layout.text = Place(help, text);
        layout.text.rect = RECT{};
        layout.margins = SendMessageA(text, EM_GETMARGINS, 0, 0);
        RECT client{};
        RECT textRect{};
        GetClientRect(help, &client);
        GetWindowRect(text, &textRect);
        layout.fills = textRect.right - textRect.left == client.right &&
                       textRect.bottom - textRect.top == client.bottom;
        return layout;
    };
    const auto runWithHelp = [&](UINT dpi,
                                 const std::function<HelpLayout(GuiThread&, HWND)>& with) {
        startDpi = dpi;
        SetWindowDpiQueryForTesting(&StartDpi);
        HelpLayout layout;
        Run([&](GuiThread& gui, HWND, HWND page) {
            test::FocusControl(GetDlgItem(page, IDC_PRICE));
            test::PressKeys(gui, VK_F1);
            HWND help = test::WaitForTopLevel(gui.Id(), test::kHelpCaption);
            ASSERT_NE(help, nullptr);
            layout = with(gui, help);
        });
        return layout;
    };
    const HelpLayout fresh = runWithHelp(
        144, [&](GuiThread& gui, HWND help) { return gui.Invoke([&] { return read(help); }); });
    const HelpLayout moved = runWithHelp(96, [&](GuiThread& gui, HWND help) {
        RECT rect{};
        GetWindowRect(help, &rect);
        return gui.Invoke([&] {
            SendDpiChanged(help, 144, Scaled(rect, 96, 144));
            return read(help);
        });
    });
    EXPECT_EQ(moved.text, fresh.text);
    EXPECT_EQ(moved.margins, fresh.margins);
    EXPECT_TRUE(moved.fills);
}

}  // namespace
}  // namespace zendral
