// The least a Win32 dialog program with today's look does (the program's manifest: common
// controls 6, per-monitor DPI awareness): register the common controls, run one dialog. Built
// three times: with only a tab control in its dialog; (BARE_WITH_PAGES) with the program's own
// templates, showing the Values page inside the main window as the program does, so that the
// framework's own cost can be told from that of the page's controls; and (BARE_WITH_SOCKETS)
// that again, starting Windows Sockets 1.1 first as the program does: the floor that the
// program's start-up can reach.
#ifdef BARE_WITH_SOCKETS
#include <winsock2.h>
#endif
#include <windows.h>
// windows.h first
#include <commctrl.h>

#ifdef BARE_WITH_PAGES
#include <cstring>

#include "resource.h"
#endif

namespace {

#ifdef BARE_WITH_PAGES
INT_PTR CALLBACK PageProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

// Sends the template's initialisation data (resource type 240: WORD control, WORD message,
// DWORD byte count, the bytes) to the page's controls, as the program does: the length list.
void ApplyInitData(HWND page) {
    const HINSTANCE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(IDD_VALUES), MAKEINTRESOURCEA(240));
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const auto* data = static_cast<const unsigned char*>(loaded ? LockResource(loaded) : nullptr);
    const DWORD size = found ? SizeofResource(module, found) : 0;
    for (DWORD at = 0; data && at + 8 <= size;) {
        WORD control = 0;
        DWORD length = 0;
        std::memcpy(&control, data + at, sizeof control);
        std::memcpy(&length, data + at + 4, sizeof length);
        if (control == 0 || at + 8 + length > size) break;
        SendDlgItemMessageA(page, control, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(data + at + 8));
        at += 8 + length;
    }
}
#endif

INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(window, LOWORD(wParam));
        return TRUE;
    }
#ifdef BARE_WITH_PAGES
    if (message == WM_INITDIALOG) {
        HWND tab = GetDlgItem(window, IDC_TAB);
        char values[] = "Values", about[] = "About";
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = values;
        SendMessageA(tab, TCM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        item.pszText = about;
        SendMessageA(tab, TCM_INSERTITEMA, 1, reinterpret_cast<LPARAM>(&item));
        HWND page = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_VALUES),
                                       window, &PageProc, 0);
        ApplyInitData(page);
        BringWindowToTop(page);
    }
#endif
    return message == WM_INITDIALOG;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
#ifdef BARE_WITH_SOCKETS
    WSADATA sockets{};
    if (WSAStartup(MAKEWORD(1, 1), &sockets) != 0) return 1;
#endif
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_TAB_CLASSES};
    InitCommonControlsEx(&classes);
#ifdef BARE_WITH_PAGES
    constexpr int kTemplate = IDD_MAIN;
#else
    constexpr int kTemplate = 100;
#endif
    DialogBoxParamA(instance, MAKEINTRESOURCEA(kTemplate), nullptr, &DialogProc, 0);
#ifdef BARE_WITH_SOCKETS
    WSACleanup();
#endif
    return 0;
}
