#!/usr/bin/env bash
# Builds and runs every test: the Windows program and all its tests (the deal calculation's among
# them) under Wine, built by mingw-w64's GCC; the deal calculation natively with sanitizers and
# again built by clang, optimised; 30 seconds of fuzzing the number text functions; the Windows
# program built again by clang, and the tests where two compilers can give different figures (the
# deal calculation's and the pages that show them) run with it; then the release: that it is
# reproducible, and its packages' install and uninstall round trip.
#
# The tests under Wine spend most of their time waiting on windows, so they run side by side with
# the builds, which get the processor only when the tests do not need it: the GCC build's Windows
# tests, two at a time, each in a Wine session and on a display of its own
# (scripts/with-wine-slots), then in the same slots the clang build's (built first for this), and
# the release's round trip in a session and on a display of its own.
# Each stage's output is shown whole when it ends, with its time; a failed stage fails the run,
# after every other stage has run.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
jobs=$(nproc 2>/dev/null || echo 2)
started=$SECONDS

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

logs=build/test-logs
rm -rf "$logs"
mkdir -p "$logs"
failed=()

# Runs stage $1 (its title $2) in the foreground: its output, then its time.
stage() {
    local name=$1 title=$2 from=$SECONDS
    shift 2
    echo "== $title"
    # In the background and waited for, so that a failing command ends the stage (set -e does not
    # hold in a command whose status is tested).
    ("$@" 2>&1 | tee "$logs/$name.log") &
    wait $! || failed+=("$title")
    echo "-- $name: $((SECONDS - from)) s (at $((SECONDS - started)) s)"
}
# Starts stage $1 (its title $2) in the background, its output kept for finish_stage.
declare -A stage_pid stage_title stage_from
start_stage() {
    local name=$1
    stage_title[$name]=$2
    stage_from[$name]=$SECONDS
    shift 2
    # The time it ended, for finish_stage, which may wait for it only later.
    (
        trap 'echo "$SECONDS" >"$logs/$name.end"' EXIT
        "$@"
    ) >"$logs/$name.log" 2>&1 &
    stage_pid[$name]=$!
}
# Waits for background stage $1 and shows its output and time.
finish_stage() {
    local name=$1 result=0
    wait "${stage_pid[$name]}" || result=$?
    echo "== ${stage_title[$name]}"
    cat "$logs/$name.log"
    [[ $result -eq 0 ]] || failed+=("${stage_title[$name]}")
    local ended
    ended=$(cat "$logs/$name.end" 2>/dev/null || echo "$SECONDS")
    echo "-- $name: $((ended - stage_from[$name])) s (ended at $((ended - started)) s)"
}
# The builds that run beside the tests under Wine yield the processor to them.
low() { nice -n 15 "$@"; }

format() { git ls-files -- '*.cpp' '*.h' | xargs -r clang-format --dry-run --Werror; }

windows_build() {
    cmake --preset windows >/dev/null
    cmake --build --preset windows -j "$jobs"
}
windows_tests() {
    . scripts/wine-env
    scripts/with-wine-slots ctest --preset windows-two-at-a-time
}

native() {
    cmake --preset native >/dev/null
    low cmake --build --preset native -j "$jobs"
    low ctest --preset native -j "$jobs"
}
native_clang() {
    cmake --preset native-clang -DZENDRAL_ARCH="$arch" >/dev/null
    low cmake --build --preset native-clang -j "$jobs"
    low ctest --preset native-clang -j "$jobs"
}
fuzz() {
    cmake --preset fuzz >/dev/null
    low cmake --build --preset fuzz -j "$jobs"
    # New inputs collect in build/fuzz/corpus from run to run; the seeds stay as committed.
    mkdir -p build/fuzz/corpus build/fuzz/findings
    if ! low build/fuzz/tests/fuzz/number_text_fuzzer -max_total_time=30 -timeout=10 \
        -print_final_stats=1 -artifact_prefix=build/fuzz/findings/ \
        build/fuzz/corpus tests/fuzz/corpus >build/fuzz/last-run.log 2>&1; then
        tail -n 40 build/fuzz/last-run.log >&2
        echo "The fuzzer found an input that breaks the number text functions: it is in" \
            "build/fuzz/findings/ (whole log: build/fuzz/last-run.log)." >&2
        return 1
    fi
    grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units)' build/fuzz/last-run.log
}
bench() {
    cmake --preset bench >/dev/null
    low cmake --build --preset bench -j "$jobs"
}

# What two compilers can make differ is the figures: the clang build runs the deal calculation's
# tests in the Windows C library, and the pages' tests that show the figures in the real window.
clang_tests=(calc_tests calc_differential_tests pages_tests)
windows_clang_build() {
    cmake --preset windows-clang -DZENDRAL_ARCH="$arch" >/dev/null
    low cmake --build --preset windows-clang -j "$jobs" --target Zendral "${clang_tests[@]}"
}
windows_clang_tests() {
    . scripts/wine-env
    local only
    only="^($(IFS='|'; echo "${clang_tests[*]}"))\$"
    scripts/with-wine-slots ctest --preset windows-clang-two-at-a-time -R "$only"
}
# The clang build's tests run in the same Wine prefixes as the GCC build's, so only once those
# tests and their Wine sessions have ended; meanwhile the native stages build. (The stage's time
# includes this wait.)
windows_clang_tests_after_gcc_tests() {
    while [[ ! -e $logs/windows-tests.end ]]; do sleep 1; done
    . scripts/wine-env
    local prefix
    for prefix in "$WINEPREFIX" "$WINEPREFIX-slot1"; do
        WINEPREFIX=$prefix timeout 60 wineserver -w 2>/dev/null || true
    done
    windows_clang_tests
}

stage format "format" format
stage windows-build "windows: the program and its tests, cross-compiled by mingw-w64's GCC" \
    windows_build
# The release, packed once here for its two checks.
stage package "package: the release packed" scripts/package.sh
start_stage windows-tests "windows: the GCC build's tests under Wine" windows_tests
start_stage round-trip "package: the release packages installed, started and uninstalled under Wine" \
    scripts/with-xvfb tests/package/round_trip.sh --packed
stage windows-clang-build "windows: the program cross-compiled by clang${arch:+ for $arch}" \
    windows_clang_build
start_stage windows-clang-tests "windows: the clang build's tests under Wine (${clang_tests[*]})" \
    windows_clang_tests_after_gcc_tests
stage native "native: deal calculation with AddressSanitizer and UndefinedBehaviorSanitizer" native
stage native-clang "native: deal calculation built by clang, optimised${arch:+ for $arch}" \
    native_clang
stage fuzz "native: fuzzing the number text functions for 30 seconds" fuzz
stage bench "native: benchmarks build" bench
stage reproducible \
    "package: the release built and packed again under another path gives the same bytes" \
    low tests/package/reproducible.sh --packed
finish_stage windows-tests
finish_stage windows-clang-tests
finish_stage round-trip

echo "== all stages: $((SECONDS - started)) s"
if [[ ${#failed[@]} -gt 0 ]]; then
    # The failures again, last, where a log cut short in the middle still shows them: each
    # failed check with the lines that say what it found, and each failed test's name.
    for log in "$logs"/*.log; do
        awk '/: Failure$/ { left = 12 } left > 0 { print; left--; next } /^\[  FAILED  \]/ { print }' \
            "$log" | head -n 80 | sed "s|^|$(basename "$log" .log): |" >&2
    done
    printf 'FAILED: %s\n' "${failed[@]}" >&2
    exit 1
fi
