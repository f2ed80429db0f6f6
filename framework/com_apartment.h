// The thread's COM apartment for the shell, entered only once the shell is called.
#pragma once

namespace zendral {

// Puts the calling thread into a single-threaded COM apartment, as the shell needs: ShellExecute
// hands some addresses to extensions that need one, and does not set one up itself. Call it just
// before the shell. Only the first call on a thread enters the apartment; later calls do
// nothing, so one LeaveShellApartment undoes it. A thread that COM already holds in a
// multi-threaded apartment stays in it.
//
// Nothing enters it at start-up: under Wine, initialising COM costs a program's start-up tens
// of milliseconds, and most runs never call the shell.
void EnterShellApartment();

// Leaves the apartment that EnterShellApartment entered on the calling thread; does nothing if
// it entered none. CWinApp::Run calls it as the program ends.
void LeaveShellApartment();

}  // namespace zendral
