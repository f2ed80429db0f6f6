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

}  // namespace

double AccuratePow(double base, double exponent) {
    constexpr double kLargestWholeExponent = 9007199254740992.0;  // 2^53
    const bool wholeExponent = std::isfinite(exponent) && std::trunc(exponent) == exponent &&
                               std::fabs(exponent) <= kLargestWholeExponent;
    if (!wholeExponent || !(base > 0.0) || !std::isfinite(base)) {
        return std::pow(base, exponent);
    }
    if (exponent == 0.0) {
        return 1.0;
    }

    auto remaining = static_cast<std::uint64_t>(std::fabs(exponent));
    ScaledDoubleDouble square{{base, 0.0}, 0};
    Normalize(square);
    ScaledDoubleDouble result{{1.0, 0.0}, 0};
    Normalize(result);
    while (true) {
        if (remaining & 1u) {
            result = Multiply(result, square);
        }
        remaining >>= 1;
        if (remaining == 0) {
            break;
        }
        square = Multiply(square, square);
    }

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

}  // namespace zendral
