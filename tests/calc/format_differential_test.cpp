// FormatNumber and ParseNumber against an independent, slow and obviously exact reference.
//
// Every finite double is m * 2^e with integer m, so its exact decimal expansion is the integer
// m * 2^e (e >= 0) or m * 5^-e shifted -e places right (e < 0). The reference builds that
// integer in base 10^9 from tables of powers of 2 and 5, reads its leading digits as text and
// does both rounding stages on the digit string, the way calc/number_text.h documents them. It
// shares no code and no method with the implementation (which uses to_chars and an exact
// comparison).

#include "calc/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace zendral {
namespace {

using Limbs = std::vector<std::uint32_t>;  // base 10^9, least significant first
constexpr std::uint32_t kLimbBase = 1'000'000'000;

void MultiplySmall(Limbs& number, std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (auto& limb : number) {
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product % kLimbBase);
        carry = product / kLimbBase;
    }
    if (carry != 0) number.push_back(static_cast<std::uint32_t>(carry));
}

// base^0 .. base^maxExponent.
std::vector<Limbs> PowerTable(std::uint32_t base, int maxExponent) {
    std::vector<Limbs> table;
    table.reserve(static_cast<std::size_t>(maxExponent) + 1);
    table.push_back(Limbs{1});
    for (int k = 1; k <= maxExponent; ++k) {
        table.push_back(table.back());
        MultiplySmall(table.back(), base);
    }
    return table;
}

const std::vector<Limbs>& PowersOf2() {
    static const std::vector<Limbs> table = PowerTable(2, 971);
    return table;
}

const std::vector<Limbs>& PowersOf5() {
    static const std::vector<Limbs> table = PowerTable(5, 1074);
    return table;
}

// power * m, with m < 2^53 split into two base-10^9 limbs.
Limbs MultiplyBy53Bits(const Limbs& power, std::uint64_t m) {
    const std::uint64_t parts[] = {m % kLimbBase, m / kLimbBase};
    Limbs product(power.size() + 2, 0);
    for (std::size_t offset = 0; offset < 2; ++offset) {
        std::uint64_t carry = 0;
        std::size_t i = 0;
        for (; i < power.size(); ++i) {
            const std::uint64_t sum = product[i + offset] + power[i] * parts[offset] + carry;
            product[i + offset] = static_cast<std::uint32_t>(sum % kLimbBase);
            carry = sum / kLimbBase;
        }
        for (; carry != 0; ++i) {
            const std::uint64_t sum = product[i + offset] + carry;
            product[i + offset] = static_cast<std::uint32_t>(sum % kLimbBase);
            carry = sum / kLimbBase;
        }
    }
    while (product.size() > 1 && product.back() == 0) product.pop_back();
    return product;
}

// The exact value of a positive finite double as 0.digits * 10^pointPosition, with at least 18
// leading digits (only the leading ones are ever needed: stage 1 looks at digit 18 and no
// further).
struct ExactDecimal {
    std::string leadingDigits;
    int pointPosition;
};

ExactDecimal ExactExpansion(double magnitude) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>(bits >> 52);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    int e = -1074;
    if (biased != 0) {
        m += std::uint64_t{1} << 52;
        e = biased - 1075;
    }
    const Limbs integer =
        e >= 0 ? MultiplyBy53Bits(PowersOf2()[e], m) : MultiplyBy53Bits(PowersOf5()[-e], m);
    const int placesAfterPoint = e >= 0 ? 0 : -e;

    std::string digits = std::to_string(integer.back());
    const int totalDigits =
        static_cast<int>(digits.size()) + 9 * (static_cast<int>(integer.size()) - 1);
    for (std::size_t i = integer.size() - 1; i-- > 0 && digits.size() < 18;) {
        char limb[16];
        std::snprintf(limb, sizeof limb, "%09u", static_cast<unsigned>(integer[i]));
        digits += limb;
    }
    digits.resize(std::max<std::size_t>(digits.size(), 18), '0');
    return {digits, totalDigits - placesAfterPoint};
}

// Adds one to the decimal digit string; true when it carried out of the first digit.
bool IncrementDigits(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    return true;
}

// The text of a nonzero finite value whose magnitude has the exact expansion `exact`.
std::string ReferenceFormat(const ExactDecimal& exact, bool negative, int decimals) {
    // Stage 1: 17 significant digits, half up on the 18th digit of the exact expansion.
    std::string digits17 = exact.leadingDigits.substr(0, 17);
    int point = exact.pointPosition;
    if (exact.leadingDigits[17] >= '5' && IncrementDigits(digits17)) {
        digits17[0] = '1';  // 99...9 became 00...0: now 10...0, one place higher
        ++point;
    }

    // Stage 2: lay the digits out from the highest integer place down to place n + 1 after the
    // point, then round half up on that last place.
    const int integerPlaces = std::max(point, 1);
    std::string laidOut(static_cast<std::size_t>(integerPlaces + decimals + 1), '0');
    for (int i = 0; i < 17; ++i) {
        const int at = integerPlaces - point + i;
        if (at >= 0 && at < static_cast<int>(laidOut.size())) laidOut[at] = digits17[i];
    }
    const char roundingDigit = laidOut.back();
    laidOut.pop_back();
    const bool carriedOut = roundingDigit >= '5' && IncrementDigits(laidOut);

    const std::size_t integerDigits = laidOut.size() - static_cast<std::size_t>(decimals);
    std::string text = negative ? "-" : "";
    if (carriedOut) text += '1';
    text.append(laidOut, 0, integerDigits);
    text += '.';
    text.append(laidOut, integerDigits, std::string::npos);
    return text;
}

std::string ReferenceFormat(double value, int decimals) {
    if (value == 0 || std::isnan(value)) return "";
    if (std::isinf(value)) return std::string(value < 0 ? "-" : "") + "Overflow";
    return ReferenceFormat(ExactExpansion(std::fabs(value)), value < 0, decimals);
}

// The C library's reading, in the "C" locale the tests run in, with d/D read as e/E.
double ReferenceParse(std::string text) {
    for (char& c : text) {
        if (c == 'd') c = 'e';
        if (c == 'D') c = 'E';
    }
    return std::strtod(text.c_str(), nullptr);
}

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

std::string Describe(double value) {
    std::ostringstream out;
    out << std::hexfloat << value << " = " << std::defaultfloat;
    out.precision(17);
    out << value;
    return out.str();
}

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

constexpr int kValueCount = 1'000'000;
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

// The reference itself, on results worked out by hand (the examples of calc/number_text.h).
TEST(FormatDifferential, ReferenceAgreesWithWorkedExamples) {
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
