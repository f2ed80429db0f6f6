// What a screen reader hears on both pages, asked through MSAA as screen readers ask: in this
// process and from another one; and the pages' colours under high contrast.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/main_dialog.h"
#include "framework/contrast.h"
#include "pages/about_page.h"
#include "pages/values_page.h"
#include "res/resource.h"
#include "tests/calc/worked_example.h"
#include "tests/support/accessible_probe_run.h"
#include "tests/support/accessible_reading.h"
#include "tests/support/colour_schemes.h"
#include "tests/support/gui_driver.h"
#include "tests/support/look.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/values_fields.h"

namespace zendral {
namespace {

using test::AccessibleReading;
using test::GuiThread;

// Every field with the name it must carry, whatever label stands before it in the template, and
// what its description must tell: the unit, the tie between rate and money factor, or what a
// result is worked out from.
enum class Kind {
    Input,
    EditPart,  // of the length box, where the focus is while typing a length
    Result,
};

struct NamedField {
    int id;
    Kind kind;
    const char* name;
    const char* described;  // a part of the description
};

constexpr char kEitherOne[] = "set either one; money factor = interest rate \u00F7 2400";

constexpr NamedField kNamedFields[] = {
    {IDC_PRICE, Kind::Input, "Price", "amount"},
    {IDC_DOWN_PAYMENT, Kind::Input, "Down payment", "amount"},
    {IDC_USAGE_TAX, Kind::Input, "Usage tax", "percent"},
    {IDC_LENGTH, Kind::Input, "Length", "months"},
    {IDC_LENGTH, Kind::EditPart, "Length", "months"},
    {IDC_INTEREST_RATE, Kind::Input, "Interest rate", kEitherOne},
    {IDC_MONEY_FACTOR, Kind::Input, "Money factor", kEitherOne},
    {IDC_RESIDUAL, Kind::Input, "Residual", "amount"},
    {IDC_LEASE_PAYMENT, Kind::Result, "Lease monthly payment", "lease fee"},
    {IDC_DEPRECIATION_FEE, Kind::Result, "Lease depreciation fee", "residual"},
    {IDC_LEASE_FEE, Kind::Result, "Lease fee", "money factor"},
    {IDC_LEASE_TAX, Kind::Result, "Lease usage tax", "usage tax"},
    {IDC_LEASE_TOTAL, Kind::Result, "Lease total cost", "length"},
    {IDC_LOAN_PAYMENT, Kind::Result, "Loan monthly payment", "interest rate"},
    {IDC_LOAN_TOTAL, Kind::Result, "Loan total cost", "length"},
};

HWND FieldWindow(HWND page, const NamedField& field) {
    return field.kind == Kind::EditPart ? test::EditOf(page, field.id) : GetDlgItem(page, field.id);
}

// What the system says of the window, with the field's name and description in place of its own
// (the description as `reading` gives it): all a field changes.
std::optional<AccessibleReading> StandardNamed(GuiThread& gui, HWND control,
                                               const NamedField& field,
                                               const std::optional<AccessibleReading>& reading) {
    auto standard = gui.Invoke([control] { return test::ReadStandardAccessible(control); });
    if (standard) standard->name = field.name;
    if (standard && reading) standard->description = reading->description;
    return standard;
}

void ExpectDescribed(const std::optional<AccessibleReading>& reading, const NamedField& field) {
    ASSERT_TRUE(reading.has_value());
    EXPECT_NE(reading->description.find(field.described), std::string::npos)
        << reading->description;
}

class PageAccessibility : public test::MainWindowTest {
protected:
    // The worked example, so that every field shows a figure.
    void SetUp() override { deal = test::WorkedExample(); }

    // The GUI thread in a COM apartment, as the program's run puts it: without one a window
    // hands out no object.
    test::ComApartment apartment;
};

TEST_F(PageAccessibility, EveryFieldOfTheValuesPageCarriesItsOwnNameAndDescription) {
    Run([&](GuiThread& gui, HWND, HWND page) {
        for (const NamedField& field : kNamedFields) {
            SCOPED_TRACE(field.name);
            HWND control = FieldWindow(page, field);
            ASSERT_NE(control, nullptr);
            const auto reading = gui.Invoke([control] { return test::ReadAccessible(control); });
            ASSERT_TRUE(reading.has_value());
            EXPECT_EQ(reading, StandardNamed(gui, control, field, reading));
            ExpectDescribed(reading, field);
        }
        // The figures themselves, as the standard object reads them.
        for (const int id : {IDC_PRICE, IDC_LOAN_TOTAL}) {
            HWND control = GetDlgItem(page, id);
            const auto reading = gui.Invoke([control] { return test::ReadAccessible(control); });
            ASSERT_TRUE(reading.has_value());
            EXPECT_EQ(reading->role, ROLE_SYSTEM_TEXT);
            EXPECT_EQ(reading->value, test::ReadText(control));
        }
    });
}

TEST_F(PageAccessibility, EveryFieldCarriesItsNameAndDescriptionWhenAskedFromAnotherProcess) {
    Run([&](GuiThread& gui, HWND, HWND page) {
        std::vector<HWND> windows;
        for (const NamedField& field : kNamedFields) windows.push_back(FieldWindow(page, field));
        const auto readings = test::ReadAccessibleFromAnotherProcess(windows);
        ASSERT_TRUE(readings.has_value());
        for (std::size_t i = 0; i < windows.size(); ++i) {
            SCOPED_TRACE(kNamedFields[i].name);
            EXPECT_EQ((*readings)[i],
                      StandardNamed(gui, windows[i], kNamedFields[i], (*readings)[i]));
            ExpectDescribed((*readings)[i], kNamedFields[i]);
        }
    });
}

TEST_F(PageAccessibility, TheAboutPagesLinksAreLinksWhenAskedFromAnotherProcess) {
    Run([&](GuiThread& gui, HWND window, HWND) {
        HWND page = ShowTab(gui, window, CMainDialog::kAboutTab);
        ASSERT_NE(page, nullptr);
        const std::vector<HWND> links = {GetDlgItem(page, IDC_AUTHOR_LINK),
                                         GetDlgItem(page, IDC_UPDATE_LINK)};
        const std::string addresses[] = {CAboutPage::kAuthorAddress,
                                         "http://www.quorvane.example/"};
        const auto readings = test::ReadAccessibleFromAnotherProcess(links);
        ASSERT_TRUE(readings.has_value());
        for (std::size_t i = 0; i < links.size(); ++i) {
            SCOPED_TRACE(addresses[i]);
            const auto& reading = (*readings)[i];
            ASSERT_TRUE(reading.has_value());
            EXPECT_EQ(reading->name, test::ReadText(links[i]));
            EXPECT_EQ(reading->value, addresses[i]);
            EXPECT_EQ(reading->role, ROLE_SYSTEM_LINK);
            const LONG link = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_LINKED;
            EXPECT_EQ(reading->state & (link | STATE_SYSTEM_TRAVERSED), link);
            EXPECT_EQ(reading->defaultAction, "Jump");
        }
    });
}

// Every child window of `page`, in template order.
std::vector<HWND> ChildrenOf(HWND page) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

// Whether `name` reads as words: printable ASCII only. A name made of a resource number is two
// characters that are no text ("\xFF" and the number's low byte, as UTF-8).
bool ReadsAsText(const std::string& name) {
    return std::ranges::all_of(name, [](char c) { return c >= 0x20 && c <= 0x7E; });
}

// The program's icon on the About page (the template's one SS_ICON label).
HWND IconOf(HWND page) {
    for (HWND child : ChildrenOf(page)) {
        if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
            test::ClassName(child) == "Static")
            return child;
    }
    return nullptr;
}

// A screen reader reading a page hears every control by a name made of words: none by the
// resource number that a picture's template line gives as its text. The icon is a picture
// named by the program, which never takes the focus.
TEST_F(PageAccessibility, NoControlOfEitherPageIsNamedByAResourceNumber) {
    Run([&](GuiThread& gui, HWND window, HWND values) {
        const std::vector<HWND> valuesChildren = ChildrenOf(values);
        const auto valuesReadings = test::ReadAccessibleFromAnotherProcess(valuesChildren);
        HWND about = ShowTab(gui, window, CMainDialog::kAboutTab);
        ASSERT_NE(about, nullptr);
        const std::vector<HWND> aboutChildren = ChildrenOf(about);
        const auto aboutReadings = test::ReadAccessibleFromAnotherProcess(aboutChildren);
        ASSERT_TRUE(valuesReadings.has_value());
        ASSERT_TRUE(aboutReadings.has_value());
        for (const auto* readings : {&*valuesReadings, &*aboutReadings}) {
            for (const auto& reading : *readings) {
                ASSERT_TRUE(reading.has_value());
                EXPECT_TRUE(ReadsAsText(reading->name)) << testing::PrintToString(*reading);
            }
        }

        HWND icon = IconOf(about);
        ASSERT_NE(icon, nullptr);
        const auto index = static_cast<std::size_t>(std::ranges::find(aboutChildren, icon) -
                                                    aboutChildren.begin());
        const auto& heard = (*aboutReadings)[index];
        EXPECT_EQ(heard->name, CAboutPage::kIconName);
        EXPECT_EQ(heard->role, ROLE_SYSTEM_GRAPHIC);
        // In this process too, as the program's own thread answers.
        const auto here = gui.Invoke([icon] { return test::ReadAccessible(icon); });
        EXPECT_EQ(here, heard);
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
}

// Wine can neither switch high contrast on nor report it, so the page is told.
TEST_F(PageAccessibility, UnderHighContrastTheFiguresAreDrawnInTheSystemsColours) {
    Run([&](GuiThread& gui, HWND, HWND page) {
        gui.Invoke([&] {
            auto* values = ShownValuesPage();
            ASSERT_NE(values, nullptr);
            values->SetHighContrastQueryForTesting([] { return true; });
        });
        // What the system gives a read-only text of the page: that of a label.
        HWND label = FindWindowExA(page, nullptr, "Static", "&Price:");
        ASSERT_NE(label, nullptr);
        const auto system = gui.Invoke([&] { return test::AskColours(page, label); });
        for (const NamedField& field : kNamedFields) {
            if (field.kind != Kind::Result) continue;
            SCOPED_TRACE(field.name);
            const auto shown =
                gui.Invoke([&] { return test::AskColours(page, GetDlgItem(page, field.id)); });
            EXPECT_EQ(shown.text, system.text);
            EXPECT_EQ(shown.brush, system.brush);
        }
    });
}

struct ResultColourCase {
    const char* name;
    SystemColourQuery scheme;
    COLORREF face;
    COLORREF shown;
};

void PrintTo(const ResultColourCase& c, std::ostream* out) {
    *out << c.name;
}

// With the classic look (visual styles off, the run that ctest makes with scripts/with-theme off),
// where a colour scheme decides the face: the themed look has the tab's background, which
// tests/pages/theme_test.cpp reads.
class ResultColours : public PageAccessibility,
                      public testing::WithParamInterface<ResultColourCase> {
protected:
    void SetUp() override {
        if (!test::RunsWithClassicLook())
            GTEST_SKIP() << "a run with visual styles off checks this";
        PageAccessibility::SetUp();
    }
};

// Whatever the colour scheme (high contrast aside, which Wine never reports), the results read on
// the face they are drawn on: in the program's blue where that reads, else in the scheme's text
// colour, else in black or white.
TEST_P(ResultColours, ReadOnTheFaceTheyAreDrawnOn) {
    const ResultColourCase& c = GetParam();
    Run([&](GuiThread& gui, HWND window, HWND page) {
        gui.Invoke([&] {
            auto* values = ShownValuesPage();
            ASSERT_NE(values, nullptr);
            values->SetSystemColoursForTesting(c.scheme);
        });
        for (const NamedField& field : kNamedFields) {
            if (field.kind != Kind::Result) continue;
            SCOPED_TRACE(field.name);
            const auto shown =
                gui.Invoke([&] { return test::AskColours(page, GetDlgItem(page, field.id)); });
            EXPECT_EQ(shown.text, c.shown);
            EXPECT_GE(ContrastRatio(shown.text, c.face), kReadableContrast);
            // The face that the page reckons with is the one the field is drawn on (as the
            // system's scheme has it: a test's scheme changes only what the page reads).
            EXPECT_EQ(shown.brush, GetSysColorBrush(COLOR_3DFACE));
        }
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, ResultColours,
    testing::Values(ResultColourCase{"Wines", &SystemColour, GetSysColor(COLOR_3DFACE),
                                     RGB(0, 0, 255)},
                    ResultColourCase{"Classic", &test::Scheme<test::kClassic>, test::kClassic.face,
                                     RGB(0, 0, 255)},
                    ResultColourCase{"Dark", &test::Scheme<test::kDark>, test::kDark.face,
                                     test::kDark.windowText},
                    ResultColourCase{"DarkWithUnreadableText", &test::Scheme<test::kDarkUnreadable>,
                                     test::kDarkUnreadable.face, RGB(255, 255, 255)}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace zendral
