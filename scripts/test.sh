#!/usr/bin/env bash
# Builds and runs every test: the deal calculation natively with sanitizers and again built by
# clang, optimised; 30 seconds of fuzzing the number text functions; then the Windows program and
# all its tests (the deal calculation's among them) under Wine, built by mingw-w64's GCC and again
# by clang; then the release: that it is reproducible, and its packages' install and uninstall
# round trip.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
jobs=$(nproc 2>/dev/null || echo 2)

scripts/deps.sh build clang windows gui bench package

# Where the CPU has FMA, the clang builds are for it (haswell and its other instructions too):
# were floating-point contraction ever turned back on, fused multiply-adds would change the
# figures and the tests would fail.
arch=""
cpu_flags=$(grep -m1 '^flags' /proc/cpuinfo 2>/dev/null || true)
if [[ -n "$cpu_flags" ]]; then
    arch=haswell
    for flag in fma avx2 bmi1 bmi2 movbe abm f16c; do
        [[ " ${cpu_flags#*:} " == *" $flag "* ]] || arch=""
    done
fi
if [[ -z "$arch" ]]; then
    echo "This CPU has no FMA (haswell's instructions): the clang builds are for the default CPU."
fi

echo "== format"
git ls-files -- '*.cpp' '*.h' | xargs -r clang-format --dry-run --Werror

echo "== native: deal calculation with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset native >/dev/null
cmake --build --preset native -j "$jobs"
ctest --preset native -j "$jobs"

echo "== native: deal calculation built by clang, optimised${arch:+ for $arch}"
cmake --preset native-clang -DZENDRAL_ARCH="$arch" >/dev/null
cmake --build --preset native-clang -j "$jobs"
ctest --preset native-clang -j "$jobs"

echo "== native: fuzzing the number text functions for 30 seconds"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
# New inputs collect in build/fuzz/corpus from run to run; the seeds stay as committed.
mkdir -p build/fuzz/corpus build/fuzz/findings
if ! build/fuzz/tests/fuzz/number_text_fuzzer -max_total_time=30 -timeout=10 \
    -print_final_stats=1 -artifact_prefix=build/fuzz/findings/ \
    build/fuzz/corpus tests/fuzz/corpus >build/fuzz/last-run.log 2>&1; then
    tail -n 40 build/fuzz/last-run.log >&2
    echo "The fuzzer found an input that breaks the number text functions: it is in" \
        "build/fuzz/findings/ (whole log: build/fuzz/last-run.log)." >&2
    exit 1
fi
grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units)' build/fuzz/last-run.log

echo "== native: benchmarks build"
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$jobs"

echo "== windows: cross-compiled program and its tests under Wine"
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"

echo "== windows: the same program cross-compiled by clang${arch:+ for $arch}"
cmake --preset windows-clang -DZENDRAL_ARCH="$arch" >/dev/null
cmake --build --preset windows-clang -j "$jobs"

. scripts/wine-env
scripts/wine-prefix unmanaged
run_windows_tests() {
    # One persistent wineserver for the whole run; each test would otherwise pay its start-up.
    wineserver -p
    trap 'wineserver -k 2>/dev/null || true' EXIT
    scripts/wine-run cmd /c exit >/dev/null 2>&1 || true
    # One at a time: the GUI tests share one display, and focus is a desktop-wide thing. Both
    # builds' tests run even when the first fail; either failing fails the run (this function runs
    # in a shell of its own, without the set -e above).
    local failed=0
    ctest --preset windows || failed=1
    echo "== windows: the clang build's tests under Wine"
    ctest --preset windows-clang || failed=1
    return "$failed"
}
export -f run_windows_tests
scripts/with-xvfb bash -c run_windows_tests

echo "== package: the release built and packed again under another path gives the same bytes"
tests/package/reproducible.sh

echo "== package: the release packages installed, started and uninstalled under Wine"
scripts/with-xvfb tests/package/round_trip.sh
