// The Values page inside the real main window, used from the keyboard through the dialog
// manager: typing, Tab, Enter, Esc, the length list, and changes of tab.
#include "pages/values_page.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/main_dialog.h"
#include "res/resource.h"
#include "tests/support/gui_driver.h"
#include "tests/support/main_window_fixture.h"

namespace zendral {
namespace {

using test::GuiThread;

constexpr int kInputIds[] = {IDC_PRICE,         IDC_DOWN_PAYMENT, IDC_USAGE_TAX, IDC_LENGTH,
                             IDC_INTEREST_RATE, IDC_MONEY_FACTOR, IDC_RESIDUAL};
// In the order the results are computed and written.
constexpr int kResultIds[] = {IDC_DEPRECIATION_FEE, IDC_LEASE_FEE,   IDC_LEASE_TAX,
                              IDC_LEASE_PAYMENT,    IDC_LEASE_TOTAL, IDC_LOAN_PAYMENT,
                              IDC_LOAN_TOTAL};

using Texts = std::vector<std::string>;

const Texts kWorkedExampleResults = {"222.22",   "81.67",  "24.31",   "328.20",
                                     "13815.20", "555.79", "22008.36"};

class ValuesPage : public test::MainWindowTest {
protected:
    static Texts Read(HWND page, const int* ids, std::size_t count) {
        Texts texts;
        for (std::size_t i = 0; i < count; ++i) {
            texts.push_back(test::WindowText(GetDlgItem(page, ids[i])));
        }
        return texts;
    }
    static Texts Inputs(HWND page) { return Read(page, kInputIds, std::size(kInputIds)); }
    static Texts Results(HWND page) { return Read(page, kResultIds, std::size(kResultIds)); }

    // Whether the focus is in control `id` of `page` (for the length box, in its edit part).
    static bool FocusIsIn(GuiThread& gui, HWND page, int id) {
        HWND focus = test::FocusWindow(gui.Id());
        HWND control = GetDlgItem(page, id);
        return focus && (focus == control || GetParent(focus) == control);
    }

    // Types `text` into the focused field and presses Tab, which must move the focus to `next`.
    static void TypeThenTab(GuiThread& gui, HWND page, const std::string& text, int next) {
        test::TypeText(gui.Id(), text);
        test::PressKey(gui.Id(), VK_TAB);
        gui.Invoke([] {});  // the posted keys have been handled
        EXPECT_TRUE(FocusIsIn(gui, page, next)) << "after typing \"" << text << "\" and Tab";
    }
};

TEST_F(ValuesPage, FirstOpeningShowsEmptyFieldsAndFocusesThePrice) {
    Run([&](GuiThread& gui, HWND window, HWND page) {
        EXPECT_EQ(Inputs(page), Texts(7, ""));
        EXPECT_EQ(Results(page), Texts(7, ""));
        EXPECT_EQ(test::ComboItems(GetDlgItem(page, IDC_LENGTH)),
                  (Texts{"24", "30", "36", "42", "48", "54", "60"}));
        EXPECT_TRUE(FocusIsIn(gui, page, IDC_PRICE));
        EXPECT_EQ(gui.Invoke([&] {
            auto* values = dynamic_cast<CValuesPage*>(dialog.CurrentPage());
            return values ? values->LastMoneyFactorText() : std::string("no page");
        }),
                  "");
        PostMessageA(window, WM_CLOSE, 0, 0);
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
        TypeThenTab(gui, page, "10000", IDC_PRICE);

        EXPECT_EQ(Inputs(page),
                  (Texts{"20000.00", "2000.00", "8.00", "36", "7.00", "0.00292", "10000.00"}));
        EXPECT_EQ(Results(page), kWorkedExampleResults);

        HWND about = ClickTab(gui, window, CMainDialog::kAboutTab);
        ASSERT_NE(about, nullptr);
        EXPECT_FALSE(IsWindow(page));
        HWND reopened = ClickTab(gui, window, CMainDialog::kValuesTab);
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(Inputs(reopened),
                  (Texts{"20000.00", "2000.00", "8.00", "36.00", "7.00", "0.00292", "10000.00"}));
        EXPECT_EQ(Results(reopened), kWorkedExampleResults);

        // F4 drops the length list; the reopened box shows "36.00", which is no item, so the
        // fifth item down is 48. Each item reached is committed at once, without leaving the box.
        test::FocusControl(GetDlgItem(reopened, IDC_LENGTH));
        test::PressKey(gui.Id(), VK_F4);
        for (int i = 0; i < 5; ++i) test::PressKey(gui.Id(), VK_DOWN);
        gui.Invoke([] {});
        EXPECT_EQ(gui.Invoke([&] { return deal.term; }), 48);
        EXPECT_EQ(Results(reopened)[5], "431.03");  // the loan over 48 months
        test::PressKey(gui.Id(), VK_RETURN);
        gui.Invoke([] {});
        EXPECT_TRUE(FocusIsIn(gui, reopened, IDC_LENGTH));
        EXPECT_EQ(test::WindowText(GetDlgItem(reopened, IDC_LENGTH)), "48");
        const Texts at48 = Results(reopened);
        EXPECT_EQ(at48[0], "166.67");  // (20000 - 2000 - 10000) / 48
        EXPECT_EQ(at48[5], "431.03");  // the loan over 48 months
        EXPECT_EQ(at48[6], "22689.56");
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
}

// A figure typed and not yet committed is committed by the click on the other tab, before its
// page is destroyed.
TEST_F(ValuesPage, FigureTypedButNotCommittedSurvivesAClickOnAbout) {
    Run([&](GuiThread& gui, HWND window, HWND page) {
        test::TypeText(gui.Id(), "12345.678");
        ClickTab(gui, window, CMainDialog::kAboutTab);
        EXPECT_FALSE(IsWindow(page));
        EXPECT_EQ(gui.Invoke([&] { return deal.price; }), 12345.678);
        HWND reopened = ClickTab(gui, window, CMainDialog::kValuesTab);
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(test::WindowText(GetDlgItem(reopened, IDC_PRICE)), "12345.68");
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
}

TEST_F(ValuesPage, FigureTypedButNotCommittedSurvivesTheSystemMenuAboutEntry) {
    Run([&](GuiThread& gui, HWND window, HWND page) {
        test::TypeText(gui.Id(), "777");
        gui.Invoke([] {});
        test::Send(window, WM_SYSCOMMAND, IDM_ABOUT, 0);
        EXPECT_FALSE(IsWindow(page));
        EXPECT_EQ(gui.Invoke([&] { return deal.price; }), 777.0);
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
}

// The keyboard alone: Ctrl+Tab commits the figure being typed before its page goes, and
// Ctrl+Shift+Tab brings the page back with the figure, ready for typing in its first field.
TEST_F(ValuesPage, CtrlTabCommitsTheFigureBeingTypedAndCtrlShiftTabComesBack) {
    Run([&](GuiThread& gui, HWND window, HWND page) {
        test::FocusControl(GetDlgItem(page, IDC_DOWN_PAYMENT));
        test::TypeText(gui.Id(), "2500");
        test::PressKeyWhileHolding(gui, {VK_CONTROL}, VK_TAB);
        EXPECT_FALSE(IsWindow(page));
        EXPECT_EQ(gui.Invoke([&] { return deal.downPayment; }), 2500.0);
        EXPECT_EQ(test::Send(GetDlgItem(window, IDC_TAB), TCM_GETCURSEL), CMainDialog::kAboutTab);

        test::PressKeyWhileHolding(gui, {VK_CONTROL, VK_SHIFT}, VK_TAB);
        HWND values = test::WaitForChildDialog(window);
        ASSERT_NE(values, nullptr);
        EXPECT_EQ(test::WindowText(GetDlgItem(values, IDC_DOWN_PAYMENT)), "2500.00");
        EXPECT_TRUE(FocusIsIn(gui, values, IDC_PRICE));
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
}

// 7.5 % stores the factor 0.0031249999999999997, shown 0.00312. After the page has been closed
// and opened again, passing through the money factor field converts the shown text.
TEST_F(ValuesPage, MoneyFactorMemoryDoesNotOutliveThePage) {
    Run([&](GuiThread& gui, HWND window, HWND page) {
        test::FocusControl(GetDlgItem(page, IDC_INTEREST_RATE));
        TypeThenTab(gui, page, "7.5", IDC_MONEY_FACTOR);
        TypeThenTab(gui, page, "", IDC_RESIDUAL);
        EXPECT_EQ(test::WindowText(GetDlgItem(page, IDC_INTEREST_RATE)), "7.50");

        ClickTab(gui, window, CMainDialog::kAboutTab);
        HWND reopened = ClickTab(gui, window, CMainDialog::kValuesTab);
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(test::WindowText(GetDlgItem(reopened, IDC_MONEY_FACTOR)), "0.00312");
        test::FocusControl(GetDlgItem(reopened, IDC_MONEY_FACTOR));
        TypeThenTab(gui, reopened, "", IDC_RESIDUAL);
        EXPECT_EQ(test::WindowText(GetDlgItem(reopened, IDC_INTEREST_RATE)), "7.49");
        EXPECT_EQ(gui.Invoke([&] { return deal.moneyFactor; }), 0.00312);
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
}

// Through the page's own colour handling: the text colour it sets on the drawing context.
TEST_F(ValuesPage, OnlyResultFiguresAreDrawnInBlue) {
    Run([&](GuiThread& gui, HWND window, HWND page) {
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
        HWND label = FindWindowExA(page, nullptr, "Static", "Price:");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(textColour(label, WM_CTLCOLORSTATIC), GetSysColor(COLOR_WINDOWTEXT));
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
}

// Enter means "calculate": it commits the focused field and keeps the focus there, and the
// page stays shown.
TEST_F(ValuesPage, EnterCommitsTheFocusedFieldAndKeepsTheFocus) {
    Run([&](GuiThread& gui, HWND window, HWND page) {
        test::TypeText(gui.Id(), "19999.999");
        test::PressKey(gui.Id(), VK_RETURN);
        gui.Invoke([] {});
        EXPECT_EQ(gui.Invoke([&] { return deal.price; }), 19999.999);
        EXPECT_EQ(test::WindowText(GetDlgItem(page, IDC_PRICE)), "20000.00");
        EXPECT_TRUE(FocusIsIn(gui, page, IDC_PRICE));
        EXPECT_TRUE(IsWindowVisible(page));

        test::FocusControl(GetDlgItem(page, IDC_LENGTH));
        test::TypeText(gui.Id(), "36.00");
        test::PressKey(gui.Id(), VK_RETURN);
        gui.Invoke([] {});
        EXPECT_EQ(gui.Invoke([&] { return deal.term; }), 36);
        EXPECT_EQ(test::WindowText(GetDlgItem(page, IDC_LENGTH)), "36");
        EXPECT_TRUE(FocusIsIn(gui, page, IDC_LENGTH));
        EXPECT_TRUE(IsWindowVisible(page));
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
}

TEST_F(ValuesPage, EscapeInAFieldClosesTheProgram) {
    const INT_PTR result = Run([&](GuiThread& gui, HWND, HWND page) {
        test::FocusControl(GetDlgItem(page, IDC_RESIDUAL));
        test::PressKey(gui.Id(), VK_ESCAPE);
    });
    EXPECT_EQ(result, IDCANCEL);
}

}  // namespace
}  // namespace zendral
