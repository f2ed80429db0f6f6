/*
 * Runs the application object's life: Run registers the common controls, calls InitInstance, and
 * pumps messages until WM_QUIT or until a handler's exception is parked. It then rethrows any
 * parked exception, reports a failure in a message box, always calls ExitInstance and leaves the
 * shell apartment. One file-scope pointer tracks the live object for Current.
 */
#include "framework/app.h"

#include <exception>

#include "framework/com_apartment.h"
#include "framework/common_controls.h"
#include "framework/dialog.h"
#include "framework/module.h"
#include "framework/pending_exception.h"
#include "framework/text.h"

namespace zendral {
namespace {
// Each constructor sets it, so the object built last wins; a destructor clears it only while it
// still points at that object.
CWinApp* current = nullptr;

constexpr WORD kSocketsVersion11 = MAKEWORD(1, 1);
constexpr char kMustClose[] = "An unexpected error occurred, and the program must close.";

std::string DescribeFailure(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return {};
    }
}
}  // namespace

CWinApp::CWinApp() {
    current = this;
}

CWinApp::~CWinApp() {
    if (current == this) current = nullptr;
}

CWinApp* CWinApp::Current() {
    return current;
}

int CWinApp::Run() {
    EnsureCommonControls();
    int exitCode = 0;
    try {
        if (InitInstance()) exitCode = RunMessageLoop();
        // An exception parked by a handler, whether it stopped the loop or came during a modal
        // start-up, surfaces here so the catch below reports it.
        RethrowParkedException();
    } catch (...) {
        // Whatever window was the main one went with the start-up that threw.
        mainWindow = nullptr;
        ReportFatalError(std::current_exception());
        exitCode = kFatalErrorExitCode;
    }
    const int exitInstanceCode = ExitInstance();
    LeaveShellApartment();
    // A nonzero code from the loop or the fatal path wins over ExitInstance's: loop 0 and
    // ExitInstance 2 gives 2.
    return exitCode != 0 ? exitCode : exitInstanceCode;
}

int CWinApp::RunMessageLoop() {
    MSG message{};
    BOOL got = 0;
    // The parked exception is checked before each wait, so the loop stops after the first failed
    // handler.
    while (!HasParkedException() && (got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // GetMessageW returns 0 only for WM_QUIT, whose wParam carries PostQuitMessage's code; an
    // error (-1) or a parked exception gives -1.
    return got == 0 ? static_cast<int>(message.wParam) : -1;
}

void CWinApp::ReportFatalError(std::exception_ptr error) const {
    std::string text = kMustClose;
    // An exception not derived from std::exception adds no detail line.
    if (const std::string detail = DescribeFailure(error); !detail.empty()) {
        text += "\n\n" + detail;
    }
    ShowMessage(text, MB_OK | MB_ICONERROR);
}

bool CWinApp::InitInstance() {
    return false;
}

int CWinApp::ExitInstance() {
    sockets.reset();
    return 0;
}

int ShowMessage(HWND owner, const std::string& text, UINT type) {
    return MessageBoxW(owner, Widen(text).c_str(), Widen(ModuleBaseName()).c_str(), type);
}

int CWinApp::ShowMessage(const std::string& text, UINT type) const {
    HWND owner = mainWindow ? mainWindow->Hwnd() : nullptr;
    // A hidden main window does not own the box, which then stands alone.
    if (owner && !IsWindowVisible(owner)) owner = nullptr;
    return zendral::ShowMessage(owner, text, type);
}

bool CWinApp::StartSockets() {
    if (sockets) return true;
    sockets = SocketsSession::Start(kSocketsVersion11, socketsApi);
    return sockets.has_value();
}

bool CWinApp::Enable3dControls() {
    return true;
}

}  // namespace zendral
