/*
 * Builds the exact decimal value of a double as a base-10^9 integer, takes its leading digits and
 * rounds them as text in two stages; separately it cuts a number out of text and hands it to
 * strtod. ExactExpansion multiplies the significand by a power of 2 or of 5 taken from tables
 * built on first use and kept for the process. ReferenceFormat(ExactDecimal) then rounds to 17
 * significant digits and lays them out to the requested places. ReferenceFormat(double) adds the
 * zero, NaN and infinity cases. ReferenceParse relies on NumberLexeme to turn d/D exponents into e
 * before strtod reads them.
 */
#include "tests/calc/number_text_reference.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace zendral::reference {
namespace {

using Limbs = std::vector<std::uint32_t>;  // base 10^9, least significant first
// A limb below 10^9 times a factor below 10^9, plus a carry, still fits in 64 bits.
constexpr std::uint32_t kLimbBase = 1'000'000'000;

// For any factor up to 10^9 the final carry is below the factor, so at most one limb is appended
// per call.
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
    // 2^971 covers the largest exponent, 2046 - 1075; 5^1074 covers the smallest, that of
    // subnormals.
    static const std::vector<Limbs> table = PowerTable(2, 971);
    return table;
}

const std::vector<Limbs>& PowersOf5() {
    static const std::vector<Limbs> table = PowerTable(5, 1074);
    return table;
}

// power * m, with m < 2^53 split into two base-10^9 limbs.
Limbs MultiplyBy53Bits(const Limbs& power, std::uint64_t m) {
    // m < 2^53 gives a high part below 10^7, so each partial product stays below 10^18 and the sum
    // cannot overflow.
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

// Adds one to the decimal digit string; true when it carried out of the first digit.
bool IncrementDigits(std::string& digits) {
    // The i-- > 0 form walks from the last digit to the first without wrapping the unsigned index.
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    return true;
}

}  // namespace

// Example: 1.0 has biased exponent 1023, so m = 2^52 and e = -52; m * 5^52 = 10^52, which has 53
// digits, and 52 of them lie after the point, giving pointPosition 1.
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
    // Lower limbs are zero-padded to nine digits, and copying stops once 18 digits are held; short
    // integers are padded with zeros afterwards.
    for (std::size_t i = integer.size() - 1; i-- > 0 && digits.size() < 18;) {
        char limb[16];
        std::snprintf(limb, sizeof limb, "%09u", static_cast<unsigned>(integer[i]));
        digits += limb;
    }
    digits.resize(std::max<std::size_t>(digits.size(), 18), '0');
    return {digits, totalDigits - placesAfterPoint};
}

// The text of a nonzero finite value whose magnitude has the exact expansion `exact`.
std::string ReferenceFormat(const ExactDecimal& exact, bool negative, int decimals) {
    // Stage 1: 17 significant digits, half up on the 18th digit of the exact expansion.
    std::string digits17 = exact.leadingDigits.substr(0, 17);
    int point = exact.pointPosition;
    // Example: 2^-25 has digits 298023223876953125; its 18th digit is 5, so the first 17 digits
    // become ...313.
    if (exact.leadingDigits[17] >= '5' && IncrementDigits(digits17)) {
        // IncrementDigits has already zeroed every digit.
        digits17[0] = '1';  // 99...9 became 00...0: now 10...0, one place higher
        ++point;
    }

    // Stage 2: lay the digits out from the highest integer place down to place n + 1 after the
    // point, then round half up on that last place.
    const int integerPlaces = std::max(point, 1);
    // The string holds the integer places, the decimals and one rounding place; there is always at
    // least one integer place, so small values start "0.".
    std::string laidOut(static_cast<std::size_t>(integerPlaces + decimals + 1), '0');
    for (int i = 0; i < 17; ++i) {
        // Digits beyond the rounding place are dropped, so stage 2 sees only the digit at place n
        // + 1.
        const int at = integerPlaces - point + i;
        if (at >= 0 && at < static_cast<int>(laidOut.size())) laidOut[at] = digits17[i];
    }
    const char roundingDigit = laidOut.back();
    laidOut.pop_back();
    const bool carriedOut = roundingDigit >= '5' && IncrementDigits(laidOut);

    const std::size_t integerDigits = laidOut.size() - static_cast<std::size_t>(decimals);
    std::string text = negative ? "-" : "";
    // Example: 99.996 at 2 places lays out 99996; the 6 carries through all four nines, and the
    // lost 1 is written here, giving 100.00.
    if (carriedOut) text += '1';
    text.append(laidOut, 0, integerDigits);
    text += '.';
    text.append(laidOut, integerDigits, std::string::npos);
    return text;
}

std::string ReferenceFormat(double value, int decimals) {
    // Zero and NaN give empty text and infinities give the word Overflow, matching FormatNumber's
    // special cases.
    if (value == 0 || std::isnan(value)) return "";
    if (std::isinf(value)) return std::string(value < 0 ? "-" : "") + "Overflow";
    return ReferenceFormat(ExactExpansion(std::fabs(value)), value < 0, decimals);
}

std::string NumberLexeme(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    const auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };
    while (i < text.size() && isSpace(text[i])) ++i;
    std::string lexeme;
    if (at(i) == '+' || at(i) == '-') lexeme += text[i++];
    bool anyDigit = false;
    bool seenPoint = false;
    for (; i < text.size(); ++i) {
        // A second point ends the number: "1.2.3" gives "1.2".
        if (text[i] == '.' && !seenPoint) {
            seenPoint = true;
        } else if (isDigit(text[i])) {
            anyDigit = true;
        } else {
            break;
        }
        lexeme += text[i];
    }
    if (!anyDigit) return "";
    const char letter = at(i);
    // The exponent is kept only when a digit follows the letter and any sign; it is rewritten as e
    // so that strtod reads "2d2" as 200, and "1e+" stays "1".
    if (letter == 'e' || letter == 'E' || letter == 'd' || letter == 'D') {
        std::size_t k = i + 1;
        std::string exponent = "e";
        if (at(k) == '+' || at(k) == '-') exponent += text[k++];
        if (isDigit(at(k))) {
            while (isDigit(at(k))) exponent += text[k++];
            lexeme += exponent;
        }
    }
    return lexeme;
}

double ReferenceParse(std::string_view text) {
    const std::string lexeme = NumberLexeme(text);
    return lexeme.empty() ? 0.0 : std::strtod(lexeme.c_str(), nullptr);
}

bool SameBits(double a, double b) {
    // Comparing bits tells 0.0 from -0.0, which == cannot do.
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

std::string Describe(double value) {
    std::ostringstream out;
    // Hexfloat shows the exact bits; 17 significant digits are enough to tell any two doubles
    // apart.
    out << std::hexfloat << value << " = " << std::defaultfloat;
    out.precision(17);
    out << value;
    return out.str();
}

}  // namespace zendral::reference
