#include "calc/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <locale>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace zendral {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kMinSubnormal = std::numeric_limits<double>::denorm_min();

// Same double, bit for bit: tells 0.0 from -0.0 and one ulp from the next.
::testing::AssertionResult SameDouble(double actual, double expected) {
    if (std::bit_cast<std::uint64_t>(actual) == std::bit_cast<std::uint64_t>(expected)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << std::hexfloat << actual << " (" << std::defaultfloat << actual << "), expected "
           << std::hexfloat << expected << " (" << std::defaultfloat << expected << ")";
}

// Decimal digits of factor * base^exponent, by schoolbook multiplication: the exact decimals
// of powers of two and five that the long-input cases need.
std::string PowerDigits(std::uint32_t base, int exponent, std::uint64_t factor = 1) {
    std::vector<std::uint64_t> digits{1};  // least significant first
    const auto multiply = [&](std::uint64_t by) {
        std::uint64_t carry = 0;
        for (auto& digit : digits) {
            const std::uint64_t product = digit * by + carry;
            digit = product % 10;
            carry = product / 10;
        }
        for (; carry != 0; carry /= 10) digits.push_back(carry % 10);
    };
    for (int i = 0; i < exponent; ++i) multiply(base);
    multiply(factor);
    std::string text;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) text += static_cast<char>('0' + *it);
    return text;
}

// ---------------------------------------------------------------------------------------------
// FormatNumber

struct FormatCase {
    double value;
    int decimals;
    std::string text;
};

std::ostream& operator<<(std::ostream& out, const FormatCase& c) {
    return out << std::hexfloat << c.value << std::defaultfloat << " (" << c.value << "), "
               << c.decimals << " -> \"" << c.text << "\"";
}

class FormatNumberTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberTest, WritesTheTwoStageRoundedText) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatNumber(c.value, c.decimals), c.text);
}

// Everyday figures, among them those whose last digit the two-stage rounding decides.
INSTANTIATE_TEST_SUITE_P(
    WorkedResults, FormatNumberTest,
    ::testing::Values(FormatCase{1234.5, 2, "1234.50"}, FormatCase{0.05, 2, "0.05"},
                      FormatCase{-3.14159, 2, "-3.14"}, FormatCase{0.000123, 5, "0.00012"},
                      FormatCase{0.0025, 5, "0.00250"}, FormatCase{0.125, 2, "0.13"},
                      FormatCase{0.105, 2, "0.11"}, FormatCase{1.075, 2, "1.08"},
                      FormatCase{2.675, 2, "2.67"}, FormatCase{99.996, 2, "100.00"},
                      FormatCase{0.001, 2, "0.00"}, FormatCase{-0.001, 2, "-0.00"},
                      FormatCase{36, 2, "36.00"}, FormatCase{1e20, 2, "100000000000000000000.00"},
                      FormatCase{0.0, 2, ""}, FormatCase{0.0, 5, ""}));

// Zero of either sign, NaN and infinity, for every count of decimals used.
INSTANTIATE_TEST_SUITE_P(
    SpecialValues, FormatNumberTest,
    ::testing::Values(FormatCase{-0.0, 2, ""}, FormatCase{-0.0, 5, ""},
                      FormatCase{std::numeric_limits<double>::quiet_NaN(), 2, ""},
                      FormatCase{-std::numeric_limits<double>::quiet_NaN(), 5, ""},
                      FormatCase{kInf, 2, "Overflow"}, FormatCase{kInf, 5, "Overflow"},
                      FormatCase{-kInf, 2, "-Overflow"}, FormatCase{-kInf, 5, "-Overflow"}));

// Stage 1 rounds half up on the EXACT expansion. Each case defeats one shortcut:
//  - exact value rounded straight to n places: 1.075 (1.07499999999999995559) gives 1.07;
//  - 17 digits rounded half to even (printf "%.16e"): 2^-25 = 2.98023223876953125e-8 exactly,
//    whose 18th digit 5 is a true half, gives ...312;
//  - 18 correctly rounded digits then half up: 1.065 = 1.06499999999999994671 has 18 rounded
//    digits 1.06499999999999995, which would carry to 1.07; its truncated 18th digit is 4.
INSTANTIATE_TEST_SUITE_P(ExactStageOne, FormatNumberTest,
                         ::testing::Values(FormatCase{1.075, 2, "1.08"},
                                           FormatCase{-1.075, 2, "-1.08"},
                                           FormatCase{1.065, 2, "1.06"},
                                           FormatCase{1.315, 2, "1.31"},
                                           FormatCase{1.005, 2, "1.00"},
                                           FormatCase{0x1p-25, 25, "0.0000000298023223876953130"},
                                           FormatCase{0x1p-25, 8, "0.00000003"},
                                           FormatCase{-0x1p-25, 25, "-0.0000000298023223876953130"},
                                           FormatCase{1.065, 20, "1.06499999999999990000"},
                                           FormatCase{1.075, 20, "1.07500000000000000000"},
                                           FormatCase{2.675, 20, "2.67499999999999980000"}));

// Carries through nines, across the point and into a new integer digit, in both stages.
// 1e-14 is held as 9.99999999999999998819e-15, whose 17-digit decimal is 1.0000000000000000e-14;
// 1e98 is held as 9999999999999999976903...e98, whose 17-digit decimal is 1e98.
INSTANTIATE_TEST_SUITE_P(
    Carrying, FormatNumberTest,
    ::testing::Values(FormatCase{9.996, 2, "10.00"}, FormatCase{-999.999, 2, "-1000.00"},
                      FormatCase{0.995, 2, "1.00"}, FormatCase{0.999996, 5, "1.00000"},
                      FormatCase{0.0049999, 2, "0.00"}, FormatCase{0.005, 2, "0.01"},
                      FormatCase{-0.005, 2, "-0.01"}, FormatCase{0.05, 1, "0.1"},
                      FormatCase{1e-14, 16, "0.0000000000000100"},
                      FormatCase{1e98, 2, "1" + std::string(98, '0') + ".00"}));

// Only 17 significant digits are written; everything after is zero.
INSTANTIATE_TEST_SUITE_P(
    Magnitudes, FormatNumberTest,
    ::testing::Values(FormatCase{0x1p60, 2, "1152921504606847000.00"},
                      FormatCase{9007199254740993.0, 2, "9007199254740992.00"},
                      FormatCase{123456789012345678.0, 2, "123456789012345680.00"},
                      FormatCase{0.1, 2, "0.10"}, FormatCase{0.1, 20, "0.10000000000000001000"},
                      FormatCase{kMax, 2, "17976931348623157" + std::string(292, '0') + ".00"},
                      FormatCase{-kMax, 5, "-17976931348623157" + std::string(292, '0') + ".00000"},
                      FormatCase{kMinSubnormal, 5, "0.00000"},
                      FormatCase{-kMinSubnormal, 2, "-0.00"}, FormatCase{0x1p-1022, 2, "0.00"}));

// The 17 digits come from a 128-bit product between 1e-11 and 1e17 and from long division of big
// integers beyond: both sides of both ends (1e17 between its neighbours, 1e-11 and the double
// above it, 1e-12), a first digit whose place is first estimated one short (1000.5), powers of
// ten held exactly (1e22) and not (1e23, 1e-5, 1e300), the long division at its widest
// (0x1.fffffffffffffp-1020, near 1.8e-307), the smallest normal and the largest subnormal; each
// written to the places its digits reach. 3 * 2^-25 = 8.94069671630859375e-8 exactly is another
// half at the 18th digit, rounded up.
INSTANTIATE_TEST_SUITE_P(
    DigitsAtEveryMagnitude, FormatNumberTest,
    ::testing::Values(
        FormatCase{0x1.6345785d89fffp+56, 1, "99999999999999984.0"},
        FormatCase{1e17, 1, "100000000000000000.0"},
        FormatCase{0x1.6345785d8a001p+56, 1, "100000000000000020.0"},
        FormatCase{1e-11, 30, "0.000000000009999999999999999400"},
        FormatCase{0x1.5fd7fe1796496p-37, 30, "0.000000000010000000000000001000"},
        FormatCase{1e-12, 30, "0.000000000000999999999999999980"}, FormatCase{1000.5, 2, "1000.50"},
        FormatCase{1e22, 2, "1" + std::string(22, '0') + ".00"},
        FormatCase{1e23, 2, "99999999999999992000000.00"},
        FormatCase{1e-5, 25, "0.0000100000000000000010000"},
        FormatCase{1e300, 1, "10000000000000001" + std::string(284, '0') + ".0"},
        FormatCase{-1e-300, 320, "-0." + std::string(299, '0') + "1" + std::string(20, '0')},
        FormatCase{0x1.fffffffffffffp-1020, 340,
                   "0." + std::string(306, '0') + "17800590868057609" + std::string(17, '0')},
        FormatCase{0x1p-1022, 340,
                   "0." + std::string(307, '0') + "22250738585072014" + std::string(16, '0')},
        FormatCase{0x0.fffffffffffffp-1022, 340,
                   "0." + std::string(307, '0') + "22250738585072009" + std::string(16, '0')},
        FormatCase{3 * 0x1p-25, 25, "0.0000000894069671630859380"}));

// decimals is at least 1 (below counts as 1) and at most 340, where the 17th significant digit
// of the smallest double stands.
INSTANTIATE_TEST_SUITE_P(
    DecimalsBounds, FormatNumberTest,
    ::testing::Values(
        FormatCase{1.25, 0, "1.3"}, FormatCase{1.25, -7, "1.3"},
        FormatCase{1.25, std::numeric_limits<int>::min(), "1.3"},
        FormatCase{kMinSubnormal, 340, "0." + std::string(323, '0') + "49406564584124654"},
        FormatCase{kMinSubnormal, 339, "0." + std::string(323, '0') + "4940656458412465"},
        FormatCase{kMinSubnormal, std::numeric_limits<int>::max(),
                   "0." + std::string(323, '0') + "49406564584124654"},
        FormatCase{2.5, 1000, "2.5" + std::string(339, '0')}));

// ---------------------------------------------------------------------------------------------
// ParseNumber

struct ParseCase {
    std::string text;
    double value;
};

// The text as a test name shows it: control characters escaped, long texts cut.
std::ostream& operator<<(std::ostream& out, const ParseCase& c) {
    out << '"';
    for (std::size_t i = 0; i < c.text.size() && i < 60; ++i) {
        const char ch = c.text[i];
        const char* const escapes = "tnvfr";
        if (ch >= '\t' && ch <= '\r') {
            out << '\\' << escapes[ch - '\t'];
        } else {
            out << ch;
        }
    }
    if (c.text.size() > 60) out << "...";
    return out << "\" (" << c.text.size() << " chars) -> " << std::hexfloat << c.value
               << std::defaultfloat;
}

class ParseNumberTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberTest, ReadsTheNearestDouble) {
    const ParseCase& c = GetParam();
    EXPECT_TRUE(SameDouble(ParseNumber(c.text), c.value));
}

// The edges of the number grammar: what starts, continues and ends a number.
INSTANTIATE_TEST_SUITE_P(
    GrammarEdges, ParseNumberTest,
    ::testing::Values(ParseCase{"", 0.0}, ParseCase{" \t\n\v\f\r", 0.0}, ParseCase{".", 0.0},
                      ParseCase{"-", 0.0}, ParseCase{"+", 0.0}, ParseCase{"-.", 0.0},
                      ParseCase{"  12.5  ", 12.5}, ParseCase{"\t12.5\r\n", 12.5},
                      ParseCase{".5", 0.5}, ParseCase{"5.", 5.0}, ParseCase{"+7", 7.0},
                      ParseCase{"-7", -7.0}, ParseCase{"-.5", -0.5}, ParseCase{"1e3", 1000.0},
                      ParseCase{"1.5E-2", 0.015}, ParseCase{"2d2", 200.0}, ParseCase{"2D-2", 0.02},
                      ParseCase{"2E+2", 200.0}, ParseCase{"12abc", 12.0}, ParseCase{"1,250", 1.0},
                      ParseCase{"1.2.3", 1.2}, ParseCase{"1e+", 1.0}, ParseCase{"1e", 1.0},
                      ParseCase{"1d-", 1.0}, ParseCase{"1e+-2", 1.0}, ParseCase{"1ex", 1.0},
                      ParseCase{"1 e2", 1.0}, ParseCase{"3 1/2", 3.0}, ParseCase{"$100", 0.0},
                      ParseCase{"0x1A", 0.0}, ParseCase{"inf", 0.0}, ParseCase{"-inf", 0.0},
                      ParseCase{"nan", 0.0}, ParseCase{"infinity", 0.0}, ParseCase{"- 5", 0.0},
                      ParseCase{"+-5", 0.0}, ParseCase{"1e400", kInf}, ParseCase{"-1e400", -kInf},
                      ParseCase{"1e-400", 0.0}, ParseCase{"-1e-400", -0.0}, ParseCase{"-0", -0.0},
                      ParseCase{"0.000", 0.0}, ParseCase{"Overflow", 0.0},
                      ParseCase{"-Overflow", 0.0}));

// Correct rounding, including halfway cases that an accumulate-and-scale loop gets wrong.
INSTANTIATE_TEST_SUITE_P(
    CorrectRounding, ParseNumberTest,
    ::testing::Values(ParseCase{"0.1", 0.1}, ParseCase{"1.075", 1.075}, ParseCase{"2.675", 2.675},
                      ParseCase{"0.3", 0.3}, ParseCase{"123456.789e3", 123456789.0},
                      ParseCase{"9007199254740993", 9007199254740992.0},  // half: to even
                      ParseCase{"9007199254740995", 9007199254740996.0},  // half: to even
                      ParseCase{"9007199254740993.000000000000000000001", 9007199254740994.0},
                      ParseCase{"1.7976931348623157e308", kMax},
                      ParseCase{"1.7976931348623158e308", kMax},
                      ParseCase{"1.7976931348623159e308", kInf},
                      ParseCase{"2.2250738585072011e-308", 0x0.fffffffffffffp-1022},
                      ParseCase{"2.2250738585072014e-308", 0x1p-1022},
                      ParseCase{"4.9406564584124654e-324", kMinSubnormal},
                      ParseCase{"2.4703282292062328e-324", kMinSubnormal},
                      ParseCase{"2.4703282292062327e-324", 0.0},
                      ParseCase{"-2.4703282292062327e-324", -0.0},
                      ParseCase{"7.2057594037927933e16", 72057594037927936.0},
                      ParseCase{"8.589973e9", 8589973000.0}, ParseCase{"1d-2", 0.01},
                      ParseCase{"0.0000000000000000000000000000000000000001e40", 1.0}));

// Long digit runs and huge exponents: correct infinities and zeros, no buffer or int overflow.
std::vector<ParseCase> LongInputCases() {
    // 2^-1075, half the smallest subnormal, exactly: 5^1075 / 10^1075 (ties to even: zero).
    const std::string fives = PowerDigits(5, 1075);
    const std::string halfSubnormal = "0." + std::string(1075 - fives.size(), '0') + fives;
    // Max + half an ulp = 2^970 * (2^54 - 1) exactly: ties to even, which is 2^1024: infinity.
    const std::string overflowHalf = PowerDigits(2, 970, (std::uint64_t{1} << 54) - 1);
    std::string belowOverflowHalf = overflowHalf;
    --belowOverflowHalf.back();  // the last digit is even and not 0
    return {
        {std::string(10000, '9'), kInf},
        {"-" + std::string(10000, '9'), -kInf},
        {std::string(10000, '0'), 0.0},
        {"0." + std::string(10000, '0') + "1e10000", 0.1},
        {"0." + std::string(10000, '0') + "1e-10000", 0.0},
        {"1" + std::string(10000, '0') + "e-10000", 1.0},
        {"1" + std::string(10000, '0') + "e-99999999999999999999999", 0.0},
        {"0." + std::string(10000, '0') + "1e99999999999999999999999", kInf},
        {"9007199254740993." + std::string(10000, '0'), 9007199254740992.0},
        {"9007199254740993." + std::string(10000, '0') + "1", 9007199254740994.0},
        {"9007199254740993" + std::string(10000, '0') + "1e-10001", 9007199254740994.0},
        {"1e99999999999", kInf},
        {"-1e99999999999", -kInf},
        {"1e-99999999999", 0.0},
        {"0e99999999999", 0.0},
        {"1e9223372036854775807", kInf},
        {"1e-9223372036854775808", 0.0},
        {"1e" + std::string(1000, '9'), kInf},
        {"1e-" + std::string(1000, '9'), 0.0},
        {"1e999999999999999999999999999999999999999999999999999999999999999999999999999999", kInf},
        {halfSubnormal, 0.0},
        {halfSubnormal + "1", kMinSubnormal},
        {halfSubnormal + std::string(5000, '0') + "1", kMinSubnormal},
        {"-" + halfSubnormal + std::string(5000, '0') + "1", -kMinSubnormal},
        {overflowHalf, kInf},
        {belowOverflowHalf, kMax},
        {belowOverflowHalf + "." + std::string(5000, '9'), kMax},
        {overflowHalf + ".0000", kInf},
    };
}
INSTANTIATE_TEST_SUITE_P(LongInputs, ParseNumberTest, ::testing::ValuesIn(LongInputCases()));

// ---------------------------------------------------------------------------------------------
// Round trip

struct RoundTripCase {
    double value;
    int decimals;
    double rounded;
};

TEST(NumberTextRoundTrip, ParseOfFormatGivesTheRoundedValue) {
    const RoundTripCase cases[] = {
        {1.075, 2, 1.08},
        {2.675, 2, 2.67},
        {1234.5, 2, 1234.5},
        {-3.14159, 2, -3.14},
        {0.000123, 5, 0.00012},
        {99.996, 2, 100.0},
        {0.07 / 24, 5, 0.00292},
        {555.7891234, 2, 555.79},
        {-0.001, 2, -0.0},
        {1e20, 2, 1e20},
        {0x1p60, 2, 1152921504606847000.0},
        {0.0, 2, 0.0},
        {kInf, 2, 0.0},
        {-kInf, 5, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << ", " << c.decimals);
        EXPECT_TRUE(SameDouble(ParseNumber(FormatNumber(c.value, c.decimals)), c.rounded));
    }
}

TEST(NumberTextRoundTrip, TextToIntOfIntToTextGivesTheValue) {
    const std::int32_t values[] = {0, 1, -1, 36, -5, 48, 2147483647, -2147483647 - 1, 1000000};
    for (std::int32_t value : values) EXPECT_EQ(TextToInt(IntToText(value)), value) << value;
}

// ---------------------------------------------------------------------------------------------
// TextToInt and IntToText

struct IntCase {
    const char* text;
    std::int32_t value;
};

TEST(TextToInt, ReadsTheLeadingIntegerAndSaturates) {
    const IntCase cases[] = {
        {"36.00", 36},
        {"   48", 48},
        {"\t\n\v\f\r 7", 7},
        {"-12", -12},
        {"+12", 12},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"+", 0},
        {"- 5", 0},
        {"2.5e1", 2},
        {"12abc", 12},
        {"0036", 36},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        // Beyond the range: the limit of the sign, never the wrapped value (4294967332 wraps
        // to 36).
        {"2147483648", 2147483647},
        {"-2147483649", -2147483647 - 1},
        {"4294967332", 2147483647},
        {"-4294967332", -2147483647 - 1},
        {"4294967296", 2147483647},
        {"99999999999999999999999999999999", 2147483647},
        {"-99999999999999999999999999999999", -2147483647 - 1},
        {"000000000000000000000000000000042", 42},
    };
    for (const auto& c : cases) EXPECT_EQ(TextToInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(TextToInt, SaturatesOnAVeryLongDigitRun) {
    EXPECT_EQ(TextToInt(std::string(100000, '9')), 2147483647);
    EXPECT_EQ(TextToInt("-" + std::string(100000, '9')), -2147483647 - 1);
}

TEST(IntToText, WritesDecimalDigitsAndZeroAsEmpty) {
    EXPECT_EQ(IntToText(0), "");
    EXPECT_EQ(IntToText(36), "36");
    EXPECT_EQ(IntToText(-5), "-5");
    EXPECT_EQ(IntToText(2147483647), "2147483647");
    EXPECT_EQ(IntToText(-2147483647 - 1), "-2147483648");
}

// ---------------------------------------------------------------------------------------------
// Locale independence

// Sets the C library's locale (and the C++ global locale where the name is known to it) for
// the test's lifetime; restores "C" afterwards.
class ScopedCommaLocale {
public:
    ScopedCommaLocale() {
        const char* const names[] = {"de_DE.UTF-8",         "de_DE.utf8", "de_DE",
                                     "German_Germany.1252", "German",     "deu",
                                     "fr_FR.UTF-8",         "French"};
        for (const char* candidate : names) {
            if (std::setlocale(LC_ALL, candidate) != nullptr &&
                std::localeconv()->decimal_point[0] == ',') {
                name = candidate;
                break;
            }
            std::setlocale(LC_ALL, "C");
        }
        if (name.empty()) return;
        try {
            previous = std::locale::global(std::locale(name));
            replacedGlobal = true;
        } catch (const std::runtime_error&) {
            // The C++ library knows only "C" here (mingw); the C locale is what matters.
        }
    }
    ~ScopedCommaLocale() {
        if (replacedGlobal) std::locale::global(previous);
        std::setlocale(LC_ALL, "C");
    }
    ScopedCommaLocale(const ScopedCommaLocale&) = delete;
    ScopedCommaLocale& operator=(const ScopedCommaLocale&) = delete;

    const std::string& Name() const { return name; }

private:
    std::string name;
    std::locale previous;
    bool replacedGlobal = false;
};

TEST(NumberTextLocale, SameResultsUnderACommaDecimalLocale) {
    const double values[] = {1234.5, 1.075, 2.675, -3.14159, 0.00292, 1e20, 0x1p-25, 99.996};
    const char* const texts[] = {"1.5", "1,5", "  12.5  ", "2d2", "1.5E-2", "-0.125", "1e400"};
    std::vector<std::string> formatted;
    std::vector<double> parsed;
    for (double value : values) {
        formatted.push_back(FormatNumber(value, 2));
        formatted.push_back(FormatNumber(value, 5));
    }
    for (const char* text : texts) parsed.push_back(ParseNumber(text));

    ScopedCommaLocale locale;
    if (locale.Name().empty()) GTEST_SKIP() << "no locale with a decimal comma is available";
    std::cout << "[ locale   ] " << locale.Name() << '\n';
    SCOPED_TRACE(locale.Name());
    std::size_t i = 0;
    for (double value : values) {
        EXPECT_EQ(FormatNumber(value, 2), formatted[i++]) << value;
        EXPECT_EQ(FormatNumber(value, 5), formatted[i++]) << value;
    }
    i = 0;
    for (const char* text : texts) EXPECT_TRUE(SameDouble(ParseNumber(text), parsed[i++])) << text;
    EXPECT_EQ(ParseNumber("1.5"), 1.5);
    EXPECT_EQ(ParseNumber("1,5"), 1.0);
    EXPECT_EQ(FormatNumber(1234.5, 2), "1234.50");
}

// Exactly the worked examples written in calc/number_text.h's comments, so that the header's
// documentation cannot drift from the code: change an example there, change it here.
TEST(NumberTextHeader, EveryWorkedExampleInTheCommentsHolds) {
    const ParseCase parseExamples[] = {
        {"  12.5  ", 12.5}, {".5", 0.5},  {"2d2", 200.0},  {"1,250", 1.0}, {"1e+", 1.0},
        {"0x1A", 0.0},      {"inf", 0.0}, {"1e400", kInf}, {"-0", -0.0},   {"-1e-400", -0.0},
    };
    for (const auto& example : parseExamples) {
        EXPECT_TRUE(SameDouble(ParseNumber(example.text), example.value)) << example.text;
    }
    const FormatCase formatExamples[] = {
        {1.075, 2, "1.08"},
        {2.675, 2, "2.67"},
        {-0.001, 2, "-0.00"},
        {99.996, 2, "100.00"},
        {0x1p-25, 25, "0.0000000298023223876953130"},
        {0x1p60, 2, "1152921504606847000.00"},
    };
    for (const auto& example : formatExamples) {
        EXPECT_EQ(FormatNumber(example.value, example.decimals), example.text) << example;
    }
    const struct {
        const char* text;
        std::int32_t value;
    } intExamples[] = {{"36.00", 36},
                       {"2.5e1", 2},
                       {"12abc", 12},
                       {"abc", 0},
                       {"-12", -12},
                       {"4294967332", 2147483647},
                       {"-99999999999", -2147483647 - 1}};
    for (const auto& example : intExamples) {
        EXPECT_EQ(TextToInt(example.text), example.value) << example.text;
    }
    const struct {
        const char* text;
        double value;
        std::size_t end;
        bool found;
    } readExamples[] = {{"25,000", 25, 2, true},
                        {"  1e3x", 1000, 5, true},
                        {"1e+", 1, 1, true},
                        {"$100", 0, 0, false}};
    for (const auto& example : readExamples) {
        const NumberReading read = ReadNumber(example.text);
        EXPECT_TRUE(SameDouble(read.value, example.value)) << example.text;
        EXPECT_EQ(read.end, example.end) << example.text;
        EXPECT_EQ(read.found, example.found) << example.text;
    }
    const struct {
        const char* text;
        std::int32_t value;
        std::size_t end;
        bool found;
        bool saturated;
    } readIntExamples[] = {{"36.5", 36, 2, true, false},
                           {"4294967332", 2147483647, 10, true, true},
                           {"abc", 0, 0, false, false}};
    for (const auto& example : readIntExamples) {
        const IntReading read = ReadInt(example.text);
        EXPECT_EQ(read.value, example.value) << example.text;
        EXPECT_EQ(read.end, example.end) << example.text;
        EXPECT_EQ(read.found, example.found) << example.text;
        EXPECT_EQ(read.saturated, example.saturated) << example.text;
    }
}

}  // namespace
}  // namespace zendral
