#include "controls/hyperlink_static.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controls/fit_to_text.h"
#include "controls/link_cursor.h"
#include "framework/dialog.h"
#include "link_test_resources.h"
#include "tests/support/gui_driver.h"
#include "tests/support/help_viewer_cursor.h"
#include "tests/support/message_box.h"
#include "tests/support/recorded_command_line.h"
#include "tests/support/scratch_classes_root.h"
#include "tests/support/tooltip_reader.h"

namespace zendral {
namespace {

constexpr COLORREF kLinkColour = RGB(0, 0, 238);
constexpr COLORREF kVisitedColour = RGB(85, 26, 139);

class LinkHost : public CDialog {
public:
    LinkHost() : CDialog(IDD_LINK_HOST) {}

    CHyperlinkStatic named;
    CHyperlinkStatic blank;

protected:
    void BindControls(Binder& binder) override {
        binder.Bind(IDC_NAMED_LINK, named);
        binder.Bind(IDC_BLANK_LINK, blank);
    }
};

std::string TextOf(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

SIZE SizeOf(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

LOGFONTA FontOf(HWND window) {
    LOGFONTA font{};
    GetObjectA(reinterpret_cast<HGDIOBJ>(SendMessageA(window, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    return font;
}

class HyperlinkStaticTest : public ::testing::Test {
protected:
    void TearDown() override { ReleaseCapture(); }

    // Creates the host's window, binding both labels.
    void Open() {
        ASSERT_TRUE(host.Create());
        named = GetDlgItem(host.Hwnd(), IDC_NAMED_LINK);
        blank = GetDlgItem(host.Hwnd(), IDC_BLANK_LINK);
    }

    // The text colour that the label draws with, through the dialog's colour query as the
    // static control itself asks it; also checks that no background is painted.
    COLORREF ShownColour(HWND label) const {
        const test::ColourAnswer answer = test::AskColours(host.Hwnd(), label);
        EXPECT_EQ(reinterpret_cast<HGDIOBJ>(answer.brush), GetStockObject(NULL_BRUSH));
        EXPECT_EQ(answer.backgroundMode, TRANSPARENT);
        return answer.text;
    }

    static void MoveMouse(HWND label, int x, int y) {
        SendMessageA(label, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    }
    static void Click(HWND label) {
        SendMessageA(label, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
        SendMessageA(label, WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
    }

    LinkHost host;
    HWND named = nullptr;
    HWND blank = nullptr;
    const COLORREF hoverColour = GetSysColor(COLOR_HIGHLIGHT);
};

TEST_F(HyperlinkStaticTest, SetsItselfUpFromItsTextWhenBound) {
    host.blank.SetLinkAddress("zendral-test:blank");
    ASSERT_NO_FATAL_FAILURE(Open());

    // A label without an address opens and tips its own text.
    EXPECT_EQ(TextOf(named), "Quorvane");
    const auto tool = test::FirstToolOf(named);
    ASSERT_TRUE(tool.has_value());
    EXPECT_EQ(tool->text, "Quorvane");
    EXPECT_EQ(tool->toolCount, 1);
    EXPECT_EQ(tool->window, named);
    EXPECT_EQ(tool->id, 1u);
    EXPECT_EQ(tool->flags & TTF_IDISHWND, 0u);
    RECT client;
    GetClientRect(named, &client);
    EXPECT_TRUE(EqualRect(&tool->rect, &client));

    // A label without text shows its address.
    EXPECT_EQ(TextOf(blank), "zendral-test:blank");
    EXPECT_EQ(test::FirstToolOf(blank)->text, "zendral-test:blank");

    // Clickable, and in the dialog's font, underlined.
    EXPECT_NE(GetWindowLongA(named, GWL_STYLE) & SS_NOTIFY, 0);
    const LOGFONTA dialogFont = FontOf(host.Hwnd());
    const LOGFONTA linkFont = FontOf(named);
    EXPECT_EQ(linkFont.lfUnderline, 1);
    EXPECT_EQ(linkFont.lfHeight, dialogFont.lfHeight);
    EXPECT_STREQ(linkFont.lfFaceName, dialogFont.lfFaceName);
}

TEST_F(HyperlinkStaticTest, FitsItselfToItsTextAboutItsMiddle) {
    ASSERT_NO_FATAL_FAILURE(Open());
    RECT templateRect{40, 10, 160, 22};
    MapDialogRect(host.Hwnd(), &templateRect);

    HDC dc = GetDC(named);
    HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(named, WM_GETFONT, 0, 0)));
    SIZE text{};
    GetTextExtentPoint32A(dc, "Quorvane", 8, &text);
    SelectObject(dc, previous);
    ReleaseDC(named, dc);
    const RECT expected = FitRectToText(templateRect, GetWindowLongA(named, GWL_STYLE), text);

    RECT placed;
    GetWindowRect(named, &placed);
    MapWindowPoints(HWND_DESKTOP, host.Hwnd(), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_TRUE(EqualRect(&placed, &expected));
}

TEST_F(HyperlinkStaticTest, AnAddressGivenBeforeBindingIsKeptBesideTheText) {
    host.named.SetLinkAddress("mailto:someone@quorvane.example");
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(TextOf(named), "Quorvane");
    EXPECT_EQ(test::FirstToolOf(named)->text, "mailto:someone@quorvane.example");
}

TEST_F(HyperlinkStaticTest, ANewAddressChangesTheTipButNotTheTextOrSize) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const SIZE before = SizeOf(named);
    host.named.SetLinkAddress("http://www.quorvane.example/a/much/longer/address");
    EXPECT_EQ(TextOf(named), "Quorvane");
    EXPECT_EQ(test::FirstToolOf(named)->text, "http://www.quorvane.example/a/much/longer/address");
    const SIZE after = SizeOf(named);
    EXPECT_EQ(after.cx, before.cx);
    EXPECT_EQ(after.cy, before.cy);
}

TEST_F(HyperlinkStaticTest, HoversFromTheFirstMoveUntilAMoveOutsideItsClientArea) {
    ASSERT_NO_FATAL_FAILURE(Open());
    RECT client;
    GetClientRect(named, &client);
    const int w = client.right;
    const int h = client.bottom;
    EXPECT_EQ(ShownColour(named), kLinkColour);

    struct Exit {
        const char* where;
        int x;
        int y;
    };
    // The right and bottom edges are outside, as PtInRect counts them.
    const Exit exits[] = {{"right edge", w, 0},
                          {"bottom edge", 0, h},
                          {"left", -1, 2},
                          {"above", 2, -1},
                          {"far away", 5000, 5000}};
    for (const auto& exit : exits) {
        SCOPED_TRACE(exit.where);
        MoveMouse(named, 0, 0);
        EXPECT_EQ(ShownColour(named), hoverColour);
        EXPECT_EQ(GetCapture(), named);
        MoveMouse(named, w - 1, h - 1);
        EXPECT_EQ(ShownColour(named), hoverColour);
        EXPECT_EQ(GetCapture(), named);

        MoveMouse(named, exit.x, exit.y);
        EXPECT_EQ(ShownColour(named), kLinkColour);
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

TEST_F(HyperlinkStaticTest, LosingTheCaptureEndsTheHover) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // Another window takes the capture.
    MoveMouse(named, 2, 2);
    ASSERT_EQ(GetCapture(), named);
    SetCapture(blank);
    EXPECT_EQ(ShownColour(named), kLinkColour);
    ReleaseCapture();

    // The capture is simply released, as when the program is switched away from; the next
    // move over the label captures again.
    MoveMouse(named, 2, 2);
    ASSERT_EQ(GetCapture(), named);
    ReleaseCapture();
    EXPECT_EQ(ShownColour(named), kLinkColour);
    MoveMouse(named, 2, 2);
    EXPECT_EQ(ShownColour(named), hoverColour);
    EXPECT_EQ(GetCapture(), named);
}

TEST_F(HyperlinkStaticTest, AClickOpensTheAddressAndOnlyASuccessCountsAsVisited) {
    test::ScratchClassesRoot classes;
    test::RecordedCommandLine recorded;
    const std::string recorder = test::RecordedCommandLine::QuotedRecorderPath();
    classes.RegisterScheme("zendral-test", recorder + " \"%1\"");
    host.named.SetLinkAddress("zendral-test:named");
    ASSERT_NO_FATAL_FAILURE(Open());

    Click(named);
    const auto commandLine = recorded.Wait();
    ASSERT_TRUE(commandLine.has_value()) << "the address was not opened";
    EXPECT_EQ(*commandLine, recorder + " \"zendral-test:named\"");
    EXPECT_EQ(ShownColour(named), kVisitedColour);
    // The hover colour wins over the visited one.
    MoveMouse(named, 1, 1);
    EXPECT_EQ(ShownColour(named), hoverColour);
    MoveMouse(named, -1, -1);
    EXPECT_EQ(ShownColour(named), kVisitedColour);

    // Nothing can open the address any more: the failure is reported and the label is no
    // longer visited.
    classes.Clear();
    test::MessageBoxAnswerer answerer;
    Click(named);
    const auto& box = answerer.Result();
    ASSERT_TRUE(box.has_value()) << "no message box appeared";
    EXPECT_EQ(box->caption, test::ExecutableBaseName());
    EXPECT_EQ(box->text,
              "Unable to open hyperlink:\n\n"
              "There is no application associated\nwith the given filename extension.");
    EXPECT_EQ(box->icon, LoadIconA(nullptr, IDI_EXCLAMATION));
    EXPECT_EQ(ShownColour(named), kLinkColour);
}

TEST_F(HyperlinkStaticTest, SetVisitedChoosesTheColour) {
    ASSERT_NO_FATAL_FAILURE(Open());
    host.named.SetVisited(TRUE);
    EXPECT_EQ(ShownColour(named), kVisitedColour);
    host.named.SetVisited(FALSE);
    EXPECT_EQ(ShownColour(named), kLinkColour);
}

TEST(HyperlinkStaticCursor, ShowsTheHelpViewersHandAndDestroysItsCopyWithTheLabel) {
    test::HelpViewerCursor helpViewer;
    if (!helpViewer.Available()) GTEST_SKIP() << "no help viewer with a hand cursor here";

    // Every label loads a copy of its own, and each copy dies with its label.
    std::vector<HCURSOR> shown;
    for (int round = 0; round < 3; ++round) {
        auto host = std::make_unique<LinkHost>();
        ASSERT_TRUE(host->Create());
        HWND label = GetDlgItem(host->Hwnd(), IDC_NAMED_LINK);
        SetCursor(nullptr);
        EXPECT_EQ(SendMessageA(label, WM_SETCURSOR, reinterpret_cast<WPARAM>(label),
                               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
                  TRUE);
        shown.push_back(GetCursor());
        ASSERT_TRUE(test::IsLiveCursor(shown.back()));
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
        host.reset();
        EXPECT_FALSE(test::IsLiveCursor(shown.back())) << "round " << round;
    }
}

// The hotspot and the mask's pixels: what makes two cursors look and point alike.
bool SameCursorImage(HCURSOR a, HCURSOR b) {
    const auto image = [](HCURSOR cursor) {
        ICONINFO info{};
        std::vector<unsigned char> bits;
        if (!GetIconInfo(cursor, &info)) return std::pair{POINT{-1, -1}, bits};
        BITMAP mask{};
        GetObjectA(info.hbmMask, sizeof mask, &mask);
        bits.resize(static_cast<std::size_t>(mask.bmWidthBytes) * mask.bmHeight);
        GetBitmapBits(info.hbmMask, static_cast<LONG>(bits.size()), bits.data());
        DeleteObject(info.hbmMask);
        if (info.hbmColor) DeleteObject(info.hbmColor);
        return std::pair{POINT{static_cast<LONG>(info.xHotspot), static_cast<LONG>(info.yHotspot)},
                         bits};
    };
    const auto [hotspotA, bitsA] = image(a);
    const auto [hotspotB, bitsB] = image(b);
    return hotspotA.x == hotspotB.x && hotspotA.y == hotspotB.y && !bitsA.empty() && bitsA == bitsB;
}

// Under Wine there is no help viewer, and on current Windows it is a stub without cursors.
TEST(HyperlinkStaticCursor, WithoutTheHelpViewersHandShowsACopyOfTheSystemsHand) {
    if (static_cast<bool>(LoadHelpViewerHandCursor())) GTEST_SKIP() << "the help viewer has one";
    HCURSOR shown = nullptr;
    {
        LinkHost host;
        ASSERT_TRUE(host.Create());
        HWND label = GetDlgItem(host.Hwnd(), IDC_NAMED_LINK);
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
        EXPECT_EQ(SendMessageA(label, WM_SETCURSOR, reinterpret_cast<WPARAM>(label),
                               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
                  TRUE);
        shown = GetCursor();
        const HCURSOR systemHand = LoadCursorA(nullptr, IDC_HAND);
        EXPECT_NE(shown, systemHand);  // a copy of its own, never the shared one
        EXPECT_TRUE(SameCursorImage(shown, systemHand));
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    }
    EXPECT_FALSE(test::IsLiveCursor(shown));  // destroyed with its label
}

}  // namespace
}  // namespace zendral
