#!/usr/bin/env bash
# Start-up to the first painted window: the program against a bare Win32 dialog program built
# the same way (mingw-w64, static, Release), both under Wine on a virtual display, runs
# interleaved. Usage: bench/startup/run.sh [RUNS]   (default 20)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
runs="${1:-20}"
scripts/deps.sh build windows gui
cmake --preset windows >/dev/null
cmake --build --preset windows -j2 --target Zendral
cmake -S bench/startup -B build/startup --toolchain "$PWD/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/startup -j2
export WINEPREFIX="$PWD/build/windows/wineprefix" WINEDEBUG=-all
scripts/wine-prefix
ls -l build/windows/app/Zendral.exe build/startup/bare_dialog.exe | awk '{print $5, $9}'
measure() {
    wineserver -p
    trap 'wineserver -k 2>/dev/null || true' EXIT
    scripts/wine-run cmd /c exit >/dev/null 2>&1 || true
    scripts/wine-run build/startup/startup_launcher.exe "$1" \
        "$(winepath -w build/windows/app/Zendral.exe)" "$(winepath -w build/startup/bare_dialog.exe)"
}
export -f measure
scripts/with-xvfb bash -c "measure $runs"
