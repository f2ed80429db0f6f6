#include "tests/support/reference_deal.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "tests/calc/number_text_reference.h"

namespace zendral::reference {
namespace {

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A number as hi + lo, |lo| at most half an ulp of hi: some 106 bits.
struct DoubleDouble {
    double hi = 0.0;
    double lo = 0.0;
};

DoubleDouble TwoSum(double a, double b) {
    const double sum = a + b;
    const double bPart = sum - a;
    return {sum, (a - (sum - bPart)) + (b - bPart)};
}

DoubleDouble QuickTwoSum(double a, double b) {
    const double sum = a + b;
    return {sum, b - (sum - a)};
}

// Dekker's product: exact, given that no multiply is fused (the build turns contraction off).
DoubleDouble TwoProduct(double a, double b) {
    constexpr double kSplitter = 134217729.0;  // 2^27 + 1
    const auto split = [](double x) {
        const double scaled = kSplitter * x;
        const double high = scaled - (scaled - x);
        return DoubleDouble{high, x - high};
    };
    const DoubleDouble x = split(a);
    const DoubleDouble y = split(b);
    const double product = a * b;
    const double error = ((x.hi * y.hi - product) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo;
    return {product, error};
}

DoubleDouble Multiply(DoubleDouble a, DoubleDouble b) {
    DoubleDouble product = TwoProduct(a.hi, b.hi);
    product.lo += a.hi * b.lo + a.lo * b.hi;
    return QuickTwoSum(product.hi, product.lo);
}

// (1 + rate)^months, 1 + rate taken exactly, by squaring; for (1 + rate)^months up to about
// e^600, where no square overflows.
DoubleDouble PowerOfOnePlus(double rate, std::int64_t months) {
    DoubleDouble base = TwoSum(1.0, rate);
    DoubleDouble power{1.0, 0.0};
    for (std::int64_t left = months;;) {
        if (left & 1) power = Multiply(power, base);
        left >>= 1;
        if (left == 0) return power;
        base = Multiply(base, base);
    }
}

// The level payment that repays `owed` over `months` at `monthlyRate` (both above 0):
// owed * i / (1 - (1 + i)^-n), to some 15 digits whatever the rate.
double LevelPayment(double owed, double monthlyRate, std::int64_t months) {
    const double n = static_cast<double>(months);
    const double growth = n * std::log1p(monthlyRate);
    if (growth > 600.0) return owed * monthlyRate;  // (1 + i)^-n is below 1e-260
    if (n * monthlyRate < 1e-6) {
        // (1 + i)^n - 1 = i * S, S = n (1 + (n - 1) i / 2 + (n - 1)(n - 2) i^2 / 6 + ...), and the
        // payment owed * i * (1 + i)^n / ((1 + i)^n - 1) is owed * (1 + i S) / S.
        double term = 1.0;
        double sum = 1.0;
        for (int k = 1; k < 60 && term > 1e-22; ++k) {
            term *= (n - k) / (k + 1) * monthlyRate;
            sum += term;
        }
        const double share = n * sum;
        return owed * (1.0 + monthlyRate * share) / share;
    }
    const DoubleDouble power = PowerOfOnePlus(monthlyRate, months);
    const DoubleDouble less = TwoSum(power.hi, -1.0);
    const double grown = less.hi + (less.lo + power.lo);  // (1 + i)^n - 1
    const double denominator = grown / (power.hi + power.lo);
    return owed * monthlyRate / denominator;
}

// An input whose rules the reference has not been given: every session that reaches it fails,
// until its reading, bound and text are written here from the input's documentation.
std::logic_error UnknownInput(InputField field) {
    return std::logic_error("the reference knows no rules for input " +
                            std::to_string(field.Index()));
}

}  // namespace

KeptDeal KeptDeal::Opened(const DealTerms& deal) {
    return {deal, ShownInput(deal, &DealTerms::moneyFactor)};
}

std::int32_t ReadMonths(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && IsBlank(text[at])) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    std::int64_t magnitude = 0;
    const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        magnitude = std::min(magnitude * 10 + (text[at] - '0'), limit);
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::string ShownInput(const DealTerms& terms, InputField field) {
    if (field == &DealTerms::price) return ReferenceFormat(terms.price, 2);
    if (field == &DealTerms::downPayment) return ReferenceFormat(terms.downPayment, 2);
    if (field == &DealTerms::usageTax) return ReferenceFormat(terms.usageTax * 100.0, 2);
    if (field == &DealTerms::term) return terms.term == 0 ? "" : std::to_string(terms.term);
    if (field == &DealTerms::interestRate) return ReferenceFormat(terms.interestRate * 100.0, 2);
    if (field == &DealTerms::moneyFactor) return ReferenceFormat(terms.moneyFactor, 5);
    if (field == &DealTerms::residual) return ReferenceFormat(terms.residual, 2);
    throw UnknownInput(field);
}

void CommitText(KeptDeal& kept, InputField field, std::string_view text) {
    DealTerms& terms = kept.terms;
    // Zero outside [0, highest]: never pulled to the bound.
    const auto within = [](double figure, double highest) {
        return figure < 0.0 || figure > highest ? 0.0 : figure;
    };
    constexpr double kNoLimit = std::numeric_limits<double>::infinity();
    if (field == &DealTerms::price) {
        terms.price = within(ReferenceParse(text), kNoLimit);
    } else if (field == &DealTerms::downPayment) {
        terms.downPayment = within(ReferenceParse(text), kNoLimit);
    } else if (field == &DealTerms::residual) {
        terms.residual = within(ReferenceParse(text), kNoLimit);
    } else if (field == &DealTerms::usageTax) {
        terms.usageTax = within(ReferenceParse(text) * 0.01, 100.0);
    } else if (field == &DealTerms::term) {
        terms.term = std::max(ReadMonths(text), std::int32_t{0});
    } else if (field == &DealTerms::interestRate) {
        terms.interestRate = within(ReferenceParse(text) * 0.01, 1.0);
        terms.moneyFactor = terms.interestRate * (1.0 / 24.0);
        kept.moneyFactorText = ShownInput(terms, &DealTerms::moneyFactor);
    } else if (field == &DealTerms::moneyFactor) {
        if (text != kept.moneyFactorText) {
            terms.moneyFactor = ReferenceParse(text);
            kept.moneyFactorText = std::string(text);
        }
        terms.moneyFactor = within(terms.moneyFactor, kNoLimit);
        terms.interestRate = terms.moneyFactor * 24.0;
    } else {
        throw UnknownInput(field);
    }
}

Results Recalculate(const DealTerms& t) {
    double depreciationFee = 0.0, leaseFee = 0.0, leaseTax = 0.0, leasePayment = 0.0;
    double leaseTotal = 0.0, loanPayment = 0.0, loanTotal = 0.0;
    const double months = t.term;
    if (t.price > 0.0 && t.residual > 0.0 && t.term >= 1) {
        depreciationFee = (t.price - t.downPayment - t.residual) / months;
    }
    if (t.price > 0.0 && t.residual > 0.0 && t.moneyFactor > 0.0) {
        leaseFee = (t.price - t.downPayment + t.residual) * t.moneyFactor;
    }
    if (leaseFee > 0.0) {
        leaseTax = (leaseFee + depreciationFee) * t.usageTax;
        leasePayment = leaseTax + leaseFee + depreciationFee;
    }
    if (leasePayment > 0.0) leaseTotal = months * leasePayment + t.downPayment;
    if (t.price > 0.0 && t.interestRate > 0.0 && t.term >= 1) {
        loanPayment = LevelPayment(t.price - t.downPayment, t.interestRate * (1.0 / 12.0), t.term);
    }
    if (loanPayment > 0.0) loanTotal = months * loanPayment + t.downPayment;
    return {
        {leasePayment, depreciationFee, leaseFee, leaseTax, leaseTotal, loanPayment, loanTotal}};
}

bool ResultShownRight(const DealTerms& terms, std::size_t index, const std::string& shown,
                      std::string* expected) {
    const double value = reference::Recalculate(terms).values[index];
    const std::string text = ReferenceFormat(value, 2);
    if (expected) *expected = text;
    if (shown == text) return true;
    constexpr std::size_t kLoanPayment = 5;
    if (index < kLoanPayment || !std::isfinite(value)) return false;
    // Any text of the program's writing whose figure lies that close: a figure of 17 digits and
    // more shows its last bits.
    if (shown.empty() || shown.ends_with("Overflow")) return false;
    const double read = ReferenceParse(shown);
    constexpr double kLastBits = 1e-12;
    return ReferenceFormat(read, 2) == shown &&
           std::fabs(read - value) <= std::fabs(value) * kLastBits + 0.005;
}

}  // namespace zendral::reference
