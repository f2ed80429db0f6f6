// The main window from the keyboard, as a person without a mouse uses it: every control is a stop
// of the Tab order, the tabs among them; no stray Enter or Esc closes the program; and
// whoever comes back to a page or to the window finds the focus where they left it, with the
// figure there selected.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "app/main_dialog.h"
#include "calc/entry.h"
#include "res/resource.h"
#include "tests/calc/worked_example.h"
#include "tests/pages/values_page_fixture.h"
#include "tests/support/gui_driver.h"
#include "tests/support/values_fields.h"

namespace zendral {
namespace {

using test::GuiThread;

// The control that holds the focus, named by its id in the page or the window: the length box
// for its edit part.
int FocusedId(GuiThread& gui) {
    HWND focus = test::FocusWindow(gui.Id());
    if (!focus) return 0;
    if (test::ClassName(GetParent(focus)) == "ComboBox") focus = GetParent(focus);
    return GetDlgCtrlID(focus);
}

// A click on tab `index`, `across` pixels right of its middle: two clicks at one place in a
// short time would be a double click.
void ClickTabWithMouse(GuiThread& gui, HWND window, int index, int across = 0) {
    HWND tabs = GetDlgItem(window, IDC_TAB);
    const POINT middle = test::TabMiddle(tabs, index);
    test::ClickWithMouse(gui, tabs, POINT{middle.x + across, middle.y});
}

using Keyboard = test::ValuesPage;

// From the tab row, Tab goes through every control of the page, inputs then results on the Values
// page, and back to the tab row; Shift+Tab goes the same way back. A click on the selected tab
// puts the focus on the tab row, from where both keys lead on.
TEST_F(Keyboard, TabAndShiftTabGoRoundEveryControlAndTheTabRow) {
    // The fields in the page's one order, which res_tests holds to the template's.
    std::vector<int> values = {IDC_TAB};
    for (const ValuesField& field : kValuesFields) values.push_back(field.id);
    values.push_back(IDC_TAB);
    const std::vector<int> about = {IDC_TAB, IDC_AUTHOR_LINK, IDC_UPDATE_LINK, IDC_TAB};
    Run([&](GuiThread& gui, HWND window, HWND) {
        for (const auto& [tab, order] : {std::pair{CMainDialog::kValuesTab, values},
                                         std::pair{CMainDialog::kAboutTab, about}}) {
            SCOPED_TRACE("tab " + std::to_string(tab));
            ClickTabWithMouse(gui, window, tab);
            ClickTabWithMouse(gui, window, tab, 10);  // the selected tab
            ASSERT_EQ(FocusedId(gui), IDC_TAB);
            std::vector<int> forward = {FocusedId(gui)};
            for (std::size_t i = 1; i < order.size(); ++i) {
                test::PressKeys(gui, VK_TAB);
                forward.push_back(FocusedId(gui));
            }
            EXPECT_EQ(forward, order);
            std::vector<int> back = {FocusedId(gui)};
            for (std::size_t i = 1; i < order.size(); ++i) {
                test::PressKeys(gui, VK_TAB, {VK_SHIFT});
                back.push_back(FocusedId(gui));
            }
            EXPECT_EQ(back, std::vector<int>(order.rbegin(), order.rend()));
        }
    });
}

// A result reached by Tab has its whole figure selected, as an input has; Ctrl+A and Ctrl+C copy
// it, and typing changes nothing.
TEST_F(Keyboard, AResultIsReadSelectedAndCopiedFromTheKeyboard) {
    deal = test::WorkedExample();
    Run([&](GuiThread& gui, HWND, HWND page) {
        test::FocusControl(GetDlgItem(page, IDC_RESIDUAL));
        for (int i = 0; i < 7; ++i) test::PressKeys(gui, VK_TAB);
        ASSERT_EQ(FocusedId(gui), IDC_LOAN_TOTAL);
        EXPECT_TRUE(WholeTextSelected(page, IDC_LOAN_TOTAL));
        test::PressKeys(gui, VK_END);
        test::PressKeys(gui, 'A', {VK_CONTROL});
        EXPECT_TRUE(WholeTextSelected(page, IDC_LOAN_TOTAL));
        test::SetClipboardText("");
        test::PressKeys(gui, 'C', {VK_CONTROL});
        EXPECT_EQ(gui.Invoke([] { return test::ClipboardText(); }), "22008.36");
        test::TypeKeys(gui, "5");
        test::PressKeys(gui, VK_TAB);
        ExpectShownIsKept(gui, page);
        EXPECT_EQ(gui.Invoke([&] { return deal; }), test::WorkedExample());
    });
}

// A stray key never closes the program with the deal: Enter and Esc in a page are the page's own;
// on the tab row, typing does nothing, Enter goes into the page as Tab does, and Esc does nothing.
// Alt+F4 still closes it.
TEST_F(Keyboard, NoStrayKeyClosesTheProgram) {
    deal = test::WorkedExample();
    const INT_PTR result = Run([&](GuiThread& gui, HWND window, HWND page) {
        HWND tabs = GetDlgItem(window, IDC_TAB);
        test::FocusControl(GetDlgItem(page, IDC_PRICE));
        test::PressKeys(gui, VK_RETURN);
        test::PressKeys(gui, VK_ESCAPE);
        test::PressKeys(gui, VK_TAB, {VK_SHIFT});
        ASSERT_EQ(test::FocusWindow(gui.Id()), tabs);
        test::TypeKeys(gui, "25000");
        test::PressKeys(gui, VK_ESCAPE);
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_EQ(test::FocusWindow(gui.Id()), tabs);
        test::PressKeys(gui, VK_RETURN);
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_EQ(FocusedId(gui), IDC_PRICE);
        EXPECT_TRUE(WholeTextSelected(page, IDC_PRICE));
        ExpectShownIsKept(gui, page);
        EXPECT_EQ(gui.Invoke([&] { return deal; }), test::WorkedExample());

        // On the About page too.
        HWND about = ShowTab(gui, window, CMainDialog::kAboutTab);
        ASSERT_NE(about, nullptr);
        test::FocusControl(tabs);
        test::PressKeys(gui, VK_ESCAPE);
        test::PressKeys(gui, VK_RETURN);
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_EQ(FocusedId(gui), IDC_AUTHOR_LINK);
        test::PressKeys(gui, VK_F4, {VK_MENU});
    });
    EXPECT_EQ(result, IDCANCEL);
}

// On the tab row the arrows, Home and End show the other page and leave the focus on the tab row,
// as in a property sheet; Tab then goes into the page shown.
TEST_F(Keyboard, TheArrowsOnTheTabRowBrowseThePages) {
    deal = test::WorkedExample();
    Run([&](GuiThread& gui, HWND window, HWND page) {
        HWND tabs = GetDlgItem(window, IDC_TAB);
        test::FocusControl(GetDlgItem(page, IDC_PRICE));
        test::PressKeys(gui, VK_TAB, {VK_SHIFT});
        ASSERT_EQ(test::FocusWindow(gui.Id()), tabs);
        const struct {
            WORD key;
            int tab;
        } kSteps[] = {{VK_RIGHT, CMainDialog::kAboutTab}, {VK_RIGHT, CMainDialog::kAboutTab},
                      {VK_LEFT, CMainDialog::kValuesTab}, {VK_END, CMainDialog::kAboutTab},
                      {VK_HOME, CMainDialog::kValuesTab}, {VK_DOWN, CMainDialog::kAboutTab},
                      {VK_UP, CMainDialog::kValuesTab}};
        for (const auto& step : kSteps) {
            test::PressKeys(gui, step.key);
            EXPECT_EQ(test::Send(tabs, TCM_GETCURSEL), step.tab) << step.key;
            EXPECT_EQ(test::FocusWindow(gui.Id()), tabs) << step.key;
        }
        test::PressKeys(gui, VK_RIGHT);
        test::PressKeys(gui, VK_TAB);
        EXPECT_EQ(FocusedId(gui), IDC_AUTHOR_LINK);
        test::PressKeys(gui, VK_TAB, {VK_SHIFT});
        test::PressKeys(gui, VK_LEFT);
        test::PressKeys(gui, VK_TAB);
        HWND values = test::WaitForChildDialog(window);
        ASSERT_NE(values, nullptr);
        EXPECT_EQ(FocusedId(gui), IDC_PRICE);
        EXPECT_TRUE(WholeTextSelected(values, IDC_PRICE));
        ExpectShownIsKept(gui, values);
    });
}

TEST_F(Keyboard, TheCloseBoxClosesTheProgramFromAnyField) {
    const INT_PTR result = Run([&](GuiThread& gui, HWND window, HWND page) {
        test::FocusControl(GetDlgItem(page, IDC_RESIDUAL));
        test::TypeKeys(gui, "12");
        PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(deal.residual, 12.0) << "the figure typed is taken as the field is left";
}

// Another program's window takes the activation and goes: the main window gets it back with the
// focus in the field the person was in, its whole figure selected, so the next figure typed
// replaces it instead of mixing with it.
TEST_F(Keyboard, ComingBackToTheWindowSelectsTheFigureWhereThePersonWas) {
    deal = test::WorkedExample();
    Run([&](GuiThread& gui, HWND window, HWND page) {
        test::ClickWithMouse(gui, GetDlgItem(page, IDC_INTEREST_RATE), POINT{4, 4});
        ASSERT_EQ(FocusedId(gui), IDC_INTEREST_RATE);
        HWND other = gui.Invoke([] {
            HWND made =
                CreateWindowExA(0, "Static", "Another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                                0, 200, 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
            SetForegroundWindow(made);
            return made;
        });
        ASSERT_NE(other, nullptr);
        test::WaitUntil([&] { return test::ActiveWindow(gui.Id()) == other; },
                        "the other window is active");
        gui.Invoke([other] { DestroyWindow(other); });
        test::WaitUntil([&] { return test::ActiveWindow(gui.Id()) == window; },
                        "the main window is active again");
        gui.Invoke([] {});
        EXPECT_EQ(FocusedId(gui), IDC_INTEREST_RATE);
        EXPECT_TRUE(WholeTextSelected(page, IDC_INTEREST_RATE));
        test::TypeKeys(gui, "6");
        test::PressKeys(gui, VK_TAB);
        EXPECT_EQ(test::ReadText(GetDlgItem(page, IDC_INTEREST_RATE)), "6.00");
        ExpectShownIsKept(gui, page);
    });
}

// A way the person leaves a field and comes back to it, or stays while something opens and
// closes over it, before typing the next figure there.
struct WayBack {
    const char* name;
    std::function<void(GuiThread&, HWND window)> go;
};

void PrintTo(const WayBack& way, std::ostream* os) {
    *os << way.name;
}

const WayBack kWaysBack[] = {
    {"TypingUndoneWithEsc",
     [](GuiThread& gui, HWND) {
         test::TypeKeys(gui, "12");
         test::PressKeys(gui, VK_ESCAPE);
     }},
    {"HelpShownAndClosedWithEsc",
     [](GuiThread& gui, HWND) {
         test::PressKeys(gui, VK_F1);
         HWND help = test::WaitForTopLevel(gui.Id(), test::kHelpCaption);
         ASSERT_NE(help, nullptr);
         test::PressKeys(gui, VK_ESCAPE);
         test::WaitUntil([&] { return !IsWindow(help); }, "help is closed");
     }},
    {"HelpLeftOpenWithF6",
     [](GuiThread& gui, HWND window) {
         test::PressKeys(gui, VK_F1);
         ASSERT_NE(test::WaitForTopLevel(gui.Id(), test::kHelpCaption), nullptr);
         test::PressKeys(gui, VK_F6);
         test::WaitUntil([&] { return test::ActiveWindow(gui.Id()) == window; },
                         "the main window is active again");
     }},
    {"AboutAndBackByCtrlTab",
     [](GuiThread& gui, HWND) {
         test::PressKeys(gui, VK_TAB, {VK_CONTROL});
         test::PressKeys(gui, VK_TAB, {VK_CONTROL, VK_SHIFT});
     }},
    {"AboutAndBackByClicks",
     [](GuiThread& gui, HWND window) {
         ClickTabWithMouse(gui, window, CMainDialog::kAboutTab);
         ASSERT_NE(test::WaitForChildDialog(window), nullptr);
         ClickTabWithMouse(gui, window, CMainDialog::kValuesTab);
     }},
};

// Ways back that only the length box has: its list opened and closed over it.
const WayBack kLengthListWaysBack[] = {
    {"ListOpenedAndClosed",
     [](GuiThread& gui, HWND) {
         test::PressKeys(gui, VK_F4);
         test::PressKeys(gui, VK_F4);
     }},
    {"ListSteppedInAndClosedWithEsc",
     [](GuiThread& gui, HWND) {
         test::PressKeys(gui, VK_F4);
         test::PressKeys(gui, VK_DOWN);
         test::PressKeys(gui, VK_ESCAPE);
     }},
    {"ListOpenedAndClosedWithAltArrows",
     [](GuiThread& gui, HWND) {
         test::PressKeys(gui, VK_DOWN, {VK_MENU});
         test::PressKeys(gui, VK_UP, {VK_MENU});
     }},
};

// A field of the worked example and the figure the person types there.
struct Typed {
    const char* name;
    InputField field;
    const char* text;
    const char* shown;                // what the field shows once it is taken
    void (*taken)(DealTerms& terms);  // the worked example changed as that figure changes it
};

void PrintTo(const Typed& typed, std::ostream* os) {
    *os << typed.name << " \"" << typed.text << '"';
}

constexpr Typed kTypedLength{"Length", &DealTerms::term, "48", "48",
                             [](DealTerms& terms) { terms.term = 48; }};
constexpr Typed kTyped[] = {
    {"Price", &DealTerms::price, "25000", "25000.00",
     [](DealTerms& terms) { terms.price = 25000; }},
    // A percentage is read as hundredths, and the money factor follows at a 24th of the rate.
    {"InterestRate", &DealTerms::interestRate, "6", "6.00",
     [](DealTerms& terms) {
         terms.interestRate = 6 * 0.01;
         terms.moneyFactor = 6 * 0.01 * (1.0 / 24.0);
     }},
    kTypedLength,
};

class AfterAWayBack : public test::ValuesPage,
                      public testing::WithParamInterface<std::tuple<WayBack, Typed>> {};

// Tab into a field, a way back into it, then the next figure typed and Tab: the figure typed
// replaces the whole one shown, and the deal is the worked example with that one figure taken,
// every field and result showing it. Nothing else that happened on the way changes a figure.
TEST_P(AfterAWayBack, TheFigureTypedIsTheOneTakenAndShown) {
    const WayBack& way = std::get<WayBack>(GetParam());
    const Typed& typed = std::get<Typed>(GetParam());
    const std::size_t index = typed.field.Index();
    const int id = test::InputId(typed.field);
    deal = test::WorkedExample();
    DealTerms expected = test::WorkedExample();
    typed.taken(expected);
    Run([&](GuiThread& gui, HWND window, HWND page) {
        ASSERT_TRUE(FocusIsIn(gui, page, IDC_PRICE));
        for (std::size_t i = 0; i < index; ++i) test::PressKeys(gui, VK_TAB);
        ASSERT_TRUE(FocusIsIn(gui, page, id));
        way.go(gui, window);
        page = test::WaitForChildDialog(window);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(FocusIsIn(gui, page, id)) << "back in the field";
        test::TypeKeys(gui, typed.text);
        test::PressKeys(gui, VK_TAB);
        EXPECT_EQ(test::ReadText(test::EditOf(page, id)), typed.shown);
        EXPECT_EQ(gui.Invoke([&] { return deal; }), expected);
        ExpectShownIsKept(gui, page);
    });
}

std::string WayAndField(const testing::TestParamInfo<AfterAWayBack::ParamType>& tested) {
    return std::string(std::get<WayBack>(tested.param).name) + "_" +
           std::get<Typed>(tested.param).name;
}

INSTANTIATE_TEST_SUITE_P(Ways, AfterAWayBack,
                         testing::Combine(testing::ValuesIn(kWaysBack), testing::ValuesIn(kTyped)),
                         WayAndField);
INSTANTIATE_TEST_SUITE_P(LengthList, AfterAWayBack,
                         testing::Combine(testing::ValuesIn(kLengthListWaysBack),
                                          testing::Values(kTypedLength)),
                         WayAndField);

// Alt and a label's underlined letter go to its field as Tab does: the figure left is taken, and
// the whole figure of the field reached is selected, so typing replaces it. On the About page the
// letters reach the links.
TEST_F(Keyboard, AltAndALabelsLetterGoToItsField) {
    deal = test::WorkedExample();
    const std::pair<WORD, int> kValuesKeys[] = {
        {'P', IDC_PRICE},         {'D', IDC_DOWN_PAYMENT}, {'T', IDC_USAGE_TAX}, {'L', IDC_LENGTH},
        {'I', IDC_INTEREST_RATE}, {'M', IDC_MONEY_FACTOR}, {'R', IDC_RESIDUAL},
    };
    Run([&](GuiThread& gui, HWND window, HWND page) {
        for (const auto& [key, id] : kValuesKeys) {
            SCOPED_TRACE(std::string(1, static_cast<char>(key)));
            test::FocusControl(GetDlgItem(page, IDC_LOAN_TOTAL));
            test::PressKeys(gui, key, {VK_MENU});
            EXPECT_EQ(FocusedId(gui), id);
            EXPECT_TRUE(WholeTextSelected(page, id));
        }
        // The figure typed is taken as the focus leaves, as with Tab.
        test::FocusControl(GetDlgItem(page, IDC_PRICE));
        test::TypeKeys(gui, "25000");
        test::PressKeys(gui, 'R', {VK_MENU});
        EXPECT_EQ(FocusedId(gui), IDC_RESIDUAL);
        EXPECT_EQ(test::ReadText(GetDlgItem(page, IDC_PRICE)), "25000.00");
        ExpectShownIsKept(gui, page);
        // Taking the interest rate writes the money factor anew as the focus goes there: the new
        // figure is the one selected, so that typing replaces it.
        test::FocusControl(GetDlgItem(page, IDC_INTEREST_RATE));
        test::TypeKeys(gui, "6");
        test::PressKeys(gui, 'M', {VK_MENU});
        EXPECT_EQ(FocusedId(gui), IDC_MONEY_FACTOR);
        EXPECT_EQ(test::ReadText(GetDlgItem(page, IDC_MONEY_FACTOR)), "0.00250");
        EXPECT_TRUE(WholeTextSelected(page, IDC_MONEY_FACTOR));
        // From the tab row too.
        test::FocusControl(GetDlgItem(window, IDC_TAB));
        test::PressKeys(gui, 'M', {VK_MENU});
        EXPECT_EQ(FocusedId(gui), IDC_MONEY_FACTOR);

        HWND about = ShowTab(gui, window, CMainDialog::kAboutTab);
        ASSERT_NE(about, nullptr);
        test::PressKeys(gui, 'U', {VK_MENU});
        EXPECT_EQ(FocusedId(gui), IDC_UPDATE_LINK);
        test::PressKeys(gui, 'B', {VK_MENU});
        EXPECT_EQ(FocusedId(gui), IDC_AUTHOR_LINK);
    });
}

}  // namespace
}  // namespace zendral
