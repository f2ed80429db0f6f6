// The version information as Windows reads it back from a file: from this test program, which
// links the same resources as the program, and from the program itself.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "framework/module.h"
#include "zendral_version.h"

namespace zendral {
namespace {

constexpr WORD kEnglishUs = 0x409;
constexpr WORD kUnicode = 1200;

// The four numbers of the version that the build gives the program (project()'s, named by
// ZENDRAL_VERSION): major, minor, patch, tweak; a number it leaves out is 0.
std::array<WORD, 4> ProjectVersion() {
    std::array<WORD, 4> numbers{};
    std::size_t part = 0;
    for (const char c : std::string(ZENDRAL_VERSION)) {
        if (c == '.') {
            ++part;
        } else if (part < numbers.size()) {
            numbers[part] = static_cast<WORD>(numbers[part] * 10 + (c - '0'));
        }
    }
    return numbers;
}

// The version as the texts of the version information write it: "1, 2, 3, 4".
std::string ProjectVersionText() {
    std::string text;
    for (const WORD number : ProjectVersion()) {
        if (!text.empty()) text += ", ";
        text += std::to_string(number);
    }
    return text;
}

struct StringValue {
    const char* name;
    std::string text;
};

std::vector<StringValue> ExpectedStrings() {
    return {
        {"FileDescription", "Zendral MFC Application"},
        {"FileVersion", ProjectVersionText()},
        {"InternalName", "Zendral"},
        {"LegalCopyright", ZENDRAL_COPYRIGHT_TEXT},
        {"OriginalFilename", "Zendral.EXE"},
        {"ProductName", "Zendral Application"},
        {"ProductVersion", ProjectVersionText()},
    };
}

// The built program, or this test program (linked with the same resources).
struct VersionedFile {
    const char* path;  // nullptr: this test program
};

void PrintTo(const VersionedFile& file, std::ostream* out) {
    *out << (file.path ? file.path : "the test program");
}

std::string PathOf(const VersionedFile& file) {
    return file.path ? std::string(file.path) : ModulePath();
}

class VersionInformation : public testing::TestWithParam<VersionedFile> {
protected:
    void SetUp() override {
        const std::string path = PathOf(GetParam());
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
        ASSERT_NE(size, 0u) << path << " has no version information";
        block.resize(size);
        ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, block.data())) << path;
    }

    // The value at `key` and its size (in bytes, or in characters for a text); null if absent.
    void* Value(const std::string& key, UINT* size) {
        void* value = nullptr;
        *size = 0;
        if (!VerQueryValueA(block.data(), key.c_str(), &value, size)) return nullptr;
        return value;
    }

    std::vector<char> block;
};

TEST_P(VersionInformation, FixedPartIsTheProjectsVersion) {
    const std::array<WORD, 4> version = ProjectVersion();
    // The first two numbers in the high word's halves, the last two in the low one's.
    const DWORD high = MAKELONG(version[1], version[0]);
    const DWORD low = MAKELONG(version[3], version[2]);
    UINT size = 0;
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(Value("\\", &size));
    ASSERT_TRUE(fixed);
    ASSERT_EQ(size, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, high);
    EXPECT_EQ(fixed->dwFileVersionLS, low);
    EXPECT_EQ(fixed->dwProductVersionMS, high);
    EXPECT_EQ(fixed->dwProductVersionLS, low);
}

TEST_P(VersionInformation, EnglishUsUnicodeTexts) {
    UINT size = 0;
    const auto* translation = static_cast<const WORD*>(Value("\\VarFileInfo\\Translation", &size));
    ASSERT_TRUE(translation);
    ASSERT_EQ(size, 2 * sizeof(WORD)) << "one language and code page";
    EXPECT_EQ(translation[0], kEnglishUs);
    EXPECT_EQ(translation[1], kUnicode);

    for (const StringValue& expected : ExpectedStrings()) {
        const char* text = static_cast<const char*>(
            Value(std::string("\\StringFileInfo\\040904B0\\") + expected.name, &size));
        ASSERT_TRUE(text) << expected.name << " is missing";
        EXPECT_EQ(std::string(text), expected.text) << expected.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, VersionInformation,
                         testing::Values(VersionedFile{nullptr}, VersionedFile{ZENDRAL_PROGRAM}),
                         [](const auto& tested) {
                             return std::string(tested.param.path ? "Program" : "TestProgram");
                         });

}  // namespace
}  // namespace zendral
