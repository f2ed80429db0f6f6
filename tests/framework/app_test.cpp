#include "framework/app.h"

#include <gtest/gtest.h>

#include "tests/support/gui_driver.h"

namespace zendral {
namespace {

TEST(Application, MessageBoxIsCaptionedWithTheExecutableName) {
    CWinApp app;
    EXPECT_EQ(CWinApp::Current(), &app);
    EXPECT_EQ(app.Name(), test::ExecutableBaseName());
    std::optional<std::string> shown;
    const int pressed = test::RunWithDriver(
        [&] { return app.ShowMessage("Something to say.", MB_OK | MB_ICONEXCLAMATION); },
        [&](test::GuiThread&) { shown = test::AnswerMessageBox(test::ExecutableBaseName()); });
    EXPECT_EQ(shown, "Something to say.");
    EXPECT_EQ(pressed, IDOK);
}

TEST(Application, ThereIsNoCurrentApplicationAfterItsEnd) {
    { CWinApp app; }
    EXPECT_EQ(CWinApp::Current(), nullptr);
}

}  // namespace
}  // namespace zendral
