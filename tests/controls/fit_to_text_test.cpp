#include "controls/fit_to_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "framework/gdi.h"

namespace zendral {
namespace {

struct FitCase {
    const char* what;
    LONG style;
    RECT rect;
    SIZE text;
    RECT expected;
    int margin = 0;
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.what;
}

class FitRectToTextTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitRectToTextTest, MovesTheEdgesThatTheAlignmentLetsGo) {
    const auto& c = GetParam();
    const RECT fitted = FitRectToText(c.rect, c.style, c.text, c.margin);
    EXPECT_EQ(fitted.left, c.expected.left);
    EXPECT_EQ(fitted.top, c.expected.top);
    EXPECT_EQ(fitted.right, c.expected.right);
    EXPECT_EQ(fitted.bottom, c.expected.bottom);
}

constexpr LONG kCentred = SS_CENTER | SS_CENTERIMAGE;

INSTANTIATE_TEST_SUITE_P(
    Alignments, FitRectToTextTest,
    ::testing::Values(
        // 101 wide, text 40: both edges move in by 30, leaving 41.
        FitCase{"centred_narrower_text", SS_CENTER, {10, 20, 111, 40}, {40, 12}, {40, 20, 81, 32}},
        // 40 wide, text 45: both edges move out by 2 (-5 / 2 truncates toward zero), leaving 44.
        FitCase{"centred_wider_text", SS_CENTER, {10, 20, 50, 40}, {45, 12}, {8, 20, 52, 32}},
        FitCase{"right_aligned", SS_RIGHT, {10, 20, 111, 40}, {40, 12}, {71, 20, 111, 32}},
        FitCase{"left_aligned", SS_LEFT, {10, 20, 111, 40}, {40, 12}, {10, 20, 50, 32}},
        // Vertically centred: 21 high, text 13: in by 4 each side, leaving 13 (odd stays odd).
        FitCase{
            "vertically_centred_lower_text", kCentred, {0, 10, 40, 31}, {40, 13}, {0, 14, 40, 27}},
        // 8 high, text 13: out by 2 each side (-5 / 2), leaving 12.
        FitCase{
            "vertically_centred_taller_text", kCentred, {0, 10, 40, 18}, {40, 13}, {0, 8, 40, 20}},
        // Without SS_CENTERIMAGE the top stays and the height is the text's, growing or shrinking.
        FitCase{"top_aligned_taller_text", SS_LEFT, {0, 10, 40, 18}, {40, 13}, {0, 10, 40, 23}},
        // A margin grows the fitted rectangle on every side: the text keeps its place.
        FitCase{
            "left_aligned_with_margin", SS_LEFT, {10, 20, 111, 40}, {40, 12}, {8, 18, 52, 34}, 2},
        FitCase{"centred_with_margin", kCentred, {10, 20, 111, 41}, {40, 13}, {38, 22, 83, 39}, 2},
        FitCase{"negative_coordinates",
                SS_CENTER,
                {-111, -40, -10, -20},
                {40, 12},
                {-81, -40, -40, -28}}),
    [](const auto& param) { return std::string(param.param.what); });

// A real static control in a captioned, bordered window, so that its screen, window and
// client coordinates all differ.
class FitWindowToTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent = CreateWindowExA(0, "Static", "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 130, 90,
                                 400, 300, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(parent, nullptr);
        label = CreateWindowExA(0, "Static", "Quorvane links", WS_CHILD | WS_VISIBLE | kCentred, 50,
                                40, 201, 31, parent, nullptr, nullptr, nullptr);
        ASSERT_NE(label, nullptr);
        font = static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
    }
    void TearDown() override {
        if (parent != nullptr) DestroyWindow(parent);
    }

    SIZE Measured() const {
        const ClientDC dc(label);
        const ScopedSelectObject selected(dc.Get(), font);
        SIZE size{};
        GetTextExtentPoint32A(dc.Get(), "Quorvane links", 14, &size);
        return size;
    }

    RECT InParent() const {
        RECT rect;
        GetWindowRect(label, &rect);
        MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    HWND parent = nullptr;
    HWND label = nullptr;
    HFONT font = nullptr;
};

TEST_F(FitWindowToTextTest, FitsTheControlAboutItsMiddleInItsParent) {
    const SIZE text = Measured();
    ASSERT_GT(text.cx, 0);
    const RECT expected = FitRectToText(RECT{50, 40, 251, 71}, kCentred, text);

    FitWindowToText(label, font);

    const RECT fitted = InParent();
    EXPECT_EQ(fitted.left, expected.left);
    EXPECT_EQ(fitted.top, expected.top);
    EXPECT_EQ(fitted.right, expected.right);
    EXPECT_EQ(fitted.bottom, expected.bottom);
}

}  // namespace
}  // namespace zendral
