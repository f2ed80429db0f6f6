// The program's real main window, run on the test's thread over a deal of the test's own, for
// the tests of the pages it shows.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "app/main_dialog.h"
#include "calc/deal.h"
#include "res/resource.h"
#include "tests/support/gui_driver.h"

namespace zendral::test {

// The main window's caption, by which drivers find it.
inline constexpr char kMainCaption[] = "Quorvane";

class MainWindowTest : public testing::Test {
protected:
    // Runs the main window until it closes and returns the modal result; `drive` gets the window
    // and the page shown when it opened (the Values page). The window stays open after `drive`
    // unless it closes it.
    INT_PTR Run(const std::function<void(GuiThread&, HWND window, HWND page)>& drive) {
        return RunWithDriver([&] { return dialog.DoModal(); },
                             [&](GuiThread& gui) {
                                 HWND window = WaitForTopLevel(gui.Id(), kMainCaption);
                                 if (!window) return;
                                 HWND page = WaitForChildDialog(window);
                                 if (!page) return;
                                 drive(gui, window, page);
                             });
    }

    // Clicks tab `index` of the main window and returns the page then shown.
    static HWND ClickTab(GuiThread& gui, HWND window, int index) {
        test::ClickTab(GetDlgItem(window, IDC_TAB), index);
        gui.Invoke([] {});  // the click has been handled
        return WaitForChildDialog(window);
    }

    DealTerms deal;
    CMainDialog dialog{&deal};
};

}  // namespace zendral::test
