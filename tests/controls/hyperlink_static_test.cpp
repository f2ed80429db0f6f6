#include "controls/hyperlink_static.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "controls/fit_to_text.h"
#include "controls/link_cursor.h"
#include "framework/contrast.h"
#include "framework/dialog.h"
#include "framework/gdi.h"
#include "framework/module.h"
#include "framework/window.h"
#include "link_test_resources.h"
#include "tests/support/accessible_reading.h"
#include "tests/support/colour_schemes.h"
#include "tests/support/focus_frame.h"
#include "tests/support/gui_driver.h"
#include "tests/support/handles.h"
#include "tests/support/help_viewer_cursor.h"
#include "tests/support/link_colours.h"
#include "tests/support/message_box.h"
#include "tests/support/recorded_command_line.h"
#include "tests/support/scratch_classes_root.h"
#include "tests/support/started_processes.h"
#include "tests/support/tooltip_reader.h"

namespace zendral {
namespace {

using test::GuiThread;

using test::kLinkColour;
using test::kVisitedColour;
constexpr char kHostCaption[] = "Link Host";
constexpr char kNoApplication[] =
    "Unable to open hyperlink:\n\n"
    "There is no application associated\nwith the given filename extension.";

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
    // Each test is a fresh program, which has visited no address yet.
    HyperlinkStaticTest() { CHyperlinkStatic::ForgetVisitedForTesting(); }
    void TearDown() override { ReleaseCapture(); }

    // Runs the host modally, as a program runs its dialog, while `drive` uses it from a driver
    // with the host's window and the two labels.
    void RunHost(
        const std::function<void(GuiThread&, HWND window, HWND named, HWND blank)>& drive) {
        test::RunWithDriver([&] { return host.DoModal(); },
                            [&](GuiThread& gui) {
                                HWND window = test::WaitForTopLevel(gui.Id(), kHostCaption);
                                if (!window) return;
                                drive(gui, window, GetDlgItem(window, IDC_NAMED_LINK),
                                      GetDlgItem(window, IDC_BLANK_LINK));
                                PostMessageA(window, WM_CLOSE, 0, 0);
                            });
    }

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

    // Mouse messages sent straight to the label, handled before the call returns (test::MoveMouse
    // and test::Click post theirs through the queue).
    static void SendMouseMove(HWND label, int x, int y) {
        SendMessageA(label, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    }
    static void SendClick(HWND label) {
        SendMessageA(label, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
        SendMessageA(label, WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
    }

    // Made first, gone last: the labels' windows hand out MSAA objects only in an apartment.
    test::ComApartment apartment;
    LinkHost host;
    HWND named = nullptr;
    HWND blank = nullptr;
    // The scheme's highlight colour, or what reads in its place on the dialog's face: in Wine's
    // default scheme neither the highlight nor the hot-track colour does, and it is black.
    const COLORREF hoverColour = ReadableTextColour(
        GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_HOTLIGHT), GetSysColor(COLOR_3DFACE));
};

// The named label's address opens the recorder, which receives it in quotes; once `classes` is
// cleared nothing can open it.
class HyperlinkOpenTest : public HyperlinkStaticTest {
protected:
    void SetUp() override {
        classes.RegisterScheme("zendral-test", recorder + " \"%1\"");
        host.named.SetLinkAddress("zendral-test:named");
    }

    test::ScratchClassesRoot classes;
    test::RecordedCommandLine recorded;
    const std::string recorder = test::RecordedCommandLine::QuotedRecorderPath();
    const std::string namedOpened = recorder + " \"zendral-test:named\"";
};

TEST_F(HyperlinkStaticTest, SetsItselfUpFromItsTextWhenBound) {
    host.blank.SetLinkAddress("zendral-test:blank");
    ASSERT_NO_FATAL_FAILURE(Open());

    // A label without an address opens and tips its own text.
    EXPECT_EQ(WindowText(named), "Quorvane");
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
    EXPECT_EQ(WindowText(blank), "zendral-test:blank");
    EXPECT_EQ(test::FirstToolOf(blank)->text, "zendral-test:blank");

    // Clickable, and in the dialog's font (the one its controls write in), underlined.
    EXPECT_NE(GetWindowLongA(named, GWL_STYLE) & SS_NOTIFY, 0);
    LOGFONTA dialogFont{};
    GetObjectA(host.Font(), sizeof dialogFont, &dialogFont);
    const LOGFONTA linkFont = FontOf(named);
    EXPECT_EQ(linkFont.lfUnderline, 1);
    EXPECT_EQ(linkFont.lfHeight, dialogFont.lfHeight);
    EXPECT_STREQ(linkFont.lfFaceName, dialogFont.lfFaceName);
}

// The text stays where the template's alignment puts it, and the label takes the room of the
// focus frame around it, centring its text in that room whatever alignment it had.
TEST_F(HyperlinkStaticTest, FitsItselfToItsTextWithRoomForTheFocusFrame) {
    host.blank.SetLinkAddress("zendral-test:blank");
    ASSERT_NO_FATAL_FAILURE(Open());
    struct Label {
        HWND window;
        RECT templateRect;  // in dialog units
        LONG templateStyle;
    };
    for (const Label& label : {Label{named, {40, 10, 160, 22}, SS_CENTER | SS_CENTERIMAGE},
                               Label{blank, {10, 40, 130, 52}, SS_LEFT}}) {
        const std::string text = WindowText(label.window);
        SCOPED_TRACE(text);
        RECT templateRect = label.templateRect;
        MapDialogRect(host.Hwnd(), &templateRect);
        SIZE extent{};
        {
            const ClientDC dc(label.window);
            const ScopedSelectObject font(
                dc.Get(), reinterpret_cast<HGDIOBJ>(SendMessageA(label.window, WM_GETFONT, 0, 0)));
            GetTextExtentPoint32A(dc.Get(), text.c_str(), static_cast<int>(text.size()), &extent);
        }
        const RECT expected = FitRectToText(templateRect, label.templateStyle, extent,
                                            CHyperlinkStatic::kFocusMargin);
        RECT placed;
        GetWindowRect(label.window, &placed);
        MapWindowPoints(HWND_DESKTOP, host.Hwnd(), reinterpret_cast<POINT*>(&placed), 2);
        EXPECT_TRUE(EqualRect(&placed, &expected))
            << "(" << placed.left << ", " << placed.top << ")-(" << placed.right << ", "
            << placed.bottom << ")";
        const LONG style = GetWindowLongA(label.window, GWL_STYLE);
        EXPECT_EQ(style & SS_TYPEMASK, SS_CENTER);
        EXPECT_NE(style & SS_CENTERIMAGE, 0);
    }
}

TEST_F(HyperlinkStaticTest, AnAddressGivenBeforeBindingIsKeptBesideTheText) {
    host.named.SetLinkAddress("mailto:someone@quorvane.example");
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(WindowText(named), "Quorvane");
    EXPECT_EQ(test::FirstToolOf(named)->text, "mailto:someone@quorvane.example");
}

TEST_F(HyperlinkStaticTest, ANewAddressChangesTheTipButNotTheTextOrSize) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const SIZE before = SizeOf(named);
    host.named.SetLinkAddress("http://www.quorvane.example/a/much/longer/address");
    EXPECT_EQ(WindowText(named), "Quorvane");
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
        SendMouseMove(named, 0, 0);
        EXPECT_EQ(ShownColour(named), hoverColour);
        EXPECT_EQ(GetCapture(), named);
        SendMouseMove(named, w - 1, h - 1);
        EXPECT_EQ(ShownColour(named), hoverColour);
        EXPECT_EQ(GetCapture(), named);

        SendMouseMove(named, exit.x, exit.y);
        EXPECT_EQ(ShownColour(named), kLinkColour);
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

TEST_F(HyperlinkStaticTest, LosingTheCaptureEndsTheHover) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // Another window takes the capture.
    SendMouseMove(named, 2, 2);
    ASSERT_EQ(GetCapture(), named);
    SetCapture(blank);
    EXPECT_EQ(ShownColour(named), kLinkColour);
    ReleaseCapture();

    // The capture is simply released, as when the program is switched away from; the next
    // move over the label captures again.
    SendMouseMove(named, 2, 2);
    ASSERT_EQ(GetCapture(), named);
    ReleaseCapture();
    EXPECT_EQ(ShownColour(named), kLinkColour);
    SendMouseMove(named, 2, 2);
    EXPECT_EQ(ShownColour(named), hoverColour);
    EXPECT_EQ(GetCapture(), named);
}

TEST_F(HyperlinkOpenTest, AClickOpensTheAddressAndOnlyASuccessCountsAsVisited) {
    ASSERT_NO_FATAL_FAILURE(Open());

    SendClick(named);
    const auto commandLine = recorded.Wait();
    ASSERT_TRUE(commandLine.has_value()) << "the address was not opened";
    EXPECT_EQ(*commandLine, namedOpened);
    EXPECT_EQ(ShownColour(named), kVisitedColour);
    // The hover colour wins over the visited one.
    SendMouseMove(named, 1, 1);
    EXPECT_EQ(ShownColour(named), hoverColour);
    SendMouseMove(named, -1, -1);
    EXPECT_EQ(ShownColour(named), kVisitedColour);

    // Nothing can open the address any more: the failure is reported and the label is no
    // longer visited.
    classes.Clear();
    test::MessageBoxAnswerer answerer;
    SendClick(named);
    const auto& box = answerer.Result();
    ASSERT_TRUE(box.has_value()) << "no message box appeared";
    EXPECT_EQ(box->caption, ModuleBaseName());
    EXPECT_EQ(box->text, kNoApplication);
    EXPECT_EQ(box->icon, LoadIconA(nullptr, IDI_EXCLAMATION));
    EXPECT_EQ(ShownColour(named), kLinkColour);
}

// Whether any pixel of the label's client area is drawn in `colour`, as the screen shows it now.
bool DrawsIn(HWND label, COLORREF colour) {
    UpdateWindow(label);
    RECT client{};
    GetClientRect(label, &client);
    const ClientDC dc(label);
    for (LONG y = 0; y < client.bottom; ++y) {
        for (LONG x = 0; x < client.right; ++x) {
            if (GetPixel(dc.Get(), x, y) == colour) return true;
        }
    }
    return false;
}

// Whether the label was waiting to be repainted when the failure's message box was made, that is
// before anything else (the box over it, the pointer leaving it) could have asked for a repaint.
HWND labelToWatch = nullptr;
bool labelInvalidAtTheBox = false;

LRESULT CALLBACK WatchTheLabelAtTheBox(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND &&
        !(reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs->style & WS_CHILD)) {
        labelInvalidAtTheBox = GetUpdateRect(labelToWatch, nullptr, FALSE) != FALSE;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// A failure after a success repaints the label in the link colour at once: the visited state
// changes once, with its repaint.
TEST_F(HyperlinkOpenTest, AFailedOpenRepaintsAVisitedLabelInTheLinkColour) {
    ASSERT_NO_FATAL_FAILURE(Open());
    SendClick(named);
    ASSERT_TRUE(recorded.Wait().has_value()) << "the address was not opened";
    EXPECT_TRUE(DrawsIn(named, kVisitedColour));

    classes.Clear();
    labelToWatch = named;
    labelInvalidAtTheBox = false;
    {
        const test::UniqueHook hook{
            SetWindowsHookExA(WH_CBT, &WatchTheLabelAtTheBox, nullptr, GetCurrentThreadId())};
        test::MessageBoxAnswerer answerer;
        SendClick(named);
        ASSERT_TRUE(answerer.Result().has_value()) << "no message box appeared";
    }
    EXPECT_TRUE(labelInvalidAtTheBox);
    EXPECT_TRUE(DrawsIn(named, kLinkColour));
    EXPECT_FALSE(DrawsIn(named, kVisitedColour));
}

TEST_F(HyperlinkStaticTest, SetVisitedChoosesTheColour) {
    ASSERT_NO_FATAL_FAILURE(Open());
    host.named.SetVisited(TRUE);
    EXPECT_EQ(ShownColour(named), kVisitedColour);
    host.named.SetVisited(FALSE);
    EXPECT_EQ(ShownColour(named), kLinkColour);
}

// Both labels are tab stops: the dialog opens with the focus on the first, and Tab and
// Shift+Tab go round them. Only the label with the focus shows the frame.
TEST_F(HyperlinkStaticTest, TabReachesEachLabelAndOnlyTheFocusedOneIsFramed) {
    host.blank.SetLinkAddress("zendral-test:blank");
    RunHost([&](GuiThread& gui, HWND, HWND first, HWND second) {
        const auto framed = [&](HWND label) {
            return gui.Invoke([label] { return test::ShowsFocusFrame(label, kLinkColour); });
        };
        EXPECT_EQ(test::FocusWindow(gui.Id()), first);
        EXPECT_TRUE(framed(first));
        EXPECT_FALSE(framed(second));

        struct Step {
            const char* keys;
            bool shift;
            HWND focus;
            HWND other;
        };
        for (const Step& step :
             {Step{"Tab", false, second, first}, Step{"Tab", false, first, second},
              Step{"Shift+Tab", true, second, first}}) {
            SCOPED_TRACE(step.keys);
            if (step.shift) {
                test::PressKeys(gui, VK_TAB, {VK_SHIFT});
            } else {
                test::PressKeys(gui, VK_TAB);
            }
            EXPECT_EQ(test::FocusWindow(gui.Id()), step.focus);
            EXPECT_TRUE(framed(step.focus));
            EXPECT_FALSE(framed(step.other));
        }

        // The pointer passing over repaints the text alone, in the hover colour and back: the
        // frame goes along.
        test::MoveMouse(second, POINT{1, 1});
        EXPECT_TRUE(gui.Invoke([&] { return test::ShowsFocusFrame(second, hoverColour); }));
        test::MoveMouse(second, POINT{-1, -1});
        EXPECT_TRUE(framed(second));
    });
}

// The frame runs round the text on the label's edge, one pixel clear of the text and its
// underline: focusing the label changes no pixel inside the frame. Both labels: the centred one,
// and the left-aligned one, whose text stood against its edge before it had the room.
TEST_F(HyperlinkStaticTest, TheFocusFrameRunsRoundTheTextNotThroughIt) {
    host.blank.SetLinkAddress("zendral-test:blank");
    RunHost([&](GuiThread& gui, HWND, HWND first, HWND second) {
        for (const auto& [label, other] : {std::pair{first, second}, std::pair{second, first}}) {
            SCOPED_TRACE(WindowText(label));
            EXPECT_TRUE(test::FrameRunsRoundTheText(
                test::ReadFocusFrame(gui, label, other, kLinkColour, GetSysColor(COLOR_3DFACE))));
        }
    });
}

// Wine shows focus cues always. On Windows the dialog manager hides them, after a click, until
// the keyboard is used: this subclass gives a label Windows' answer.
LRESULT CALLBACK AnswerFocusCuesHidden(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR) {
    if (message == WM_QUERYUISTATE) return UISF_HIDEFOCUS;
    return DefSubclassProc(window, message, wParam, lParam);
}

TEST_F(HyperlinkStaticTest, TheFrameWaitsWhileTheDialogHidesFocusCues) {
    RunHost([&](GuiThread& gui, HWND, HWND label, HWND) {
        ASSERT_EQ(test::FocusWindow(gui.Id()), label);
        constexpr UINT_PTR kFake = 0x5EA1;
        const auto cues = [&](WORD action) {
            return gui.Invoke([&] {
                if (action == UIS_SET) {
                    SetWindowSubclass(label, &AnswerFocusCuesHidden, kFake, 0);
                } else {
                    RemoveWindowSubclass(label, &AnswerFocusCuesHidden, kFake);
                }
                // What the dialog manager tells every control when the cues change.
                SendMessageA(label, WM_UPDATEUISTATE, MAKEWPARAM(action, UISF_HIDEFOCUS), 0);
                return test::ShowsFocusFrame(label, kLinkColour);
            });
        };
        EXPECT_FALSE(cues(UIS_SET));
        EXPECT_TRUE(cues(UIS_CLEAR));
    });
}

TEST_F(HyperlinkStaticTest, ScreenReadersHearALinkToItsAddress) {
    host.named.SetLinkAddress("mailto:someone@quorvane.example");
    ASSERT_NO_FATAL_FAILURE(Open());
    const auto standard = test::ReadStandardAccessible(named);
    ASSERT_TRUE(standard.has_value());
    const LONG link = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_LINKED;
    const test::AccessibleReading expected{"Quorvane",       "mailto:someone@quorvane.example",
                                           ROLE_SYSTEM_LINK, standard->state | link,
                                           "Jump",           standard->description};
    EXPECT_EQ(test::ReadAccessible(named), expected);

    host.named.SetVisited(TRUE);
    EXPECT_EQ(test::ReadAccessible(named)->state, standard->state | link | STATE_SYSTEM_TRAVERSED);
    host.named.SetVisited(FALSE);
    EXPECT_EQ(test::ReadAccessible(named)->state, standard->state | link);
}

// What a screen reader's "activate" does: the same as a click, failure included, without making
// the screen reader wait for the message box.
TEST_F(HyperlinkOpenTest, ItsDefaultActionOpensTheAddressAsAClickDoes) {
    RunHost([&](GuiThread& gui, HWND, HWND label, HWND) {
        const auto act = [&] {
            return gui.Invoke([label] { return test::DoAccessibleDefaultAction(label); });
        };
        const auto traversed = [&] {
            return (gui.Invoke([label] { return test::ReadAccessible(label); })->state &
                    STATE_SYSTEM_TRAVERSED) != 0;
        };
        EXPECT_EQ(act(), S_OK);
        EXPECT_EQ(recorded.Wait().value_or("(not opened)"), namedOpened);
        EXPECT_TRUE(traversed());

        classes.Clear();
        EXPECT_EQ(act(), S_OK);
        const auto box = test::AnswerMessageBox(ModuleBaseName());
        ASSERT_TRUE(box.has_value());
        EXPECT_EQ(box->text, kNoApplication);
        EXPECT_FALSE(traversed());
    });
}

// Wine can neither switch high contrast on nor report it, so the label is told.
TEST_F(HyperlinkStaticTest, UnderHighContrastEveryStateTakesTheSystemsLinkColour) {
    host.named.SetHighContrastQueryForTesting([] { return true; });
    ASSERT_NO_FATAL_FAILURE(Open());
    const COLORREF system = GetSysColor(COLOR_HOTLIGHT);
    EXPECT_EQ(ShownColour(named), system);
    SendMouseMove(named, 1, 1);
    EXPECT_EQ(ShownColour(named), system);
    SendMouseMove(named, -1, -1);
    host.named.SetVisited(TRUE);
    EXPECT_EQ(ShownColour(named), system);
    // A label asks for itself: the other one, asking the system, keeps its own colour.
    EXPECT_EQ(ShownColour(blank), kLinkColour);
}

struct SchemeCase {
    const char* name;
    SystemColourQuery scheme;
    COLORREF face;
    COLORREF link;
    COLORREF visited;
    COLORREF hover;
};

void PrintTo(const SchemeCase& c, std::ostream* out) {
    *out << c.name;
}

class HyperlinkSchemes : public HyperlinkStaticTest,
                         public testing::WithParamInterface<SchemeCase> {};

// Whatever the colour scheme, every state of the label reads on the dialog's face, on which it
// stands: its own colours where they read, else the scheme's link colour, else black or white.
TEST_P(HyperlinkSchemes, EveryStateReadsOnTheDialogsFace) {
    const SchemeCase& c = GetParam();
    host.named.SetSystemColoursForTesting(c.scheme);
    ASSERT_NO_FATAL_FAILURE(Open());
    const auto expect = [&](const char* state, COLORREF expected) {
        SCOPED_TRACE(state);
        const COLORREF shown = ShownColour(named);
        EXPECT_EQ(shown, expected);
        EXPECT_GE(ContrastRatio(shown, c.face), kReadableContrast);
    };
    expect("link", c.link);
    SendMouseMove(named, 1, 1);
    expect("hover", c.hover);
    SendMouseMove(named, -1, -1);
    host.named.SetVisited(TRUE);
    expect("visited", c.visited);
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, HyperlinkSchemes,
    testing::Values(SchemeCase{"Classic", &test::Scheme<test::kClassic>, test::kClassic.face,
                               kLinkColour, kVisitedColour, test::kClassic.highlight},
                    SchemeCase{"Dark", &test::Scheme<test::kDark>, test::kDark.face,
                               test::kDark.hotLight, test::kDark.hotLight, test::kDark.hotLight},
                    SchemeCase{"DarkWithUnreadableLinks", &test::Scheme<test::kDarkUnreadable>,
                               test::kDarkUnreadable.face, RGB(255, 255, 255), RGB(255, 255, 255),
                               RGB(255, 255, 255)}),
    [](const auto& tested) { return std::string(tested.param.name); });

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
        std::vector<unsigned char> bits;
        const std::optional<test::IconBitmaps> read = test::ReadIconBitmaps(cursor);
        if (!read) return std::pair{POINT{-1, -1}, bits};
        BITMAP mask{};
        GetObjectA(read->mask.Get(), sizeof mask, &mask);
        bits.resize(static_cast<std::size_t>(mask.bmWidthBytes) * mask.bmHeight);
        GetBitmapBits(read->mask.Get(), static_cast<LONG>(bits.size()), bits.data());
        return std::pair{read->hotspot, bits};
    };
    const auto [hotspotA, bitsA] = image(a);
    const auto [hotspotB, bitsB] = image(b);
    return hotspotA.x == hotspotB.x && hotspotA.y == hotspotB.y && !bitsA.empty() && bitsA == bitsB;
}

// Under Wine there is no help viewer, and on current Windows it is a stub without cursors.
TEST(HyperlinkStaticCursor, WithoutTheHelpViewersHandShowsACopyOfTheSystemsHand) {
    if (static_cast<bool>(LoadHandCursorFromModule())) GTEST_SKIP() << "the help viewer has one";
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
