// The Values page's fields as a test finds them in the page's window.
#pragma once

#include <iterator>

#include "calc/entry.h"
#include "framework/win32.h"
#include "res/resource.h"

namespace zendral::test {

// The seven inputs, in the order of InputField, which is also their tab order.
inline constexpr int kInputIds[] = {IDC_PRICE,         IDC_DOWN_PAYMENT, IDC_USAGE_TAX, IDC_LENGTH,
                                    IDC_INTEREST_RATE, IDC_MONEY_FACTOR, IDC_RESIDUAL};
static_assert(std::size(kInputIds) == kInputCount);

// The seven results, in the order of kResults, which is also the order of their computing.
inline constexpr int kResultIds[] = {IDC_DEPRECIATION_FEE, IDC_LEASE_FEE,   IDC_LEASE_TAX,
                                     IDC_LEASE_PAYMENT,    IDC_LEASE_TOTAL, IDC_LOAN_PAYMENT,
                                     IDC_LOAN_TOTAL};
static_assert(std::size(kResultIds) == std::size(kResults));

// The field that shows result `figure`.
inline int ResultId(double DealResults::*figure) {
    for (std::size_t i = 0; i < std::size(kResults); ++i) {
        if (kResults[i] == figure) return kResultIds[i];
    }
    return 0;
}

// The edit control in which field `id` of `page` shows its text and takes typing: the field
// itself, or the length box's edit part.
inline HWND EditOf(HWND page, int id) {
    HWND control = GetDlgItem(page, id);
    if (id != IDC_LENGTH) return control;
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    return GetComboBoxInfo(control, &info) ? info.hwndItem : nullptr;
}

}  // namespace zendral::test
