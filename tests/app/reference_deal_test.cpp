// The random sessions' own working of the deal, on the figures that the documentation gives.
#include "tests/support/reference_deal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/calc/worked_example.h"

namespace zendral::reference {
namespace {

std::vector<std::string> ResultTexts(const DealTerms& terms) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < std::size(kResults); ++i) {
        std::string expected;
        ResultShownRight(terms, i, "", &expected);
        texts.push_back(expected);
    }
    return texts;
}

TEST(ReferenceDeal, WorksOutTheDocumentedResults) {
    const auto worked = test::WorkedExampleResults();
    EXPECT_EQ(ResultTexts(test::WorkedExample()),
              std::vector<std::string>(worked.begin(), worked.end()));
    // No length: the lease fee, its tax and the payment stand, the total is the down payment.
    EXPECT_EQ(ResultTexts({20000, 2000, 0.08, 0, 0.07, 0.003, 10000}),
              (std::vector<std::string>{"90.72", "", "84.00", "6.72", "2000.00", "", ""}));
    // A residual above the price less the down payment.
    EXPECT_EQ(ResultTexts({20000, 15000, 0.08, 36, 0, 0.003, 10000}),
              (std::vector<std::string>{"-101.40", "-138.89", "45.00", "-7.51", "", "", ""}));
    // At a rate far below a cent a year the payment is the amount over the months.
    EXPECT_EQ(ResultTexts({18000, 0, 0, 36, 1e-14, 0, 0})[5], "500.00");
}

TEST(ReferenceDeal, TakesATextAsTheDocumentationSays) {
    const struct {
        InputField field;
        const char* text;
        double DealTerms::*figure;
        double kept;
    } kEntries[] = {
        {&DealTerms::price, "25,000", &DealTerms::price, 25},
        {&DealTerms::price, "-500", &DealTerms::price, 0},
        {&DealTerms::price, "$100", &DealTerms::price, 0},
        {&DealTerms::usageTax, "10000", &DealTerms::usageTax, 100},
        {&DealTerms::usageTax, "10000.01", &DealTerms::usageTax, 0},
        {&DealTerms::interestRate, "100.01", &DealTerms::interestRate, 0},
        {&DealTerms::moneyFactor, "0.05", &DealTerms::interestRate, 0.05 * 24},
    };
    for (const auto& entry : kEntries) {
        KeptDeal kept = KeptDeal::Opened({});
        CommitText(kept, entry.field, entry.text);
        EXPECT_EQ(kept.terms.*entry.figure, entry.kept) << entry.text;
    }
    KeptDeal kept = KeptDeal::Opened({});
    CommitText(kept, &DealTerms::interestRate, "6");
    EXPECT_EQ(kept.moneyFactorText, "0.00250");
    CommitText(kept, &DealTerms::interestRate, "7.5");
    EXPECT_EQ(kept.moneyFactorText, "0.00312");
    CommitText(kept, &DealTerms::moneyFactor, "0.00312");  // the text it shows: kept unrounded
    EXPECT_EQ(ShownInput(kept.terms, &DealTerms::interestRate), "7.50");
    CommitText(kept, &DealTerms::moneyFactor, ".00312");
    EXPECT_EQ(ShownInput(kept.terms, &DealTerms::interestRate), "7.49");
    CommitText(kept, &DealTerms::term, "36.5");
    EXPECT_EQ(kept.terms.term, 36);
    CommitText(kept, &DealTerms::term, "99999999999");
    EXPECT_EQ(kept.terms.term, 2147483647);
    CommitText(kept, &DealTerms::term, "-12");
    EXPECT_EQ(kept.terms.term, 0);
}

}  // namespace
}  // namespace zendral::reference
