#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zendral {

// Field text <-> numbers. "." is the only decimal separator, whatever the process locale,
// and zero is always empty text. Every worked example below ("input -> result") is checked by
// tests/calc/number_text_test.cpp (NumberTextHeader).

// The double nearest to the decimal number at the start of `text` (after white space),
// correctly rounded (ties to even), whatever the count of digits or the size of the exponent;
// whatever follows the number is ignored. The number is [+|-] digits with at most one "." and
// at least one digit, then optionally an exponent letter e, E, d or D with [+|-] digits; a
// letter not followed by [sign] digit ends the number. Text without a number reads as 0.
// Beyond the largest double the result is infinity, below half the smallest one it is zero,
// each with the number's sign ("-0" and "-1e-400" give -0.0). Never NaN.
//   "  12.5  " -> 12.5     ".5" -> 0.5      "2d2" -> 200      "1,250" -> 1
//   "1e+" -> 1             "0x1A" -> 0      "inf" -> 0        "1e400" -> +infinity
double ParseNumber(std::string_view text);

// ParseNumber, and where in `text` the number ended: `end` is the index just past its last
// character (an exponent included only when it counts), and `found` is false, with `end` 0, when
// the text holds no number. A caller can so tell what the reading left out.
//   "25,000" -> 25, end 2     "  1e3x" -> 1000, end 5     "1e+" -> 1, end 1     "$100" -> none
struct NumberReading {
    double value = 0.0;
    std::size_t end = 0;
    bool found = false;
};
NumberReading ReadNumber(std::string_view text);

// Fixed-point text with exactly `decimals` fraction digits, rounded in two stages: first to
// 17 significant digits, half up on the exact value of the double (the 18th significant digit
// of its exact expansion decides); then that 17-digit decimal to `decimals` places, half up.
// Digits beyond the 17th significant one are written as zeros. "-" when the value is negative,
// even if the digits round to zero; no "+", no exponent, no thousands separator.
// Zero of either sign and NaN give empty text; infinity gives kOverflowText ("-" in front
// when negative). `decimals` below 1 counts as 1 and above 340 as 340: at 340 places every
// digit of the 17-digit decimal of any double is already written, and only zeros would follow.
//   1.075, 2 -> "1.08"     2.675, 2 -> "2.67"   -0.001, 2 -> "-0.00"   99.996, 2 -> "100.00"
//   2^-25 = 2.98023223876953125e-8, 25 -> "0.0000000298023223876953130"  (17th digit up)
//   2^60, 2 -> "1152921504606847000.00"
std::string FormatNumber(double value, int decimals);

// What a field shows for a figure beyond the range of a double ("-" in front when negative).
// It holds no number, so committing the field again reads it as zero.
inline constexpr std::string_view kOverflowText = "Overflow";

// The 32-bit integer at the start of `text`: white space, [+|-], decimal digits; whatever
// follows the digits is ignored, and text without digits reads as 0. A digit run beyond the
// range saturates at the limit of its sign (as strtol does; it never wraps).
//   "36.00" -> 36   "2.5e1" -> 2   "12abc" -> 12   "abc" -> 0   "-12" -> -12
//   "4294967332" -> 2147483647      "-99999999999" -> -2147483648
std::int32_t TextToInt(std::string_view text);

// TextToInt, with where its digits ended (`end`, as for ReadNumber), whether there were any
// (`found`), and whether the digits ran beyond the range and were held at its limit.
//   "36.5" -> 36, end 2     "4294967332" -> 2147483647, end 10, saturated     "abc" -> none
struct IntReading {
    std::int32_t value = 0;
    std::size_t end = 0;
    bool found = false;
    bool saturated = false;
};
IntReading ReadInt(std::string_view text);

// Decimal text of `value`, "-" in front when negative; 0 gives empty text.
std::string IntToText(std::int32_t value);

}  // namespace zendral
