// The Values page's fields as a test finds them in the page's window.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "calc/entry.h"
#include "framework/dialog_init_data.h"
#include "framework/module.h"
#include "framework/win32.h"
#include "pages/values_fields.h"
#include "res/resource.h"

namespace zendral::test {

// The ids of the seven inputs, in the order of kInputs, and of the seven results, in the
// order of kResults: the page's rows (kValuesFields), whose order the template's Tab order is
// checked against (tests/res/dialog_templates_test.cpp).
inline constexpr auto kInputIds = [] {
    std::array<int, kInputCount> ids{};
    for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = FieldOf(InputField::At(i)).id;
    return ids;
}();
inline constexpr auto kResultIds = [] {
    std::array<int, std::size(kResults)> ids{};
    for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = FieldOf(kResults[i]).id;
    return ids;
}();

// The field of input `field`, and the field that shows result `figure`.
constexpr int InputId(InputField field) {
    return FieldOf(field).id;
}
constexpr int ResultId(double DealResults::*figure) {
    return FieldOf(figure).id;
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

// The length list's items, as the Values template's initialisation data gives them: the one
// place that lists them.
inline std::vector<std::string> TemplateLengths() {
    const std::string_view data = LoadResourceData(kDialogInitResourceType, IDD_VALUES);
    const auto entries = ParseDialogInitData(std::as_bytes(std::span(data)));
    std::vector<std::string> lengths;
    if (!entries) return lengths;
    for (const DialogInitEntry& entry : *entries) {
        if (entry.controlId == IDC_LENGTH) lengths.push_back(entry.text);
    }
    return lengths;
}

}  // namespace zendral::test
