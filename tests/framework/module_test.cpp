/*
 * Checks the module helpers: a path's base name drops its folders and only its last extension, the
 * running test program is named and located as the build says, and a data resource loads byte for
 * byte.
 */
#include "framework/module.h"

#include <gtest/gtest.h>

#include <string>

#include "test_resources.h"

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

// The test program's file, as the build names it.
TEST(Module, NamesTheRunningExecutable) {
    EXPECT_EQ(ModuleBaseName(), ZENDRAL_TEST_PROGRAM_NAME);
    const std::string path = ModulePath();
    EXPECT_TRUE(path.ends_with("\\" ZENDRAL_TEST_PROGRAM_NAME ".exe")) << path;
    // The path must name a file that exists on disk, not merely end with the expected name.
    EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << path;
}

TEST(Module, DataResourcesComeBackByteForByteAndMissingOnesEmpty) {
    EXPECT_EQ(LoadResourceData(RT_TEST_DATA, IDR_TEST_DATA), "line\nnext");
    // One past the known id, then one past the known type: either miss gives empty text.
    EXPECT_EQ(LoadResourceData(RT_TEST_DATA, IDR_TEST_DATA + 1), "");
    EXPECT_EQ(LoadResourceData(RT_TEST_DATA + 1, IDR_TEST_DATA), "");
}

}  // namespace
}  // namespace zendral
