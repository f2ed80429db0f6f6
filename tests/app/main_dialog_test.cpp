// The main window's pages: which exists when, and how each way of choosing a tab switches.
#include "app/main_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <sstream>
#include <utility>
#include <vector>

#include "framework/gdi.h"
#include "framework/module.h"
#include "framework/text.h"
#include "res/resource.h"
#include "tests/support/gui_driver.h"
#include "tests/support/icon_pixels.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/message_box.h"

namespace zendral {
namespace {

using test::GuiThread;

// The main window, with a switch that makes the making of the next page fail, as when the
// memory for it runs out. Pages are otherwise made as the window makes them.
class MainDialogWithFailingPages : public CMainDialog {
public:
    using CMainDialog::CMainDialog;
    bool failNextPage = false;

protected:
    std::unique_ptr<CDialog> MakePage(int index) override {
        if (std::exchange(failNextPage, false)) throw std::bad_alloc();
        return CMainDialog::MakePage(index);
    }
};

enum class PageKind { None, Values, About, Unknown };

const char* NameOf(PageKind kind) {
    switch (kind) {
        case PageKind::None:
            return "no page";
        case PageKind::Values:
            return "the Values page";
        case PageKind::About:
            return "the About page";
        case PageKind::Unknown:
            break;
    }
    return "an unknown page";
}

// Which page `page` is, by a control that only that page has.
PageKind KindOf(HWND page) {
    if (!page) return PageKind::None;
    if (GetDlgItem(page, IDC_PRICE)) return PageKind::Values;
    if (GetDlgItem(page, IDC_AUTHOR_LINK)) return PageKind::About;
    return PageKind::Unknown;
}

class MainWindow : public test::MainWindowTestOf<MainDialogWithFailingPages> {
protected:
    // The pages as their windows show them: those made and destroyed on the GUI thread, in
    // order, and the page windows of the main window now.
    struct Pages {
        PageKind kind = PageKind::None;  // of the page shown
        HWND window = nullptr;           // the page shown, or null
        int made = 0;                    // page windows made so far
        int alive = 0;                   // page windows that the main window holds now
        bool oneAtATime = true;          // no page window was made before the last one was gone
        HWND current = nullptr;          // the window of the main window's current page object
    };
    Pages Current(GuiThread& gui, HWND window) {
        return gui.Invoke([&] {
            Pages pages;
            int existing = 0;
            for (const test::WindowWatch::Event& event : windows.Events()) {
                if (event.parent != window || event.className != "#32770") continue;
                if (event.created) {
                    ++pages.made;
                    pages.oneAtATime = pages.oneAtATime && existing == 0;
                    ++existing;
                } else {
                    --existing;
                }
            }
            for (HWND child = FindWindowExA(window, nullptr, "#32770", nullptr); child;
                 child = FindWindowExA(window, child, "#32770", nullptr)) {
                ++pages.alive;
                pages.window = child;
            }
            pages.kind = KindOf(pages.window);
            CDialog* page = dialog.CurrentPage();
            pages.current = page ? page->Hwnd() : nullptr;
            return pages;
        });
    }

    // The page shown is `kind`, the `made`th page window made, made once the one before it was
    // gone, the only page window of the main window, and the window of its current page object.
    static testing::AssertionResult IsFreshPage(const Pages& pages, PageKind kind, int made) {
        std::ostringstream wrong;
        if (pages.kind != kind)
            wrong << "; " << NameOf(pages.kind) << " shown, not " << NameOf(kind);
        if (pages.made != made) wrong << "; " << pages.made << " page windows made, not " << made;
        if (pages.alive != 1) wrong << "; " << pages.alive << " page windows at once";
        if (!pages.oneAtATime) wrong << "; a page window made while another was there";
        if (pages.current != pages.window) wrong << "; not the window of the current page object";
        if (wrong.str().empty()) return testing::AssertionSuccess();
        return testing::AssertionFailure() << wrong.str().substr(2);
    }

    // Made on this thread, which runs the window, before it opens.
    test::WindowWatch windows;
};

TEST_F(MainWindow, EachTabSelectionMakesAFreshPageAndDestroysTheOldOneFirst) {
    Run([&](GuiThread& gui, HWND window, HWND) {
        HWND tab = GetDlgItem(window, IDC_TAB);
        const Pages first = Current(gui, window);
        EXPECT_TRUE(IsFreshPage(first, PageKind::Values, 1));

        test::ClickTab(tab, CMainDialog::kAboutTab);
        const Pages about = Current(gui, window);
        EXPECT_TRUE(IsFreshPage(about, PageKind::About, 2));
        EXPECT_FALSE(IsWindow(first.window));
        // Above the tab control that it overlaps.
        EXPECT_EQ(gui.Invoke([&] { return GetWindow(window, GW_CHILD); }), about.window);

        test::ClickTab(tab, CMainDialog::kValuesTab);
        const Pages values = Current(gui, window);
        EXPECT_TRUE(IsFreshPage(values, PageKind::Values, 3));

        test::ClickTab(tab, CMainDialog::kValuesTab);  // already selected: nothing happens
        EXPECT_EQ(Current(gui, window).window, values.window);
        EXPECT_EQ(Current(gui, window).made, 3);

        test::FocusControl(tab);
        test::PressKeys(gui, VK_RIGHT);
        EXPECT_TRUE(IsFreshPage(Current(gui, window), PageKind::About, 4));
    });
    // The last page lives as long as the window object, past its window.
    ASSERT_NE(dialog.CurrentPage(), nullptr);
    EXPECT_EQ(dialog.CurrentPage()->Hwnd(), nullptr);
}

TEST_F(MainWindow, TheSystemMenuAboutEntryShowsTheAboutPageLikeItsTab) {
    Run([&](GuiThread& gui, HWND window, HWND) {
        test::Send(window, WM_SYSCOMMAND, IDM_ABOUT, 0);
        const Pages about = Current(gui, window);
        EXPECT_TRUE(IsFreshPage(about, PageKind::About, 2));
        EXPECT_EQ(test::Send(GetDlgItem(window, IDC_TAB), TCM_GETCURSEL), CMainDialog::kAboutTab);
        EXPECT_EQ(test::WaitForChildDialog(window), about.window);

        test::Send(window, WM_SYSCOMMAND, IDM_ABOUT, 0);  // already shown: no new page
        EXPECT_EQ(Current(gui, window).window, about.window);
        EXPECT_EQ(Current(gui, window).made, 2);
    });
}

TEST_F(MainWindow, APageThatCannotBeMadeIsSaidAndLeavesNoPageUntilTheNextSelection) {
    Run([&](GuiThread& gui, HWND window, HWND values) {
        HWND tab = GetDlgItem(window, IDC_TAB);
        gui.Invoke([&] { dialog.failNextPage = true; });
        test::ClickTab(tab, CMainDialog::kAboutTab);
        const auto box = test::AnswerMessageBox(ModuleBaseName());
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text,
                  "The About page could not be shown. Choose another tab and come back to try "
                  "again.");
        EXPECT_EQ(box->icon, LoadIconA(nullptr, IDI_EXCLAMATION));
        const Pages none = Current(gui, window);
        EXPECT_EQ(none.kind, PageKind::None);
        EXPECT_EQ(none.alive, 0);
        EXPECT_EQ(none.made, 1);
        EXPECT_EQ(none.current, nullptr);
        EXPECT_EQ(gui.Invoke([&] { return dialog.CurrentPage(); }), nullptr);
        EXPECT_FALSE(IsWindow(values));

        test::ClickTab(tab, CMainDialog::kValuesTab);
        EXPECT_TRUE(IsFreshPage(Current(gui, window), PageKind::Values, 2));
    });
}

struct TabKeyCase {
    const char* name;
    bool shift;  // held with Ctrl
    WORD key;
};

class MainWindowTabKeys : public MainWindow, public testing::WithParamInterface<TabKeyCase> {};

// From a field of the page and from the tabs alike, each key makes a fresh page of the other tab,
// both ways round (two tabs: forward and backward both wrap to the other one).
TEST_P(MainWindowTabKeys, SwitchToTheOtherTabWhereverTheFocusIs) {
    Run([&](GuiThread& gui, HWND window, HWND values) {
        HWND tab = GetDlgItem(window, IDC_TAB);
        const auto press = [&] {
            if (GetParam().shift) {
                test::PressKeys(gui, GetParam().key, {VK_CONTROL, VK_SHIFT});
            } else {
                test::PressKeys(gui, GetParam().key, {VK_CONTROL});
            }
        };
        test::FocusControl(GetDlgItem(values, IDC_RESIDUAL));
        press();
        EXPECT_TRUE(IsFreshPage(Current(gui, window), PageKind::About, 2));
        EXPECT_EQ(test::Send(tab, TCM_GETCURSEL), CMainDialog::kAboutTab);

        test::FocusControl(tab);
        press();
        EXPECT_TRUE(IsFreshPage(Current(gui, window), PageKind::Values, 3));
        EXPECT_EQ(test::Send(tab, TCM_GETCURSEL), CMainDialog::kValuesTab);

        // The same key without Ctrl is no tab switch.
        test::PressKeys(gui, GetParam().key);
        EXPECT_EQ(Current(gui, window).made, 3);
    });
}

INSTANTIATE_TEST_SUITE_P(Keys, MainWindowTabKeys,
                         testing::Values(TabKeyCase{"CtrlTab", false, VK_TAB},
                                         TabKeyCase{"CtrlShiftTab", true, VK_TAB},
                                         TabKeyCase{"CtrlPageDown", false, VK_NEXT},
                                         TabKeyCase{"CtrlPageUp", false, VK_PRIOR}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Fails when the window shows another icon than the program's own, or none, where it is
// minimised: the system's default, or its large icon shrunk, which is not the drawn small one.
TEST_F(MainWindow, MinimisedItShowsItsIconAndCanBeDraggedByIt) {
    // The small image of the icon file, as the system draws it beside the window's title.
    const UniqueIcon shipped(static_cast<HICON>(
        LoadImageW(nullptr, Widen(ZENDRAL_ICON_FILE).c_str(), IMAGE_ICON,
                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_LOADFROMFILE)));
    const std::vector<test::IconPixel> opaque = test::OpaquePixels(shipped.Get());
    ASSERT_GT(opaque.size(), 100U) << "the icon file's small image, read";
    Run([&](GuiThread& gui, HWND window, HWND) {
        const auto icon = reinterpret_cast<HICON>(test::Send(window, WM_GETICON, ICON_BIG));
        ASSERT_NE(icon, nullptr);
        gui.Invoke([&] { ShowWindow(window, SW_MINIMIZE); });
        if (test::WaitUntil([&] { return IsIconic(window) != FALSE; }, "the window is minimised")) {
            // What is left on the screen of a minimised window is its title bar.
            RECT bar{};
            GetWindowRect(window, &bar);
            EXPECT_TRUE(test::WaitUntil(
                [&] {
                    return gui.Invoke([&] {
                        RedrawWindow(window, nullptr, nullptr,
                                     RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
                        return test::FindOnScreen(bar, opaque).has_value();
                    });
                },
                "the program's icon shows on the minimised window"));
            EXPECT_EQ(reinterpret_cast<HICON>(test::Send(window, WM_QUERYDRAGICON)), icon);
        }
        gui.Invoke([&] { ShowWindow(window, SW_RESTORE); });
        EXPECT_EQ(Current(gui, window).kind, PageKind::Values);
    });
}

}  // namespace
}  // namespace zendral
