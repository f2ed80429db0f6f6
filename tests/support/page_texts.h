// What the Values page shows for a deal, worked out apart from the page: the check that what is
// shown is what is kept.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "calc/deal.h"
#include "calc/entry.h"
#include "tests/calc/number_text_reference.h"
#include "tests/support/gui_driver.h"
#include "tests/support/reference_deal.h"
#include "tests/support/values_fields.h"

namespace zendral::test {

// The texts of the seven inputs (order of kInputs) and of the seven results (order of kResults).
struct PageTexts {
    std::vector<std::string> inputs;
    std::vector<std::string> results;
    bool operator==(const PageTexts&) const = default;

    friend void PrintTo(const PageTexts& texts, std::ostream* os) {
        *os << "inputs " << testing::PrintToString(texts.inputs) << " results "
            << testing::PrintToString(texts.results);
    }
};

// What the page shows for `kept` whenever no figure is being typed: each input as the tests' own
// working of the deal writes it, each result worked out from `kept`, both in the tests' own
// number text, so that a fault in the program's number text shows.
inline PageTexts TextsFor(const DealTerms& kept) {
    PageTexts texts;
    for (std::size_t i = 0; i < kInputCount; ++i) {
        texts.inputs.push_back(reference::ShownInput(kept, InputField::At(i)));
    }
    const DealResults worked = Recalculate(kept);
    for (const auto figure : kResults) {
        texts.results.push_back(reference::ReferenceFormat(worked.*figure, 2));
    }
    return texts;
}

// What `page` shows (read from another thread than the page's).
inline PageTexts TextsOn(HWND page) {
    PageTexts texts;
    for (const int id : kInputIds) texts.inputs.push_back(ReadText(EditOf(page, id)));
    for (const int id : kResultIds) texts.results.push_back(ReadText(GetDlgItem(page, id)));
    return texts;
}

}  // namespace zendral::test
