#include "calc/deal.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "calc/entry.h"
#include "tests/calc/worked_example.h"

namespace zendral {
namespace {

using test::WorkedExample;

using Texts = std::array<std::string, std::size(kResults)>;

struct DealCase {
    const char* name;
    DealTerms terms;
    Texts shown;  // lease payment, depreciation, lease fee, lease tax, lease total, loan payment,
                  // loan total
};

DealTerms With(DealTerms t, void (*change)(DealTerms&)) {
    change(t);
    return t;
}

const DealCase kCases[] = {
    {"StartUpRecordShowsNothing", DealTerms{}, {"", "", "", "", "", "", ""}},
    {"WorkedExample", WorkedExample(), test::WorkedExampleResults()},
    {"NoResidualEmptiesLeaseSide",
     With(WorkedExample(), [](DealTerms& t) { t.residual = 0; }),
     {"", "", "", "", "", "555.79", "22008.36"}},
    {"NoMoneyFactorKeepsOnlyDepreciation",
     With(WorkedExample(), [](DealTerms& t) { t.moneyFactor = 0; }),
     {"", "222.22", "", "", "", "555.79", "22008.36"}},
    {"NoTermLeavesLeaseFeeAndDownPaymentAsTotal",
     With(WorkedExample(),
          [](DealTerms& t) {
              t.term = 0;
              t.moneyFactor = 0.003;
          }),
     {"90.72", "", "84.00", "6.72", "2000.00", "", ""}},
    {"NoTermAndNoDownPaymentLeavesTotalEmpty",
     With(WorkedExample(),
          [](DealTerms& t) {
              t.term = 0;
              t.downPayment = 0;
          }),
     {"94.50", "", "87.50", "7.00", "", "", ""}},
    // One month: the whole depreciation falls in it, and the loan is repaid with one month's
    // interest (18 000 * (1 + 0.07 / 12)).
    {"OneMonthTerm",
     With(WorkedExample(), [](DealTerms& t) { t.term = 1; }),
     {"8728.20", "8000.00", "81.67", "646.53", "10728.20", "18105.00", "20105.00"}},
    // Without a price the down payment and the residual alone would give a depreciation of
    // -333.33, a lease fee and a negative loan payment; the price guards leave all empty.
    {"NoPriceEmptiesEveryResult",
     With(WorkedExample(), [](DealTerms& t) { t.price = 0; }),
     {"", "", "", "", "", "", ""}},
    // (10000.01 - 0.01 - 1073.79) / 2 is 4463.105 exactly, so the last bit of the difference
    // decides the cent: the down payment is subtracted first, then the residual. Subtracting
    // their sum, or the residual first, shows 4463.11.
    {"DepreciationSubtractsDownPaymentThenResidual",
     DealTerms{.price = 10000.01, .downPayment = 0.01, .term = 2, .residual = 1073.79},
     {"", "4463.10", "", "", "", "", ""}},
    // 750 + 18.333... + 3.841666... is 772.175 exactly, so the last bit of the sum decides the
    // cent: tax plus fee, then the depreciation. Either other grouping shows 772.18.
    {"LeasePaymentAddsTaxAndFeeThenDepreciation",
     DealTerms{.price = 10000,
               .usageTax = 0.005,
               .term = 12,
               .interestRate = 0.04,
               .moneyFactor = 0.04 * (1.0 / 24.0),
               .residual = 1000},
     {"772.17", "750.00", "18.33", "3.84", "9266.10", "851.50", "10217.99"}},
    {"NoInterestEmptiesLoanSide",
     With(WorkedExample(), [](DealTerms& t) { t.interestRate = 0; }),
     {"328.20", "222.22", "81.67", "24.31", "13815.20", "", ""}},
    {"ResidualAboveFinancedAmountGoesNegative",
     With(WorkedExample(),
          [](DealTerms& t) {
              t.downPayment = 15000;
              t.moneyFactor = 0.003;
          }),
     {"-101.40", "-138.89", "45.00", "-7.51", "", "154.39", "20557.88"}},
    {"DownPaymentAbovePriceGivesNegativeLoanPayment",
     With(WorkedExample(),
          [](DealTerms& t) {
              t.downPayment = 25000;
              t.residual = 0;
          }),
     {"", "", "", "", "", "-154.39", ""}},
    {"DownPaymentEqualToPriceGivesNoLoan",
     With(WorkedExample(),
          [](DealTerms& t) {
              t.downPayment = 20000;
              t.residual = 0;
          }),
     {"", "", "", "", "", "", ""}},
    // 1 + i rounds to 1: the payment is the amount over the months, to the cent.
    {"RateTooSmallToMoveOnePlusIRepaysTheAmountOverTheMonths",
     With(WorkedExample(),
          [](DealTerms& t) {
              t.interestRate = 1e-300;
              t.residual = 0;
          }),
     {"", "", "", "", "", "500.00", "20000.00"}},
    {"RateOfATrillionthOfAPercent",
     With(WorkedExample(),
          [](DealTerms& t) {
              t.interestRate = 1e-14;
              t.residual = 0;
          }),
     {"", "", "", "", "", "500.00", "20000.00"}},
    {"PriceBeyondDoubleRange",
     With(WorkedExample(), [](DealTerms& t) { t.price = std::numeric_limits<double>::infinity(); }),
     {"Overflow", "Overflow", "Overflow", "Overflow", "Overflow", "Overflow", "Overflow"}},
    {"NaNFailsEveryGuard",
     With(WorkedExample(),
          [](DealTerms& t) { t.price = std::numeric_limits<double>::quiet_NaN(); }),
     {"", "", "", "", "", "", ""}},
};

class RecalculateShows : public testing::TestWithParam<DealCase> {};

TEST_P(RecalculateShows, EveryResultField) {
    const DealCase& c = GetParam();
    EXPECT_EQ(ResultTexts(Recalculate(c.terms)).InOrder(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Deals, RecalculateShows, testing::ValuesIn(kCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(Recalculate, FailedGuardIsExactlyZero) {
    const DealResults r = Recalculate(DealTerms{});
    for (std::size_t i = 0; i < std::size(kResults); ++i) {
        const double v = r.*kResults[i];
        EXPECT_EQ(v, 0.0) << "result " << i;
        EXPECT_FALSE(std::signbit(v)) << "result " << i;
    }
}

std::uint64_t Bits(double v) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// The loan payment to the last bit, as the host's correctly rounding pow gives it. The same
// bits are expected from every build, whatever its C library's pow.
TEST(Recalculate, LoanPaymentIsTheSameToTheLastBitInEveryBuild) {
    struct {
        double rate;
        std::int32_t term;
        std::uint64_t bits;
    } const kLoans[] = {
        {0.07, 36, 0x40815e4d4c811c3fULL},  {0.049, 60, 0x40752dbb09b9085eULL},
        {0.129, 72, 0x4076862735b216a0ULL}, {0.0001, 360, 0x404909a1a7cafd79ULL},
        {0.25, 480, 0x4077704d48a8940dULL},
    };
    for (const auto& loan : kLoans) {
        DealTerms t;
        t.price = 20000;
        t.downPayment = 2000;
        t.interestRate = loan.rate;
        t.term = loan.term;
        EXPECT_EQ(Bits(Recalculate(t).loanPayment), loan.bits)
            << "rate " << loan.rate << " term " << loan.term;
    }
}

// At every rate above zero, however small, the payment is within a thousandth of a cent of the
// exact one (the references are worked out in 800-digit decimals from the double the program holds
// as the monthly rate). Where the formula as written is that accurate its bits stand (the test
// above); below, 1 + i loses the rate's digits and the payment comes from the annuity factor.
TEST(Recalculate, LoanPaymentIsRightToAThousandthOfACentAtEveryRate) {
    struct {
        double rate;
        std::int32_t term;
        double payment;
    } const kLoans[] = {
        {1e-300, 1, 18000.0},
        {1e-300, 36, 500.0},
        {1e-300, 1200, 15.0},
        {1e-17, 360, 50.00000000000001},
        {1e-16, 36, 500.00000000000006},
        {1e-14, 1, 18000.000000000015},
        {1e-14, 36, 500.00000000000773},
        {1e-12, 360, 50.00000000075208},
        {1e-12, 2147483647, 8.382653197812405e-06},
        {1e-10, 1200, 15.0000000750625},
        {1e-09, 36, 500.0000007708333},
        {1e-08, 1200, 15.00000750625125},
        {1e-07, 360, 50.00007520837083},
        {1e-06, 36, 500.00077083370803},
        {1e-06, 2147483647, 0.0014999999999999998},
        {1e-05, 1200, 15.00750749999859},
        {0.0001, 1, 18000.15},
        {0.0001, 1200, 15.075187499184034},
        {0.001, 360, 50.75583309191627},
        {0.07, 2147483647, 105.0},
    };
    for (const auto& loan : kLoans) {
        DealTerms t;
        t.price = 20000;
        t.downPayment = 2000;
        t.interestRate = loan.rate;
        t.term = loan.term;
        EXPECT_NEAR(Recalculate(t).loanPayment, loan.payment, 1e-5)
            << "rate " << loan.rate << " term " << loan.term;
    }
}

// The totals to the last bit. Each is months * payment + down payment; a build that fuses the
// multiply and the add into one FMA (floating-point contraction, on a CPU with FMA) moves every
// one of these by a bit, and the printed cents could follow.
TEST(Recalculate, TotalsAreTheSameToTheLastBitInEveryBuild) {
    struct {
        double price;
        double downPayment;
        std::int32_t term;
        double interestRate;
        double moneyFactor;
        double residual;
        std::uint64_t leaseTotalBits;
        std::uint64_t loanTotalBits;
    } const kDeals[] = {
        {18999, 3000, 24, 0.029, 0.0021, 12500.75, 0x40c0323305b39e28ULL, 0x40d307b195555962ULL},
        {24500, 3000, 36, 0.029, 0.0021, 21000, 0x40bb463147ae147aULL, 0x40d8e0b0c0f0fe10ULL},
        {18999, 5000, 36, 0.069, 0.00125, 9000, 0x40c667b557a786c2ULL, 0x40d40e7a78000a38ULL},
        {55999.99, 5000, 72, 0.069, 0.00125, 9000, 0x40eb438fa03bc4d2ULL, 0x40f0763c3c46af8aULL},
    };
    for (const auto& deal : kDeals) {
        DealTerms t;
        t.price = deal.price;
        t.downPayment = deal.downPayment;
        t.usageTax = 0.0725;
        t.term = deal.term;
        t.interestRate = deal.interestRate;
        t.moneyFactor = deal.moneyFactor;
        t.residual = deal.residual;
        const DealResults r = Recalculate(t);
        EXPECT_EQ(Bits(r.leaseTotal), deal.leaseTotalBits) << "price " << deal.price;
        EXPECT_EQ(Bits(r.loanTotal), deal.loanTotalBits) << "price " << deal.price;
    }
}

}  // namespace
}  // namespace zendral
