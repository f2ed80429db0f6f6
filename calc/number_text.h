#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zendral {

// Field text <-> numbers. "." is the only decimal separator, whatever the process locale,
// and zero is always empty text.

// The double nearest to the decimal number at the start of `text` (after white space),
// correctly rounded; whatever follows the number is ignored. Exponent letters e, E, d, D.
//   "  12.5  " -> 12.5     ".5" -> 0.5      "2d2" -> 200      "1,250" -> 1
//   "1e+" -> 1             "0x1A" -> 0      "inf" -> 0        "1e400" -> +infinity
double ParseNumber(std::string_view text);

// Fixed-point text with exactly `decimals` (>= 1) fraction digits, rounded in two stages:
// first to 17 significant digits (half up on the exact value), then to `decimals` places
// (half up). Zero of either sign and NaN give empty text; infinity gives kOverflowText.
//   1.075, 2 -> "1.08"     2.675, 2 -> "2.67"   -0.001, 2 -> "-0.00"   99.996, 2 -> "100.00"
std::string FormatNumber(double value, int decimals);

// What a field shows for a figure beyond the range of a double ("-" in front when negative).
// It holds no number, so committing the field again reads it as zero.
inline constexpr std::string_view kOverflowText = "Overflow";

// The 32-bit integer at the start of `text`; a digit run beyond the range saturates at the
// limit of its sign. "36.00" -> 36, "12abc" -> 12, "abc" -> 0, "4294967332" -> 2147483647.
std::int32_t TextToInt(std::string_view text);

// Decimal text of `value`; 0 gives empty text.
std::string IntToText(std::int32_t value);

}  // namespace zendral
