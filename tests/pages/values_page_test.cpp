// The Values page inside the real main window, used as a person uses it: real key input through
// the program's loop and the dialog manager (typing, Tab, Shift+Tab, Enter, Ctrl+A, Esc, the
// length list), clicks, and changes of tab, each checked by what the fields then show and what
// the deal then holds.
#include "pages/values_page.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/main_dialog.h"
#include "controls/figure_edit.h"
#include "res/resource.h"
#include "tests/calc/worked_example.h"
#include "tests/pages/values_page_fixture.h"
#include "tests/support/deal_printer.h"
#include "tests/support/gui_driver.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/values_fields.h"

namespace zendral {
namespace {

using test::EditOf;
using test::GuiThread;
using test::kInputIds;
using test::kResultIds;
using test::Texts;
using test::ValuesPage;

Texts WorkedExampleResults() {
    const auto results = test::WorkedExampleResults();
    return Texts(results.begin(), results.end());
}

TEST_F(ValuesPage, FirstOpeningShowsEmptyFieldsAndFocusesThePrice) {
    Run([&](GuiThread& gui, HWND, HWND page) {
        EXPECT_EQ(Inputs(page), Texts(7, ""));
        EXPECT_EQ(Results(page), Texts(7, ""));
        EXPECT_EQ(test::ComboItems(GetDlgItem(page, IDC_LENGTH)), test::TemplateLengths());
        EXPECT_TRUE(FocusIsIn(gui, page, IDC_PRICE));
        EXPECT_EQ(gui.Invoke([&] {
            auto* values = ShownValuesPage();
            return values ? values->MoneyFactorText() : std::string("no page");
        }),
                  "");
    });
}

// A user's journey: the worked example typed field by field, a trip to About and back, and a
// length picked from the list.
TEST_F(ValuesPage, TypedDealShowsItsResultsSurvivesTabsAndFollowsThePickedLength) {
    Run([&](GuiThread& gui, HWND window, HWND page) {
        TypeThenTab(gui, page, "20000", IDC_DOWN_PAYMENT);
        TypeThenTab(gui, page, "2000", IDC_USAGE_TAX);
        TypeThenTab(gui, page, "8", IDC_LENGTH);
        TypeThenTab(gui, page, "36", IDC_INTEREST_RATE);
        TypeThenTab(gui, page, "7", IDC_MONEY_FACTOR);
        TypeThenTab(gui, page, "", IDC_RESIDUAL);  // passing through keeps the exact factor
        TypeThenTab(gui, page, "10000", IDC_LEASE_PAYMENT);

        EXPECT_EQ(Inputs(page),
                  (Texts{"20000.00", "2000.00", "8.00", "36", "7.00", "0.00292", "10000.00"}));
        EXPECT_EQ(Results(page), WorkedExampleResults());

        HWND about = ShowTab(gui, window, CMainDialog::kAboutTab);
        ASSERT_NE(about, nullptr);
        EXPECT_FALSE(IsWindow(page));
        HWND reopened = ShowTab(gui, window, CMainDialog::kValuesTab);
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(Inputs(reopened),
                  (Texts{"20000.00", "2000.00", "8.00", "36", "7.00", "0.00292", "10000.00"}));
        EXPECT_EQ(Results(reopened), WorkedExampleResults());

        // F4 drops the length list at 36, so the second item down is 48. Each item reached is
        // committed at once, without leaving the box.
        test::FocusControl(GetDlgItem(reopened, IDC_LENGTH));
        test::PressKeys(gui, VK_F4);
        for (int i = 0; i < 2; ++i) test::PressKeys(gui, VK_DOWN);
        EXPECT_EQ(gui.Invoke([&] { return deal.term; }), 48);
        EXPECT_EQ(Result(reopened, &DealResults::loanPayment), "431.03");  // over 48 months
        test::PressKeys(gui, VK_RETURN);
        EXPECT_TRUE(FocusIsIn(gui, reopened, IDC_LENGTH));
        EXPECT_EQ(test::ReadText(GetDlgItem(reopened, IDC_LENGTH)), "48");
        EXPECT_EQ(Result(reopened, &DealResults::depreciationFee), "166.67");  // 8000 / 48
        EXPECT_EQ(Result(reopened, &DealResults::loanPayment), "431.03");
        EXPECT_EQ(Result(reopened, &DealResults::loanTotal), "22689.56");
    });
}

// A way of going to the About page and one of coming back, by the mouse, the system menu or the
// keyboard alone.
struct PageLeaving {
    const char* name;
    void (*leave)(GuiThread& gui, HWND window);
    void (*comeBack)(GuiThread& gui, HWND window);
};

// A click of the real mouse on tab `index`, handled.
void ClickTabOf(GuiThread& gui, HWND window, int index) {
    HWND tabs = GetDlgItem(window, IDC_TAB);
    test::ClickWithMouse(gui, tabs, test::TabMiddle(tabs, index));
    gui.Invoke([] {});
}

const PageLeaving kPageLeavings[] = {
    {"ClicksOnTheTabs",
     [](GuiThread& gui, HWND window) { ClickTabOf(gui, window, CMainDialog::kAboutTab); },
     [](GuiThread& gui, HWND window) { ClickTabOf(gui, window, CMainDialog::kValuesTab); }},
    {"SystemMenuAboutEntry",
     [](GuiThread&, HWND window) { test::Send(window, WM_SYSCOMMAND, IDM_ABOUT, 0); },
     [](GuiThread& gui, HWND window) { ClickTabOf(gui, window, CMainDialog::kValuesTab); }},
    {"CtrlTabAndCtrlShiftTab",
     [](GuiThread& gui, HWND) { test::PressKeys(gui, VK_TAB, {VK_CONTROL}); },
     [](GuiThread& gui, HWND) {
         test::PressKeys(gui, VK_TAB, {VK_CONTROL, VK_SHIFT});
     }},
};

class LeavingThePage : public ValuesPage, public testing::WithParamInterface<PageLeaving> {};

// A figure typed and not yet committed is taken before its page is destroyed, and the page comes
// back with it, the focus in that field and its whole figure selected, ready for typing over it.
// (Faults it catches: the typing lost with the page, the focus back on the first field.)
TEST_P(LeavingThePage, TakesTheFigureBeingTypedAndComesBackToIt) {
    Run([&](GuiThread& gui, HWND window, HWND page) {
        TypeThenTab(gui, page, "20000", IDC_DOWN_PAYMENT);
        test::TypeKeys(gui, "2500.678");
        GetParam().leave(gui, window);
        EXPECT_FALSE(IsWindow(page));
        EXPECT_EQ(test::Send(GetDlgItem(window, IDC_TAB), TCM_GETCURSEL), CMainDialog::kAboutTab);
        EXPECT_EQ(gui.Invoke([&] { return deal.downPayment; }), 2500.678);

        GetParam().comeBack(gui, window);
        HWND values = test::WaitForChildDialog(window);
        ASSERT_NE(values, nullptr);
        EXPECT_EQ(test::ReadText(GetDlgItem(values, IDC_DOWN_PAYMENT)), "2500.68");
        EXPECT_TRUE(FocusIsIn(gui, values, IDC_DOWN_PAYMENT));
        EXPECT_TRUE(WholeTextSelected(values, IDC_DOWN_PAYMENT));
        ExpectShownIsKept(gui, values);
        TypeThenTab(gui, values, "3000", IDC_USAGE_TAX);
        EXPECT_EQ(test::ReadText(GetDlgItem(values, IDC_DOWN_PAYMENT)), "3000.00");
        EXPECT_EQ(test::ReadText(GetDlgItem(values, IDC_PRICE)), "20000.00");
    });
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingThePage, testing::ValuesIn(kPageLeavings),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Leaving the interest rate rewrites the money factor, and leaving the money factor rewrites the
// rate, while the focus moves into that very field: what the person types next still replaces
// the whole figure there, in both directions.
TEST_F(ValuesPage, TypingAfterTabOrShiftTabReplacesTheFigureThatTheFieldLeftRewrote) {
    Run([&](GuiThread& gui, HWND, HWND page) {
        test::FocusControl(GetDlgItem(page, IDC_MONEY_FACTOR));
        test::TypeKeys(gui, "0.00292");
        test::PressKeys(gui, VK_TAB, {VK_SHIFT});
        EXPECT_TRUE(FocusIsIn(gui, page, IDC_INTEREST_RATE));
        EXPECT_EQ(test::ReadText(GetDlgItem(page, IDC_INTEREST_RATE)), "7.01");
        EXPECT_TRUE(WholeTextSelected(page, IDC_INTEREST_RATE));

        TypeThenTab(gui, page, "6.5", IDC_MONEY_FACTOR);
        EXPECT_EQ(test::ReadText(GetDlgItem(page, IDC_INTEREST_RATE)), "6.50");
        EXPECT_EQ(test::ReadText(GetDlgItem(page, IDC_MONEY_FACTOR)), "0.00271");
        EXPECT_TRUE(WholeTextSelected(page, IDC_MONEY_FACTOR));

        TypeThenTab(gui, page, "0.003", IDC_RESIDUAL);
        EXPECT_EQ(test::ReadText(GetDlgItem(page, IDC_MONEY_FACTOR)), "0.00300");
        EXPECT_EQ(test::ReadText(GetDlgItem(page, IDC_INTEREST_RATE)), "7.20");
        EXPECT_EQ(gui.Invoke([&] { return deal.interestRate; }), 0.003 * 24);
    });
}

// Every field already holds a figure (the page was opened over a deal): Tab into each in turn
// and type, and the typed figure replaces the old one.
TEST_F(ValuesPage, TypingAfterTabReplacesTheFigureInEveryField) {
    deal = test::WorkedExample();
    Run([&](GuiThread& gui, HWND, HWND page) {
        EXPECT_TRUE(WholeTextSelected(page, IDC_PRICE));
        TypeThenTab(gui, page, "30000", IDC_DOWN_PAYMENT);
        TypeThenTab(gui, page, "3000", IDC_USAGE_TAX);
        TypeThenTab(gui, page, "6", IDC_LENGTH);
        TypeThenTab(gui, page, "48", IDC_INTEREST_RATE);
        TypeThenTab(gui, page, "5", IDC_MONEY_FACTOR);
        TypeThenTab(gui, page, "0.0025", IDC_RESIDUAL);
        TypeThenTab(gui, page, "15000", IDC_LEASE_PAYMENT);
        EXPECT_EQ(Inputs(page),
                  (Texts{"30000.00", "3000.00", "6.00", "48", "6.00", "0.00250", "15000.00"}));
        EXPECT_EQ(gui.Invoke([&] { return deal; }),
                  (DealTerms{30000, 3000, 6 * 0.01, 48, 0.0025 * 24, 0.0025, 15000}));
    });
}

// Enter means "calculate": it commits the focused field and keeps the focus there with the
// rewritten figure selected, so the next figure typed replaces it; the page stays shown.
TEST_F(ValuesPage, EnterCommitsTheFocusedFieldAndSelectsItsFigure) {
    Run([&](GuiThread& gui, HWND, HWND page) {
        test::TypeKeys(gui, "19999.999");
        test::PressKeys(gui, VK_RETURN);
        EXPECT_EQ(gui.Invoke([&] { return deal.price; }), 19999.999);
        EXPECT_EQ(test::ReadText(GetDlgItem(page, IDC_PRICE)), "20000.00");
        EXPECT_TRUE(FocusIsIn(gui, page, IDC_PRICE));
        EXPECT_TRUE(WholeTextSelected(page, IDC_PRICE));
        EXPECT_TRUE(IsWindowVisible(page));
        TypeThenTab(gui, page, "5", IDC_DOWN_PAYMENT);
        EXPECT_EQ(test::ReadText(GetDlgItem(page, IDC_PRICE)), "5.00");

        test::FocusControl(GetDlgItem(page, IDC_LENGTH));
        test::TypeKeys(gui, "36.00");
        test::PressKeys(gui, VK_RETURN);
        EXPECT_EQ(gui.Invoke([&] { return deal.term; }), 36);
        EXPECT_EQ(test::ReadText(GetDlgItem(page, IDC_LENGTH)), "36");
        EXPECT_TRUE(FocusIsIn(gui, page, IDC_LENGTH));
        EXPECT_TRUE(WholeTextSelected(page, IDC_LENGTH));
        TypeThenTab(gui, page, "24", IDC_INTEREST_RATE);
        EXPECT_EQ(gui.Invoke([&] { return deal.term; }), 24);
        EXPECT_TRUE(IsWindowVisible(page));
    });
}

// Ctrl+A selects the whole text of an input, of the length box and of a result (reached here by
// a click), and typing then replaces an input's figure.
TEST_F(ValuesPage, CtrlASelectsTheWholeFigureOfAnyField) {
    deal = test::WorkedExample();
    Run([&](GuiThread& gui, HWND, HWND page) {
        HWND total = GetDlgItem(page, IDC_LOAN_TOTAL);
        ASSERT_NE(test::ReadText(total), "");
        test::Click(total, POINT{4, 4});
        gui.Invoke([] {});
        ASSERT_TRUE(FocusIsIn(gui, page, IDC_LOAN_TOTAL));
        EXPECT_FALSE(WholeTextSelected(page, IDC_LOAN_TOTAL));
        test::PressKeys(gui, 'A', {VK_CONTROL});
        EXPECT_TRUE(WholeTextSelected(page, IDC_LOAN_TOTAL));

        test::FocusControl(GetDlgItem(page, IDC_LENGTH));
        test::PressKeys(gui, VK_END);
        EXPECT_FALSE(WholeTextSelected(page, IDC_LENGTH));
        test::PressKeys(gui, 'A', {VK_CONTROL});
        EXPECT_TRUE(WholeTextSelected(page, IDC_LENGTH));

        test::FocusControl(GetDlgItem(page, IDC_PRICE));
        test::PressKeys(gui, VK_END);
        test::TypeKeys(gui, "4");
        test::PressKeys(gui, 'A', {VK_CONTROL});
        EXPECT_TRUE(WholeTextSelected(page, IDC_PRICE));
        TypeThenTab(gui, page, "9", IDC_DOWN_PAYMENT);
        EXPECT_EQ(test::ReadText(GetDlgItem(page, IDC_PRICE)), "9.00");
    });
}

// A click into a field puts the caret where the person clicked, also into a field that the
// field being left rewrites.
TEST_F(ValuesPage, AClickPutsTheCaretWhereThePersonClicked) {
    Run([&](GuiThread& gui, HWND, HWND page) {
        test::FocusControl(GetDlgItem(page, IDC_INTEREST_RATE));
        test::TypeKeys(gui, "7");
        HWND factor = GetDlgItem(page, IDC_MONEY_FACTOR);
        RECT client{};
        GetClientRect(factor, &client);
        test::Click(factor, POINT{client.right - 2, client.bottom / 2});  // after the text
        gui.Invoke([] {});
        ASSERT_TRUE(FocusIsIn(gui, page, IDC_MONEY_FACTOR));
        EXPECT_EQ(test::ReadText(factor), "0.00292");
        EXPECT_EQ(Selection(page, IDC_MONEY_FACTOR), (std::pair<DWORD, DWORD>{7, 7}));
    });
}

// Ways of passing through fields without typing in them: none may change a figure, stored or
// shown. Each rule reads its field's shown, rounded text, so a rule run by a mere pass would.
struct Pass {
    const char* name;
    // Goes through the fields, starting with the focus on the price, and leaves it there.
    void (*go)(GuiThread& gui, HWND page);
};

void PrintTo(const Pass& pass, std::ostream* os) {
    *os << pass.name;
}

void TabAround(GuiThread& gui, HWND) {
    for (int i = 0; i < 7; ++i) test::PressKeys(gui, VK_TAB);
    for (int i = 0; i < 7; ++i) test::PressKeys(gui, VK_TAB, {VK_SHIFT});
}

void EnterInEachField(GuiThread& gui, HWND) {
    for (int i = 0; i < 7; ++i) {
        test::PressKeys(gui, VK_RETURN);
        test::PressKeys(gui, VK_TAB);
    }
}

void ClickIntoEachField(GuiThread& gui, HWND page) {
    for (int id : {IDC_INTEREST_RATE, IDC_MONEY_FACTOR, IDC_RESIDUAL, IDC_USAGE_TAX,
                   IDC_DOWN_PAYMENT, IDC_MONEY_FACTOR, IDC_INTEREST_RATE, IDC_PRICE}) {
        test::Click(GetDlgItem(page, id), POINT{3, 3});
        gui.Invoke([] {});
    }
    test::FocusControl(GetDlgItem(page, IDC_LENGTH));
    test::FocusControl(GetDlgItem(page, IDC_PRICE));
}

class PassingThrough : public ValuesPage, public testing::WithParamInterface<Pass> {
protected:
    // Types a deal whose figures the fields show rounded, passes through, and checks nothing
    // moved; then again after a look at the About tab, which shows every field afresh.
    void PassAndCompare(const std::vector<std::pair<int, const char*>>& typed) {
        Run([&](GuiThread& gui, HWND window, HWND page) {
            for (const auto& [id, text] : typed) {
                test::FocusControl(GetDlgItem(page, id));
                test::TypeKeys(gui, text);
            }
            test::FocusControl(GetDlgItem(page, IDC_PRICE));
            const Shown before = Snapshot(gui, page);
            GetParam().go(gui, page);
            EXPECT_EQ(Snapshot(gui, page), before) << "after passing through";

            ShowTab(gui, window, CMainDialog::kAboutTab);
            HWND reopened = ShowTab(gui, window, CMainDialog::kValuesTab);
            ASSERT_NE(reopened, nullptr);
            const Shown reopenedBefore = Snapshot(gui, reopened);
            EXPECT_EQ(reopenedBefore.deal, before.deal);
            GetParam().go(gui, reopened);
            EXPECT_EQ(Snapshot(gui, reopened), reopenedBefore) << "after About and back";
        });
    }
};

// 7.5 % is a factor of 0.0031249999999999997, shown 0.00312; 6.125 % is shown 6.13.
TEST_P(PassingThrough, KeepsRatesThatTheFieldsShowRounded) {
    PassAndCompare({{IDC_PRICE, "20000.005"},
                    {IDC_DOWN_PAYMENT, "2000"},
                    {IDC_USAGE_TAX, "8.125"},
                    {IDC_LENGTH, "36"},
                    {IDC_RESIDUAL, "10000"},
                    {IDC_INTEREST_RATE, "7.5"},
                    {IDC_PRICE, ""}});
}

TEST_P(PassingThrough, KeepsAMoneyFactorTypedWithMoreDecimalsThanShown) {
    PassAndCompare({{IDC_PRICE, "20000"},
                    {IDC_LENGTH, "36"},
                    {IDC_RESIDUAL, "10000"},
                    {IDC_MONEY_FACTOR, "0.001234"},
                    {IDC_PRICE, ""}});
}

// A factor of 0.05 sets a rate of 120 %, above what the rate field accepts when committed: a pass
// through the rate must not erase both.
TEST_P(PassingThrough, KeepsARateAbove100PercentThatTheMoneyFactorSet) {
    PassAndCompare({{IDC_PRICE, "20000"},
                    {IDC_LENGTH, "36"},
                    {IDC_RESIDUAL, "10000"},
                    {IDC_MONEY_FACTOR, "0.05"},
                    {IDC_PRICE, ""}});
}

INSTANTIATE_TEST_SUITE_P(Ways, PassingThrough,
                         testing::Values(Pass{"TabAndShiftTab", &TabAround},
                                         Pass{"Enter", &EnterInEachField},
                                         Pass{"Clicks", &ClickIntoEachField}),
                         [](const testing::TestParamInfo<Pass>& pass) {
                             return std::string(pass.param.name);
                         });

// An edit back to the same text is still an edit: the field is committed as typed.
TEST_F(ValuesPage, AFieldEditedBackToItsTextIsStillCommitted) {
    Run([&](GuiThread& gui, HWND, HWND page) {
        test::FocusControl(GetDlgItem(page, IDC_INTEREST_RATE));
        TypeThenTab(gui, page, "7.5", IDC_MONEY_FACTOR);
        test::PressKeys(gui, VK_END);
        test::PressKeys(gui, VK_BACK);
        test::TypeKeys(gui, "2");  // "0.00312" again, now typed: the factor it reads
        test::PressKeys(gui, VK_TAB);
        EXPECT_EQ(gui.Invoke([&] { return deal.moneyFactor; }), 0.0031249999999999997)
            << "the same text as the rate rule wrote keeps the exact factor";
        test::FocusControl(GetDlgItem(page, IDC_MONEY_FACTOR));
        test::TypeKeys(gui, ".00312");  // another text for the shown figure
        test::PressKeys(gui, VK_TAB);
        EXPECT_EQ(gui.Invoke([&] { return deal.moneyFactor; }), 0.00312);
        EXPECT_EQ(test::ReadText(GetDlgItem(page, IDC_INTEREST_RATE)), "7.49");
    });
}

// A page of text pasted into any field is taken at once; the length box keeps its first
// characters, as many as its limit, which leaves room for any count of months with blanks around
// it (a fault here: a paste cut to nothing, or a limit too short for "-2147483648").
TEST_F(ValuesPage, APageOfPastedTextIsTakenAtOnceByEveryField) {
    const std::string pasted(10000, '7');
    Run([&](GuiThread& gui, HWND, HWND page) {
        for (int id : kInputIds) {
            SCOPED_TRACE("field " + std::to_string(id));
            test::FocusControl(GetDlgItem(page, id));
            test::SetClipboardText(pasted);
            test::PressKeys(gui, 'V', {VK_CONTROL});
            const std::string text = test::ReadText(EditOf(page, id));
            const std::size_t length = text.size();
            if (id == IDC_LENGTH) {
                const auto limit =
                    static_cast<std::size_t>(test::Send(EditOf(page, id), EM_GETLIMITTEXT, 0, 0));
                EXPECT_GE(limit, std::string_view(" -2147483648 ").size());
                EXPECT_LT(limit, pasted.size() / 10);
                EXPECT_EQ(text, pasted.substr(0, limit));
            } else {
                EXPECT_EQ(length, pasted.size()) << text.substr(0, 20);
            }
            test::PressKeys(gui, VK_TAB);
        }
        EXPECT_EQ(gui.Invoke([&] { return deal.term; }),
                  std::stoi(test::ReadText(GetDlgItem(page, IDC_LENGTH))));
    });
}

// Through the page's own colour handling: the text colour it sets on the drawing context.
TEST_F(ValuesPage, OnlyResultFiguresAreDrawnInBlue) {
    Run([&](GuiThread& gui, HWND, HWND page) {
        const auto textColour = [&](HWND control, UINT query) {
            return gui.Invoke([&] { return test::AskColours(page, control, query).text; });
        };
        for (int id : kResultIds) {
            // Read-only edit fields ask with WM_CTLCOLORSTATIC.
            EXPECT_EQ(textColour(GetDlgItem(page, id), WM_CTLCOLORSTATIC), RGB(0, 0, 255))
                << "result " << id;
        }
        for (int id : kInputIds) {
            EXPECT_EQ(textColour(GetDlgItem(page, id), WM_CTLCOLOREDIT),
                      GetSysColor(COLOR_WINDOWTEXT))
                << "input " << id;
        }
        HWND label = FindWindowExA(page, nullptr, "Static", "&Price:");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(textColour(label, WM_CTLCOLORSTATIC), GetSysColor(COLOR_WINDOWTEXT));
    });
}

// Esc undoes the typing in a field, as in any text field: the figure shown before comes back,
// selected, and nothing is taken. It never closes the program, whatever field has the focus.
TEST_F(ValuesPage, EscapePutsBackTheFigureBeingTypedAndTakesNothing) {
    deal = test::WorkedExample();
    Run([&](GuiThread& gui, HWND window, HWND page) {
        for (const int id : {IDC_PRICE, IDC_LENGTH, IDC_MONEY_FACTOR}) {
            SCOPED_TRACE("field " + std::to_string(id));
            const std::string before = test::ReadText(EditOf(page, id));
            test::FocusControl(GetDlgItem(page, id));
            test::TypeKeys(gui, "12");
            test::PressKeys(gui, VK_ESCAPE);
            EXPECT_EQ(test::ReadText(EditOf(page, id)), before);
            EXPECT_TRUE(WholeTextSelected(page, id));
            test::PressKeys(gui, VK_TAB);
            EXPECT_EQ(gui.Invoke([&] { return deal; }), test::WorkedExample());
        }
        for (const int id : {IDC_RESIDUAL, IDC_LEASE_FEE}) {
            test::FocusControl(GetDlgItem(page, id));
            test::PressKeys(gui, VK_ESCAPE);
            test::PressKeys(gui, VK_ESCAPE);
            EXPECT_TRUE(IsWindowVisible(window)) << "Esc in field " << id;
        }
        ExpectShownIsKept(gui, page);
    });
}

// A look at About does not lose the money factor text that the page wrote: typing that same text
// into the field keeps the exact factor, as it does without the look.
TEST_F(ValuesPage, TheMoneyFactorTypedAsShownKeepsTheRateAfterALookAtAbout) {
    Run([&](GuiThread& gui, HWND window, HWND page) {
        test::FocusControl(GetDlgItem(page, IDC_INTEREST_RATE));
        TypeThenTab(gui, page, "7", IDC_MONEY_FACTOR);
        ShowTab(gui, window, CMainDialog::kAboutTab);
        HWND values = ShowTab(gui, window, CMainDialog::kValuesTab);
        ASSERT_NE(values, nullptr);
        test::FocusControl(GetDlgItem(values, IDC_MONEY_FACTOR));
        TypeThenTab(gui, values, "0.00292", IDC_RESIDUAL);
        EXPECT_EQ(test::ReadText(GetDlgItem(values, IDC_INTEREST_RATE)), "7.00");
        EXPECT_EQ(gui.Invoke([&] { return deal.interestRate; }), 0.07);
        ExpectShownIsKept(gui, values);
    });
}

// A rate so small that one plus the monthly rate rounds to one: the loan repays the amount over the
// months, to the cent, typed as a rate and as a money factor.
TEST_F(ValuesPage, ATinyRateRepaysTheAmountOverTheMonths) {
    deal = test::WorkedExample();
    const std::pair<int, const char*> kTinyRates[] = {
        {IDC_INTEREST_RATE, "0.000000000001"},
        {IDC_INTEREST_RATE, "1e-15"},
        {IDC_MONEY_FACTOR, "1e-300"},
    };
    Run([&](GuiThread& gui, HWND, HWND page) {
        for (const auto& [id, typed] : kTinyRates) {
            SCOPED_TRACE(typed);
            test::FocusControl(GetDlgItem(page, id));
            test::PressKeys(gui, 'A', {VK_CONTROL});
            test::TypeKeys(gui, typed);
            test::PressKeys(gui, VK_TAB);
            EXPECT_EQ(Result(page, &DealResults::loanPayment), "500.00");
            EXPECT_EQ(Result(page, &DealResults::loanTotal), "20000.00");
            ExpectShownIsKept(gui, page);
        }
    });
}

}  // namespace
}  // namespace zendral
