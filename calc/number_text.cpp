#include "calc/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <system_error>

#include "calc/characters.h"

// Nothing here consults the process locale: numbers are read through std::from_chars and
// written digit by digit by the code below; no C library conversion (strtod, printf) is used.

namespace zendral {
namespace {

// ---------------------------------------------------------------------------------------------
// Scanning shared by ParseNumber and TextToInt

constexpr bool IsExponentLetter(char c) {
    return c == 'e' || c == 'E' || c == 'd' || c == 'D';
}

// Both readers start the same way: leading white space, then an optional sign. Returns
// whether the sign was "-", with `p` past it.
bool SkipSpaceAndSign(const char*& p, const char* end) {
    while (p != end && IsSpace(*p)) ++p;
    if (p != end && (*p == '+' || *p == '-')) return *p++ == '-';
    return false;
}

// ---------------------------------------------------------------------------------------------
// ParseNumber's limits

// Significant digits handed to from_chars. A double, and a midpoint between two neighbouring
// doubles, has at most 767 significant decimal digits, so a decimal cut after 800 digits and
// followed by one nonzero "sticky" digit (when anything nonzero was cut) lies strictly between
// the same two such points as the full decimal and rounds to the same double.
constexpr int kMaxSignificantDigits = 800;

// Saturation of the written exponent: far beyond any double, far below int64 overflow.
constexpr std::int64_t kExponentCap = 1'000'000'000'000'000;

// A decimal whose first significant digit stands at 10^(p-1) lies in [10^(p-1), 10^p).
// Above kOverflowPosition it exceeds the largest double (1.8e308); below kUnderflowPosition it
// is below half the smallest subnormal (2.5e-324). Between them from_chars decides.
constexpr std::int64_t kOverflowPosition = 310;
constexpr std::int64_t kUnderflowPosition = -325;

// ---------------------------------------------------------------------------------------------
// FormatNumber's limits, and its first stage: the 17-digit decimal of a double, rounded half up
// on its exact value, from an exact 128-bit product where one holds it and by long division of
// big integers elsewhere; no floating-point arithmetic and no library formatting

// Beyond 340 places every digit of any 17-digit decimal is already written (the smallest
// double, 4.9e-324, has its 17th significant digit at place 340), so only zeros could follow.
constexpr int kMaxDecimals = 340;

// An unsigned integer of fixed capacity for the exact quotient below. For any finite double
// every number it holds stays below 2^771 (25 limbs; the widest is ten times the divisor, for
// values near 1.8e-307, whose divisor is 2^764 * 10); the capacity leaves a margin, and the
// asserts guard it.
class SmallBigInt {
public:
    explicit SmallBigInt(std::uint64_t value) {
        while (value != 0) {
            limbs[size++] = static_cast<std::uint32_t>(value);
            value >>= 32;
        }
    }

    int BitWidth() const {
        return size == 0 ? 0 : 32 * (size - 1) + std::bit_width(limbs[size - 1]);
    }

    // floor(*this / 2^shift), which the caller knows to be below 2^64.
    std::uint64_t ShiftedRight(int shift) const {
        assert(BitWidth() - shift <= 64);
        const int first = shift / 32;
        const int bit = shift % 32;
        const auto limb = [&](int i) -> std::uint64_t { return i < size ? limbs[i] : 0; };
        if (bit == 0) return limb(first) | limb(first + 1) << 32;
        return limb(first) >> bit | limb(first + 1) << (32 - bit) | limb(first + 2) << (64 - bit);
    }

    void MultiplyBy(std::uint32_t factor) {
        assert(factor != 0);  // a zero product would keep its old size
        std::uint64_t carry = 0;
        for (int i = 0; i < size; ++i) {
            const std::uint64_t product = std::uint64_t{limbs[i]} * factor + carry;
            limbs[i] = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) Push(static_cast<std::uint32_t>(carry));
    }

    void MultiplyByPowerOf5(int exponent) {
        constexpr std::uint32_t kFivePow13 = 1220703125;  // the largest power of 5 below 2^32
        for (; exponent >= 13; exponent -= 13) MultiplyBy(kFivePow13);
        std::uint32_t rest = 1;
        for (; exponent > 0; --exponent) rest *= 5;
        if (rest != 1) MultiplyBy(rest);
    }

    void ShiftLeft(int bits) {
        if (size == 0 || bits == 0) return;
        const int limbShift = bits / 32;
        const int bitShift = bits % 32;
        assert(size + limbShift + 1 <= kCapacity);
        if (bitShift != 0) {
            limbs[size] = 0;
            for (int i = size; i > 0; --i) {
                limbs[i] = (limbs[i] << bitShift) | (limbs[i - 1] >> (32 - bitShift));
            }
            limbs[0] <<= bitShift;
            if (limbs[size] != 0) ++size;
        }
        if (limbShift != 0) {
            for (int i = size - 1; i >= 0; --i) limbs[i + limbShift] = limbs[i];
            std::fill_n(limbs.begin(), limbShift, 0u);
            size += limbShift;
        }
    }

    // Subtracts `count` times `other`, or one fewer where that many would leave less than
    // nothing (the caller knows count to be at most one too many); returns how many it took.
    std::uint32_t SubtractMultiple(const SmallBigInt& other, std::uint32_t count) {
        // In two's complement over n limbs, wide enough for count * other: a borrow out of the
        // top limb means the difference went below zero, and adding `other` once puts it back.
        const int n = std::max(size, other.size + 1);
        assert(n <= kCapacity);
        const auto otherLimb = [&](int i) -> std::uint64_t {
            return i < other.size ? other.limbs[i] : 0;
        };
        std::uint64_t carry = 0;
        std::uint64_t borrow = 0;
        for (int i = 0; i < n; ++i) {
            const std::uint64_t product = otherLimb(i) * count + carry;
            carry = product >> 32;
            const std::uint64_t difference = std::uint64_t{i < size ? limbs[i] : 0} -
                                             static_cast<std::uint32_t>(product) - borrow;
            limbs[i] = static_cast<std::uint32_t>(difference);
            borrow = difference >> 63;  // the subtraction wrapped
        }
        if (borrow != 0) {
            carry = 0;
            for (int i = 0; i < n; ++i) {
                const std::uint64_t sum = limbs[i] + otherLimb(i) + carry;
                limbs[i] = static_cast<std::uint32_t>(sum);
                carry = sum >> 32;
            }
            --count;
        }
        size = n;
        while (size > 0 && limbs[size - 1] == 0) --size;
        return count;
    }

    friend int Compare(const SmallBigInt& a, const SmallBigInt& b) {
        if (a.size != b.size) return a.size < b.size ? -1 : 1;
        for (int i = a.size - 1; i >= 0; --i) {
            if (a.limbs[i] != b.limbs[i]) return a.limbs[i] < b.limbs[i] ? -1 : 1;
        }
        return 0;
    }

private:
    static constexpr int kCapacity = 28;  // 896 bits

    void Push(std::uint32_t limb) {
        assert(size < kCapacity);
        limbs[size++] = limb;
    }

    // Limbs from the least significant; those at and above `size` are zero or stale, and the
    // most significant one in use is never zero.
    std::array<std::uint32_t, kCapacity> limbs{};
    int size = 0;
};

// floor(remainder / divisor), a decimal digit (remainder < 10 * divisor), with the remainder
// reduced by that many divisors. Both cut at the same bit, the divisor to its leading 28 bits,
// the cut remainder n and divisor d (2^27 <= d < 2^28, n < 2^32) estimate it as q = floor(n /
// d), a 32-bit division: remainder / divisor lies in [n / (d + 1), (n + 1) / d), whose upper end
// is at most q + 1 and whose lower end is above q - 1 (q <= 10 is far below d), so the digit is
// q or q - 1, and subtracting q divisors tells which. A divisor of at most 28 bits is not cut,
// and q is the digit (0 for a remainder of zero, which stays zero).
int TakeDigit(SmallBigInt& remainder, const SmallBigInt& divisor) {
    const int cut = std::max(divisor.BitWidth() - 28, 0);
    const auto estimate = static_cast<std::uint32_t>(remainder.ShiftedRight(cut)) /
                          static_cast<std::uint32_t>(divisor.ShiftedRight(cut));
    if (estimate == 0) return 0;
    const std::uint32_t digit = remainder.SubtractMultiple(divisor, estimate);
    assert(digit <= 9 && Compare(remainder, divisor) < 0);
    return static_cast<int>(digit);
}

// floor(p * log10(2)), the decimal exponent of 2^p, for the binary exponents of doubles: 78913
// / 2^18 lies within 8e-7 of log10(2), and for no p in [-1074, 1023] is p * log10(2) that close
// to an integer (checked for each p against exact powers), so the floor is the same. The shift
// of a negative product rounds down, as the floor needs.
constexpr int DecimalExponentOfPowerOf2(int p) {
    return (p * 78913) >> 18;
}

constexpr std::uint64_t kTenPow16 = 10'000'000'000'000'000;
constexpr std::uint64_t kTenPow17 = 10 * kTenPow16;

// A positive double cut after its 17th significant digit: magnitude = (digits + f) *
// 10^(exponent - 16) with 10^16 <= digits < 10^17 and 0 <= f < 1; halfOrMore is f >= 1/2.
struct Truncated17 {
    std::uint64_t digits;
    int exponent;
    bool halfOrMore;
};

// The exact product of two 64-bit integers, from four 32-bit products.
struct Product128 {
    std::uint64_t high;
    std::uint64_t low;
};

Product128 Multiply(std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t kLow32 = 0xFFFF'FFFF;
    const std::uint64_t lowLow = (a & kLow32) * (b & kLow32);
    const std::uint64_t lowHigh = (a & kLow32) * (b >> 32);
    const std::uint64_t highLow = (a >> 32) * (b & kLow32);
    const std::uint64_t highHigh = (a >> 32) * (b >> 32);
    const std::uint64_t middle = (lowLow >> 32) + (lowHigh & kLow32) + (highLow & kLow32);
    return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & kLow32)};
}

// 5^0 .. 5^27, the powers of 5 below 2^63.
constexpr std::array<std::uint64_t, 28> kPowersOf5 = [] {
    std::array<std::uint64_t, 28> powers{};
    std::uint64_t power = 1;
    for (auto& entry : powers) {
        entry = power;
        power *= 5;
    }
    return powers;
}();

// The everyday case, from 10^-11 to 10^17, in 128 bits: magnitude * 10^(16 - exponent) is
// m * 5^k * 2^(k + e) with k = 16 - exponent in [0, 27], so m * 5^k < 2^53 * 2^63 is exact, and
// the digits are its integer part, the bits above 2^-(k + e); the first bit below decides
// half or more. Nothing where k would leave [0, 27]: outside that range, and for some
// magnitudes just above 10^-11, whose exponent comes one short (the long division takes them).
std::optional<Truncated17> TruncateIn128Bits(std::uint64_t m, int e, int exponent) {
    // The exponent may be one short (digits of 10^17 or more): then once again, one higher.
    for (;;) {
        const int k = 16 - exponent;
        if (k < 0 || k >= static_cast<int>(kPowersOf5.size())) return std::nullopt;
        const Product128 product = Multiply(m, kPowersOf5[k]);
        // The digits are below 10^18 < 2^60, and at least 10^16 > 2^53 while the product is
        // below 2^116: the shift is below 63, and no bit is lost either way.
        const int shift = -(k + e);
        Truncated17 result{0, exponent, false};
        if (shift <= 0) {
            assert(product.high == 0 && -shift < 64);
            result.digits = product.low << -shift;
        } else {
            assert(shift < 63);
            result.digits = product.high << (64 - shift) | product.low >> shift;
            result.halfOrMore = (product.low >> (shift - 1) & 1) != 0;
        }
        if (result.digits < kTenPow17) return result;
        ++exponent;
    }
}

// Any finite magnitude by long division of big integers, one decimal digit at a time.
Truncated17 TruncateByLongDivision(std::uint64_t m, int e, int exponent) {
    // remainder / divisor = magnitude / 10^exponent exactly, as m * 2^e / (2^exponent *
    // 5^exponent) with every factor of negative exponent moved to the other side, so that both
    // are integers (and only one side holds powers of 2). With exponent = floor(p * log10(2))
    // and 2^p <= magnitude < 2^(p+1), 10^exponent <= 2^p gives a quotient of at least 1 and
    // 2^(p+1) < 10^(exponent+2) one below 100; at or above 10 the first digit stands one place
    // higher.
    SmallBigInt remainder(m);
    SmallBigInt divisor(1);
    if (exponent < 0) remainder.MultiplyByPowerOf5(-exponent);
    if (exponent > 0) divisor.MultiplyByPowerOf5(exponent);
    if (e > exponent) remainder.ShiftLeft(e - exponent);
    if (exponent > e) divisor.ShiftLeft(exponent - e);
    SmallBigInt tenDivisors = divisor;
    tenDivisors.MultiplyBy(10);
    if (Compare(remainder, tenDivisors) >= 0) {
        divisor = tenDivisors;
        ++exponent;
    }

    // What is left after the 17th digit is the rest of the value, in units of that digit,
    // times the divisor: half or more when twice it reaches the divisor.
    Truncated17 result{0, exponent, false};
    for (int i = 0; i < 17; ++i) {
        if (i > 0) remainder.MultiplyBy(10);
        result.digits =
            result.digits * 10 + static_cast<std::uint64_t>(TakeDigit(remainder, divisor));
    }
    remainder.ShiftLeft(1);
    result.halfOrMore = Compare(remainder, divisor) >= 0;
    return result;
}

// The decimal of stage 1: value = d0.d1d2...d16 * 10^exponent, rounded half up on the exact
// value of the double.
struct Decimal17 {
    std::array<char, 17> digits;
    int exponent;
};

Decimal17 ToDecimal17(double magnitude) {
    // magnitude = m * 2^e, with 2^p <= magnitude < 2^(p+1).
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biasedExponent = static_cast<int>(bits >> 52);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    int e = -1074;
    if (biasedExponent != 0) {
        m |= std::uint64_t{1} << 52;
        e = biasedExponent - 1075;
    }
    const int p = e + static_cast<int>(std::bit_width(m)) - 1;
    const int exponent = DecimalExponentOfPowerOf2(p);  // the first digit's, or one short

    Truncated17 cut;
    if (const auto inside = TruncateIn128Bits(m, e, exponent)) {
        cut = *inside;
    } else {
        cut = TruncateByLongDivision(m, e, exponent);
    }
    if (cut.halfOrMore && ++cut.digits == kTenPow17) {  // 9.9999999999999999 became 10
        cut.digits = kTenPow16;
        ++cut.exponent;
    }
    Decimal17 result{};
    result.exponent = cut.exponent;
    for (int i = 16; i >= 0; --i) {
        result.digits[i] = static_cast<char>('0' + cut.digits % 10);
        cut.digits /= 10;
    }
    return result;
}

}  // namespace

NumberReading ReadNumber(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = SkipSpaceAndSign(p, end);
    const auto readUpTo = [&](double value, const char* stop) {
        return NumberReading{value, static_cast<std::size_t>(stop - text.data()), true};
    };

    // The mantissa: value = digits * 10^scale, keeping at most kMaxSignificantDigits digits.
    char buffer[kMaxSignificantDigits + 32];
    int kept = 0;
    bool cutNonzero = false;
    std::int64_t scale = 0;
    bool anyDigit = false;
    bool seenPoint = false;
    for (; p != end; ++p) {
        const char c = *p;
        if (c == '.') {
            if (seenPoint) break;
            seenPoint = true;
            continue;
        }
        if (!IsDigit(c)) break;
        anyDigit = true;
        if (kept == 0 && c == '0') {  // a leading zero only moves the point
            if (seenPoint) --scale;
            continue;
        }
        if (kept < kMaxSignificantDigits) {
            buffer[kept++] = c;
            if (seenPoint) --scale;
        } else {
            cutNonzero = cutNonzero || c != '0';
            if (!seenPoint) ++scale;
        }
    }
    if (!anyDigit) return NumberReading{};  // "", ".", "-", "$100", "inf", ...

    // The exponent counts only when its letter is followed by [sign] digit.
    if (p != end && IsExponentLetter(*p)) {
        const char* q = p + 1;
        bool negativeExponent = false;
        if (q != end && (*q == '+' || *q == '-')) {
            negativeExponent = *q == '-';
            ++q;
        }
        if (q != end && IsDigit(*q)) {
            std::int64_t exponent = 0;
            for (; q != end && IsDigit(*q); ++q) {
                exponent = std::min(exponent * 10 + (*q - '0'), kExponentCap);
            }
            scale += negativeExponent ? -exponent : exponent;
            p = q;
        }
    }

    const double zero = negative ? -0.0 : 0.0;
    const double infinity = negative ? -std::numeric_limits<double>::infinity()
                                     : std::numeric_limits<double>::infinity();
    if (kept == 0) return readUpTo(zero, p);
    const std::int64_t position = kept + scale;
    if (position > kOverflowPosition) return readUpTo(infinity, p);
    if (position < kUnderflowPosition) return readUpTo(zero, p);

    int length = kept;
    int exponent = static_cast<int>(scale);  // within [-1125, 310] here
    if (cutNonzero) {
        buffer[length++] = '1';
        --exponent;
    }
    buffer[length++] = 'e';
    const auto exponentEnd = std::to_chars(buffer + length, buffer + sizeof buffer, exponent);
    assert(exponentEnd.ec == std::errc{});

    double magnitude = 0.0;
    const auto parsed = std::from_chars(buffer, exponentEnd.ptr, magnitude);
    if (parsed.ec == std::errc::result_out_of_range) {
        return readUpTo(position > 0 ? infinity : zero, p);
    }
    assert(parsed.ec == std::errc{} && parsed.ptr == exponentEnd.ptr);
    return readUpTo(negative ? -magnitude : magnitude, p);
}

double ParseNumber(std::string_view text) {
    return ReadNumber(text).value;
}

std::string FormatNumber(double value, int decimals) {
    if (value == 0.0 || std::isnan(value)) return {};
    if (std::isinf(value)) {
        std::string text = value < 0 ? "-" : "";
        text += kOverflowText;
        return text;
    }
    decimals = std::clamp(decimals, 1, kMaxDecimals);

    const Decimal17 decimal = ToDecimal17(std::fabs(value));
    const int x = decimal.exponent;

    // digits[i] stands at 10^(x - i). Lay out the integer places (at least "0"), the point and
    // the places 1..decimals after it, as zeros where no digit falls.
    // Room for "-", a carry digit, 309 integer digits, ".", the decimals.
    char text[2 + 309 + 1 + kMaxDecimals];
    char* begin = text + 2;
    const int integerPlaces = std::max(x + 1, 1);
    char* const point = begin + integerPlaces;
    char* const end = point + 1 + decimals;
    std::fill(begin, end, '0');
    *point = '.';
    if (x >= 0) std::copy_n(decimal.digits.begin(), std::min(x + 1, 17), begin);
    const int firstFraction = std::max(x + 1, 0);         // first digit after the point
    const int lastFraction = std::min(x + decimals, 16);  // last one within the places
    for (int i = firstFraction; i <= lastFraction; ++i) point[i - x] = decimal.digits[i];

    // Stage 2: half up on the digit one place after the last place written.
    const int roundingDigit = x + decimals + 1;
    if (roundingDigit >= 0 && roundingDigit < 17 && decimal.digits[roundingDigit] >= '5') {
        char* q = end - 1;
        for (;; --q) {
            if (q < begin) {
                *--begin = '1';
                break;
            }
            if (*q == '.') continue;
            if (*q != '9') {
                ++*q;
                break;
            }
            *q = '0';
        }
    }
    if (value < 0) *--begin = '-';
    return std::string(begin, end);
}

IntReading ReadInt(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = SkipSpaceAndSign(p, end);
    // The magnitude is held in 64 bits and stops growing at the limit of its sign.
    const std::int64_t limit = negative ? -std::int64_t{std::numeric_limits<std::int32_t>::min()}
                                        : std::int64_t{std::numeric_limits<std::int32_t>::max()};
    std::int64_t magnitude = 0;
    bool saturated = false;
    const char* const digits = p;
    for (; p != end && IsDigit(*p); ++p) {
        const std::int64_t grown = magnitude * 10 + (*p - '0');
        saturated = saturated || grown > limit;
        magnitude = std::min(grown, limit);
    }
    if (p == digits) return IntReading{};
    return IntReading{static_cast<std::int32_t>(negative ? -magnitude : magnitude),
                      static_cast<std::size_t>(p - text.data()), true, saturated};
}

std::int32_t TextToInt(std::string_view text) {
    return ReadInt(text).value;
}

std::string IntToText(std::int32_t value) {
    if (value == 0) return {};
    char text[16];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

}  // namespace zendral
