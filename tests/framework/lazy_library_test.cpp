#include "framework/lazy_library.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/text.h"
#include "tests/support/recorded_command_line.h"

namespace zendral {
namespace {

// What GetCurrentProcessId answers when it cannot be reached: no process of ours has id 0.
constexpr DWORD kNoProcess = 0;

struct ReachCase {
    const wchar_t* library;
    const char* function;
    bool reached;
};

// A missing library or export must answer the failure, never call through a null address.
constexpr ReachCase kReachCases[] = {
    {L"kernel32.dll", "GetCurrentProcessId", true},
    {L"kernel32.dll", "GetCurrentProcessIdentity", false},  // no such export
    {L"zendral_no_such_library.dll", "GetCurrentProcessId", false},
};

TEST(LazyFunction, CallsTheExportFoundByNameOrAnswersItsFailureWhenLibraryOrExportIsMissing) {
    for (const ReachCase& reach : kReachCases) {
        SCOPED_TRACE(Narrow(reach.library) + " " + reach.function);
        LazyLibrary library(reach.library);
        LazyFunction<decltype(::GetCurrentProcessId)> function(library, reach.function, kNoProcess);
        EXPECT_EQ(function(), reach.reached ? GetCurrentProcessId() : kNoProcess);
        // Asked again, once the library's load is settled.
        EXPECT_EQ(function.Available(), reach.reached);
        EXPECT_EQ(function(), reach.reached ? GetCurrentProcessId() : kNoProcess);
    }
}

TEST(LazyFunction, WithoutAResultDoesNothingWhenMissing) {
    for (const wchar_t* name : {L"kernel32.dll", L"zendral_no_such_library.dll"}) {
        SCOPED_TRACE(Narrow(name));
        LazyLibrary library(name);
        LazyFunction<decltype(::SetLastError)> setLastError(library, "SetLastError");
        const bool reached = setLastError.Available();
        EXPECT_EQ(reached, name == std::wstring(L"kernel32.dll"));
        SetLastError(ERROR_ACCESS_DENIED);
        setLastError(ERROR_INVALID_DATA);
        EXPECT_EQ(GetLastError(), reached ? ERROR_INVALID_DATA : ERROR_ACCESS_DENIED);
    }
}

// The tests' cursor library lies beside the test program, where a search by name alone would
// find it first; only the system folder is searched, so it stays unloaded.
TEST(LazyLibrary, LoadsNothingFromBesideTheProgram) {
    const std::wstring beside = Widen(test::TestProgramFolder() + "cursor_fixture.dll");
    ASSERT_NE(GetFileAttributesW(beside.c_str()), INVALID_FILE_ATTRIBUTES);
    ASSERT_EQ(GetModuleHandleW(L"cursor_fixture.dll"), nullptr);
    LazyLibrary library(L"cursor_fixture.dll");
    EXPECT_EQ(library.Export("DllMain"), nullptr);
    EXPECT_EQ(GetModuleHandleW(L"cursor_fixture.dll"), nullptr);
}

}  // namespace
}  // namespace zendral
