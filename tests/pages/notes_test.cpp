// What the Values page says of a figure it took, and how it shows a figure too wide for its
// field, at the DPI that ZENDRAL_EXPECTED_DPI names (ctest runs this program at 96 and at 144):
// real keys and clicks in the real main window, the tips read back from the system's tooltips,
// and what a screen reader hears, in this process and from another one.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/main_dialog.h"
#include "calc/entry.h"
#include "controls/field_note.h"
#include "controls/figure_edit.h"
#include "pages/values_page.h"
#include "res/resource.h"
#include "tests/calc/worked_example.h"
#include "tests/support/accessible_probe_run.h"
#include "tests/support/accessible_reading.h"
#include "tests/support/gui_driver.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/screen_dpi.h"
#include "tests/support/tooltip_reader.h"
#include "tests/support/values_fields.h"

namespace zendral {
namespace {

using test::GuiThread;
using test::ToolTipTool;

// A tip standing at a field: its tooltip, text and place on the screen.
struct Tip {
    HWND window = nullptr;
    std::string text;
    RECT rect{};
};

bool Intersect(const RECT& a, const RECT& b) {
    RECT both{};
    return IntersectRect(&both, &a, &b) != FALSE;
}

RECT ScreenRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// A tip covers neither its own field, nor the field with the focus, nor a result, and stands
// whole on the screen's work area.
void ExpectClearOfWhatIsRead(const RECT& tip, HWND page, HWND field) {
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(page, nullptr), &thread);
    HWND focus = thread.hwndFocus;
    for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        const bool result =
            (style & WS_TABSTOP) && (style & ES_READONLY) && test::ClassName(child) == "Edit";
        const bool focused = focus && (child == focus || IsChild(child, focus));
        if (IsWindowVisible(child) && (child == field || result || focused)) {
            EXPECT_FALSE(Intersect(tip, ScreenRect(child)))
                << "covers control " << GetDlgCtrlID(child);
        }
    }
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromRect(&tip, MONITOR_DEFAULTTONEAREST), &monitor);
    RECT inside{};
    IntersectRect(&inside, &tip, &monitor.rcWork);
    EXPECT_TRUE(EqualRect(&inside, &tip)) << "beyond the work area";
}

std::string WithoutBreaks(std::string text) {
    std::erase(text, '\n');
    return text;
}

class Notes : public test::MainWindowTest {
protected:
    void SetUp() override { ASSERT_TRUE(test::RunsAtExpectedDpi()); }

    // The page's note, read on the GUI thread.
    std::string NoteText(GuiThread& gui) {
        return gui.Invoke([&] {
            auto* values = ShownValuesPage();
            return values ? values->Note().Text() : std::string("no Values page");
        });
    }
    HWND NoteWindow(GuiThread& gui) {
        return gui.Invoke([&] {
            auto* values = ShownValuesPage();
            return values ? values->Note().ToolTipWindow() : nullptr;
        });
    }

    // The shown tips at `field`: the note's (`note`) or the whole figure's (any other).
    static std::vector<Tip> ShownTips(GuiThread& gui, HWND field) {
        return gui.Invoke([field] {
            std::vector<Tip> tips;
            for (const ToolTipTool& tool : test::ToolTipsOf(field)) {
                if (IsWindowVisible(tool.tooltip))
                    tips.push_back({tool.tooltip, tool.text, ScreenRect(tool.tooltip)});
            }
            return tips;
        });
    }
    static std::optional<Tip> ShownTip(GuiThread& gui, HWND field, HWND tooltip, bool isIt) {
        for (const Tip& tip : ShownTips(gui, field)) {
            if ((tip.window == tooltip) == isIt) return tip;
        }
        return std::nullopt;
    }
    // Waits for the note's tip to stand at `field`; nothing (and a failure) if it does not.
    std::optional<Tip> WaitForNoteAt(GuiThread& gui, HWND field) {
        std::optional<Tip> tip;
        test::WaitUntil(
            [&] { return (tip = ShownTip(gui, field, NoteWindow(gui), true)).has_value(); },
            "a note stands at the field");
        return tip;
    }
    bool WaitForNoNoteAt(GuiThread& gui, HWND field,
                         std::chrono::milliseconds timeout = test::kTimeout) {
        return test::WaitUntil(
            [&] { return !ShownTip(gui, field, NoteWindow(gui), true).has_value(); },
            "no note stands at the field", timeout);
    }
    // The whole figure's tip at `field`, once it stands.
    std::optional<Tip> WaitForFigureTipAt(GuiThread& gui, HWND field) {
        std::optional<Tip> tip;
        test::WaitUntil(
            [&] { return (tip = ShownTip(gui, field, NoteWindow(gui), false)).has_value(); },
            "the whole figure stands at the field");
        return tip;
    }
    // Whether a whole figure's tip stands at `field` once the tips waiting to show have shown.
    bool FigureTipStandsAt(GuiThread& gui, HWND field) {
        Settle(gui);
        return ShownTip(gui, field, NoteWindow(gui), false).has_value();
    }
    // Lets a tip about to show show: the GUI thread takes its timers once its queue is empty.
    static void Settle(GuiThread& gui) {
        for (int i = 0; i < 3; ++i) {
            gui.Invoke([] {});
            Sleep(50);
        }
    }

    std::string Description(GuiThread& gui, HWND control) {
        const auto reading = gui.Invoke([control] { return test::ReadAccessible(control); });
        return reading ? reading->description : std::string("no reading");
    }

    static int FirstVisibleCharacter(HWND edit) {
        return static_cast<int>(test::Send(edit, EM_GETFIRSTVISIBLELINE));
    }

    std::string Dpi() const { return " at " + std::to_string(test::ExpectedDpi()) + " DPI"; }

    // The GUI thread in a COM apartment, as the program's run puts it: without one a window
    // hands out no object to a screen reader.
    test::ComApartment apartment;
};

// How a figure is committed: leaving by Tab (the note stands at the field left, the focus in
// the next one), by a click two fields further on, or Enter (the note at the field that keeps
// the focus).
enum class By { Tab, Click, Enter };

struct NoteCase {
    InputField field;
    const char* typed;
    By by;
    const char* note;
};

void PrintTo(const NoteCase& noted, std::ostream* os) {
    const char* by[] = {" and Tab", " and a click", " and Enter"};
    *os << "\"" << noted.typed << "\" in " << FieldOf(noted.field).name
        << by[static_cast<int>(noted.by)];
}

// Every kind of note, in text fields and the length box, left by Tab and by Enter.
const NoteCase kNoteCases[] = {
    // Digits left out.
    {&DealTerms::price, "25,000", By::Tab,
     "Read as 25: ',000' was left out. Type figures without separators."},
    {&DealTerms::interestRate, "6,5", By::Enter,
     "Read as 6: ',5' was left out. Use . for decimals."},
    {&DealTerms::term, "36.5", By::Tab,
     "Read as 36: '.5' was left out. The length is in whole months."},
    // No figure in text that is not blank.
    {&DealTerms::residual, "$100", By::Enter,
     "'$100' does not start with a figure, so the residual is now empty. Type digits, with . for "
     "decimals."},
    {&DealTerms::downPayment, "abc", By::Tab,
     "'abc' does not start with a figure, so the down payment is now empty. Type digits, with . "
     "for decimals."},
    // A figure outside its range, made zero.
    {&DealTerms::usageTax, "20000", By::Tab,
     "The usage tax must be from 0 to 10000 %; 20000 was not taken, so the usage tax is now "
     "empty."},
    {&DealTerms::usageTax, "-5", By::Click,
     "The usage tax must be from 0 to 10000 %; -5 was not taken, so the usage tax is now empty."},
    {&DealTerms::interestRate, "150", By::Tab,
     "The interest rate must be from 0 to 100 %; 150 was not taken, so the interest rate and the "
     "money factor are now empty."},
    {&DealTerms::moneyFactor, "-0.001", By::Enter,
     "The money factor must be 0 or more; -0.001 was not taken, so the money factor and the "
     "interest rate are now empty."},
    // Overflow.
    {&DealTerms::price, "1e400", By::Enter,
     "1e400 is too large a figure: the price shows Overflow."},
    {&DealTerms::term, "99999999999", By::Tab,
     "99999999999 is too large a figure: the length shows 2147483647."},
};

class EachNote : public Notes, public testing::WithParamInterface<NoteCase> {};

// The note says in words what was made of the text; it stands right of the field, takes no
// focus and covers no input field the focus is in; the field's description carries it; typing
// in the field takes it away and gives the description back.
TEST_P(EachNote, StandsAtItsFieldTakesNoFocusAndGoesWhenThePersonTypesThere) {
    const NoteCase& noted = GetParam();
    const std::string expected = noted.note;
    const int id = test::InputId(noted.field);
    Run([&](GuiThread& gui, HWND window, HWND page) {
        SCOPED_TRACE(testing::PrintToString(noted) + Dpi());
        HWND field = GetDlgItem(page, id);
        test::FocusControl(field);
        const std::string usual = Description(gui, field);
        test::TypeKeys(gui, noted.typed);
        HWND next = noted.by == By::Enter ? field : GetNextDlgTabItem(page, field, FALSE);
        if (noted.by == By::Click) {
            next = GetNextDlgTabItem(page, next, FALSE);
            test::Click(next, POINT{3, 3});
            gui.Invoke([] {});
        } else {
            test::PressKeys(gui, noted.by == By::Tab ? VK_TAB : VK_RETURN);
        }
        const std::optional<Tip> tip = WaitForNoteAt(gui, field);
        ASSERT_TRUE(tip.has_value());
        EXPECT_EQ(tip->text, expected);
        EXPECT_EQ(NoteText(gui), expected);

        // Where the focus went, it stays, in the window that was active; the note is beside
        // the field, over neither it, the field with the focus, nor a result.
        HWND focus = test::FocusWindow(gui.Id());
        HWND focusField = GetParent(focus) == page ? focus : GetParent(focus);
        EXPECT_EQ(focusField, next);
        EXPECT_EQ(test::ActiveWindow(gui.Id()), window);
        ExpectClearOfWhatIsRead(tip->rect, page, field);
        // The pointer passes through it to whatever lies under it.
        const POINT middle{(tip->rect.left + tip->rect.right) / 2,
                           (tip->rect.top + tip->rect.bottom) / 2};
        EXPECT_EQ(static_cast<LRESULT>(
                      test::Send(tip->window, WM_NCHITTEST, 0, MAKELPARAM(middle.x, middle.y))),
                  HTTRANSPARENT);

        // A screen reader asking the field for more hears the note first.
        EXPECT_EQ(Description(gui, field), expected + " " + usual);

        // Typing in that field takes the note away.
        if (noted.by != By::Enter) test::FocusControl(field);
        test::PressKeys(gui, VK_END);
        Settle(gui);
        EXPECT_TRUE(ShownTip(gui, field, tip->window, true).has_value())
            << "a key that changes no text leaves the note";
        test::TypeKeys(gui, "1");
        EXPECT_TRUE(WaitForNoNoteAt(gui, field));
        EXPECT_EQ(NoteText(gui), "");
        EXPECT_EQ(Description(gui, field), usual);
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
}

INSTANTIATE_TEST_SUITE_P(Kinds, EachNote, testing::ValuesIn(kNoteCases));

// Blanks around a number, a word without digits after it, the rounding of shown decimals, an
// empty field, a whole count of months with zero decimals: the figure taken is the one typed.
TEST_F(Notes, NoNoteWhereNoFigureChanges) {
    const std::pair<InputField, const char*> kQuiet[] = {
        {&DealTerms::price, " 12.5 "},
        {&DealTerms::price, "100 EUR"},
        {&DealTerms::downPayment, "19999.999"},
        {&DealTerms::usageTax, "8 %"},
        {&DealTerms::term, "36.00"},
        {&DealTerms::residual, ""},
    };
    Run([&](GuiThread& gui, HWND window, HWND page) {
        for (const auto& [input, typed] : kQuiet) {
            SCOPED_TRACE(std::string("\"") + typed + "\"" + Dpi());
            HWND field = GetDlgItem(page, test::InputId(input));
            test::FocusControl(field);
            test::TypeKeys(gui, std::string(typed) + "9");
            test::PressKeys(gui, VK_BACK);  // an edit even of an empty field
            test::PressKeys(gui, VK_RETURN);
            Settle(gui);
            EXPECT_EQ(NoteText(gui), "");
            EXPECT_TRUE(ShownTips(gui, field).empty());
        }
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
}

// The note goes by itself once a person has had time to read it.
TEST_F(Notes, ANoteGoesAfterAFewSeconds) {
    Run([&](GuiThread& gui, HWND window, HWND page) {
        HWND price = GetDlgItem(page, IDC_PRICE);
        test::TypeKeys(gui, "abc");
        test::PressKeys(gui, VK_TAB);
        ASSERT_TRUE(WaitForNoteAt(gui, price).has_value());
        const auto shown = std::chrono::steady_clock::now();
        const auto duration = FieldNote::Duration(NoteText(gui));
        // Still there halfway (a note that went at once would pass the rest).
        std::this_thread::sleep_until(shown + duration / 2);
        EXPECT_TRUE(WaitForNoteAt(gui, price).has_value()) << "the note went before its time";
        EXPECT_TRUE(WaitForNoNoteAt(gui, price, duration + test::kTimeout));
        EXPECT_EQ(NoteText(gui), "");
        EXPECT_TRUE(test::FocusWindow(gui.Id()) == GetDlgItem(page, IDC_DOWN_PAYMENT));
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
}

// Long enough to read: never less than the system's five seconds, longer for more words.
TEST_F(Notes, ANoteStandsLongerTheMoreItSays) {
    const auto shortNote = FieldNote::Duration("Read as 6: ',5' was left out.");
    const auto longNote = FieldNote::Duration(
        "'$100' does not start with a figure, so the residual is now empty. Type digits, with . "
        "for decimals.");
    EXPECT_GE(shortNote, std::chrono::seconds(5));
    EXPECT_GT(longNote, shortNote);
    EXPECT_LE(longNote, std::chrono::seconds(15));
}

// One note at a time: the next figure taken replaces it, with its own note or with none.
TEST_F(Notes, TheNextFigureTakenReplacesTheNote) {
    Run([&](GuiThread& gui, HWND window, HWND page) {
        HWND price = GetDlgItem(page, IDC_PRICE);
        HWND down = GetDlgItem(page, IDC_DOWN_PAYMENT);
        test::TypeKeys(gui, "25,000");
        test::PressKeys(gui, VK_TAB);
        ASSERT_TRUE(WaitForNoteAt(gui, price).has_value());
        test::TypeKeys(gui, "abc");
        test::PressKeys(gui, VK_TAB);
        ASSERT_TRUE(WaitForNoteAt(gui, down).has_value());
        EXPECT_TRUE(ShownTips(gui, price).empty());
        test::TypeKeys(gui, "8");
        test::PressKeys(gui, VK_TAB);
        EXPECT_TRUE(WaitForNoNoteAt(gui, down));
        EXPECT_EQ(NoteText(gui), "");
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
}

// Esc sends a note away and does nothing else: the figure being typed in the next field stays;
// the next Esc puts back that field's figure.
TEST_F(Notes, EscSendsTheNoteAwayAndNothingElse) {
    Run([&](GuiThread& gui, HWND window, HWND page) {
        HWND price = GetDlgItem(page, IDC_PRICE);
        HWND down = GetDlgItem(page, IDC_DOWN_PAYMENT);
        test::TypeKeys(gui, "25,000");
        test::PressKeys(gui, VK_TAB);
        ASSERT_TRUE(WaitForNoteAt(gui, price).has_value());
        test::TypeKeys(gui, "5");
        test::PressKeys(gui, VK_ESCAPE);
        EXPECT_TRUE(WaitForNoNoteAt(gui, price));
        EXPECT_EQ(test::ReadText(down), "5");
        EXPECT_EQ(test::FocusWindow(gui.Id()), down);
        EXPECT_TRUE(IsWindow(window));
        test::PressKeys(gui, VK_ESCAPE);
        EXPECT_EQ(test::ReadText(down), "");
        EXPECT_TRUE(IsWindow(window));
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
}

// A note moves with its window, and goes when another program becomes the active one: it never
// stands detached from its field, nor over another program.
TEST_F(Notes, ANoteMovesWithTheWindowAndGoesWhenAnotherProgramIsActive) {
    Run([&](GuiThread& gui, HWND window, HWND page) {
        HWND rate = GetDlgItem(page, IDC_INTEREST_RATE);
        test::FocusControl(rate);
        test::TypeKeys(gui, "150");
        test::PressKeys(gui, VK_TAB);
        const std::optional<Tip> before = WaitForNoteAt(gui, rate);
        ASSERT_TRUE(before.has_value());
        const RECT fieldBefore = ScreenRect(rate);
        gui.Invoke([window] {
            RECT frame{};
            GetWindowRect(window, &frame);
            // Towards the middle of the screen, where the place the note took stays free.
            SetWindowPos(window, nullptr, frame.left + 20, frame.top - 20, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        });
        const RECT fieldAfter = ScreenRect(rate);
        ASSERT_NE(fieldAfter.left, fieldBefore.left);
        const std::optional<Tip> after = ShownTip(gui, rate, NoteWindow(gui), true);
        ASSERT_TRUE(after.has_value());
        EXPECT_FALSE(EqualRect(&after->rect, &before->rect)) << "left behind by its field";
        ExpectClearOfWhatIsRead(after->rect, page, rate);

        // Another program's window, of another thread, takes the activation.
        HWND other =
            CreateWindowExA(0, "Static", "Another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                            200, 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(other, nullptr);
        SetForegroundWindow(other);
        EXPECT_TRUE(test::WaitUntil(
            [&] {
                MSG message;
                while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
                return !ShownTip(gui, rate, NoteWindow(gui), true).has_value();
            },
            "the note goes"));
        EXPECT_EQ(NoteText(gui), "");
        DestroyWindow(other);
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
}

// At the foot of the screen a too-wide figure's tip goes above its field, never over it.
TEST_F(Notes, AtTheFootOfTheScreenATipStandsAboveItsField) {
    deal = DealTerms{9876543210987654.0, 0, 0, 1, 12.0, 0.5, 1};
    Run([&](GuiThread& gui, HWND window, HWND page) {
        SCOPED_TRACE(Dpi());
        gui.Invoke([window] {
            RECT work{};
            SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
            RECT frame{};
            GetWindowRect(window, &frame);
            SetWindowPos(window, nullptr, frame.left, work.bottom - (frame.bottom - frame.top), 0,
                         0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        });
        HWND total = GetDlgItem(page, IDC_LOAN_TOTAL);
        test::Click(total, POINT{3, 3});
        gui.Invoke([] {});
        const std::optional<Tip> tip = WaitForFigureTipAt(gui, total);
        ASSERT_TRUE(tip.has_value());
        ExpectClearOfWhatIsRead(tip->rect, page, total);
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
}

// The note goes with its page.
TEST_F(Notes, ANoteGoesWithThePage) {
    Run([&](GuiThread& gui, HWND window, HWND page) {
        test::TypeKeys(gui, "abc");
        test::PressKeys(gui, VK_TAB);
        const std::optional<Tip> tip = WaitForNoteAt(gui, GetDlgItem(page, IDC_PRICE));
        ASSERT_TRUE(tip.has_value());
        ShowTab(gui, window, CMainDialog::kAboutTab);
        EXPECT_FALSE(IsWindow(tip->window));
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
}

// Asked from another process, as a screen reader asks: the note is an alert named by its text,
// and the field's description begins with it while it stands.
TEST_F(Notes, AScreenReaderInAnotherProcessHearsTheNote) {
    Run([&](GuiThread& gui, HWND window, HWND page) {
        HWND tax = GetDlgItem(page, IDC_USAGE_TAX);
        test::FocusControl(tax);
        const std::string usual = Description(gui, tax);
        test::TypeKeys(gui, "20000");
        test::PressKeys(gui, VK_TAB);
        const std::optional<Tip> tip = WaitForNoteAt(gui, tax);
        ASSERT_TRUE(tip.has_value());
        const std::string note =
            "The usage tax must be from 0 to 10000 %; 20000 was not taken, so the usage tax is now "
            "empty.";
        ASSERT_EQ(tip->text, note);

        const auto readings = test::ReadAccessibleFromAnotherProcess({tax, tip->window});
        ASSERT_TRUE(readings.has_value());
        ASSERT_TRUE((*readings)[0].has_value());
        EXPECT_EQ((*readings)[0]->name, "Usage tax");
        EXPECT_EQ((*readings)[0]->description, note + " " + usual);
        ASSERT_TRUE((*readings)[1].has_value());
        EXPECT_EQ((*readings)[1]->role, ROLE_SYSTEM_ALERT);
        EXPECT_EQ((*readings)[1]->name, note);

        test::PressKeys(gui, VK_TAB, {VK_SHIFT});
        test::TypeKeys(gui, "8");
        ASSERT_TRUE(WaitForNoNoteAt(gui, tax));
        const auto after = test::ReadAccessibleFromAnotherProcess({tax});
        ASSERT_TRUE(after.has_value() && (*after)[0].has_value());
        EXPECT_EQ((*after)[0]->description, usual);
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
}

// A screen reader hears of the note wherever the focus is: the note is raised as an alert as it
// comes (EVENT_SYSTEM_ALERT, on the note's window), and the field tells that its description
// changed (EVENT_OBJECT_DESCRIPTIONCHANGE), when the note comes and when it goes. (The system's
// EVENT_OBJECT_SHOW of the tooltip Wine 8 does not send for any window.)
TEST_F(Notes, TheNoteIsAnAlertAndTheFieldAnnouncesItsDescriptionWhenTheNoteComesAndGoes) {
    static std::vector<std::pair<DWORD, HWND>> events;
    events.clear();
    Run([&](GuiThread& gui, HWND window, HWND page) {
        HWND price = GetDlgItem(page, IDC_PRICE);
        const HWINEVENTHOOK hook = gui.Invoke([] {
            return SetWinEventHook(
                EVENT_SYSTEM_ALERT, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr,
                [](HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
                    if (object == OBJID_CLIENT && child == CHILDID_SELF &&
                        (event == EVENT_SYSTEM_ALERT || event == EVENT_OBJECT_DESCRIPTIONCHANGE))
                        events.emplace_back(event, hwnd);
                },
                0, 0, WINEVENT_OUTOFCONTEXT);
        });
        ASSERT_NE(hook, nullptr);
        const auto heard = [&] {
            return gui.Invoke([&] {
                return std::count(events.begin(), events.end(),
                                  std::pair{DWORD{EVENT_OBJECT_DESCRIPTIONCHANGE}, price});
            });
        };
        test::TypeKeys(gui, "$100");
        test::PressKeys(gui, VK_TAB);
        const std::optional<Tip> tip = WaitForNoteAt(gui, price);
        ASSERT_TRUE(tip.has_value());
        EXPECT_TRUE(test::WaitUntil([&] { return heard() == 1; }, "the note's coming announced"));
        EXPECT_TRUE(test::WaitUntil(
            [&] {
                return gui.Invoke([&] {
                    return std::count(events.begin(), events.end(),
                                      std::pair{DWORD{EVENT_SYSTEM_ALERT}, tip->window}) == 1;
                });
            },
            "the note raised as an alert"));
        test::PressKeys(gui, VK_TAB, {VK_SHIFT});
        test::TypeKeys(gui, "1");
        EXPECT_TRUE(WaitForNoNoteAt(gui, price));
        EXPECT_TRUE(test::WaitUntil([&] { return heard() == 2; }, "the note's going announced"));
        gui.Invoke([hook] { UnhookWinEvent(hook); });
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
}

// A price too wide for its field, reached with Shift+Tab: the field shows its first digits with
// the whole figure selected, and the whole figure stands in a tip under it; Tab away and the tip
// goes, the field shows marks.
TEST_F(Notes, ATooWidePriceShowsItsStartAndItsWholeFigureWhileItHasTheFocus) {
    Run([&](GuiThread& gui, HWND window, HWND page) {
        SCOPED_TRACE(Dpi());
        HWND price = GetDlgItem(page, IDC_PRICE);
        test::TypeKeys(gui, "9876543210987654");
        test::PressKeys(gui, VK_TAB);
        EXPECT_FALSE(FigureTipStandsAt(gui, price)) << "without the focus";
        test::PressKeys(gui, VK_TAB, {VK_SHIFT});
        const std::string whole = "9876543210987654.00";
        ASSERT_EQ(test::ReadText(price), whole);
        const std::optional<Tip> tip = WaitForFigureTipAt(gui, price);
        ASSERT_TRUE(tip.has_value());
        EXPECT_EQ(tip->text, whole);
        ExpectClearOfWhatIsRead(tip->rect, page, price);
        EXPECT_EQ(FirstVisibleCharacter(price), 0);
        EXPECT_EQ(test::Selection(price), (std::pair<DWORD, DWORD>{0, 19}));
        EXPECT_EQ(test::ActiveWindow(gui.Id()), window);
        EXPECT_EQ(test::FocusWindow(gui.Id()), price);

        // Typing replaces the figure; the tip follows the text, and goes once it fits.
        test::TypeKeys(gui, "987654321098765432109");
        EXPECT_TRUE(test::WaitUntil(
            [&] {
                const auto shownTip = ShownTip(gui, price, NoteWindow(gui), false);
                return shownTip && shownTip->text == "987654321098765432109";
            },
            "the tip shows what is typed"));
        for (int i = 0; i < 12; ++i) test::PressKeys(gui, VK_BACK);
        EXPECT_FALSE(FigureTipStandsAt(gui, price)) << test::ReadText(price);

        // Enter on 1e300: the rewritten figure, 304 characters, shows from its start.
        test::PressKeys(gui, 'A', {VK_CONTROL});
        test::TypeKeys(gui, "1e300");
        test::PressKeys(gui, VK_RETURN);
        const std::string huge = test::ReadText(price);
        ASSERT_EQ(huge.size(), 304u);
        EXPECT_TRUE(test::WaitUntil(
            [&] {
                const auto shownTip = ShownTip(gui, price, NoteWindow(gui), false);
                return shownTip && WithoutBreaks(shownTip->text) == huge;
            },
            "the tip shows the whole figure, in lines"));
        EXPECT_EQ(FirstVisibleCharacter(price), 0);
        EXPECT_EQ(test::Selection(price), (std::pair<DWORD, DWORD>{0, 304}));

        test::PressKeys(gui, VK_TAB);
        EXPECT_FALSE(FigureTipStandsAt(gui, price));
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
}

// A result too wide for its field, clicked: the field shows its first digits and the tip the
// whole figure; End scrolls to the last digits, as in any field, and the tip stays whole.
TEST_F(Notes, ATooWideResultShowsItsWholeFigureWhileItHasTheFocus) {
    deal = DealTerms{9876543210987654.0, 0, 0, 1, 12.0, 0.5, 1};
    Run([&](GuiThread& gui, HWND window, HWND page) {
        SCOPED_TRACE(Dpi());
        HWND total = GetDlgItem(page, IDC_LOAN_TOTAL);
        const std::string whole = test::ReadText(total);
        ASSERT_GT(whole.size(), 13u);
        test::Click(total, POINT{3, 3});
        gui.Invoke([] {});
        ASSERT_EQ(test::FocusWindow(gui.Id()), total);
        const std::optional<Tip> tip = WaitForFigureTipAt(gui, total);
        ASSERT_TRUE(tip.has_value());
        EXPECT_EQ(tip->text, whole);
        ExpectClearOfWhatIsRead(tip->rect, page, total);
        EXPECT_EQ(FirstVisibleCharacter(total), 0);

        test::PressKeys(gui, VK_END);
        EXPECT_EQ(test::Selection(total), (std::pair<DWORD, DWORD>(whole.size(), whole.size())));
        EXPECT_GT(FirstVisibleCharacter(total), 0);
        EXPECT_TRUE(FigureTipStandsAt(gui, total));
        test::PressKeys(gui, 'A', {VK_CONTROL});
        EXPECT_EQ(test::Selection(total), (std::pair<DWORD, DWORD>(0, whole.size())));
        EXPECT_EQ(FirstVisibleCharacter(total), 0);

        test::FocusControl(GetDlgItem(page, IDC_PRICE));
        EXPECT_FALSE(FigureTipStandsAt(gui, total));
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
}

// A figure that fits shows no tip, with the focus or without.
TEST_F(Notes, AFigureThatFitsShowsNoTip) {
    deal = test::WorkedExample();
    Run([&](GuiThread& gui, HWND window, HWND page) {
        for (const int id : {IDC_PRICE, IDC_LOAN_TOTAL}) {
            test::Click(GetDlgItem(page, id), POINT{3, 3});
            gui.Invoke([] {});
            EXPECT_FALSE(FigureTipStandsAt(gui, GetDlgItem(page, id))) << id;
        }
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
}

// Where a note and a whole figure stand at one field (Enter on a too-wide figure with digits
// left out), the note stands under the figure's tip: neither covers the other.
TEST_F(Notes, ANoteAndAWholeFigureAtOneFieldKeepClearOfEachOther) {
    Run([&](GuiThread& gui, HWND window, HWND page) {
        SCOPED_TRACE(Dpi());
        HWND price = GetDlgItem(page, IDC_PRICE);
        test::TypeKeys(gui, "123456789012345,5");
        test::PressKeys(gui, VK_RETURN);
        const std::optional<Tip> note = WaitForNoteAt(gui, price);
        const std::optional<Tip> figure = WaitForFigureTipAt(gui, price);
        ASSERT_TRUE(note && figure);
        EXPECT_EQ(figure->text, "123456789012345.00");
        EXPECT_TRUE(test::WaitUntil(
            [&] {
                const auto now = ShownTip(gui, price, NoteWindow(gui), true);
                return now && !Intersect(now->rect, figure->rect);
            },
            "the note keeps clear of the whole figure"));
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
}

}  // namespace
}  // namespace zendral
