// FormatNumber and ParseNumber against the C library calls that a naive version would make
// (snprintf "%.2f", strtod), over the same realistic mix of values.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "calc/number_text.h"

namespace {

// What the fields hold: amounts with cents, rates and percentages, money factors, computed
// results with long fractions, and now and then a very large or very small magnitude.
// `everydayOnly` leaves the extreme magnitudes out.
std::vector<double> MakeValues(bool everydayOnly) {
    std::mt19937_64 random(20240601);
    std::uniform_int_distribution<int> kind(0, 99);
    std::uniform_int_distribution<long long> cents(1, 10'000'000);  // 0.01 .. 100000.00
    std::uniform_int_distribution<int> basisPoints(1, 2500);        // 0.01 % .. 25 %
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> exponent(-300, 300);
    std::vector<double> values;
    values.reserve(4096);
    while (values.size() < 4096) {
        const int k = kind(random);
        double value;
        if (k < 40) {
            value = static_cast<double>(cents(random)) / 100.0;  // price, payment typed
        } else if (k < 55) {
            value = basisPoints(random) / 10000.0;  // rate as a fraction
        } else if (k < 65) {
            value = basisPoints(random) / 100.0;  // rate shown as a percentage
        } else if (k < 75) {
            value = basisPoints(random) / 10000.0 / 24.0;  // money factor
        } else if (k < 95 || everydayOnly) {
            value = unit(random) * 50000.0;  // a computed result such as 555.7891...
        } else {
            value = (0.5 + unit(random)) * std::pow(10.0, exponent(random));
        }
        if (kind(random) < 5) value = -value;
        values.push_back(value);
    }
    return values;
}

// Benchmark argument 0: the whole mix; 1: everyday figures only.
const std::vector<double>& Values(std::int64_t set) {
    static const std::vector<double> mix = MakeValues(false);
    static const std::vector<double> everyday = MakeValues(true);
    return set == 0 ? mix : everyday;
}

// What the input fields are read from: the texts the formatter writes, and texts as typed.
const std::vector<std::string>& Texts(std::int64_t set) {
    const auto make = [](const std::vector<double>& values) {
        const char* const typed[] = {"20000", "2000.50", "7.5",   "0.00292",  " 12.5 ",
                                     "36",    "1e6",     "8.25%", "99999.99", "0.07"};
        std::vector<std::string> result;
        int i = 0;
        for (double value : values) {
            result.push_back(i % 4 == 3 ? std::string(typed[(i / 4) % 10])
                                        : zendral::FormatNumber(value, i % 8 == 1 ? 5 : 2));
            ++i;
        }
        return result;
    };
    static const std::vector<std::string> mix = make(Values(0));
    static const std::vector<std::string> everyday = make(Values(1));
    return set == 0 ? mix : everyday;
}

void BM_FormatNumber2(benchmark::State& state) {
    const auto& values = Values(state.range(0));
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = zendral::FormatNumber(values[i++ % values.size()], 2);
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatNumber2)->ArgName("everyday")->Arg(0)->Arg(1);

// The naive formatter: snprintf into a buffer, then a std::string as FormatNumber returns.
void BM_SnprintfToString2(benchmark::State& state) {
    const auto& values = Values(state.range(0));
    std::size_t i = 0;
    for (auto _ : state) {
        char buffer[400];
        const int length =
            std::snprintf(buffer, sizeof buffer, "%.2f", values[i++ % values.size()]);
        std::string text(buffer, static_cast<std::size_t>(length));
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SnprintfToString2)->ArgName("everyday")->Arg(0)->Arg(1);

// snprintf alone, without making a string.
void BM_SnprintfBuffer2(benchmark::State& state) {
    const auto& values = Values(state.range(0));
    std::size_t i = 0;
    for (auto _ : state) {
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.2f", values[i++ % values.size()]);
        benchmark::DoNotOptimize(buffer);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SnprintfBuffer2)->ArgName("everyday")->Arg(0)->Arg(1);

void BM_FormatNumber5(benchmark::State& state) {
    const auto& values = Values(state.range(0));
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = zendral::FormatNumber(values[i++ % values.size()], 5);
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatNumber5)->ArgName("everyday")->Arg(0)->Arg(1);

// The slowest figures to write: magnitudes beyond 10^17 and below 10^-11 go through long
// division of big integers, widest at the ends of the range of doubles (subnormals, and the
// largest doubles). Random significands from the subnormals up and from the largest double down,
// the two ends alternating.
void BM_FormatNumberExtremes(benchmark::State& state) {
    static const std::vector<double> values = [] {
        std::mt19937_64 random(20260301);
        std::uniform_real_distribution<double> unit(1.0, 2.0);
        std::vector<double> result;
        for (int i = 0; i < 4096; ++i) {
            const double significand = unit(random);
            const int exponent = static_cast<int>(random() % 64);
            result.push_back(i % 2 == 0 ? std::ldexp(significand, -1074 + exponent)
                                        : std::ldexp(significand, 1023 - exponent));
        }
        return result;
    }();
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = zendral::FormatNumber(values[i++ % values.size()], 2);
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatNumberExtremes);

void BM_SnprintfToString5(benchmark::State& state) {
    const auto& values = Values(state.range(0));
    std::size_t i = 0;
    for (auto _ : state) {
        char buffer[400];
        const int length =
            std::snprintf(buffer, sizeof buffer, "%.5f", values[i++ % values.size()]);
        std::string text(buffer, static_cast<std::size_t>(length));
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SnprintfToString5)->ArgName("everyday")->Arg(0)->Arg(1);

void BM_ParseNumber(benchmark::State& state) {
    const auto& texts = Texts(state.range(0));
    std::size_t i = 0;
    for (auto _ : state) {
        double value = zendral::ParseNumber(texts[i++ % texts.size()]);
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseNumber)->ArgName("everyday")->Arg(0)->Arg(1);

// The naive reader: strtod on the text (already NUL-terminated, so no copy is counted).
void BM_Strtod(benchmark::State& state) {
    const auto& texts = Texts(state.range(0));
    std::size_t i = 0;
    for (auto _ : state) {
        double value = std::strtod(texts[i++ % texts.size()].c_str(), nullptr);
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Strtod)->ArgName("everyday")->Arg(0)->Arg(1);

}  // namespace
