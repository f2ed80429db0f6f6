/*
 * Checks Enter/LeaveShellApartment on new threads: repeated entries leave one single-threaded
 * apartment that one leave undoes, and a thread already in a multithreaded apartment is left as it
 * was.
 */
#include "framework/com_apartment.h"

#include <gtest/gtest.h>

#include "tests/support/com_apartment.h"

namespace zendral {
namespace {

using test::CurrentApartment;
using test::kNoApartment;

TEST(ShellApartment, IsEnteredOnceOnTheCallingThreadAndLeftByOneLeave) {
    test::OnFreshThread([] {
        EXPECT_EQ(CurrentApartment(), kNoApartment);
        EnterShellApartment();
        EnterShellApartment();
        EXPECT_EQ(CurrentApartment(), APTTYPE_STA);
        LeaveShellApartment();
        EXPECT_EQ(CurrentApartment(), kNoApartment);
        // Left already: nothing more to undo.
        LeaveShellApartment();
        EXPECT_EQ(CurrentApartment(), kNoApartment);
    });
}

TEST(ShellApartment, LeavesAThreadInAMultiThreadedApartmentAsItIs) {
    test::OnFreshThread([] {
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        EnterShellApartment();
        EXPECT_EQ(CurrentApartment(), APTTYPE_MTA);
        // Leaving must not undo an initialisation that was not its own.
        LeaveShellApartment();
        EXPECT_EQ(CurrentApartment(), APTTYPE_MTA);
        // Balances the test's own CoInitializeEx, which LeaveShellApartment did not undo.
        CoUninitialize();
    });
}

}  // namespace
}  // namespace zendral
