// The version information as Windows reads it back from a file: from this test program, which
// links the same resources as the program, and from the program itself.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

namespace zendral {
namespace {

constexpr DWORD kVersionHigh = MAKELONG(0, 1);  // 1.0
constexpr DWORD kVersionLow = MAKELONG(1, 0);   // .0.1
constexpr WORD kEnglishUs = 0x409;
constexpr WORD kUnicode = 1200;

struct StringValue {
    const char* name;
    const char* text;
};

const StringValue kStrings[] = {
    {"FileDescription", "Zendral MFC Application"},
    {"FileVersion", "1, 0, 0, 1"},
    {"InternalName", "Zendral"},
    {"LegalCopyright", "Copyright (C) 2026 Quorvane Project"},
    {"OriginalFilename", "Zendral.EXE"},
    {"ProductName", "Zendral Application"},
    {"ProductVersion", "1, 0, 0, 1"},
};

// The built program, or this test program (linked with the same resources).
struct VersionedFile {
    const char* path;  // nullptr: this test program
};

void PrintTo(const VersionedFile& file, std::ostream* out) {
    *out << (file.path ? file.path : "the test program");
}

std::string PathOf(const VersionedFile& file) {
    if (file.path) return file.path;
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path, length);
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

TEST_P(VersionInformation, FixedPartIsVersion1_0_0_1) {
    UINT size = 0;
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(Value("\\", &size));
    ASSERT_TRUE(fixed);
    ASSERT_EQ(size, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, kVersionHigh);
    EXPECT_EQ(fixed->dwFileVersionLS, kVersionLow);
    EXPECT_EQ(fixed->dwProductVersionMS, kVersionHigh);
    EXPECT_EQ(fixed->dwProductVersionLS, kVersionLow);
}

TEST_P(VersionInformation, EnglishUsUnicodeTexts) {
    UINT size = 0;
    const auto* translation = static_cast<const WORD*>(Value("\\VarFileInfo\\Translation", &size));
    ASSERT_TRUE(translation);
    ASSERT_EQ(size, 2 * sizeof(WORD)) << "one language and code page";
    EXPECT_EQ(translation[0], kEnglishUs);
    EXPECT_EQ(translation[1], kUnicode);

    for (const StringValue& expected : kStrings) {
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
