// The Values page inside the real main window, as the page tests drive and read it.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "calc/deal.h"
#include "calc/entry.h"
#include "tests/support/deal_printer.h"
#include "tests/support/gui_driver.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/page_texts.h"
#include "tests/support/values_fields.h"

namespace zendral::test {

using Texts = std::vector<std::string>;

class ValuesPage : public MainWindowTest {
protected:
    static Texts Read(HWND page, std::span<const int> ids) {
        Texts texts;
        for (const int id : ids) texts.push_back(ReadText(GetDlgItem(page, id)));
        return texts;
    }
    static Texts Inputs(HWND page) { return Read(page, kInputIds); }
    static Texts Results(HWND page) { return Read(page, kResultIds); }
    static std::string Result(HWND page, double DealResults::*figure) {
        return ReadText(GetDlgItem(page, ResultId(figure)));
    }

    // Whether the focus is in control `id` of `page` (for the length box, in its edit part).
    static bool FocusIsIn(GuiThread& gui, HWND page, int id) {
        HWND focus = FocusWindow(gui.Id());
        HWND control = GetDlgItem(page, id);
        return focus && (focus == control || GetParent(focus) == control);
    }

    // Types `text` into the focused field and presses Tab, which must move the focus to `next`.
    static void TypeThenTab(GuiThread& gui, HWND page, const std::string& text, int next) {
        TypeKeys(gui, text);
        PressKeys(gui, VK_TAB);
        EXPECT_TRUE(FocusIsIn(gui, page, next)) << "after typing \"" << text << "\" and Tab";
    }

    // The selected characters of field `id`, [start, end).
    static std::pair<DWORD, DWORD> Selection(HWND page, int id) {
        return test::Selection(EditOf(page, id));
    }

    static bool WholeTextSelected(HWND page, int id) {
        const auto length = static_cast<DWORD>(ReadText(EditOf(page, id)).size());
        return Selection(page, id) == std::pair<DWORD, DWORD>{0, length};
    }

    // The deal, and every text that the page shows.
    struct Shown {
        DealTerms deal;
        Texts inputs;
        Texts results;
        bool operator==(const Shown&) const = default;

        friend void PrintTo(const Shown& shown, std::ostream* os) {
            PrintTo(shown.deal, os);
            *os << " inputs " << testing::PrintToString(shown.inputs) << " results "
                << testing::PrintToString(shown.results);
        }
    };
    Shown Snapshot(GuiThread& gui, HWND page) {
        return {gui.Invoke([&] { return deal; }), Inputs(page), Results(page)};
    }

    // What is shown is what is kept: every field shows the figure that the page holds, and every
    // result the one worked out from that deal, each in the text that the tests' own formatting
    // gives it (so a fault in the program's number text shows here too). Holds whenever no
    // figure is being typed.
    void ExpectShownIsKept(GuiThread& gui, HWND page) {
        const Shown shown = Snapshot(gui, page);
        const PageTexts expected = TextsFor(shown.deal);
        EXPECT_EQ(shown, (Shown{shown.deal, expected.inputs, expected.results}));
    }
};

}  // namespace zendral::test
