#include "controls/link_cursor.h"

#include <gtest/gtest.h>

#include "tests/support/help_viewer_cursor.h"
#include "tests/support/recorded_command_line.h"

namespace zendral {
namespace {

constexpr int kHandCursorId = kHandCursorResourceId;

// A resource-only library built with the tests, holding a cursor under the hand's id.
std::string FixturePath() {
    return test::TestProgramFolder() + "cursor_fixture.dll";
}

TEST(CopyCursorFromModule, OwnsACopyThatOutlivesTheModuleAndDiesWithTheOwner) {
    HCURSOR copy = nullptr;
    {
        const UniqueCursor cursor = CopyCursorFromModule(FixturePath(), kHandCursorId);
        ASSERT_TRUE(cursor);
        copy = cursor.Get();
        // The module has been released by now; the copy is still usable.
        EXPECT_TRUE(test::IsLiveCursor(copy));
    }
    EXPECT_FALSE(test::IsLiveCursor(copy));
}

TEST(CopyCursorFromModule, OwnsNothingWithoutTheFileOrTheCursor) {
    EXPECT_FALSE(CopyCursorFromModule(test::TestProgramFolder() + "missing.dll", kHandCursorId));
    EXPECT_FALSE(CopyCursorFromModule(FixturePath(), kHandCursorId + 1));
}

TEST(CopyCursorFromModule, GivesEveryCallerACopyOfItsOwn) {
    // Two labels each hold one; closing one must not take the other's cursor away.
    UniqueCursor first = CopyCursorFromModule(FixturePath(), kHandCursorId);
    UniqueCursor second = CopyCursorFromModule(FixturePath(), kHandCursorId);
    ASSERT_TRUE(first && second);
    const HCURSOR firstHandle = first.Get();
    ASSERT_NE(firstHandle, second.Get());

    second.Reset();
    EXPECT_TRUE(test::IsLiveCursor(firstHandle));
    first.Reset();
    EXPECT_FALSE(test::IsLiveCursor(firstHandle));
}

}  // namespace
}  // namespace zendral
