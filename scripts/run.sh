#!/usr/bin/env bash
# Builds the Windows program and starts it (under Wine on Linux).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
jobs=$(nproc 2>/dev/null || echo 2)
scripts/deps.sh build windows
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs" --target Zendral
exe="$PWD/build/windows/app/Zendral.exe"
if [[ -z "${DISPLAY:-}" ]]; then
    cat >&2 <<MSG
Built $exe, but there is no display to show its window on (DISPLAY is not set).
Run this command from a desktop session, or give it a virtual display:
    scripts/deps.sh gui && scripts/with-xvfb scripts/run.sh
MSG
    exit 1
fi
export WINEPREFIX="$PWD/build/windows/wineprefix"
scripts/wine-prefix
exec scripts/wine-run "$exe"
