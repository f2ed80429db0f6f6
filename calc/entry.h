// Entering the deal: what the Values page shows when it opens, and what happens when one of its
// inputs is committed. The page reads a field's text, calls Commit once, and writes back what
// Commit returns; nothing here knows a window.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "calc/deal.h"

namespace zendral {

// Which input's figure is worked out from this one's and written with it.
enum class Follower { None, MoneyFactor, InterestRate };

// No highest figure: an input so bounded takes any figure from 0 up.
inline constexpr double kNoHighest = std::numeric_limits<double>::infinity();

// How an input is read, scaled, bounded and written.
struct InputRule {
    // The member of the deal it sets: a figure (double) or a count of months (whole, 32-bit).
    std::variant<double DealTerms::*, std::int32_t DealTerms::*> member;
    // The figure typed times `scale` is stored.
    double scale;
    // What is stored lies from 0 to `highest`, both included; anything else becomes 0, never
    // the bound, so that a slip of the keys cannot pass for a plausible figure.
    double highest;
    // The figure stored times `shownScale` is shown, with `decimals` places (a count of months
    // is shown whole).
    double shownScale;
    int decimals;
    Follower follower;
    // Committing the exact text last written or converted keeps the stored figure: the field
    // shows a factor rounded to five decimals, and passing through it must not round the rate.
    bool remembersText;
};

// The inputs of the deal, one row each, in the order the Values page's Tab key visits them (the
// order of their lines in its template): the one list of the inputs and their one order, which
// every table of them follows. A new input is its member in DealTerms and its row here.
inline constexpr InputRule kInputs[] = {
    {&DealTerms::price, 1.0, kNoHighest, 1.0, 2, Follower::None, false},
    {&DealTerms::downPayment, 1.0, kNoHighest, 1.0, 2, Follower::None, false},
    {&DealTerms::usageTax, 0.01, 100.0, 100.0, 2, Follower::None, false},
    {&DealTerms::term, 1.0, kNoHighest, 1.0, 0, Follower::None, false},
    {&DealTerms::interestRate, 0.01, 1.0, 100.0, 2, Follower::MoneyFactor, false},
    // The rate that a money factor sets is not bounded: a factor may imply a rate above 100 %,
    // which the interest rate's own bound resets only when that field is committed.
    {&DealTerms::moneyFactor, 1.0, kNoHighest, 1.0, 5, Follower::InterestRate, true},
    {&DealTerms::residual, 1.0, kNoHighest, 1.0, 2, Follower::None, false},
};
inline constexpr std::size_t kInputCount = std::size(kInputs);

// The row of kInputs that sets `member`, a member of DealTerms; throws where none does.
template <class Member>
constexpr std::size_t InputRowOf(Member member) {
    for (std::size_t i = 0; i < kInputCount; ++i) {
        const auto& own = kInputs[i].member;
        if (std::holds_alternative<Member>(own) && std::get<Member>(own) == member) return i;
    }
    throw std::invalid_argument("a member of the deal without a row in kInputs");
}

// One input, named by its member in the deal (`InputField(&DealTerms::usageTax)`, or the member
// alone where an input is expected); it stands for that member's row of kInputs.
class InputField {
public:
    // A member without a row in kInputs does not compile where the field is a constant, and
    // throws std::invalid_argument otherwise.
    constexpr InputField(double DealTerms::*member) : row(InputRowOf(member)) {}
    constexpr InputField(std::int32_t DealTerms::*member) : row(InputRowOf(member)) {}

    // The input of row `index` of kInputs (below kInputCount).
    static constexpr InputField At(std::size_t index) { return InputField(Row{index}); }

    // Its row's place in kInputs, which is also its place in the Tab order of the inputs.
    constexpr std::size_t Index() const { return row; }
    constexpr const InputRule& Rule() const { return kInputs[row]; }

    bool operator==(const InputField&) const = default;

private:
    struct Row {
        std::size_t index;
    };
    constexpr explicit InputField(Row at) : row(at.index) {}

    std::size_t row;
};

static_assert(
    [] {
        for (std::size_t i = 0; i < kInputCount; ++i) {
            const bool own = std::visit(
                [&](auto member) { return InputField(member).Index() == i; }, kInputs[i].member);
            if (!own) return false;
        }
        return true;
    }(),
    "no member of the deal in two rows of kInputs");

// A value for each input.
template <class T>
struct PerInput {
    std::array<T, kInputCount> values{};

    constexpr T& operator[](InputField field) { return values[field.Index()]; }
    constexpr const T& operator[](InputField field) const { return values[field.Index()]; }
    bool operator==(const PerInput&) const = default;
};

// The seven results, in the order the Values page's Tab key visits them after the inputs: the one
// list of the results, and their one order.
inline constexpr double DealResults::*kResults[] = {
    &DealResults::leasePayment, &DealResults::depreciationFee, &DealResults::leaseFee,
    &DealResults::leaseTax,     &DealResults::leaseTotal,      &DealResults::loanPayment,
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

// What a commit's reading of the person's text left out or refused, for the page to say in words
// of its own: a kind and the texts that the words quote. Quoted text is cut after 20 characters,
// never inside one, with "..." after the cut.
struct EntryNote {
    enum class Kind {
        // The figure was taken as typed: blanks around it, a word without digits after it, and
        // the rounding of shown decimals need no word.
        None,
        // `quoted` is written in digits other than 0 to 9: nothing was read, the field is empty.
        OtherDigits,
        // `quoted` does not start with a figure: the field is empty.
        NoFigure,
        // `quoted` lies outside the range from 0 to `highest` (from 0 up where `highest` is
        // empty): the field is empty, and so is `follower` where there is one.
        OutOfRange,
        // The figure `quoted` is beyond what can be held: the field shows `shown`.
        TooLarge,
        // Digits of `quoted` after the first `digitsKept` significant ones would show, but are
        // read as zeros.
        DigitsDropped,
        // The figure was read as `quoted`, and `leftOut` after it was left out; `advice` says
        // what to type instead.
        LeftOut,
    };
    // What a person typing a figure left out should type instead.
    enum class Advice {
        None,
        OtherDigits,   // the digits 0 to 9
        DecimalComma,  // "." for decimals ("6,5")
        Separators,    // figures without separators ("25,000", "2 000")
        WholeMonths,   // a count of months, whole ("36.5")
    };

    Kind kind = Kind::None;
    std::string quoted{};
    std::string leftOut{};
    Advice advice = Advice::None;
    std::string shown{};
    std::string highest{};
    int digitsKept = 0;
    // The input whose figure was set from this one's: emptied with it (OutOfRange), or too large
    // to show (`followerShown`, with any kind).
    std::optional<InputField> follower{};
    // What the follower shows when its figure is too large for it; empty otherwise.
    std::string followerShown{};

    bool operator==(const EntryNote&) const = default;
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
    // What the reading left out or refused; of kind None, with no follower, when the figure
    // was taken as typed or nothing was read.
    EntryNote note;
};

// The page opening over `terms`: every input in canonical text, the length in whole months, and
// the money factor text remembered as written. Changes nothing.
Entered Open(const DealTerms& terms);

// Input `field` committed with `text` (the text the person typed, or the length list's item
// picked): it is read, scaled and bounded, stored, and written back in canonical form; the
// interest rate and the money factor follow each other. Nothing typed is refused: a value
// outside its range becomes 0, which shows as an empty field, and the note says so.
//   Price "25,000"        -> 25, "25.00"; note LeftOut "25", ",000", Separators
//   Usage tax "20000"     -> 0, ""; note OutOfRange "20000", highest "10000"
//   Interest rate "7"     -> rate 0.07 "7.00", money factor 0.07 * (1/24) "0.00292"
Entered Commit(const DealTerms& terms, std::string_view moneyFactorText, InputField field,
               std::string_view text);

}  // namespace zendral
