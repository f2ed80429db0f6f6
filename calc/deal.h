#pragma once

#include <cstdint>

namespace zendral {

// The one record of what the user entered. Rates are fractions (0.07 is 7 %); amounts carry
// no currency and no rounding. Only the entry rules write it after start-up.
struct DealTerms {
    double price = 0.0;
    double downPayment = 0.0;
    double usageTax = 0.0;      // fraction
    std::int32_t term = 0;      // months
    double interestRate = 0.0;  // annual fraction
    double moneyFactor = 0.0;
    double residual = 0.0;

    // Field by field, as doubles compare: an exact match, and never equal while a field is NaN.
    bool operator==(const DealTerms&) const = default;
};

// What a lease and a loan of the same purchase cost. A result whose inputs do not allow it
// is exactly 0.0.
struct DealResults {
    double depreciationFee = 0.0;
    double leaseFee = 0.0;
    double leaseTax = 0.0;
    double leasePayment = 0.0;
    double leaseTotal = 0.0;
    double loanPayment = 0.0;
    double loanTotal = 0.0;
};

// Pure; cannot fail. Every formula has its own guard, so any record is accepted, including
// negative, infinite and NaN fields.
DealResults Recalculate(const DealTerms& terms);

}  // namespace zendral
