/*
 * Checks ReadRegistryDefault, which reads a key's default value as text into an output string and
 * returns a registry status code. Keys are written into a scratch classes root, and out starts as
 * "untouched" so a failed read can be seen to leave it as it was. The last test follows the
 * ".htm", class, open command chain with the output also used as the key path.
 */
#include "controls/registry_default.h"

#include <gtest/gtest.h>

#include "tests/support/scratch_classes_root.h"

namespace zendral {
namespace {

class ReadRegistryDefaultTest : public ::testing::Test {
protected:
    test::ScratchClassesRoot classes;
    std::string out = "untouched";
};

TEST_F(ReadRegistryDefaultTest, ReadsTextOfAnyLengthAndLanguageInFull) {
    // 5000 characters, so a reader with a small fixed buffer would cut the text short.
    const std::string longText(5000, 'w');
    classes.SetDefault("Short", "htmlfile");
    classes.SetDefault("Long", longText);
    classes.SetDefault("Empty", "");
    const std::string anyLanguage =
        "\"C:\\Zendral \u00DCn\u00EFc\u00F8d\u00E9 \u8A08\u7B97\\web.exe\" %1";
    classes.SetDefault("AnyLanguage", anyLanguage);

    ASSERT_EQ(ReadRegistryDefault(HKEY_CLASSES_ROOT, "Short", out), ERROR_SUCCESS);
    EXPECT_EQ(out, "htmlfile");
    ASSERT_EQ(ReadRegistryDefault(HKEY_CLASSES_ROOT, "Long", out), ERROR_SUCCESS);
    EXPECT_EQ(out, longText);
    ASSERT_EQ(ReadRegistryDefault(HKEY_CLASSES_ROOT, "Empty", out), ERROR_SUCCESS);
    EXPECT_EQ(out, "");
    ASSERT_EQ(ReadRegistryDefault(HKEY_CLASSES_ROOT, "AnyLanguage", out), ERROR_SUCCESS);
    EXPECT_EQ(out, anyLanguage);
}

TEST_F(ReadRegistryDefaultTest, TakesTextStoredWithoutItsTerminatingZero) {
    // Three bytes and no zero, so the reader must end the text at the stored length.
    classes.SetDefaultRaw("Bare", REG_SZ, "abc", 3);
    ASSERT_EQ(ReadRegistryDefault(HKEY_CLASSES_ROOT, "Bare", out), ERROR_SUCCESS);
    EXPECT_EQ(out, "abc");
}

TEST_F(ReadRegistryDefaultTest, ExpandsEnvironmentReferences) {
    SetEnvironmentVariableA("ZENDRAL_TEST_FOLDER", "C:\\Some Folder");
    const char command[] = "\"%ZENDRAL_TEST_FOLDER%\\web.exe\" \"%1\"";
    // sizeof includes the terminating zero.
    classes.SetDefaultRaw("Expandable", REG_EXPAND_SZ, command, sizeof command);
    ASSERT_EQ(ReadRegistryDefault(HKEY_CLASSES_ROOT, "Expandable", out), ERROR_SUCCESS);
    EXPECT_EQ(out, "\"C:\\Some Folder\\web.exe\" \"%1\"");
    // Removing the variable keeps it from reaching later tests in this process.
    SetEnvironmentVariableA("ZENDRAL_TEST_FOLDER", nullptr);
}

TEST_F(ReadRegistryDefaultTest, FailsAndLeavesTheOutputAloneWhenNothingCanBeRead) {
    const DWORD number = 42;
    classes.CreateKey("NoDefault");
    classes.SetDefaultRaw("Number", REG_DWORD, &number, sizeof number);
    // Four bytes of text with its zero, but as REG_BINARY they must not be taken as text.
    classes.SetDefaultRaw("Binary", REG_BINARY, "abc", 4);

    // Only a missing key is held to this exact code; the other cases need just some failure.
    EXPECT_EQ(ReadRegistryDefault(HKEY_CLASSES_ROOT, "Missing", out), ERROR_FILE_NOT_FOUND);
    for (const char* path : {"NoDefault", "Number", "Binary"}) {
        EXPECT_NE(ReadRegistryDefault(HKEY_CLASSES_ROOT, path, out), ERROR_SUCCESS) << path;
    }
    EXPECT_EQ(out, "untouched");
}

TEST_F(ReadRegistryDefaultTest, AcceptsTheOutputAsItsOwnKeyPath) {
    classes.SetDefault(".htm", "ZendralTest.Page");
    classes.SetDefault("ZendralTest.Page\\shell\\open\\command", "web.exe %1");
    out = ".htm";
    // The path is read before out is written, so the same string can be the key path and the
    // output.
    ASSERT_EQ(ReadRegistryDefault(HKEY_CLASSES_ROOT, out, out), ERROR_SUCCESS);
    out += "\\shell\\open\\command";
    ASSERT_EQ(ReadRegistryDefault(HKEY_CLASSES_ROOT, out, out), ERROR_SUCCESS);
    EXPECT_EQ(out, "web.exe %1");
}

}  // namespace
}  // namespace zendral
