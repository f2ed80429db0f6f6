#include "calc/entry.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/calc/number_text_reference.h"
#include "tests/calc/worked_example.h"
#include "tests/support/deal_printer.h"

namespace zendral {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The page as the calculation sees it: what it keeps and shows, changed only by what Open and
// Commit return.
struct Page {
    explicit Page(const DealTerms& terms = {}) { Show(Open(terms)); }

    void Show(const Entered& entered) {
        deal = entered.terms;
        moneyFactorText = entered.moneyFactorText;
        for (std::size_t i = 0; i < kInputCount; ++i) {
            if (entered.inputs.values[i]) inputs.values[i] = *entered.inputs.values[i];
        }
        results = entered.results;
        note = entered.note;
    }
    // The person types `text` over field `field` and leaves it.
    void Type(InputField field, const std::string& text) {
        Show(Commit(deal, moneyFactorText, field, text));
    }
    // The person edits field `field` back to the text it shows and leaves it.
    void Retype(InputField field) { Type(field, inputs[field]); }

    DealTerms deal;
    std::string moneyFactorText;
    PerInput<std::string> inputs;
    ResultTexts results;
    EntryNote note;
};

using K = EntryNote::Kind;
using A = EntryNote::Advice;

struct Entry {
    InputField field;
    const char* typed;
    DealTerms stored;  // from a deal of zeros
    const char* shown;
    EntryNote note;
};

void PrintTo(const Entry& entry, std::ostream* os) {
    *os << entry.field.Index() << " '" << entry.typed << "'";
}

const Entry kEntries[] = {
    // Taken as typed: no note for blanks, a word without digits, or the rounding shown.
    {&DealTerms::price, "19999.999", {.price = 19999.999}, "20000.00", {}},
    {&DealTerms::price, " 12.5 ", {.price = 12.5}, "12.50", {}},
    {&DealTerms::price, "100 EUR", {.price = 100}, "100.00", {}},
    {&DealTerms::price, "", {}, "", {}},
    {&DealTerms::price, "   ", {}, "", {}},
    {&DealTerms::residual, "10000", {.residual = 10000}, "10000.00", {}},
    {&DealTerms::usageTax, "7.25", {.usageTax = 7.25 * 0.01}, "7.25", {}},
    {&DealTerms::usageTax, "8 %", {.usageTax = 8 * 0.01}, "8.00", {}},
    {&DealTerms::usageTax, "150", {.usageTax = 1.5}, "150.00", {}},
    {&DealTerms::usageTax, "10000", {.usageTax = 100}, "10000.00", {}},
    {&DealTerms::term, "36.00", {.term = 36}, "36", {}},
    {&DealTerms::term, "18", {.term = 18}, "18", {}},
    // Digits left out, with what to type instead where the part left out shows it.
    {&DealTerms::price,
     "25,000",
     {.price = 25},
     "25.00",
     {.kind = K::LeftOut, .quoted = "25", .leftOut = ",000", .advice = A::Separators}},
    {&DealTerms::downPayment,
     "2 000",
     {.downPayment = 2},
     "2.00",
     {.kind = K::LeftOut, .quoted = "2", .leftOut = "000", .advice = A::Separators}},
    {&DealTerms::interestRate,
     "6,5",
     {.interestRate = 0.06, .moneyFactor = 0.06 * (1.0 / 24.0)},
     "6.00",
     {.kind = K::LeftOut, .quoted = "6", .leftOut = ",5", .advice = A::DecimalComma}},
    {&DealTerms::term,
     "36.5",
     {.term = 36},
     "36",
     {.kind = K::LeftOut, .quoted = "36", .leftOut = ".5", .advice = A::WholeMonths}},
    {&DealTerms::price,
     "1.2.3",
     {.price = 1.2},
     "1.20",
     {.kind = K::LeftOut, .quoted = "1.2", .leftOut = ".3"}},
    {&DealTerms::price,
     "1,222222222222222222222222",
     {.price = 1},
     "1.00",
     {.kind = K::LeftOut,
      .quoted = "1",
      .leftOut = ",2222222222222222222...",
      .advice = A::Separators}},
    // No figure at all.
    {&DealTerms::price, "abc", {}, "", {.kind = K::NoFigure, .quoted = "abc"}},
    {&DealTerms::residual, "$100", {}, "", {.kind = K::NoFigure, .quoted = "$100"}},
    // Out of range: zero, never the bound.
    {&DealTerms::price, "-500", {}, "", {.kind = K::OutOfRange, .quoted = "-500"}},
    {&DealTerms::usageTax,
     "20000",
     {},
     "",
     {.kind = K::OutOfRange, .quoted = "20000", .highest = "10000"}},
    {&DealTerms::usageTax,
     "10000.01",
     {},
     "",
     {.kind = K::OutOfRange, .quoted = "10000.01", .highest = "10000"}},
    {&DealTerms::usageTax,
     "-5",
     {},
     "",
     {.kind = K::OutOfRange, .quoted = "-5", .highest = "10000"}},
    {&DealTerms::interestRate,
     "150",
     {},
     "",
     {.kind = K::OutOfRange,
      .quoted = "150",
      .highest = "100",
      .follower = &DealTerms::moneyFactor}},
    {&DealTerms::term, "-12", {}, "", {.kind = K::OutOfRange, .quoted = "-12"}},
    {&DealTerms::moneyFactor,
     "-0.001",
     {},
     "",
     {.kind = K::OutOfRange, .quoted = "-0.001", .follower = &DealTerms::interestRate}},
    // Beyond what can be held.
    {&DealTerms::price,
     "1e400",
     {.price = kInf},
     "Overflow",
     {.kind = K::TooLarge, .quoted = "1e400", .shown = "Overflow"}},
    {&DealTerms::moneyFactor,
     "1e400",
     {.interestRate = kInf, .moneyFactor = kInf},
     "Overflow",
     {.kind = K::TooLarge,
      .quoted = "1e400",
      .shown = "Overflow",
      .follower = &DealTerms::interestRate,
      .followerShown = "Overflow"}},
    {&DealTerms::moneyFactor,
     "1e306",
     {.interestRate = 1e306 * 24, .moneyFactor = 1e306},
     "1000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "0000000000000000000000000000000000.00000",
     {.follower = &DealTerms::interestRate, .followerShown = "Overflow"}},
    // Digits past the 17th significant one are read as zeros: a note where they would show.
    {&DealTerms::price,
     "111111111111111111111111111111",
     {.price = 111111111111111111111111111111.0},
     "111111111111111110000000000000.00",
     {.kind = K::DigitsDropped, .quoted = "11111111111111111111...", .digitsKept = 17}},
    {&DealTerms::price,
     "123456789012345678",
     {.price = 123456789012345678.0},
     "123456789012345680.00",
     {.kind = K::DigitsDropped, .quoted = "123456789012345678", .digitsKept = 17}},
    {&DealTerms::price,
     "1234567890.12345678901",
     {.price = 1234567890.12345678901},
     "1234567890.12",
     {}},
    {&DealTerms::price,
     "12345678901234567890e-10",
     {.price = 1234567890.123456789},
     "1234567890.12",
     {}},
    {&DealTerms::price, "100000000000000000000", {.price = 1e20}, "100000000000000000000.00", {}},
    // Digits other than 0 to 9 are not read, and never silently.
    {&DealTerms::price,
     "\uFF12\uFF15\uFF10\uFF10\uFF10",
     {},
     "",
     {.kind = K::OtherDigits, .quoted = "\uFF12\uFF15\uFF10\uFF10\uFF10"}},
    {&DealTerms::residual, "-\u0663", {}, "", {.kind = K::OtherDigits, .quoted = "-\u0663"}},
    {&DealTerms::price,
     "25\uFF10\uFF10\uFF10",
     {.price = 25},
     "25.00",
     {.kind = K::LeftOut,
      .quoted = "25",
      .leftOut = "\uFF10\uFF10\uFF10",
      .advice = A::OtherDigits}},
    // A quote is cut after 20 characters, never inside one.
    {&DealTerms::price,
     "\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC"
     "\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC5",
     {},
     "",
     {.kind = K::NoFigure,
      .quoted = "\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC"
                "\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC..."}},
    {&DealTerms::term,
     "4294967332",
     {.term = 2147483647},
     "2147483647",
     {.kind = K::TooLarge, .quoted = "4294967332", .shown = "2147483647"}},
};

class CommitOne : public testing::TestWithParam<Entry> {};

TEST_P(CommitOne, StoresBoundsWritesBackAndSaysWhatItTook) {
    const Entry& entry = GetParam();
    Page page;
    page.Type(entry.field, entry.typed);
    EXPECT_EQ(page.deal, entry.stored);
    EXPECT_EQ(page.inputs[entry.field], entry.shown);
    EXPECT_EQ(page.note, entry.note);
}

INSTANTIATE_TEST_SUITE_P(Entries, CommitOne, testing::ValuesIn(kEntries));

// The results of `terms` in the tests' own number text (a fault in the program's would show).
std::array<std::string, std::size(kResults)> ReferenceResultTexts(const DealTerms& terms) {
    const DealResults results = Recalculate(terms);
    std::array<std::string, std::size(kResults)> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = reference::ReferenceFormat(results.*kResults[i], 2);
    }
    return texts;
}

// A commit writes its own field and the figure that follows it, and nothing else, and gives the
// results of the deal it returns.
TEST(Commit, RewritesItsFieldAndItsFollowerAndGivesTheResultsOfTheNewDeal) {
    const struct {
        InputField field;
        std::vector<InputField> written;
    } kCommits[] = {
        {&DealTerms::price, {&DealTerms::price}},
        {&DealTerms::downPayment, {&DealTerms::downPayment}},
        {&DealTerms::usageTax, {&DealTerms::usageTax}},
        {&DealTerms::term, {&DealTerms::term}},
        {&DealTerms::interestRate, {&DealTerms::interestRate, &DealTerms::moneyFactor}},
        {&DealTerms::moneyFactor, {&DealTerms::interestRate, &DealTerms::moneyFactor}},
        {&DealTerms::residual, {&DealTerms::residual}},
    };
    for (const auto& commit : kCommits) {
        const Entered entered = Commit(test::WorkedExample(), "", commit.field, "12");
        std::vector<InputField> written;
        for (std::size_t i = 0; i < kInputCount; ++i) {
            if (entered.inputs.values[i]) written.push_back(InputField::At(i));
        }
        EXPECT_EQ(written, commit.written) << commit.field.Index();
        EXPECT_EQ(entered.results.InOrder(), ReferenceResultTexts(entered.terms))
            << commit.field.Index();
    }
}

TEST(Commit, TheShownRoundedFigureIsStoredWhenItsTextIsCommitted) {
    Page page;
    page.Type(&DealTerms::price, "19999.999");
    page.Retype(&DealTerms::price);
    EXPECT_EQ(page.deal.price, 20000.0);

    page.Type(&DealTerms::price, "1e400");
    page.Retype(&DealTerms::price);  // "Overflow" holds no figure
    EXPECT_EQ(page.deal.price, 0.0);
    EXPECT_EQ(page.inputs[&DealTerms::price], "");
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

// 0x1.5555555555555p-5: 24 times its significand is 2^57 - 8, nearer to 2^57 than any other
// multiple of 24.
constexpr ExactBinary kNearestToOneTwentyFourth{0x15555555555555, -57};

// Rates whose factor shows differently when the rate is divided by 24 instead of multiplied by
// the double nearest 1/24: 1.50 / 2400 is 0.000625 and 0.42 / 2400 is 0.000175, each exactly a
// half of the fifth decimal, so the factor's last bit decides the shown digit.
TEST(Commit, RateTimesNearestOneTwentyFourthDecidesTheShownFactor) {
    const struct {
        const char* rateTyped;
        const char* moneyFactorShown;
    } kRates[] = {{"1.50", "0.00062"}, {"0.42", "0.00017"}};
    for (const auto& rate : kRates) {
        Page page;
        page.Type(&DealTerms::interestRate, rate.rateTyped);
        EXPECT_EQ(page.inputs[&DealTerms::moneyFactor], rate.moneyFactorShown) << rate.rateTyped;
    }
}

// Every two-decimal rate from 0.01 % to 100.00 %: the factor stored is the stored rate times the
// double nearest 1/24, to the last bit, worked out in integers, and its text is that factor's
// five-decimal text as the slow reference writes it.
TEST(Commit, EveryTwoDecimalRateGivesTheExactMoneyFactor) {
    Page page;
    std::vector<std::string> wrongFactor;
    std::vector<std::string> wrongText;
    for (int hundredths = 1; hundredths <= 10000; ++hundredths) {
        const std::string typed = std::to_string(hundredths / 100) + "." +
                                  std::to_string(hundredths % 100 / 10) +
                                  std::to_string(hundredths % 10);
        page.Type(&DealTerms::interestRate, typed);
        const ExactBinary expected =
            NearestDoubleToProduct(ExactValue(page.deal.interestRate), kNearestToOneTwentyFourth);
        const ExactBinary stored = ExactValue(page.deal.moneyFactor);
        if (stored.significand != expected.significand || stored.exponent != expected.exponent) {
            wrongFactor.push_back(typed);
        }
        const std::string expectedText = reference::ReferenceFormat(
            std::ldexp(static_cast<double>(expected.significand), expected.exponent), 5);
        if (page.inputs[&DealTerms::moneyFactor] != expectedText) {
            wrongText.push_back(typed + " % shows " + page.inputs[&DealTerms::moneyFactor] +
                                " instead of " + expectedText);
        }
    }
    EXPECT_TRUE(wrongFactor.empty()) << wrongFactor.size() << " rates store another factor, "
                                     << "the first " << (wrongFactor.empty() ? "" : wrongFactor[0]);
    EXPECT_TRUE(wrongText.empty()) << wrongText.size() << " rates show another factor, the first "
                                   << (wrongText.empty() ? "" : wrongText[0]);
}

TEST(Commit, InterestRateSetsTheMoneyFactorAndItsMemory) {
    Page page;
    page.Type(&DealTerms::interestRate, "6");
    EXPECT_EQ(page.inputs[&DealTerms::moneyFactor], "0.00250");
    EXPECT_EQ(page.moneyFactorText, "0.00250");

    page.Type(&DealTerms::interestRate, "100");
    EXPECT_EQ(page.deal.interestRate, 1.0);
    EXPECT_EQ(page.inputs[&DealTerms::interestRate], "100.00");
    EXPECT_EQ(page.inputs[&DealTerms::moneyFactor], "0.04167");

    page.Type(&DealTerms::interestRate, "100.01");
    EXPECT_EQ(page.deal.interestRate, 0.0);
    EXPECT_EQ(page.deal.moneyFactor, 0.0);
    EXPECT_EQ(page.inputs[&DealTerms::interestRate], "");
    EXPECT_EQ(page.inputs[&DealTerms::moneyFactor], "");
}

// 7.5 % gives a money factor of 0.0031249999999999997, shown as 0.00312. Only a different text
// in the money factor field may replace the exact factor by the shown one, whether the page
// wrote the factor just now or when it opened.
TEST(Commit, TheMoneyFactorTextWrittenKeepsTheExactFactor) {
    const struct {
        const char* moneyFactorTyped;
        const char* rateShown;
    } kTypings[] = {{"0.00312", "7.50"}, {".00312", "7.49"}};
    for (const bool reopened : {false, true}) {
        for (const auto& typing : kTypings) {
            Page page;
            page.Type(&DealTerms::interestRate, "7.5");
            if (reopened) page = Page(page.deal);
            EXPECT_EQ(page.deal.moneyFactor, 0.0031249999999999997);
            EXPECT_EQ(page.inputs[&DealTerms::moneyFactor], "0.00312");
            page.Type(&DealTerms::moneyFactor, typing.moneyFactorTyped);
            EXPECT_EQ(page.inputs[&DealTerms::interestRate], typing.rateShown)
                << typing.moneyFactorTyped << (reopened ? " after opening" : "");
            EXPECT_EQ(page.note, EntryNote{});
        }
    }
}

TEST(Commit, TheRateThatAMoneyFactorSetsIsBoundedOnlyWhenTheRateIsCommitted) {
    Page page;
    page.Type(&DealTerms::moneyFactor, "0.05");
    EXPECT_EQ(page.deal.interestRate, 0.05 * 24);
    EXPECT_EQ(page.inputs[&DealTerms::interestRate], "120.00");
    EXPECT_EQ(page.note, EntryNote{});
    page.Retype(&DealTerms::interestRate);
    EXPECT_EQ(page.deal.interestRate, 0.0);
    EXPECT_EQ(page.deal.moneyFactor, 0.0);
    EXPECT_EQ(page.inputs[&DealTerms::interestRate], "");
    EXPECT_EQ(page.inputs[&DealTerms::moneyFactor], "");
    EXPECT_EQ(page.note, (EntryNote{.kind = K::OutOfRange,
                                    .quoted = "120.00",
                                    .highest = "100",
                                    .follower = &DealTerms::moneyFactor}));
}

TEST(Commit, TheMoneyFactorMemoryHoldsTheTypedTextNotTheShownOne) {
    Page page;
    page.Type(&DealTerms::moneyFactor, ".0025");
    EXPECT_EQ(page.inputs[&DealTerms::moneyFactor], "0.00250");
    EXPECT_EQ(page.inputs[&DealTerms::interestRate], "6.00");
    EXPECT_EQ(page.moneyFactorText, ".0025");
    page.Retype(&DealTerms::moneyFactor);
    EXPECT_EQ(page.moneyFactorText, "0.00250");
    EXPECT_EQ(page.deal.moneyFactor, 0.0025);

    page.Type(&DealTerms::moneyFactor, "0.0031249");
    EXPECT_EQ(page.inputs[&DealTerms::moneyFactor], "0.00312");
    EXPECT_EQ(page.inputs[&DealTerms::interestRate], "7.50");
    page.Retype(&DealTerms::moneyFactor);
    EXPECT_EQ(page.inputs[&DealTerms::interestRate], "7.49");
}

TEST(Commit, ANegativeMoneyFactorEmptiesBothFields) {
    Page page;
    page.Type(&DealTerms::interestRate, "7");
    page.Type(&DealTerms::moneyFactor, "-0.002");
    EXPECT_EQ(page.deal.moneyFactor, 0.0);
    EXPECT_EQ(page.deal.interestRate, 0.0);
    EXPECT_EQ(page.inputs[&DealTerms::moneyFactor], "");
    EXPECT_EQ(page.inputs[&DealTerms::interestRate], "");
}

TEST(Open, ShowsTheDealInCanonicalTextAndRemembersTheMoneyFactorItWrites) {
    DealTerms deal = test::WorkedExample();
    deal.downPayment = 0;
    deal.term = 1200;
    const Page page(deal);
    PerInput<std::string> expected;
    expected[&DealTerms::price] = "20000.00";
    expected[&DealTerms::downPayment] = "";
    expected[&DealTerms::usageTax] = "8.00";
    expected[&DealTerms::term] = "1200";
    expected[&DealTerms::interestRate] = "7.00";
    expected[&DealTerms::moneyFactor] = "0.00292";
    expected[&DealTerms::residual] = "10000.00";
    EXPECT_EQ(page.inputs, expected);
    EXPECT_EQ(page.moneyFactorText, "0.00292");
    EXPECT_EQ(page.deal, deal);
    EXPECT_EQ(page.results.InOrder(), ReferenceResultTexts(deal));
    EXPECT_EQ(Open(test::WorkedExample()).results.InOrder(), test::WorkedExampleResults());
}

// The worked example typed field by field, as a person would, is the worked example's deal and
// shows its results.
TEST(Commit, TypingTheWorkedExampleEntersItsDeal) {
    Page page;
    page.Type(&DealTerms::price, "20000");
    page.Type(&DealTerms::downPayment, "2000");
    page.Type(&DealTerms::usageTax, "8");
    page.Type(&DealTerms::term, "36");
    page.Type(&DealTerms::interestRate, "7");
    page.Type(&DealTerms::residual, "10000");
    EXPECT_EQ(page.deal, test::WorkedExample());
    EXPECT_EQ(page.results.InOrder(), test::WorkedExampleResults());
}

}  // namespace
}  // namespace zendral
