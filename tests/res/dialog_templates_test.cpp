// Windows made from the four dialog templates, compared with what the templates must give: each
// control's class, id, text and styles, in template order, which is also the Tab order. (Where
// each control stands, and that its text fits, is the layout tests' business.) A dialog procedure
// that does nothing stands in for the program's, so that nothing restyles a window after the
// dialog manager made it: what is seen is the template.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// windows.h first: commctrl.h relies on its types.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "framework/gdi.h"
#include "pages/values_fields.h"
#include "res/resource.h"
#include "tests/support/gui_driver.h"
#include "tests/support/values_fields.h"

namespace zendral {
namespace {

// A control as its template line gives it.
struct ControlLine {
    const char* className;
    int id;
    const char* text;  // nullptr: the icon label's text is its icon's resource id
    DWORD style;
    DWORD exStyle;
};

struct DialogTemplate {
    const char* name;
    int id;
    DWORD style;
    DWORD exStyle;
    const char* caption;
    const char* fontFace;
    int fontPoints;
    std::vector<ControlLine> controls;  // in template order, which is the windows' z-order
};

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kLabel = kChild | WS_GROUP;
constexpr DWORD kInput = kChild | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
// Read-only, but Tab stops: a figure too wide for its field must be reachable by keyboard.
constexpr DWORD kResult = kChild | WS_BORDER | WS_TABSTOP | ES_READONLY | ES_RIGHT | ES_AUTOHSCROLL;
// A page is part of its window's keyboard handling, so that Tab also reaches the tabs.
constexpr DWORD kPage = DS_SETFONT | DS_CONTROL | WS_CHILD | WS_VISIBLE;
constexpr DWORD kCentred = kLabel | SS_CENTER | SS_CENTERIMAGE;

const DialogTemplate kTemplates[] = {
    {"Main",
     IDD_MAIN,
     DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
     WS_EX_APPWINDOW,
     "Quorvane",
     "MS Sans Serif",
     8,
     {{"SysTabControl32", IDC_TAB, "", kChild | WS_TABSTOP, 0}}},
    {"Values",
     IDD_VALUES,
     kPage,
     0,
     "",
     "MS Sans Serif",
     8,
     {
         {"Static", -1, "&Price:", kLabel | SS_RIGHT, 0},
         {"Edit", IDC_PRICE, "", kInput, 0},
         {"Static", -1, "&Down Payment:", kLabel | SS_RIGHT, 0},
         {"Edit", IDC_DOWN_PAYMENT, "", kInput, 0},
         {"Static", -1, "Usage &Tax:", kLabel | SS_RIGHT, 0},
         {"Edit", IDC_USAGE_TAX, "", kInput, 0},
         {"Static", -1, "%", kLabel | SS_LEFT, 0},
         {"Static", -1, "&Length:", kLabel | SS_RIGHT, 0},
         {"ComboBox", IDC_LENGTH, "",
          kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_SORT, 0},
         {"Static", -1, "Months", kLabel | SS_LEFT, 0},
         {"Static", -1, "&Interest Rate:", kLabel | SS_RIGHT, 0},
         {"Edit", IDC_INTEREST_RATE, "", kInput, 0},
         {"Static", -1, "%  OR", kLabel | SS_LEFT, 0},
         {"Static", -1, "&Money Factor:", kLabel | SS_RIGHT, 0},
         {"Edit", IDC_MONEY_FACTOR, "", kInput, 0},
         {"Static", -1, "&Residual:", kLabel | SS_RIGHT, 0},
         {"Edit", IDC_RESIDUAL, "", kInput, 0},
         {"Static", -1, "Monthly Payment:", kLabel | SS_RIGHT, 0},
         {"Static", -1, "Depreciation Fee:", kLabel | SS_RIGHT, 0},
         {"Static", -1, "Usage Tax:", kLabel | SS_RIGHT, 0},
         {"Static", -1, "Lease Fee:", kLabel | SS_RIGHT, 0},
         {"Static", -1, "Total Cost:", kLabel | SS_RIGHT, 0},
         {"Edit", IDC_LEASE_PAYMENT, "", kResult, 0},
         {"Edit", IDC_DEPRECIATION_FEE, "", kResult, 0},
         {"Edit", IDC_LEASE_FEE, "", kResult, 0},
         {"Edit", IDC_LEASE_TAX, "", kResult, 0},
         {"Edit", IDC_LEASE_TOTAL, "", kResult, 0},
         {"Static", -1, "Monthly Payment:", kLabel | SS_RIGHT, 0},
         {"Edit", IDC_LOAN_PAYMENT, "", kResult, 0},
         {"Static", -1, "Total Cost:", kLabel | SS_RIGHT, 0},
         {"Edit", IDC_LOAN_TOTAL, "", kResult, 0},
         {"Button", -1, "", kChild | BS_GROUPBOX, 0},
         {"Button", -1, "Lease", kChild | BS_GROUPBOX, 0},
         {"Button", -1, "Loan", kChild | BS_GROUPBOX, 0},
     }},
    {"About",
     IDD_ABOUT,
     kPage,
     0,
     "",
     "MS Sans Serif",
     8,
     {
         {"Static", -1, "Quorvane", kCentred, 0},
         {"Static", -1, "(C) 2026 &by", kCentred, 0},
         {"Static", IDC_AUTHOR_LINK, "Ada Quorvane", kCentred, 0},
         {"Static", -1, nullptr, kChild | WS_GROUP | SS_ICON, 0},
         {"Static", -1, "All rights reserved.", kCentred, 0},
         {"Static", -1, "Get &updates at:", kCentred, 0},
         {"Static", IDC_UPDATE_LINK, "http://www.quorvane.example/", kCentred, 0},
     }},
    {"Help",
     IDD_HELP,
     DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
     0,
     "Quorvane Help",
     "MS Sans Serif",
     8,
     {{"Edit", IDC_HELP_TEXT, "",
       kChild | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0}}},
};

void PrintTo(const DialogTemplate& t, std::ostream* out) {
    *out << t.name;
}

INT_PTR CALLBACK LeaveAlone(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// What the system legitimately makes of a template line. Everything else must be as written.
struct AsMade {
    DWORD style;
    DWORD exStyle;
    DWORD styleTheSystemMayAdd = 0;
    DWORD exStyleTheSystemMayAdd = 0;
};

AsMade ControlAsMade(const ControlLine& line) {
    // The dialog manager makes every control with WS_EX_NOPARENTNOTIFY.
    AsMade made{line.style, line.exStyle | WS_EX_NOPARENTNOTIFY};
    const std::string name = line.className;
    if (name == "Edit" && (line.style & WS_BORDER) != 0) {
        // An edit control trades WS_BORDER for the sunken WS_EX_CLIENTEDGE.
        made.style &= ~WS_BORDER;
        made.exStyle |= WS_EX_CLIENTEDGE;
    }
    if (name == "ComboBox") {
        // The scroll bar belongs to the drop-down list, not to the combo box window.
        made.style &= ~WS_VSCROLL;
    }
    if (name == "SysTabControl32") {
        // A tab control always clips its siblings (the pages lie over it).
        made.styleTheSystemMayAdd = WS_CLIPSIBLINGS;
    }
    return made;
}

AsMade DialogAsMade(const DialogTemplate& t) {
    AsMade made{t.style, t.exStyle};
    // Every dialog gets the three-dimensional look; a top-level window always clips its
    // siblings, and a child dialog may.
    made.styleTheSystemMayAdd = DS_3DLOOK | WS_CLIPSIBLINGS;
    if ((t.style & DS_CONTROL) != 0) {
        // What makes the dialog manager take the page's controls into its window's Tab order.
        made.exStyle |= WS_EX_CONTROLPARENT;
    }
    if ((t.style & WS_CHILD) == 0) {
        // The frame that DS_MODALFRAME and WS_CAPTION draw, and the WS_EX_CONTROLPARENT that
        // the dialog manager gives a top-level dialog.
        made.exStyleTheSystemMayAdd = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CONTROLPARENT;
    }
    return made;
}

std::string Hex(DWORD value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(value));
    return text;
}

// Bits the template fixes must be as written; a bit the system may add is ignored only where
// the template leaves it clear.
void ExpectBits(DWORD actual, DWORD expected, DWORD mayAdd, const char* what) {
    const DWORD ignored = mayAdd & ~expected;
    EXPECT_EQ(Hex(actual & ~ignored), Hex(expected)) << what;
}

class DialogTemplateWindows : public testing::TestWithParam<DialogTemplate> {
protected:
    static void SetUpTestSuite() {
        INITCOMMONCONTROLSEX classes{sizeof classes, ICC_TAB_CLASSES};
        InitCommonControlsEx(&classes);
    }
    void TearDown() override {
        if (mainWindow) DestroyWindow(mainWindow);
    }

    // The window made from the template under test; a page lies in a main window, as in the
    // program.
    HWND Make(int id) {
        const HINSTANCE module = GetModuleHandleA(nullptr);
        mainWindow = CreateDialogParamA(module, MAKEINTRESOURCEA(IDD_MAIN), nullptr, LeaveAlone, 0);
        if (id == IDD_MAIN || !mainWindow) return mainWindow;
        return CreateDialogParamA(module, MAKEINTRESOURCEA(id), mainWindow, LeaveAlone, 0);
    }

    HWND mainWindow = nullptr;
};

TEST_P(DialogTemplateWindows, AreAsTheTemplateGivesThem) {
    const DialogTemplate& t = GetParam();
    HWND dialog = Make(t.id);
    ASSERT_TRUE(dialog);

    EXPECT_EQ(test::ClassName(dialog), "#32770");
    EXPECT_EQ(test::ReadText(dialog), t.caption);
    const AsMade dialogMade = DialogAsMade(t);
    ExpectBits(static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE)), dialogMade.style,
               dialogMade.styleTheSystemMayAdd, "dialog style");
    ExpectBits(static_cast<DWORD>(GetWindowLongA(dialog, GWL_EXSTYLE)), dialogMade.exStyle,
               dialogMade.exStyleTheSystemMayAdd, "dialog extended style");

    LOGFONTA font{};
    GetObjectA(reinterpret_cast<HGDIOBJ>(SendMessageA(dialog, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    EXPECT_STREQ(font.lfFaceName, t.fontFace);
    const ClientDC screen(nullptr);
    EXPECT_EQ(font.lfHeight, -MulDiv(t.fontPoints, GetDeviceCaps(screen.Get(), LOGPIXELSY), 72));

    std::vector<HWND> windows;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        windows.push_back(c);
    }
    ASSERT_EQ(windows.size(), t.controls.size()) << "controls";
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const ControlLine& line = t.controls[i];
        HWND control = windows[i];
        SCOPED_TRACE("control " + std::to_string(i) + ": " + line.className + " \"" +
                     (line.text ? line.text : "") + "\"");
        EXPECT_EQ(test::ClassName(control), line.className);
        // Every template is a DIALOGEX, which holds the id in 32 bits: -1 stays -1.
        EXPECT_EQ(GetDlgCtrlID(control), line.id);
        const AsMade made = ControlAsMade(line);
        ExpectBits(static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE)), made.style,
                   made.styleTheSystemMayAdd, "style");
        ExpectBits(static_cast<DWORD>(GetWindowLongA(control, GWL_EXSTYLE)), made.exStyle,
                   made.exStyleTheSystemMayAdd, "extended style");

        if (line.text) {
            EXPECT_EQ(test::ReadText(control), line.text);
        }
        if (test::ClassName(control) == "Static" && (line.style & SS_TYPEMASK) == SS_ICON) {
            EXPECT_TRUE(SendMessageA(control, STM_GETICON, 0, 0)) << "the program's icon";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, DialogTemplateWindows, testing::ValuesIn(kTemplates),
                         [](const auto& tested) { return std::string(tested.param.name); });

class ValuesTemplate : public DialogTemplateWindows {};

// The page's rows (kValuesFields), which kInputs and kResults order, are in the Tab order
// of its template: a field moved in one and not the other fails here.
TEST_F(ValuesTemplate, ItsTabOrderIsTheOrderOfThePagesFields) {
    HWND page = Make(IDD_VALUES);
    ASSERT_TRUE(page);
    std::vector<int> tabOrder;
    for (HWND c = GetWindow(page, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (GetWindowLongA(c, GWL_STYLE) & WS_TABSTOP) tabOrder.push_back(GetDlgCtrlID(c));
    }
    std::vector<int> fields;
    for (const ValuesField& field : kValuesFields) fields.push_back(field.id);
    EXPECT_EQ(tabOrder, fields);
}

RECT WindowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

std::string WithoutAccessKey(std::string text) {
    std::erase(text, '&');
    return text;
}

// What the page's help calls each field is what its label says: an input's label stands right
// before it; a result's label stands left of it, in the group box that names the lease or the
// loan.
TEST_F(ValuesTemplate, EachFieldsHelpHeadingIsItsLabel) {
    HWND page = Make(IDD_VALUES);
    ASSERT_TRUE(page);
    for (const ValuesField& field : kValuesFields) {
        SCOPED_TRACE(field.helpHeading);
        HWND control = GetDlgItem(page, field.id);
        ASSERT_TRUE(control);
        if (std::holds_alternative<InputField>(field.shows)) {
            HWND label = GetWindow(control, GW_HWNDPREV);
            ASSERT_TRUE(label);
            EXPECT_EQ(WithoutAccessKey(test::ReadText(label)), field.helpHeading);
            continue;
        }
        const RECT rect = WindowRect(control);
        std::string label;
        std::string group;
        for (HWND c = GetWindow(page, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            const RECT other = WindowRect(c);
            const LONG middle = (other.top + other.bottom) / 2;
            const bool isGroup = test::ClassName(c) == "Button" &&
                                 (GetWindowLongA(c, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
            if (test::ClassName(c) == "Static" && other.right <= rect.left && middle >= rect.top &&
                middle < rect.bottom) {
                label = test::ReadText(c);
            }
            if (isGroup && other.left <= rect.left && other.top <= rect.top &&
                other.right >= rect.right && other.bottom >= rect.bottom) {
                group = test::ReadText(c);
            }
        }
        EXPECT_EQ(group + ", " + label, field.helpHeading);
    }
}

// The length list, written once in the template's initialisation data, which the page's length
// box and its help take it from.
TEST(ValuesTemplateLengths, AreTheLeaseLengthsOfTwoToFiveYearsByHalfYears) {
    EXPECT_EQ(test::TemplateLengths(),
              (std::vector<std::string>{"24", "30", "36", "42", "48", "54", "60"}));
}

}  // namespace
}  // namespace zendral
