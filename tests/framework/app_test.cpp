/*
 * Checks CWinApp: the message boxes it shows, its Current pointer, and how Run ends. RunWithDriver
 * runs the blocking call while the driver callback finds its window or box and answers it.
 * FailingApp runs a modal dialog from InitInstance, enters the shell apartment there and counts
 * ExitInstance calls, so the tests can see a thrown handler error reported and the COM state left
 * at the end.
 */
#include "framework/app.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "framework/com_apartment.h"
#include "framework/dialog.h"
#include "framework/module.h"
#include "test_resources.h"

#include "tests/support/com_apartment.h"
#include "tests/support/gui_driver.h"
#include "tests/support/message_box.h"

namespace zendral {
namespace {

TEST(Application, MessageBoxIsCaptionedWithTheExecutableName) {
    CWinApp app;
    // Constructing an application makes it the current one until it is destroyed.
    EXPECT_EQ(CWinApp::Current(), &app);
    std::optional<test::MessageBoxContents> shown;
    // ShowMessage blocks until the box is closed, so the driver callback answers it, and what it
    // pressed comes back.
    const int pressed = test::RunWithDriver(
        [&] { return app.ShowMessage("Something to say.", MB_OK | MB_ICONEXCLAMATION); },
        [&](test::GuiThread&) { shown = test::AnswerMessageBox(ModuleBaseName()); });
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->text, "Something to say.");
    EXPECT_EQ(pressed, IDOK);
}

TEST(Application, ThereIsNoCurrentApplicationAfterItsEnd) {
    { CWinApp app; }
    EXPECT_EQ(CWinApp::Current(), nullptr);
}

// A start-up that runs a dialog modally, like the program's, whose handler of command 999 throws.
class FailingApp : public CWinApp {
public:
    int exitInstanceCalls = 0;
    // Starts at STA so that an InitInstance that never ran fails the check for no apartment.
    int apartmentAtStartUp = APTTYPE_STA;

protected:
    class Failing : public CDialog {
    public:
        Failing() : CDialog(IDD_TEST_POPUP) {}

    protected:
        bool OnCommand(WORD id, WORD, HWND) override {
            // Only command 999 throws; every other command returns false.
            if (id == 999) throw std::runtime_error("handler failed");
            return false;
        }
    };

    bool InitInstance() override {
        apartmentAtStartUp = test::CurrentApartment();
        // As the first click on a link does, before it calls the shell.
        EnterShellApartment();
        Failing dialog;
        // Cleared after DoModal so the main window never points at the dialog once it is gone.
        SetMainWindow(&dialog);
        dialog.DoModal();
        SetMainWindow(nullptr);
        return false;
    }
    int ExitInstance() override {
        ++exitInstanceCalls;
        return CWinApp::ExitInstance();
    }
};

TEST(Application, AnErrorInAHandlerIsReportedAndEndsTheProgramThroughItsExit) {
    FailingApp app;
    std::optional<test::MessageBoxContents> box;
    const int exitCode =
        test::RunWithDriver([&] { return app.Run(); },
                            [&](test::GuiThread& gui) {
                                HWND window = test::WaitForTopLevel(gui.Id(), "Framework Test");
                                // The command id goes in the low word of wParam, with notification
                                // code 0.
                                PostMessageA(window, WM_COMMAND, 999, 0);
                                box = test::AnswerMessageBox(ModuleBaseName());
                            });
    // The throw ends Run with the fatal exit code after ExitInstance has run exactly once.
    EXPECT_EQ(exitCode, CWinApp::kFatalErrorExitCode);
    EXPECT_EQ(app.exitInstanceCalls, 1);
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->text,
              "An unexpected error occurred, and the program must close.\n\nhandler failed");
    EXPECT_EQ(box->icon, LoadIconA(nullptr, IDI_ERROR));
    EXPECT_EQ(box->buttons, std::vector<int>{IDOK});
    EXPECT_EQ(app.MainWindow(), nullptr);
}

TEST(Application, StartsOutsideComAndLeavesTheShellsApartmentAtItsEnd) {
    test::OnFreshThread([] {
        FailingApp app;
        test::RunWithDriver([&] { return app.Run(); },
                            [&](test::GuiThread& gui) {
                                HWND window = test::WaitForTopLevel(gui.Id(), "Framework Test");
                                // Closing the dialog lets InitInstance return false, so Run ends
                                // normally.
                                PostMessageA(window, WM_CLOSE, 0, 0);
                            });
        EXPECT_EQ(app.apartmentAtStartUp, test::kNoApartment);
        // Still outside COM after Run, although InitInstance entered the shell apartment.
        EXPECT_EQ(test::CurrentApartment(), test::kNoApartment);
    });
}

}  // namespace
}  // namespace zendral
