// How a test failure shows a deal: every input by name.
#pragma once

#include <ostream>

#include "calc/deal.h"

namespace zendral {

// Found by argument-dependent lookup, so beside DealTerms itself.
inline void PrintTo(const DealTerms& terms, std::ostream* os) {
    *os << "{price " << terms.price << ", down " << terms.downPayment << ", tax " << terms.usageTax
        << ", term " << terms.term << ", rate " << terms.interestRate << ", factor "
        << terms.moneyFactor << ", residual " << terms.residual << "}";
}

}  // namespace zendral
