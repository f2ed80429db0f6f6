// One commit as the person causes it: the reading, the entry's arithmetic, the recalculation and
// every text the page then writes.
#include <benchmark/benchmark.h>

#include <string>

#include "calc/entry.h"

namespace {

using zendral::InputField;

const zendral::DealTerms kDeal{20000, 2000, 0.08, 36, 0.07, 0.07 * (1.0 / 24.0), 10000};

void CommitEach(benchmark::State& state, InputField field, const std::string& typed) {
    const std::string moneyFactorText = "0.00292";
    for (auto _ : state) {
        benchmark::DoNotOptimize(zendral::Commit(kDeal, moneyFactorText, field, typed));
    }
}
BENCHMARK_CAPTURE(CommitEach, Price, &zendral::DealTerms::price, "19999.99");
BENCHMARK_CAPTURE(CommitEach, InterestRate, &zendral::DealTerms::interestRate, "6.9");
BENCHMARK_CAPTURE(CommitEach, PriceWithANote, &zendral::DealTerms::price, "25,000");

}  // namespace
