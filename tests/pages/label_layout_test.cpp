// Every text label of both pages, as the real main window shows them, shows its whole text:
// measured as one line in the label's own font, the text is no wider and no taller than the
// label's client area, and the label lies inside its page. A label's text that does not fit is
// cut off (or wrapped onto a line below, which its height cuts off).
//
// The program runs at the number of dots per inch named by ZENDRAL_EXPECTED_DPI: ctest runs this
// program once per DPI through scripts/with-dpi, and the run fails unless the screen really has
// that DPI, so that a setting that did not take effect cannot pass unseen.
//
// What counts as a text label:
// - static controls showing text (SS_LEFT, SS_CENTER, SS_RIGHT, SS_SIMPLE, SS_LEFTNOWORDWRAP),
//   the hyperlink labels among them. Those fit themselves to their text in their underlined
//   font about their middle, which comes out a pixel short when a label has to grow by an odd
//   number of pixels: their templates must be as wide as their text at every DPI, and here the
//   fitted labels show it, and that they stay on the page;
// - group-box captions, held to their box's client area in the same way;
// - not icons, pictures or frames, nor static controls without text.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/main_dialog.h"
#include "framework/gdi.h"
#include "tests/support/gui_driver.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/screen_dpi.h"

namespace zendral {
namespace {

using test::ExpectedDpi;
using test::GuiThread;
using test::ScreenDpi;

bool IsTextLabel(HWND control) {
    const std::string className = test::ClassName(control);
    const char* name = className.c_str();
    const LONG style = GetWindowLongA(control, GWL_STYLE);
    if (lstrcmpiA(name, "Static") == 0) {
        switch (style & SS_TYPEMASK) {
            case SS_LEFT:
            case SS_CENTER:
            case SS_RIGHT:
            case SS_SIMPLE:
            case SS_LEFTNOWORDWRAP:
                return GetWindowTextLengthA(control) > 0;
            default:
                return false;
        }
    }
    return lstrcmpiA(name, "Button") == 0 && (style & BS_TYPEMASK) == BS_GROUPBOX &&
           GetWindowTextLengthA(control) > 0;
}

// The text as drawn: unless the control says otherwise, "&" marks the next character as the
// mnemonic (underlined, not shown itself) and "&&" shows one "&".
std::string ShownText(HWND control) {
    const std::string text = test::WindowText(control);
    const bool literal = lstrcmpiA(test::ClassName(control).c_str(), "Static") == 0 &&
                         (GetWindowLongA(control, GWL_STYLE) & SS_NOPREFIX) != 0;
    if (literal) return text;
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
}

struct Label {
    std::string text;
    SIZE extent;  // the text's, in the label's font
    SIZE client;  // the label's client area
    bool onPage;  // whether the whole label lies in its page's client area
};

Label Measure(HWND page, HWND control) {
    Label label{ShownText(control), {}, {}, false};
    {
        const ClientDC dc(control);
        const ScopedSelectObject font(
            dc.Get(), reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
        GetTextExtentPoint32A(dc.Get(), label.text.c_str(), static_cast<int>(label.text.size()),
                              &label.extent);
    }

    RECT client{};
    GetClientRect(control, &client);
    label.client = SIZE{client.right, client.bottom};
    RECT onPage{};
    GetWindowRect(control, &onPage);
    MapWindowPoints(HWND_DESKTOP, page, reinterpret_cast<POINT*>(&onPage), 2);
    RECT pageClient{};
    GetClientRect(page, &pageClient);
    label.onPage = onPage.left >= 0 && onPage.top >= 0 && onPage.right <= pageClient.right &&
                   onPage.bottom <= pageClient.bottom;
    return label;
}

std::vector<Label> LabelsOf(HWND page) {
    std::vector<Label> labels;
    for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsTextLabel(child)) labels.push_back(Measure(page, child));
    }
    return labels;
}

struct PageCase {
    const char* name;
    int tab;
    // A label of the page that a wider fallback font cuts: it must be among those checked.
    const char* longLabel;
};

void PrintTo(const PageCase& page, std::ostream* os) {
    *os << page.name;
}

class LabelLayout : public test::MainWindowTest, public testing::WithParamInterface<PageCase> {
protected:
    void SetUp() override {
        const int expected = ExpectedDpi();
        ASSERT_GT(expected, 0) << "ZENDRAL_EXPECTED_DPI is not set: run this program through "
                                  "ctest, which sets the prefix's DPI and says which it is";
        ASSERT_EQ(ScreenDpi(), expected) << "the screen's DPI (LOGPIXELSX)";
    }

    // Runs the main window, shows the page of `tab` and returns its labels as shown.
    std::vector<Label> ShownLabels(int tab) {
        std::vector<Label> labels;
        const INT_PTR result = Run([&](GuiThread& gui, HWND window, HWND page) {
            if (tab != CMainDialog::kValuesTab) page = ClickTab(gui, window, tab);
            if (page) labels = gui.Invoke([page] { return LabelsOf(page); });
            PostMessageA(window, WM_CLOSE, 0, 0);
        });
        // -1: the window could not be made or initialised at this DPI, rather than being slow.
        EXPECT_EQ(result, IDCANCEL) << "how the main window's run ended";
        return labels;
    }
};

TEST_P(LabelLayout, EveryLabelShowsItsWholeText) {
    const std::vector<Label> labels = ShownLabels(GetParam().tab);
    bool longLabelChecked = false;
    for (const Label& label : labels) {
        SCOPED_TRACE("\"" + label.text + "\" at " + std::to_string(ExpectedDpi()) + " DPI");
        longLabelChecked = longLabelChecked || label.text == GetParam().longLabel;
        EXPECT_LE(label.extent.cx, label.client.cx) << "text width against the label's";
        EXPECT_LE(label.extent.cy, label.client.cy) << "text height against the label's";
        EXPECT_TRUE(label.onPage) << "the label reaches past its page";
    }
    EXPECT_TRUE(longLabelChecked) << "\"" << GetParam().longLabel << "\" was not among the labels";
}

INSTANTIATE_TEST_SUITE_P(
    Pages, LabelLayout,
    testing::Values(PageCase{"Values", CMainDialog::kValuesTab, "Monthly Payment:"},
                    PageCase{"About", CMainDialog::kAboutTab, "All rights reserved."}),
    [](const testing::TestParamInfo<PageCase>& page) { return std::string(page.param.name); });

}  // namespace
}  // namespace zendral
