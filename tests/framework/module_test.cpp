#include "framework/module.h"

#include <gtest/gtest.h>

#include "tests/support/gui_driver.h"

namespace zendral {
namespace {

struct PathCase {
    const char* path;
    const char* baseName;
    const char* helpFile;
};

class ModulePaths : public testing::TestWithParam<PathCase> {};

TEST_P(ModulePaths, NameAndHelpFileComeFromTheFileNameOnly) {
    EXPECT_EQ(BaseNameWithoutExtension(GetParam().path), GetParam().baseName);
    EXPECT_EQ(ReplaceExtension(GetParam().path, ".HLP"), GetParam().helpFile);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ModulePaths,
    testing::Values(PathCase{R"(C:\Apps\Zendral.exe)", "Zendral", R"(C:\Apps\Zendral.HLP)"},
                    // A dot in a folder name is not the file's extension.
                    PathCase{R"(C:\My.Apps\Zendral)", "Zendral", R"(C:\My.Apps\Zendral.HLP)"},
                    PathCase{R"(C:\Apps\zendral.test.exe)", "zendral.test",
                             R"(C:\Apps\zendral.test.HLP)"},
                    PathCase{"Zendral.exe", "Zendral", "Zendral.HLP"}));

TEST(Module, NamesTheRunningExecutable) {
    EXPECT_EQ(ModuleBaseName(), test::ExecutableBaseName());
    EXPECT_EQ(HelpFilePath(), ReplaceExtension(ModulePath(), ".HLP"));
}

}  // namespace
}  // namespace zendral
