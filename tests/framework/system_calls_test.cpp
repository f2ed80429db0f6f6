// The seam of the fallible platform functions: the n-th call of a row, on the armed thread, fails
// as the table says, and no other call does.
#include "framework/system_calls.h"

#include <gtest/gtest.h>

#include <thread>

#include "framework/gdi.h"
#include "framework/lazy_functions.h"
#include "framework/module.h"
#include "test_resources.h"

namespace zendral {
namespace {

class SystemCallFaults : public testing::Test {
protected:
    // Nothing fails once the test is over; the counts go on, unread.
    void TearDown() override { ArmSystemCallFaults(SystemCall::LoadStringW, 0); }
};

TEST_F(SystemCallFaults, OnlyTheNthCallOfTheArmedRowFailsWithTheTablesAnswer) {
    ArmSystemCallFaults(SystemCall::FindResourceW, 2);
    const auto find = [] {
        return sys::FindResourceW(ModuleInstance(), MAKEINTRESOURCEW(IDR_TEST_DATA),
                                  MAKEINTRESOURCEW(RT_TEST_DATA));
    };
    const HRSRC first = find();
    EXPECT_NE(first, nullptr);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(find(), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    EXPECT_EQ(find(), first);
    EXPECT_EQ(SystemCallsCounted(SystemCall::FindResourceW), 3);

    // Another row's calls are counted, never failed.
    const LOGFONTW description{};
    EXPECT_TRUE(CFont(sys::CreateFontIndirectW(&description)));
    EXPECT_EQ(SystemCallsCounted(SystemCall::CreateFontIndirectW), 1);
}

TEST_F(SystemCallFaults, AnotherThreadsCallsAreNeitherCountedNorFailed) {
    ArmSystemCallFaults(SystemCall::RegisterWindowMessageW, 1);
    std::thread([] {
        EXPECT_NE(sys::RegisterWindowMessageW(L"Zendral.SystemCallFaults"), 0u);
    }).join();
    EXPECT_EQ(SystemCallsCounted(SystemCall::RegisterWindowMessageW), 0);
    EXPECT_EQ(sys::RegisterWindowMessageW(L"Zendral.SystemCallFaults"), 0u);
}

// A function loaded when needed answers as if its library could not be reached.
TEST_F(SystemCallFaults, ALazyRowAnswersUnavailable) {
    ArmSystemCallFaults(SystemCall::RegOpenKeyExW, 1);
    UniqueRegistryKey key;
    EXPECT_EQ(lazy::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, key.Put()),
              ERROR_PROC_NOT_FOUND);
    EXPECT_EQ(lazy::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, key.Put()),
              ERROR_SUCCESS);
    EXPECT_EQ(SystemCallsCounted(SystemCall::RegOpenKeyExW), 2);
}

}  // namespace
}  // namespace zendral
