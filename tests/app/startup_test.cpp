// The program from its start: the sockets check, the main window as it opens, the end.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/main_dialog.h"
#include "framework/dpi.h"
#include "framework/module.h"
#include "pages/values_page.h"
#include "res/resource.h"
#include "tests/app/test_calc_app.h"
#include "tests/support/deal_printer.h"
#include "tests/support/fake_sockets.h"
#include "tests/support/gui_driver.h"
#include "tests/support/handles.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/message_box.h"

namespace zendral {
namespace {

using test::FakeSockets;
using test::GuiThread;
using test::kMainCaption;
using test::RunWithDriver;
using test::TestCalcApp;

std::string TabText(HWND tab, int index) {
    char text[64] = {};
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    test::Send(tab, TCM_GETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return item.pszText;
}

TEST(Startup, TheMainWindowOpensWithItsTabsTheValuesPageAndTheAboutEntry) {
    FakeSockets::Reset(0, MAKEWORD(1, 1));
    TestCalcApp app;
    app.dealTerms = DealTerms{1.0, 2.0, 0.03, 36, 0.05, 0.002, 7.0};
    const int exitCode = RunWithDriver(
        [&] { return app.Run(); },
        [&](GuiThread& gui) {
            HWND window = test::WaitForTopLevel(gui.Id(), kMainCaption);
            ASSERT_TRUE(window);
            HWND tab = GetDlgItem(window, IDC_TAB);
            EXPECT_EQ(test::Send(tab, TCM_GETITEMCOUNT), 2);
            EXPECT_EQ(TabText(tab, 0), "Values");
            EXPECT_EQ(TabText(tab, 1), "About");
            EXPECT_EQ(test::Send(tab, TCM_GETCURSEL), 0);

            HWND page = test::WaitForChildDialog(window);
            EXPECT_EQ(test::ComboItems(GetDlgItem(page, IDC_LENGTH)),
                      (std::vector<std::string>{"24", "30", "36", "42", "48", "54", "60"}));

            gui.Invoke([&] {
                ASSERT_NE(app.Main(), nullptr);
                EXPECT_EQ(app.Main()->Hwnd(), window);
                EXPECT_NE(dynamic_cast<CValuesPage*>(app.Main()->CurrentPage()), nullptr);
                EXPECT_EQ(app.Main()->CurrentPage()->Hwnd(), page);
                EXPECT_EQ(app.dealTerms, DealTerms{});  // every input primed above is cleared

                HMENU menu = GetSystemMenu(window, FALSE);
                const int count = GetMenuItemCount(menu);
                ASSERT_GE(count, 2);
                char text[64] = {};
                GetMenuStringA(menu, static_cast<UINT>(count - 1), text, sizeof text,
                               MF_BYPOSITION);
                EXPECT_STREQ(text, "&About Zendral...");
                EXPECT_EQ(GetMenuItemID(menu, count - 1), static_cast<UINT>(IDM_ABOUT));
                EXPECT_TRUE(GetMenuState(menu, static_cast<UINT>(count - 2), MF_BYPOSITION) &
                            MF_SEPARATOR);

                // The program's icon, at the sizes the system shows icons at the window's DPI.
                const auto icon =
                    reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, ICON_BIG, 0));
                const auto small =
                    reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, ICON_SMALL, 0));
                const UINT dpi = WindowDpi(window);
                const SIZE large = test::IconSize(icon);
                EXPECT_EQ(large.cx, SystemMetricForDpi(SM_CXICON, dpi));
                EXPECT_EQ(large.cy, SystemMetricForDpi(SM_CYICON, dpi));
                EXPECT_EQ(test::IconSize(small).cx, SystemMetricForDpi(SM_CXSMICON, dpi));
                EXPECT_EQ(test::IconSize(small).cy, SystemMetricForDpi(SM_CYSMICON, dpi));
                EXPECT_EQ(FakeSockets::cleanups, 0);
            });
            PostMessageA(window, WM_CLOSE, 0, 0);  // the close box, Alt+F4, Close
        });
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(app.MainWindow(), nullptr);
    EXPECT_EQ(FakeSockets::cleanups, 1);  // released at exit
}

struct SocketsCase {
    int result;
    WORD granted;
};

class StartupWithoutSockets : public testing::TestWithParam<SocketsCase> {};

TEST_P(StartupWithoutSockets, TellsTheUserAndEndsWithoutAWindow) {
    FakeSockets::Reset(GetParam().result, GetParam().granted);
    TestCalcApp app;
    test::WindowWatch windows;
    std::optional<test::MessageBoxContents> box;
    RunWithDriver([&] { return app.Run(); },
                  [&](GuiThread&) { box = test::AnswerMessageBox(ModuleBaseName()); });
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->text, "Windows sockets initialization failed.");
    EXPECT_EQ(box->icon, LoadIconA(nullptr, IDI_EXCLAMATION));
    EXPECT_EQ(box->buttons, std::vector<int>{IDOK});
    const std::vector<std::string> captions = windows.TopLevelCaptions();
    EXPECT_EQ(std::count(captions.begin(), captions.end(), kMainCaption), 0);
    EXPECT_EQ(FakeSockets::cleanups, GetParam().result == 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartupWithoutSockets,
                         testing::Values(SocketsCase{10091 /* WSASYSNOTREADY */, 0},
                                         SocketsCase{0, MAKEWORD(2, 2)}));

}  // namespace
}  // namespace zendral
