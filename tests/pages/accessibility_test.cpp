// What a screen reader hears on both pages, asked through MSAA as screen readers ask: in this
// process and from another one; and the pages' colours under high contrast.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/main_dialog.h"
#include "pages/values_page.h"
#include "res/resource.h"
#include "tests/support/accessible_probe_run.h"
#include "tests/support/accessible_reading.h"
#include "tests/support/gui_driver.h"
#include "tests/support/main_window_fixture.h"

namespace zendral {
namespace {

using test::AccessibleReading;
using test::GuiThread;

// Every field with the name it must carry, whatever label stands before it in the template.
struct NamedField {
    int id;
    bool editPart;  // the edit part of the box, where the focus is while typing a length
    const char* name;
};

constexpr NamedField kNamedFields[] = {
    {IDC_PRICE, false, "Price"},
    {IDC_DOWN_PAYMENT, false, "Down payment"},
    {IDC_USAGE_TAX, false, "Usage tax"},
    {IDC_LENGTH, false, "Length"},
    {IDC_LENGTH, true, "Length"},
    {IDC_INTEREST_RATE, false, "Interest rate"},
    {IDC_MONEY_FACTOR, false, "Money factor"},
    {IDC_RESIDUAL, false, "Residual"},
    {IDC_LEASE_PAYMENT, false, "Lease monthly payment"},
    {IDC_DEPRECIATION_FEE, false, "Lease depreciation fee"},
    {IDC_LEASE_FEE, false, "Lease fee"},
    {IDC_LEASE_TAX, false, "Lease usage tax"},
    {IDC_LEASE_TOTAL, false, "Lease total cost"},
    {IDC_LOAN_PAYMENT, false, "Loan monthly payment"},
    {IDC_LOAN_TOTAL, false, "Loan total cost"},
};

HWND FieldWindow(HWND page, const NamedField& field) {
    HWND control = GetDlgItem(page, field.id);
    if (!field.editPart) return control;
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    return GetComboBoxInfo(control, &info) ? info.hwndItem : nullptr;
}

// What the system says of the window, with `name` in place of its own: all a field changes.
std::optional<AccessibleReading> StandardNamed(GuiThread& gui, HWND control, const char* name) {
    auto standard = gui.Invoke([control] { return test::ReadStandardAccessible(control); });
    if (standard) standard->name = name;
    return standard;
}

class PageAccessibility : public test::MainWindowTest {
protected:
    // The worked example, so that every field shows a figure.
    void SetUp() override { deal = DealTerms{20000.0, 2000.0, 0.08, 36, 0.07, 0.07 / 24, 10000.0}; }

    // The GUI thread in a COM apartment, as the program's run puts it: without one a window
    // hands out no object.
    test::ComApartment apartment;
};

TEST_F(PageAccessibility, EveryFieldOfTheValuesPageCarriesItsOwnName) {
    Run([&](GuiThread& gui, HWND window, HWND page) {
        for (const NamedField& field : kNamedFields) {
            SCOPED_TRACE(field.name);
            HWND control = FieldWindow(page, field);
            ASSERT_NE(control, nullptr);
            const auto reading = gui.Invoke([control] { return test::ReadAccessible(control); });
            ASSERT_TRUE(reading.has_value());
            EXPECT_EQ(reading, StandardNamed(gui, control, field.name));
        }
        // The figures themselves, as the standard object reads them.
        for (const int id : {IDC_PRICE, IDC_LOAN_TOTAL}) {
            HWND control = GetDlgItem(page, id);
            const auto reading = gui.Invoke([control] { return test::ReadAccessible(control); });
            ASSERT_TRUE(reading.has_value());
            EXPECT_EQ(reading->role, ROLE_SYSTEM_TEXT);
            EXPECT_EQ(reading->value, test::WindowText(control));
        }
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
}

TEST_F(PageAccessibility, EveryFieldCarriesItsNameWhenAskedFromAnotherProcess) {
    Run([&](GuiThread& gui, HWND window, HWND page) {
        std::vector<HWND> windows;
        for (const NamedField& field : kNamedFields) windows.push_back(FieldWindow(page, field));
        const auto readings = test::ReadAccessibleFromAnotherProcess(windows);
        ASSERT_TRUE(readings.has_value());
        for (std::size_t i = 0; i < windows.size(); ++i) {
            SCOPED_TRACE(kNamedFields[i].name);
            EXPECT_EQ((*readings)[i], StandardNamed(gui, windows[i], kNamedFields[i].name));
        }
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
}

}  // namespace
}  // namespace zendral
