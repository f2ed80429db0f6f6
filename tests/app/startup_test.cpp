// The program from its start: the sockets check, the main window as it opens, the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "app/main_dialog.h"
#include "framework/dpi.h"
#include "framework/module.h"
#include "framework/text.h"
#include "framework/unique_handle.h"
#include "pages/values_page.h"
#include "res/resource.h"
#include "tests/app/test_calc_app.h"
#include "tests/support/deal_printer.h"
#include "tests/support/fake_sockets.h"
#include "tests/support/gui_driver.h"
#include "tests/support/handles.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/message_box.h"
#include "tests/support/values_fields.h"

namespace zendral {
namespace {

using test::FakeSockets;
using test::GuiThread;
using test::kMainCaption;
using test::RunWithDriver;
using test::TestCalcApp;

// Reads the label of tab index into a 64-byte local buffer. The result is taken from item.pszText,
// because the tab control may point that at its own text instead of filling the buffer. It is
// copied into a string before the buffer goes out of scope.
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
    // A startup result of 0 with version 1.1 granted is the case that opens the window. The
    // StartupWithoutSockets cases show that a nonzero result, or 0 with version 2.2, ends without
    // one.
    FakeSockets::Reset(0, MAKEWORD(1, 1));
    TestCalcApp app;
    // The terms are primed with nonzero figures, so the check further down shows that opening the
    // window cleared them to an empty DealTerms.
    app.dealTerms = DealTerms{1.0, 2.0, 0.03, 36, 0.05, 0.002, 7.0};
    // The first callable runs the program and gives its exit code. The second drives it, and ends
    // by posting WM_CLOSE so that the run can end.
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
            EXPECT_EQ(test::ComboItems(GetDlgItem(page, IDC_LENGTH)), test::TemplateLengths());

            gui.Invoke([&] {
                ASSERT_NE(app.Main(), nullptr);
                EXPECT_EQ(app.Main()->Hwnd(), window);
                EXPECT_NE(dynamic_cast<CValuesPage*>(app.Main()->CurrentPage()), nullptr);
                EXPECT_EQ(app.Main()->CurrentPage()->Hwnd(), page);
                EXPECT_EQ(app.dealTerms, DealTerms{});  // every input primed above is cleared

                // Passing FALSE returns the window's current system menu without resetting it.
                // About must be the last item with a separator just before it, and ASSERT_GE keeps
                // count - 2 from going negative.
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
                // The icons are compared with the system metrics at the window's own DPI, not the
                // system DPI, so the check holds at any scaling.
                const UINT dpi = WindowDpi(window);
                const SIZE large = test::IconSize(icon);
                EXPECT_EQ(large.cx, SystemMetricForDpi(SM_CXICON, dpi));
                EXPECT_EQ(large.cy, SystemMetricForDpi(SM_CYICON, dpi));
                EXPECT_EQ(test::IconSize(small).cx, SystemMetricForDpi(SM_CXSMICON, dpi));
                EXPECT_EQ(test::IconSize(small).cy, SystemMetricForDpi(SM_CYSMICON, dpi));
                // While the window is open, sockets have not been released; the single cleanup is
                // checked after Run returns.
                EXPECT_EQ(FakeSockets::cleanups, 0);
            });
            PostMessageA(window, WM_CLOSE, 0, 0);  // the close box, Alt+F4, Close
        });
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(app.MainWindow(), nullptr);
    EXPECT_EQ(FakeSockets::cleanups, 1);  // released at exit
}

// result is what the fake startup returns, and granted is the version it reports.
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
    // Cleanup is expected only when startup succeeded. With {0, 2.2} the program refuses the
    // version but still releases once; after 10091 there is nothing to release.
    EXPECT_EQ(FakeSockets::cleanups, GetParam().result == 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartupWithoutSockets,
                         testing::Values(SocketsCase{10091 /* WSASYSNOTREADY */, 0},
                                         SocketsCase{0, MAKEWORD(2, 2)}));

// The visible top-level window of process `id` captioned `caption`, or null.
HWND WindowOfProcess(DWORD id, const std::wstring& caption) {
    // caption is held by reference, which is valid because EnumWindows returns before this
    // function does.
    struct Search {
        DWORD id;
        const std::wstring& caption;
        HWND found = nullptr;
    } search{id, caption};
    // The captureless lambda converts to WNDENUMPROC. Returning FALSE stops at the first match and
    // TRUE goes on; EnumWindows' own result is not needed, since found says it all.
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& wanted = *reinterpret_cast<Search*>(data);
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            // A caption longer than 63 characters is cut short here and never matches.
            wchar_t text[64] = {};
            GetWindowTextW(window, text, static_cast<int>(std::size(text)));
            if (process != wanted.id || !IsWindowVisible(window) || text != wanted.caption)
                return TRUE;
            wanted.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A folder whose name no 8-bit code page holds whole: the program, copied there, starts, shows
// its window, and closes as its close box closes it.
TEST(Startup, TheProgramRunsFromAFolderNamedInAnyLanguage) {
    // GetTempPathW returns the path with a trailing backslash, so the folder name is appended
    // directly. A return of 0 means failure.
    wchar_t temp[MAX_PATH] = {};
    ASSERT_GT(GetTempPathW(static_cast<DWORD>(std::size(temp)), temp), 0u);
    const std::wstring folder = std::wstring(temp) + L"Zendral Ünïcødé 計算";
    const std::wstring program = folder + L"\\Zendral.exe";
    // Its result is ignored, so a folder left by an earlier run is reused. The FALSE argument to
    // CopyFileW lets it overwrite a copy left there.
    CreateDirectoryW(folder.c_str(), nullptr);
    ASSERT_TRUE(CopyFileW(Widen(ZENDRAL_PROGRAM).c_str(), program.c_str(), FALSE))
        << "error " << GetLastError();

    // The path contains spaces, so it is quoted. CreateProcessW may write into the command line,
    // which is why it gets a writable std::wstring buffer.
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    ASSERT_TRUE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                               nullptr, folder.c_str(), &startup, &started))
        << "error " << GetLastError();
    // These own the two handles, so they are closed whichever way the test leaves.
    const UniqueKernelHandle process(started.hProcess);
    const UniqueKernelHandle thread(started.hThread);

    HWND window = nullptr;
    // The assignment inside the predicate keeps the last window found, which is null if the wait
    // times out.
    test::WaitUntil(
        [&] { return (window = WindowOfProcess(started.dwProcessId, Widen(kMainCaption))); },
        "the program's window is shown", test::kProcessTimeout);
    // If no window appeared, the test goes straight to the wait below, which times out and ends
    // the process.
    if (window) {
        DWORD_PTR ignored = 0;
        // With a timeout, SendMessageTimeoutW returns nonzero only if the program's window thread
        // handles WM_NULL within kTimeout.
        EXPECT_TRUE(SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL,
                                        static_cast<UINT>(test::kTimeout.count()), &ignored))
            << "the program takes its messages";
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    const bool ended =
        WaitForSingleObject(process.Get(), static_cast<DWORD>(test::kTimeout.count())) ==
        WAIT_OBJECT_0;
    // Ending a hung program keeps it from holding the copied file open, so the deletions below can
    // succeed.
    if (!ended) TerminateProcess(process.Get(), 1);
    EXPECT_TRUE(ended) << "the program ends once its window is closed";
    // The starting value of 1 means a failed GetExitCodeProcess, or a process ended just above,
    // fails the check.
    DWORD exitCode = 1;
    GetExitCodeProcess(process.Get(), &exitCode);
    EXPECT_EQ(exitCode, 0u);
    DeleteFileW(program.c_str());
    // RemoveDirectoryW only removes an empty folder, so the copied program is deleted first.
    RemoveDirectoryW(folder.c_str());
}

}  // namespace
}  // namespace zendral
