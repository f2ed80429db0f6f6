// The least a Win32 dialog program does: register the common controls, run one dialog. Built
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
#include <initializer_list>

#include "resource.h"
#endif

namespace {

#ifdef BARE_WITH_PAGES
INT_PTR CALLBACK PageProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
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
        for (const char* months : {"24", "30", "36", "42", "48", "54", "60"})
            SendDlgItemMessageA(page, IDC_LENGTH, CB_ADDSTRING, 0,
                                reinterpret_cast<LPARAM>(months));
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
