#include "framework/dialog.h"

#include "framework/app.h"
#include "framework/common_controls.h"
#include "framework/dialog_init_data.h"
#include "framework/module.h"
#include "framework/pending_exception.h"

namespace zendral {
namespace {

// The standard dialog window class.
constexpr ATOM kDialogClassAtom = 32770;

bool IsHelpKey(const MSG& message) {
    return message.message == WM_KEYDOWN && message.wParam == VK_F1 && GetKeyState(VK_SHIFT) >= 0 &&
           GetKeyState(VK_CONTROL) >= 0;
}

bool IsInputMessage(UINT message) {
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

}  // namespace

void Binder::Bind(int id, CControl& control) {
    HWND window = GetDlgItem(dialog_, id);
    if (!window || !control.SubclassWindow(window)) succeeded_ = false;
}

CDialog::CDialog(UINT templateId, CWnd* parent) : templateId_(templateId), parent_(parent) {}

CDialog::~CDialog() {
    if (!hwnd_) return;
    HWND window = hwnd_;
    Detach();  // the derived parts are gone: the window must not reach them
    ::DestroyWindow(window);
}

void CDialog::Detach() {
    if (!hwnd_) return;
    SetWindowLongPtrA(hwnd_, DWLP_USER, 0);
    hwnd_ = nullptr;
}

CDialog* CDialog::FromHandle(HWND window) {
    if (!window || GetClassWord(window, GCW_ATOM) != kDialogClassAtom) return nullptr;
    if (GetWindowLongPtrA(window, DWLP_DLGPROC) != reinterpret_cast<LONG_PTR>(&CDialog::DialogProc))
        return nullptr;
    return reinterpret_cast<CDialog*>(GetWindowLongPtrA(window, DWLP_USER));
}

INT_PTR CDialog::DoModal() {
    if (hwnd_) return -1;
    EnsureCommonControls();
    HWND owner = parent_ ? parent_->Hwnd() : nullptr;
    modal_ = true;
    ended_ = false;
    initFailed_ = false;
    result_ = -1;
    HWND window = CreateDialogParamA(ModuleInstance(), MAKEINTRESOURCEA(templateId_), owner,
                                     &CDialog::DialogProc, reinterpret_cast<LPARAM>(this));
    if (window) {
        const bool disableOwner = owner && IsWindowEnabled(owner);
        if (disableOwner) EnableWindow(owner, FALSE);
        if (!ended_ && !IsWindowVisible(window)) ShowWindow(window, SW_SHOWNORMAL);
        RunModalLoop();
        if (disableOwner) EnableWindow(owner, TRUE);
        if (IsWindow(window)) {
            // Hidden first, so that activation passes to the owner without a flash.
            SetWindowPos(window, nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
            ::DestroyWindow(window);
        }
    }
    modal_ = false;
    RethrowParkedException();
    return window ? result_ : -1;
}

bool CDialog::Create() {
    if (hwnd_) return false;
    EnsureCommonControls();
    modal_ = false;
    ended_ = false;
    initFailed_ = false;
    HWND parent = parent_ ? parent_->Hwnd() : nullptr;
    HWND window = CreateDialogParamA(ModuleInstance(), MAKEINTRESOURCEA(templateId_), parent,
                                     &CDialog::DialogProc, reinterpret_cast<LPARAM>(this));
    if (window && initFailed_) {
        ::DestroyWindow(window);
        return false;
    }
    return window != nullptr;
}

bool CDialog::DestroyWindow() {
    return hwnd_ && ::DestroyWindow(hwnd_);
}

void CDialog::EndDialog(INT_PTR result) {
    result_ = result;
    ended_ = true;
    // Wakes the modal loop when the call came from a message that another thread sent.
    if (modal_ && hwnd_) PostMessageA(hwnd_, WM_NULL, 0, 0);
}

void CDialog::RunModalLoop() {
    while (!ended_ && hwnd_ && !HasParkedException()) {
        MSG message{};
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == -1) break;
        if (got == 0) {
            // WM_QUIT belongs to the outer loop: hand it back and end this run.
            PostQuitMessage(static_cast<int>(message.wParam));
            result_ = -1;
            break;
        }
        if (!PreTranslateChain(message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    if (HasParkedException()) result_ = -1;
}

bool CDialog::PreTranslateChain(MSG& message) {
    if (IsHelpKey(message)) {
        SendMessageA(hwnd_, WM_COMMAND, MAKEWPARAM(kHelpCommand, 0), 0);
        return true;
    }
    // From the target up through its parents, ending at this dialog or at a top-level window.
    for (HWND window = message.hwnd; window;) {
        HWND next = nullptr;
        if (window != hwnd_ && (GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD))
            next = GetParent(window);
        if (CWnd* object = CWnd::FromHandle(window); object && object->PreTranslateMessage(message))
            return true;
        window = next;
    }
    return false;
}

bool CDialog::PreTranslateMessage(MSG& message) {
    if (!hwnd_ || !IsInputMessage(message.message)) return false;
    return IsDialogMessageA(hwnd_, &message) != FALSE;
}

void CDialog::CentreIfUnplaced() {
    if (GetWindowLongPtrA(hwnd_, GWL_STYLE) & WS_CHILD) return;
    HWND owner = GetWindow(hwnd_, GW_OWNER);
    RECT window{};
    GetWindowRect(hwnd_, &window);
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
        if (!GetMonitorInfoA(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTOPRIMARY), &monitor)) return;
        area = monitor.rcWork;
    }
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    const int x = area.left + (area.right - area.left - width) / 2;
    const int y = area.top + (area.bottom - area.top - height) / 2;
    SetWindowPos(hwnd_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool CDialog::OnInitDialog() {
    bool succeeded = ApplyDialogInitData(hwnd_, templateId_);
    if (succeeded) {
        Binder binder(hwnd_);
        BindControls(binder);
        succeeded = binder.Succeeded();
    }
    if (!succeeded) {
        initFailed_ = true;
        EndDialog(-1);
    }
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
    return reinterpret_cast<HBRUSH>(DefWindowProcA(hwnd_, message, reinterpret_cast<WPARAM>(dc),
                                                   reinterpret_cast<LPARAM>(control)));
}

void CDialog::OnOK() {
    if (modal_) EndDialog(IDOK);
}

void CDialog::OnCancel() {
    if (modal_) EndDialog(IDCANCEL);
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

INT_PTR CDialog::DispatchCommand(WORD id, WORD code, HWND control) {
    if (control && GetParent(control) == hwnd_ && CControl::ReflectCommand(control, code))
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
    if (!control) {
        if (CWinApp* app = CWinApp::Current(); app && app->OnCommand(id)) return TRUE;
    }
    return FALSE;
}

INT_PTR CDialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            const bool defaultFocus = OnInitDialog();
            if (hwnd_) CentreIfUnplaced();
            return defaultFocus ? TRUE : FALSE;
        }
        case WM_COMMAND:
            return DispatchCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        case WM_NOTIFY: {
            auto& header = *reinterpret_cast<NMHDR*>(lParam);
            LRESULT result = 0;
            const bool fromChild = header.hwndFrom && GetParent(header.hwndFrom) == hwnd_;
            if ((fromChild && CControl::ReflectNotify(header, result)) ||
                OnNotify(header, result)) {
                SetWindowLongPtrA(hwnd_, DWLP_MSGRESULT, result);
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
        case WM_SYSCOMMAND:
            if (!OnSysCommand(static_cast<UINT>(wParam), lParam)) return FALSE;
            SetWindowLongPtrA(hwnd_, DWLP_MSGRESULT, 0);
            return TRUE;
        default:
            return FALSE;
    }
}

INT_PTR CALLBACK CDialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CDialog* self = nullptr;
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<CDialog*>(lParam);
        SetWindowLongPtrA(window, DWLP_USER, reinterpret_cast<LONG_PTR>(self));
        self->hwnd_ = window;
    } else {
        self = reinterpret_cast<CDialog*>(GetWindowLongPtrA(window, DWLP_USER));
    }
    if (!self) return FALSE;
    if (message == WM_NCDESTROY) {
        self->Detach();
        return FALSE;
    }
    return GuardHandler([&] { return self->Dispatch(message, wParam, lParam); }, INT_PTR{0});
}

}  // namespace zendral
