#pragma once

namespace zendral {

// base raised to exponent, within one unit in the last place whatever C library the program
// is built with. The Windows C runtime's pow drifts by hundreds of units for whole exponents
// such as a loan's month count, so whole exponents are computed here in double-double
// arithmetic; any other exponent (and any base that is not a positive finite number) goes to
// std::pow.
double AccuratePow(double base, double exponent);

// The annuity factor (1 - (1 + rate)^-count) / rate: what a level payment of one a period over
// `count` periods repays, for a rate above 0 and a whole count of at least 1, within a few units
// in the last place for every such rate, however small. 1 + rate is not rounded first: at a tiny
// rate that rounding alone would move the factor by whole percents, and 1 - (1 + rate)^-count
// would cancel to nothing. Where count * rate is below 2^-20 the binomial series gives it.
// Anything else (a rate that is not a positive finite number, a count below 1 or not whole) is
// (1 - AccuratePow(1 + rate, -count)) / rate.
//   rate 1e-300, count 36 -> 36     rate 0.07 / 12, count 36 -> 32.3865...
double AnnuityFactor(double rate, double count);

}  // namespace zendral
