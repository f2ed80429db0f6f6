// One commit as the user causes it: a field's entry rule, the recalculation and the seven
// result texts, over plain strings instead of controls.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "calc/entry_rules.h"

namespace {

using zendral::InputField;

class StringPage : public zendral::ValuesFields {
public:
    std::string FieldText(InputField field) override {
        return inputs[static_cast<std::size_t>(field)];
    }
    void SetFieldText(InputField field, std::string_view text) override {
        inputs[static_cast<std::size_t>(field)] = text;
    }
    std::string SelectedLengthText() override { return "48"; }
    void ShowResults() override { results = zendral::ResultTexts(deal); }

    zendral::DealTerms deal{20000, 2000, 0.08, 36, 0.07, 0.07 * (1.0 / 24.0), 10000};
    zendral::ValuesEntryRules rules{&deal, *this};
    std::array<std::string, 7> inputs;
    zendral::PerResultField<std::string> results;
};

void BM_CommitPrice(benchmark::State& state) {
    StringPage page;
    for (auto _ : state) {
        page.inputs[static_cast<std::size_t>(InputField::Price)] = "19999.99";
        page.rules.OnKillFocusPrice();
        benchmark::DoNotOptimize(page.results);
    }
}
BENCHMARK(BM_CommitPrice);

void BM_CommitInterestRate(benchmark::State& state) {
    StringPage page;
    for (auto _ : state) {
        page.inputs[static_cast<std::size_t>(InputField::InterestRate)] = "6.9";
        page.rules.OnKillFocusInterestRate();
        benchmark::DoNotOptimize(page.results);
    }
}
BENCHMARK(BM_CommitInterestRate);

}  // namespace
