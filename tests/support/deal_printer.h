// How a test failure shows a deal, every input by name, and a note on an entry.
#pragma once

#include <ostream>

#include "calc/deal.h"
#include "calc/entry.h"

namespace zendral {

// Found by argument-dependent lookup, so beside DealTerms itself.
inline void PrintTo(const DealTerms& terms, std::ostream* os) {
    *os << "{price " << terms.price << ", down " << terms.downPayment << ", tax " << terms.usageTax
        << ", term " << terms.term << ", rate " << terms.interestRate << ", factor "
        << terms.moneyFactor << ", residual " << terms.residual << "}";
}

inline void PrintTo(const EntryNote& note, std::ostream* os) {
    *os << "{kind " << static_cast<int>(note.kind) << ", '" << note.quoted << "', left out '"
        << note.leftOut << "', advice " << static_cast<int>(note.advice) << ", shown '"
        << note.shown << "', highest '" << note.highest << "', " << note.digitsKept
        << " digits kept, follower "
        << (note.follower ? static_cast<int>(note.follower->Index()) : -1) << " showing '"
        << note.followerShown << "'}";
}

}  // namespace zendral
