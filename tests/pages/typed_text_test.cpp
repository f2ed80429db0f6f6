// Text in any language, typed as an input method or an on-screen keyboard types it, or pasted:
// the field takes the characters unchanged, and what the Values page says of them quotes them
// exactly, on the screen (the note's tooltip, read through the wide messages) and to a screen
// reader (the field's description and the tooltip's name, asked in this process and from
// another one).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "calc/entry.h"
#include "pages/note_text.h"
#include "pages/values_page.h"
#include "res/resource.h"
#include "tests/pages/values_page_fixture.h"
#include "tests/support/accessible_probe_run.h"
#include "tests/support/accessible_reading.h"
#include "tests/support/gui_driver.h"
#include "tests/support/tooltip_reader.h"
#include "tests/support/values_fields.h"

namespace zendral {
namespace {

using test::GuiThread;

struct Typed {
    InputField field;
    const char* text;  // UTF-8
    // Whether the core's note must quote the text whole: text with no figure in it in any
    // script. Full-width digits are figures to a person; what the core makes of them is its own
    // business, but whatever it says, the screen and the screen reader must say the same.
    bool quotedWhole;
    // Pasted with Ctrl+V rather than typed.
    bool pasted = false;
};

void PrintTo(const Typed& typed, std::ostream* os) {
    *os << "\"" << typed.text << (typed.pasted ? "\" pasted" : "\" typed") << " in "
        << FieldOf(typed.field).name;
}

// No one 8-bit code page holds them all: a currency sign, a Latin letter with a diaeresis, CJK
// characters, and the full-width digits that a Japanese input method types, which a code page's
// best-fit mapping would quietly turn into ASCII digits; and several of them at once, pasted.
const Typed kTyped[] = {
    {&DealTerms::price, "\u20AC5", true},                          // €5
    {&DealTerms::residual, "Zo\u00EB", true},                      // Zoë
    {&DealTerms::downPayment, "\u8A08\u7B97", true},               // 計算
    {&DealTerms::price, "\uFF12\uFF15\uFF10\uFF10\uFF10", false},  // ２５０００
    {&DealTerms::usageTax, "\u8A08\u7B97 Zo\u00EB \u20AC", true, true},
};

class TypedText : public test::ValuesPage, public testing::WithParamInterface<Typed> {
protected:
    // The GUI thread in a COM apartment, as the program's run puts it: without one a window
    // hands out no object to a screen reader.
    test::ComApartment apartment;
};

TEST_P(TypedText, TheNoteQuotesItExactlyOnTheScreenAndToScreenReaders) {
    const Typed& typed = GetParam();
    const Entered entered = zendral::Commit(DealTerms{}, "", typed.field, typed.text);
    const std::string note = NoteText(typed.field, entered.note);
    if (typed.quotedWhole) {
        ASSERT_NE(note.find(std::string("'") + typed.text + "'"), std::string::npos)
            << "the note quotes the text whole: " << note;
    }
    const int id = test::InputId(typed.field);
    Run([&](GuiThread& gui, HWND /*window*/, HWND page) {
        HWND field = GetDlgItem(page, id);
        test::FocusControl(field);
        const auto before = gui.Invoke([field] { return test::ReadAccessible(field); });
        ASSERT_TRUE(before.has_value());
        if (typed.pasted) {
            test::SetClipboardText(typed.text);
            test::PressKeys(gui, 'V', {VK_CONTROL});
        } else {
            test::TypeCharacters(gui, typed.text);
        }
        EXPECT_EQ(test::ReadText(field), typed.text) << "the field holds what was typed";
        test::PressKeys(gui, VK_TAB);
        // The field shows the figure that the results were worked out with.
        EXPECT_EQ(test::ReadText(field), entered.inputs[typed.field].value_or(typed.text));
        ExpectShownIsKept(gui, page);
        if (note.empty()) {
            const auto after = gui.Invoke([field] { return test::ReadAccessible(field); });
            ASSERT_TRUE(after.has_value());
            EXPECT_EQ(after->description, before->description);
            return;
        }

        std::optional<test::ToolTipTool> tip;
        test::WaitUntil(
            [&] {
                for (const test::ToolTipTool& tool :
                     gui.Invoke([field] { return test::ToolTipsOf(field); })) {
                    if (IsWindowVisible(tool.tooltip)) tip = tool;
                }
                return tip.has_value();
            },
            "the note stands at the field");
        ASSERT_TRUE(tip.has_value());
        EXPECT_EQ(tip->text, note);

        const std::string described = note + " " + before->description;
        const auto here = gui.Invoke([field] { return test::ReadAccessible(field); });
        ASSERT_TRUE(here.has_value());
        EXPECT_EQ(here->description, described);
        const auto there = test::ReadAccessibleFromAnotherProcess({field, tip->tooltip});
        ASSERT_TRUE(there.has_value());
        ASSERT_TRUE((*there)[0].has_value() && (*there)[1].has_value());
        EXPECT_EQ((*there)[0]->description, described);
        EXPECT_EQ((*there)[1]->role, ROLE_SYSTEM_ALERT);
        EXPECT_EQ((*there)[1]->name, note);
    });
}

INSTANTIATE_TEST_SUITE_P(AnyLanguage, TypedText, testing::ValuesIn(kTyped));

}  // namespace
}  // namespace zendral
