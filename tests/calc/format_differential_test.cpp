// FormatNumber and ParseNumber against an independent, slow and obviously exact reference
// (number_text_reference.h, shared with the fuzzer).

#include "calc/number_text.h"
#include "tests/calc/number_text_reference.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

namespace zendral {
namespace {

using reference::Describe;
using reference::ExactDecimal;
using reference::ExactExpansion;
using reference::ReferenceFormat;
using reference::ReferenceParse;
using reference::SameBits;

// ---------------------------------------------------------------------------------------------
// The values checked: a fixed seed, every magnitude, and a share of everyday figures.

class ValueSource {
public:
    explicit ValueSource(std::uint64_t seed) : random(seed) {}

    double Next() {
        const std::uint64_t kind = Below(100);
        if (kind < 50) return AnyFiniteBits();
        if (kind < 65) return Sign() * static_cast<double>(Below(10'000'000'000)) / 100.0;
        if (kind < 75) return Everyday();
        if (kind < 90) return NearHalf();
        return ShortSignificand();
    }

private:
    std::uint64_t Below(std::uint64_t bound) { return random() % bound; }
    double Sign() { return Below(10) == 0 ? -1.0 : 1.0; }

    // Any bit pattern but NaN and infinity: uniform over all binary exponents.
    double AnyFiniteBits() {
        for (;;) {
            const double value = std::bit_cast<double>(random());
            if (std::isfinite(value)) return value;
        }
    }

    // Rates, percentages, money factors and results computed from them as the program does.
    double Everyday() {
        const double rate = static_cast<double>(Below(2500) + 1) / 10000.0;
        const double price = static_cast<double>(Below(10'000'000) + 1) / 100.0;
        const int term = static_cast<int>(Below(84)) + 1;
        switch (Below(5)) {
            case 0:
                return rate;
            case 1:
                return rate * 100.0;
            case 2:
                return rate * (1.0 / 24.0);
            case 3:
                return price * (rate * (1.0 / 12.0)) / (1.0 - std::pow(1.0 + rate / 12.0, -term));
            default:
                return (price - price / 3.0) / term;
        }
    }

    // Near the .xx5 and .xxxxx5 boundaries where the stages matter: (k + 1/2) / 10^d, then a
    // few ulps either way.
    double NearHalf() {
        static constexpr double kScales[] = {100.0, 1000.0, 100000.0, 1000000.0};
        const double scale = kScales[Below(4)];
        double value = (static_cast<double>(Below(100'000'000)) + 0.5) / scale;
        const int ulps = static_cast<int>(Below(7)) - 3;
        for (int i = 0; i < std::abs(ulps); ++i) {
            value = std::nextafter(value, ulps > 0 ? INFINITY : 0.0);
        }
        return Sign() * value;
    }

    // Few significant bits: exact expansions that end within 18 digits (exact halves in
    // stage 1, like 2^-25), at scales that reach the printed places.
    double ShortSignificand() {
        const double significand = static_cast<double>(Below(1 << 20) + 1);
        const int exponent = static_cast<int>(Below(140)) - 100;
        return Sign() * std::ldexp(significand, exponent);
    }

    std::mt19937_64 random;
};

#ifdef ZENDRAL_SANITIZED_RUN
constexpr int kValueCount = 100'000;
#else
constexpr int kValueCount = 1'000'000;
#endif
constexpr int kDecimals[] = {2, 5};

TEST(FormatDifferential, MatchesTheExactReferenceAndRoundTrips) {
    ValueSource source(0x5A454E4452414CULL);  // fixed seed: "ZENDRAL"
    long long formatChecked = 0;
    long long roundTripsChecked = 0;
    long long mismatches = 0;
    const auto report = [&](const std::string& what) {
        if (++mismatches <= 20) ADD_FAILURE() << what;
    };

    for (int i = 0; i < kValueCount; ++i) {
        const double value = source.Next();  // finite
        if (value == 0) {
            formatChecked += 2;
            if (!FormatNumber(value, 2).empty() || !FormatNumber(value, 5).empty()) {
                report("zero is not written as empty text");
            }
            continue;
        }
        const ExactDecimal exact = ExactExpansion(std::fabs(value));
        for (const int decimals : kDecimals) {
            const std::string text = FormatNumber(value, decimals);
            const std::string expected = ReferenceFormat(exact, value < 0, decimals);
            ++formatChecked;
            if (text != expected) {
                report(Describe(value) + ", " + std::to_string(decimals) + " decimals: \"" + text +
                       "\", expected \"" + expected + "\"");
                continue;
            }
            // Round trip: the text reads back as the double nearest to the rounded decimal, and
            // that double is written as the same text again (a text of zeros reads as zero,
            // which is written as empty text).
            const double parsed = ParseNumber(text);
            ++roundTripsChecked;
            const double nearest = std::strtod(text.c_str(), nullptr);
            if (!SameBits(parsed, nearest)) {
                report("ParseNumber(\"" + text + "\") = " + Describe(parsed) + ", expected " +
                       Describe(nearest));
            } else if (FormatNumber(parsed, decimals) != (parsed == 0 ? "" : text)) {
                report("FormatNumber(ParseNumber(\"" + text + "\")) = \"" +
                       FormatNumber(parsed, decimals) + "\"");
            }
        }
    }
    std::cout << "[ checked  ] " << kValueCount << " doubles: " << formatChecked
              << " texts against the exact reference, " << roundTripsChecked << " round trips; "
              << mismatches << " mismatches\n";
    EXPECT_EQ(mismatches, 0);
}

// The reference itself, on results worked out by hand (most are number_text.h's examples).
TEST(FormatDifferential, ReferenceAgreesWithTheWorkedExamples) {
    EXPECT_EQ(ReferenceFormat(1.075, 2), "1.08");
    EXPECT_EQ(ReferenceFormat(2.675, 2), "2.67");
    EXPECT_EQ(ReferenceFormat(99.996, 2), "100.00");
    EXPECT_EQ(ReferenceFormat(-0.001, 2), "-0.00");
    EXPECT_EQ(ReferenceFormat(0x1p60, 2), "1152921504606847000.00");
    EXPECT_EQ(ReferenceFormat(0x1p-25, 25), "0.0000000298023223876953130");
    EXPECT_EQ(ReferenceFormat(0.000123, 5), "0.00012");
}

// Every binary exponent, at both ends of its significand range.
TEST(FormatDifferential, AllBinaryExponents) {
    long long checked = 0;
    for (int biased = 0; biased < 2047; ++biased) {
        const std::uint64_t exponentBits = std::uint64_t(biased) << 52;
        const std::uint64_t significands[] = {0, 1, 0x8000000000000, 0xFFFFFFFFFFFFF,
                                              0x5555555555555};
        for (const std::uint64_t significand : significands) {
            const double value = std::bit_cast<double>(exponentBits | significand);
            if (value == 0) continue;
            for (const double signedValue : {value, -value}) {
                for (const int decimals : {1, 2, 5, 17, 340}) {
                    ASSERT_EQ(FormatNumber(signedValue, decimals),
                              ReferenceFormat(signedValue, decimals))
                        << Describe(signedValue) << ", " << decimals << " decimals";
                    ++checked;
                }
            }
        }
    }
    std::cout << "[ checked  ] " << checked << " texts over all binary exponents\n";
}

// ParseNumber against strtod on random decimal texts: every length of digit run, every
// exponent letter, magnitudes from underflow to overflow.
TEST(ParseDifferential, MatchesTheCLibraryOnRandomDecimals) {
    std::mt19937_64 random(20240611);
    const auto below = [&](std::uint64_t bound) { return random() % bound; };
    constexpr int kCount = 200'000;
    long long mismatches = 0;
    for (int i = 0; i < kCount; ++i) {
        std::string text;
        if (below(4) == 0) text += " \t"[below(2)];
        if (below(3) == 0) text += "+-"[below(2)];
        const std::uint64_t lengthKind = below(20);
        const std::size_t length = lengthKind == 0  ? 700 + below(200)
                                   : lengthKind < 4 ? 18 + below(30)
                                                    : 1 + below(18);
        const std::size_t point = below(length + 2);
        for (std::size_t d = 0; d < length; ++d) {
            if (d == point) text += '.';
            // Runs of 0 and 9 make halfway and near-halfway decimals likely.
            const std::uint64_t digitKind = below(4);
            text += digitKind == 0   ? '0'
                    : digitKind == 1 ? '9'
                                     : static_cast<char>('0' + below(10));
        }
        if (below(3) != 0) {
            text += "eEdD"[below(4)];
            if (below(2) == 0) text += "+-"[below(2)];
            text += std::to_string(below(700));
        }
        if (below(4) == 0) text += ",5";  // what follows the number is ignored
        const double parsed = ParseNumber(text);
        const double expected = ReferenceParse(text);
        if (!SameBits(parsed, expected) && ++mismatches <= 20) {
            ADD_FAILURE() << "ParseNumber(\"" << text << "\") = " << Describe(parsed)
                          << ", expected " << Describe(expected);
        }
    }
    std::cout << "[ checked  ] " << kCount << " decimal texts against strtod; " << mismatches
              << " mismatches\n";
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace zendral
