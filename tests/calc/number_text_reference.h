#pragma once

// Independent, slow and obviously exact readings and writings of numbers, for checking
// ParseNumber and FormatNumber (calc/number_text.h) in the differential test and the fuzzer.
//
// Every finite double is m * 2^e with integer m, so its exact decimal expansion is the integer
// m * 2^e (e >= 0) or m * 5^-e shifted -e places right (e < 0). The reference builds that
// integer in base 10^9 from tables of powers of 2 and 5, reads its leading digits as text and
// does both rounding stages on the digit string, as number_text.h describes them. It shares no
// code and no method with the implementation (which takes the 17 digits from a 128-bit product,
// or by long division of big integers, and decides the rounding on what is left).

#include <cstdint>
#include <string>
#include <string_view>

namespace zendral::reference {

// The exact value of a positive finite double as 0.digits * 10^pointPosition, with at least 18
// leading digits (only the leading ones are ever needed: stage 1 looks at digit 18 and no
// further).
struct ExactDecimal {
    std::string leadingDigits;
    int pointPosition;
};

ExactDecimal ExactExpansion(double magnitude);

// The text of a nonzero finite value whose magnitude has the exact expansion `exact`, with
// `decimals` (1..340) places.
std::string ReferenceFormat(const ExactDecimal& exact, bool negative, int decimals);

// FormatNumber's text of any value, with `decimals` already within 1..340.
std::string ReferenceFormat(double value, int decimals);

// The number at the start of `text` as ParseNumber's grammar delimits it (white space, sign,
// digits with at most one ".", an exponent only when its letter is followed by [sign] digit),
// with d/D as e/E; empty when the text holds no number.
std::string NumberLexeme(std::string_view text);

// The C library's correctly rounded reading of that number, in the "C" locale the tests and the
// fuzzer run in; 0 when the text holds no number.
double ReferenceParse(std::string_view text);

bool SameBits(double a, double b);

// The value in hexadecimal and with 17 significant digits, for failure messages.
std::string Describe(double value);

}  // namespace zendral::reference
