#include "controls/link_cursor.h"

#include <gtest/gtest.h>

#include <utility>

#include "tests/controls/recorded_command_line.h"

namespace zendral {
namespace {

constexpr int kHandCursorId = 106;

bool IsLiveCursor(HCURSOR cursor) {
    ICONINFO info{};
    if (!GetIconInfo(cursor, &info)) return false;
    if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    return true;
}

// A resource-only library built with the tests, holding a cursor under the hand's id.
std::string FixturePath() {
    return testing::TestProgramFolder() + "cursor_fixture.dll";
}

TEST(CopyCursorFromModule, OwnsACopyThatOutlivesTheModuleAndDiesWithTheOwner) {
    HCURSOR copy = nullptr;
    {
        const OwnedCursor cursor = CopyCursorFromModule(FixturePath(), kHandCursorId);
        ASSERT_TRUE(cursor);
        copy = cursor.get();
        // The module has been released by now; the copy is still usable.
        EXPECT_TRUE(IsLiveCursor(copy));
    }
    EXPECT_FALSE(IsLiveCursor(copy));
}

TEST(CopyCursorFromModule, OwnsNothingWithoutTheFileOrTheCursor) {
    EXPECT_FALSE(CopyCursorFromModule(testing::TestProgramFolder() + "missing.dll", kHandCursorId));
    EXPECT_FALSE(CopyCursorFromModule(FixturePath(), kHandCursorId + 1));
}

TEST(OwnedCursor, MovesOwnershipAndDestroysEachCursorOnce) {
    OwnedCursor first = CopyCursorFromModule(FixturePath(), kHandCursorId);
    OwnedCursor second = CopyCursorFromModule(FixturePath(), kHandCursorId);
    ASSERT_TRUE(first && second);
    const HCURSOR firstHandle = first.get();
    const HCURSOR secondHandle = second.get();
    ASSERT_NE(firstHandle, secondHandle);

    OwnedCursor moved(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_EQ(moved.get(), firstHandle);

    // Taking over another cursor destroys the one held before.
    moved = std::move(second);
    EXPECT_FALSE(second);
    EXPECT_EQ(moved.get(), secondHandle);
    EXPECT_FALSE(IsLiveCursor(firstHandle));
    EXPECT_TRUE(IsLiveCursor(secondHandle));

    moved = OwnedCursor();
    EXPECT_FALSE(IsLiveCursor(secondHandle));
}

}  // namespace
}  // namespace zendral
