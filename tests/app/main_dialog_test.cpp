// The main window's pages: which exists when, and how each way of choosing a tab switches.
#include "app/main_dialog.h"

#include <gtest/gtest.h>

#include <new>
#include <optional>

#include "pages/about_page.h"
#include "pages/values_page.h"
#include "res/resource.h"
#include "tests/support/gui_driver.h"
#include "tests/support/main_window_fixture.h"

namespace zendral {
namespace {

using test::GuiThread;
using test::kMainCaption;
using test::RunWithDriver;

struct PageCounts {
    int made = 0;
    int alive = 0;
};

PageCounts counts;

template <class Page>
class Counted : public Page {
public:
    Counted(CWnd* parent, DealTerms* deal) : Page(parent, deal) {
        ++counts.made;
        ++counts.alive;
    }
    ~Counted() override { --counts.alive; }
};

// The main window with pages that count themselves, and a switch to make allocation fail.
class CountingMainDialog : public CMainDialog {
public:
    using CMainDialog::CMainDialog;
    bool failNextPage = false;

protected:
    std::unique_ptr<CDialog> MakePage(int index) override {
        if (std::exchange(failNextPage, false)) throw std::bad_alloc();
        if (index == kValuesTab) return std::make_unique<Counted<CValuesPage>>(this, &deal);
        if (index == kAboutTab) return std::make_unique<Counted<CAboutPage>>(this, &deal);
        return nullptr;
    }

private:
    DealTerms deal;
};

class MainWindow : public testing::Test {
protected:
    void SetUp() override {
        counts = {};
        dialog.emplace(&deal);
    }

    // Runs the main window; `drive` gets its window and tab control.
    INT_PTR Run(const std::function<void(GuiThread&, HWND window, HWND tab)>& drive) {
        return RunWithDriver([&] { return dialog->DoModal(); },
                             [&](GuiThread& gui) {
                                 HWND window = test::WaitForTopLevel(gui.Id(), kMainCaption);
                                 if (!window) return;
                                 drive(gui, window, GetDlgItem(window, IDC_TAB));
                             });
    }

    // The current page's kind and window, read on the GUI thread.
    struct Shown {
        bool values = false;
        bool about = false;
        HWND window = nullptr;
        int made = 0;
        int alive = 0;
    };
    Shown Current(GuiThread& gui) {
        return gui.Invoke([&] {
            CDialog* page = dialog->CurrentPage();
            return Shown{dynamic_cast<CValuesPage*>(page) != nullptr,
                         dynamic_cast<CAboutPage*>(page) != nullptr, page ? page->Hwnd() : nullptr,
                         counts.made, counts.alive};
        });
    }

    DealTerms deal;
    std::optional<CountingMainDialog> dialog;
};

TEST_F(MainWindow, EachTabSelectionMakesAFreshPageAndDeletesTheOldOne) {
    Run([&](GuiThread& gui, HWND window, HWND tab) {
        const Shown first = Current(gui);
        EXPECT_TRUE(first.values);
        EXPECT_EQ(first.made, 1);

        test::ClickTab(tab, CMainDialog::kAboutTab);
        const Shown about = Current(gui);
        EXPECT_TRUE(about.about);
        EXPECT_EQ(about.made, 2);
        EXPECT_EQ(about.alive, 1);
        EXPECT_FALSE(IsWindow(first.window));
        EXPECT_EQ(GetParent(about.window), window);
        // Above the tab control that it overlaps.
        EXPECT_EQ(gui.Invoke([&] { return GetWindow(window, GW_CHILD); }), about.window);

        test::ClickTab(tab, CMainDialog::kValuesTab);
        const Shown values = Current(gui);
        EXPECT_TRUE(values.values);
        EXPECT_EQ(values.made, 3);
        EXPECT_EQ(values.alive, 1);

        test::ClickTab(tab, CMainDialog::kValuesTab);  // already selected: nothing happens
        EXPECT_EQ(Current(gui).window, values.window);
        EXPECT_EQ(Current(gui).made, 3);

        test::FocusControl(tab);
        test::PressKey(gui.Id(), VK_RIGHT);
        const Shown byKey = Current(gui);
        EXPECT_TRUE(byKey.about);
        EXPECT_EQ(byKey.made, 4);
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(counts.alive, 1);  // the last page lives as long as the window object...
    dialog.reset();
    EXPECT_EQ(counts.alive, 0);  // ...and is deleted with it
}

TEST_F(MainWindow, TheSystemMenuAboutEntryShowsTheAboutPageLikeItsTab) {
    Run([&](GuiThread& gui, HWND window, HWND tab) {
        test::Send(window, WM_SYSCOMMAND, IDM_ABOUT, 0);
        const Shown about = Current(gui);
        EXPECT_TRUE(about.about);
        EXPECT_EQ(about.made, 2);
        EXPECT_EQ(about.alive, 1);
        EXPECT_EQ(test::Send(tab, TCM_GETCURSEL), CMainDialog::kAboutTab);
        EXPECT_EQ(test::WaitForChildDialog(window), about.window);

        test::Send(window, WM_SYSCOMMAND, IDM_ABOUT, 0);  // already shown: no new page
        EXPECT_EQ(Current(gui).window, about.window);
        EXPECT_EQ(Current(gui).made, 2);
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
}

TEST_F(MainWindow, APageThatCannotBeMadeLeavesNoPageUntilTheNextSelection) {
    Run([&](GuiThread& gui, HWND window, HWND tab) {
        const HWND values = Current(gui).window;
        gui.Invoke([&] { dialog->failNextPage = true; });
        test::ClickTab(tab, CMainDialog::kAboutTab);
        const Shown none = Current(gui);
        EXPECT_EQ(none.window, nullptr);
        EXPECT_FALSE(none.about || none.values);
        EXPECT_EQ(none.alive, 0);
        EXPECT_FALSE(IsWindow(values));
        EXPECT_EQ(FindWindowExA(window, nullptr, "#32770", nullptr), nullptr);

        test::ClickTab(tab, CMainDialog::kValuesTab);
        EXPECT_TRUE(Current(gui).values);
        EXPECT_EQ(Current(gui).alive, 1);
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
}

struct KeyCase {
    WORD key;
    INT_PTR result;
};

class MainWindowKeys : public MainWindow, public testing::WithParamInterface<KeyCase> {};

TEST_P(MainWindowKeys, EnterAndEscapeOnTheTabControlClose) {
    const INT_PTR result = Run([&](GuiThread& gui, HWND, HWND tab) {
        test::FocusControl(tab);
        test::PressKey(gui.Id(), GetParam().key);
    });
    EXPECT_EQ(result, GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Keys, MainWindowKeys,
                         testing::Values(KeyCase{VK_RETURN, IDOK}, KeyCase{VK_ESCAPE, IDCANCEL}));

struct TabKeyCase {
    const char* name;
    bool shift;  // held with Ctrl
    WORD key;
};

class MainWindowTabKeys : public MainWindow, public testing::WithParamInterface<TabKeyCase> {};

// From a field of the page and from the tabs alike, each key makes a fresh page of the other tab,
// both ways round (two tabs: forward and backward both wrap to the other one).
TEST_P(MainWindowTabKeys, SwitchToTheOtherTabWhereverTheFocusIs) {
    Run([&](GuiThread& gui, HWND window, HWND tab) {
        HWND values = test::WaitForChildDialog(window);
        ASSERT_NE(values, nullptr);
        const auto press = [&] {
            if (GetParam().shift) {
                test::PressKeyWhileHolding(gui, {VK_CONTROL, VK_SHIFT}, GetParam().key);
            } else {
                test::PressKeyWhileHolding(gui, {VK_CONTROL}, GetParam().key);
            }
        };
        test::FocusControl(GetDlgItem(values, IDC_RESIDUAL));
        press();
        EXPECT_TRUE(Current(gui).about);
        EXPECT_EQ(test::Send(tab, TCM_GETCURSEL), CMainDialog::kAboutTab);

        test::FocusControl(tab);
        press();
        const Shown back = Current(gui);
        EXPECT_TRUE(back.values);
        EXPECT_EQ(back.made, 3);
        EXPECT_EQ(back.alive, 1);
        EXPECT_EQ(test::Send(tab, TCM_GETCURSEL), CMainDialog::kValuesTab);

        // The same key without Ctrl is no tab switch.
        test::PressKey(gui.Id(), GetParam().key);
        EXPECT_EQ(Current(gui).made, 3);
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
}

INSTANTIATE_TEST_SUITE_P(Keys, MainWindowTabKeys,
                         testing::Values(TabKeyCase{"CtrlTab", false, VK_TAB},
                                         TabKeyCase{"CtrlShiftTab", true, VK_TAB},
                                         TabKeyCase{"CtrlPageDown", false, VK_NEXT},
                                         TabKeyCase{"CtrlPageUp", false, VK_PRIOR}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(MainWindow, MinimisedItShowsItsIconAndCanBeDraggedByIt) {
    Run([&](GuiThread& gui, HWND window, HWND) {
        const HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_MAIN));
        gui.Invoke([&] { ShowWindow(window, SW_MINIMIZE); });
        if (test::WaitUntil([&] { return IsIconic(window) != FALSE; }, "the window is minimised")) {
            gui.Invoke(
                [&] { RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); });
            EXPECT_EQ(reinterpret_cast<HICON>(test::Send(window, WM_QUERYDRAGICON)), icon);
        }
        gui.Invoke([&] { ShowWindow(window, SW_RESTORE); });
        EXPECT_TRUE(Current(gui).values);
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
}

}  // namespace
}  // namespace zendral
