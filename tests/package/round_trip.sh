#!/usr/bin/env bash
# The release's round trip under Wine, in a prefix of its own (build/package-test/wineprefix):
# packs the release; checks the checksums and the zip; installs silently into a folder (/S /D=...); checks the
# files, the Start-menu shortcut and the Add/Remove Programs entry; starts the program through
# its shortcut and waits for its window; uninstalls silently; and checks that the prefix's
# files under drive_c and its registry are as they were before the install.
# Needs a display:   scripts/with-xvfb tests/package/round_trip.sh
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
root=$PWD
work=$root/build/package-test
caption=Quorvane
# Not the default folder, with a space; in a folder that exists, as Program Files does (the
# installer would create missing parents, and leave them: they may hold the user's files then).
target='C:\Program Files\Zendral Test'
target_unix="drive_c/Program Files/Zendral Test"
menu_unix="drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Zendral"

fail() { echo "round trip: FAILED: $*" >&2; exit 1; }
now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.1f", b - a }'; }

scripts/package.sh >/dev/null
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' build/windows/CPackConfig.cmake)
zip=build/packages/Zendral-$version-win64.zip
setup=build/packages/Zendral-$version-win64-setup.exe
[[ -f $zip && -f $setup ]] || fail "package.sh did not write $zip and $setup"
[[ $(find build/packages -mindepth 1 | wc -l) -eq 3 ]] ||
    fail "build/packages holds more than the two packages and SHA256SUMS"
# The checksums, as someone who downloaded the release checks them.
(cd build/packages && sha256sum --quiet -c SHA256SUMS) || fail "build/packages/SHA256SUMS does not match"
[[ $(cut -d' ' -f3 build/packages/SHA256SUMS | LC_ALL=C sort | tr '\n' ' ') == "${setup##*/} ${zip##*/} " ]] ||
    fail "SHA256SUMS does not list exactly the two packages"
echo "packages: $(stat -c %s "$zip") bytes $zip, $(stat -c %s "$setup") bytes $setup, checksums match"

# The zip: the program, byte for byte the one built, and the readme, in one folder.
listing=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
[[ $listing == "Zendral-$version-win64/Zendral.exe Zendral-$version-win64/readme.txt " ]] ||
    fail "the zip holds: $listing"
unzip -p "$zip" "Zendral-$version-win64/Zendral.exe" | cmp -s - build/windows/app/Zendral.exe ||
    fail "the zip's Zendral.exe is not the one built"
# The installer's default folder is the 64-bit Program Files.
# shellcheck disable=SC2016  # the NSIS variable, as written in the script
grep -qxF '  InstallDir "$PROGRAMFILES64\Zendral"' \
    build/windows/packages/_CPack_Packages/win64/NSIS/project.nsi ||
    fail "the installer's default folder is not \$PROGRAMFILES64\\Zendral"

# The window tool that waits for the program's window and closes it.
cmake -S bench/startup -B build/startup --toolchain "$root/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/startup --target window_tool >/dev/null
tool=$root/build/startup/window_tool.exe

export WINEPREFIX=$work/wineprefix WINEARCH=win64 WINEDEBUG=-all
# Wine's winemenubuilder writes a menu entry into $HOME for every shortcut: off, and a HOME
# of this test's own for whatever else Wine writes there.
export HOME=$work/home WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mkdir -p "$HOME"
wineserver -k 2>/dev/null || true
# Traces of the program that an interrupted or failed run left in the prefix would be in the
# "before" picture too, and hide the same leftovers now: start over with a fresh prefix.
if [[ -d $WINEPREFIX/drive_c ]] &&
    { grep -qiE 'zendral|quorvane' "$WINEPREFIX"/*.reg ||
        [[ -n $(find "$WINEPREFIX/drive_c" \( -iname '*zendral*' -o -name '~nsu*' \) \
            -print -quit) ]]; }; then
    echo "round trip: starting over with a fresh prefix (an earlier run left traces in it)"
    rm -rf "$WINEPREFIX"
fi
timeout 120 scripts/wine-prefix || fail "could not make the Wine prefix $WINEPREFIX"
trap 'wineserver -k 2>/dev/null || true' EXIT

# Every Wine program here runs for at most a minute.
run() { timeout 60 wine "$@"; }

# Waits until every Wine process of the prefix has ended and the registry is saved to disk.
settle() { timeout 60 wineserver -w || fail "Wine's processes did not end within 60 s"; }
# One line per value, prefixed by its key; continuation lines joined, key timestamps dropped.
flat_registry() {
    sed -e ':a' -e '/\\$/{N;s/\\\n *//;ba}' "$1" |
        awk '/^\[/ { key = $0; sub(/\] [0-9]+$/, "]", key); print key; next }
             /^[@"]/ { print key "\t" $0 }'
}
# What Wine itself rewrites on every start: the display and monitor devices it enumerates and
# the network cards' key.
wine_churn='^\[System\\\\CurrentControlSet\\\\Control\\\\Class\\\\\{4d36e968-e325-11ce-bfc1-08002be10318\}|^\[System\\\\CurrentControlSet\\\\Control\\\\Class\\\\\{4d36e96e-e325-11ce-bfc1-08002be10318\}|^\[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion\\\\NetworkCards\]'
snapshot() {
    settle
    (cd "$WINEPREFIX/drive_c" && find . -printf '%y %p\n' | LC_ALL=C sort) >"$work/$1.files"
    for hive in system user userdef; do
        flat_registry "$WINEPREFIX/$hive.reg" | grep -viE "$wine_churn" | LC_ALL=C sort \
            >"$work/$1.$hive.reg"
    done
}
# Wine starts the prefix as Windows boots: pending deletions from earlier runs are done.
run cmd /c exit
snapshot before

echo "install: $setup /S /D=$target"
start=$(now)
# NSIS takes /D= unquoted, as the rest of the command line: cmd passes it on as written.
run cmd /c "$(timeout 60 winepath -w "$setup") /S /D=$target" || fail "the installer failed"
echo "install took $(since "$start") s"
settle

# The files: the program (the one built), its readme and the uninstaller; nothing else.
installed=$(find "$WINEPREFIX/$target_unix" -mindepth 1 -printf '%P\n' | LC_ALL=C sort | tr '\n' ' ')
[[ $installed == "Uninstall.exe Zendral.exe readme.txt " ]] || fail "installed files: $installed"
cmp -s "$WINEPREFIX/$target_unix/Zendral.exe" build/windows/app/Zendral.exe ||
    fail "the installed Zendral.exe is not the one built"
# The shortcut leads to the installed program.
grep -qaF "$target\\Zendral.exe" "$WINEPREFIX/$menu_unix/Zendral.lnk" ||
    fail "no Start-menu shortcut to $target\\Zendral.exe"
# The Add/Remove Programs entry, in the 64-bit registry view.
flat_registry "$WINEPREFIX/system.reg" >"$work/installed.reg"
uninstall_key='[Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zendral]'
esc=${target//\\/\\\\}
for value in '"DisplayName"="Zendral"' "\"DisplayVersion\"=\"$version\"" \
    '"Publisher"="Quorvane Project"' "\"UninstallString\"=\"\\\"$esc\\\\Uninstall.exe\\\"\"" \
    "\"DisplayIcon\"=\"$esc\\\\Zendral.exe\""; do
    grep -qxF "$uninstall_key	$value" "$work/installed.reg" ||
        fail "the uninstall entry lacks $value"
done
echo "installed: files, shortcut and uninstall entry as expected"

# The installed program, started through its shortcut, shows its window; closed, it ends.
run start "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Zendral\\Zendral.lnk"
run "$tool" wait "$caption" || fail "no window captioned $caption"
run "$tool" close "$caption"
settle
echo "the installed program showed its window \"$caption\""

echo "uninstall: $target\\Uninstall.exe /S"
start=$(now)
# It copies itself to %TEMP% and runs from there, returning at once: settle waits for the copy.
run "$target\\Uninstall.exe" /S || fail "the uninstaller failed"
settle
echo "uninstall took $(since "$start") s"
# The uninstaller's copy of itself in %TEMP% is deleted at the next Windows start: Wine does
# that when it starts the prefix again.
run cmd /c exit
snapshot after

leftovers=0
for part in files system.reg user.reg userdef.reg; do
    if ! diff -U0 "$work/before.$part" "$work/after.$part" >"$work/leftover.$part"; then
        echo "round trip: left behind or changed in $part:" >&2
        grep '^[-+][^-+]' "$work/leftover.$part" | head -40 >&2
        leftovers=1
    fi
done
[[ $leftovers -eq 0 ]] || fail "the uninstall did not restore the prefix"
echo "uninstalled: the prefix's files and registry are as before the install"
