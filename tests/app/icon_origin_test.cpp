/*
 * Checks that CentredIconOrigin centres an icon in a client area, each axis on its own, with any
 * odd spare pixel placed before the icon.
 */
#include "app/icon_origin.h"

#include <gtest/gtest.h>

namespace zendral {
namespace {

struct OriginCase {
    int clientSize;
    int expected;
};

class IconOrigin : public testing::TestWithParam<OriginCase> {};

TEST_P(IconOrigin, CentresA32PixelIconRoundingTowardTheBottomRight) {
    const int side = GetParam().clientSize;
    const POINT origin = CentredIconOrigin(SIZE{side, side}, SIZE{32, 32});
    EXPECT_EQ(origin.x, GetParam().expected);
    EXPECT_EQ(origin.y, GetParam().expected);
}

// A 37-pixel side leaves 5 spare pixels, so the origin is 3 rather than 2; a client smaller than
// the icon gives a negative origin, as with 0 giving -15.
INSTANTIATE_TEST_SUITE_P(Sizes, IconOrigin,
                         testing::Values(OriginCase{36, 2}, OriginCase{37, 3}, OriginCase{30, 0},
                                         OriginCase{0, -15}, OriginCase{32, 0}));

TEST(IconOrigin, WidthAndHeightAreIndependent) {
    const POINT origin = CentredIconOrigin(SIZE{100, 10}, SIZE{32, 16});
    EXPECT_EQ(origin.x, 34);
    EXPECT_EQ(origin.y, -2);
}

}  // namespace
}  // namespace zendral
