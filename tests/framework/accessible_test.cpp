// What a bound control tells screen readers (MSAA): the system's standard object for its window,
// with only the facts the control gives changed, for as long as anyone holds it.
#include "framework/accessible.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "framework/com_ptr.h"
#include "framework/controls.h"
#include "framework/dialog.h"
#include "test_resources.h"
#include "tests/support/accessible_reading.h"
#include "tests/support/handles.h"

namespace zendral {
namespace {

using test::AccessibleReading;

// A static text that has something to do when asked to, as a link label has.
class ActingStatic : public CStatic {
public:
    int actions = 0;

    AccessibleFacts Accessible() const override {
        AccessibleFacts facts = CStatic::Accessible();
        facts.role = ROLE_SYSTEM_PUSHBUTTON;
        facts.value = "acted " + std::to_string(actions);
        facts.defaultAction = "Act";
        facts.addedState = STATE_SYSTEM_TRAVERSED;
        return facts;
    }

protected:
    void OnAccessibleDefaultAction() override { ++actions; }
};

class NamingDialog : public CDialog {
public:
    NamingDialog() : CDialog(IDD_TEST_POPUP) {}

    CEdit edit;
    CComboBox combo;
    ActingStatic acting;
    CStatic plain;

protected:
    void BindControls(Binder& binder) override {
        binder.Bind(IDC_TEST_EDIT, edit);
        binder.Bind(IDC_TEST_COMBO, combo);
        binder.Bind(IDC_TEST_NOTIFY_STATIC, acting);
        binder.Bind(IDC_TEST_PLAIN_STATIC, plain);
    }
};

HWND EditPartOf(HWND combo) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    return GetComboBoxInfo(combo, &info) ? info.hwndItem : nullptr;
}

std::optional<AccessibleReading> Renamed(std::optional<AccessibleReading> reading, const char* name,
                                         const char* description = nullptr) {
    if (reading) reading->name = name;
    if (reading && description) reading->description = description;
    return reading;
}

class AccessibleControl : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dialog->Create());
        window = dialog->Hwnd();
    }

    test::ComApartment apartment;
    std::unique_ptr<NamingDialog> dialog = std::make_unique<NamingDialog>();
    HWND window = nullptr;
};

// A name and a description given before the window is bound, and ones given after, are all heard;
// the combo box names and describes its edit part too, where the focus is while the user types.
// Texts are UTF-8, as wide as COM hands them out.
TEST_F(AccessibleControl, ANamedControlChangesOnlyItsNameAndDescriptionAndAnUnnamedOneNothing) {
    dialog->edit.SetAccessibleName("Amount");
    dialog->combo.SetAccessibleName("Choice");
    dialog->combo.SetAccessibleDescription("a \u00F7 b");
    HWND edit = GetDlgItem(window, IDC_TEST_EDIT);
    HWND combo = GetDlgItem(window, IDC_TEST_COMBO);
    HWND plain = GetDlgItem(window, IDC_TEST_PLAIN_STATIC);
    ASSERT_NE(EditPartOf(combo), nullptr);

    struct Case {
        HWND control;
        const char* name;  // null: unnamed
        const char* description;
    };
    for (const Case& c :
         {Case{edit, "Amount", nullptr}, Case{combo, "Choice", "a \u00F7 b"},
          Case{EditPartOf(combo), "Choice", "a \u00F7 b"}, Case{plain, nullptr, nullptr}}) {
        SCOPED_TRACE(c.name ? c.name : "unnamed");
        const auto standard = test::ReadStandardAccessible(c.control);
        ASSERT_TRUE(standard.has_value());
        EXPECT_EQ(test::ReadAccessible(c.control),
                  c.name ? Renamed(standard, c.name, c.description) : standard);
    }

    // Renamed while it lives; an empty name gives the system's back.
    dialog->edit.SetAccessibleName("Sum");
    EXPECT_EQ(test::ReadAccessible(edit)->name, "Sum");
    dialog->edit.SetAccessibleName("");
    EXPECT_EQ(test::ReadAccessible(edit), test::ReadStandardAccessible(edit));
}

TEST_F(AccessibleControl, AControlsOwnFactsReplaceTheStandardAnswersAndAddToItsState) {
    HWND acting = GetDlgItem(window, IDC_TEST_NOTIFY_STATIC);
    const auto standard = test::ReadStandardAccessible(acting);
    ASSERT_TRUE(standard.has_value());
    const AccessibleReading expected{standard->name,
                                     "acted 0",
                                     ROLE_SYSTEM_PUSHBUTTON,
                                     standard->state | STATE_SYSTEM_TRAVERSED,
                                     "Act",
                                     standard->description};
    EXPECT_EQ(test::ReadAccessible(acting), expected);

    // A client finds the window behind the object, as screen readers do to follow the focus.
    ComPtr<IAccessible> object;
    ASSERT_EQ(AccessibleObjectFromWindow(acting, static_cast<DWORD>(OBJID_CLIENT), kIidAccessible,
                                         object.PutVoid()),
              S_OK);
    HWND found = nullptr;
    EXPECT_EQ(WindowFromAccessibleObject(object.Get(), &found), S_OK);
    EXPECT_EQ(found, acting);
    // Windows asks the object's IOleWindow first, as the standard object has one.
    ComPtr<IOleWindow> oleWindow;
    ASSERT_EQ(object->QueryInterface(IID_IOleWindow, oleWindow.PutVoid()), S_OK);
    found = nullptr;
    EXPECT_EQ(oleWindow->GetWindow(&found), S_OK);
    EXPECT_EQ(found, acting);
}

// The default action comes back through the control's message queue: a screen reader that asks
// for it never waits on what it does (a link's failure shows a message box).
TEST_F(AccessibleControl, TheDefaultActionIsPostedAndDoneByTheControlsThread) {
    HWND acting = GetDlgItem(window, IDC_TEST_NOTIFY_STATIC);
    EXPECT_EQ(test::DoAccessibleDefaultAction(acting), S_OK);
    EXPECT_EQ(dialog->acting.actions, 0);
    MSG message;
    for (int i = 0; i < 100 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++i) {
        DispatchMessageW(&message);
    }
    EXPECT_EQ(dialog->acting.actions, 1);
    EXPECT_EQ(test::ReadAccessible(acting)->value, "acted 1");

    // A control without a default action of its own leaves the question to the system.
    HWND plain = GetDlgItem(window, IDC_TEST_PLAIN_STATIC);
    ComPtr<IAccessible> standard;
    ASSERT_EQ(CreateStdAccessibleObject(plain, OBJID_CLIENT, kIidAccessible, standard.PutVoid()),
              S_OK);
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    EXPECT_EQ(test::DoAccessibleDefaultAction(plain), standard->accDoDefaultAction(self));
}

// A screen reader may hold an object after the window and its control are gone: it must then
// answer as the system's own object does, never reach the control that was.
TEST_F(AccessibleControl, AnObjectHeldPastItsControlAnswersAsTheSystemsObjectDoes) {
    dialog->edit.SetAccessibleName("Amount");
    HWND edit = GetDlgItem(window, IDC_TEST_EDIT);
    ComPtr<IAccessible> held;
    ASSERT_EQ(AccessibleObjectFromWindow(edit, static_cast<DWORD>(OBJID_CLIENT), kIidAccessible,
                                         held.PutVoid()),
              S_OK);
    ComPtr<IAccessible> standard;
    ASSERT_EQ(CreateStdAccessibleObject(edit, OBJID_CLIENT, kIidAccessible, standard.PutVoid()),
              S_OK);
    dialog.reset();
    ASSERT_FALSE(IsWindow(edit));

    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    const auto nameOf = [&](IAccessible& object) {
        test::UniqueText name;
        const HRESULT result = object.get_accName(self, name.Put());
        return std::pair{result, static_cast<bool>(name)};
    };
    EXPECT_EQ(nameOf(*held.Get()), nameOf(*standard.Get()));
    VARIANT state{};
    VARIANT standardState{};
    EXPECT_EQ(held->get_accState(self, &state), standard->get_accState(self, &standardState));
}

}  // namespace
}  // namespace zendral
