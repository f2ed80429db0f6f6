// Windows made from the four dialog templates, compared with the templates written out below.
// A dialog procedure that does nothing stands in for the program's, so that nothing moves,
// resizes or restyles a window after the dialog manager made it: what is seen is the template.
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
#include "res/resource.h"
#include "tests/support/gui_driver.h"

namespace zendral {
namespace {

// A control as its template line gives it: x, y, cx, cy in dialog units.
struct ControlLine {
    const char* className;
    int id;
    const char* text;  // nullptr: the icon label's text is its icon's resource id
    DWORD style;
    DWORD exStyle;
    int x, y, cx, cy;
};

struct DialogTemplate {
    const char* name;
    int id;
    DWORD style;
    DWORD exStyle;
    const char* caption;
    const char* fontFace;
    int fontPoints;
    int x, y, cx, cy;
    std::vector<ControlLine> controls;  // in template order, which is the windows' z-order
};

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kLabel = kChild | WS_GROUP;
constexpr DWORD kInput = kChild | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
constexpr DWORD kResult = kChild | WS_BORDER | ES_READONLY | ES_RIGHT | ES_AUTOHSCROLL;
constexpr DWORD kCentred = kLabel | SS_CENTER | SS_CENTERIMAGE;

const DialogTemplate kTemplates[] = {
    {"Main",
     IDD_MAIN,
     DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
     WS_EX_APPWINDOW,
     "Quorvane",
     "MS Sans Serif",
     8,
     0,
     0,
     313,
     189,
     {{"SysTabControl32", IDC_TAB, "", kChild, 0, 7, 7, 299, 175}}},
    {"Values",
     IDD_VALUES,
     DS_SETFONT | WS_CHILD | WS_VISIBLE,
     0,
     "",
     "MS Sans Serif",
     8,
     8,
     22,
     296,
     158,
     {
         {"Static", -1, "Price:", kLabel | SS_RIGHT, 0, 13, 12, 51, 9},
         {"Edit", IDC_PRICE, "", kInput, 0, 68, 9, 53, 15},
         {"Static", -1, "Down Payment:", kLabel | SS_RIGHT, 0, 13, 33, 51, 9},
         {"Edit", IDC_DOWN_PAYMENT, "", kInput, 0, 68, 30, 53, 15},
         {"Edit", IDC_USAGE_TAX, "", kInput, 0, 68, 51, 37, 15},
         {"Static", -1, "Usage Tax:", kLabel | SS_RIGHT, 0, 13, 54, 51, 9},
         {"Static", -1, "%", kLabel | SS_LEFT, 0, 108, 55, 8, 8},
         {"Static", -1, "Length:", kLabel | SS_RIGHT, 0, 13, 74, 51, 9},
         {"ComboBox", IDC_LENGTH, "", kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_SORT, 0,
          68, 72, 40, 74},
         {"Static", -1, "Months", kLabel | SS_LEFT, 0, 109, 74, 24, 8},
         {"Edit", IDC_INTEREST_RATE, "", kInput, 0, 68, 90, 37, 15},
         {"Static", -1, "Interest Rate:", kLabel | SS_RIGHT, 0, 13, 93, 51, 9},
         {"Static", -1, "%  OR", kLabel | SS_LEFT, 0, 108, 94, 21, 8},
         {"Edit", IDC_MONEY_FACTOR, "", kInput, 0, 68, 111, 37, 15},
         {"Static", -1, "Money Factor:", kLabel | SS_RIGHT, 0, 13, 114, 51, 9},
         {"Edit", IDC_RESIDUAL, "", kInput, 0, 67, 132, 53, 15},
         {"Static", -1, "Residual:", kLabel | SS_RIGHT, 0, 13, 134, 51, 9},
         {"Static", -1, "Monthly Payment:", kLabel | SS_RIGHT, 0, 162, 13, 57, 8},
         {"Static", -1, "Depreciation Fee:", kLabel | SS_RIGHT, 0, 162, 27, 57, 8},
         {"Static", -1, "Usage Tax:", kLabel | SS_RIGHT, 0, 181, 55, 38, 8},
         {"Static", -1, "Lease Fee:", kLabel | SS_RIGHT, 0, 183, 41, 36, 8},
         {"Static", -1, "Total Cost:", kLabel | SS_RIGHT, 0, 184, 69, 35, 8},
         {"Edit", IDC_LEASE_PAYMENT, "", kResult, 0, 223, 11, 53, 12},
         {"Edit", IDC_DEPRECIATION_FEE, "", kResult, 0, 223, 25, 53, 12},
         {"Edit", IDC_LEASE_FEE, "", kResult, 0, 223, 39, 53, 12},
         {"Edit", IDC_LEASE_TAX, "", kResult, 0, 223, 53, 53, 12},
         {"Edit", IDC_LEASE_TOTAL, "", kResult, 0, 223, 67, 53, 12},
         {"Static", -1, "Monthly Payment:", kLabel | SS_RIGHT, 0, 162, 100, 57, 8},
         {"Edit", IDC_LOAN_PAYMENT, "", kResult, 0, 223, 99, 53, 12},
         {"Static", -1, "Total Cost:", kLabel | SS_RIGHT, 0, 184, 116, 35, 8},
         {"Edit", IDC_LOAN_TOTAL, "", kResult, 0, 223, 114, 53, 12},
         {"Button", -1, "", kChild | BS_GROUPBOX, 0, 6, 2, 134, 151},
         {"Button", -1, "Lease", kChild | BS_GROUPBOX, 0, 147, 2, 143, 83},
         {"Button", -1, "Loan", kChild | BS_GROUPBOX, 0, 147, 90, 143, 63},
     }},
    {"About",
     IDD_ABOUT,
     DS_SETFONT | WS_CHILD | WS_VISIBLE,
     0,
     "",
     "MS Sans Serif",
     8,
     8,
     22,
     296,
     158,
     {
         {"Static", -1, "Quorvane", kCentred, 0, 117, 6, 61, 8},
         {"Static", -1, "(C) 2026 by", kCentred, 0, 120, 26, 58, 8},
         {"Static", IDC_AUTHOR_LINK, "Ada Quorvane", kCentred, 0, 124, 46, 46, 8},
         {"Static", -1, nullptr, kChild | WS_GROUP | SS_ICON, 0, 7, 6, 20, 20},
         {"Static", -1, "All rights reserved.", kCentred, 0, 119, 66, 58, 8},
         {"Static", -1, "Get updates at:", kCentred, 0, 123, 115, 50, 8},
         {"Static", IDC_UPDATE_LINK, "http://www.quorvane.example/", kCentred, 0, 92, 133, 112, 8},
     }},
    {"Help",
     IDD_HELP,
     DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
     0,
     "Quorvane Help",
     "MS Sans Serif",
     8,
     0,
     0,
     240,
     189,
     {{"Edit", IDC_HELP_TEXT, "",
       kChild | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 0, 0, 240,
       189}}},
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

// The rectangle the dialog manager gives a template's x, y, cx, cy: each mapped on its own, so
// the right edge is left + mapped width (not the mapped right edge).
RECT MappedRect(HWND dialog, int x, int y, int cx, int cy) {
    RECT units{x, y, cx, cy};
    MapDialogRect(dialog, &units);
    return {units.left, units.top, units.left + units.right, units.top + units.bottom};
}

// `window`'s rectangle in the client coordinates of `parent`.
RECT RectIn(HWND parent, HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::string Text(const RECT& r) {
    char text[64];
    std::snprintf(text, sizeof text, "(%ld, %ld)-(%ld, %ld)", static_cast<long>(r.left),
                  static_cast<long>(r.top), static_cast<long>(r.right),
                  static_cast<long>(r.bottom));
    return text;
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
    const RECT size = MappedRect(dialog, 0, 0, t.cx, t.cy);
    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_EQ(Text(client), Text(size)) << "client area";
    // A top-level window's place on the screen is the system's, which keeps it on the screen.
    // A page has no frame: its window is its client area, placed in the main window's.
    if ((t.style & WS_CHILD) != 0) {
        EXPECT_EQ(Text(RectIn(GetParent(dialog), dialog)),
                  Text(MappedRect(dialog, t.x, t.y, t.cx, t.cy)));
    }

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
        // A DIALOG template holds the id in 16 bits: -1 comes back as 0xFFFF.
        EXPECT_EQ(GetDlgCtrlID(control), static_cast<WORD>(line.id));
        const AsMade made = ControlAsMade(line);
        ExpectBits(static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE)), made.style,
                   made.styleTheSystemMayAdd, "style");
        ExpectBits(static_cast<DWORD>(GetWindowLongA(control, GWL_EXSTYLE)), made.exStyle,
                   made.exStyleTheSystemMayAdd, "extended style");

        const RECT expected = MappedRect(dialog, line.x, line.y, line.cx, line.cy);
        const RECT actual = RectIn(dialog, control);
        if (line.text) {
            EXPECT_EQ(test::ReadText(control), line.text);
        }
        const std::string className = line.className;
        if (className == "ComboBox") {
            // The window is the selection field, as high as its font makes it: the template's
            // height is for the field with its list dropped down, which each system sizes in
            // its own way (Wine's CB_GETDROPPEDCONTROLRECT leaves the field's height out).
            EXPECT_EQ(Text({actual.left, actual.top, actual.right, 0}),
                      Text({expected.left, expected.top, expected.right, 0}));
        } else if (className == "Static" && (line.style & SS_TYPEMASK) == SS_ICON) {
            // An icon label takes the icon's size; the template places it.
            EXPECT_EQ(Text(actual), Text({expected.left, expected.top,
                                          expected.left + GetSystemMetrics(SM_CXICON),
                                          expected.top + GetSystemMetrics(SM_CYICON)}));
            EXPECT_TRUE(SendMessageA(control, STM_GETICON, 0, 0)) << "the program's icon";
        } else {
            EXPECT_EQ(Text(actual), Text(expected));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, DialogTemplateWindows, testing::ValuesIn(kTemplates),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace zendral
