#!/usr/bin/env bash
# Builds the Windows program on Linux and starts it under Wine, on the desktop you run it from.
# It needs a Debian-like system: what it lacks (mingw-w64, Wine, Wine's fonts) comes from
# Debian's packages through apt (scripts/deps.sh). On Windows there is nothing to run this for:
# start build/windows/app/Zendral.exe, or the installer, directly.
#
# The program gets a Wine prefix of its own (build/run/wineprefix) whose windows are managed:
# the desktop's window manager moves the window, lists it in alt-tab and the taskbar, and
# minimises it. The tests' prefix keeps unmanaged windows for Xvfb.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
case "$(uname -s)" in
    Linux) ;;
    *)
        echo "run.sh builds and runs the program under Wine on Linux (Debian's packages)." \
            "On Windows, start Zendral.exe or the installer directly." >&2
        exit 1
        ;;
esac
jobs=$(nproc 2>/dev/null || echo 2)
# Says what to install, and how, where apt-get is missing.
scripts/deps.sh build windows
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs" --target Zendral
exe="$PWD/build/windows/app/Zendral.exe"
if [[ -z "${DISPLAY:-}" ]]; then
    cat >&2 <<MSG
Built $exe, but there is no display to show its window on (DISPLAY is not set).
Run this command from a desktop session, or give it a virtual one:
    scripts/deps.sh gui && scripts/with-xvfb scripts/run.sh
MSG
    exit 1
fi
export WINEPREFIX="$PWD/build/run/wineprefix"
scripts/wine-prefix managed
exec scripts/wine-run "$exe"
