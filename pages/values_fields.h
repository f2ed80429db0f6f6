// The fields of the Values page: one row per field, with everything the page says of it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <variant>

#include "calc/deal.h"
#include "calc/entry.h"
#include "res/resource.h"

namespace zendral {

// The control a field is made of.
enum class FieldControl {
    Figure,     // a figure field (CFigureEdit)
    LengthBox,  // the length box: a figure field with its list of lengths (CLengthBox)
};

struct ValuesField {
    int id;
    // The input it takes, or the result it shows.
    std::variant<InputField, double DealResults::*> shows;
    FieldControl control;
    // What screen readers call it, whatever label stands before it in the template.
    const char* name;
    // What it is called inside a note's sentence ("the usage tax is now empty"); inputs only.
    const char* nameInNotes;
    // Written after a figure of it in a note ("from 0 to 10000 %", "0 months or more").
    const char* unit;
    // What screen readers say of it when asked for more: the unit, and what ties it to other
    // fields.
    const char* description;
    // The opening words of its paragraph in the page's help (res/help/values.txt): its label in
    // the template without the access key's "&", with "Lease, " or "Loan, " before a result's.
    const char* helpHeading;
};

// In the order the template lists the fields (IDD_VALUES), which is their Tab order: the inputs
// in the order of kInputs, then the results in the order of kResults (checked below, and
// against the template by tests/res/dialog_templates_test.cpp).
inline constexpr ValuesField kValuesFields[] = {
    {IDC_PRICE, InputField(&DealTerms::price), FieldControl::Figure, "Price", "price", "",
     "amount, the purchase price", "Price:"},
    {IDC_DOWN_PAYMENT, InputField(&DealTerms::downPayment), FieldControl::Figure, "Down payment",
     "down payment", "", "amount paid up front, for the lease and for the loan", "Down Payment:"},
    {IDC_USAGE_TAX, InputField(&DealTerms::usageTax), FieldControl::Figure, "Usage tax",
     "usage tax", " %", "percent, charged on the lease's depreciation fee and lease fee",
     "Usage Tax:"},
    {IDC_LENGTH, InputField(&DealTerms::term), FieldControl::LengthBox, "Length", "length",
     " months", "months, of the lease and of the loan", "Length:"},
    {IDC_INTEREST_RATE, InputField(&DealTerms::interestRate), FieldControl::Figure, "Interest rate",
     "interest rate", " %",
     "percent a year, the loan's rate; set either one; money factor = interest rate \u00F7 2400",
     "Interest Rate:"},
    {IDC_MONEY_FACTOR, InputField(&DealTerms::moneyFactor), FieldControl::Figure, "Money factor",
     "money factor", "",
     "the lease's rate; set either one; money factor = interest rate \u00F7 2400", "Money Factor:"},
    {IDC_RESIDUAL, InputField(&DealTerms::residual), FieldControl::Figure, "Residual", "residual",
     "", "amount the purchase is worth at the end of the lease", "Residual:"},
    {IDC_LEASE_PAYMENT, &DealResults::leasePayment, FieldControl::Figure, "Lease monthly payment",
     "", "", "the depreciation fee, the lease fee and the usage tax", "Lease, Monthly Payment:"},
    {IDC_DEPRECIATION_FEE, &DealResults::depreciationFee, FieldControl::Figure,
     "Lease depreciation fee", "", "",
     "a month: the price less the down payment and the residual, over the length",
     "Lease, Depreciation Fee:"},
    {IDC_LEASE_FEE, &DealResults::leaseFee, FieldControl::Figure, "Lease fee", "", "",
     "a month: the price less the down payment plus the residual, times the money factor",
     "Lease, Lease Fee:"},
    {IDC_LEASE_TAX, &DealResults::leaseTax, FieldControl::Figure, "Lease usage tax", "", "",
     "a month: the depreciation fee and the lease fee, times the usage tax", "Lease, Usage Tax:"},
    {IDC_LEASE_TOTAL, &DealResults::leaseTotal, FieldControl::Figure, "Lease total cost", "", "",
     "the lease's monthly payment times the length, plus the down payment", "Lease, Total Cost:"},
    {IDC_LOAN_PAYMENT, &DealResults::loanPayment, FieldControl::Figure, "Loan monthly payment", "",
     "", "repays the price less the down payment over the length, at the interest rate",
     "Loan, Monthly Payment:"},
    {IDC_LOAN_TOTAL, &DealResults::loanTotal, FieldControl::Figure, "Loan total cost", "", "",
     "the loan's monthly payment times the length, plus the down payment", "Loan, Total Cost:"},
};

static_assert(std::size(kValuesFields) == kInputCount + std::size(kResults));
static_assert(
    [] {
        for (std::size_t i = 0; i < kInputCount; ++i) {
            if (kValuesFields[i].shows != decltype(kValuesFields[i].shows)(InputField::At(i))) {
                return false;
            }
        }
        for (std::size_t i = 0; i < std::size(kResults); ++i) {
            if (kValuesFields[kInputCount + i].shows !=
                decltype(kValuesFields[i].shows)(kResults[i])) {
                return false;
            }
        }
        return true;
    }(),
    "one row per input in the order of kInputs, then one per result in the order of kResults");

// The row of input `field`.
constexpr const ValuesField& FieldOf(InputField field) {
    return kValuesFields[field.Index()];
}

// The row of result `figure`.
constexpr const ValuesField& FieldOf(double DealResults::*figure) {
    const auto* found = std::find(std::begin(kResults), std::end(kResults), figure);
    return kValuesFields[kInputCount + static_cast<std::size_t>(found - std::begin(kResults))];
}

}  // namespace zendral
