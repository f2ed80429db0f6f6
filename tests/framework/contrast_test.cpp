// WCAG 2's contrast ratio, against ratios that WCAG's own examples and the common checkers give,
// and the colour that text falls back to where the one wanted would not read.
#include "framework/contrast.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace zendral {
namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

struct RatioCase {
    const char* name;
    COLORREF a;
    COLORREF b;
    double ratio;  // to two decimals
};

void PrintTo(const RatioCase& c, std::ostream* out) {
    *out << c.name;
}

class ContrastRatioOf : public testing::TestWithParam<RatioCase> {};

TEST_P(ContrastRatioOf, TwoColoursInEitherOrder) {
    const RatioCase& c = GetParam();
    EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.005);
    EXPECT_DOUBLE_EQ(ContrastRatio(c.a, c.b), ContrastRatio(c.b, c.a));
}

INSTANTIATE_TEST_SUITE_P(
    Known, ContrastRatioOf,
    testing::Values(
        RatioCase{"BlackOnWhite", kBlack, kWhite, 21.0},
        RatioCase{"SameColour", RGB(128, 128, 128), RGB(128, 128, 128), 1.0},
        RatioCase{"BlueOnWhite", RGB(0, 0, 255), kWhite, 8.59},
        RatioCase{"RedOnWhite", RGB(255, 0, 0), kWhite, 4.00},
        RatioCase{"GreenOnWhite", RGB(0, 128, 0), kWhite, 5.14},
        // Either side of 4.5: the lightest grey that reads on white, and the next one.
        RatioCase{"Grey118OnWhite", RGB(118, 118, 118), kWhite, 4.54},
        RatioCase{"Grey119OnWhite", RGB(119, 119, 119), kWhite, 4.48},
        // The program's colours on Wine's face colour, and the blue on a dark one.
        RatioCase{"ResultBlueOnWinesFace", RGB(0, 0, 255), RGB(245, 245, 245), 7.88},
        RatioCase{"LinkBlueOnWinesFace", RGB(0, 0, 238), RGB(245, 245, 245), 8.62},
        RatioCase{"VisitedPurpleOnWinesFace", RGB(85, 26, 139), RGB(245, 245, 245), 10.10},
        RatioCase{"ResultBlueOnDarkGrey", RGB(0, 0, 255), RGB(32, 32, 32), 1.90},
        // A channel at the linear part's edge (10 / 255 is below 0.03928, 11 / 255 above).
        RatioCase{"NearBlack", RGB(10, 10, 10), kBlack, 1.06}),
    [](const auto& tested) { return std::string(tested.param.name); });

struct ReadableCase {
    const char* name;
    COLORREF wanted;
    COLORREF fallback;
    COLORREF background;
    COLORREF expected;
};

void PrintTo(const ReadableCase& c, std::ostream* out) {
    *out << c.name;
}

class ReadableTextColourOf : public testing::TestWithParam<ReadableCase> {};

TEST_P(ReadableTextColourOf, TheWantedColourTheFallbackOrBlackOrWhite) {
    const ReadableCase& c = GetParam();
    const COLORREF chosen = ReadableTextColour(c.wanted, c.fallback, c.background);
    EXPECT_EQ(chosen, c.expected);
    EXPECT_GE(ContrastRatio(chosen, c.background), kReadableContrast);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadableTextColourOf,
    testing::Values(
        // The examples of contrast.h.
        ReadableCase{"WantedReads", RGB(0, 0, 255), kWhite, RGB(245, 245, 245), RGB(0, 0, 255)},
        ReadableCase{"FallbackOnDark", RGB(0, 0, 255), kWhite, RGB(32, 32, 32), kWhite},
        ReadableCase{"NeitherReadsOnLight", RGB(48, 150, 250), RGB(224, 224, 224),
                     RGB(245, 245, 245), kBlack},
        ReadableCase{"NeitherReadsOnMiddleGrey", RGB(0, 0, 255), RGB(0, 0, 255), RGB(119, 119, 119),
                     kBlack},
        // The lightest grey that reads on white is kept; the next one gives way.
        ReadableCase{"JustReads", RGB(118, 118, 118), kBlack, kWhite, RGB(118, 118, 118)},
        ReadableCase{"JustShort", RGB(119, 119, 119), RGB(118, 118, 118), kWhite,
                     RGB(118, 118, 118)},
        // On a dark background the lighter of the last resorts.
        ReadableCase{"NeitherReadsOnDark", RGB(0, 0, 238), RGB(20, 20, 60), RGB(32, 32, 32),
                     kWhite}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Whatever the background, one of black and white reaches the square root of 21.
TEST(ReadableTextColour, ReadsOnEveryGrey) {
    for (int level = 0; level <= 255; ++level) {
        const auto grey = static_cast<BYTE>(level);
        const COLORREF background = RGB(grey, grey, grey);
        SCOPED_TRACE(level);
        EXPECT_GE(ContrastRatio(ReadableTextColour(background, background, background), background),
                  4.58);
    }
}

}  // namespace
}  // namespace zendral
