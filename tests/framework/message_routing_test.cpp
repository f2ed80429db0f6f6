// How messages reach objects: bound controls, reflection of notifications and colour queries,
// the pre-translate chain of the modal loop, and a control's own handlers.
#include <gtest/gtest.h>

#include <memory>

#include "framework/controls.h"
#include "framework/dialog.h"
#include "framework/gdi.h"
#include "test_resources.h"
#include "tests/support/gui_driver.h"

namespace zendral {
namespace {

using test::GuiThread;
using test::RunWithDriver;

constexpr char kCaption[] = "Framework Test";
constexpr COLORREF kLinkBlue = RGB(0, 0, 238);

// Who saw a mouse move meant for `chainTarget` in the pre-translate chain, in order. (Moves of
// the real pointer may reach other windows meanwhile.)
std::vector<std::string> chain;
HWND chainTarget = nullptr;

bool IsChainProbe(const MSG& message) {
    return message.message == WM_MOUSEMOVE && message.hwnd == chainTarget;
}

// A static text that answers its own clicks and colour, as a link label does.
class LinkLikeStatic : public CStatic {
public:
    UniqueBrush brush{CreateSolidBrush(RGB(255, 255, 0))};
    int clicks = 0;
    int presubclassed = 0;
    bool wasBoundWhenPresubclassed = false;
    std::size_t movesHandledWhilePresubclassed = 0;
    std::vector<POINT> moves;
    bool logChain = false;

protected:
    void PreSubclassWindow() override {
        ++presubclassed;
        // By now nothing of the take-over can fail (so nothing set up here would be left
        // behind), yet what the set-up sends the control is not yet this object's to handle.
        wasBoundWhenPresubclassed = FromHandle(Hwnd()) == this;
        SendMessageA(Hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
        movesHandledWhilePresubclassed = moves.size();
    }
    bool OnReflectedCommand(WORD code) override {
        if (code != STN_CLICKED) return false;
        ++clicks;
        return true;
    }
    HBRUSH OnReflectedCtlColor(HDC dc, UINT) override {
        SetTextColor(dc, kLinkBlue);
        return brush.Get();
    }
    BOOL OnSetCursor(HWND, UINT, UINT) override { return TRUE; }  // no default processing
    void OnMouseMove(UINT flags, POINT point) override {
        CStatic::OnMouseMove(flags, point);
        moves.push_back(point);
    }
    bool PreTranslateMessage(MSG& message) override {
        if (logChain && IsChainProbe(message)) chain.push_back("label");
        return false;
    }
};

class RoutingDialog : public CDialog {
public:
    RoutingDialog() : CDialog(IDD_TEST_POPUP) {}

    LinkLikeStatic link;
    CStatic plain;
    CEdit edit;
    CToolTipCtrl toolTip;
    std::vector<std::pair<WORD, WORD>> commands;  // (id, code) that reached the dialog
    bool toolAdded = false;

protected:
    void BindControls(Binder& binder) override {
        binder.Bind(IDC_TEST_NOTIFY_STATIC, link);
        binder.Bind(IDC_TEST_PLAIN_STATIC, plain);
        binder.Bind(IDC_TEST_EDIT, edit);
    }
    bool OnInitDialog() override {
        toolAdded = toolTip.Create(link) && toolTip.AddTool(link, 1, link.ClientRect(), "first");
        return true;
    }
    bool OnCommand(WORD id, WORD code, HWND) override {
        commands.emplace_back(id, code);
        return false;
    }
};

bool Saw(const std::vector<std::pair<WORD, WORD>>& commands, WORD id, WORD code) {
    return std::find(commands.begin(), commands.end(), std::pair{id, code}) != commands.end();
}

TEST(MessageRouting, AChildAnswersItsOwnNotificationsAndColoursBeforeItsParent) {
    RoutingDialog dialog;
    RunWithDriver([&] { return dialog.DoModal(); },
                  [&](GuiThread& gui) {
                      HWND window = test::WaitForTopLevel(gui.Id(), kCaption);
                      HWND link = GetDlgItem(window, IDC_TEST_NOTIFY_STATIC);
                      test::Click(link, POINT{3, 3});
                      test::FocusControl(GetDlgItem(window, IDC_TEST_EDIT));
                      gui.Invoke([&] {
                          EXPECT_EQ(dialog.link.clicks, 1);
                          EXPECT_FALSE(Saw(dialog.commands, IDC_TEST_NOTIFY_STATIC, STN_CLICKED));
                          // The edit's object handles nothing: its notices reach the dialog.
                          EXPECT_TRUE(Saw(dialog.commands, IDC_TEST_EDIT, EN_SETFOCUS));

                          ClientDC dc(window);
                          const auto query = [&](HWND control) {
                              return reinterpret_cast<HBRUSH>(SendMessageA(
                                  window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.Get()),
                                  reinterpret_cast<LPARAM>(control)));
                          };
                          EXPECT_EQ(query(link), dialog.link.brush.Get());
                          EXPECT_EQ(GetTextColor(dc.Get()), kLinkBlue);
                          const HBRUSH plainBrush =
                              query(GetDlgItem(window, IDC_TEST_PLAIN_STATIC));
                          EXPECT_NE(plainBrush, nullptr);
                          EXPECT_NE(plainBrush, dialog.link.brush.Get());
                      });
                      PostMessageA(window, WM_CLOSE, 0, 0);
                  });
}

TEST(MessageRouting, ABoundControlHasItsPreSubclassTurnAndItsOwnHandlers) {
    RoutingDialog dialog;
    RunWithDriver([&] { return dialog.DoModal(); },
                  [&](GuiThread& gui) {
                      HWND window = test::WaitForTopLevel(gui.Id(), kCaption);
                      HWND link = GetDlgItem(window, IDC_TEST_NOTIFY_STATIC);
                      // Answered by the object without default processing.
                      EXPECT_EQ(test::Send(link, WM_SETCURSOR, reinterpret_cast<WPARAM>(link),
                                           MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
                                TRUE);
                      // With the mouse captured, points left of and above the label are
                      // negative.
                      test::MoveMouse(link, POINT{-4, -7});
                      gui.Invoke([&] {
                          EXPECT_EQ(dialog.link.presubclassed, 1);
                          EXPECT_TRUE(dialog.link.wasBoundWhenPresubclassed);
                          EXPECT_EQ(dialog.link.movesHandledWhilePresubclassed, 0u);
                          ASSERT_FALSE(dialog.link.moves.empty());
                          EXPECT_EQ(dialog.link.moves.back().x, -4);
                          EXPECT_EQ(dialog.link.moves.back().y, -7);
                          EXPECT_EQ(CWnd::FromHandle(link), &dialog.link);
                          EXPECT_EQ(CWnd::FromHandle(window), &dialog);
                      });
                      PostMessageA(window, WM_CLOSE, 0, 0);
                  });
    EXPECT_EQ(dialog.link.Hwnd(), nullptr);
}

// Counts the messages of a subclass put on a bound control after its object, as comctl32 puts
// one on a tooltip's tool.
LRESULT CALLBACK CountingSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR seen) {
    ++*reinterpret_cast<int*>(seen);
    return DefSubclassProc(window, message, wParam, lParam);
}

// Whether `edit` still has an edit's own processing: a limit set is read back. (The default
// window procedure answers both messages with 0.)
bool EditProcessingWorks(HWND edit, int limit) {
    SendMessageW(edit, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
    return SendMessageW(edit, EM_GETLIMITTEXT, 0, 0) == limit;
}

// Fails when the window of an object that goes first keeps calling it, or loses the edit's own
// processing.
TEST(MessageRouting, AnObjectThatGoesFirstGivesTheWindowItsOwnProcedureBack) {
    test::UniqueWindow window(CreateWindowExW(0, L"Edit", L"", WS_POPUP, 0, 0, 80, 20, nullptr,
                                              nullptr, nullptr, nullptr));
    ASSERT_TRUE(window);
    const LONG_PTR own = GetWindowLongPtrW(window.Get(), GWLP_WNDPROC);
    auto edit = std::make_unique<CEdit>();
    ASSERT_TRUE(edit->SubclassWindow(window.Get()));
    EXPECT_NE(GetWindowLongPtrW(window.Get(), GWLP_WNDPROC), own);
    EXPECT_TRUE(EditProcessingWorks(window.Get(), 42));

    edit.reset();
    EXPECT_EQ(GetWindowLongPtrW(window.Get(), GWLP_WNDPROC), own);
    EXPECT_EQ(CWnd::FromHandle(window.Get()), nullptr);
    EXPECT_TRUE(EditProcessingWorks(window.Get(), 43));
}

// An edit field that counts the selections it is asked to make.
class SelectionCountingEdit : public CEdit {
public:
    int selections = 0;

protected:
    void OnSetSel(int start, int end) override {
        ++selections;
        CEdit::OnSetSel(start, end);
    }
};

// Fails when the object's going cuts off a subclass put on after it, or leaves the window
// without the edit's own processing, while that subclass lies above and once it is gone; or
// when an object bound to the window meanwhile hears a message twice, or never.
TEST(MessageRouting, AnObjectThatGoesFirstUnderAnotherSubclassLeavesBothWorking) {
    test::UniqueWindow window(CreateWindowExW(0, L"Edit", L"", WS_POPUP, 0, 0, 80, 20, nullptr,
                                              nullptr, nullptr, nullptr));
    ASSERT_TRUE(window);
    auto edit = std::make_unique<CEdit>();
    ASSERT_TRUE(edit->SubclassWindow(window.Get()));
    int seen = 0;
    constexpr UINT_PTR kOther = 0x0DD;
    ASSERT_TRUE(SetWindowSubclass(window.Get(), &CountingSubclass, kOther,
                                  reinterpret_cast<DWORD_PTR>(&seen)));

    edit.reset();
    EXPECT_EQ(CWnd::FromHandle(window.Get()), nullptr);
    EXPECT_TRUE(EditProcessingWorks(window.Get(), 42));
    EXPECT_EQ(seen, 2);

    auto again = std::make_unique<SelectionCountingEdit>();
    ASSERT_TRUE(again->SubclassWindow(window.Get()));
    const int seenBefore = seen;
    SendMessageW(window.Get(), EM_SETSEL, 0, -1);
    EXPECT_EQ(again->selections, 1);
    EXPECT_EQ(seen, seenBefore + 1);
    again.reset();
    EXPECT_TRUE(EditProcessingWorks(window.Get(), 43));

    ASSERT_TRUE(RemoveWindowSubclass(window.Get(), &CountingSubclass, kOther));
    const int seenAtRemoval = seen;
    EXPECT_TRUE(EditProcessingWorks(window.Get(), 44));
    EXPECT_EQ(seen, seenAtRemoval);
}

TEST(MessageRouting, TheToolTipFollowsItsToolAndGoesWithItsOwner) {
    RoutingDialog dialog;
    RunWithDriver([&] { return dialog.DoModal(); },
                  [&](GuiThread& gui) {
                      HWND window = test::WaitForTopLevel(gui.Id(), kCaption);
                      gui.Invoke([&] {
                          ASSERT_TRUE(dialog.toolAdded);
                          EXPECT_EQ(dialog.toolTip.Send(TTM_GETTOOLCOUNT), 1);
                          dialog.toolTip.UpdateTipText("second", dialog.link, 1);
                          char text[80] = {};
                          TTTOOLINFOA info{};
                          info.cbSize = TTTOOLINFOA_V2_SIZE;
                          info.hwnd = dialog.link.Hwnd();
                          info.uId = 1;
                          info.lpszText = text;
                          dialog.toolTip.Send(TTM_GETTEXTA, sizeof text,
                                              reinterpret_cast<LPARAM>(&info));
                          EXPECT_STREQ(text, "second");
                      });
                      PostMessageA(window, WM_CLOSE, 0, 0);
                  });
    // Owned by the dialog's window, the tooltip went with it, and the object knows.
    EXPECT_EQ(dialog.toolTip.Hwnd(), nullptr);
}

// A page whose controls and own turn are logged; it lets the message go on up the chain.
class LoggingPage : public CDialog {
public:
    explicit LoggingPage(CWnd* parent) : CDialog(IDD_TEST_CHILD, parent) { label.logChain = true; }
    LinkLikeStatic label;

protected:
    void BindControls(Binder& binder) override { binder.Bind(IDC_TEST_CHILD_STATIC, label); }
    bool PreTranslateMessage(MSG& message) override {
        if (IsChainProbe(message)) chain.push_back("page");
        return false;
    }
};

class LoggingHost : public CDialog {
public:
    LoggingHost() : CDialog(IDD_TEST_POPUP), page(this) {}
    LoggingPage page;

protected:
    bool OnInitDialog() override {
        page.Create();
        return true;
    }
    bool PreTranslateMessage(MSG& message) override {
        if (IsChainProbe(message)) chain.push_back("dialog");
        return CDialog::PreTranslateMessage(message);
    }
};

TEST(MessageRouting, EveryWindowFromTheTargetUpToTheModalDialogPreTranslatesInOrder) {
    chain.clear();
    LoggingHost host;
    RunWithDriver([&] { return host.DoModal(); },
                  [&](GuiThread& gui) {
                      HWND window = test::WaitForTopLevel(gui.Id(), kCaption);
                      HWND page = test::WaitForChildDialog(window);
                      HWND label = GetDlgItem(page, IDC_TEST_CHILD_STATIC);
                      gui.Invoke([&] { chainTarget = label; });
                      test::MoveMouse(label, POINT{2, 2});
                      gui.Invoke([&] {
                          EXPECT_EQ(chain, (std::vector<std::string>{"label", "page", "dialog"}));
                          // The dialog's own turn dispatched it to the label.
                          ASSERT_FALSE(host.page.label.moves.empty());
                          EXPECT_EQ(host.page.label.moves.back().x, 2);
                      });
                      PostMessageA(window, WM_CLOSE, 0, 0);
                  });
}

}  // namespace
}  // namespace zendral
