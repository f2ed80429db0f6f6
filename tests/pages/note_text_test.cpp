// The words of every kind of note, as the person reads them: what Commit makes of a text typed
// into an empty deal, put in words by the page, against the literal sentences.
#include "pages/note_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "calc/entry.h"
#include "pages/values_fields.h"

namespace zendral {
namespace {

// One case: the field typed into, the text typed, and the sentence the page should show. An empty
// note means the text was taken as typed and there is nothing to say.
struct Worded {
    InputField field;
    const char* typed;
    const char* note;
};

// GoogleTest calls this to name a failing case, so the output shows the typed text and the field's
// name rather than the struct's raw bytes.
void PrintTo(const Worded& worded, std::ostream* os) {
    *os << "'" << worded.typed << "' in " << FieldOf(worded.field).name;
}

// Each kind of note, with its literal sentence. A left-out or quoted part longer than 20
// characters is cut to 20 and ends in "...". For example, ",222…" is quoted as a comma and
// nineteen 2s. A refused interest rate or money factor empties both fields, since each is set from
// the other.
const Worded kWorded[] = {
    {&DealTerms::price, "25,000",
     "Read as 25: ',000' was left out. Type figures without separators."},
    {&DealTerms::downPayment, "2 000",
     "Read as 2: '000' was left out. Type figures without separators."},
    {&DealTerms::interestRate, "6,5", "Read as 6: ',5' was left out. Use . for decimals."},
    {&DealTerms::term, "36.5", "Read as 36: '.5' was left out. The length is in whole months."},
    {&DealTerms::price, "1.2.3", "Read as 1.2: '.3' was left out."},
    {&DealTerms::price, "1,222222222222222222222222",
     "Read as 1: ',2222222222222222222...' was left out. Type figures without separators."},
    {&DealTerms::price, "abc",
     "'abc' does not start with a figure, so the price is now empty. Type digits, with . for "
     "decimals."},
    {&DealTerms::residual, "$100",
     "'$100' does not start with a figure, so the residual is now empty. Type digits, with . for "
     "decimals."},
    {&DealTerms::price, "-500",
     "The price must be 0 or more; -500 was not taken, so the price is now empty."},
    {&DealTerms::usageTax, "20000",
     "The usage tax must be from 0 to 10000 %; 20000 was not taken, so the usage tax is now "
     "empty."},
    {&DealTerms::usageTax, "10000.01",
     "The usage tax must be from 0 to 10000 %; 10000.01 was not taken, so the usage tax is now "
     "empty."},
    {&DealTerms::usageTax, "-5",
     "The usage tax must be from 0 to 10000 %; -5 was not taken, so the usage tax is now empty."},
    {&DealTerms::interestRate, "150",
     "The interest rate must be from 0 to 100 %; 150 was not taken, so the interest rate and the "
     "money factor are now empty."},
    {&DealTerms::term, "-12",
     "The length must be 0 months or more; -12 was not taken, so the length is now empty."},
    {&DealTerms::moneyFactor, "-0.001",
     "The money factor must be 0 or more; -0.001 was not taken, so the money factor and the "
     "interest rate are now empty."},
    {&DealTerms::price, "1e400", "1e400 is too large a figure: the price shows Overflow."},
    {&DealTerms::moneyFactor, "1e400",
     "1e400 is too large a figure: the money factor shows Overflow. The interest rate that this "
     "money factor gives is too large a figure: it shows Overflow."},
    {&DealTerms::moneyFactor, "1e306",
     "The interest rate that this money factor gives is too large a figure: it shows Overflow."},
    {&DealTerms::price, "111111111111111111111111111111",
     "Only the first 17 digits of 11111111111111111111... count: the digits after them are read as "
     "zeros."},
    {&DealTerms::price, "123456789012345678",
     "Only the first 17 digits of 123456789012345678 count: the digits after them are read as "
     "zeros."},
    {&DealTerms::price, "\uFF12\uFF15\uFF10\uFF10\uFF10",
     "'\uFF12\uFF15\uFF10\uFF10\uFF10' is written in other digits than 0 to 9, so the price is now "
     "empty. Type the digits 0 to 9."},
    {&DealTerms::residual, "-\u0663",
     "'-\u0663' is written in other digits than 0 to 9, so the residual is now empty. Type the "
     "digits 0 to 9."},
    {&DealTerms::price, "25\uFF10\uFF10\uFF10",
     "Read as 25: '\uFF10\uFF10\uFF10' was left out. Type the digits 0 to 9."},
    {&DealTerms::price,
     "\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC"
     "\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC5",
     "'\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC"
     "\u20AC\u20AC\u20AC\u20AC\u20AC...' does not start with a figure, so the price is now empty. "
     "Type digits, with . for decimals."},
    {&DealTerms::term, "4294967332",
     "4294967332 is too large a figure: the length shows 2147483647."},
    // A quote that holds what stands for a part of a sentence in the string table is quoted as
    // typed (a fill that replaced again would put the field's name in it).
    {&DealTerms::downPayment, "%2%1",
     "'%2%1' does not start with a figure, so the down payment is now empty. Type digits, with . "
     "for decimals."},
    // Taken as typed: nothing to say.
    {&DealTerms::price, "100 EUR", ""},
    {&DealTerms::term, "36.00", ""},
};

// No shared state: each case commits into a fresh empty deal.
class NoteWords : public testing::TestWithParam<Worded> {};

TEST_P(NoteWords, AreWholeSentencesWithTheFieldsNameAndWhatWasTyped) {
    const Worded& worded = GetParam();
    // Starting from an empty deal and empty money factor text, every note comes from the typed
    // text alone and never from a figure the field held before.
    const Entered entered = Commit(DealTerms{}, "", worded.field, worded.typed);
    // Compares the whole sentence, so a wrong field name, quote, cut or ending fails the case. An
    // empty expected note requires NoteText to give an empty string.
    EXPECT_EQ(NoteText(worded.field, entered.note), worded.note);
}

// One test per entry of kWorded, each named through PrintTo.
INSTANTIATE_TEST_SUITE_P(EveryKind, NoteWords, testing::ValuesIn(kWorded));

// A money factor that sets a rate above 100 %, then the rate committed as it shows: the refusal
// names the shown rate and both fields emptied.
TEST(NoteWords, ARateSetByTheMoneyFactorIsRefusedInTheWordsOfTheRate) {
    // A money factor of 0.05 sets a shown rate of 120.00, above the rate's 100 % limit. The rate
    // is then refused when it is committed as it shows.
    const Entered set = Commit(DealTerms{}, "", &DealTerms::moneyFactor, "0.05");
    // ASSERT, not EXPECT: the refusal below quotes this exact text, so without it the second
    // commit would test something else.
    ASSERT_EQ(set.inputs[&DealTerms::interestRate], "120.00");
    // The second commit starts from the deal and money factor text the first one left, so the
    // refusal has a money factor to empty as well. The rate text is the field's shown string,
    // unchanged.
    const Entered refused = Commit(set.terms, set.moneyFactorText, &DealTerms::interestRate,
                                   *set.inputs[&DealTerms::interestRate]);
    // The note quotes the rate as shown ("120.00"), not as a figure the person never typed.
    EXPECT_EQ(NoteText(&DealTerms::interestRate, refused.note),
              "The interest rate must be from 0 to 100 %; 120.00 was not taken, so the interest "
              "rate and the money factor are now empty.");
}

}  // namespace
}  // namespace zendral
