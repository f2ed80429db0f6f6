// The length box as a person uses it, with real keys and the mouse: whatever way a length is
// typed, picked, stepped to or left, the box shows the length that the results are worked out
// with.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/main_dialog.h"
#include "res/resource.h"
#include "tests/calc/worked_example.h"
#include "tests/pages/values_page_fixture.h"

namespace zendral {
namespace {

using test::GuiThread;

// What the person does, starting in the length box of the worked example (36 months), the
// page's window and the page at hand.
struct Journey {
    const char* name;
    std::function<void(GuiThread&, HWND window, HWND page)> go;
    std::int32_t months;  // what the box must show, and the results be worked out with, after it
};

void PrintTo(const Journey& journey, std::ostream* os) {
    *os << journey.name;
}

void Keys(GuiThread& gui, std::initializer_list<WORD> keys) {
    for (const WORD key : keys) test::PressKeys(gui, key);
}

void TypeOver(GuiThread& gui, const char* text) {
    test::PressKeys(gui, 'A', {VK_CONTROL});
    test::TypeKeys(gui, text);
}

// The open list's window, and the middle of its row `index` in the list's client coordinates.
std::pair<HWND, POINT> ListItem(HWND page, int index) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    HWND box = GetDlgItem(page, IDC_LENGTH);
    EXPECT_TRUE(GetComboBoxInfo(box, &info));
    const auto rowHeight = static_cast<int>(test::Send(info.hwndList, LB_GETITEMHEIGHT, 0));
    const auto top = static_cast<int>(test::Send(info.hwndList, LB_GETTOPINDEX));
    return {info.hwndList, POINT{6, (index - top) * rowHeight + rowHeight / 2}};
}

void ClickListItem(GuiThread& gui, HWND page, int index) {
    const auto [list, point] = ListItem(page, index);
    test::ClickWithMouse(gui, list, point);
}

void ClickIn(GuiThread& gui, HWND page, int id) {
    test::ClickWithMouse(gui, GetDlgItem(page, id), POINT{4, 4});
}

const Journey kJourneys[] = {
    {"TypedThenListOpenedAndEnter",
     [](GuiThread& gui, HWND, HWND) {
         TypeOver(gui, "48");
         Keys(gui, {VK_F4, VK_RETURN, VK_TAB});
     },
     48},
    {"TypedThenListOpenedAndClosed",
     [](GuiThread& gui, HWND, HWND) {
         TypeOver(gui, "4");
         Keys(gui, {VK_F4, VK_F4, VK_TAB});
     },
     42},
    {"TypedThenListOpenedAndAClickElsewhere",
     [](GuiThread& gui, HWND, HWND page) {
         TypeOver(gui, "5");
         Keys(gui, {VK_F4});
         ClickIn(gui, page, IDC_PRICE);
     },
     54},
    {"TypedThenListOpenedAndAnotherTab",
     [](GuiThread& gui, HWND, HWND) {
         TypeOver(gui, "5");
         Keys(gui, {VK_F4});
         test::PressKeys(gui, VK_TAB, {VK_CONTROL});
         test::PressKeys(gui, VK_TAB, {VK_CONTROL});
     },
     54},
    {"TypedWithTheListOpenThenEnter",
     [](GuiThread& gui, HWND, HWND) {
         Keys(gui, {VK_F4});
         test::TypeKeys(gui, "4");  // the list highlights 42
         Keys(gui, {VK_RETURN, VK_TAB});
     },
     42},
    // The pointer resting over the open list highlights the item under it; a length typed
    // after the list opened is what the box shows, and Enter takes it, not the item. (Under
    // load Wine delivers the pointer's crossing into a list opened under it late, after the
    // keys typed: the highlight then comes from no move of the person's.)
    {"TypedWithTheListOpenThenThePointerOverAnItem",
     [](GuiThread& gui, HWND, HWND page) {
         Keys(gui, {VK_F4});
         test::TypeKeys(gui, "50");
         const auto [list, point] = ListItem(page, 4);
         test::PointWithMouse(gui, list, point);
         Keys(gui, {VK_RETURN, VK_TAB});
     },
     50},
    // Without a length typed the pointer's highlight is the pick, as in any list.
    {"ThePointerOverAnItemOfTheOpenListThenEnter",
     [](GuiThread& gui, HWND, HWND page) {
         Keys(gui, {VK_F4});
         const auto [list, point] = ListItem(page, 4);
         test::PointWithMouse(gui, list, point);
         Keys(gui, {VK_RETURN, VK_TAB});
     },
     48},
    // The box's edit part still shows the text of before when the list closes on a click: the
    // item clicked is taken all the same.
    {"TypedThenListOpenedAndAnItemClicked",
     [](GuiThread& gui, HWND, HWND page) {
         TypeOver(gui, "4");
         Keys(gui, {VK_F4});  // the box shows 42
         ClickListItem(gui, page, 1);
     },
     30},
    {"TypedWithTheListOpenThenAnItemClicked",
     [](GuiThread& gui, HWND, HWND page) {
         Keys(gui, {VK_F4});
         test::TypeKeys(gui, "5");
         ClickListItem(gui, page, 2);
     },
     36},
    // The same item clicked again, in the list opened again at once after another length was
    // stepped to: a single click each time, as a person's.
    {"AnItemClickedAgainInTheListOpenedAgain",
     [](GuiThread& gui, HWND, HWND page) {
         Keys(gui, {VK_F4});
         ClickListItem(gui, page, 4);
         Keys(gui, {VK_F4, VK_DOWN});  // 54
         ClickListItem(gui, page, 4);
     },
     48},
    {"ListOpenedWithAltDownAndAnItemClicked",
     [](GuiThread& gui, HWND, HWND page) {
         test::PressKeys(gui, VK_DOWN, {VK_MENU});
         ClickListItem(gui, page, 5);
     },
     54},
    // Esc in the open list puts back the length shown when it opened, and the results with it.
    {"DownTwiceInTheOpenListThenEsc",
     [](GuiThread& gui, HWND, HWND) {
         Keys(gui, {VK_F4, VK_DOWN, VK_DOWN, VK_ESCAPE});
     },
     36},
    {"TypedThenListOpenedThenDownAndEsc",
     [](GuiThread& gui, HWND, HWND) {
         TypeOver(gui, "50");
         Keys(gui, {VK_F4, VK_DOWN, VK_ESCAPE});
     },
     50},
    {"EscInTheOpenListThenTab",
     [](GuiThread& gui, HWND, HWND) {
         Keys(gui, {VK_F4, VK_UP, VK_ESCAPE, VK_TAB});
     },
     36},
    {"DownFromALengthThatIsNoItem",
     [](GuiThread& gui, HWND, HWND) {
         TypeOver(gui, "40");
         test::PressKeys(gui, VK_TAB);
         test::PressKeys(gui, VK_TAB, {VK_SHIFT});
         Keys(gui, {VK_DOWN});
     },
     42},
    {"UpFromALengthThatIsNoItem",
     [](GuiThread& gui, HWND, HWND) {
         TypeOver(gui, "40");
         Keys(gui, {VK_RETURN, VK_UP});
     },
     36},
    {"UpAndDownFromAnItem",
     [](GuiThread& gui, HWND, HWND) {
         Keys(gui, {VK_UP, VK_UP, VK_DOWN});
     },
     30},
    {"DownFromBeyondTheLastItemKeepsTheLength",
     [](GuiThread& gui, HWND, HWND) {
         TypeOver(gui, "72");
         Keys(gui, {VK_RETURN, VK_DOWN});
     },
     72},
    // Beyond the list's ends the arrows take what the box shows, read as any commit reads it.
    {"UpFromTheFirstItemTyped",
     [](GuiThread& gui, HWND, HWND) {
         TypeOver(gui, "24");
         Keys(gui, {VK_UP});
     },
     24},
    {"DownFromTheLastItemTyped",
     [](GuiThread& gui, HWND, HWND) {
         TypeOver(gui, "60");
         Keys(gui, {VK_DOWN});
     },
     60},
    {"DownFromBeyondTheLastItemTyped",
     [](GuiThread& gui, HWND, HWND) {
         TypeOver(gui, "61");
         Keys(gui, {VK_DOWN});
     },
     61},
    {"UpFromBelowTheFirstItemTyped",
     [](GuiThread& gui, HWND, HWND) {
         TypeOver(gui, "12");
         Keys(gui, {VK_UP});
     },
     12},
    {"UpFromZeroTyped",
     [](GuiThread& gui, HWND, HWND) {
         TypeOver(gui, "0");
         Keys(gui, {VK_UP});
     },
     0},
    {"UpFromAnEmptiedBox",
     [](GuiThread& gui, HWND, HWND) {
         test::PressKeys(gui, 'A', {VK_CONTROL});
         Keys(gui, {VK_DELETE, VK_UP});
     },
     0},
    {"DownFromAnExponentReadsItAsTheCommitDoes",
     [](GuiThread& gui, HWND, HWND) {
         TypeOver(gui, "1e3");  // one month, as the entry reads it
         Keys(gui, {VK_DOWN});
     },
     24},
    {"TheWheelBeyondTheLastItemTakesWhatIsTyped",
     [](GuiThread& gui, HWND, HWND page) {
         TypeOver(gui, "60");
         test::TurnWheel(gui, test::EditOf(page, IDC_LENGTH), POINT{3, 3}, -1);
     },
     60},
    {"TheWheelStepsLikeTheArrows",
     [](GuiThread& gui, HWND, HWND page) {
         HWND edit = test::EditOf(page, IDC_LENGTH);
         test::TurnWheel(gui, edit, POINT{3, 3}, -2);
         test::TurnWheel(gui, edit, POINT{3, 3}, 1);
     },
     42},
    {"APasteLongerThanTheBoxIsTakenWhole",
     [](GuiThread& gui, HWND, HWND) {
         test::SetClipboardText("99999999");
         test::PressKeys(gui, 'A', {VK_CONTROL});
         test::PressKeys(gui, 'V', {VK_CONTROL});
         Keys(gui, {VK_TAB});
     },
     99999999},
};

class LengthBox : public test::ValuesPage, public testing::WithParamInterface<Journey> {};

TEST_P(LengthBox, ShowsTheLengthItKeeps) {
    deal = test::WorkedExample();
    Run([&](GuiThread& gui, HWND window, HWND page) {
        HWND edit = test::EditOf(page, IDC_LENGTH);
        test::ClickWithMouse(gui, edit, POINT{3, 3});
        ASSERT_TRUE(FocusIsIn(gui, page, IDC_LENGTH));
        GetParam().go(gui, window, page);
        // A tab switch makes the page anew.
        page = test::WaitForChildDialog(window);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(gui.Invoke([&] { return deal.term; }), GetParam().months);
        EXPECT_FALSE(gui.Invoke([&] {
            return SendMessageA(GetDlgItem(page, IDC_LENGTH), CB_GETDROPPEDSTATE, 0, 0) != 0;
        }));
        ExpectShownIsKept(gui, page);
        // No figure stays highlighted in the box once the person is in another field.
        if (!FocusIsIn(gui, page, IDC_LENGTH)) {
            const auto [start, end] = Selection(page, IDC_LENGTH);
            EXPECT_EQ(start, end) << "selected in the box after the focus left it";
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Ways, LengthBox, testing::ValuesIn(kJourneys),
                         [](const testing::TestParamInfo<Journey>& journey) {
                             return std::string(journey.param.name);
                         });

using LengthBoxOpening = test::ValuesPage;

// The box opens at the deal's length in whole months, with that item of the list selected, so
// that the list and the arrows find their place; a length that is no item selects none.
TEST_F(LengthBoxOpening, IsWholeWithItsListItemSelected) {
    for (const std::int32_t months : {36, 1200}) {
        deal = test::WorkedExample();
        deal.term = months;
        Run([&](GuiThread& gui, HWND window, HWND) {
            HWND page = ShowTab(gui, window, CMainDialog::kAboutTab);
            page = ShowTab(gui, window, CMainDialog::kValuesTab);
            ASSERT_NE(page, nullptr);
            HWND box = GetDlgItem(page, IDC_LENGTH);
            EXPECT_EQ(test::ReadText(box), std::to_string(months));
            EXPECT_EQ(test::Send(box, CB_GETCURSEL), months == 36 ? 2 : CB_ERR);
            ExpectShownIsKept(gui, page);
        });
    }
}

}  // namespace
}  // namespace zendral
