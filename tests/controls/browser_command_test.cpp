#include "controls/browser_command.h"

#include <gtest/gtest.h>

namespace zendral {
namespace {

struct CommandCase {
    const char* registered;
    const char* expected;
};

TEST(BuildBrowserCommand, CutsAtThePlaceholderAndAppendsTheAddressUnquoted) {
    const CommandCase cases[] = {
        // The quoted placeholder goes with its opening quote; the blank before it stays.
        {R"("C:\web.exe" "%1")", R"("C:\web.exe"  x:y z)"},
        {R"("C:\web.exe" "%1" -new)", R"("C:\web.exe"  x:y z)"},
        // A bare placeholder: everything from it on is lost, further arguments included.
        {R"(C:\web.exe %1 -new -window)", R"(C:\web.exe  x:y z)"},
        {R"(C:\web.exe -url=%1)", R"(C:\web.exe -url= x:y z)"},
        // A quoted placeholder wins over an earlier bare one.
        {R"(web.exe %1 "%1")", R"(web.exe %1  x:y z)"},
        // No placeholder: the whole command is kept.
        {R"("C:\web.exe" -new)", R"("C:\web.exe" -new x:y z)"},
        {R"(web.exe "%2")", R"(web.exe "%2" x:y z)"},
        // A lone quote or percent sign is no placeholder.
        {R"(web.exe "% 1")", R"(web.exe "% 1" x:y z)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BuildBrowserCommand(c.registered, "x:y z"), c.expected) << c.registered;
    }
}

}  // namespace
}  // namespace zendral
