#!/usr/bin/env bash
# Start-up to the first painted window: the program against bare Win32 dialog programs built
# the same way (mingw-w64, static, Release): one with only a tab control, one showing the same
# templates as the program (main window and Values page) without the framework, and that one
# again starting Windows Sockets as the program does (the floor of its start-up). All under Wine
# on a virtual display, runs interleaved. Usage: bench/startup/run.sh [RUNS]   (default 20)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
runs="${1:-20}"
scripts/deps.sh build windows gui
cmake --preset windows >/dev/null
cmake --build --preset windows -j2 --target Zendral
cmake -S bench/startup -B build/startup --toolchain "$PWD/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/startup -j2
# A prefix of its own: a wineserver shared with tests running meanwhile would skew the times.
export WINEPREFIX="$PWD/build/startup/wineprefix" WINEDEBUG=-all
scripts/wine-prefix unmanaged
ls -l build/windows/app/Zendral.exe build/startup/bare_dialog*.exe | awk '{print $5, $9}'
measure() {
    wineserver -p
    trap 'wineserver -k 2>/dev/null || true' EXIT
    scripts/wine-run cmd /c exit >/dev/null 2>&1 || true
    scripts/wine-run build/startup/startup_launcher.exe "$1" \
        "$(winepath -w build/windows/app/Zendral.exe)" \
        "$(winepath -w build/startup/bare_dialog_sockets.exe)" \
        "$(winepath -w build/startup/bare_dialog_pages.exe)" \
        "$(winepath -w build/startup/bare_dialog.exe)"
}
export -f measure
scripts/with-xvfb bash -c "measure $runs"
