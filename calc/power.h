#pragma once

namespace zendral {

// base raised to exponent, within one unit in the last place whatever C library the program
// is built with. The Windows C runtime's pow drifts by hundreds of units for whole exponents
// such as a loan's month count, so whole exponents are computed here in double-double
// arithmetic; any other exponent (and any base that is not a positive finite number) goes to
// std::pow.
double AccuratePow(double base, double exponent);

}  // namespace zendral
