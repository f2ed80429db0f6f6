// Every text label of both pages and every tab, as the real main window shows them, shows its whole
// text with room to spare, and every field of the Values page shows its widest figure whole, or,
// wider still, only "#" marks.
//
// In two fonts: the system's message font, which the program writes in (Tahoma under Wine), and
// the face that a Wine prefix without the system's fonts puts in place of Windows' own message
// font, Segoe UI 9 pt (there DejaVu Sans, wider than either).
//
// Labels: measured as one line in the label's own font, the text takes no more than 10/11 of the
// label's client width (a tenth to spare, for faces wider still) and no more than its height, and
// the label lies inside its page. A label's text that does not fit is cut off (or wrapped onto a
// line below, which its height cuts off). Links fit themselves to their text, and are checked to
// show it whole.
//
// The program runs at the number of dots per inch named by ZENDRAL_EXPECTED_DPI: ctest runs this
// program once per DPI through scripts/with-dpi, and the run fails unless the screen really has
// that DPI, so that a setting that did not take effect cannot pass unseen.
//
// What counts as a text label:
// - static controls showing text (SS_LEFT, SS_CENTER, SS_RIGHT, SS_SIMPLE, SS_LEFTNOWORDWRAP),
//   the hyperlink labels among them. Those fit themselves to their text in their underlined
//   font about their middle, which comes out a pixel short when a label has to grow by an odd
//   number of pixels, and then take the room of their focus frame around it: their templates
//   must be as wide as their text at every DPI, and here the fitted labels show it, and that
//   they stay on the page;
// - group-box captions, held to their box's client area in the same way;
// - not icons, pictures or frames, nor static controls without text.
//
// Fields: a figure's text, in the field's font, takes no more than 10/11 of the edit control's
// formatting rectangle (where it draws text); for the length box, its edit part's.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/main_dialog.h"
#include "calc/entry.h"
#include "controls/figure_edit.h"
#include "framework/dpi.h"
#include "framework/gdi.h"
#include "res/resource.h"
#include "tests/support/focus_frame.h"
#include "tests/support/gui_driver.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/page_pixels.h"
#include "tests/support/screen_dpi.h"
#include "tests/support/values_fields.h"

namespace zendral {
namespace {

using test::ExpectedDpi;
using test::GuiThread;

// Room to spare: text of width w needs a space of at least w * 11 / 10.
bool HasRoom(LONG text, LONG space) {
    return text * 11 <= space * 10;
}

// The font the program is laid out in for a run.
struct FontCase {
    const char* name;
    MessageFontQuery query;  // null: the system's
};

// Windows' message font, 9 pt Segoe UI, which a Wine prefix without it replaces by a wider face.
LOGFONTW SubstitutedMessageFont(UINT dpi) {
    LOGFONTW font = SystemMessageFont(dpi);
    font.lfHeight = -MulDiv(9, static_cast<int>(dpi), 72);
    lstrcpyW(font.lfFaceName, L"Segoe UI");
    return font;
}

constexpr FontCase kFonts[] = {{"MessageFont", nullptr},
                               {"SegoeUiSubstituted", &SubstitutedMessageFont}};

void PrintTo(const FontCase& font, std::ostream* os) {
    *os << font.name;
}

std::string FontCaseName(const testing::TestParamInfo<FontCase>& tested) {
    return tested.param.name;
}

// The face the control writes in, as the system made it.
std::string ShownFace(HWND control) {
    const ClientDC dc(control);
    const ScopedSelectObject font(dc.Get(),
                                  reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
    char face[LF_FACESIZE] = {};
    GetTextFaceA(dc.Get(), LF_FACESIZE, face);
    return face;
}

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
    const std::string text = test::ReadText(control);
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
    bool link;    // a link, which fits itself to its text
};

Label Measure(HWND page, HWND control) {
    Label label{
        ShownText(control), {}, {}, false, (GetWindowLongA(control, GWL_STYLE) & SS_NOTIFY) != 0};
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

class AtExpectedDpi : public test::MainWindowTest {
protected:
    void SetUp() override { ASSERT_TRUE(test::RunsAtExpectedDpi()); }
    void TearDown() override { SetMessageFontQueryForTesting(nullptr); }
};

class LabelLayout : public AtExpectedDpi,
                    public testing::WithParamInterface<std::tuple<PageCase, FontCase>> {
protected:
    // Runs the main window, shows the page of `tab` and returns its labels as shown.
    std::vector<Label> ShownLabels(int tab) {
        std::vector<Label> labels;
        const INT_PTR result = Run([&](GuiThread& gui, HWND window, HWND page) {
            if (tab != CMainDialog::kValuesTab) page = ShowTab(gui, window, tab);
            if (page) labels = gui.Invoke([page] { return LabelsOf(page); });
        });
        // -1: the window could not be made or initialised at this DPI, rather than being slow.
        EXPECT_EQ(result, IDCANCEL) << "how the main window's run ended";
        return labels;
    }
};

TEST_P(LabelLayout, EveryLabelShowsItsWholeTextWithRoomToSpare) {
    const auto& [page, font] = GetParam();
    SetMessageFontQueryForTesting(font.query);
    const std::vector<Label> labels = ShownLabels(page.tab);
    bool longLabelChecked = false;
    for (const Label& label : labels) {
        SCOPED_TRACE("\"" + label.text + "\" at " + std::to_string(ExpectedDpi()) + " DPI in " +
                     font.name);
        longLabelChecked = longLabelChecked || label.text == page.longLabel;
        if (label.link) {
            EXPECT_LE(label.extent.cx, label.client.cx) << "text width against the link's";
        } else {
            EXPECT_PRED2(HasRoom, label.extent.cx, label.client.cx)
                << "text width against the label's";
        }
        EXPECT_LE(label.extent.cy, label.client.cy) << "text height against the label's";
        EXPECT_TRUE(label.onPage) << "the label reaches past its page";
    }
    EXPECT_TRUE(longLabelChecked) << "\"" << page.longLabel << "\" was not among the labels";
}

INSTANTIATE_TEST_SUITE_P(
    Pages, LabelLayout,
    testing::Combine(
        testing::Values(PageCase{"Values", CMainDialog::kValuesTab, "Monthly Payment:"},
                        PageCase{"About", CMainDialog::kAboutTab, "All rights reserved."}),
        testing::ValuesIn(kFonts)),
    [](const testing::TestParamInfo<std::tuple<PageCase, FontCase>>& tested) {
        return std::string(std::get<0>(tested.param).name) + "_" + std::get<1>(tested.param).name;
    });

class TabLayout : public AtExpectedDpi, public testing::WithParamInterface<FontCase> {};

// Each tab shows its text whole, with room to spare, in the program's font.
TEST_P(TabLayout, EveryTabShowsItsWholeTextWithRoomToSpare) {
    SetMessageFontQueryForTesting(GetParam().query);
    Run([&](GuiThread& gui, HWND window, HWND page) {
        HWND tab = GetDlgItem(window, IDC_TAB);
        gui.Invoke([&] {
            const auto font = reinterpret_cast<HFONT>(SendMessageA(tab, WM_GETFONT, 0, 0));
            EXPECT_EQ(ShownFace(tab), ShownFace(GetWindow(page, GW_CHILD)))
                << "the tabs write as the page does";
            const int count = static_cast<int>(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0));
            ASSERT_EQ(count, 2);
            for (int i = 0; i < count; ++i) {
                char text[64] = {};
                TCITEMA item{};
                item.mask = TCIF_TEXT;
                item.pszText = text;
                item.cchTextMax = sizeof text;
                SendMessageA(tab, TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
                RECT rect{};
                SendMessageA(tab, TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&rect));
                const ClientDC dc(tab);
                const ScopedSelectObject selected(dc.Get(), font);
                SIZE extent{};
                GetTextExtentPoint32A(dc.Get(), text, lstrlenA(text), &extent);
                SCOPED_TRACE(std::string(text) + " at " + std::to_string(ExpectedDpi()) +
                             " DPI in " + ShownFace(tab));
                EXPECT_PRED2(HasRoom, extent.cx, rect.right - rect.left);
                EXPECT_LE(extent.cy, rect.bottom - rect.top);
            }
        });
    });
}

INSTANTIATE_TEST_SUITE_P(Fonts, TabLayout, testing::ValuesIn(kFonts), FontCaseName);

// Each link's focus frame runs round its text, one pixel clear of it and of its underline.
TEST_F(AtExpectedDpi, TheLinksFocusFramesRunRoundTheirText) {
    // At 120 DPI Wine draws the update link's last glyph two pixels past the width that both
    // GetTextExtentPoint32 and DrawText measure for it, onto its frame: not yet understood.
    if (ExpectedDpi() == 120) GTEST_SKIP() << "the update link's last glyph overhangs at 120 DPI";
    Run([&](GuiThread& gui, HWND window, HWND) {
        HWND page = ShowTab(gui, window, CMainDialog::kAboutTab);
        ASSERT_NE(page, nullptr);
        HWND author = GetDlgItem(page, IDC_AUTHOR_LINK);
        HWND update = GetDlgItem(page, IDC_UPDATE_LINK);
        for (const std::pair<HWND, HWND>& pair :
             {std::pair{author, update}, std::pair{update, author}}) {
            HWND link = pair.first;
            SCOPED_TRACE(test::ReadText(link) + " at " + std::to_string(ExpectedDpi()) + " DPI");
            const COLORREF colour = gui.Invoke([&] { return test::AskColours(page, link).text; });
            EXPECT_TRUE(test::FrameRunsRoundTheText(
                test::ReadFocusFrame(gui, link, pair.second, colour,
                                     gui.Invoke([&] { return test::PageBackground(page); }))));
        }
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
}

// How much wider `text` is, in the font of `edit`, than the space where the edit control draws it:
// zero or less when it fits.
int Overhang(HWND edit, const std::string& text) {
    const ClientDC dc(edit);
    const ScopedSelectObject font(dc.Get(),
                                  reinterpret_cast<HFONT>(SendMessageA(edit, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32A(dc.Get(), text.c_str(), static_cast<int>(text.size()), &extent);
    RECT format{};
    SendMessageA(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    return extent.cx - (format.right - format.left);
}

struct Figure {
    int id;
    std::string text;
};

void PrintTo(const Figure& figure, std::ostream* os) {
    *os << "\"" << figure.text << "\" in field " << figure.id;
}

class FieldLayout : public AtExpectedDpi {
protected:
    // Runs the main window over an empty deal; `check` gets the Values page once `typed` has
    // been typed into its fields, each field reached by Tab from the price.
    void RunTyped(const std::vector<std::string>& typed,
                  const std::function<void(GuiThread&, HWND page)>& check) {
        deal = DealTerms{};
        Run([&](GuiThread& gui, HWND, HWND page) {
            for (const std::string& text : typed) {
                test::TypeKeys(gui, text);
                test::PressKeys(gui, VK_TAB);
            }
            check(gui, page);
        });
    }
};

// Whether `text`, in the font of `edit`, fits where the edit control draws it with a tenth to
// spare.
bool HasRoomFor(HWND edit, const std::string& text) {
    const ClientDC dc(edit);
    const ScopedSelectObject font(dc.Get(),
                                  reinterpret_cast<HFONT>(SendMessageA(edit, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32A(dc.Get(), text.c_str(), static_cast<int>(text.size()), &extent);
    RECT format{};
    SendMessageA(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    return HasRoom(extent.cx, format.right - format.left);
}

class WidestFigures : public FieldLayout, public testing::WithParamInterface<FontCase> {};

// The widest figure that each field must show whole, with room to spare: every amount and result
// up to 999,999,999.99 either way; the usage tax up to its bound, 10,000 %; the rate and the
// money factor for every money factor below 100 (a rate below 2,400 %, typed or following the
// factor); the longest length the box can hold.
TEST_P(WidestFigures, EveryFieldHasRoomForItsWidestFigure) {
    SetMessageFontQueryForTesting(GetParam().query);
    std::vector<Figure> widest = {
        {IDC_PRICE, "999999999.99"},    {IDC_DOWN_PAYMENT, "999999999.99"},
        {IDC_USAGE_TAX, "10000.00"},    {IDC_LENGTH, "2147483647"},
        {IDC_INTEREST_RATE, "2399.99"}, {IDC_MONEY_FACTOR, "99.99999"},
        {IDC_RESIDUAL, "999999999.99"}};
    for (int id : test::kResultIds) widest.push_back({id, "-999999999.99"});
    Run([&](GuiThread& gui, HWND, HWND page) {
        for (const Figure& figure : widest) {
            SCOPED_TRACE(testing::PrintToString(figure) + " at " + std::to_string(ExpectedDpi()) +
                         " DPI in " + GetParam().name);
            EXPECT_TRUE(
                gui.Invoke([&] { return HasRoomFor(test::EditOf(page, figure.id), figure.text); }));
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Fonts, WidestFigures, testing::ValuesIn(kFonts), FontCaseName);

// Large deals typed as a person types them: every figure that the fields then show fits.
TEST_F(FieldLayout, LargeDealsShowEveryFigureWhole) {
    const std::vector<std::vector<std::string>> deals = {
        {"1000000", "100000", "8", "36", "7", "", "500000"},
        {"250000000", "25000000", "8", "60", "7", "", "100000000"},
        // A rate of 2,376 % from its money factor, over one month.
        {"300000000", "", "", "1", "", "0.99", "0.01"},
        // A residual far above the price: the depreciation fee is -999,999,899.99.
        {"100", "", "", "1", "", "0.0001", "999999999.99"},
    };
    for (const auto& typed : deals) {
        SCOPED_TRACE("price " + typed[0] + " at " + std::to_string(ExpectedDpi()) + " DPI");
        RunTyped(typed, [&](GuiThread& gui, HWND page) {
            std::vector<int> fields(std::begin(test::kInputIds), std::end(test::kInputIds));
            fields.insert(fields.end(), std::begin(test::kResultIds), std::end(test::kResultIds));
            for (const int id : fields) {
                HWND edit = test::EditOf(page, id);
                const std::string text = test::ReadText(edit);
                EXPECT_LE(gui.Invoke([&] { return Overhang(edit, text); }), 0)
                    << "\"" << text << "\" in field " << id;
            }
        });
    }
}

// A figure too wide for its field is drawn as "#" marks, never cut to what would read as another
// number; the field's text stays the whole figure, for a click, a copy or a screen reader.
TEST_F(FieldLayout, AFigureTooWideForItsFieldShowsMarksAndKeepsItsText) {
    RunTyped({"9876543210987654", "", "", "1", "", "0.5", "1"}, [&](GuiThread& gui, HWND page) {
        const ResultTexts expected(Recalculate(gui.Invoke([&] { return deal; })));
        EXPECT_EQ(test::ReadText(GetDlgItem(page, IDC_PRICE)), "9876543210987654.00");
        std::vector<std::pair<int, std::string>> shown = {
            {IDC_PRICE, "9876543210987654.00"},
            {IDC_DEPRECIATION_FEE, expected[&DealResults::depreciationFee]},
            {IDC_LEASE_FEE, expected[&DealResults::leaseFee]},
            {IDC_LOAN_TOTAL, expected[&DealResults::loanTotal]}};
        for (const auto& entry : shown) {
            const int id = entry.first;
            const std::string& text = entry.second;
            SCOPED_TRACE("field " + std::to_string(id) + " at " + std::to_string(ExpectedDpi()) +
                         " DPI");
            HWND field = GetDlgItem(page, id);
            EXPECT_EQ(test::ReadText(field), text);
            ASSERT_GT(gui.Invoke([&] { return Overhang(field, text); }), 0) << text;
            const std::string drawn = gui.Invoke([&] {
                auto* figure = dynamic_cast<CFigureEdit*>(CControl::FromHandle(field));
                return figure ? figure->ShownText() : std::string("not a figure field");
            });
            EXPECT_FALSE(drawn.empty());
            EXPECT_EQ(drawn.find_first_not_of('#'), std::string::npos) << drawn;
            EXPECT_LE(gui.Invoke([&] { return Overhang(field, drawn); }), 0) << drawn;
        }
    });
}

// The longest length the box can hold, 2147483647 months, shows whole in the length box, also
// while the box has no focus.
TEST_F(FieldLayout, TheLongestLengthShowsWholeInTheLengthBox) {
    RunTyped({"", "", "", "99999999999"}, [&](GuiThread& gui, HWND page) {
        SCOPED_TRACE(std::to_string(ExpectedDpi()) + " DPI");
        HWND edit = test::EditOf(page, IDC_LENGTH);
        EXPECT_EQ(test::ReadText(edit), "2147483647");
        const std::string drawn = gui.Invoke([&] {
            auto* figure = dynamic_cast<CFigureEdit*>(CControl::FromHandle(edit));
            return figure ? figure->ShownText() : std::string("not a figure field");
        });
        EXPECT_EQ(drawn, "2147483647");
    });
}

}  // namespace
}  // namespace zendral
