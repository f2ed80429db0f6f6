#include "calc/deal.h"

#include "calc/power.h"

namespace zendral {
namespace {

// The double nearest to one twelfth. The monthly rate is the annual rate times this value, not
// the annual rate divided by 12: the two differ in the last bit for some rates, and the figures
// must not move by a cent between builds or versions.
constexpr double kOneTwelfth = 1.0 / 12.0;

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
        const double monthlyRate = terms.interestRate * kOneTwelfth;
        const double numerator = (terms.price - terms.downPayment) * monthlyRate;
        const double denominator = 1.0 - AccuratePow(1.0 + monthlyRate, -months);
        r.loanPayment = numerator / denominator;
    }
    if (r.loanPayment > 0.0) {
        r.loanTotal = months * r.loanPayment + terms.downPayment;
    }
    return r;
}

}  // namespace zendral
