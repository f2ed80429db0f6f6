#!/usr/bin/env bash
# Builds and runs every test: the deal calculation natively with sanitizers, then the Windows
# program and all its tests (the deal calculation's among them) under Wine, then the release
# packages' install and uninstall round trip.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
jobs=$(nproc 2>/dev/null || echo 2)

scripts/deps.sh build windows gui bench package

echo "== format"
git ls-files -- '*.cpp' '*.h' | xargs -r clang-format --dry-run --Werror

echo "== native: deal calculation with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset native >/dev/null
cmake --build --preset native -j "$jobs"
ctest --preset native -j "$jobs"

echo "== native: benchmarks build"
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$jobs"

echo "== windows: cross-compiled program and its tests under Wine"
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"

export WINEPREFIX="$PWD/build/windows/wineprefix" WINEARCH=win64 WINEDEBUG=-all
scripts/wine-prefix unmanaged
run_windows_tests() {
    # One persistent wineserver for the whole run; each test would otherwise pay its start-up.
    wineserver -p
    trap 'wineserver -k 2>/dev/null || true' EXIT
    scripts/wine-run cmd /c exit >/dev/null 2>&1 || true
    # One at a time: the GUI tests share one display, and focus is a desktop-wide thing.
    ctest --preset windows
}
export -f run_windows_tests
scripts/with-xvfb bash -c run_windows_tests

echo "== package: the release packages installed, started and uninstalled under Wine"
scripts/with-xvfb tests/package/round_trip.sh
