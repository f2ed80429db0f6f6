/*
 * Runs a seeded random session of key presses, pastes and clicks against the main window and
 * checks after every step that the window keeps and shows what the tests' reference rules say.
 * Each step goes through Choose, which weighs the kinds by what the last Observation shows, then
 * Perform, which sends input from the test thread. Observe then reads the window's state on the
 * GUI thread, Expected lists the deals the rules allow, and Check compares. The Session's kept
 * deal carries over from step to step and becomes the candidate that matches the window. The step
 * log keeps the latest steps for a failure message, which names the seed and the replay text from
 * the options.
 */
#include "tests/support/random_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <deque>
#include <optional>
#include <random>
#include <sstream>
#include <vector>

#include "pages/values_page.h"
#include "res/resource.h"
#include "tests/calc/number_text_reference.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/reference_deal.h"
#include "tests/support/values_fields.h"

namespace zendral::test {
namespace {

using reference::KeptDeal;

// The index of the term input among the inputs. When the focused input equals it, the focus is in
// the length box, whose dropped list the steps and rules treat apart.
constexpr int kLength = static_cast<int>(InputField(&DealTerms::term).Index());
// The steps that a failure shows, the one that failed last.
constexpr std::size_t kStepsShown = 40;

InputField FieldAt(int index) {
    return InputField::At(static_cast<std::size_t>(index));
}

// Gives the input's name from its field description, or "none" for -1 (no input focused) or any
// other index out of range.
const char* FieldName(int index) {
    return index >= 0 && index < static_cast<int>(kInputCount) ? FieldOf(FieldAt(index)).nameInNotes
                                                               : "none";
}

// Where the keyboard focus is.
enum class Focus { None, Values, Tabs, About, Help };

// What the window shows and keeps after a step, read on the GUI thread in one go.
struct Observation {
    // False when the window is gone or hidden; every other member then keeps its default.
    bool alive = false;
    // The Values page object while it is shown, else null: another object is another opening.
    const CValuesPage* page = nullptr;
    HWND pageWindow = nullptr;
    // A copy of the deal the dialog keeps, taken on the GUI thread.
    DealTerms deal;
    std::string moneyFactorText;
    std::array<std::string, kInputCount> inputs;
    // The edit control's own flag: the person changed its text since the program wrote it.
    std::array<bool, kInputCount> modified{};
    std::array<std::string, std::size(kResults)> results;
    Focus focus = Focus::None;
    // The index among the inputs of the edit that holds the focus, or -1 when the focus is
    // elsewhere.
    int focusedInput = -1;
    HWND help = nullptr;
    HWND tabs = nullptr;
    // Whether the length box's list is dropped down.
    bool dropped = false;
    // The length box's selected item, or -1 (CB_ERR) when there is none.
    int listSelection = -1;
    // The list box window of the length box's drop-down, used for clicking its items.
    HWND list = nullptr;
};

// The help window is found by its caption among this thread's visible top-level windows. The focus
// is classed in order: help first, then the tab control, then the shown page, which counts as
// Values only when it is a CValuesPage. The page's fields, the inputs and the list state are read
// only while the Values page is shown.
Observation Observe(GuiThread& gui, HWND window, CMainDialog& dialog, const DealTerms& deal) {
    return gui.Invoke([&, window] {
        Observation seen;
        seen.alive = IsWindow(window) && IsWindowVisible(window);
        if (!seen.alive) return seen;
        seen.deal = deal;
        seen.tabs = GetDlgItem(window, IDC_TAB);
        for (HWND top : ThreadWindows(GetCurrentThreadId())) {
            if (top != window && IsWindowVisible(top) && ReadText(top) == kHelpCaption) {
                seen.help = top;
            }
        }
        HWND focus = GetFocus();
        const auto within = [&](HWND parent) {
            return parent && focus && (focus == parent || IsChild(parent, focus));
        };
        CDialog* shown = dialog.CurrentPage();
        seen.page = dynamic_cast<const CValuesPage*>(shown);
        if (within(seen.help)) {
            seen.focus = Focus::Help;
        } else if (focus && focus == seen.tabs) {
            seen.focus = Focus::Tabs;
        } else if (shown && within(shown->Hwnd())) {
            seen.focus = seen.page ? Focus::Values : Focus::About;
        }
        if (!seen.page) return seen;
        seen.pageWindow = seen.page->Hwnd();
        seen.moneyFactorText = seen.page->MoneyFactorText();
        for (std::size_t i = 0; i < kInputCount; ++i) {
            HWND edit = EditOf(seen.pageWindow, kInputIds[i]);
            seen.inputs[i] = WindowText(edit);
            seen.modified[i] = SendMessageW(edit, EM_GETMODIFY, 0, 0) != 0;
            if (focus && focus == edit) seen.focusedInput = static_cast<int>(i);
        }
        for (std::size_t i = 0; i < std::size(kResults); ++i) {
            seen.results[i] = WindowText(GetDlgItem(seen.pageWindow, kResultIds[i]));
        }
        HWND length = GetDlgItem(seen.pageWindow, IDC_LENGTH);
        seen.dropped = SendMessageW(length, CB_GETDROPPEDSTATE, 0, 0) != 0;
        seen.listSelection = static_cast<int>(SendMessageW(length, CB_GETCURSEL, 0, 0));
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        if (GetComboBoxInfo(length, &info)) seen.list = info.hwndList;
        return seen;
    });
}

// Text for a failure message or the step log: what is not printable ASCII as \x.. escapes, cut
// after 60 characters.
std::string Printable(std::string_view text) {
    std::string out;
    for (const char c : text.substr(0, 60)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '\\') {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        }
    }
    if (text.size() > 60) out += "...(" + std::to_string(text.size()) + " bytes)";
    return out;
}

std::string Describe(const DealTerms& terms) {
    std::ostringstream out;
    out << "{price " << reference::Describe(terms.price) << ", down "
        << reference::Describe(terms.downPayment) << ", tax " << reference::Describe(terms.usageTax)
        << ", term " << terms.term << ", rate " << reference::Describe(terms.interestRate)
        << ", factor " << reference::Describe(terms.moneyFactor) << ", residual "
        << reference::Describe(terms.residual) << "}";
    return out.str();
}

// Compares each floating figure with reference::SameBits and the term with ==. Run and Check use
// it to match candidates and to notice figures taken.
bool SameDeal(const DealTerms& a, const DealTerms& b) {
    using reference::SameBits;
    return SameBits(a.price, b.price) && SameBits(a.downPayment, b.downPayment) &&
           SameBits(a.usageTax, b.usageTax) && a.term == b.term &&
           SameBits(a.interestRate, b.interestRate) && SameBits(a.moneyFactor, b.moneyFactor) &&
           SameBits(a.residual, b.residual);
}

// The kinds of step. Keys are pressed on whatever holds the focus.
enum class Kind {
    TypeFigureKey,  // a digit, "." or "-"
    TypeLetter,
    TypeUnicode,  // characters beyond ASCII, as an input method types them
    Paste,
    EditKey,  // Backspace, Delete, Home, End, Left, Right, Ctrl+A
    Arrow,    // Up, Down
    Tab,
    ShiftTab,
    Enter,
    Escape,
    F1,
    F6,
    ShiftF6,
    NextTab,  // Ctrl+Tab
    PreviousTab,
    ClickTab,
    ClickField,
    AccessKey,   // Alt and the letter of an input's label
    ToggleList,  // F4, Alt+Down, Alt+Up
    ClickListItem,
};

// Steps that may take the focus away and give it back before they end (help shown or left, a
// click, the tabs): a figure typed may then have been taken.
bool MayLeaveAndComeBack(Kind kind) {
    switch (kind) {
        case Kind::F1:
        case Kind::F6:
        case Kind::ShiftF6:
        case Kind::ClickTab:
        case Kind::ClickField:
        case Kind::AccessKey:
        case Kind::NextTab:
        case Kind::PreviousTab:
            return true;
        default:
            return false;
    }
}

// Holds one session's state. It keeps references to the GUI thread, the main window, the dialog,
// the deal the dialog keeps and the options, all of which must outlive it, plus the seeded
// generator and the rules' kept deal.
class Session {
public:
    Session(GuiThread& guiThread, HWND mainWindow, CMainDialog& mainDialog,
            const DealTerms& dealShown, const SessionOptions& chosen)
        : gui(guiThread),
          window(mainWindow),
          dialog(mainDialog),
          deal(dealShown),
          options(chosen),
          random(chosen.seed) {}

    SessionOutcome Run();

private:
    // The chosen key, text or index travels in `description`. Perform parses it back (std::stoi
    // for tab and field clicks), and the log prints it.
    struct Step {
        Kind kind;
        std::string description;
        int listItem = -1;  // for ClickListItem
    };

    Step Choose(const Observation& now);
    void Perform(const Step& step, const Observation& now);
    // The deals that the step may leave, the one that the rules give first.
    std::vector<KeptDeal> Expected(const Step& step, const Observation& before,
                                   const Observation& after);
    // The failure of the step that led to `after`, or empty.
    std::string Check(const Observation& after);
    std::string OddText();
    // The first list length whose text starts with `text` (the list's items are digits, so case
    // plays no part), or -1; -1 for an empty text.
    int FirstStartingWith(const std::string& text) const {
        if (text.empty()) return -1;
        const auto found = std::ranges::find_if(
            lengths, [&](const std::string& item) { return item.starts_with(text); });
        return found == lengths.end() ? -1 : static_cast<int>(found - lengths.begin());
    }
    template <class T>
    const T& Pick(const std::vector<T>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    }
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    GuiThread& gui;
    HWND window;
    CMainDialog& dialog;
    const DealTerms& deal;
    const SessionOptions& options;
    // Seeded from options.seed, so a replay draws the same steps as long as the window answers
    // each step the same way, because each choice depends on what was observed.
    std::mt19937_64 random;
    // The deal and money factor text that the reference rules say the window should keep after the
    // last step.
    KeptDeal kept;
    // Read once at the start; the rules treat the list's items as fixed for the whole session.
    std::vector<std::string> lengths;  // the length list's items
    // The term as it was when the list last dropped down; Escape with the list open restores it.
    std::int32_t lengthAtListOpen = 0;
    // The latest kStepsShown step lines, with the oldest dropped first.
    std::deque<std::string> log;
};

// Joins random pieces: one always, then 20 to 200 more on one draw in ten, else 0 to 2 more.
// Example: drawing "1e400", then "-3" and "6,5", gives "1e400-36,5".
std::string Session::OddText() {
    static const std::vector<std::string> kPieces = {
        "12.5",
        "-3",
        "7",
        " 7 ",
        "1e400",
        "-1e400",
        "1e-400",
        "25,000",
        "6,5",
        "$100",
        "100 EUR",
        "0x1A",
        "inf",
        "nan",
        ".5",
        "5.",
        "1.2.3",
        "2d2",
        "1e+",
        "-0",
        "36.5",
        "99.996",
        "1234567890123456789012345",
        "0.000000000001",
        "4294967332",
        "\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x93",  // full-width 123
        "\xD9\xA3\xD9\xA4",                      // Arabic-Indic 34
        "\xE2\x82\xAC"
        "100",  // euro sign
        "12\xC2\xA0"
        "500",                               // no-break space
        "\xF0\x9D\x9F\x99\xF0\x9D\x9F\x9A",  // mathematical digits, beyond the BMP
        "\xF0\x9F\x98\x80",                  // an emoji
        "5\xCC\x81",                         // a combining accent
        "\xE2\x80\x8F"
        "12",  // a right-to-left mark
        "1\xE2\x80\x8B"
        "2",  // a zero-width space
        "\t12",
        "12\r\n34",
        "\x01\x02",
        "\x7F",
        "1\x08"
        "2",
        "\x1B",
        "3\n",
    };
    std::string text = Pick(kPieces);
    const int more = Uniform(0, 9) == 0 ? Uniform(20, 200) : Uniform(0, 2);
    for (int i = 0; i < more; ++i) text += Pick(kPieces);
    return text;
}

// Draws a kind by weight: a uniform number below the total is reduced by each weight in turn until
// it falls below one. Example: with the focus in a Values input other than the length, the list
// closed and no help, the weights total 105. A draw of 40 passes TypeFigureKey (30), TypeLetter
// (5) and TypeUnicode (2) and lands on Paste. Kinds with a weight of zero are never chosen.
// EditKey and Tab always weigh more than zero, so the total is positive.
Session::Step Session::Choose(const Observation& now) {
    const bool valuesShown = now.page != nullptr;
    const bool inValues = now.focus == Focus::Values;
    // Letters and Enter only where they type or take a figure: on the About page a letter or Enter
    // could open a link, which would start a web browser.
    const bool typing = inValues || now.focus == Focus::Help;
    const bool inLength = inValues && now.focusedInput == kLength;
    struct Choice {
        Kind kind;
        int weight;
    };
    const Choice choices[] = {
        {Kind::TypeFigureKey, typing ? 30 : 0},
        {Kind::TypeLetter, typing ? 5 : 0},
        {Kind::TypeUnicode, typing ? 2 : 0},
        {Kind::Paste, typing ? 5 : 0},
        {Kind::EditKey, 12},
        {Kind::Arrow, inLength ? 10 : 4},
        {Kind::Tab, 8},
        {Kind::ShiftTab, 5},
        {Kind::Enter, valuesShown && now.focus != Focus::About ? 7 : 0},
        {Kind::Escape, now.focus == Focus::Help ? 6 : 4},
        {Kind::F1, 2},
        {Kind::F6, now.help ? (now.focus == Focus::Help ? 8 : 2) : 1},
        {Kind::ShiftF6, 1},
        {Kind::NextTab, 2},
        {Kind::PreviousTab, 1},
        {Kind::ClickTab, valuesShown ? 2 : 6},
        // Not while the length list is open: it holds the mouse and follows the real pointer,
        // which a click posted to a field does not move, so such a click is no person's.
        {Kind::ClickField, valuesShown && !now.dropped ? (inValues ? 8 : 20) : 0},
        {Kind::AccessKey, valuesShown && (inValues || now.focus == Focus::Tabs) ? 6 : 0},
        {Kind::ToggleList, inLength ? 25 : 0},
        {Kind::ClickListItem, inLength && now.dropped && now.list ? 8 : 0},
    };
    int total = 0;
    for (const Choice& choice : choices) total += choice.weight;
    int drawn = Uniform(0, total - 1);
    Kind kind = Kind::EditKey;
    for (const Choice& choice : choices) {
        if (drawn < choice.weight) {
            kind = choice.kind;
            break;
        }
        drawn -= choice.weight;
    }
    Step step{kind, {}};
    switch (kind) {
        case Kind::TypeFigureKey:
            // The string has 44 characters: the digits four times over, two ".", "-" and "e". A
            // digit therefore comes up in 40 draws of 44.
            step.description =
                std::string(1, "0123456789012345678901234567890123456789..-e"[Uniform(0, 43)]);
            break;
        case Kind::TypeLetter:
            step.description = std::string(1, static_cast<char>('a' + Uniform(0, 25)));
            break;
        case Kind::TypeUnicode:
            step.description =
                Pick(std::vector<std::string>{"\xEF\xBC\x95", "\xD9\xA7", "\xC3\xA9",
                                              "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xC2\xA0"});
            break;
        case Kind::Paste:
            step.description = OddText();
            break;
        case Kind::EditKey:
            step.description = Pick(std::vector<std::string>{
                "Backspace", "Delete", "Home", "End", "Left", "Right", "Backspace", "Ctrl+A"});
            break;
        case Kind::Arrow:
            step.description = Uniform(0, 1) ? "Up" : "Down";
            break;
        case Kind::AccessKey:
            // "L" comes up four times in ten.
            step.description = std::string(1, "PDTLIMRLLL"[Uniform(0, 9)]);
            break;
        case Kind::ToggleList:
            step.description = Pick(std::vector<std::string>{"F4", "F4", "Alt+Down", "Alt+Up"});
            break;
        case Kind::ClickTab:
            // Clicks tab 0 or tab 1.
            step.description = std::to_string(Uniform(0, 1));
            break;
        case Kind::ClickField: {
            // Numbers the inputs first, then the results; Perform maps the number back to a
            // control id in the same order.
            const int field = Uniform(0, static_cast<int>(kInputCount + std::size(kResults)) - 1);
            step.description = std::to_string(field);
            break;
        }
        case Kind::ClickListItem: {
            // Collects the items from the list's top visible one down to the last whose rectangle
            // ends inside the client area. A partly shown item or an error ends the scan. When no
            // item is collected, the step becomes a Home key instead.
            const int top = static_cast<int>(Send(now.list, LB_GETTOPINDEX));
            RECT client{};
            GetClientRect(now.list, &client);
            std::vector<int> visible;
            for (int i = top; i < static_cast<int>(lengths.size()); ++i) {
                RECT item{};
                if (Send(now.list, LB_GETITEMRECT, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(&item)) == LB_ERR ||
                    item.bottom > client.bottom)
                    break;
                visible.push_back(i);
            }
            if (visible.empty()) return Step{Kind::EditKey, "Home"};
            step.listItem = Pick(visible);
            break;
        }
        default:
            break;
    }
    return step;
}

// Sends the step's input from the test thread through the driver helpers. A click posted straight
// to a window is followed by an empty Invoke, as ShowTab does, to wait until the click has been
// handled.
void Session::Perform(const Step& step, const Observation& now) {
    const std::string& what = step.description;
    switch (step.kind) {
        case Kind::TypeFigureKey:
        case Kind::TypeLetter:
            TypeKeys(gui, what);
            return;
        case Kind::TypeUnicode:
            TypeCharacters(gui, what);
            return;
        case Kind::Paste:
            // Paste goes through the clipboard and Ctrl+V, so the edit receives the whole text at
            // once.
            SetClipboardText(what);
            PressKeys(gui, 'V', {VK_CONTROL});
            return;
        case Kind::EditKey: {
            if (what == "Ctrl+A") return PressKeys(gui, 'A', {VK_CONTROL});
            const std::pair<const char*, WORD> kKeys[] = {
                {"Backspace", VK_BACK}, {"Delete", VK_DELETE}, {"Home", VK_HOME},
                {"End", VK_END},        {"Left", VK_LEFT},     {"Right", VK_RIGHT}};
            for (const auto& [name, key] : kKeys) {
                if (what == name) return PressKeys(gui, key);
            }
            // A name that is not in the table sends nothing.
            return;
        }
        case Kind::Arrow:
            return PressKeys(gui, what == "Up" ? VK_UP : VK_DOWN);
        case Kind::Tab:
            return PressKeys(gui, VK_TAB);
        case Kind::ShiftTab:
            return PressKeys(gui, VK_TAB, {VK_SHIFT});
        case Kind::Enter:
            return PressKeys(gui, VK_RETURN);
        case Kind::Escape:
            return PressKeys(gui, VK_ESCAPE);
        case Kind::F1:
            return PressKeys(gui, VK_F1);
        case Kind::F6:
            return PressKeys(gui, VK_F6);
        case Kind::ShiftF6:
            return PressKeys(gui, VK_F6, {VK_SHIFT});
        case Kind::NextTab:
            return PressKeys(gui, VK_TAB, {VK_CONTROL});
        case Kind::PreviousTab:
            return PressKeys(gui, VK_TAB, {VK_CONTROL, VK_SHIFT});
        case Kind::ClickTab:
            ClickTab(now.tabs, std::stoi(what));
            gui.Invoke([] {});
            return;
        case Kind::ClickField: {
            const int field = std::stoi(what);
            const int id = field < static_cast<int>(kInputCount)
                               ? kInputIds[field]
                               : kResultIds[field - static_cast<int>(kInputCount)];
            HWND target = EditOf(now.pageWindow, id);
            RECT client{};
            GetClientRect(target, &client);
            // Clicks a random point in the control's client area; max keeps each coordinate at 0
            // for an empty area.
            Click(target, POINT{Uniform(0, std::max<int>(client.right - 1, 0)),
                                Uniform(0, std::max<int>(client.bottom - 1, 0))});
            gui.Invoke([] {});
            return;
        }
        case Kind::AccessKey:
            // For a letter from A to Z, the ASCII code is also its virtual key code; it is pressed
            // with Alt.
            return PressKeys(gui, static_cast<WORD>(what[0]), {VK_MENU});
        case Kind::ToggleList:
            if (what == "F4") return PressKeys(gui, VK_F4);
            return PressKeys(gui, what == "Alt+Down" ? VK_DOWN : VK_UP, {VK_MENU});
        case Kind::ClickListItem: {
            RECT item{};
            Send(now.list, LB_GETITEMRECT, static_cast<WPARAM>(step.listItem),
                 reinterpret_cast<LPARAM>(&item));
            ClickWithMouse(gui, now.list,
                           POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
            // The pointer left over a window would hover there (a link captures it).
            SetCursorPos(0, 0);
            gui.Invoke([] {});
            return;
        }
    }
}

// Starts from the kept deal and applies the rules to the input that had the focus before the step.
// `takeTyped` commits the typed text at most once, and only if it was edited. `takeItem` commits a
// list item as the term. The first deal returned follows the rules. A second deal, with the typed
// text committed, is added when the step may have left the field and come back without the rules
// taking the text. Run picks whichever deal matches the window.
std::vector<KeptDeal> Session::Expected(const Step& step, const Observation& before,
                                        const Observation& after) {
    KeptDeal rules = kept;
    std::vector<KeptDeal> also;
    // Stays -1 when no Values page was shown before the step, so nothing typed can be taken.
    const int field = before.page ? before.focusedInput : -1;
    const std::string typed = field >= 0 ? before.inputs[field] : std::string();
    // Edited as the program tells it: typed into since the figure was written, or showing
    // another text than the figure (a list item put there by the box).
    const bool edited = field >= 0 && (before.modified[field] ||
                                       typed != reference::ShownInput(kept.terms, FieldAt(field)));
    bool taken = false;
    const auto takeTyped = [&] {
        if (edited && !taken) reference::CommitText(rules, FieldAt(field), typed);
        taken = true;
    };
    const bool inLength = field == kLength;
    const auto takeItem = [&](int index) {
        if (index >= 0 && index < static_cast<int>(lengths.size())) {
            reference::CommitText(rules, &DealTerms::term, lengths[index]);
        }
        taken = true;
    };
    // Opening or closing counts only for the length box, and only when it was the field focused
    // before the step.
    const bool opened = inLength && !before.dropped && after.dropped;
    const bool closed = inLength && before.dropped && !after.dropped;
    switch (step.kind) {
        case Kind::Enter:
            // With a length typed, only the item that the typing highlights is picked.
            if (inLength && before.dropped && before.listSelection >= 0 &&
                (!edited || before.listSelection == FirstStartingWith(typed))) {
                takeItem(before.listSelection);
            } else {
                takeTyped();
            }
            break;
        case Kind::Escape:
            if (inLength && before.dropped) {
                // Restores the term from when the list dropped. This counts as taken, so nothing
                // typed is committed.
                rules.terms.term = lengthAtListOpen;
                taken = true;
            }
            break;
        case Kind::Arrow:
            if (inLength) {
                // The nearest list length beyond the one the box's text reads as.
                const std::int32_t shown = reference::ReadMonths(typed);
                int target = -1;
                for (int i = 0; i < static_cast<int>(lengths.size()); ++i) {
                    const std::int32_t item = reference::ReadMonths(lengths[i]);
                    if (step.description == "Down" && item > shown) {
                        target = i;
                        break;
                    }
                    if (step.description == "Up" && item < shown) target = i;
                }
                if (target >= 0) {
                    takeItem(target);
                } else {
                    takeTyped();
                }
            }
            break;
        case Kind::ClickListItem:
            if (inLength && before.dropped) takeItem(step.listItem);
            break;
        default:
            break;
    }
    // However the list opens or closes, the length shown is taken first.
    if (opened || closed) takeTyped();
    // Stayed means the same page object is still shown and the same input still has the focus.
    // Leaving the field or the page commits what was typed.
    const bool stayed = after.page && after.page == before.page && after.focusedInput == field;
    if (field >= 0 && !stayed) {
        takeTyped();
    } else if (edited && !taken && MayLeaveAndComeBack(step.kind)) {
        KeptDeal left = rules;
        reference::CommitText(left, FieldAt(field), typed);
        also.push_back(left);
    }
    // The rules' deal goes first, so Run falls back to it when no candidate matches.
    also.insert(also.begin(), rules);
    // A page opened anew compares the money factor with the text it shows. (One step switches
    // tabs once at most, so a page shown before and after the step is the same page.)
    if (after.page && !before.page) {
        // Each candidate is rebuilt with KeptDeal::Opened from its terms, as at the session's
        // start.
        for (KeptDeal& candidate : also) candidate = KeptDeal::Opened(candidate.terms);
    }
    // Taken from the rules' deal; Escape with the list open later restores it.
    if (after.dropped && !before.dropped) lengthAtListOpen = also.front().terms.term;
    return also;
}

// Checks in order: the window still lives, the kept deal matches the rules' deal, and, while the
// Values page is shown, its remembered money factor text, each input not being typed and each
// result. The first mismatch found is returned.
std::string Session::Check(const Observation& after) {
    std::ostringstream failure;
    if (!after.alive) return "the main window is gone";
    if (!SameDeal(after.deal, kept.terms)) {
        failure << "the deal kept is " << Describe(after.deal) << ", the person's commits make "
                << Describe(kept.terms);
        return failure.str();
    }
    if (!after.page) return {};
    if (after.moneyFactorText != kept.moneyFactorText) {
        failure << "the money factor text remembered is '" << Printable(after.moneyFactorText)
                << "', expected '" << Printable(kept.moneyFactorText) << "'";
        return failure.str();
    }
    for (int i = 0; i < static_cast<int>(kInputCount); ++i) {
        // An input is skipped while it holds the focus and has been typed into, or while it is the
        // length box with its list open, since its text may show the highlighted item.
        const bool beingTyped =
            i == after.focusedInput && (after.modified[i] || (i == kLength && after.dropped));
        if (beingTyped) continue;
        const std::string expected = reference::ShownInput(kept.terms, FieldAt(i));
        if (after.inputs[i] != expected) {
            failure << "the " << FieldName(i) << " shows '" << Printable(after.inputs[i])
                    << "', its kept figure reads '" << Printable(expected) << "'";
            return failure.str();
        }
    }
    for (std::size_t i = 0; i < std::size(kResults); ++i) {
        std::string expected;
        // reference::ResultShownRight decides whether the result is right and fills `expected`
        // with the text to report.
        if (!reference::ResultShownRight(kept.terms, i, after.results[i], &expected)) {
            failure << "result " << i << " shows '" << after.results[i]
                    << "', the kept figures give '" << expected << "'";
            return failure.str();
        }
    }
    return {};
}

// Requires the session to begin on the Values page, reads the length items once and starts the
// kept deal as a page opening would. Each step is logged before it is performed, so a failure's
// log ends with the failing step.
SessionOutcome Session::Run() {
    std::printf("[ session  ] seed %llu, %d steps; alone: %s\n",
                static_cast<unsigned long long>(options.seed), options.steps,
                options.replay.c_str());
    std::fflush(stdout);
    SessionOutcome outcome;
    Observation now = Observe(gui, window, dialog, deal);
    if (!now.page) {
        ADD_FAILURE() << "the session starts on the Values page";
        outcome.passed = false;
        return outcome;
    }
    lengths = ComboItems(GetDlgItem(now.pageWindow, IDC_LENGTH));
    kept = KeptDeal::Opened(now.deal);
    for (int i = 0; i < options.steps; ++i) {
        const Step step = Choose(now);
        std::ostringstream line;
        line << "step " << i << ": focus in " << FieldName(now.focusedInput) << " '"
             << Printable(now.focusedInput >= 0 ? now.inputs[now.focusedInput] : "") << "'"
             << (now.dropped ? " (list open)" : "") << ", kind " << static_cast<int>(step.kind)
             << " " << Printable(step.description)
             << (step.listItem >= 0 ? " item " + std::to_string(step.listItem) : "");
        log.push_back(line.str());
        if (log.size() > kStepsShown) log.pop_front();
        Perform(step, now);
        const Observation after = Observe(gui, window, dialog, deal);
        const std::vector<KeptDeal> expected =
            after.alive ? Expected(step, now, after) : std::vector<KeptDeal>{kept};
        // The outcome that the window shows, among those the step may have: the same deal may
        // come with another money factor text remembered (a commit that changed no figure).
        kept = expected.front();
        // The first candidate whose deal matches the window, and whose money factor text also
        // matches while the Values page is shown, replaces the rules' choice. With no match, the
        // rules' deal stays and Check reports the difference.
        for (const KeptDeal& candidate : expected) {
            if (SameDeal(candidate.terms, after.deal) &&
                (!after.page || candidate.moneyFactorText == after.moneyFactorText)) {
                kept = candidate;
                break;
            }
        }
        const std::string failure = Check(after);
        outcome.stepsRun = i + 1;
        // Counted against the deal before the step, so a step whose commit left every figure
        // unchanged does not count.
        if (!SameDeal(after.deal, now.deal)) ++outcome.figuresTaken;
        if (after.page && !now.page) ++outcome.valuesPageOpenings;
        if (after.help && !now.help) ++outcome.helpOpenings;
        if (after.dropped && !now.dropped) ++outcome.listOpenings;
        if (!failure.empty()) {
            std::ostringstream steps;
            for (const std::string& shown : log) steps << "  " << shown << "\n";
            ADD_FAILURE() << "seed " << options.seed << ", step " << i << ": " << failure
                          << "\nthe last steps:\n"
                          << steps.str() << "run this session alone: " << options.replay;
            outcome.passed = false;
            return outcome;
        }
        // Progress is reported only when the interval is above zero and a callback is set.
        if (options.progressEvery > 0 && (i + 1) % options.progressEvery == 0 && options.progress) {
            options.progress(i + 1);
        }
        // The observation after this step is the one the next step chooses from and is judged
        // against.
        now = after;
    }
    std::printf(
        "[ session  ] seed %llu: %d steps, %d with a figure taken, the Values page opened "
        "anew %d times, help %d, the length list %d\n",
        static_cast<unsigned long long>(options.seed), outcome.stepsRun, outcome.figuresTaken,
        outcome.valuesPageOpenings, outcome.helpOpenings, outcome.listOpenings);
    std::fflush(stdout);
    return outcome;
}

}  // namespace

SessionOutcome RunRandomSession(GuiThread& gui, HWND window, CMainDialog& dialog,
                                const DealTerms& deal, const SessionOptions& options) {
    // The session lives only for this call, so the references it holds need to outlive only the
    // call.
    Session session(gui, window, dialog, deal, options);
    return session.Run();
}

}  // namespace zendral::test
