// Dialogs from templates: initialisation, modal runs and their endings, modeless children.
#include "framework/dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "framework/controls.h"
#include "test_resources.h"
#include "tests/support/gui_driver.h"

namespace zendral {
namespace {

using test::GuiThread;
using test::RunWithDriver;

constexpr char kCaption[] = "Framework Test";

class PopupDialog : public CDialog {
public:
    PopupDialog() : CDialog(IDD_TEST_POPUP) {}

    CEdit edit;
    CComboBox combo;
    std::vector<std::string> itemsAtInit;
    bool boundAtInit = false;

protected:
    void BindControls(Binder& binder) override {
        binder.Bind(IDC_TEST_EDIT, edit);
        binder.Bind(IDC_TEST_COMBO, combo);
    }
    bool OnInitDialog() override {
        boundAtInit = edit.Hwnd() && combo.Hwnd();
        for (int i = 0; i < combo.GetCount(); ++i) itemsAtInit.push_back(combo.GetLBText(i));
        return true;
    }
    bool OnCommand(WORD id, WORD, HWND) override {
        if (id == 999) throw std::runtime_error("handler failed");
        return false;
    }
};

TEST(ModalDialog, InitialisationFillsListsAndBindsControlsBeforeTheDerivedPart) {
    PopupDialog dialog;
    HWND window = nullptr;
    const INT_PTR result = RunWithDriver([&] { return dialog.DoModal(); },
                                         [&](GuiThread& gui) {
                                             window = test::WaitForTopLevel(gui.Id(), kCaption);
                                             PostMessageA(window, WM_CLOSE, 0, 0);
                                         });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(dialog.boundAtInit);
    EXPECT_EQ(dialog.itemsAtInit, (std::vector<std::string>{"one", "two", "three"}));
    // The window is gone and nothing points to it any more.
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(dialog.Hwnd(), nullptr);
    EXPECT_EQ(dialog.combo.Hwnd(), nullptr);
}

TEST(ModalDialog, ATopLevelDialogAtTheOriginOpensCentredOnTheScreen) {
    PopupDialog dialog;
    RunWithDriver([&] { return dialog.DoModal(); },
                  [&](GuiThread& gui) {
                      HWND window = test::WaitForTopLevel(gui.Id(), kCaption);
                      RECT rect{};
                      GetWindowRect(window, &rect);
                      RECT work{};
                      SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
                      EXPECT_NEAR(rect.left + rect.right, work.left + work.right, 2);
                      EXPECT_NEAR(rect.top + rect.bottom, work.top + work.bottom, 2);
                      PostMessageA(window, WM_CLOSE, 0, 0);
                  });
}

struct KeyCase {
    WORD key;
    INT_PTR result;
};

class ModalDialogKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(ModalDialogKeys, EnterAndEscapeEndTheRun) {
    PopupDialog dialog;
    const INT_PTR result = RunWithDriver([&] { return dialog.DoModal(); },
                                         [&](GuiThread& gui) {
                                             HWND window =
                                                 test::WaitForTopLevel(gui.Id(), kCaption);
                                             test::FocusControl(GetDlgItem(window, IDC_TEST_EDIT));
                                             test::PressKeys(gui, GetParam().key);
                                         });
    EXPECT_EQ(result, GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Keys, ModalDialogKeys,
                         testing::Values(KeyCase{VK_RETURN, IDOK}, KeyCase{VK_ESCAPE, IDCANCEL}));

// Records whether its own set-up ran.
class SetUpRecorder : public CDialog {
public:
    using CDialog::CDialog;
    bool setUpRan = false;

protected:
    bool OnInitDialog() override {
        setUpRan = true;
        return true;
    }
};

class BindingMissingControl : public SetUpRecorder {
public:
    BindingMissingControl() : SetUpRecorder(IDD_TEST_POPUP) {}
    CStatic missing;

protected:
    void BindControls(Binder& binder) override { binder.Bind(IDC_TEST_MISSING, missing); }
};

TEST(ModalDialog, FailedInitialisationEndsTheRunWithMinusOneBeforeTheDerivedSetUp) {
    SetUpRecorder badData(IDD_TEST_BAD_INIT);
    BindingMissingControl badBinding;
    for (SetUpRecorder* dialog : {&badData, static_cast<SetUpRecorder*>(&badBinding)}) {
        const INT_PTR result = RunWithDriver([&] { return dialog->DoModal(); }, [](GuiThread&) {});
        EXPECT_EQ(result, -1);
        EXPECT_EQ(dialog->Hwnd(), nullptr);
        EXPECT_FALSE(dialog->setUpRan);
    }
    EXPECT_EQ(CDialog(12345).DoModal(), -1);  // no such template
}

TEST(ModalDialog, AnExceptionFromAHandlerEndsTheRunAndReachesTheCaller) {
    PopupDialog dialog;
    HWND window = nullptr;
    EXPECT_THROW(RunWithDriver([&] { return dialog.DoModal(); },
                               [&](GuiThread& gui) {
                                   window = test::WaitForTopLevel(gui.Id(), kCaption);
                                   PostMessageA(window, WM_COMMAND, 999, 0);
                               }),
                 std::runtime_error);
    EXPECT_FALSE(IsWindow(window));
}

// A modal dialog holding a modeless page, like the main window.
class PageHost : public CDialog {
public:
    PageHost() : CDialog(IDD_TEST_POPUP), page(IDD_TEST_CHILD, this) {}
    CDialog page;
    bool pageCreated = false;

protected:
    bool OnInitDialog() override {
        pageCreated = page.Create();
        return true;
    }
};

// Enter and Escape in a page are ignored: the page never hides itself, nor ends the window that
// holds it; it goes with that window.
TEST(ModelessDialog, APageIgnoresEnterAndEscapeAndDiesWithItsHost) {
    PageHost host;
    HWND pageWindow = nullptr;
    const INT_PTR result = RunWithDriver(
        [&] { return host.DoModal(); },
        [&](GuiThread& gui) {
            HWND window = test::WaitForTopLevel(gui.Id(), kCaption);
            pageWindow = test::WaitForChildDialog(window);
            test::FocusControl(GetDlgItem(pageWindow, IDC_TEST_CHILD_EDIT));
            for (const WORD key : {VK_RETURN, VK_ESCAPE}) {
                test::PressKeys(gui, key);
                EXPECT_TRUE(gui.Invoke([&] { return IsWindowVisible(pageWindow) != 0; }))
                    << "after key " << key;
                EXPECT_TRUE(IsWindowVisible(window)) << "after key " << key;
            }
            PostMessageA(window, WM_CLOSE, 0, 0);
        });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(host.pageCreated);
    EXPECT_FALSE(IsWindow(pageWindow));
    EXPECT_EQ(host.page.Hwnd(), nullptr);
}

// Gives F6 and Shift+F6 the meaning the program gives them: the next or the previous window.
class SwitchingDialog : public PopupDialog {
protected:
    bool OnKeyPress(const KeyPress& press, HWND target) override {
        if (!KeyChord{VK_F6, kNoModifier, kShiftKey}.Matches(press)) return false;
        return ActivateNextWindow(target, press.shift);
    }
};

// Going to the next window goes round a modal dialog and the windows it owns, forth and back, in
// an order that activating them does not change, each window taking the focus back where it was.
// A pop-up without a caption (as a tooltip) or hidden is left out.
TEST(ModalDialog, TheNextWindowGoesRoundTheDialogAndTheWindowsItOwns) {
    SwitchingDialog dialog;
    CDialog first(IDD_TEST_OWNED, &dialog);
    CDialog second(IDD_TEST_OWNED, &dialog);
    CDialog hidden(IDD_TEST_OWNED, &dialog);
    RunWithDriver(
        [&] { return dialog.DoModal(); },
        [&](GuiThread& gui) {
            HWND window = test::WaitForTopLevel(gui.Id(), kCaption);
            HWND edit = GetDlgItem(window, IDC_TEST_EDIT);
            const bool made = gui.Invoke([&] {
                if (!first.Create() || !second.Create() || !hidden.Create()) return false;
                ShowWindow(hidden.Hwnd(), SW_HIDE);
                // Visible and owned, but no window to switch to.
                return CreateWindowExA(WS_EX_TOOLWINDOW, "Static", "tip",
                                       WS_POPUP | WS_VISIBLE | WS_BORDER, 0, 0, 40, 20, window,
                                       nullptr, nullptr, nullptr) != nullptr;
            });
            ASSERT_TRUE(made);
            test::FocusControl(edit);
            ASSERT_TRUE(test::WaitUntil([&] { return test::FocusWindow(gui.Id()) == edit; },
                                        "the dialog is active"));

            const auto goRound = [&](bool back) {
                std::vector<HWND> visited;
                for (int step = 0; step < 3; ++step) {
                    if (back) {
                        test::PressKeys(gui, VK_F6, {VK_SHIFT});
                    } else {
                        test::PressKeys(gui, VK_F6);
                    }
                    visited.push_back(test::ActiveWindow(gui.Id()));
                }
                return visited;
            };
            const std::vector<HWND> forth = goRound(false);
            ASSERT_EQ(forth.size(), 3u);
            EXPECT_EQ(forth[2], window);
            const std::vector<HWND> owned{first.Hwnd(), second.Hwnd()};
            EXPECT_TRUE(std::is_permutation(forth.begin(), forth.begin() + 2, owned.begin()));
            EXPECT_EQ(test::FocusWindow(gui.Id()), edit);
            EXPECT_EQ(goRound(false), forth) << "the order changed with the activation";
            EXPECT_EQ(goRound(true), (std::vector<HWND>{forth[1], forth[0], window}));
            EXPECT_EQ(test::FocusWindow(gui.Id()), edit);
            PostMessageA(window, WM_CLOSE, 0, 0);
        });
}

// A modal dialog holding a modeless page, whose own key is F24, a key no control and no dialog
// manager reads: pressed anywhere in the window, it notes the window the key was meant for and
// the topic of the innermost dialog around it. It takes 'X' from every control.
class KeyHost : public CDialog {
public:
    KeyHost() : CDialog(IDD_TEST_POPUP), page(IDD_TEST_CHILD, this) {}
    CDialog page;
    std::vector<HWND> targets;
    std::vector<UINT> topics;

protected:
    bool OnInitDialog() override {
        page.Create();
        return true;
    }
    bool OnKeyPress(const KeyPress& press, HWND target) override {
        if (KeyChord{'X'}.Matches(press)) return true;
        if (!KeyChord{VK_F24}.Matches(press)) return false;
        targets.push_back(target);
        topics.push_back(HelpTopicAt(target));
        return true;
    }
};

// A key reaches the window it is pressed in before any control or the dialog manager, with the
// control it was meant for, in a page too; what the window takes goes no further.
TEST(ModalDialog, AKeyReachesTheWindowWithItsTargetBeforeTheControl) {
    KeyHost host;
    std::vector<HWND> controls;
    RunWithDriver(
        [&] { return host.DoModal(); },
        [&](GuiThread& gui) {
            HWND window = test::WaitForTopLevel(gui.Id(), kCaption);
            HWND page = test::WaitForChildDialog(window);
            controls = {GetDlgItem(page, IDC_TEST_CHILD_EDIT), GetDlgItem(window, IDC_TEST_EDIT)};
            for (HWND control : controls) {
                test::FocusControl(control);
                test::WaitUntil([&] { return test::FocusWindow(gui.Id()) == control; },
                                "the focus is in the control");
                test::PressKeys(gui, VK_F24);
                test::TypeKeys(gui, "xy");
                EXPECT_EQ(test::ReadText(control), "y");
            }
            PostMessageA(window, WM_CLOSE, 0, 0);
        });
    EXPECT_EQ(host.targets, controls);
    EXPECT_EQ(host.topics, (std::vector<UINT>{IDD_TEST_CHILD, IDD_TEST_POPUP}));
}

}  // namespace
}  // namespace zendral
