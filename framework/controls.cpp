/*
 * Implements the typed wrappers. A text field keeps the figure that the program last wrote, so
 * that typed changes can be told apart from it. A combo box binds its edit part to a second object
 * during take-over and copies its MSAA name and description to that object. The tab and tooltip
 * wrappers widen UTF-8 text and send the control's own messages. Most methods check Hwnd() first
 * and return a neutral value without a window. Every tooltip tool message addresses its tool by
 * the window and id pair that MakeToolInfo builds.
 */
#include "framework/controls.h"

#include <utility>
#include <vector>

#include "framework/common_controls.h"
#include "framework/module.h"
#include "framework/system_calls.h"
#include "framework/text.h"

namespace zendral {

void CTextField::ShowFigure(const std::string& text) {
    figure = text;
    SetText(text);
}

bool CTextField::IsEdited() const {
    HWND edit = EditWindow();
    // EM_GETMODIFY reports typing even when it ends at the same text. The text comparison catches
    // changes the control makes itself, such as a combo box copying a list item into its edit
    // part. Without an edit window (a drop-down list) nothing counts as edited.
    return edit && (SendMessageW(edit, EM_GETMODIFY, 0, 0) != 0 || Text() != figure);
}

void CTextField::RevertToFigure() {
    // Selecting after the text is rewritten makes the next key typed replace the whole figure.
    ShowFigure(figure);
    SelectAll();
}

void CTextField::SelectAll() const {
    // A start of 0 with an end of -1 selects from the first character to the end of the text.
    if (HWND edit = EditWindow()) SendMessageW(edit, EM_SETSEL, 0, -1);
}

void CTextField::LimitText(int characters) const {
    if (HWND edit = EditWindow())
        SendMessageW(edit, EM_LIMITTEXT, static_cast<WPARAM>(characters), 0);
}

void CComboBox::SetAccessibleName(std::string name) {
    // The edit part gets a copy first, because the base call below takes the string by move and
    // leaves `name` unusable afterwards.
    EditPart().SetAccessibleName(name);
    CControl::SetAccessibleName(std::move(name));
}

void CComboBox::SetAccessibleDescription(std::string description) {
    EditPart().SetAccessibleDescription(description);
    CControl::SetAccessibleDescription(std::move(description));
}

// This runs only once the box's take-over can no longer fail, so the edit part is bound only under
// a bound box.
void CComboBox::PreSubclassWindow() {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    // A drop-down list has no edit part; the box then names itself as its item window.
    if (GetComboBoxInfo(Hwnd(), &info) && info.hwndItem && info.hwndItem != Hwnd()) {
        // boundEditPart is set only when the bind succeeds. Otherwise EditWindow stays null, and
        // the text-field methods then do nothing.
        if (EditPart().SubclassWindow(info.hwndItem)) boundEditPart = &EditPart();
    }
}

int CComboBox::GetCount() const {
    return Hwnd() ? static_cast<int>(Send(CB_GETCOUNT)) : 0;
}

int CComboBox::GetCurSel() const {
    return Hwnd() ? static_cast<int>(Send(CB_GETCURSEL)) : CB_ERR;
}

void CComboBox::SetCurSel(int index) const {
    if (Hwnd()) Send(CB_SETCURSEL, static_cast<WPARAM>(index));
}

int CComboBox::FindExact(const std::string& text) const {
    // An empty text returns -1 at once, so an empty list item is never reported as a match.
    if (!Hwnd() || text.empty()) return -1;
    // CB_FINDSTRINGEXACT ignores case and CB_FINDSTRING matches prefixes: compared here.
    for (int i = 0; i < GetCount(); ++i) {
        // This compares UTF-8 strings exactly, so case counts: "abc" does not match "ABC".
        if (GetLBText(i) == text) return i;
    }
    return -1;
}

int CComboBox::FindPrefix(const std::string& text) const {
    if (!Hwnd() || text.empty()) return -1;
    const std::wstring wide = Widen(text);
    const auto found =
        Send(CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(wide.c_str()));
    return found == CB_ERR ? -1 : static_cast<int>(found);
}

bool CComboBox::IsDroppedDown() const {
    return Hwnd() && Send(CB_GETDROPPEDSTATE) != 0;
}

void CComboBox::ShowDropDown(bool show) const {
    if (Hwnd()) Send(CB_SHOWDROPDOWN, show ? TRUE : FALSE);
}

std::string CComboBox::GetLBText(int index) const {
    if (!Hwnd()) return {};
    const auto length = Send(CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
    // An index out of range makes CB_GETLBTEXTLEN return CB_ERR (-1), which ends here with empty
    // text.
    if (length <= 0) return {};
    // One extra element leaves room for the terminator. For item "Abc" the length is 3, the buffer
    // holds 4 and 3 are copied, and the resize then drops the terminator.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto copied =
        Send(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return Narrow(text);
}

int CTabCtrl::InsertItem(int index, const std::string& text) const {
    if (!Hwnd()) return -1;
    std::wstring wide = Widen(text);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    // pszText is a non-const pointer, so `wide` is a mutable local that outlives the Send.
    item.pszText = wide.data();
    return static_cast<int>(
        Send(TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

int CTabCtrl::GetItemCount() const {
    return static_cast<int>(Send(TCM_GETITEMCOUNT));
}

int CTabCtrl::GetCurSel() const {
    return Hwnd() ? static_cast<int>(Send(TCM_GETCURSEL)) : -1;
}

int CTabCtrl::SetCurSel(int index) const {
    return Hwnd() ? static_cast<int>(Send(TCM_SETCURSEL, static_cast<WPARAM>(index))) : -1;
}

CToolTipCtrl::~CToolTipCtrl() {
    if (Hwnd()) ::DestroyWindow(Hwnd());  // WM_NCDESTROY unbinds
}

bool CToolTipCtrl::Create(const CWnd& owner, DWORD styles) {
    if (Hwnd()) return false;
    EnsureCommonControls();
    HWND window = sys::CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | styles,
                                       CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                       owner.Hwnd(), nullptr, ModuleInstance(), nullptr);
    if (!window) return false;
    // A window that cannot be bound is destroyed, so no tooltip is left without its object.
    if (!SubclassWindow(window)) {
        ::DestroyWindow(window);
        return false;
    }
    return true;
}

namespace {
// The size that every version of the common controls accepts (no lpReserved field).
TTTOOLINFOW MakeToolInfo(const CWnd& window, UINT id) {
    TTTOOLINFOW info{};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.hwnd = window.Hwnd();
    info.uId = id;
    return info;
}
}  // namespace

bool CToolTipCtrl::AddTool(const CWnd& window, UINT id, const RECT& rect,
                           const std::string& text) const {
    if (!Hwnd()) return false;
    TTTOOLINFOW info = MakeToolInfo(window, id);
    info.rect = rect;
    std::wstring wide = Widen(text);
    info.lpszText = wide.data();
    return Send(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)) != 0;
}

bool CToolTipCtrl::AddTrackingTool(const CWnd& window, UINT id, const std::string& text) const {
    if (!Hwnd()) return false;
    TTTOOLINFOW info = MakeToolInfo(window, id);
    info.uFlags = TTF_TRACK | TTF_ABSOLUTE | TTF_TRANSPARENT;
    std::wstring wide = Widen(text);
    info.lpszText = wide.data();
    return Send(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)) != 0;
}

void CToolTipCtrl::DelTool(const CWnd& window, UINT id) const {
    if (!Hwnd()) return;
    TTTOOLINFOW info = MakeToolInfo(window, id);
    // Removing a tool needs only its window and id, not its text.
    Send(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::UpdateTipText(const std::string& text, const CWnd& window, UINT id) const {
    if (!Hwnd()) return;
    TTTOOLINFOW info = MakeToolInfo(window, id);
    std::wstring wide = Widen(text);
    info.lpszText = wide.data();
    Send(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

std::string CToolTipCtrl::TipText(const CWnd& window, UINT id) const {
    return Hwnd() ? ToolTipText(Hwnd(), window.Hwnd(), id) : std::string();
}

void CToolTipCtrl::RelayEvent(MSG* message) const {
    if (Hwnd() && message) Send(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(message));
}

void CToolTipCtrl::TrackPosition(POINT screenPoint) const {
    if (Hwnd()) Send(TTM_TRACKPOSITION, 0, MAKELPARAM(screenPoint.x, screenPoint.y));
}

void CToolTipCtrl::TrackActivate(const CWnd& window, UINT id, bool shown) const {
    if (!Hwnd()) return;
    TTTOOLINFOW info = MakeToolInfo(window, id);
    Send(TTM_TRACKACTIVATE, shown ? TRUE : FALSE, reinterpret_cast<LPARAM>(&info));
}

bool CToolTipCtrl::IsShown() const {
    return Hwnd() && IsWindowVisible(Hwnd());
}

SIZE CToolTipCtrl::BubbleSize(const CWnd& window, UINT id) const {
    if (!Hwnd()) return {};
    TTTOOLINFOW info = MakeToolInfo(window, id);
    const auto size =
        static_cast<DWORD>(Send(TTM_GETBUBBLESIZE, 0, reinterpret_cast<LPARAM>(&info)));
    // The answer packs the width into the low word and the height into the high word. A low word
    // of 120 and a high word of 40 give SIZE{120, 40}.
    return SIZE{LOWORD(size), HIWORD(size)};
}

void CToolTipCtrl::SetMaxTipWidth(int pixels) const {
    if (Hwnd()) Send(TTM_SETMAXTIPWIDTH, 0, pixels);
}

void CToolTipCtrl::SetTitle(int icon, const std::string& title) const {
    if (Hwnd())
        Send(TTM_SETTITLEW, static_cast<WPARAM>(icon),
             reinterpret_cast<LPARAM>(Widen(title).c_str()));
}

std::string ToolTipText(HWND tooltip, HWND toolWindow, UINT_PTR id) {
    TTTOOLINFOW info{};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.hwnd = toolWindow;
    info.uId = id;
    // Room for the longest text that a tooltip keeps (INFOTIPSIZE); only newer versions are told
    // the size (wParam), so the buffer is that large anyway.
    std::vector<wchar_t> text(INFOTIPSIZE + 1, L'\0');
    info.lpszText = text.data();
    // The return value is ignored. When the tooltip writes nothing, the zero-filled buffer yields
    // empty text.
    SendMessageW(tooltip, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&info));
    // The last element is forced to a terminator, so Narrow stops inside the buffer even if the
    // tooltip filled it completely.
    text.back() = L'\0';
    return Narrow(text.data());
}

}  // namespace zendral
