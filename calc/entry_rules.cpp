/*
 * Commit rules for the Values page's inputs. Each handler reads its field's text through
 * ValuesFields, scales percentages to fractions, and resets negative or out-of-range figures to 0.
 * It then stores the figure in the deal, writes canonical text back, and calls ShowResults only
 * after its last write. The interest rate and money factor handlers set each other's figure and
 * text, sharing lastMoneyFactorText so that an unedited factor keeps its exact stored value.
 * OpeningText and ResultTexts give the texts for an opening page and for the results.
 */
#include "calc/entry_rules.h"

#include "calc/number_text.h"

namespace zendral {
namespace {

constexpr double kPercentToFraction = 0.01;
constexpr double kFractionToPercent = 100.0;
constexpr double kMaxUsageTax = 100.0;    // as a fraction: 10 000 %
constexpr double kMaxInterestRate = 1.0;  // as a fraction: 100 %
// A rate of 7 % (0.07) gives a factor of 0.07 / 24 = 0.0029166..., which is shown as "0.00292".
constexpr double kRateToMoneyFactor = 1.0 / 24.0;
constexpr double kMoneyFactorToRate = 24.0;
constexpr int kAmountDecimals = 2;
constexpr int kMoneyFactorDecimals = 5;

// Out of range becomes zero, never the bound: a typing slip must not quietly turn into a
// plausible figure. Both bounds are inclusive.
double ZeroUnlessWithin(double value, double lowest, double highest) {
    // Usage tax "20000" reads as 200 after scaling, which is above 100, so it becomes 0.
    return (value < lowest || value > highest) ? 0.0 : value;
}

std::string PercentText(double fraction) {
    return FormatNumber(fraction * kFractionToPercent, kAmountDecimals);
}

}  // namespace

void ValuesEntryRules::CommitAmount(InputField field, double& member) {
    member = ParseNumber(fields.FieldText(field));
    // Only negatives are reset, since amounts have no upper bound. A zero written back shows as an
    // empty field because FormatNumber gives empty text for zero.
    if (member < 0.0) {
        member = 0.0;
    }
    fields.SetFieldText(field, FormatNumber(member, kAmountDecimals));
    fields.ShowResults();
}

void ValuesEntryRules::OnKillFocusPrice() {
    CommitAmount(InputField::Price, dealTerms->price);
}

void ValuesEntryRules::OnKillFocusDownPayment() {
    CommitAmount(InputField::DownPayment, dealTerms->downPayment);
}

void ValuesEntryRules::OnKillFocusResidual() {
    CommitAmount(InputField::Residual, dealTerms->residual);
}

void ValuesEntryRules::OnKillFocusUsageTax() {
    const double tax = ParseNumber(fields.FieldText(InputField::UsageTax)) * kPercentToFraction;
    dealTerms->usageTax = ZeroUnlessWithin(tax, 0.0, kMaxUsageTax);
    fields.SetFieldText(InputField::UsageTax, PercentText(dealTerms->usageTax));
    fields.ShowResults();
}

void ValuesEntryRules::OnKillFocusInterestRate() {
    const double rate =
        ParseNumber(fields.FieldText(InputField::InterestRate)) * kPercentToFraction;
    dealTerms->interestRate = ZeroUnlessWithin(rate, 0.0, kMaxInterestRate);
    fields.SetFieldText(InputField::InterestRate, PercentText(dealTerms->interestRate));

    dealTerms->moneyFactor = dealTerms->interestRate * kRateToMoneyFactor;
    // Remembering the exact text written lets a later commit of the unchanged factor field keep
    // 0.07 / 24 instead of reparsing the rounded 0.00292.
    lastMoneyFactorText = FormatNumber(dealTerms->moneyFactor, kMoneyFactorDecimals);
    fields.SetFieldText(InputField::MoneyFactor, lastMoneyFactorText);
    fields.ShowResults();
}

void ValuesEntryRules::OnKillFocusMoneyFactor() {
    std::string text = fields.FieldText(InputField::MoneyFactor);
    // Edited text is reparsed and the typed text remembered; the negative check below applies in
    // either case.
    if (text != lastMoneyFactorText) {
        dealTerms->moneyFactor = ParseNumber(text);
        lastMoneyFactorText = std::move(text);
    }
    if (dealTerms->moneyFactor < 0.0) {
        dealTerms->moneyFactor = 0.0;
    }
    fields.SetFieldText(InputField::MoneyFactor,
                        FormatNumber(dealTerms->moneyFactor, kMoneyFactorDecimals));

    // Deliberately unbounded: a factor typed here may imply a rate above 100 %; the interest
    // rate rule resets such a rate only when that field itself is committed.
    dealTerms->interestRate = dealTerms->moneyFactor * kMoneyFactorToRate;
    // A factor of 0.005 gives 0.005 * 24 = 0.12, which is shown as "12.00".
    fields.SetFieldText(InputField::InterestRate, PercentText(dealTerms->interestRate));
    fields.ShowResults();
}

void ValuesEntryRules::OnKillFocusLength() {
    // Reading stops at the first non-digit, so "36.5" stores 36 and is written back as "36"; zero
    // is written as empty text.
    dealTerms->term = TextToInt(fields.FieldText(InputField::Length));
    if (dealTerms->term < 0) {
        dealTerms->term = 0;
    }
    fields.SetFieldText(InputField::Length, IntToText(dealTerms->term));
    fields.ShowResults();
}

void ValuesEntryRules::OnSelChangeLength() {
    // The list holds only positive counts, and the combo box shows the picked item itself.
    dealTerms->term = TextToInt(fields.SelectedLengthText());
    fields.ShowResults();
}

std::string OpeningText(const DealTerms& terms, InputField field) {
    switch (field) {
        case InputField::Price:
            return FormatNumber(terms.price, kAmountDecimals);
        case InputField::DownPayment:
            return FormatNumber(terms.downPayment, kAmountDecimals);
        case InputField::UsageTax:
            return PercentText(terms.usageTax);
        case InputField::Length:
            return FormatNumber(static_cast<double>(terms.term), kAmountDecimals);
        case InputField::InterestRate:
            return PercentText(terms.interestRate);
        case InputField::MoneyFactor:
            return FormatNumber(terms.moneyFactor, kMoneyFactorDecimals);
        case InputField::Residual:
            return FormatNumber(terms.residual, kAmountDecimals);
    }
    // Reached only for a value outside the enumeration, which gets empty text.
    return {};
}

PerResultField<std::string> ResultTexts(const DealTerms& terms) {
    const DealResults results = Recalculate(terms);
    PerResultField<std::string> texts;
    for (ResultField field : kResultFields) {
        // Each field indexes kResultFigures in kResultFields order, so the figure a field shows
        // comes from that one table; a zero figure gives empty text.
        texts[field] = FormatNumber(results.*kResultFigures[field], kAmountDecimals);
    }
    return texts;
}

}  // namespace zendral
