// The worked example of a deal and the seven result texts it shows, written once for every test
// that enters or checks it.
#pragma once

#include <array>
#include <string>

#include "calc/deal.h"

namespace zendral::test {

// Price 20000, down payment 2000, usage tax 8 %, 36 months, interest rate 7 % with its money
// factor, residual 10000.
inline DealTerms WorkedExample() {
    return DealTerms{.price = 20000,
                     .downPayment = 2000,
                     .usageTax = 0.08,
                     .term = 36,
                     .interestRate = 0.07,
                     .moneyFactor = 0.07 * (1.0 / 24.0),
                     .residual = 10000};
}

// Lease payment, depreciation fee, lease fee, lease tax, lease total, loan payment, loan total:
// the order of kResults. (A function: tables of other files are made from it at start-up.)
inline std::array<std::string, 7> WorkedExampleResults() {
    return {"328.20", "222.22", "81.67", "24.31", "13815.20", "555.79", "22008.36"};
}

}  // namespace zendral::test
