#include "calc/deal.h"

#include <cmath>

#include "calc/power.h"

namespace zendral {
namespace {

// The double nearest to one twelfth. The monthly rate is the annual rate times this value, not
// the annual rate divided by 12: the two differ in the last bit for some rates, and the figures
// must not move by a cent between builds or versions.
constexpr double kOneTwelfth = 1.0 / 12.0;

// Within this of the exact payment, the level-payment formula as written stands; a thousandth of
// a cent leaves every shown cent to the figure's own rounding.
constexpr double kPaymentTolerance = 1e-5;

// The level payment that repays `owed` over `months` at `monthlyRate`: owed * i / (1 - (1 + i)^-n),
// the formula as written wherever its error cannot reach a cent. Rounding 1 + i moves i by up to
// 2^-53, a relative error of 2^-53 / i in the payment, and 1 - (1 + i)^-n loses the bits it
// cancels, 2^-52 / (1 - (1 + i)^-n): at rates far below a hundredth of a percent the two
// together would miss by whole percents (0.000000000001 % over 36 months: 469.12 for 500.00)
// or divide by zero, so there the payment is worked out from the exact share
// (AnnuityFactor), which is right to the last bits at every rate.
double LevelPayment(double owed, double monthlyRate, double months) {
    const double numerator = owed * monthlyRate;
    const double denominator = 1.0 - AccuratePow(1.0 + monthlyRate, -months);
    const double payment = numerator / denominator;
    const double relativeError =
        0x1p-53 / monthlyRate + 0x1p-52 / denominator + 0x1p-50;  // the rest: a few roundings
    if (std::isfinite(payment) && std::fabs(payment) * relativeError <= kPaymentTolerance) {
        return payment;
    }
    return owed / AnnuityFactor(monthlyRate, months);
}

}  // namespace

// Each guard is a strict comparison, so zero, negative and NaN inputs all fail it; a failed
// guard leaves its result at exactly 0.0. Later results reuse earlier ones as computed.
DealResults Recalculate(const DealTerms& terms) {
    DealResults r;
    const double months = static_cast<double>(terms.term);

    if (terms.price > 0.0 && terms.residual > 0.0 && terms.term >= 1) {
        r.depreciationFee = (terms.price - terms.downPayment - terms.residual) / months;
    }
    if (terms.price > 0.0 && terms.residual > 0.0 && terms.moneyFactor > 0.0) {
        r.leaseFee = (terms.price - terms.downPayment + terms.residual) * terms.moneyFactor;
    }
    if (r.leaseFee > 0.0) {
        r.leaseTax = (r.leaseFee + r.depreciationFee) * terms.usageTax;
        r.leasePayment = r.leaseTax + r.leaseFee + r.depreciationFee;
    }
    if (r.leasePayment > 0.0) {
        r.leaseTotal = months * r.leasePayment + terms.downPayment;
    }
    if (terms.price > 0.0 && terms.interestRate > 0.0 && terms.term >= 1) {
        r.loanPayment =
            LevelPayment(terms.price - terms.downPayment, terms.interestRate * kOneTwelfth, months);
    }
    if (r.loanPayment > 0.0) {
        r.loanTotal = months * r.loanPayment + terms.downPayment;
    }
    return r;
}

}  // namespace zendral
