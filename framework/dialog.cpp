#include "framework/dialog.h"

#include <algorithm>
#include <cwchar>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/common_controls.h"
#include "framework/dialog_init_data.h"
#include "framework/dpi.h"
#include "framework/high_contrast.h"
#include "framework/keys.h"
#include "framework/module.h"
#include "framework/pending_exception.h"
#include "framework/system_calls.h"

namespace zendral {
namespace {

// What `font` was made from; nothing for no font (the system's).
std::optional<LOGFONTW> FontDescription(HFONT font) {
    LOGFONTW description{};
    if (!font || GetObjectW(font, sizeof description, &description) != sizeof description)
        return std::nullopt;
    return description;
}

// Whether `font` is the font `described` names: its face, size, weight and style. The dialog
// manager makes a template's font with a character set, quality and family of its own choosing
// (Wine: any character set, proof quality); for a face the system has, these choose the same
// font, smoothed as the system's setting says.
bool SameFont(const std::optional<LOGFONTW>& font, const LOGFONTW& described) {
    if (!font) return false;
    const LOGFONTW& a = *font;
    const LOGFONTW& b = described;
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
           a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight &&
           a.lfItalic == b.lfItalic && a.lfUnderline == b.lfUnderline &&
           a.lfStrikeOut == b.lfStrikeOut &&
           std::wcsncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

// Whether a person can switch to `window`: tooltips and other pop-ups without a caption never
// take the activation.
bool CanBeSwitchedTo(HWND window) {
    return IsWindowVisible(window) && IsWindowEnabled(window) &&
           (GetWindowLongPtrW(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
}

// `owner` and the windows of its thread that it owns and a person can switch to. The owned ones
// are in the order of their handles, which activating them (the Z order) does not change.
std::vector<HWND> OwnerAndOwnedWindows(HWND owner) {
    struct Search {
        HWND owner;
        std::vector<HWND> owned;
    } search{owner, {}};
    EnumThreadWindows(
        GetWindowThreadProcessId(owner, nullptr),
        [](HWND window, LPARAM data) -> BOOL {
            auto& found = *reinterpret_cast<Search*>(data);
            if (GetWindow(window, GW_OWNER) == found.owner && CanBeSwitchedTo(window))
                found.owned.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    std::ranges::sort(search.owned, std::less<>{},
                      [](HWND window) { return reinterpret_cast<UINT_PTR>(window); });
    search.owned.insert(search.owned.begin(), owner);
    return search.owned;
}

bool IsInputMessage(UINT message) {
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

// The messages by which the dialog manager reads the keyboard: key presses, and the characters
// of its access keys.
bool IsKeyMessage(UINT message) {
    return message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_CHAR ||
           message == WM_SYSCHAR;
}

}  // namespace

bool IsTextField(HWND control) {
    return control && (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0;
}

void FocusAsTabDoes(HWND control) {
    if (!control) return;
    SetFocus(control);
    // A combo box hands the focus to its edit part.
    HWND focus = GetFocus();
    if (focus && (focus == control || IsChild(control, focus)) && IsTextField(focus))
        SendMessageW(focus, EM_SETSEL, 0, -1);
}

void Binder::Bind(int id, CControl& control) {
    Bind(GetDlgItem(dialog, id), control);
}

void Binder::Bind(HWND child, CControl& control) {
    if (!child || GetParent(child) != dialog || !control.SubclassWindow(child)) succeeded = false;
}

CDialog::CDialog(UINT templateResource, CWnd* parent)
    : templateId(templateResource), parentObject(parent) {}

CDialog::~CDialog() {
    if (!hwnd) return;
    HWND window = hwnd;
    Detach();  // the derived parts are gone: the window must not reach them
    ::DestroyWindow(window);
}

CDialog* CDialog::FromHandle(HWND window) {
    return dynamic_cast<CDialog*>(CWnd::FromHandle(window));
}

INT_PTR CDialog::DoModal() {
    if (hwnd) return -1;
    EnsureCommonControls();
    HWND owner = parentObject ? parentObject->Hwnd() : nullptr;
    modal = true;
    ended = false;
    initFailed = false;
    modalResult = -1;
    HWND window = MakeWindow(owner);
    opened = window && !initFailed;
    if (window) {
        const bool disableOwner = owner && IsWindowEnabled(owner);
        if (disableOwner) EnableWindow(owner, FALSE);
        if (!ended && !IsWindowVisible(window)) ShowWindow(window, SW_SHOWNORMAL);
        RunModalLoop();
        if (disableOwner) EnableWindow(owner, TRUE);
        if (IsWindow(window)) {
            // Hidden first, so that activation passes to the owner without a flash.
            SetWindowPos(window, nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
            ::DestroyWindow(window);
        }
    }
    modal = false;
    RethrowParkedException();
    return window ? modalResult : -1;
}

HWND CDialog::MakeWindow(HWND parentWindow) {
    const std::string_view data = LoadResourceData(5, templateId);  // RT_DIALOG
    if (data.empty()) return nullptr;
    // The layout is read here, from the template the window is made from, for WM_INITDIALOG.
    templateLayout = ReadDialogTemplateLayout(data.data(), static_cast<DWORD>(data.size()));
    // The template in the message font at the DPI the window will most likely be laid out at:
    // the dialog manager then makes and places the controls as the layout would, which then has
    // nothing left to change (LayOut) and the window is ready sooner.
    const CDialog* parentDialog = FromHandle(parentWindow);
    const UINT dpi =
        parentDialog && parentDialog->Dpi() != 0 ? parentDialog->Dpi() : WindowDpi(parentWindow);
    const std::optional<std::vector<BYTE>> inFont = DialogTemplateInFont(
        data.data(), static_cast<DWORD>(data.size()), MessageFontDescription(dpi), dpi);
    const void* used = inFont ? static_cast<const void*>(inFont->data()) : data.data();
    return sys::CreateDialogIndirectParamW(ModuleInstance(), static_cast<LPCDLGTEMPLATEW>(used),
                                           parentWindow, &CDialog::DialogProc,
                                           reinterpret_cast<LPARAM>(this));
}

bool CDialog::Create() {
    if (hwnd) return false;
    EnsureCommonControls();
    modal = false;
    ended = false;
    initFailed = false;
    HWND parentWindow = parentObject ? parentObject->Hwnd() : nullptr;
    HWND window = MakeWindow(parentWindow);
    opened = window && !initFailed;
    if (window && initFailed) {
        ::DestroyWindow(window);
        return false;
    }
    return window != nullptr;
}

std::string CDialog::HelpParagraph(HWND) const {
    return {};
}

CDialog::HelpPlace CDialog::HelpPlaceAt(HWND window) const {
    for (HWND around = window; around; around = GetParent(around)) {
        if (const CDialog* dialog = FromHandle(around)) {
            return {dialog->HelpTopic(),
                    around == window ? std::string() : dialog->HelpParagraph(window)};
        }
    }
    return {HelpTopic(), {}};
}

bool CDialog::DestroyWindow() {
    return hwnd && ::DestroyWindow(hwnd);
}

void CDialog::EndDialog(INT_PTR result) {
    modalResult = result;
    ended = true;
    // Wakes the modal loop when the call came from a message that another thread sent.
    if (modal && hwnd) PostMessageW(hwnd, WM_NULL, 0, 0);
}

void CDialog::RunModalLoop() {
    while (!ended && hwnd && !HasParkedException()) {
        MSG message{};
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == -1) break;
        if (got == 0) {
            // WM_QUIT belongs to the outer loop: hand it back and end this run.
            PostQuitMessage(static_cast<int>(message.wParam));
            modalResult = -1;
            break;
        }
        // What the program does with a key runs here, outside any window procedure: an
        // exception from it ends the run as one from a handler does.
        if (!GuardHandler([&] { return PreTranslateChain(message); }, true)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    if (HasParkedException()) modalResult = -1;
}

bool CDialog::OnKeyPress(const KeyPress&, HWND) {
    return false;
}

bool CDialog::ActivateNextWindow(HWND from, bool backwards) {
    if (!hwnd || !from) return false;
    const std::vector<HWND> windows = OwnerAndOwnedWindows(hwnd);
    const auto current = std::ranges::find(windows, GetAncestor(from, GA_ROOT));
    if (windows.size() < 2 || current == windows.end()) return false;
    const auto count = static_cast<std::ptrdiff_t>(windows.size());
    const std::ptrdiff_t step = backwards ? count - 1 : 1;
    SetForegroundWindow(
        windows[static_cast<std::size_t>((current - windows.begin() + step) % count)]);
    return true;
}

bool CDialog::PreTranslateChain(MSG& message) {
    if (const std::optional<KeyPress> press = KeyPressOf(message);
        press && OnKeyPress(*press, message.hwnd))
        return true;
    // From the target up through its parents, ending at this dialog or at a top-level window.
    for (HWND window = message.hwnd; window;) {
        HWND next = nullptr;
        if (window != hwnd && (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD))
            next = GetParent(window);
        if (CWnd* object = CWnd::FromHandle(window); object && object->PreTranslateMessage(message))
            return true;
        window = next;
    }
    return false;
}

bool CDialog::PreTranslateMessage(MSG& message) {
    if (!hwnd || !IsInputMessage(message.message)) return false;
    HWND focusBefore = GetFocus();
    if (!IsDialogMessageW(hwnd, &message)) return false;
    // The dialog manager selected the text of the field that it moved the focus to before it
    // moved the focus; the field left behind may have rewritten that text on losing the focus,
    // which undoes the selection. Selecting it again makes the first key typed replace the
    // figure. (A click is no such move: it puts the caret where it falls.)
    if (IsKeyMessage(message.message)) {
        HWND focus = GetFocus();
        if (focus != focusBefore && focus && IsChild(hwnd, focus) && IsTextField(focus))
            SendMessageW(focus, EM_SETSEL, 0, -1);
    }
    return true;
}

void CDialog::CentreIfUnplaced() {
    if (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD) return;
    HWND owner = GetWindow(hwnd, GW_OWNER);
    RECT window{};
    GetWindowRect(hwnd, &window);
    RECT area{};
    if (owner) {
        GetWindowRect(owner, &area);
        POINT origin{0, 0};
        ClientToScreen(owner, &origin);
        if (window.left != origin.x || window.top != origin.y) return;
    } else {
        if (window.left != 0 || window.top != 0) return;
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        if (!sys::GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY), &monitor))
            return;
        area = monitor.rcWork;
    }
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    const int x = area.left + (area.right - area.left - width) / 2;
    const int y = area.top + (area.bottom - area.top - height) / 2;
    SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

UINT CDialog::InitialDpi() const {
    HWND holder = (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd)
                                                                  : GetWindow(hwnd, GW_OWNER);
    if (const CDialog* dialog = FromHandle(holder); dialog && dialog->Dpi() != 0)
        return dialog->Dpi();
    return WindowDpi(hwnd);
}

void CDialog::LayOut(UINT newDpi, bool sizeWindow) {
    CFont newFont = CreateMessageFont(newDpi);
    if (!newFont || !templateLayout) return;
    layoutDpi = newDpi;
    baseUnits = DialogBaseUnits(newFont.Get());
    const auto fontParameter = reinterpret_cast<WPARAM>(newFont.Get());
    const std::optional<LOGFONTW> described = FontDescription(newFont.Get());
    // What the dialog manager already did from a template in this font is left as it is.
    for (std::size_t i = 0; i < templateControls.size(); ++i) {
        HWND control = templateControls[i];
        const DialogTemplateLayout::Item& item = templateLayout->items[i];
        const auto controlFont = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
        // A control still writing in the font of the last layout takes the new one, as that
        // font goes below.
        if (!described || controlFont == dialogFont.Get() ||
            !SameFont(FontDescription(controlFont), *described))
            SendMessageW(control, WM_SETFONT, fontParameter, FALSE);
        const RECT rect = MapDialogUnits(item.rect);
        // An icon label takes its icon's size; its owner gives it the icon for the DPI.
        const bool icon = item.isStatic && (item.style & SS_TYPEMASK) == SS_ICON;
        RECT now{};
        GetWindowRect(control, &now);
        MapWindowPoints(HWND_DESKTOP, hwnd, reinterpret_cast<POINT*>(&now), 2);
        const bool placed = now.left == rect.left && now.top == rect.top &&
                            (icon || (now.right == rect.right && now.bottom == rect.bottom));
        if (!placed) {
            SetWindowPos(control, nullptr, rect.left, rect.top, rect.right - rect.left,
                         rect.bottom - rect.top,
                         SWP_NOZORDER | SWP_NOACTIVATE | (icon ? SWP_NOSIZE : 0));
        }
    }
    // The old font goes once no control writes in it any more.
    dialogFont = std::move(newFont);
    const RECT place = MapDialogUnits(templateLayout->dialog);
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    if (style & WS_CHILD) {
        SetWindowPos(hwnd, nullptr, place.left, place.top, place.right - place.left,
                     place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (sizeWindow) {
        if (const std::optional<SIZE> size = WindowSizeAt(layoutDpi)) {
            SetWindowPos(hwnd, nullptr, 0, 0, size->cx, size->cy,
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        }
    }
    UpdateBackground();
    InvalidateRect(hwnd, nullptr, TRUE);
}

std::optional<SIZE> CDialog::WindowSizeAt(UINT atDpi) const {
    const CFont atFont = CreateMessageFont(atDpi);
    if (!atFont || !templateLayout) return std::nullopt;
    const RECT place = DialogUnitsToPixels(templateLayout->dialog, DialogBaseUnits(atFont.Get()));
    const RECT frame =
        WindowRectForClient(RECT{0, 0, place.right - place.left, place.bottom - place.top},
                            static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)),
                            static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE)), atDpi);
    return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

RECT CDialog::MapDialogUnits(const RECT& units) const {
    return DialogUnitsToPixels(units, baseUnits);
}

void CDialog::UpdateBackground() {
    if (backgroundTab) tabBackground.Update(hwnd, backgroundTab, SystemHighContrast());
}

std::optional<COLORREF> CDialog::ThemedBackgroundBehind(HWND control) const {
    return tabBackground.ColourBehind(hwnd, control);
}

void CDialog::OnDpiChanged(UINT newDpi, const RECT& suggested) {
    LayOut(newDpi, false);
    SetWindowPos(hwnd, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool CDialog::InitialiseControls() {
    if (!ApplyDialogInitData(hwnd, templateId)) return false;
    Binder binder(hwnd);
    BindControls(binder);
    return binder.Succeeded();
}

bool CDialog::OnInitDialog() {
    return true;
}

void CDialog::BindControls(Binder&) {}
bool CDialog::OnCommand(WORD, WORD, HWND) {
    return false;
}
bool CDialog::OnNotify(NMHDR&, LRESULT&) {
    return false;
}

HBRUSH CDialog::OnCtlColor(HDC dc, HWND control, UINT message) {
    if (HBRUSH brush = CControl::ReflectCtlColor(control, dc, message)) return brush;
    // The system's text colour first; then labels, group boxes and read-only fields, which ask as
    // static controls, and buttons take the themed background where the page has one.
    const auto brush = reinterpret_cast<HBRUSH>(DefWindowProcW(
        hwnd, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
    if (message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN) {
        if (HBRUSH themed = tabBackground.BrushFor(hwnd, control, dc)) return themed;
    }
    return brush;
}

void CDialog::OnOK() {
    if (modal) EndDialog(IDOK);
}

void CDialog::OnCancel() {
    if (modal) EndDialog(IDCANCEL);
}

bool CDialog::OnPaint() {
    return false;
}
HICON CDialog::OnQueryDragIcon() {
    return nullptr;
}
bool CDialog::OnSysCommand(UINT, LPARAM) {
    return false;
}
bool CDialog::OnActivate(UINT, HWND) {
    return false;
}
bool CDialog::OnClose() {
    return false;
}
void CDialog::OnSize(UINT, SIZE) {}
void CDialog::OnGetMinMaxInfo(MINMAXINFO&) {}
void CDialog::OnMove() {}
void CDialog::OnActivateApp(bool) {}

INT_PTR CDialog::DispatchCommand(WORD id, WORD code, HWND control) {
    if (control && GetParent(control) == hwnd && CControl::ReflectCommand(control, code))
        return TRUE;
    if (OnCommand(id, code, control)) return TRUE;
    const bool fromButtonOrKey = !control || code == BN_CLICKED;
    if (id == IDOK && fromButtonOrKey) {
        OnOK();
        return TRUE;
    }
    if (id == IDCANCEL && fromButtonOrKey) {
        OnCancel();
        return TRUE;
    }
    return FALSE;
}

INT_PTR CDialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            templateControls.clear();
            for (HWND child = GetWindow(hwnd, GW_CHILD); child;
                 child = GetWindow(child, GW_HWNDNEXT))
                templateControls.push_back(child);
            if (!templateLayout || templateLayout->items.size() != templateControls.size()) {
                initFailed = true;
                EndDialog(-1);
                return TRUE;
            }
            TakeOverDialogDpiChanges(hwnd);
            LayOut(InitialDpi(), true);
            if (!InitialiseControls()) {
                initFailed = true;
                EndDialog(-1);
                return TRUE;
            }
            const bool defaultFocus = OnInitDialog();
            if (hwnd) CentreIfUnplaced();
            return defaultFocus ? TRUE : FALSE;
        }
        case WM_COMMAND:
            return DispatchCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        case WM_NOTIFY: {
            auto& header = *reinterpret_cast<NMHDR*>(lParam);
            LRESULT answer = 0;
            const bool fromChild = header.hwndFrom && GetParent(header.hwndFrom) == hwnd;
            if ((fromChild && CControl::ReflectNotify(header, answer)) ||
                OnNotify(header, answer)) {
                SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, answer);
                return TRUE;
            }
            return FALSE;
        }
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
            // Colour queries answer with the brush itself, not through DWLP_MSGRESULT.
            return reinterpret_cast<INT_PTR>(
                OnCtlColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), message));
        case WM_PAINT:
            return OnPaint() ? TRUE : FALSE;
        case WM_QUERYDRAGICON:
            return reinterpret_cast<INT_PTR>(OnQueryDragIcon());
        case WM_SIZE:
            OnSize(static_cast<UINT>(wParam), SIZE{LOWORD(lParam), HIWORD(lParam)});
            return FALSE;
        case WM_GETMINMAXINFO:
            OnGetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam));
            return FALSE;
        case WM_MOVE:
            OnMove();
            return FALSE;
        case WM_ACTIVATEAPP:
            OnActivateApp(wParam != FALSE);
            return FALSE;
        case WM_GETDPISCALEDSIZE: {
            // A window that a person does not size asks for exactly what a start at the new DPI
            // gives it, which the system then suggests with WM_DPICHANGED.
            std::optional<SIZE> size;
            if (!(GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_THICKFRAME))
                size = WindowSizeAt(LOWORD(wParam));
            if (!size) return FALSE;
            *reinterpret_cast<SIZE*>(lParam) = *size;
            SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, TRUE);
            return TRUE;
        }
        case WM_DPICHANGED:
            OnDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, 0);
            return TRUE;
        case WM_ERASEBKGND:
        case WM_PRINTCLIENT:
            // The themed background, also when a themed control draws its parent's behind it.
            if (!tabBackground.Paint(hwnd, reinterpret_cast<HDC>(wParam))) return FALSE;
            SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, TRUE);
            return TRUE;
        case WM_THEMECHANGED:
        case WM_SYSCOLORCHANGE:
            UpdateBackground();
            InvalidateRect(hwnd, nullptr, TRUE);
            return FALSE;
        case WM_SYSCOMMAND:
            if (!OnSysCommand(static_cast<UINT>(wParam), lParam)) return FALSE;
            SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, 0);
            return TRUE;
        case WM_CLOSE:
            return OnClose() ? TRUE : FALSE;
        case WM_ACTIVATE:
            if (!OnActivate(LOWORD(wParam), reinterpret_cast<HWND>(lParam))) return FALSE;
            SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, 0);
            return TRUE;
        default:
            return FALSE;
    }
}

INT_PTR CALLBACK CDialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CDialog* self = nullptr;
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<CDialog*>(lParam);
        if (!self->Attach(window)) {
            // Without its object the window cannot be run: it ends as a failed initialisation.
            self->initFailed = true;
            self->ended = true;
            return FALSE;
        }
    } else {
        self = FromHandle(window);
    }
    if (!self) return FALSE;
    if (message == WM_NCDESTROY) {
        self->Detach();
        return FALSE;
    }
    return GuardHandler([&] { return self->Dispatch(message, wParam, lParam); }, INT_PTR{0});
}

}  // namespace zendral
