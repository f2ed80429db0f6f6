// The deal worked out again for the tests, from the program's documented rules (README,
// res/help/values.txt, calc/number_text.h) and not from calc/: how a committed text is read,
// bounded and kept, what each input then shows, and the seven results. Numbers are read and
// written with the tests' own number text (tests/calc/number_text_reference.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/deal.h"
#include "calc/entry.h"

namespace zendral::reference {

// What the entry rules keep: the deal, and the money factor text that the next commit of that
// field is compared with (committing exactly that text keeps the figure unrounded).
struct KeptDeal {
    DealTerms terms;
    std::string moneyFactorText;

    // The page opening over `deal`: the money factor text is the one it shows.
    static KeptDeal Opened(const DealTerms& deal);
};

// The count of months at the start of `text`: blanks, a sign, digits; held at the limit of its
// sign beyond the 32-bit range; 0 without digits.
std::int32_t ReadMonths(std::string_view text);

// What input `field` shows for the deal: amounts with two decimals, the usage tax and the
// interest rate as percentages with two, the money factor with five, the length in whole months;
// zero as empty text.
std::string ShownInput(const DealTerms& terms, InputField field);

// `kept` after `text` is committed in `field`: read, scaled, bounded (else zero), kept; the
// interest rate sets the money factor to rate / 24 and the money factor the rate to factor * 24.
void CommitText(KeptDeal& kept, InputField field, std::string_view text);

// The seven results in the order of kResults, each as exact as the test can tell: the lease
// side follows its documented double arithmetic step by step; the loan payment is worked out
// in double-double arithmetic, so it may differ from the program's in the last bits.
struct Results {
    std::array<double, 7> values{};
};
Results Recalculate(const DealTerms& terms);

// Whether `shown` is the text of result `index` (the order of kResults) for `terms`: exactly the
// reference's text, or for the loan's two results a text in the program's writing of a value
// within a relative 1e-12 (and half a cent) of the reference's, whose last bits the program may
// hold otherwise. `expected` is given the reference's text.
bool ResultShownRight(const DealTerms& terms, std::size_t index, const std::string& shown,
                      std::string* expected);

}  // namespace zendral::reference
