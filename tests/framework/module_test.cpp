#include "framework/module.h"

#include <gtest/gtest.h>

#include "test_resources.h"
#include "tests/support/gui_driver.h"

namespace zendral {
namespace {

struct PathCase {
    const char* path;
    const char* baseName;
};

class ModulePaths : public testing::TestWithParam<PathCase> {};

TEST_P(ModulePaths, TheNameComesFromTheFileNameOnly) {
    EXPECT_EQ(BaseNameWithoutExtension(GetParam().path), GetParam().baseName);
}

INSTANTIATE_TEST_SUITE_P(Paths, ModulePaths,
                         testing::Values(PathCase{R"(C:\Apps\Zendral.exe)", "Zendral"},
                                         // A dot in a folder name is not the file's extension.
                                         PathCase{R"(C:\My.Apps\Zendral)", "Zendral"},
                                         PathCase{R"(C:\Apps\zendral.test.exe)", "zendral.test"},
                                         PathCase{"Zendral.exe", "Zendral"}));

TEST(Module, NamesTheRunningExecutable) {
    EXPECT_EQ(ModuleBaseName(), test::ExecutableBaseName());
}

TEST(Module, DataResourcesComeBackByteForByteAndMissingOnesEmpty) {
    EXPECT_EQ(LoadResourceData(RT_TEST_DATA, IDR_TEST_DATA), "line\nnext");
    EXPECT_EQ(LoadResourceData(RT_TEST_DATA, IDR_TEST_DATA + 1), "");
    EXPECT_EQ(LoadResourceData(RT_TEST_DATA + 1, IDR_TEST_DATA), "");
}

}  // namespace
}  // namespace zendral
