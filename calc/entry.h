// Entering the deal: what the Values page shows when it opens, and what happens when one of its
// inputs is committed. The page reads a field's text, calls Commit once, and writes back what
// Commit returns; nothing here knows a window.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "calc/deal.h"

namespace zendral {

// The seven inputs of the deal, in the order the page fills them when it opens.
enum class InputField { Price, DownPayment, UsageTax, Length, InterestRate, MoneyFactor, Residual };
inline constexpr std::size_t kInputCount = 7;

// A value for each input.
template <class T>
struct PerInput {
    std::array<T, kInputCount> values{};

    constexpr T& operator[](InputField field) { return values[static_cast<std::size_t>(field)]; }
    constexpr const T& operator[](InputField field) const {
        return values[static_cast<std::size_t>(field)];
    }
    bool operator==(const PerInput&) const = default;
};

// The seven results, in the order Recalculate works them out: the one list of the results.
inline constexpr double DealResults::*kResults[] = {
    &DealResults::depreciationFee, &DealResults::leaseFee,   &DealResults::leaseTax,
    &DealResults::leasePayment,    &DealResults::leaseTotal, &DealResults::loanPayment,
    &DealResults::loanTotal,
};

// The text each result shows: two decimals, empty for zero.
class ResultTexts {
public:
    // Every result empty.
    ResultTexts() = default;
    explicit ResultTexts(const DealResults& results);

    const std::string& operator[](double DealResults::*figure) const;
    // In the order of kResults.
    const auto& InOrder() const { return texts; }
    bool operator==(const ResultTexts&) const = default;

private:
    std::array<std::string, std::size(kResults)> texts;
};

// What the page shows after it opens or after a commit.
struct Entered {
    // The deal as it now stands.
    DealTerms terms;
    // The money factor text last written by the page or last converted from the person's typing:
    // while the money factor field shows exactly this text, committing it keeps the stored factor
    // instead of replacing it by its five-decimal display.
    std::string moneyFactorText;
    // The inputs whose text is (re)written, in canonical form; empty text shows zero.
    PerInput<std::optional<std::string>> inputs;
    ResultTexts results;
    // What the reading left out or refused, in a sentence for the person; empty when the figure
    // was taken as typed (blanks around it, a word without digits after it, and the rounding of
    // shown decimals need no word).
    std::string note;
};

// The page opening over `terms`: every input in canonical text, the length in whole months, and
// the money factor text remembered as written. Changes nothing.
Entered Open(const DealTerms& terms);

// Input `field` committed with `text` (the text the person typed, or the length list's item
// picked): it is read, scaled and bounded, stored, and written back in canonical form; the
// interest rate and the money factor follow each other. Nothing typed is refused: a value
// outside its range becomes 0, which shows as an empty field, and the note says so.
//   Price "25,000"        -> 25, "25.00"; note "Read as 25: ',000' was left out. ..."
//   Usage tax "20000"     -> 0, ""; note "The usage tax must be from 0 to 10000 %; 20000 ..."
//   Interest rate "7"     -> rate 0.07 "7.00", money factor 0.07 * (1/24) "0.00292"
Entered Commit(const DealTerms& terms, std::string_view moneyFactorText, InputField field,
               std::string_view text);

}  // namespace zendral
