// The About page inside the real main window: its two links, what they show, tip and open,
// and what survives (nothing) a change of tab.
#include "pages/about_page.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/main_dialog.h"
#include "controls/hyperlink_static.h"
#include "framework/module.h"
#include "res/resource.h"
#include "tests/support/accessible_reading.h"
#include "tests/support/com_apartment.h"
#include "tests/support/deal_printer.h"
#include "tests/support/gui_driver.h"
#include "tests/support/help_viewer_cursor.h"
#include "tests/support/link_colours.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/message_box.h"
#include "tests/support/recorded_command_line.h"
#include "tests/support/scratch_classes_root.h"
#include "tests/support/started_processes.h"
#include "tests/support/tooltip_reader.h"

namespace zendral {
namespace {

using test::GuiThread;

constexpr const char* kAuthorName = "Ada Quorvane";
constexpr const char* kAuthorAddress = "mailto:ada@quorvane.example";
constexpr const char* kUpdateAddress = "http://www.quorvane.example/";
constexpr char kNoApplication[] =
    "Unable to open hyperlink:\n\n"
    "There is no application associated\nwith the given filename extension.";
using test::kLinkColour;
using test::kVisitedColour;

class AboutPage : public test::MainWindowTest {
protected:
    // Each test is a fresh run of the program, which has visited no link yet.
    void SetUp() override { CHyperlinkStatic::ForgetVisitedForTesting(); }

    // Runs the main window, switches to the About page, hands it to `drive`, then closes.
    INT_PTR Run(const std::function<void(GuiThread&, HWND window, HWND page)>& drive) {
        return test::MainWindowTest::Run([&](GuiThread& gui, HWND window, HWND) {
            HWND page = ShowTab(gui, window, CMainDialog::kAboutTab);
            if (page) drive(gui, window, page);
        });
    }

    // The text colour that a label draws with, from the page's colour query.
    static COLORREF ShownColour(GuiThread& gui, HWND page, int id) {
        return gui.Invoke([page, id] { return test::AskColours(page, GetDlgItem(page, id)).text; });
    }

    static std::string TipOf(GuiThread& gui, HWND page, int id) {
        return gui.Invoke([page, id] {
            const auto tool = test::FirstToolOf(GetDlgItem(page, id));
            return tool ? tool->text : std::string("(no tooltip)");
        });
    }

    static void ClickLabel(GuiThread& gui, HWND page, int id) {
        test::Click(GetDlgItem(page, id), POINT{1, 1});
        gui.Invoke([] {});
    }

    // Both schemes open the recorder, which receives the address in quotes.
    void RegisterRecorderForLinks() {
        const std::string command = test::RecordedCommandLine::QuotedRecorderPath() + " \"%1\"";
        classes.RegisterScheme("mailto", command);
        classes.RegisterScheme("http", command);
    }
    static std::string RecordedFor(const std::string& address) {
        return test::RecordedCommandLine::QuotedRecorderPath() + " \"" + address + "\"";
    }

    test::ScratchClassesRoot classes;
    test::RecordedCommandLine recorded;
};

TEST_F(AboutPage, TheAuthorsNameOpensTheMailtoAddressAndTheUpdateAddressItself) {
    RegisterRecorderForLinks();
    Run([&](GuiThread& gui, HWND, HWND page) {
        EXPECT_EQ(test::ReadText(GetDlgItem(page, IDC_AUTHOR_LINK)), kAuthorName);
        EXPECT_EQ(TipOf(gui, page, IDC_AUTHOR_LINK), kAuthorAddress);
        EXPECT_EQ(test::ReadText(GetDlgItem(page, IDC_UPDATE_LINK)), kUpdateAddress);
        EXPECT_EQ(TipOf(gui, page, IDC_UPDATE_LINK), kUpdateAddress);

        ClickLabel(gui, page, IDC_AUTHOR_LINK);
        EXPECT_EQ(recorded.Wait().value_or("(not opened)"), RecordedFor(kAuthorAddress));
        recorded.Reset();
        ClickLabel(gui, page, IDC_UPDATE_LINK);
        EXPECT_EQ(recorded.Wait().value_or("(not opened)"), RecordedFor(kUpdateAddress));
    });
}

TEST_F(AboutPage, TheTipAppearsWhileThePointerRestsOnTheName) {
    Run([&](GuiThread& gui, HWND, HWND page) {
        HWND author = GetDlgItem(page, IDC_AUTHOR_LINK);
        RECT client{};
        GetClientRect(author, &client);
        POINT middle{client.right / 2, client.bottom / 2};
        POINT onScreen = middle;
        ClientToScreen(author, &onScreen);
        // Back out of the way afterwards, however the test ends.
        struct PointerHome {
            ~PointerHome() { SetCursorPos(0, 0); }
        } home;
        SetCursorPos(onScreen.x, onScreen.y);
        // Through the program's message loop, which hands the move to the tooltip.
        test::MoveMouse(author, middle);
        const HWND tooltip = gui.Invoke([author] {
            const auto tool = test::FirstToolOf(author);
            return tool ? tool->tooltip : HWND{};
        });
        ASSERT_NE(tooltip, nullptr);
        test::WaitUntil([&] { return IsWindowVisible(tooltip) != FALSE; },
                        "the author's tooltip is shown");
    });
}

// A link once opened stays marked visited while the program runs, the page shown again or not.
TEST_F(AboutPage, VisitedLinksStayVisitedWhenThePageIsShownAgain) {
    RegisterRecorderForLinks();
    Run([&](GuiThread& gui, HWND window, HWND page) {
        EXPECT_EQ(ShownColour(gui, page, IDC_AUTHOR_LINK), kLinkColour);
        ClickLabel(gui, page, IDC_AUTHOR_LINK);
        ClickLabel(gui, page, IDC_UPDATE_LINK);
        EXPECT_EQ(ShownColour(gui, page, IDC_AUTHOR_LINK), kVisitedColour);
        EXPECT_EQ(ShownColour(gui, page, IDC_UPDATE_LINK), kVisitedColour);

        ASSERT_NE(ShowTab(gui, window, CMainDialog::kValuesTab), nullptr);
        test::PressKeys(gui, VK_TAB, {VK_CONTROL});
        HWND again = test::WaitForChildDialog(window);
        ASSERT_NE(again, nullptr);
        ASSERT_EQ(test::Send(GetDlgItem(window, IDC_TAB), TCM_GETCURSEL), CMainDialog::kAboutTab);
        EXPECT_EQ(ShownColour(gui, again, IDC_AUTHOR_LINK), kVisitedColour);
        EXPECT_EQ(ShownColour(gui, again, IDC_UPDATE_LINK), kVisitedColour);
        const auto reading = gui.Invoke([&] {
            const test::ComApartment apartment;
            return test::ReadAccessible(GetDlgItem(again, IDC_AUTHOR_LINK));
        });
        ASSERT_TRUE(reading.has_value());
        EXPECT_TRUE(reading->state & STATE_SYSTEM_TRAVERSED);
    });
}

// Figures that the Values page shows rounded: were leaving the page, the links or coming back to
// commit what the fields show, the deal would change under the person's eyes.
TEST_F(AboutPage, OpeningThePageAndItsLinksChangesNoFigureOfTheDeal) {
    deal = DealTerms{19999.999, 2500.004, 0.06255, 36, 0.05754, 0.0575 / 24, 12500.006};
    const DealTerms before = deal;
    RegisterRecorderForLinks();
    Run([&](GuiThread& gui, HWND window, HWND page) {
        ClickLabel(gui, page, IDC_AUTHOR_LINK);
        ClickLabel(gui, page, IDC_UPDATE_LINK);
        HWND values = ShowTab(gui, window, CMainDialog::kValuesTab);
        ASSERT_NE(values, nullptr);
        EXPECT_EQ(gui.Invoke([&] { return deal; }), before);
        EXPECT_EQ(test::ReadText(GetDlgItem(values, IDC_PRICE)), "20000.00");
        EXPECT_EQ(test::ReadText(GetDlgItem(values, IDC_MONEY_FACTOR)), "0.00240");
    });
}

// From the keyboard alone: Ctrl+Tab shows the page with the focus on the author's name, Tab and
// Shift+Tab go between the two links and the tab row, and Enter or Space opens the link with the
// focus.
TEST_F(AboutPage, TheLinksAreReachedAndOpenedFromTheKeyboard) {
    RegisterRecorderForLinks();
    test::MainWindowTest::Run([&](GuiThread& gui, HWND window, HWND) {
        test::PressKeys(gui, VK_TAB, {VK_CONTROL});
        HWND page = test::WaitForChildDialog(window);
        ASSERT_NE(page, nullptr);
        HWND author = GetDlgItem(page, IDC_AUTHOR_LINK);
        HWND update = GetDlgItem(page, IDC_UPDATE_LINK);
        ASSERT_NE(author, nullptr);
        EXPECT_EQ(test::FocusWindow(gui.Id()), author);

        struct Step {
            const char* keys;
            bool shift;
            WORD key;
            HWND focus;
            const char* opened;  // null: nothing opens
        };
        HWND tabs = GetDlgItem(window, IDC_TAB);
        const Step journey[] = {
            {"Enter", false, VK_RETURN, author, kAuthorAddress},
            {"Tab", false, VK_TAB, update, nullptr},
            {"Space", false, VK_SPACE, update, kUpdateAddress},
            {"Tab", false, VK_TAB, tabs, nullptr},
            {"Tab", false, VK_TAB, author, nullptr},
            {"Space", false, VK_SPACE, author, kAuthorAddress},
            {"Shift+Tab", true, VK_TAB, tabs, nullptr},
            {"Shift+Tab", true, VK_TAB, update, nullptr},
            {"Enter", false, VK_RETURN, update, kUpdateAddress},
        };
        for (const Step& step : journey) {
            SCOPED_TRACE(step.keys);
            recorded.Reset();
            if (step.shift) {
                test::PressKeys(gui, step.key, {VK_SHIFT});
            } else {
                test::PressKeys(gui, step.key);
            }
            EXPECT_EQ(test::FocusWindow(gui.Id()), step.focus);
            if (step.opened) {
                EXPECT_EQ(recorded.Wait().value_or("(not opened)"), RecordedFor(step.opened));
            }
        }
        EXPECT_TRUE(IsWindow(page));
        EXPECT_EQ(ShownColour(gui, page, IDC_AUTHOR_LINK), kVisitedColour);
        EXPECT_EQ(ShownColour(gui, page, IDC_UPDATE_LINK), kVisitedColour);

        // Back to the figures, in the field the person was in.
        test::PressKeys(gui, VK_TAB, {VK_CONTROL, VK_SHIFT});
        HWND values = test::WaitForChildDialog(window);
        ASSERT_NE(values, nullptr);
        EXPECT_EQ(test::FocusWindow(gui.Id()), GetDlgItem(values, IDC_PRICE));
    });
}

class AboutPageLinkKeys : public AboutPage, public testing::WithParamInterface<WORD> {};

// Enter and Space on a link take the same path as a click: the address opened and the link
// visited, or, when nothing can open it, the message box and the link no longer visited. A key
// held down opens it once, and the window stays.
TEST_P(AboutPageLinkKeys, OpenTheAddressAsAClickDoes) {
    RegisterRecorderForLinks();
    Run([&](GuiThread& gui, HWND window, HWND page) {
        HWND author = GetDlgItem(page, IDC_AUTHOR_LINK);
        ASSERT_EQ(test::FocusWindow(gui.Id()), author);
        test::PressKeys(gui, GetParam());
        EXPECT_EQ(recorded.Wait().value_or("(not opened)"), RecordedFor(kAuthorAddress));
        EXPECT_EQ(ShownColour(gui, page, IDC_AUTHOR_LINK), kVisitedColour);

        // Held down, the key comes again and again as the keyboard repeats it: it opens once.
        recorded.Reset();
        const test::StartedProcesses started;
        test::HoldKey(gui, GetParam(), 2);
        EXPECT_EQ(recorded.Wait().value_or("(not opened)"), RecordedFor(kAuthorAddress));
        EXPECT_EQ(started.Count(), 1);

        classes.Clear();
        test::PressKeys(gui, GetParam());
        const auto box = test::AnswerMessageBox(ModuleBaseName());
        ASSERT_TRUE(box.has_value());
        EXPECT_EQ(box->text, kNoApplication);
        EXPECT_EQ(ShownColour(gui, page, IDC_AUTHOR_LINK), kLinkColour);
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_EQ(test::FocusWindow(gui.Id()), author);
    });
}

INSTANTIATE_TEST_SUITE_P(Keys, AboutPageLinkKeys, testing::Values(VK_RETURN, VK_SPACE),
                         [](const auto& key) {
                             return std::string(key.param == VK_RETURN ? "Enter" : "Space");
                         });

// The program's icon is no control to use: the arrow keys, which move within a group, keep the
// focus on the link they are pressed on, and a click on the icon leaves the focus where it is.
TEST_F(AboutPage, TheIconNeverTakesTheFocus) {
    Run([&](GuiThread& gui, HWND, HWND page) {
        HWND icon = nullptr;
        for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) icon = child;
        }
        ASSERT_NE(icon, nullptr);
        for (const int id : {IDC_AUTHOR_LINK, IDC_UPDATE_LINK}) {
            HWND link = GetDlgItem(page, id);
            for (const WORD key : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN}) {
                SCOPED_TRACE("key " + std::to_string(key) + " on link " + std::to_string(id));
                test::FocusControl(link);
                ASSERT_TRUE(test::WaitUntil([&] { return test::FocusWindow(gui.Id()) == link; },
                                            "the link has the focus"));
                test::PressKeys(gui, key);
                EXPECT_EQ(test::FocusWindow(gui.Id()), link);
            }
            test::Click(icon, POINT{4, 4});
            gui.Invoke([] {});
            EXPECT_EQ(test::FocusWindow(gui.Id()), link) << "after a click on the icon";
        }
    });
}

// Esc on a link changes nothing and never closes the program.
TEST_F(AboutPage, EscapeOnALinkLeavesThePageAsItIs) {
    Run([&](GuiThread& gui, HWND, HWND page) {
        EXPECT_EQ(test::FocusWindow(gui.Id()), GetDlgItem(page, IDC_AUTHOR_LINK));
        test::PressKeys(gui, VK_ESCAPE);
        EXPECT_TRUE(IsWindowVisible(page));
        EXPECT_EQ(test::FocusWindow(gui.Id()), GetDlgItem(page, IDC_AUTHOR_LINK));
    });
}

TEST_F(AboutPage, ShowingThePageAgainAndAgainLeavesNoCursorOrTooltipBehind) {
    Run([&](GuiThread& gui, HWND window, HWND page) {
        const std::size_t tooltipsWithOnePage = test::ToolTipWindowsOf(gui.Id()).size();
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(round);
            const HCURSOR hand = gui.Invoke([page] {
                HWND author = GetDlgItem(page, IDC_AUTHOR_LINK);
                SetCursor(nullptr);
                SendMessageA(author, WM_SETCURSOR, reinterpret_cast<WPARAM>(author),
                             MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
                return GetCursor();
            });
            ASSERT_TRUE(test::IsLiveCursor(hand));
            gui.Invoke([] { SetCursor(LoadCursorA(nullptr, IDC_ARROW)); });

            ASSERT_NE(ShowTab(gui, window, CMainDialog::kValuesTab), nullptr);
            EXPECT_FALSE(test::IsLiveCursor(hand));
            page = ShowTab(gui, window, CMainDialog::kAboutTab);
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(test::ToolTipWindowsOf(gui.Id()).size(), tooltipsWithOnePage);
        }
    });
}

}  // namespace
}  // namespace zendral
