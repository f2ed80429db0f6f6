#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "calc/deal.h"

namespace zendral {

// Every value of a field enumeration, in declaration order: the enumeration is the one list.
template <class Field, Field Last>
constexpr auto AllFields() {
    std::array<Field, static_cast<std::size_t>(Last) + 1> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = static_cast<Field>(i);
    return fields;
}

// The seven input fields of the Values page, in the order the page fills them when it opens.
enum class InputField { Price, DownPayment, UsageTax, Length, InterestRate, MoneyFactor, Residual };
inline constexpr auto kInputFields = AllFields<InputField, InputField::Residual>();

// All the entry rules may do to the page: read and replace a field's whole text, read the
// length list's selected item, and refresh the results. The Values page implements it over
// its controls; tests implement it over plain strings.
class ValuesFields {
public:
    virtual ~ValuesFields() = default;

    // For the length, the text of the combo box's edit part.
    virtual std::string FieldText(InputField field) = 0;
    virtual void SetFieldText(InputField field, std::string_view text) = 0;
    // The list item selected at this moment, found by the selection index: the edit part may
    // not show a newly picked item yet.
    virtual std::string SelectedLengthText() = 0;
    virtual void ShowResults() = 0;
};

// What happens when a field is committed (it loses the focus, or a length is picked): its text
// is read, scaled and bounded, stored in the deal, written back in canonical form, and the
// results are refreshed after all writes. Nothing typed is refused; a value outside its range
// becomes 0, which shows as an empty field.
class ValuesEntryRules {
public:
    ValuesEntryRules(DealTerms* deal, ValuesFields& page) : dealTerms(deal), fields(page) {}

    void OnKillFocusPrice();
    void OnKillFocusDownPayment();
    void OnKillFocusUsageTax();
    void OnKillFocusLength();
    void OnSelChangeLength();
    void OnKillFocusInterestRate();
    void OnKillFocusMoneyFactor();
    void OnKillFocusResidual();

    // Forget the money factor text, as when the page opens: the field then shows the stored
    // factor rounded to five decimals, and its next commit converts that text.
    void ForgetMoneyFactorText() { lastMoneyFactorText.clear(); }
    const std::string& LastMoneyFactorText() const { return lastMoneyFactorText; }

private:
    void CommitAmount(InputField field, double& member);

    DealTerms* dealTerms;
    ValuesFields& fields;
    // The money factor text last written by the interest rate rule or last converted by the
    // money factor rule. Passing through the money factor field without editing it must not
    // replace the exact factor by its five-decimal display.
    std::string lastMoneyFactorText;
};

// The canonical text that an input field shows for the deal when the page opens. The length
// shows with two decimals ("36.00") until it is committed.
std::string OpeningText(const DealTerms& terms, InputField field);

// The seven result fields, in the order they are written.
enum class ResultField {
    DepreciationFee,
    LeaseFee,
    LeaseTax,
    LeasePayment,
    LeaseTotal,
    LoanPayment,
    LoanTotal
};
inline constexpr auto kResultFields = AllFields<ResultField, ResultField::LoanTotal>();

// A value for each result field, indexed by the field.
template <class T>
struct PerResultField {
    std::array<T, kResultFields.size()> values{};

    constexpr T& operator[](ResultField field) { return values[static_cast<std::size_t>(field)]; }
    constexpr const T& operator[](ResultField field) const {
        return values[static_cast<std::size_t>(field)];
    }
    bool operator==(const PerResultField&) const = default;
};

// The figure of DealResults that each result field shows: the one list of the seven results.
inline constexpr PerResultField<double DealResults::*> kResultFigures = {{
    &DealResults::depreciationFee,
    &DealResults::leaseFee,
    &DealResults::leaseTax,
    &DealResults::leasePayment,
    &DealResults::leaseTotal,
    &DealResults::loanPayment,
    &DealResults::loanTotal,
}};
static_assert(std::ranges::none_of(kResultFigures.values, [](auto figure) { return !figure; }),
              "every result field shows a figure");

// Runs the recalculation and gives each result field's text (two decimals; empty for zero).
PerResultField<std::string> ResultTexts(const DealTerms& terms);

}  // namespace zendral
