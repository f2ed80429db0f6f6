// The program's real main window, run on the test's thread over a deal of the test's own, for
// the tests of the window and of the pages it shows.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "app/main_dialog.h"
#include "calc/deal.h"
#include "pages/values_page.h"
#include "res/resource.h"
#include "tests/support/gui_driver.h"

namespace zendral::test {

// The main window's caption, and the help window's, by which drivers find them.
inline constexpr char kMainCaption[] = "Quorvane";
inline constexpr char kHelpCaption[] = "Quorvane Help";

// What a test does with the main window once it is shown: `window` is the main window and
// `page` the page that it opened with (the Values page).
using MainWindowDrive = std::function<void(GuiThread&, HWND window, HWND page)>;

// For a driver: waits for the main window and its first page and hands them to `drive`, then
// closes the window as its close box does, unless `drive` ended the run itself; when the window
// or its page does not appear (a failure), does nothing more.
inline void DriveMainWindow(GuiThread& gui, const MainWindowDrive& drive) {
    HWND window = WaitForTopLevel(gui.Id(), kMainCaption);
    if (!window) return;
    HWND page = WaitForChildDialog(window);
    if (!page) return;
    drive(gui, window, page);
    if (IsWindow(window)) PostMessageA(window, WM_CLOSE, 0, 0);
}

// The main window as `Dialog`: CMainDialog itself (MainWindowTest), or a class derived from it
// that changes what a test must provoke.
template <class Dialog>
class MainWindowTestOf : public testing::Test {
protected:
    // Runs the main window until it closes and returns the modal result (IDCANCEL when `drive`
    // leaves it to be closed).
    INT_PTR Run(const MainWindowDrive& drive) {
        return RunWithDriver([&] { return dialog.DoModal(); },
                             [&](GuiThread& gui) { DriveMainWindow(gui, drive); });
    }

    // Clicks tab `index` of the main window, waits until the click has been handled and returns
    // the page then shown.
    static HWND ShowTab(GuiThread& gui, HWND window, int index) {
        ClickTab(GetDlgItem(window, IDC_TAB), index);
        gui.Invoke([] {});
        return WaitForChildDialog(window);
    }

    // The Values page object while it is the page shown, else null; on the GUI thread.
    CValuesPage* ShownValuesPage() { return dynamic_cast<CValuesPage*>(dialog.CurrentPage()); }

    DealTerms deal;
    Dialog dialog{&deal};
};

using MainWindowTest = MainWindowTestOf<CMainDialog>;

}  // namespace zendral::test
