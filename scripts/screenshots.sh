#!/usr/bin/env bash
# Takes pictures of the program's two tabs and its help for the README, in the visual style (Wine's
# "Light"): docs/values.png, docs/help.png and docs/about.png at 96 DPI, and
# docs/values-144dpi.png at 144 DPI; and with the visual style off, the classic look:
# docs/values-classic.png at 96 DPI and docs/values-classic-144dpi.png at 144 DPI.
# Runs the program under Wine on its own virtual display (Xvfb), types a deal (20000 price,
# 2000 down, 8 % tax, 36 months, 7 %, 10000 residual) into the Values tab, presses F1 in a field
# and closes the help window again, switches to the About tab through the system menu's About
# entry, and crops each picture to the window (the help picture to both windows). The display is
# as large as a common desktop's, so that the help window opens beside the main window.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/deps.sh build windows screenshots
cmake --preset windows >/dev/null
cmake --build --preset windows -j2 --target Zendral
cmake --build --preset windows -j2 --target window_tool
# A prefix of its own, so that tests running meanwhile neither disturb nor are disturbed.
export WINEPREFIX="$PWD/build/screenshots/wineprefix"
. scripts/wine-env
scripts/wine-prefix unmanaged
mkdir -p docs

# The program's pictures at the prefix's DPI: the Values tab with the deal typed in, written to
# $1; the help window beside it, written to $2, and the About tab, written to $3, when given.
pictures() {
    local tool=build/windows/scripts/window_tool.exe caption=Quorvane help="Quorvane Help"
    scripts/wine-run build/windows/app/Zendral.exe &
    local program=$!
    scripts/wine-run "$tool" wait "$caption"
    # The pointer off the window, so that no hover state shows.
    read -r x y w h < <(scripts/wine-run "$tool" rect "$caption" | tr -d '\r')
    shoot() {
        sleep 0.5  # let the last paint reach the X server
        import -window root -crop "${3:-$w}x${4:-$h}+${1:-$x}+${2:-$y}" +repage "$5"
        echo "wrote $5"
    }
    scripts/wine-run "$tool" type "$caption" 20000 2000 8 36 7 "" 10000
    shoot "" "" "" "" "$1"
    if [[ -n "${2:-}" ]]; then
        scripts/wine-run "$tool" help "$caption"
        scripts/wine-run "$tool" wait "$help"
        local hx hy hw hh
        read -r hx hy hw hh < <(scripts/wine-run "$tool" rect "$help" | tr -d '\r')
        # Both windows: from the leftmost edge to the rightmost, the topmost to the lowest.
        local left=$((x < hx ? x : hx)) top=$((y < hy ? y : hy))
        local right=$((x + w > hx + hw ? x + w : hx + hw))
        local bottom=$((y + h > hy + hh ? y + h : hy + hh))
        shoot "$left" "$top" $((right - left)) $((bottom - top)) "$2"
        scripts/wine-run "$tool" close "$help"
    fi
    if [[ -n "${3:-}" ]]; then
        scripts/wine-run "$tool" about "$caption"
        shoot "" "" "" "" "$3"
    fi
    scripts/wine-run "$tool" close "$caption"
    wait "$program" || true
}
take_pictures() {
    wineserver -p
    trap 'wineserver -k 2>/dev/null || true' EXIT
    scripts/with-theme on scripts/with-dpi 96 bash -c \
        'pictures docs/values.png docs/help.png docs/about.png'
    scripts/with-theme on scripts/with-dpi 144 bash -c 'pictures docs/values-144dpi.png'
    scripts/with-theme off scripts/with-dpi 96 bash -c 'pictures docs/values-classic.png'
    scripts/with-theme off scripts/with-dpi 144 bash -c 'pictures docs/values-classic-144dpi.png'
}
export -f pictures take_pictures
ZENDRAL_XVFB_SCREEN=1920x1080x24 scripts/with-xvfb bash -c take_pictures
