/*
 * Wraps the per-DPI user32 functions that older systems lack. Each is looked up by name once, on
 * first use, and where it is missing the DPI-unaware function is used with its result scaled from
 * the system's DPI. The window's DPI and the message font are answered through replaceable
 * function pointers that tests may swap, and null puts the system query back. SystemDpi, the
 * screen's vertical pixels per inch, is the base of every fallback scaling.
 */
#include "framework/dpi.h"

#include <cwchar>

#include "framework/system_calls.h"

namespace zendral {
namespace {

// The per-DPI functions of user32 that Windows 7 and 8.1 lack: looked up once, by name.
template <class Function>
Function User32Function(const char* name) {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    // A missing module or export gives null, and each caller then takes its fallback.
    return user32
               ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)))
               : nullptr;
}

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using SystemParametersInfoForDpiFunction = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
using SetDialogDpiChangeBehaviorFunction = BOOL(WINAPI*)(HWND, DIALOG_DPI_CHANGE_BEHAVIORS,
                                                         DIALOG_DPI_CHANGE_BEHAVIORS);
using SetDialogControlDpiChangeBehaviorFunction =
    BOOL(WINAPI*)(HWND, DIALOG_CONTROL_DPI_CHANGE_BEHAVIORS, DIALOG_CONTROL_DPI_CHANGE_BEHAVIORS);

UINT SystemDpi() {
    const int dpi = GetDeviceCaps(ClientDC(nullptr).Get(), LOGPIXELSY);
    // A non-positive answer becomes 96.
    return dpi > 0 ? static_cast<UINT>(dpi) : kDefaultDpi;
}

MessageFontQuery messageFontQuery = &SystemMessageFont;

UINT SystemWindowDpi(HWND window) {
    // A function-local static, so the lookup is made once, and its initialisation is thread-safe
    // under C++11 rules.
    static const auto getDpiForWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    if (getDpiForWindow && window) {
        // An answer of 0 falls through to the system's DPI, as does a null window.
        if (const UINT dpi = getDpiForWindow(window); dpi > 0) return dpi;
    }
    return SystemDpi();
}

WindowDpiQuery windowDpiQuery = &SystemWindowDpi;

}  // namespace

UINT WindowDpi(HWND window) {
    return windowDpiQuery(window);
}

void SetWindowDpiQueryForTesting(WindowDpiQuery query) {
    windowDpiQuery = query ? query : &SystemWindowDpi;
}

LOGFONTW SystemMessageFont(UINT dpi) {
    static const auto forDpi =
        User32Function<SystemParametersInfoForDpiFunction>("SystemParametersInfoForDpi");
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    // Where the per-DPI query exists, the system answers at `dpi` directly and no scaling is
    // needed.
    if (forDpi && forDpi(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0, dpi))
        return metrics.lfMessageFont;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) {
        LOGFONTW font = metrics.lfMessageFont;
        // The height comes at the system's DPI and is scaled: -12 at 96 becomes -18 at 144.
        font.lfHeight = MulDiv(font.lfHeight, static_cast<int>(dpi), static_cast<int>(SystemDpi()));
        return font;
    }
    LOGFONTW font{};
    // 9 points at `dpi`: -12 at 96, -15 at 120.
    font.lfHeight = -MulDiv(9, static_cast<int>(dpi), 72);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    std::wcscpy(font.lfFaceName, L"Segoe UI");
    return font;
}

void SetMessageFontQueryForTesting(MessageFontQuery query) {
    messageFontQuery = query ? query : &SystemMessageFont;
}

LOGFONTW MessageFontDescription(UINT dpi) {
    return messageFontQuery(dpi);
}

CFont CreateMessageFont(UINT dpi) {
    const LOGFONTW description = MessageFontDescription(dpi);
    // The CFont owns the new handle, which is null if creation failed.
    return CFont(sys::CreateFontIndirectW(&description));
}

void TakeOverDialogDpiChanges(HWND dialog) {
    static const auto forDialog =
        User32Function<SetDialogDpiChangeBehaviorFunction>("SetDialogDpiChangeBehavior");
    static const auto forControl = User32Function<SetDialogControlDpiChangeBehaviorFunction>(
        "SetDialogControlDpiChangeBehavior");
    // The dialog's setting and its controls' setting are each applied if their function exists,
    // independently of the other.
    if (forDialog) forDialog(dialog, DDC_DISABLE_ALL, DDC_DISABLE_ALL);
    if (!forControl) return;
    const auto both = static_cast<DIALOG_CONTROL_DPI_CHANGE_BEHAVIORS>(DCDC_DISABLE_FONT_UPDATE |
                                                                       DCDC_DISABLE_RELAYOUT);
    // Only the dialog's direct children at the time of the call are covered, so this is called
    // after the controls exist.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        forControl(child, both, both);
}

int SystemMetricForDpi(int index, UINT dpi) {
    static const auto forDpi =
        User32Function<GetSystemMetricsForDpiFunction>("GetSystemMetricsForDpi");
    if (forDpi) return forDpi(index, dpi);
    // Scaled from the system's DPI: 17 at 96 becomes 26 at 144 (25.5, rounded).
    return MulDiv(GetSystemMetrics(index), static_cast<int>(dpi), static_cast<int>(SystemDpi()));
}

RECT WindowRectForClient(const RECT& client, DWORD style, DWORD exStyle, UINT dpi) {
    static const auto forDpi =
        User32Function<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
    RECT window = client;
    if (!forDpi || !forDpi(&window, style, FALSE, exStyle, dpi)) {
        // Starts again from the client rectangle, in case the failed call changed it.
        window = client;
        AdjustWindowRectEx(&window, style, FALSE, exStyle);
    }
    return window;
}

}  // namespace zendral
