// The screen's dots per inch as a window sees them, and the one font that every window of the
// program writes in: the system's message font at a DPI.
#pragma once

#include "framework/gdi.h"

namespace zendral {

// The DPI at which the system lays out 1:1, and at which sizes in this program are written.
inline constexpr UINT kDefaultDpi = 96;

// The DPI of the screen the window stands on: GetDpiForWindow where the system has it (Windows 10
// 1607 and later; under per-monitor awareness the DPI of the window's monitor), else the system's
// DPI. Never 0.
UINT WindowDpi(HWND window);

// What WindowDpi asks: the system, unless a test stands in for it (so as to start windows at a DPI
// other than the screen's, as on another monitor). Null puts the system back.
using WindowDpiQuery = UINT (*)(HWND window);
void SetWindowDpiQueryForTesting(WindowDpiQuery query);

// The system's message font, the one that message boxes and the system's own dialogs use (Segoe
// UI 9 pt on Windows Vista and later, Tahoma 8 pt under Wine), sized for `dpi`: asked of
// SystemParametersInfoForDpi where the system has it (Windows 10 1607 and later), else of
// SPI_GETNONCLIENTMETRICS, which answers at the system's DPI, its height then scaled to `dpi`.
// Every page, the main window, the help window, the notes and the tips write in this font: it is
// the one place that chooses it. Should the system not answer, "Segoe UI" 9 pt.
LOGFONTW MessageFontDescription(UINT dpi);

// A new font made from MessageFontDescription(dpi); empty if the system cannot make it.
CFont CreateMessageFont(UINT dpi);

// What MessageFontDescription asks: the system, unless a test stands in for it (so as to lay the
// program out in another face, as a prefix without the system's fonts would).
using MessageFontQuery = LOGFONTW (*)(UINT dpi);
// The system's answer, whatever a test set.
LOGFONTW SystemMessageFont(UINT dpi);
// Makes MessageFontDescription ask `query`; null puts the system back.
void SetMessageFontQueryForTesting(MessageFontQuery query);

// Tells the dialog manager (Windows 10 1703 and later) to leave `dialog` and its controls as they
// are when the DPI changes, for the program lays them out itself: without this, a per-monitor v2
// dialog would be resized and its controls' fonts replaced by the system's scaling too. Nothing on
// a system without it.
void TakeOverDialogDpiChanges(HWND dialog);

// GetSystemMetrics(`index`) at `dpi`: GetSystemMetricsForDpi where the system has it, else the
// metric at the system's DPI scaled to `dpi`.
int SystemMetricForDpi(int index, UINT dpi);

// The window rectangle whose client area is `client` for a window of these styles at `dpi`
// (AdjustWindowRectExForDpi where the system has it, else AdjustWindowRectEx).
RECT WindowRectForClient(const RECT& client, DWORD style, DWORD exStyle, UINT dpi);

}  // namespace zendral
