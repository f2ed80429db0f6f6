// The look of the pages: the program runs with the common controls 6, which draw in the visual
// style; each page has the tab control's themed background, and no control paints a box of
// another colour behind its text (labels, group boxes, the read-only results, the links); the blue
// results and the links still read on it. With visual styles off for the program, the classic
// look: the face colour throughout.
//
// The tests' Wine prefix has Wine's "Light" visual style on, as every new Wine prefix does
// (scripts/wine-prefix makes sure); ctest runs the classic cases again with it off
// (scripts/with-theme off). Each run first checks that it has the look it expects.
#include <gtest/gtest.h>

#include "framework/win32.h"
// windows.h first: the headers below rely on its types.
#include <psapi.h>
#include <shlwapi.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <string>
#include <vector>

#include "app/main_dialog.h"
#include "framework/contrast.h"
#include "framework/window.h"
#include "res/resource.h"
#include "tests/support/gui_driver.h"
#include "tests/support/handles.h"
#include "tests/support/look.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/page_pixels.h"
#include "tests/support/values_fields.h"

namespace zendral {
namespace {

using test::GuiThread;

// Where the process's activation context (its manifest) takes comctl32.dll from: the identity of
// the assembly ("Microsoft.Windows.Common-Controls,...,version=\"6.0...\"") and its folder.
// Wine's comctl32 tells version 5.81 by DllGetVersion and in its file version whichever copy is
// loaded, so the assembly that the loader binds is what tells the two apart.
struct BoundAssembly {
    std::wstring identity;
    std::wstring folder;
};

BoundAssembly CommonControlsAssembly() {
    ACTCTX_SECTION_KEYED_DATA data{};
    data.cbSize = sizeof data;
    if (!FindActCtxSectionStringW(FIND_ACTCTX_SECTION_KEY_RETURN_HACTCTX, nullptr,
                                  ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION, L"comctl32.dll",
                                  &data))
        return {};
    SIZE_T needed = 0;
    DWORD index = data.ulAssemblyRosterIndex;
    QueryActCtxW(0, data.hActCtx, &index, AssemblyDetailedInformationInActivationContext, nullptr,
                 0, &needed);
    std::vector<BYTE> buffer(needed);
    BoundAssembly bound;
    if (needed &&
        QueryActCtxW(0, data.hActCtx, &index, AssemblyDetailedInformationInActivationContext,
                     buffer.data(), buffer.size(), &needed)) {
        const auto& info =
            *reinterpret_cast<const ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION*>(
                buffer.data());
        if (info.lpAssemblyEncodedAssemblyIdentity)
            bound.identity = info.lpAssemblyEncodedAssemblyIdentity;
        if (info.lpAssemblyDirectoryName) bound.folder = info.lpAssemblyDirectoryName;
    }
    ReleaseActCtx(data.hActCtx);
    return bound;
}

// The paths of every comctl32.dll loaded in this process.
std::vector<std::wstring> LoadedCommonControls() {
    HMODULE modules[512] = {};
    DWORD bytes = 0;
    std::vector<std::wstring> paths;
    if (!EnumProcessModules(GetCurrentProcess(), modules, sizeof modules, &bytes)) return paths;
    for (DWORD i = 0; i < bytes / sizeof *modules && i < std::size(modules); ++i) {
        wchar_t path[MAX_PATH] = {};
        GetModuleFileNameW(modules[i], path, MAX_PATH);
        const std::wstring name = path;
        if (lstrcmpiW(name.substr(name.find_last_of(L'\\') + 1).c_str(), L"comctl32.dll") == 0)
            paths.push_back(name);
    }
    return paths;
}

class Look : public test::MainWindowTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        if (test::RunsWithClassicLook())
            GTEST_SKIP() << "the run with the visual style checks this";
        ASSERT_TRUE(test::RunsWithExpectedLook());
    }
};

// The common controls 6 (the program's manifest asks for them) are the ones loaded, and no other
// version beside.
TEST_F(Look, TheProgramRunsWithTheCommonControls6AndTheVisualStyleOn) {
    Run([&](GuiThread& gui, HWND window, HWND) {
        HWND tab = GetDlgItem(window, IDC_TAB);
        const BoundAssembly bound = gui.Invoke([] { return CommonControlsAssembly(); });
        const std::string identity(bound.identity.begin(), bound.identity.end());
        EXPECT_NE(identity.find("Microsoft.Windows.Common-Controls"), std::string::npos)
            << identity;
        EXPECT_NE(identity.find("version=\"6."), std::string::npos) << identity;
        const std::vector<std::wstring> loaded = gui.Invoke([] { return LoadedCommonControls(); });
        ASSERT_EQ(loaded.size(), 1u);
        EXPECT_FALSE(bound.folder.empty());
        EXPECT_NE(loaded[0].find(bound.folder), std::wstring::npos)
            << std::string(loaded[0].begin(), loaded[0].end())
            << " is not from the assembly's folder";
        EXPECT_NE(gui.Invoke([&] { return GetWindowTheme(tab); }), nullptr)
            << "the tab control is not drawn in the visual style";
    });
}

// Each page takes the tab's themed background, and every text stands on it.
TEST_P(Look, EveryTextStandsOnThePagesThemedBackground) {
    Run([&](GuiThread& gui, HWND window, HWND page) {
        if (GetParam() != CMainDialog::kValuesTab) page = ShowTab(gui, window, GetParam());
        ASSERT_NE(page, nullptr);
        HWND tab = GetDlgItem(window, IDC_TAB);
        const COLORREF background = gui.Invoke([&] { return test::PageBackground(page); });
        EXPECT_EQ(background, gui.Invoke([&] { return test::TabBodyColour(tab); }))
            << "the page's background is the tab's body";
        const std::vector<test::TextOnPage> texts = gui.Invoke([&] { return test::TextsOf(page); });
        EXPECT_FALSE(texts.empty());
        for (const test::TextOnPage& text : texts) {
            EXPECT_EQ(gui.Invoke([&] { return test::MostCommonColour(page, text.behind); }),
                      background)
                << text.what << " stands on a box of another colour";
        }
    });
}

// The results and the links keep their colours only where they read on the themed background.
TEST_P(Look, TheBlueTextReadsOnTheThemedBackground) {
    Run([&](GuiThread& gui, HWND window, HWND page) {
        if (GetParam() != CMainDialog::kValuesTab) page = ShowTab(gui, window, GetParam());
        ASSERT_NE(page, nullptr);
        const COLORREF background = gui.Invoke([&] { return test::PageBackground(page); });
        std::vector<int> ids(std::begin(test::kResultIds), std::end(test::kResultIds));
        if (GetParam() == CMainDialog::kAboutTab) ids = {IDC_AUTHOR_LINK, IDC_UPDATE_LINK};
        for (const int id : ids) {
            const COLORREF text =
                gui.Invoke([&] { return test::AskColours(page, GetDlgItem(page, id)).text; });
            EXPECT_GE(ContrastRatio(text, background), kReadableContrast) << "control " << id;
            EXPECT_NE(text, GetSysColor(COLOR_WINDOWTEXT)) << "control " << id << " kept its blue";
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Pages, Look,
                         testing::Values(CMainDialog::kValuesTab, CMainDialog::kAboutTab),
                         [](const testing::TestParamInfo<int>& tested) {
                             return tested.param == CMainDialog::kValuesTab ? "Values" : "About";
                         });

// With visual styles off, the pages keep the classic face colour throughout.
class ClassicLook : public test::MainWindowTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        if (!test::RunsWithClassicLook())
            GTEST_SKIP() << "the run with visual styles off checks this";
        ASSERT_TRUE(test::RunsWithExpectedLook());
    }
};

TEST_P(ClassicLook, EveryTextStandsOnTheFaceColour) {
    Run([&](GuiThread& gui, HWND window, HWND page) {
        if (GetParam() != CMainDialog::kValuesTab) page = ShowTab(gui, window, GetParam());
        ASSERT_NE(page, nullptr);
        const COLORREF background = gui.Invoke([&] { return test::PageBackground(page); });
        EXPECT_EQ(background, GetSysColor(COLOR_3DFACE));
        for (const test::TextOnPage& text : gui.Invoke([&] { return test::TextsOf(page); })) {
            EXPECT_EQ(gui.Invoke([&] { return test::MostCommonColour(page, text.behind); }),
                      background)
                << text.what;
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Pages, ClassicLook,
                         testing::Values(CMainDialog::kValuesTab, CMainDialog::kAboutTab),
                         [](const testing::TestParamInfo<int>& tested) {
                             return tested.param == CMainDialog::kValuesTab ? "Values" : "About";
                         });

}  // namespace
}  // namespace zendral
