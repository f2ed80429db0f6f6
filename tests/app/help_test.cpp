// Help as a user meets it: F1 pressed in the running program, through its own message loop,
// opens the help window at the topic of the page in use; the window is reused, closed by Esc or
// its close box, and goes with the program. Also the texts and where the window opens.
#include "app/help_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "framework/module.h"
#include "res/resource.h"
#include "tests/app/test_calc_app.h"
#include "tests/support/accessible_reading.h"
#include "tests/support/gui_driver.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/message_box.h"
#include "tests/support/values_fields.h"
#include "zendral_version.h"

namespace zendral {
namespace {

using test::FakeSockets;
using test::GuiThread;

using test::kHelpCaption;
// The windows that F1 can be pressed in, by template id: each has a topic.
constexpr UINT kTopics[] = {IDD_MAIN, IDD_VALUES, IDD_ABOUT};

// The topic whose whole text `text` is; 0 for none.
UINT TopicOf(const std::string& text) {
    for (const UINT topic : kTopics) {
        if (HelpText(topic) == text) return topic;
    }
    return 0;
}

// The help windows of `thread`, shown or not.
std::vector<HWND> HelpWindowsOf(DWORD thread) {
    std::vector<HWND> found;
    for (HWND window : test::ThreadWindows(thread)) {
        if (test::ReadText(window) == kHelpCaption) found.push_back(window);
    }
    return found;
}

// What the help window shows and where the keyboard is, read on the GUI thread.
struct Shown {
    std::string text;
    int firstVisibleLine = -1;
    DWORD selectionStart = 0;
    DWORD selectionEnd = 0;
    HWND owner = nullptr;
    HWND focus = nullptr;
    RECT place{};
};

Shown Read(GuiThread& gui, HWND help) {
    return gui.Invoke([help] {
        HWND text = GetDlgItem(help, IDC_HELP_TEXT);
        Shown shown;
        shown.text = WindowText(text);
        shown.firstVisibleLine = static_cast<int>(SendMessageA(text, EM_GETFIRSTVISIBLELINE, 0, 0));
        std::tie(shown.selectionStart, shown.selectionEnd) = test::Selection(text);
        shown.owner = GetWindow(help, GW_OWNER);
        shown.focus = GetFocus();
        GetWindowRect(help, &shown.place);
        return shown;
    });
}

// Presses F1 where the focus is and returns the help window, once it is the active window.
HWND PressF1(GuiThread& gui) {
    test::PressKeys(gui, VK_F1);
    return test::WaitForTopLevel(gui.Id(), kHelpCaption);
}

// Puts the focus into `control` of the main window, as a click there does, which makes the main
// window the active one again.
void GoBackTo(GuiThread& gui, HWND control) {
    test::FocusControl(control);
    test::WaitUntil([&] { return test::FocusWindow(gui.Id()) == control; },
                    "the focus is in the main window's control");
}

class Help : public testing::Test {
protected:
    void SetUp() override { FakeSockets::Reset(0, MAKEWORD(1, 1)); }

    // Runs the program until it ends and returns its exit code; `drive` gets the main window
    // and the Values page it opened with.
    int Run(const test::MainWindowDrive& drive) {
        return test::RunWithDriver([&] { return app.Run(); },
                                   [&](GuiThread& gui) { test::DriveMainWindow(gui, drive); });
    }

    test::TestCalcApp app;
};

TEST_F(Help, F1InAFieldShowsTheValuesTopicAndTakesTheFigureTypedThere) {
    Run([&](GuiThread& gui, HWND window, HWND page) {
        HWND price = GetDlgItem(page, IDC_PRICE);
        GoBackTo(gui, price);
        test::TypeKeys(gui, "25000");
        HWND help = PressF1(gui);
        ASSERT_NE(help, nullptr);
        HWND text = GetDlgItem(help, IDC_HELP_TEXT);
        // A screen reader names the text, which no label stands before.
        const auto reading = gui.Invoke([text] {
            const test::ComApartment apartment;
            return test::ReadAccessible(text);
        });
        ASSERT_TRUE(reading.has_value());
        EXPECT_EQ(reading->name, "Help text");
        EXPECT_EQ(reading->role, ROLE_SYSTEM_TEXT);

        const Shown shown = Read(gui, help);
        EXPECT_EQ(TopicOf(shown.text), UINT{IDD_VALUES});
        EXPECT_EQ(shown.owner, window);
        EXPECT_EQ(shown.focus, text);
        // At the price's paragraph, nothing selected.
        const std::size_t paragraph = shown.text.find("\r\nPrice:") + 2;
        EXPECT_EQ(shown.selectionStart, paragraph);
        EXPECT_EQ(shown.selectionEnd, paragraph);
        // The figure was taken as the focus left its field.
        EXPECT_EQ(test::ReadText(price), "25000.00");
        EXPECT_EQ(gui.Invoke([&] { return app.dealTerms.price; }), 25000.0);

        // The text is there to read and copy, not to change.
        test::TypeKeys(gui, "x");
        test::PressKeys(gui, VK_DELETE);
        EXPECT_EQ(TopicOf(Read(gui, help).text), UINT{IDD_VALUES});
        test::PressKeys(gui, 'A', {VK_CONTROL});
        const Shown all = Read(gui, help);
        EXPECT_EQ(all.selectionStart, 0u);
        EXPECT_EQ(all.selectionEnd, all.text.size());
        test::PressKeys(gui, 'C', {VK_CONTROL});
        EXPECT_EQ(TopicOf(gui.Invoke([] { return test::ClipboardText(); })), UINT{IDD_VALUES});
    });
}

// F1 in each input and each result shows help at that field's own paragraph: its first line at
// the top of the window, the caret at its start, also when help is already open elsewhere. Every
// field of the page's table is asked, so a field without its paragraph fails here; its heading is
// its label in the template (res_tests).
TEST_F(Help, F1InEachFieldShowsItsOwnParagraphAtTheTop) {
    Run([&](GuiThread& gui, HWND, HWND page) {
        for (const ValuesField& row : kValuesFields) {
            const std::string paragraph = row.helpHeading;
            SCOPED_TRACE(paragraph);
            HWND field = GetDlgItem(page, row.id);
            test::FocusControl(field);
            // The length box keeps the focus in its edit part.
            test::WaitUntil(
                [&] {
                    HWND focus = test::FocusWindow(gui.Id());
                    return focus == field || GetParent(focus) == field;
                },
                "the focus is in the field");
            HWND help = PressF1(gui);
            ASSERT_NE(help, nullptr);
            const Shown shown = Read(gui, help);
            const std::string firstLine = gui.Invoke([&] {
                HWND text = GetDlgItem(help, IDC_HELP_TEXT);
                const auto start = SendMessageA(text, EM_LINEINDEX,
                                                static_cast<WPARAM>(shown.firstVisibleLine), 0);
                return shown.text.substr(static_cast<std::size_t>(start));
            });
            EXPECT_TRUE(firstLine.starts_with(paragraph)) << firstLine.substr(0, 40);
            EXPECT_EQ(shown.text.substr(shown.selectionStart).find(paragraph), 0u);
            EXPECT_EQ(shown.selectionEnd, shown.selectionStart);
        }
    });
}

TEST_F(Help, EachF1ShowsTheTopicOfWhereTheFocusIsInTheSameWindowWhereItWasLeft) {
    Run([&](GuiThread& gui, HWND window, HWND page) {
        // The main window in the screen's top left corner, wherever the session's earlier windows
        // had Wine place it: the help window then opens clear of it, and stays where it is moved.
        gui.Invoke([&] {
            SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        });
        GoBackTo(gui, GetDlgItem(page, IDC_RESIDUAL));
        HWND help = PressF1(gui);
        ASSERT_NE(help, nullptr);
        const RECT opened = Read(gui, help).place;
        // The user moves the window and reads on.
        gui.Invoke([&] {
            SetWindowPos(help, nullptr, opened.left - 10, opened.top + 10, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        });
        test::PressKeys(gui, VK_NEXT);
        const Shown readOn = Read(gui, help);
        EXPECT_GT(readOn.firstVisibleLine, 0) << "Page Down moves through the text";

        // F1 in the help window asks for the topic it shows: nothing moves.
        test::PressKeys(gui, VK_F1);
        const Shown again = Read(gui, help);
        EXPECT_EQ(TopicOf(again.text), UINT{IDD_VALUES});
        EXPECT_EQ(again.firstVisibleLine, readOn.firstVisibleLine);

        // Back in the main window, on to the About tab, whose page takes the focus, and F1 there.
        GoBackTo(gui, GetDlgItem(page, IDC_PRICE));
        ASSERT_EQ(test::ActiveWindow(gui.Id()), window);
        test::PressKeys(gui, VK_TAB, {VK_CONTROL});
        test::WaitUntil([&] { return test::Send(GetDlgItem(window, IDC_TAB), TCM_GETCURSEL) == 1; },
                        "the About tab is selected");
        EXPECT_EQ(PressF1(gui), help);
        const Shown about = Read(gui, help);
        EXPECT_EQ(TopicOf(about.text), UINT{IDD_ABOUT});
        EXPECT_EQ(about.firstVisibleLine, 0);
        EXPECT_EQ(about.focus, GetDlgItem(help, IDC_HELP_TEXT));
        EXPECT_EQ(about.place.left, opened.left - 10);
        EXPECT_EQ(about.place.top, opened.top + 10);
        EXPECT_EQ(HelpWindowsOf(gui.Id()), std::vector<HWND>{help});

        // On the tabs themselves, F1 tells about the window as a whole.
        GoBackTo(gui, GetDlgItem(window, IDC_TAB));
        EXPECT_EQ(PressF1(gui), help);
        EXPECT_EQ(TopicOf(Read(gui, help).text), UINT{IDD_MAIN});
    });
}

// F6 and Shift+F6 go from help to the main window and back, help staying open and keeping the
// place in its text; the main window becomes the active one, the window the keys go to. With no
// help open there is nowhere to go. Esc in help still closes help alone.
TEST_F(Help, F6AndShiftF6GoBetweenHelpAndTheMainWindowWithHelpStayingOpen) {
    Run([&](GuiThread& gui, HWND window, HWND page) {
        HWND price = GetDlgItem(page, IDC_PRICE);
        GoBackTo(gui, price);
        test::PressKeys(gui, VK_F6);
        EXPECT_EQ(test::ActiveWindow(gui.Id()), window);
        EXPECT_EQ(test::FocusWindow(gui.Id()), price);

        HWND help = PressF1(gui);
        ASSERT_NE(help, nullptr);
        HWND text = GetDlgItem(help, IDC_HELP_TEXT);
        test::PressKeys(gui, VK_NEXT);
        const int readTo = Read(gui, help).firstVisibleLine;
        ASSERT_GT(readTo, 0);
        for (const bool shift : {false, true}) {
            SCOPED_TRACE(shift ? "Shift+F6" : "F6");
            const auto press = [&] {
                if (shift) {
                    test::PressKeys(gui, VK_F6, {VK_SHIFT});
                } else {
                    test::PressKeys(gui, VK_F6);
                }
            };
            press();
            EXPECT_TRUE(test::WaitUntil(
                [&] {
                    return test::ActiveWindow(gui.Id()) == window &&
                           GetForegroundWindow() == window;
                },
                "the main window is the active one"));
            EXPECT_TRUE(IsWindowVisible(help));
            EXPECT_TRUE(IsChild(window, test::FocusWindow(gui.Id())));

            press();
            EXPECT_TRUE(test::WaitUntil(
                [&] {
                    return test::ActiveWindow(gui.Id()) == help && GetForegroundWindow() == help;
                },
                "help is the active window"));
            const Shown back = Read(gui, help);
            EXPECT_EQ(back.focus, text);
            EXPECT_EQ(back.firstVisibleLine, readTo);
            EXPECT_EQ(back.selectionStart, back.selectionEnd) << "F6 selects nothing";
        }

        test::PressKeys(gui, VK_ESCAPE);
        EXPECT_TRUE(test::WaitUntil([&] { return !IsWindow(help); }, "help is closed"));
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_EQ(test::ActiveWindow(gui.Id()), window);
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
}

struct CloseCase {
    const char* name;
    std::function<void(GuiThread&, HWND help)> close;
};

void PrintTo(const CloseCase& c, std::ostream* out) {
    *out << c.name;
}

class HelpCloses : public Help, public testing::WithParamInterface<CloseCase> {};

// The program runs on, the focus goes back to the field that F1 was pressed in, with its whole
// figure selected so that what is typed next replaces it, and the next F1 makes a new window.
TEST_P(HelpCloses, ByItselfAndGivesTheFocusBack) {
    const int exitCode = Run([&](GuiThread& gui, HWND window, HWND page) {
        HWND downPayment = GetDlgItem(page, IDC_DOWN_PAYMENT);
        GoBackTo(gui, downPayment);
        test::TypeKeys(gui, "26");
        HWND help = PressF1(gui);
        ASSERT_NE(help, nullptr);
        GetParam().close(gui, help);
        test::WaitUntil([&] { return !IsWindow(help); }, "the help window is closed");
        test::WaitUntil([&] { return test::FocusWindow(gui.Id()) == downPayment; },
                        "the focus is back in the field");
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_EQ(test::ReadText(downPayment), "26.00");
        EXPECT_EQ(test::Selection(downPayment), (std::pair<DWORD, DWORD>{0, 5}));
        test::TypeKeys(gui, "2000");
        test::PressKeys(gui, VK_TAB);
        EXPECT_EQ(test::ReadText(downPayment), "2000.00");

        HWND reopened = PressF1(gui);
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(TopicOf(Read(gui, reopened).text), UINT{IDD_VALUES});
    });
    EXPECT_EQ(exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, HelpCloses,
    testing::Values(
        CloseCase{"Escape", [](GuiThread& gui, HWND) { test::PressKeys(gui, VK_ESCAPE); }},
        CloseCase{"CloseBox",
                  [](GuiThread&, HWND help) { PostMessageA(help, WM_SYSCOMMAND, SC_CLOSE, 0); }}),
    [](const auto& tested) { return std::string(tested.param.name); });

struct EndCase {
    const char* name;
    std::function<void(GuiThread&, HWND window, HWND page)> end;
};

void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.name;
}

class HelpEnds : public Help, public testing::WithParamInterface<EndCase> {};

// Closing the program while the help window is up ends the run (the driver fails the test when
// it goes on), and the help window goes with it.
TEST_P(HelpEnds, WithTheProgram) {
    HWND help = nullptr;
    const int exitCode = Run([&](GuiThread& gui, HWND window, HWND page) {
        GoBackTo(gui, GetDlgItem(page, IDC_PRICE));
        help = PressF1(gui);
        ASSERT_NE(help, nullptr);
        GetParam().end(gui, window, page);
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_NE(help, nullptr);
    EXPECT_FALSE(IsWindow(help));
}

INSTANTIATE_TEST_SUITE_P(Ways, HelpEnds,
                         testing::Values(EndCase{"MainWindowsCloseBox",
                                                 [](GuiThread&, HWND window, HWND) {
                                                     PostMessageA(window, WM_CLOSE, 0, 0);
                                                 }},
                                         EndCase{"EscapeOnTheTabs",
                                                 [](GuiThread& gui, HWND window, HWND) {
                                                     GoBackTo(gui, GetDlgItem(window, IDC_TAB));
                                                     test::PressKeys(gui, VK_ESCAPE);
                                                 }}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(Help, AHelpWindowThatCannotBeMadeIsReportedAndTheNextF1ShowsIt) {
    test::WindowWatch windows;  // on this thread, which runs the program
    Run([&](GuiThread& gui, HWND, HWND page) {
        HWND price = GetDlgItem(page, IDC_PRICE);
        GoBackTo(gui, price);
        gui.Invoke([&] { windows.Refuse(kHelpCaption); });  // as when no window can be made
        test::PressKeys(gui, VK_F1);
        const auto box = test::AnswerMessageBox(ModuleBaseName());
        ASSERT_TRUE(box.has_value());
        EXPECT_EQ(box->text, "Failed to launch help.");
        EXPECT_EQ(box->icon, LoadIconA(nullptr, IDI_EXCLAMATION));
        EXPECT_EQ(box->buttons, std::vector<int>{IDOK});
        EXPECT_TRUE(HelpWindowsOf(gui.Id()).empty());

        gui.Invoke([&] { windows.Refuse(""); });
        GoBackTo(gui, price);
        HWND help = PressF1(gui);
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(TopicOf(Read(gui, help).text), UINT{IDD_VALUES});
    });
}

// Every topic is text that reads the same in every code page, laid out for an edit control,
// and describes a window of the program.
TEST(HelpTopics, AreAsciiLinesNamedAfterADialogTemplate) {
    std::vector<UINT> topics;
    EnumResourceNamesA(
        ModuleInstance(), MAKEINTRESOURCEA(RT_HELP_TEXT),
        [](HMODULE, LPCSTR, LPSTR name, LONG_PTR found) -> BOOL {
            if (IS_INTRESOURCE(name))
                reinterpret_cast<std::vector<UINT>*>(found)->push_back(
                    static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)));
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&topics));
    for (const UINT topic : kTopics) {
        EXPECT_NE(std::find(topics.begin(), topics.end(), topic), topics.end())
            << "no help on the window of template " << topic;
    }
    for (const UINT topic : topics) {
        SCOPED_TRACE("topic " + std::to_string(topic));
        EXPECT_TRUE(FindResourceA(ModuleInstance(), MAKEINTRESOURCEA(topic), RT_DIALOG))
            << "no dialog template of that id";
        const std::string text = HelpText(topic);
        ASSERT_FALSE(text.empty());
        EXPECT_FALSE(text.ends_with("\r\n"));
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            const bool lineBreak = (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ||
                                   (c == '\n' && i > 0 && text[i - 1] == '\r');
            if (!lineBreak && (c < 0x20 || c > 0x7E)) {
                ADD_FAILURE() << "character " << static_cast<int>(static_cast<unsigned char>(c))
                              << " at " << i << ": \"" << text.substr(i > 20 ? i - 20 : 0, 40)
                              << "\"";
                break;
            }
        }
    }
}

// The About topic tells where its two links lead: the addresses the page opens, as the build
// names them once.
TEST(HelpTopics, TheAboutTopicNamesTheAddressesThatItsLinksOpen) {
    const std::string text = HelpText(IDD_ABOUT);
    EXPECT_NE(text.find(ZENDRAL_CONTACT_TEXT), std::string::npos) << "the author's address";
    EXPECT_NE(text.find(ZENDRAL_WEB_SITE_TEXT), std::string::npos) << "the web site";
}

// The Values topic names the ends of the length list as the template lists it, so that the help
// and the box never disagree.
TEST(HelpTopics, TheValuesTopicNamesTheEndsOfTheLengthList) {
    const std::vector<std::string> lengths = test::TemplateLengths();
    ASSERT_FALSE(lengths.empty());
    const std::string range =
        "Pick " + lengths.front() + " to " + lengths.back() + " months from the list";
    EXPECT_NE(HelpText(IDD_VALUES).find(range), std::string::npos) << range;
}

struct PlaceCase {
    const char* name;
    RECT owner;
    RECT results;
    SIZE preferred;
    RECT workArea;
    RECT expected;
};

void PrintTo(const PlaceCase& c, std::ostream* out) {
    *out << c.name;
}

class HelpWindowPlace : public testing::TestWithParam<PlaceCase> {};

TEST_P(HelpWindowPlace, BesideTheOwnerWithTheResultsInViewInsideTheWorkArea) {
    const PlaceCase& c = GetParam();
    const RECT place = HelpWindowRect(c.owner, c.results, c.preferred, SIZE{150, 120}, c.workArea);
    EXPECT_EQ(place.left, c.expected.left);
    EXPECT_EQ(place.top, c.expected.top);
    EXPECT_EQ(place.right, c.expected.right);
    EXPECT_EQ(place.bottom, c.expected.bottom);
}

// The owner and results of the header's examples (the smallest size is theirs too, 150 x 120).
constexpr RECT kOwner{300, 200, 700, 500};
constexpr RECT kResults{500, 220, 690, 480};
constexpr SIZE kSize{250, 300};
// A work area that does not start at the screen's corner: a second monitor, or a taskbar on the
// left or at the top.
constexpr RECT kSecond{1280, 40, 2560, 1024};

INSTANTIATE_TEST_SUITE_P(
    Cases, HelpWindowPlace,
    testing::Values(
        // The examples of help_window.h.
        PlaceCase{
            "RightOfTheOwner", kOwner, kResults, kSize, {0, 0, 1280, 800}, {700, 200, 950, 500}},
        PlaceCase{"LeftWhenTheRightIsShort",
                  kOwner,
                  kResults,
                  kSize,
                  {0, 0, 900, 800},
                  {50, 200, 300, 500}},
        PlaceCase{"BelowWhenBothSidesAreShort",
                  kOwner,
                  kResults,
                  kSize,
                  {100, 0, 800, 850},
                  {300, 500, 550, 800}},
        PlaceCase{"SizedToTheRoomThatKeepsTheMost",
                  kOwner,
                  kResults,
                  kSize,
                  {100, 0, 800, 700},
                  {100, 200, 300, 500}},
        PlaceCase{"BesideTheResultsOverTheRest",
                  kOwner,
                  kResults,
                  kSize,
                  {250, 150, 800, 550},
                  {250, 220, 500, 520}},
        PlaceCase{"SmallestWhereItCoversTheLeastOfTheResults",
                  kOwner,
                  {320, 220, 690, 480},
                  kSize,
                  {280, 180, 720, 520},
                  {320, 400, 470, 520}},
        // Exactly as wide as the room on the right.
        PlaceCase{
            "RightToTheEdge", kOwner, kResults, kSize, {0, 0, 950, 800}, {700, 200, 950, 500}},
        // Above, when nothing else holds it whole; lined up with the owner's left edge.
        PlaceCase{"AboveWhenBelowIsShortToo",
                  kOwner,
                  kResults,
                  kSize,
                  {150, -150, 800, 600},
                  {300, -100, 550, 200}},
        // Its top moved down into a work area that starts below the owner's.
        PlaceCase{"OwnerAboveTheWorkArea",
                  {1400, 20, 1800, 320},
                  {1600, 30, 1790, 300},
                  kSize,
                  kSecond,
                  {1800, 40, 2050, 340}},
        // Taller than the work area: as tall as the work area, on the side with room.
        PlaceCase{"TallerThanTheWorkArea",
                  kOwner,
                  kResults,
                  {250, 900},
                  {0, 0, 1280, 800},
                  {700, 0, 950, 800}},
        // Without results, the owner stands for them.
        PlaceCase{"NoResultsKnown", kOwner, {}, kSize, {250, 150, 800, 550}, {650, 200, 800, 320}},
        // A work area smaller than the smallest size: all of it.
        PlaceCase{"WorkAreaSmallerThanTheSmallestSize",
                  kOwner,
                  kResults,
                  kSize,
                  {0, 0, 100, 100},
                  {0, 0, 100, 100}}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace zendral
