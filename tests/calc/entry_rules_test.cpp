#include "calc/entry_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zendral {
namespace {

// The page's fields as plain strings, with a log that shows the order of writes and refreshes.
class FakePage : public ValuesFields {
public:
    std::string FieldText(InputField field) override { return text[field]; }
    void SetFieldText(InputField field, std::string_view newText) override {
        text[field] = std::string(newText);
        log.push_back("write " + std::to_string(static_cast<int>(field)));
    }
    std::string SelectedLengthText() override { return selectedLength; }
    void ShowResults() override { log.push_back("show"); }

    // The user types into a field, then the focus leaves it.
    void Commit(InputField field, const std::string& typed) {
        text[field] = typed;
        CommitUnchanged(field);
    }
    void CommitUnchanged(InputField field) {
        switch (field) {
            case InputField::Price:
                rules.OnKillFocusPrice();
                break;
            case InputField::DownPayment:
                rules.OnKillFocusDownPayment();
                break;
            case InputField::UsageTax:
                rules.OnKillFocusUsageTax();
                break;
            case InputField::Length:
                rules.OnKillFocusLength();
                break;
            case InputField::InterestRate:
                rules.OnKillFocusInterestRate();
                break;
            case InputField::MoneyFactor:
                rules.OnKillFocusMoneyFactor();
                break;
            case InputField::Residual:
                rules.OnKillFocusResidual();
                break;
        }
    }
    void PickLength(const std::string& item) {
        selectedLength = item;
        rules.OnSelChangeLength();
    }

    DealTerms deal;
    ValuesEntryRules rules{&deal, *this};
    std::map<InputField, std::string> text;
    std::string selectedLength;
    std::vector<std::string> log;
};

using F = InputField;

struct SingleEntry {
    InputField field;
    const char* typed;
    double stored;  // the record member the field writes
    const char* shown;
};

double Stored(const DealTerms& d, InputField field) {
    switch (field) {
        case F::Price:
            return d.price;
        case F::DownPayment:
            return d.downPayment;
        case F::UsageTax:
            return d.usageTax;
        case F::Length:
            return d.term;
        case F::InterestRate:
            return d.interestRate;
        case F::MoneyFactor:
            return d.moneyFactor;
        case F::Residual:
            return d.residual;
    }
    return NAN;
}

const double kInf = HUGE_VAL;

const SingleEntry kEntries[] = {
    {F::Price, "19999.999", 19999.999, "20000.00"},
    {F::Price, "abc", 0, ""},
    {F::Price, "", 0, ""},
    {F::Price, "-500", 0, ""},
    {F::Price, " 12.5 ", 12.5, "12.50"},
    {F::Price, "1e400", kInf, "Overflow"},
    {F::DownPayment, "2,000", 2, "2.00"},
    {F::Residual, "10000", 10000, "10000.00"},
    {F::UsageTax, "7.25", 7.25 * 0.01, "7.25"},
    {F::UsageTax, "150", 1.5, "150.00"},
    {F::UsageTax, "10000", 100, "10000.00"},
    {F::UsageTax, "10000.01", 0, ""},
    {F::UsageTax, "-5", 0, ""},
    {F::Length, "36.00", 36, "36"},
    {F::Length, "18", 18, "18"},
    {F::Length, "-12", 0, ""},
    {F::Length, "abc", 0, ""},
    {F::Length, "4294967332", 2147483647, "2147483647"},
    {F::MoneyFactor, "-0.001", 0, ""},
    {F::MoneyFactor, "1e400", kInf, "Overflow"},
};

TEST(EntryRules, StoreBoundAndWriteBackOneField) {
    for (const SingleEntry& e : kEntries) {
        FakePage page;
        page.Commit(e.field, e.typed);
        EXPECT_EQ(Stored(page.deal, e.field), e.stored) << e.typed;
        EXPECT_EQ(page.text[e.field], e.shown) << e.typed;
    }
}

TEST(EntryRules, EveryRuleRefreshesOnceAfterAllItsWrites) {
    for (InputField field : {F::Price, F::DownPayment, F::UsageTax, F::Length, F::InterestRate,
                             F::MoneyFactor, F::Residual}) {
        FakePage page;
        page.CommitUnchanged(field);
        ASSERT_FALSE(page.log.empty());
        EXPECT_EQ(page.log.back(), "show");
        EXPECT_EQ(std::count(page.log.begin(), page.log.end(), "show"), 1);
    }
    FakePage page;
    page.PickLength("48");
    EXPECT_EQ(page.log, std::vector<std::string>{"show"});
}

TEST(EntryRules, CommittingAgainStoresTheShownRoundedValue) {
    FakePage page;
    page.Commit(F::Price, "19999.999");
    page.CommitUnchanged(F::Price);
    EXPECT_EQ(page.deal.price, 20000.0);
}

TEST(EntryRules, OverflowTextReadsAsNothingOnTheNextCommit) {
    FakePage page;
    page.Commit(F::Price, "1e400");
    page.CommitUnchanged(F::Price);
    EXPECT_EQ(page.deal.price, 0.0);
    EXPECT_EQ(page.text[F::Price], "");
}

// A positive double's exact value, significand * 2^exponent, worked on in integers only: the
// money factor reference below involves no floating-point operation, so it cannot share a
// rounding with the rule it checks.
struct ExactBinary {
    std::uint64_t significand;  // below 2^53
    int exponent;
};

ExactBinary ExactValue(double positiveNormal) {
    const auto bits = std::bit_cast<std::uint64_t>(positiveNormal);
    return {(bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52),
            static_cast<int>(bits >> 52) - 1075};
}

// The double nearest to a * b (ties to even) for normal a and b with a normal product.
ExactBinary NearestDoubleToProduct(ExactBinary a, ExactBinary b) {
    // The 106-bit product of the significands as high and low 64-bit halves.
    const std::uint64_t mask32 = 0xFFFFFFFFu;
    const std::uint64_t aLow = a.significand & mask32, aHigh = a.significand >> 32;
    const std::uint64_t bLow = b.significand & mask32, bHigh = b.significand >> 32;
    const std::uint64_t lowLow = aLow * bLow, lowHigh = aLow * bHigh, highLow = aHigh * bLow;
    const std::uint64_t middle = (lowLow >> 32) + (lowHigh & mask32) + (highLow & mask32);
    const std::uint64_t low = (lowLow & mask32) | (middle << 32);
    const std::uint64_t high = aHigh * bHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32);

    // The product lies in [2^104, 2^106): drop 52 or 53 bits to keep 53.
    int dropped = (high >> 41) != 0 ? 53 : 52;
    std::uint64_t kept = (high << (64 - dropped)) | (low >> dropped);
    const std::uint64_t rest = low & ((std::uint64_t{1} << dropped) - 1);
    const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
    if (kept == std::uint64_t{1} << 53) {
        kept >>= 1;
        ++dropped;
    }
    return {kept, a.exponent + b.exponent + dropped};
}

// The text of significand * 2^exponent (below 1, exponent negative) with five decimals, rounded
// in two stages: to 17 significant digits, half up on the 18th digit of the exact expansion;
// then that decimal to five places, half up.
std::string FiveDecimalText(ExactBinary value) {
    // significand * 2^-q is significand * 5^q / 10^q: build that integer in base 10^9.
    const int q = -value.exponent;
    std::vector<std::uint32_t> limbs{static_cast<std::uint32_t>(value.significand % 1000000000),
                                     static_cast<std::uint32_t>(value.significand / 1000000000)};
    for (int i = 0; i < q; ++i) {
        std::uint64_t carry = 0;
        for (auto& limb : limbs) {
            const std::uint64_t product = std::uint64_t{limb} * 5 + carry;
            limb = static_cast<std::uint32_t>(product % 1000000000);
            carry = product / 1000000000;
        }
        if (carry != 0) limbs.push_back(static_cast<std::uint32_t>(carry));
    }
    std::string integer;
    for (auto limb = limbs.rbegin(); limb != limbs.rend(); ++limb) {
        const std::string part = std::to_string(*limb);
        integer += std::string(9 - part.size(), '0') + part;
    }
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
    // "0." then the q digits after the point; more zeros so that digit 18 and the sixth
    // decimal always exist.
    std::string digits =
        "0" + std::string(q - integer.size(), '0') + integer + std::string(24, '0');

    const auto roundUpAt = [&digits](std::size_t last) {  // adds one at `last`, carrying left
        for (std::size_t i = last + 1; i-- > 0;) {
            if (digits[i] != '9') {
                ++digits[i];
                return;
            }
            digits[i] = '0';
        }
    };
    const std::size_t first = digits.find_first_not_of('0');
    const std::size_t seventeenth = first + 16;
    const bool up17 = digits[seventeenth + 1] >= '5';
    std::fill(digits.begin() + static_cast<std::ptrdiff_t>(seventeenth) + 1, digits.end(), '0');
    if (up17) roundUpAt(seventeenth);
    // digits[0] is the units place, digits[1..5] the five decimals, digits[6] decides.
    const bool up5 = digits[6] >= '5';
    if (up5) roundUpAt(5);
    return digits.substr(0, 1) + "." + digits.substr(1, 5);
}

// 0x1.5555555555555p-5: 24 times its significand is 2^57 - 8, nearer to 2^57 than any other
// multiple of 24.
constexpr ExactBinary kNearestToOneTwentyFourth{0x15555555555555, -57};

// Rates whose factor shows differently when the rate is divided by 24 instead of multiplied by
// the double nearest 1/24: 1.50 / 2400 is 0.000625 and 0.42 / 2400 is 0.000175, each exactly a
// half of the fifth decimal, so the factor's last bit decides the shown digit.
TEST(EntryRules, RateTimesNearestOneTwentyFourthDecidesTheShownFactor) {
    struct {
        const char* rateTyped;
        const char* moneyFactorShown;
    } const kRates[] = {{"1.50", "0.00062"}, {"0.42", "0.00017"}};
    for (const auto& rate : kRates) {
        FakePage page;
        page.Commit(F::InterestRate, rate.rateTyped);
        EXPECT_EQ(page.text[F::MoneyFactor], rate.moneyFactorShown) << rate.rateTyped;
    }
}

// Every two-decimal rate from 0.01 % to 100.00 %: the factor stored is the stored rate times the
// double nearest 1/24, to the last bit, and its text is that factor's five-decimal text, both
// worked out exactly in integers.
TEST(EntryRules, EveryTwoDecimalRateGivesTheExactMoneyFactor) {
    FakePage page;
    std::vector<std::string> wrongFactor;
    std::vector<std::string> wrongText;
    for (int hundredths = 1; hundredths <= 10000; ++hundredths) {
        const std::string typed = std::to_string(hundredths / 100) + "." +
                                  std::to_string(hundredths % 100 / 10) +
                                  std::to_string(hundredths % 10);
        page.Commit(F::InterestRate, typed);
        const ExactBinary expected =
            NearestDoubleToProduct(ExactValue(page.deal.interestRate), kNearestToOneTwentyFourth);
        const ExactBinary stored = ExactValue(page.deal.moneyFactor);
        if (stored.significand != expected.significand || stored.exponent != expected.exponent) {
            wrongFactor.push_back(typed);
        }
        const std::string expectedText = FiveDecimalText(expected);
        if (page.text[F::MoneyFactor] != expectedText) {
            wrongText.push_back(typed + " % shows " + page.text[F::MoneyFactor] + " instead of " +
                                expectedText);
        }
    }
    EXPECT_TRUE(wrongFactor.empty()) << wrongFactor.size() << " rates store another factor, "
                                     << "the first " << (wrongFactor.empty() ? "" : wrongFactor[0]);
    EXPECT_TRUE(wrongText.empty()) << wrongText.size() << " rates show another factor, the first "
                                   << (wrongText.empty() ? "" : wrongText[0]);
}

TEST(EntryRules, InterestRateSetsMoneyFactorAndItsMemory) {
    FakePage page;
    page.Commit(F::InterestRate, "6");
    EXPECT_EQ(page.text[F::MoneyFactor], "0.00250");
    EXPECT_EQ(page.rules.LastMoneyFactorText(), "0.00250");

    page.Commit(F::InterestRate, "100");
    EXPECT_EQ(page.deal.interestRate, 1.0);
    EXPECT_EQ(page.text[F::InterestRate], "100.00");
    EXPECT_EQ(page.text[F::MoneyFactor], "0.04167");

    page.Commit(F::InterestRate, "100.01");
    EXPECT_EQ(page.deal.interestRate, 0.0);
    EXPECT_EQ(page.deal.moneyFactor, 0.0);
    EXPECT_EQ(page.text[F::InterestRate], "");
    EXPECT_EQ(page.text[F::MoneyFactor], "");
}

// 7.5 % gives a money factor of 0.0031249999999999997, shown as 0.00312. Only a different text
// in the money factor field may replace the exact factor by the shown one.
TEST(EntryRules, MoneyFactorMemoryKeepsTheExactFactor) {
    struct {
        const char* moneyFactorTyped;  // nullptr: pass through without editing
        const char* rateShown;
    } const kPasses[] = {{nullptr, "7.50"}, {"0.00312", "7.50"}, {".00312", "7.49"}};
    for (const auto& pass : kPasses) {
        FakePage page;
        page.Commit(F::InterestRate, "7.5");
        EXPECT_EQ(page.deal.moneyFactor, 0.0031249999999999997);
        EXPECT_EQ(page.text[F::MoneyFactor], "0.00312");
        if (pass.moneyFactorTyped) {
            page.Commit(F::MoneyFactor, pass.moneyFactorTyped);
        } else {
            page.CommitUnchanged(F::MoneyFactor);
        }
        EXPECT_EQ(page.text[F::InterestRate], pass.rateShown)
            << (pass.moneyFactorTyped ? pass.moneyFactorTyped : "(unchanged)");
    }
}

TEST(EntryRules, ReopenedPageConvertsTheShownMoneyFactor) {
    FakePage page;
    page.Commit(F::InterestRate, "7.5");
    // The page closes and opens again: fields come from the record, the memory starts empty.
    page.rules.ForgetMoneyFactorText();
    page.text[F::MoneyFactor] = OpeningText(page.deal, F::MoneyFactor);
    page.CommitUnchanged(F::MoneyFactor);
    EXPECT_EQ(page.deal.moneyFactor, 0.00312);
    EXPECT_EQ(page.text[F::InterestRate], "7.49");
}

TEST(EntryRules, MoneyFactorRateIsNotBoundedUntilTheRateFieldIsCommitted) {
    FakePage page;
    page.Commit(F::MoneyFactor, "0.05");
    EXPECT_EQ(page.deal.interestRate, 0.05 * 24);
    EXPECT_EQ(page.text[F::InterestRate], "120.00");
    page.CommitUnchanged(F::InterestRate);
    EXPECT_EQ(page.deal.interestRate, 0.0);
    EXPECT_EQ(page.deal.moneyFactor, 0.0);
    EXPECT_EQ(page.text[F::InterestRate], "");
    EXPECT_EQ(page.text[F::MoneyFactor], "");
}

TEST(EntryRules, MoneyFactorMemoryHoldsTheTypedTextNotTheShownOne) {
    FakePage page;
    page.Commit(F::MoneyFactor, ".0025");
    EXPECT_EQ(page.text[F::MoneyFactor], "0.00250");
    EXPECT_EQ(page.text[F::InterestRate], "6.00");
    EXPECT_EQ(page.rules.LastMoneyFactorText(), ".0025");
    page.CommitUnchanged(F::MoneyFactor);
    EXPECT_EQ(page.rules.LastMoneyFactorText(), "0.00250");
    EXPECT_EQ(page.deal.moneyFactor, 0.0025);

    page.Commit(F::MoneyFactor, "0.0031249");
    EXPECT_EQ(page.text[F::MoneyFactor], "0.00312");
    EXPECT_EQ(page.text[F::InterestRate], "7.50");
    page.CommitUnchanged(F::MoneyFactor);
    EXPECT_EQ(page.text[F::InterestRate], "7.49");
}

TEST(EntryRules, NegativeMoneyFactorEmptiesBothFields) {
    FakePage page;
    page.Commit(F::InterestRate, "7");
    page.Commit(F::MoneyFactor, "-0.002");
    EXPECT_EQ(page.deal.moneyFactor, 0.0);
    EXPECT_EQ(page.deal.interestRate, 0.0);
    EXPECT_EQ(page.text[F::MoneyFactor], "");
    EXPECT_EQ(page.text[F::InterestRate], "");
}

TEST(EntryRules, PickedLengthCommitsAtOnceAndWritesNothing) {
    FakePage page;
    page.text[F::Length] = "36";
    page.PickLength("48");
    EXPECT_EQ(page.deal.term, 48);
    EXPECT_EQ(page.text[F::Length], "36");  // the combo box shows the picked item itself
    page.Commit(F::Length, "48");
    EXPECT_EQ(page.deal.term, 48);
    EXPECT_EQ(page.text[F::Length], "48");
}

TEST(EntryRules, OpeningShowsTheRecordInCanonicalText) {
    const DealTerms deal{20000, 0, 0.08, 36, 0.07, 0.07 * (1.0 / 24.0), 10000};
    const std::map<InputField, std::string> expected = {
        {F::Price, "20000.00"},   {F::DownPayment, ""},      {F::UsageTax, "8.00"},
        {F::Length, "36.00"},     {F::InterestRate, "7.00"}, {F::MoneyFactor, "0.00292"},
        {F::Residual, "10000.00"}};
    for (const auto& [field, text] : expected) {
        EXPECT_EQ(OpeningText(deal, field), text) << static_cast<int>(field);
    }
}

// The worked example typed field by field, as a user would, gives its figures.
TEST(EntryRules, TypingTheWorkedExampleShowsItsResults) {
    FakePage page;
    page.Commit(F::Price, "20000");
    page.Commit(F::DownPayment, "2000");
    page.Commit(F::UsageTax, "8");
    page.Commit(F::Length, "36");
    page.Commit(F::InterestRate, "7");
    page.CommitUnchanged(F::MoneyFactor);
    page.Commit(F::Residual, "10000");
    const auto shown = ResultTexts(page.deal);
    const PerResultField<std::string> expected = {
        {"222.22", "81.67", "24.31", "328.20", "13815.20", "555.79", "22008.36"}};
    EXPECT_EQ(shown, expected);
}

}  // namespace
}  // namespace zendral
