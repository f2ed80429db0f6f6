#!/usr/bin/env bash
# Start-up to the first painted window: the program against bare Win32 dialog programs built
# the same way (mingw-w64, static, Release): one with only a tab control, one showing the same
# templates as the program (main window and Values page) without the framework, and that one
# again starting Windows Sockets as the program does (the floor of its start-up). All under Wine
# on a virtual display, the programs' runs interleaved.
#
#   bench/startup/run.sh [--cold] [RUNS [OTHER.exe...]]
#
# Without --cold, every run is in one Wine session, warmed up; with it, every start is in a
# freshly started Wine session, as a person's first start (slower, and noisier). RUNS defaults
# to 20. OTHER.exe, say another build of the program, is measured alongside.
#
# Last, for each program, the median of its runs' ratios to the floor's run of the same round.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
cold=""
if [[ ${1:-} == --cold ]]; then
    cold=--cold
    shift
fi
runs="${1:-20}"
others=("${@:2}")
scripts/deps.sh build windows gui
cmake --preset windows >/dev/null
cmake --build --preset windows -j2 --target Zendral bare_dialog bare_dialog_pages \
    bare_dialog_sockets startup_launcher
export bench=build/windows/bench/startup  # also for the measuring shell below
# A prefix of its own: a wineserver shared with tests running meanwhile would skew the times.
export WINEPREFIX="$PWD/build/startup/wineprefix"
. scripts/wine-env
scripts/wine-prefix unmanaged
programs=(build/windows/app/Zendral.exe "${others[@]}" "$bench/bare_dialog_sockets.exe"
    "$bench/bare_dialog_pages.exe" "$bench/bare_dialog.exe")
ls -l "${programs[@]}" | awk '{print $5, $9}'

# A Wine session of the prefix's own, started and booted.
start_wine() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    wineserver -p
    scripts/wine-run cmd /c exit >/dev/null 2>&1 || true
}
# Runs the launcher on the programs given; its summary, then a "program: runs..." line each.
measure() {
    set -eo pipefail
    local runs=$1 cold=$2 program run
    shift 2
    local paths=()
    for program in "$@"; do paths+=("$(winepath -w "$program")"); done
    trap 'wineserver -k 2>/dev/null || true' EXIT
    if [[ -z $cold ]]; then
        start_wine
        scripts/wine-run "$bench/startup_launcher.exe" "$runs" "${paths[@]}"
        return
    fi
    # One start a session; each start's "program: ms" line, gathered by program. A start that
    # shows no window ends the measurement: the rounds would no longer pair up.
    local line
    for run in $(seq "$runs"); do
        for program in "${paths[@]}"; do
            start_wine
            line=$(scripts/wine-run "$bench/startup_launcher.exe" --cold 1 "$program" |
                tail -n 1) || { echo "run.sh: $program did not start in round $run" >&2; exit 1; }
            echo "$line"
        done
    done | tr -d '\r' | awk -F': ' '
        !($1 in runs) { order[++n] = $1 }
        { runs[$1] = runs[$1] " " $2 }
        END { for (i = 1; i <= n; ++i) print order[i] ":" runs[order[i]] }'
}
export -f measure start_wine
result=build/startup/last-run.txt
# shellcheck disable=SC2016  # for the inner shell
scripts/with-xvfb bash -c 'measure "$@"' measure "$runs" "$cold" "${programs[@]}" | tr -d '\r' |
    tee "$result"
awk -F': ' '
    # The median of a[1..n] (sorts a).
    function median(a, n,    i, j, t) {
        for (i = 2; i <= n; ++i)
            for (j = i; j > 1 && a[j - 1] > a[j]; --j) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    /^[A-Z]:.*: [0-9]/ { name[++count] = $1; runs[count] = $2 }
    END {
        for (p = 1; p <= count; ++p) if (name[p] ~ /bare_dialog_sockets/) floor = p
        split(runs[floor], f, " ")
        print "median of the ratios of each run to bare_dialog_sockets.exe in the same round:"
        for (p = 1; p <= count; ++p) {
            n = split(runs[p], v, " ")
            for (i = 1; i <= n; ++i) ratio[i] = v[i] / f[i]
            printf "  %.3f  %s\n", median(ratio, n), name[p]
        }
    }' "$result"
