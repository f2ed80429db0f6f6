#include "calc/power.h"

#include <cmath>
#include <cstdint>

namespace zendral {
namespace {

// An unevaluated sum hi + lo with |lo| <= half an ulp of hi: about 106 bits of precision.
struct DoubleDouble {
    double hi;
    double lo;
};

DoubleDouble QuickTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a + b exactly, whatever their magnitudes (Knuth's two-sum).
DoubleDouble TwoSum(double a, double b) {
    const double s = a + b;
    const double bPart = s - a;
    const double aPart = s - bPart;
    return {s, (a - aPart) + (b - bPart)};
}

// Veltkamp split and Dekker product: exact a * b = hi + lo with plain double operations, so
// the result does not depend on whether the C library's fma is a true fused operation.
void Split(double a, double& high, double& low) {
    constexpr double kSplitter = 134217729.0;  // 2^27 + 1
    const double t = kSplitter * a;
    high = t - (t - a);
    low = a - high;
}

DoubleDouble TwoProduct(double a, double b) {
    const double p = a * b;
    double aHigh, aLow, bHigh, bLow;
    Split(a, aHigh, aLow);
    Split(b, bHigh, bLow);
    const double error = ((aHigh * bHigh - p) + aHigh * bLow + aLow * bHigh) + aLow * bLow;
    return {p, error};
}

DoubleDouble Multiply(DoubleDouble a, DoubleDouble b) {
    DoubleDouble p = TwoProduct(a.hi, b.hi);
    p.lo += a.hi * b.lo + a.lo * b.hi;
    return QuickTwoSum(p.hi, p.lo);
}

DoubleDouble Reciprocal(DoubleDouble a) {
    const double q1 = 1.0 / a.hi;
    // remainder = 1 - q1 * a, computed exactly enough to correct q1 by one Newton step
    const DoubleDouble p = TwoProduct(q1, a.hi);
    const double remainder = ((1.0 - p.hi) - p.lo) - q1 * a.lo;
    return QuickTwoSum(q1, remainder / a.hi);
}

// Keeps the running product's magnitude in [0.5, 1) so that neither huge bases nor long
// terms overflow the double-double; the binary exponent is carried separately.
struct ScaledDoubleDouble {
    DoubleDouble value;
    std::int64_t exponent;
};

void Normalize(ScaledDoubleDouble& x) {
    int shift = 0;
    std::frexp(x.value.hi, &shift);
    x.value.hi = std::ldexp(x.value.hi, -shift);
    x.value.lo = std::ldexp(x.value.lo, -shift);
    x.exponent += shift;
}

ScaledDoubleDouble Multiply(const ScaledDoubleDouble& a, const ScaledDoubleDouble& b) {
    ScaledDoubleDouble product{Multiply(a.value, b.value), a.exponent + b.exponent};
    Normalize(product);
    return product;
}

// base^count for a whole count of at least 1, by squaring.
ScaledDoubleDouble WholePower(ScaledDoubleDouble square, std::uint64_t count) {
    ScaledDoubleDouble result{{1.0, 0.0}, 0};
    Normalize(result);
    while (true) {
        if (count & 1u) {
            result = Multiply(result, square);
        }
        count >>= 1;
        if (count == 0) {
            return result;
        }
        square = Multiply(square, square);
    }
}

constexpr double kLargestWholeExponent = 9007199254740992.0;  // 2^53

bool IsWhole(double exponent) {
    return std::isfinite(exponent) && std::trunc(exponent) == exponent &&
           std::fabs(exponent) <= kLargestWholeExponent;
}

}  // namespace

double AccuratePow(double base, double exponent) {
    if (!IsWhole(exponent) || !(base > 0.0) || !std::isfinite(base)) {
        return std::pow(base, exponent);
    }
    if (exponent == 0.0) {
        return 1.0;
    }

    ScaledDoubleDouble square{{base, 0.0}, 0};
    Normalize(square);
    ScaledDoubleDouble result = WholePower(square, static_cast<std::uint64_t>(std::fabs(exponent)));

    if (exponent < 0.0) {
        result.value = Reciprocal(result.value);
        result.exponent = -result.exponent;
        Normalize(result);
    }
    // Far beyond the range of a double either way: ldexp's int argument must not overflow.
    if (result.exponent > 4096) {
        return HUGE_VAL;
    }
    if (result.exponent < -4096) {
        return 0.0;
    }
    return std::ldexp(result.value.hi + result.value.lo, static_cast<int>(result.exponent));
}

double AnnuityFactor(double rate, double count) {
    if (!(rate > 0.0) || !std::isfinite(rate) || !IsWhole(count) || count < 1.0) {
        return (1.0 - AccuratePow(1.0 + rate, -count)) / rate;
    }
    if (count * rate < 0x1p-20) {
        // count - count(count+1)/2 rate + count(count+1)(count+2)/6 rate^2 - ...: each term is
        // below 2^-21 of the one before, so the fourth is beyond the last bit.
        const double second = (count + 1.0) / 2.0 * rate;
        const double third = second * (count + 2.0) / 3.0 * rate;
        return count * (1.0 - second + third);
    }
    // (1 + rate)^count with 1 + rate held exactly, then its reciprocal taken from 1, all in
    // double-double: the cancellation costs at most some 20 of its 106 bits.
    ScaledDoubleDouble base{TwoSum(1.0, rate), 0};
    Normalize(base);
    const ScaledDoubleDouble power = WholePower(base, static_cast<std::uint64_t>(count));
    if (power.exponent > 4096) {
        return 1.0 / rate;
    }
    const DoubleDouble discount = Reciprocal(power.value);
    const double scale = std::ldexp(1.0, static_cast<int>(-power.exponent));
    const DoubleDouble share = TwoSum(1.0, -discount.hi * scale);
    return (share.hi + (share.lo - discount.lo * scale)) / rate;
}

}  // namespace zendral
