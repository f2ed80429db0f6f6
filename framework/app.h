// CWinApp: the application object.
#pragma once

#include <exception>
#include <optional>
#include <string>

#include "framework/sockets.h"
#include "framework/window.h"

namespace zendral {

// A message box captioned with the application's name, the executable's file name without folder
// and extension, owned by `owner`; returns the button pressed. Every message the program shows
// goes through here.
int ShowMessage(HWND owner, const std::string& text, UINT type = MB_OK);

// The one application object of a program: its start-up, exit and the services that every
// window shares (message box, main window).
//
// Contract:
// - At most one exists at a time; Current() returns it (null when there is none). The program
//   makes it a static object and calls Run() from its entry point.
// - Run() calls InitInstance(); if that returns true it runs a message loop until WM_QUIT. A
//   program whose start-up runs a modal main window returns false from InitInstance. COM is not
//   initialised at start-up: the thread enters an apartment when the shell is first called
//   (EnterShellApartment).
// - No error is lost: an exception from the start-up or from any handler (held at the window
//   procedure and rethrown by DoModal, or by the application's own loop) ends the run; the
//   user is told in the application's message box, with the error icon, that the program must
//   close, and Run returns kFatalErrorExitCode.
// - In every case Run then calls ExitInstance(), leaves the shell's apartment if the thread
//   entered it, and returns the exit code.
// - The application's name is the executable's file name without folder and extension; it is
//   the caption of every message box the application shows.
class CWinApp {
public:
    CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
    virtual ~CWinApp();

    static CWinApp* Current();

    // Run's result when an error ended the program.
    static constexpr int kFatalErrorExitCode = 3;

    int Run();

    CWnd* MainWindow() const { return mainWindow; }
    void SetMainWindow(CWnd* window) { mainWindow = window; }

    // A message box captioned with the application's name, owned by the main window while
    // that is shown; returns the button pressed.
    int ShowMessage(const std::string& text, UINT type = MB_OK) const;

    // Starts Windows Sockets 1.1 for the rest of the run (released by ExitInstance). False if
    // it cannot be started or grants another version.
    bool StartSockets();
    // Kept for the start-up's order of steps: every Windows since 4.0 draws dialogs in its own
    // look, so there is nothing to switch on and this only reports success; the old 3-D controls
    // library (CTL3D) is deliberately not loaded.
    bool Enable3dControls();
    // Makes StartSockets use `api` instead of ws2_32.
    void SetSocketsApiForTesting(const SocketsApi& api) { socketsApi = api; }

protected:
    virtual bool InitInstance();
    virtual int ExitInstance();

private:
    int RunMessageLoop();
    void ReportFatalError(std::exception_ptr error) const;

    CWnd* mainWindow = nullptr;
    SocketsApi socketsApi = SocketsApi::System();
    std::optional<SocketsSession> sockets;
};

}  // namespace zendral
