/*
 * Drives FieldTipRect through a table of placements for a 120 by 30 tip beside a field, each case
 * giving the obstacles and the corner they should force. The cases walk the places in turn: under
 * the field, above it, right, left, under the window, and finally under the field again, even over
 * another field.
 */
#include "controls/field_tip.h"

#include <gtest/gtest.h>

#include <vector>

namespace zendral {
namespace {

// A window at (100, 100)-(500, 400) on a 1024 x 768 work area, a field in it, a tip of 120 x 30.
constexpr RECT kWork{0, 0, 1024, 768};
constexpr SIZE kTip{120, 30};

struct Placing {
    const char* name;
    RECT field;
    RECT window;
    std::vector<RECT> others;  // the other fields to keep clear of
    POINT expected;            // the tip's top left corner
};

void PrintTo(const Placing& placing, std::ostream* os) {
    *os << placing.name;
}

class FieldTipRectTest : public testing::TestWithParam<Placing> {};

TEST_P(FieldTipRectTest, TakesTheFirstPlaceThatCoversNothing) {
    const Placing& p = GetParam();
    const RECT field[] = {p.field};
    // The field is also passed as the one rectangle never to be covered. The expected corners sit
    // 2 pixels off it: under gives 170 + 2 = 172, above gives 150 - 2 - 30 = 118.
    const RECT place = FieldTipRect(kTip, p.field, p.window, kWork, p.others, field, 2);
    EXPECT_EQ(place.left, p.expected.x);
    EXPECT_EQ(place.top, p.expected.y);
    // The size must stay the tip's, since placing only moves it.
    EXPECT_EQ(place.right - place.left, kTip.cx);
    EXPECT_EQ(place.bottom - place.top, kTip.cy);
}

// At the screen foot, under would end at 792, past 768, so the tip goes above at 740 - 2 - 30 =
// 708. At the right edge, 950 + 120 passes 1024, so the tip slides to 1024 - 120 = 904.
INSTANTIATE_TEST_SUITE_P(
    Places, FieldTipRectTest,
    testing::Values(
        Placing{"UnderTheField", {200, 150, 280, 170}, {100, 100, 500, 400}, {}, {200, 172}},
        Placing{"AboveWhereAFieldIsUnder",
                {200, 150, 280, 170},
                {100, 100, 500, 400},
                {{200, 180, 280, 200}},
                {200, 118}},
        Placing{"RightWhereFieldsAreUnderAndAbove",
                {200, 150, 280, 170},
                {100, 100, 500, 400},
                {{200, 180, 280, 200}, {200, 120, 280, 140}},
                {282, 150}},
        Placing{"LeftWhereAResultIsRight",
                {200, 150, 280, 170},
                {100, 100, 500, 400},
                {{200, 180, 280, 200}, {200, 120, 280, 140}, {350, 140, 420, 160}},
                {78, 150}},
        Placing{"UnderTheWindowWhereNothingBesideItIsFree",
                {10, 150, 80, 170},
                {0, 100, 1000, 400},
                {{10, 180, 80, 200}, {10, 120, 80, 140}, {150, 140, 220, 160}},
                {10, 402}},
        Placing{"OverAnotherFieldWhereNoPlaceIsFreeButNeverItsOwn",
                {10, 150, 80, 170},
                {0, 0, 1024, 768},
                {{10, 180, 80, 200}, {10, 120, 80, 140}, {150, 140, 220, 160}},
                {10, 172}},
        Placing{"AboveItsFieldAtTheFootOfTheScreen",
                {200, 740, 280, 760},
                {100, 500, 500, 768},
                {},
                {200, 708}},
        Placing{"SlidAlongTheFieldAtTheScreensRightEdge",
                {950, 150, 1020, 170},
                {600, 100, 1024, 400},
                {},
                {904, 172}}),
    [](const auto& placed) { return std::string(placed.param.name); });

}  // namespace
}  // namespace zendral
