#!/usr/bin/env bash
# The release's round trip under Wine, in a prefix of its own (build/package-test/wineprefix):
# packs the release; checks the checksums, the zip and the installer's version information;
# then, installing and uninstalling silently (/S, /D=...):
# - installs into a folder; checks the files, the Start-menu shortcuts, the entry in the list of
#   installed programs and the uninstaller's version information;
# - starts the program through its shortcut; while it runs, the installer and the uninstaller
#   fail and change nothing;
# - once it is closed, installs again without /D=: into the same folder, the prefix as before;
# - installs into another folder: the first copy goes;
# - a stray copy's uninstaller removes that copy only;
# - uninstalls, and checks that the prefix's files under drive_c and its registry are as they
#   were before the first install.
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
# Where the third install moves it, and where a stray copy of it goes.
elsewhere='C:\Program Files\Zendral Elsewhere'
elsewhere_unix="drive_c/Program Files/Zendral Elsewhere"
stray='C:\Program Files\Zendral Stray'
stray_unix="drive_c/Program Files/Zendral Stray"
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
cmake --build --preset windows --target window_tool >/dev/null
tool=$root/build/windows/bench/startup/window_tool.exe

export WINEPREFIX=$work/wineprefix
. scripts/wine-env
# A HOME of this test's own for whatever Wine writes there.
export HOME=$work/home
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
# The snapshots $1 and $2 are the same, or the run fails saying what $3 changed.
same_snapshots() {
    local part differ=0
    for part in files system.reg user.reg userdef.reg; do
        if ! diff -U0 "$work/$1.$part" "$work/$2.$part" >"$work/$2.diff.$part"; then
            echo "round trip: $3 changed $part:" >&2
            grep '^[-+][^-+]' "$work/$2.diff.$part" | head -40 >&2
            differ=1
        fi
    done
    [[ $differ -eq 0 ]] || fail "$3 changed the prefix"
}

setup_path=$(timeout 60 winepath -w "$setup")
# Runs the installer silently with the arguments given (/D=... unquoted, as NSIS takes it: cmd
# passes it on as written); returns its exit code.
install() { run cmd /c "$setup_path /S $*"; }

# Explorer's Details tab of the installer and of its uninstaller: the strings of their version
# resource, as stored (UTF-16).
check_version_information() {
    local key expected value
    while IFS='|' read -r key expected; do
        value=$(strings -el "$1" | grep -m1 -A1 -xF "$key" | tail -n +2)
        [[ $value == "$expected" ]] || fail "${1##*/}: $key is \"$value\", not \"$expected\""
    done <<END
ProductName|Zendral
ProductVersion|$version
FileVersion|$version
FileDescription|Zendral $version Setup
CompanyName|Quorvane Project
LegalCopyright|Copyright (C) 2026 Quorvane Project
END
}

uninstall_key='[Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zendral]'
description="Lease-versus-loan calculator"
# The one copy, in the folder $1 (as Windows names it; $2 in the prefix): its files, the program
# the one built; the Start-menu shortcuts to it and to its uninstaller; its entry in the list of
# installed programs, in the 64-bit registry view, every value; and the version information of
# its uninstaller.
check_installed() {
    local folder=$1 folder_unix=$WINEPREFIX/$2 files shortcuts
    files=$(find "$folder_unix" -mindepth 1 -printf '%P\n' | LC_ALL=C sort | tr '\n' ' ')
    [[ $files == "Uninstall.exe Zendral.exe readme.txt " ]] || fail "installed files: $files"
    cmp -s "$folder_unix/Zendral.exe" build/windows/app/Zendral.exe ||
        fail "the installed Zendral.exe is not the one built"

    shortcuts=$(find "$WINEPREFIX/$menu_unix" -mindepth 1 -printf '%P\n' | LC_ALL=C sort | tr '\n' '|')
    [[ $shortcuts == "Uninstall Zendral.lnk|Zendral.lnk|" ]] ||
        fail "Start-menu shortcuts: $shortcuts"
    grep -qaF "$folder\\Zendral.exe" "$WINEPREFIX/$menu_unix/Zendral.lnk" ||
        fail "the shortcut Zendral does not lead to $folder\\Zendral.exe"
    strings -el "$WINEPREFIX/$menu_unix/Zendral.lnk" | grep -qxF "$description" ||
        fail "the shortcut Zendral is not described as \"$description\""
    grep -qaF "$folder\\Uninstall.exe" "$WINEPREFIX/$menu_unix/Uninstall Zendral.lnk" ||
        fail "the shortcut Uninstall Zendral does not lead to $folder\\Uninstall.exe"

    local esc=${folder//\\/\\\\} bytes=0 file size
    for file in "$folder_unix"/*; do bytes=$((bytes + $(stat -c %s "$file"))); done
    flat_registry "$WINEPREFIX/system.reg" | grep -F "$uninstall_key	" | cut -f2 |
        LC_ALL=C sort >"$work/entry.reg"
    size=$(sed -n 's/^"EstimatedSize"=dword:\([0-9a-f]*\)$/\1/p' "$work/entry.reg")
    [[ -n $size && $((16#$size)) -eq $((bytes / 1024)) ]] ||
        fail "EstimatedSize is ${size:-missing} (hex), not the files' $((bytes / 1024)) KB"
    LC_ALL=C sort >"$work/entry.expected" <<END
"Contact"="ada@quorvane.example"
"DisplayIcon"="$esc\\\\Zendral.exe"
"DisplayName"="Zendral"
"DisplayVersion"="$version"
"EstimatedSize"=dword:$size
"HelpLink"="http://www.quorvane.example/"
"InstallLocation"="$esc"
"NoModify"=dword:00000001
"NoRepair"=dword:00000001
"Publisher"="Quorvane Project"
"StartMenu"="Zendral"
"UninstallString"="\\"$esc\\\\Uninstall.exe\\""
"URLInfoAbout"="http://www.quorvane.example/"
"URLUpdateInfo"="http://www.quorvane.example/"
END
    diff -u "$work/entry.expected" "$work/entry.reg" >&2 ||
        fail "the entry in the list of installed programs is not as expected"
    check_version_information "$folder_unix/Uninstall.exe"
}

check_version_information "$setup"

# Wine starts the prefix as Windows boots: pending deletions from earlier runs are done.
run cmd /c exit
snapshot before

echo "install: $setup /S /D=$target"
start=$(now)
install "/D=$target" || fail "the installer failed"
echo "install took $(since "$start") s"
settle
check_installed "$target" "$target_unix"
echo "installed: files, shortcuts, the entry and version information as expected"
snapshot installed

# While the program runs, neither the installer nor the uninstaller changes anything: each ends
# with an error. The uninstaller runs in place (_?=), so that the exit code is its own: run as it
# is, it hands over to a copy of itself in %TEMP% and returns 0 at once.
run start "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Zendral\\Zendral.lnk"
run "$tool" wait "$caption" || fail "the installed program showed no window captioned $caption"
echo "the installed program showed its window \"$caption\"; installing and uninstalling meanwhile"
# NSIS installers and uninstallers end with 2 when their script aborts: that exit code, and no
# other failure (one to start the program, say), is the refusal.
code=0
install || code=$?
[[ $code -eq 2 ]] || fail "the installer ended with $code while the program ran, not 2"
# NSIS takes _?= unquoted, even with blanks in it; the uninstaller is named without its folder,
# which would need quotes that Wine passes on to cmd escaped.
code=0
run cmd /c "cd /d $target && Uninstall.exe /S _?=$target" || code=$?
[[ $code -eq 2 ]] || fail "the uninstaller ended with $code while the program ran, not 2"
run "$tool" close "$caption"
snapshot refused
same_snapshots installed refused "installing and uninstalling while the program ran"
echo "while the program ran, the installer and the uninstaller failed and changed nothing"

# Closed, it installs again: without /D=, into the folder of the first install, leaving the
# prefix as that did.
echo "install again: $setup /S"
install || fail "the second install failed"
snapshot again
same_snapshots installed again "installing again into the remembered folder"
echo "installed again into $target: one copy, one entry, as before"

# Installed into another folder, the copy in the first goes, and its entry with it.
echo "install elsewhere: $setup /S /D=$elsewhere"
install "/D=$elsewhere" || fail "the install into $elsewhere failed"
settle
[[ ! -e $WINEPREFIX/$target_unix ]] || fail "the copy in $target is still there"
check_installed "$elsewhere" "$elsewhere_unix"
echo "installed into $elsewhere: the copy in $target is gone"
snapshot moved

# A copy that is not the installed one (copied here by hand) uninstalls its own files only: the
# entry and the shortcuts stay with the installed copy.
cp -r "$WINEPREFIX/$elsewhere_unix" "$WINEPREFIX/$stray_unix"
run "$stray\\Uninstall.exe" /S || fail "the uninstaller of a stray copy failed"
settle
run cmd /c exit
snapshot stray
same_snapshots moved stray "uninstalling a stray copy"
echo "a stray copy's uninstaller removed that copy only"

echo "uninstall: $elsewhere\\Uninstall.exe /S"
start=$(now)
# It copies itself to %TEMP% and runs from there, returning at once: settle waits for the copy.
run "$elsewhere\\Uninstall.exe" /S || fail "the uninstaller failed"
settle
echo "uninstall took $(since "$start") s"
# The uninstaller's copy of itself in %TEMP% is deleted at the next Windows start: Wine does
# that when it starts the prefix again.
run cmd /c exit
snapshot after
same_snapshots before after "installing and uninstalling"
echo "uninstalled: the prefix's files and registry are as before the install"
