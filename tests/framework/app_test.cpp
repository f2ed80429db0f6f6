#include "framework/app.h"

#include <gtest/gtest.h>

#include "tests/support/gui_driver.h"
#include "tests/support/message_box.h"

namespace zendral {
namespace {

TEST(Application, MessageBoxIsCaptionedWithTheExecutableName) {
    CWinApp app;
    EXPECT_EQ(CWinApp::Current(), &app);
    EXPECT_EQ(app.Name(), test::ExecutableBaseName());
    std::optional<test::MessageBoxContents> shown;
    const int pressed = test::RunWithDriver(
        [&] { return app.ShowMessage("Something to say.", MB_OK | MB_ICONEXCLAMATION); },
        [&](test::GuiThread&) { shown = test::AnswerMessageBox(test::ExecutableBaseName()); });
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->text, "Something to say.");
    EXPECT_EQ(pressed, IDOK);
}

TEST(Application, ThereIsNoCurrentApplicationAfterItsEnd) {
    { CWinApp app; }
    EXPECT_EQ(CWinApp::Current(), nullptr);
}

}  // namespace
}  // namespace zendral
