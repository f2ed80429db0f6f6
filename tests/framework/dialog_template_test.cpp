// A template written in the message font: the dialog manager then makes the dialog in that font
// and places each control where the layout in that font puts it, so the layout changes nothing.
#include "framework/dialog_template.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "framework/dpi.h"
#include "framework/module.h"
#include "framework/text.h"
#include "test_resources.h"

namespace zendral {
namespace {

std::string_view TemplateOf(UINT id) {
    return LoadResourceData(5, id);  // RT_DIALOG
}

// What a dialog made from `bytes` writes in, and its controls' rectangles in its client area.
struct Made {
    std::string face;
    LONG height = 0;
    LONG weight = 0;
    std::vector<RECT> controls;
};

INT_PTR CALLBACK NoHandling(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

Made MakeFrom(const void* bytes) {
    Made made;
    HWND dialog = CreateDialogIndirectParamW(ModuleInstance(), static_cast<LPCDLGTEMPLATEW>(bytes),
                                             nullptr, &NoHandling, 0);
    if (!dialog) return made;
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)), sizeof font, &font);
    made.face = Narrow(font.lfFaceName);
    made.height = font.lfHeight;
    made.weight = font.lfWeight;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT rect{};
        GetWindowRect(child, &rect);
        MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&rect), 2);
        made.controls.push_back(rect);
    }
    DestroyWindow(dialog);
    return made;
}

UINT ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return static_cast<UINT>(dpi);
}

// Catches a font written where the dialog manager does not read it, and controls cut off or
// shifted by the longer or shorter face name.
TEST(DialogTemplateInFont, MakesTheDialogInTheFontWithEveryControlWhereTheLayoutPutsIt) {
    const std::string_view original = TemplateOf(IDD_TEST_POPUP);
    ASSERT_FALSE(original.empty());
    const UINT dpi = ScreenDpi();  // the one the dialog manager makes its font at
    for (const wchar_t* face : {L"Tahoma", L"DejaVu Sans Condensed", L"X"}) {
        SCOPED_TRACE(Narrow(face));
        LOGFONTW font = MessageFontDescription(dpi);
        std::wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
        const auto inFont =
            DialogTemplateInFont(original.data(), static_cast<DWORD>(original.size()), font, dpi);
        ASSERT_TRUE(inFont.has_value());

        const auto before =
            ReadDialogTemplateLayout(original.data(), static_cast<DWORD>(original.size()));
        const auto after =
            ReadDialogTemplateLayout(inFont->data(), static_cast<DWORD>(inFont->size()));
        ASSERT_TRUE(before && after);
        EXPECT_EQ(after->style, before->style);
        EXPECT_TRUE(EqualRect(&after->dialog, &before->dialog));
        ASSERT_EQ(after->items.size(), before->items.size());

        const Made made = MakeFrom(inFont->data());
        EXPECT_EQ(made.face, Narrow(face));
        EXPECT_EQ(made.height, font.lfHeight);
        EXPECT_EQ(made.weight, font.lfWeight);
        ASSERT_EQ(made.controls.size(), after->items.size());
        const CFont ours(CreateFontIndirectW(&font));
        const SIZE base = DialogBaseUnits(ours.Get());
        for (std::size_t i = 0; i < made.controls.size(); ++i) {
            EXPECT_EQ(after->items[i].style, before->items[i].style) << "control " << i;
            const RECT laidOut = DialogUnitsToPixels(after->items[i].rect, base);
            const RECT& placed = made.controls[i];
            // A drop-down combo box's height is its edit part's, whatever the template says.
            const bool combo = i == 1;
            EXPECT_EQ(placed.left, laidOut.left) << "control " << i;
            EXPECT_EQ(placed.top, laidOut.top) << "control " << i;
            EXPECT_EQ(placed.right, laidOut.right) << "control " << i;
            if (!combo) {
                EXPECT_EQ(placed.bottom, laidOut.bottom) << "control " << i;
            }
        }
    }
}

// Left as it is: a template of the older kind (no weight to write), and a height that no whole
// point size gives at the DPI.
TEST(DialogTemplateInFont, WritesNothingItCannotWriteExactly) {
    LOGFONTW font = MessageFontDescription(96);
    font.lfHeight = -12;  // 9 pt at 96 DPI
    const std::string_view extended = TemplateOf(IDD_TEST_POPUP);
    const std::string_view older = TemplateOf(IDD_TEST_CHILD);
    const auto size = [](std::string_view bytes) { return static_cast<DWORD>(bytes.size()); };
    EXPECT_TRUE(DialogTemplateInFont(extended.data(), size(extended), font, 96).has_value());
    EXPECT_FALSE(DialogTemplateInFont(older.data(), size(older), font, 96).has_value());
    font.lfHeight = -14;  // at 96 DPI, 10 pt is 13 pixels and 11 pt 15
    EXPECT_FALSE(DialogTemplateInFont(extended.data(), size(extended), font, 96).has_value());
    font.lfHeight = 12;  // a cell height, not a character height
    EXPECT_FALSE(DialogTemplateInFont(extended.data(), size(extended), font, 96).has_value());
    font.lfHeight = -18;  // 9 pt at 144 DPI; at 96, 13 pt is 17 pixels and 14 pt 19
    EXPECT_TRUE(DialogTemplateInFont(extended.data(), size(extended), font, 144).has_value());
    EXPECT_FALSE(DialogTemplateInFont(extended.data(), size(extended), font, 96).has_value());
    EXPECT_FALSE(DialogTemplateInFont(extended.data(), size(extended) / 2, font, 144).has_value());
}

}  // namespace
}  // namespace zendral
