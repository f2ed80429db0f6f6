#include "framework/control.h"

#include <utility>

#include "framework/pending_exception.h"

namespace zendral {
namespace {
// The window's own procedure, kept by a window that an object left while another subclass lay
// above the framework's: the framework's procedure then stays in the chain and passes messages
// on. Only such windows are asked for it: reading a property is a call to the window server.
constexpr wchar_t kLeftProcedure[] = L"Zendral.LeftProcedure";

// The point of a mouse message. Signed: with the mouse captured, a point left of or above the
// control is negative.
POINT ClientPoint(LPARAM lParam) {
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// What a screen reader's object for `window` asks at each question: the bound control's facts,
// none once the window is unbound or gone.
AccessibleFacts FactsOfBound(HWND window) {
    const CControl* control = CControl::FromHandle(window);
    return control ? control->Accessible() : AccessibleFacts{};
}
}  // namespace

CControl::~CControl() {
    Unbind();
}

void CControl::Unbind() {
    if (!hwnd) return;
    const auto ours = reinterpret_cast<LONG_PTR>(&CControl::WindowProc);
    if (GetWindowLongPtrW(hwnd, GWLP_WNDPROC) == ours) {
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProcedure));
    } else {
        SetPropW(hwnd, kLeftProcedure, reinterpret_cast<HANDLE>(previousProcedure));
    }
    previousProcedure = nullptr;
    Detach();
}

// The framework's procedure rather than comctl32's SetWindowSubclass: that reads a window property
// at every message, through the window server, which under Wine made each message to a bound
// control a round trip to another process (two with the default processing).
//
// Everything that can fail happens before PreSubclassWindow, so that a take-over that fails
// leaves the control as it was: nothing set up, nothing to give back.
bool CControl::SubclassWindow(HWND window) {
    if (!window || !IsWindow(window) || !Attach(window)) return false;
    takingOver = true;
    if (const auto left = reinterpret_cast<WNDPROC>(GetPropW(window, kLeftProcedure))) {
        // The framework's procedure is still in the window's chain, under another subclass: it
        // serves this object now, rather than a second one above that calls it again.
        RemovePropW(window, kLeftProcedure);
        previousProcedure = left;
    } else {
        const auto previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
            window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CControl::WindowProc)));
        if (!previous) {
            // A window always has a procedure: none means that it was not replaced.
            takingOver = false;
            Detach();
            return false;
        }
        previousProcedure = previous;
    }
    PreSubclassWindow();
    takingOver = false;
    return true;
}

CControl* CControl::FromHandle(HWND window) {
    return dynamic_cast<CControl*>(CWnd::FromHandle(window));
}

bool CControl::ReflectCommand(HWND child, WORD code) {
    CControl* control = FromHandle(child);
    return control && control->OnReflectedCommand(code);
}

bool CControl::ReflectNotify(NMHDR& header, LRESULT& result) {
    CControl* control = FromHandle(header.hwndFrom);
    return control && control->OnReflectedNotify(header, result);
}

HBRUSH CControl::ReflectCtlColor(HWND child, HDC dc, UINT message) {
    CControl* control = FromHandle(child);
    return control ? control->OnReflectedCtlColor(dc, message) : nullptr;
}

namespace {
// Tells the screen readers listening that the control's `event` fact changed, once its window
// is shown: before that nobody has heard the old one.
void NotifyChange(HWND window, DWORD event) {
    if (window && IsWindowVisible(window))
        NotifyWinEvent(event, window, OBJID_CLIENT, CHILDID_SELF);
}
}  // namespace

void CControl::SetAccessibleName(std::string name) {
    if (name == accessibleName) return;
    accessibleName = std::move(name);
    NotifyChange(hwnd, EVENT_OBJECT_NAMECHANGE);
}

void CControl::SetAccessibleDescription(std::string description) {
    if (description == accessibleDescription) return;
    accessibleDescription = std::move(description);
    NotifyChange(hwnd, EVENT_OBJECT_DESCRIPTIONCHANGE);
}

AccessibleFacts CControl::Accessible() const {
    AccessibleFacts facts;
    facts.name = accessibleName;
    facts.description = accessibleDescription;
    return facts;
}

BOOL CControl::OnSetCursor(HWND, UINT, UINT) {
    return static_cast<BOOL>(Default());
}
void CControl::OnMouseMove(UINT, POINT) {
    Default();
}
void CControl::OnLButtonDown(UINT, POINT) {
    Default();
}
void CControl::OnCaptureChanged(HWND) {
    Default();
}
void CControl::OnPaint() {
    Default();
}
void CControl::OnSetFocus(HWND) {
    Default();
}
void CControl::OnKillFocus(HWND) {
    Default();
}
void CControl::OnUpdateUIState(WORD, WORD) {
    Default();
}
void CControl::OnTimer(UINT_PTR) {
    Default();
}
void CControl::OnSetSel(int, int) {
    Default();
}
void CControl::OnAccessibleDefaultAction() {}
bool CControl::OnReflectedCommand(WORD) {
    return false;
}
bool CControl::OnReflectedNotify(NMHDR&, LRESULT&) {
    return false;
}
HBRUSH CControl::OnReflectedCtlColor(HDC, UINT) {
    return nullptr;
}

LRESULT CControl::Default() {
    if (!hwnd) return 0;
    return CallWindowProcW(previousProcedure, hwnd, currentMessage.id, currentMessage.wParam,
                           currentMessage.lParam);
}

LRESULT CControl::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    // Never 0 (WM_NULL, which anyone may send) for a message whose registration failed.
    if (const UINT action = AccessibleDefaultActionMessage(); action != 0 && message == action) {
        OnAccessibleDefaultAction();
        return 0;
    }
    switch (message) {
        case WM_PAINT:
            // A device context in wParam asks for a painting into it (printing): the control's own.
            if (wParam != 0) return Default();
            OnPaint();
            return 0;
        case WM_SETFOCUS:
            OnSetFocus(reinterpret_cast<HWND>(wParam));
            return 0;
        case WM_KILLFOCUS:
            OnKillFocus(reinterpret_cast<HWND>(wParam));
            return 0;
        case WM_SETCURSOR:
            return OnSetCursor(reinterpret_cast<HWND>(wParam), LOWORD(lParam), HIWORD(lParam));
        case WM_MOUSEMOVE:
            OnMouseMove(static_cast<UINT>(wParam), ClientPoint(lParam));
            return 0;
        case WM_LBUTTONDOWN:
            OnLButtonDown(static_cast<UINT>(wParam), ClientPoint(lParam));
            return 0;
        case WM_CAPTURECHANGED:
            OnCaptureChanged(reinterpret_cast<HWND>(lParam));
            return 0;
        case WM_UPDATEUISTATE:
            OnUpdateUIState(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_TIMER:
            OnTimer(static_cast<UINT_PTR>(wParam));
            return 0;
        case EM_SETSEL:
            OnSetSel(static_cast<int>(wParam), static_cast<int>(lParam));
            return 0;
        case WM_GETOBJECT: {
            // The object id is a DWORD, however the LPARAM carries it.
            const auto object = static_cast<LONG>(static_cast<DWORD>(lParam));
            if (object == OBJID_CLIENT && Accessible().ChangesAnything()) {
                if (const LRESULT answer = AnswerClientObjectQuery(hwnd, wParam, &FactsOfBound))
                    return answer;
            }
            return Default();
        }
        default:
            return Default();
    }
}

LRESULT CALLBACK CControl::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CControl* self = FromHandle(window);
    if (!self) {
        const auto left = reinterpret_cast<WNDPROC>(GetPropW(window, kLeftProcedure));
        if (message == WM_NCDESTROY) RemovePropW(window, kLeftProcedure);
        return left ? CallWindowProcW(left, window, message, wParam, lParam)
                    : DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        const WNDPROC previous = self->previousProcedure;
        self->Unbind();
        RemovePropW(window, kLeftProcedure);
        return CallWindowProcW(previous, window, message, wParam, lParam);
    }
    // What PreSubclassWindow sends the control is the control's own business.
    if (self->takingOver) {
        return CallWindowProcW(self->previousProcedure, window, message, wParam, lParam);
    }
    // Messages nest (a handler's Default() may send more), so the current one is restored.
    const Message outer = self->currentMessage;
    self->currentMessage = {message, wParam, lParam};
    const LRESULT result =
        GuardHandler([&] { return self->Dispatch(message, wParam, lParam); }, LRESULT{0});
    self->currentMessage = outer;
    return result;
}

}  // namespace zendral
