/*
 * Checks AccuratePow and AnnuityFactor against correctly rounded references, measuring error in
 * units in the last place. OrderedBits maps doubles onto an integer line so that UlpDistance is a
 * plain subtraction, and FromBits rebuilds exact expected values from stored bit patterns. The
 * random comparison with the host pow runs only on glibc.
 */
#include "calc/power.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace zendral {
namespace {

// Negative doubles have the sign bit set and read as negative integers that grow with magnitude;
// subtracting them from the minimum flips that order. So -0.0 and +0.0 both map to 0, and
// neighbouring doubles differ by 1, even across zero.
std::int64_t OrderedBits(double v) {
    std::int64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b < 0 ? std::numeric_limits<std::int64_t>::min() - b : b;
}

// Counts the representable doubles between a and b, for example 1 between 1.0 and the next double
// up.
std::int64_t UlpDistance(double a, double b) {
    const std::int64_t d = OrderedBits(a) - OrderedBits(b);
    return d < 0 ? -d : d;
}

double FromBits(std::uint64_t bits) {
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// Correctly rounded results (taken from the host's glibc pow, which stays within one unit).
// The Windows C runtime misses several of these by hundreds of units.
TEST(AccuratePow, WholeExponentsWithinOneUnitOfTheCorrectResult) {
    struct {
        double base;
        double exponent;
        // The expected result as raw bits. For instance, {2, -1074} expects bits 1, the smallest
        // subnormal.
        std::uint64_t bits;
    } const kCases[] = {
        {0x1.017e4b17e4b18p+0, -36, 0x3fe9f45bdb8b78b5ULL},
        {0x1.02c083126e979p+0, -72, 0x3fdda2ff59c8dd52ULL},
        {0x1.000000044b83p+0, -2147483647, 0x3fbde5236149c4f2ULL},
        {0x1.000001ad7f29bp+0, 1000000, 0x3ff1aec7b1e2b426ULL},
        {0x1.8p+0, -1000, 0x1b606bdc6f923b3bULL},
        {0x1p+1, -1074, 0x0000000000000001ULL},
        {0x1.0555555555555p+0, -480, 0x3f0a60d2dc01816aULL},
        {0x1.8p+1, 40, 0x43e517168a4523fdULL},
        {0x1.ff7ced916872bp-1, 12345, 0x3ed22391fb94567eULL},
    };
    for (const auto& c : kCases) {
        EXPECT_LE(UlpDistance(AccuratePow(c.base, c.exponent), FromBits(c.bits)), 1)
            << std::hexfloat << c.base << " ^ " << std::defaultfloat << c.exponent;
    }
}

TEST(AccuratePow, LeavesTheDoubleRangeCleanly) {
    // 1e300 squared is 1e600, past the largest double near 1.8e308, so the result must be exactly
    // infinity.
    EXPECT_EQ(AccuratePow(1e300, 2), std::numeric_limits<double>::infinity());
    EXPECT_EQ(AccuratePow(1e300, -2), 0.0);
    EXPECT_EQ(AccuratePow(1.5, -1e15), 0.0);
    EXPECT_EQ(AccuratePow(1.5, 1e15), std::numeric_limits<double>::infinity());
    EXPECT_EQ(AccuratePow(1.0, -2147483648.0), 1.0);
    EXPECT_EQ(AccuratePow(7.0, 0.0), 1.0);
}

// A fractional exponent and a negative base must match std::pow exactly, and a NaN base must stay
// NaN.
TEST(AccuratePow, OtherArgumentsAreTheLibrarys) {
    EXPECT_EQ(AccuratePow(2.0, 0.5), std::pow(2.0, 0.5));
    EXPECT_EQ(AccuratePow(-2.0, 3.0), std::pow(-2.0, 3.0));
    EXPECT_TRUE(std::isnan(AccuratePow(std::numeric_limits<double>::quiet_NaN(), 2.0)));
    EXPECT_EQ(AccuratePow(std::numeric_limits<double>::infinity(), -1.0), 0.0);
}

// (1 - (1 + rate)^-count) / rate against 800-digit decimal references: where count * rate is
// tiny (the series), where 1 + rate drops most of the rate's bits, and at everyday and wild rates.
TEST(AnnuityFactor, WithinAFewUnitsOfTheExactFactorAtEveryRate) {
    struct {
        double rate;
        double count;
        // The reference value. With rate 0.5 over 480 periods, 1.5^-480 is near 2^-281, far below
        // an ulp of 1, so the factor rounds to exactly 1 / 0.5 = 2.
        double factor;
    } const kCases[] = {
        {0x1.56e1fc2f8f359p-997, 36, 0x1.2000000000000p+5},
        {0x1.2725dd1d243acp-60, 1200, 0x1.2bffffffffffdp+10},
        {0x1.c25c268497682p-44, 36, 0x1.1ffffffffdb63p+5},
        {0x1.12e0be826d695p-30, 1000, 0x1.f3ffef9980cb1p+9},
        {0x1.5798ee2308c3ap-26, 360, 0x1.67ffaad461f90p+8},
        {0x1.0c6f7a0b5ed8dp-20, 36, 0x1.1ffea2d4201a5p+5},
        {0x1.4f8b588e368f1p-17, 2147483647, 0x1.869ffffffffffp+16},
        {0x1.7e4b17e4b17e5p-8, 36, 0x1.03177aaca6a54p+5},
        {0x1.0000000000000p-1, 480, 0x1.0000000000000p+1},
        {0x1.0624dd2f1a9fcp-10, 2147483647, 0x1.f400000000000p+9},
    };
    for (const auto& c : kCases) {
        // The tiny-rate cases expect the count itself: (1 + r)^-n is about 1 - n r, so the factor
        // tends to n, which is 36 in the first case.
        EXPECT_LE(UlpDistance(AnnuityFactor(c.rate, c.count), c.factor), 4)
            << std::hexfloat << c.rate << std::defaultfloat << " over " << c.count;
    }
}

#if defined(__GLIBC__)
// glibc's pow is the yardstick: loan-like bases and terms, and wild ones.
TEST(AccuratePow, AgreesWithGlibcOnRandomLoans) {
    // A fixed seed makes every run draw the same 400000 argument pairs, so any failure repeats.
    std::mt19937_64 random(20261212);
    std::uniform_real_distribution<double> annualRate(1e-6, 1.0);
    std::uniform_int_distribution<int> months(1, 1200);
    std::uniform_real_distribution<double> anyBase(0.5, 2.0);
    std::uniform_int_distribution<int> anyExponent(-100000, 100000);
    int worst = 0;
    for (int n = 0; n < 200000; ++n) {
        // A monthly loan base: 1 plus an annual rate from 1e-6 up to 1, divided by 12, raised to
        // between -1 and -1200 months.
        const double base = 1.0 + annualRate(random) * (1.0 / 12.0);
        const double exponent = -static_cast<double>(months(random));
        worst = std::max<int>(worst, static_cast<int>(UlpDistance(AccuratePow(base, exponent),
                                                                  std::pow(base, exponent))));
        const double wildBase = anyBase(random);
        const double wildExponent = anyExponent(random);
        worst =
            std::max<int>(worst, static_cast<int>(UlpDistance(AccuratePow(wildBase, wildExponent),
                                                              std::pow(wildBase, wildExponent))));
    }
    // worst holds the largest distance over both draws of every round, so a single pair that is
    // two units off fails the test.
    EXPECT_LE(worst, 1);
}
#endif

}  // namespace
}  // namespace zendral
