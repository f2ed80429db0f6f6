#!/usr/bin/env bash
# The release's round trip under Wine, in a prefix of its own (build/package-test/wineprefix):
# packs the release; checks the checksums, the zip and the installer's version information;
# then, installing and uninstalling silently (/S, /D=...) unless the pages are named:
# - installs for all users into a folder that holds another program's files (/D=, and later
#   through the pages as Browse... chooses it): into a folder "Zendral" in it, the other
#   program's files untouched; refuses a folder "Zendral" that holds a file it did not install;
#   checks the files, the list of them, the Start-menu shortcuts, the
#   remembered folders and the entry in the list of installed programs, and the uninstaller's
#   version information;
# - starts the program through its shortcut; while it runs, the installer (through its pages:
#   it says the program runs) and the uninstaller fail and change nothing; so does the installer
#   while another program holds the program's file open (through its pages: it says the file is
#   in use, not that the program runs) or its readme;
# - fails midway, a new file held by another program as it is moved into place: the installed
#   copy is put back;
# - installs again through its pages: into the same folder, which they offer, clearing what the
#   failure left, the prefix as before; the Finish page starts the program;
# - installs over an entry and Start-menu folder as an earlier build and the user left them:
#   one entry as a fresh install writes it, the shortcuts kept in the user's folder;
# - installs into another folder: the first copy goes;
# - a stray copy's uninstaller removes that copy only;
# - installs back while the copy elsewhere cannot be removed: installed, exit code 3;
# - refuses /D= folders that are not full paths with backslashes; fails midway where a replaced
#   file cannot be put back: exit code 4, and run again, it repairs; the uninstaller's pages,
#   while the program runs, say what stays installed;
# - upgrades with the installed files read-only; a refused install leaves them read-only;
# - installs, upgrades and uninstalls a copy for the current user only (/CurrentUser) beside it:
#   its own folder, entry and shortcuts, and nothing left after; neither kind of copy installs
#   into the other's folder; while both are installed, each copy's entry and shortcuts name its
#   kind ("Zendral (just for me)", "Zendral (all users)"), through an upgrade of each too, and the
#   users page names both copies with their own releases (that for all users of an earlier
#   release) and folders; with one uninstalled, the other is plain "Zendral" again; one that kept
#   its kind's name alone starts through its shortcut, and an upgrade makes it plain "Zendral";
# - installs through the pages without shortcuts, then upgrades silently: none come back;
# - uninstalls, the files read-only and what an interrupted upgrade left beside them, and checks
#   that the prefix's files under drive_c and its registry are as they were before the first
#   install; then installs into a folder whose parents setup makes, and uninstalls: as before;
# - installs for the current user, then for all users through the pages (the users page names the
#   copy for the current user): both named by their kinds; the copy for all users uninstalled,
#   the other is plain "Zendral" again and uninstalls, leaving nothing; a file of the user's own
#   in the folder of the copy uninstalled stays.
# Needs a display:   scripts/with-xvfb tests/package/round_trip.sh
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
root=$PWD
work=$root/build/package-test
caption=Quorvane
# A folder of another program's, with a space, that holds a readme.txt and an Uninstall.exe of
# its own: chosen for Zendral, it gets a folder "Zendral" in it, the installer's target here (not
# the default folder).
tools='C:\My Tools'
tools_unix="drive_c/My Tools"
target="$tools\\Zendral"
target_unix="$tools_unix/Zendral"
# Where a later install moves it (the default folder), and where a stray copy of it goes.
elsewhere='C:\Program Files\Zendral'
elsewhere_unix="drive_c/Program Files/Zendral"
stray='C:\Program Files\Zendral Stray'
stray_unix="drive_c/Program Files/Zendral Stray"
# Where the installer writes the new files before it moves them into place.
staging='~Zendral-setup.new'

fail() { echo "round trip: FAILED: $*" >&2; exit 1; }
mkdir -p "$work"
now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.1f", b - a }'; }

# --packed: build/packages already holds the release packed from this tree (scripts/test.sh).
[[ ${1:-} == --packed ]] || scripts/package.sh >/dev/null
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' build/windows/CPackConfig.cmake)
# The release: the version and the commit's date and time in UTC, from the time package.sh packed
# with.
commit_time=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
release=$version+$(date -u -d "@$commit_time" +%Y%m%d.%H%M%S)
zip=build/packages/Zendral-$release-win64.zip
setup=build/packages/Zendral-$release-win64-setup.exe
[[ -f $zip && -f $setup ]] || fail "package.sh did not write $zip and $setup"
[[ $(find build/packages -mindepth 1 | wc -l) -eq 3 ]] ||
    fail "build/packages holds more than the two packages and SHA256SUMS"
# The checksums, as someone who downloaded the release checks them.
(cd build/packages && sha256sum --quiet -c SHA256SUMS) || fail "build/packages/SHA256SUMS does not match"
[[ $(tr -d '\r' <build/packages/SHA256SUMS | cut -d' ' -f3 | LC_ALL=C sort | tr '\n' ' ') == "${setup##*/} ${zip##*/} " ]] ||
    fail "SHA256SUMS does not list exactly the two packages"
# Every line ends with CRLF, for Notepad on every Windows the release runs on.
[[ $(grep -c $'\r$' build/packages/SHA256SUMS) -eq 2 && $(wc -l <build/packages/SHA256SUMS) -eq 2 ]] ||
    fail "SHA256SUMS's lines do not all end with CRLF"
echo "packages: $(stat -c %s "$zip") bytes $zip, $(stat -c %s "$setup") bytes $setup, checksums match"

# The zip: the program, byte for byte the one built, and the readme, naming the release, in one
# folder.
listing=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
[[ $listing == "Zendral-$release-win64/Zendral.exe Zendral-$release-win64/readme.txt " ]] ||
    fail "the zip holds: $listing"
unzip -p "$zip" "Zendral-$release-win64/Zendral.exe" | cmp -s - build/windows/app/Zendral.exe ||
    fail "the zip's Zendral.exe is not the one built"
unzip -p "$zip" "Zendral-$release-win64/readme.txt" >"$work/readme.txt"
[[ $(head -n1 "$work/readme.txt") == "Zendral $release"$'\r' ]] ||
    fail "the readme's first line is \"$(head -n1 "$work/readme.txt")\", not \"Zendral $release\""
# How to check the download, on Windows 7 too: certutil for each of the two files, by name.
for file in "${setup##*/}" "${zip##*/}"; do
    grep -qxF "      certutil -hashfile $file SHA256"$'\r' "$work/readme.txt" ||
        fail "the readme does not say how to check $file with certutil"
done
# The default folder for all users is the 64-bit Program Files (MultiUser.nsh's setting); the
# one for the current user is checked below by installing there.
grep -qxF '  !define MULTIUSER_USE_PROGRAMFILES64' \
    build/windows/packages/_CPack_Packages/win64/NSIS/project.nsi ||
    fail "the installer's default folder for all users is not the 64-bit Program Files"

# The window tool that waits for the program's window and closes it, and the tool that holds
# files open and goes through the installer's pages.
cmake --build --preset windows --target window_tool setup_tool >/dev/null
tool=$root/build/windows/scripts/window_tool.exe
setup_tool=$root/build/windows/tests/bin/setup_tool.exe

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
# Runs the installer with its pages, through which setup_tool goes as someone who takes every
# default and cancels every message box; what they showed is in $work/pages.log. Returns the
# installer's exit code.
# With an argument, the folder page is given that folder, as Browse... gives it.
install_through_pages() {
    local installer code=0
    run "$setup" &
    installer=$!
    run "$setup_tool" wizard "Zendral Setup" "$@" | tr -d '\r' >"$work/pages.log" ||
        { wait "$installer" || true; fail "setup_tool could not go through the installer's pages"; }
    wait "$installer" || code=$?
    return "$code"
}
# The pages' log has the line $1, or the run fails saying what $2 did not show.
shown() {
    grep -qxF -- "$1" "$work/pages.log" || {
        sed 's/^/    /' "$work/pages.log" >&2
        fail "$2 did not show \"$1\""
    }
}
# Another program holds the file $2 (as Windows names it) open, the way setup_tool's command $1
# does, until release.
hold() {
    # Not through run(): $! must be timeout's own, for release() to end it.
    timeout 60 wine "$setup_tool" "$1" "$2" >"$work/hold.log" 2>&1 &
    holder=$!
    for _ in $(seq 100); do
        grep -q '^held' "$work/hold.log" && return
        kill -0 "$holder" 2>/dev/null || break
        sleep 0.1
    done
    fail "could not hold $2 open: $(cat "$work/hold.log")"
}
release() {
    kill "$holder" 2>/dev/null || true
    wait "$holder" 2>/dev/null || true
}

# Explorer's Details tab of the installer and of its uninstaller: the strings of their version
# resource, as stored (UTF-16).
check_version_information() {
    local key expected value
    while IFS='|' read -r key expected; do
        value=$(strings -el "$1" | grep -m1 -A1 -xF "$key" | tail -n +2)
        [[ $value == "$expected" ]] || fail "${1##*/}: $key is \"$value\", not \"$expected\""
    done <<END
ProductName|Zendral
ProductVersion|$release
FileVersion|$version
FileDescription|Zendral $release Setup
CompanyName|Quorvane Project
LegalCopyright|Copyright (C) 2026 Quorvane Project
END
}

# The Windows folders of each install mode, and where they are in the prefix.
windows_folder() { run cmd /c echo "%$1%" | tr -d '\r'; }
unix_path() { timeout 60 winepath -u "$1"; }
local_app_data=$(windows_folder LOCALAPPDATA)
common_menu=$(unix_path "$(windows_folder ProgramData)\\Microsoft\\Windows\\Start Menu\\Programs")
user_menu=$(unix_path "$(windows_folder APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs")

vendor_key='[Software\\Quorvane Project\\Zendral]'
uninstall_key='[Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zendral]'
description="Lease-versus-loan calculator"
# The one copy for $1 (AllUsers or CurrentUser), in the folder $2 (as Windows names it), with
# its shortcuts in the Start-menu folder $3, named $4 (Zendral unless given): its files, the
# program the one built; the shortcuts to it and to its uninstaller, and no other in that mode's
# Start menu; the remembered folders and the entry in the list of installed programs, in the
# mode's registry (the 64-bit view), every value; and the version information of its
# uninstaller.
check_installed() {
    local mode=$1 folder=$2 menu=$3 name=${4:-Zendral} folder_unix hive menu_root files shortcuts
    folder_unix=$(unix_path "$folder")
    case $mode in
        AllUsers) hive=system.reg menu_root=$common_menu ;;
        CurrentUser) hive=user.reg menu_root=$user_menu ;;
    esac
    files=$(find "$folder_unix" -mindepth 1 -printf '%P\n' | LC_ALL=C sort | tr '\n' ' ')
    [[ $files == "Uninstall.exe Uninstall.lst Zendral.exe readme.txt " ]] ||
        fail "installed files: $files"
    # The list of what the install wrote, which its uninstaller removes and no other file.
    files=$(tr -d '\r' <"$folder_unix/Uninstall.lst" | LC_ALL=C sort | tr '\n' ' ')
    [[ $files == "Uninstall.exe Uninstall.lst Zendral.exe readme.txt " ]] ||
        fail "Uninstall.lst lists: $files"
    cmp -s "$folder_unix/Zendral.exe" build/windows/app/Zendral.exe ||
        fail "the installed Zendral.exe is not the one built"

    shortcuts=$(cd "$menu_root" && find . -name '*.lnk' -printf '%P\n' | LC_ALL=C sort | tr '\n' '|')
    [[ $shortcuts == "$menu/Uninstall $name.lnk|$menu/$name.lnk|" ]] ||
        fail "Start-menu shortcuts ($mode): $shortcuts"
    grep -qaF "$folder\\Zendral.exe" "$menu_root/$menu/$name.lnk" ||
        fail "the shortcut $name does not lead to $folder\\Zendral.exe"
    strings -el "$menu_root/$menu/$name.lnk" | grep -qxF "$description" ||
        fail "the shortcut $name is not described as \"$description\""
    grep -qaF "$folder\\Uninstall.exe" "$menu_root/$menu/Uninstall $name.lnk" ||
        fail "the shortcut Uninstall $name does not lead to $folder\\Uninstall.exe"
    strings -el "$menu_root/$menu/Uninstall $name.lnk" | grep -qxF "/$mode" ||
        fail "the shortcut Uninstall $name does not pass /$mode"

    local esc=${folder//\\/\\\\} bytes=0 file size
    flat_registry "$WINEPREFIX/$hive" | grep -F "$vendor_key	" | cut -f2 >"$work/remembered.reg"
    diff -u - "$work/remembered.reg" >&2 <<END || fail "the remembered folders are not $folder, $menu"
@="$esc"
"Start Menu Folder"="$menu"
END
    for file in "$folder_unix"/*; do bytes=$((bytes + $(stat -c %s "$file"))); done
    flat_registry "$WINEPREFIX/$hive" | grep -F "$uninstall_key	" | cut -f2 |
        LC_ALL=C sort >"$work/entry.reg"
    size=$(sed -n 's/^"EstimatedSize"=dword:\([0-9a-f]*\)$/\1/p' "$work/entry.reg")
    [[ -n $size && $((16#$size)) -eq $((bytes / 1024)) ]] ||
        fail "EstimatedSize is ${size:-missing} (hex), not the files' $((bytes / 1024)) KB"
    LC_ALL=C sort >"$work/entry.expected" <<END
"Contact"="ada@quorvane.example"
"DisplayIcon"="$esc\\\\Zendral.exe"
"DisplayName"="$name"
"DisplayVersion"="$release"
"EstimatedSize"=dword:$size
"HelpLink"="http://www.quorvane.example/"
"InstallLocation"="$esc"
"NoModify"=dword:00000001
"NoRepair"=dword:00000001
"Publisher"="Quorvane Project"
"StartMenu"="$menu"
"UninstallString"="\\"$esc\\\\Uninstall.exe\\" /$mode"
"URLInfoAbout"="http://www.quorvane.example/"
"URLUpdateInfo"="http://www.quorvane.example/"
END
    diff -u "$work/entry.expected" "$work/entry.reg" >&2 ||
        fail "the entry in the list of installed programs is not as expected"
    check_version_information "$folder_unix/Uninstall.exe"
}

check_version_information "$setup"

# Whether the file has the read-only attribute, which Wine keeps as no write permission at all.
read_only() { [[ $(stat -c %A "$1") != *w* ]]; }
# Gives the files of the installed copy in the folder $1 (in the prefix) the read-only attribute.
make_read_only() { chmod a-w "$1"/Uninstall.exe "$1"/Uninstall.lst "$1"/Zendral.exe "$1"/readme.txt; }

# Another program's folder, with files of the names Zendral installs.
mkdir -p "$WINEPREFIX/$tools_unix"
echo "another program's readme" >"$WINEPREFIX/$tools_unix/readme.txt"
echo "another program's uninstaller" >"$WINEPREFIX/$tools_unix/Uninstall.exe"
rm -rf "$work/tools"
cp -r "$WINEPREFIX/$tools_unix" "$work/tools"
tools_untouched() {
    diff -r "$work/tools" "$WINEPREFIX/$tools_unix" -x Zendral >&2 ||
        fail "$1 changed the other program's files in $tools"
}

# Wine starts the prefix as Windows boots: pending deletions from earlier runs are done.
run cmd /c exit
snapshot before

echo "install: $setup /S /D=$tools"
start=$(now)
install "/D=$tools" || fail "the installer failed"
echo "install took $(since "$start") s"
settle
check_installed AllUsers "$target" Zendral
tools_untouched "installing into $tools"
echo "installed for all users into $target, the other program's files in $tools untouched:" \
    "files, shortcuts, the entry and version information as expected"
snapshot installed

# While the program runs, neither the installer nor the uninstaller changes anything: each ends
# with an error, the installer saying that the program runs. The uninstaller runs in place (_?=),
# so that the exit code is its own: run as it is, it hands over to a copy of itself in %TEMP% and
# returns 0 at once. NSIS installers and uninstallers end with 2 when their script aborts: that
# exit code, and no other failure (one to start the program, say), is the refusal.
aborted="page: Installation Aborted | Nothing was changed: the installed Zendral is as it was."
run start "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Zendral\\Zendral.lnk"
run "$tool" wait "$caption" || fail "the installed program showed no window captioned $caption"
echo "the installed program showed its window \"$caption\"; installing and uninstalling meanwhile"
code=0
install_through_pages || code=$?
[[ $code -eq 2 ]] || fail "the installer ended with $code while the program ran, not 2"
shown "message: Zendral is running from $target. Close it and click Retry." \
    "the installer, while the program ran,"
shown "$aborted" "the installer's last page, after the program ran,"
# NSIS takes _?= unquoted, even with blanks in it; the uninstaller is named without its folder,
# which would need quotes that Wine passes on to cmd escaped.
code=0
run cmd /c "cd /d $target && Uninstall.exe /S _?=$target" || code=$?
[[ $code -eq 2 ]] || fail "the uninstaller ended with $code while the program ran, not 2"
# Through its pages, its last page says what is installed.
code=0
run cmd /c "cd /d $target && Uninstall.exe _?=$target" &
uninstaller=$!
# NSIS ends its uninstaller's caption with a blank.
run "$setup_tool" wizard "Zendral Uninstall " | tr -d '\r' >"$work/pages.log" ||
    fail "setup_tool could not go through the uninstaller's pages"
wait "$uninstaller" || code=$?
[[ $code -eq 2 ]] || fail "the uninstaller, through its pages, ended with $code while the program ran, not 2"
shown "message: Zendral is running from $target. Close it and click Retry." \
    "the uninstaller, while the program ran,"
shown "page: Uninstallation Aborted | Nothing was removed: Zendral in $target is installed as it was." \
    "the uninstaller's last page, after the program ran,"
run "$tool" close "$caption"

# A file held open by another program (an editor, a virus scanner) stops the installer before it
# changes anything, and it names the file: the program is not running. Through the pages once,
# silently once, the program's file read-only then: it is read-only still after the refusal.
while IFS='|' read -r -u 3 file how; do
    hold hold "$target\\$file"
    [[ $how == pages ]] || chmod a-w "$WINEPREFIX/$target_unix/Zendral.exe"
    code=0
    if [[ $how == pages ]]; then install_through_pages || code=$?; else install || code=$?; fi
    release
    if [[ $how != pages ]]; then
        read_only "$WINEPREFIX/$target_unix/Zendral.exe" ||
            fail "a refused install left Zendral.exe writable, not read-only as it was"
        chmod u+w "$WINEPREFIX/$target_unix/Zendral.exe"
    fi
    [[ $code -eq 2 ]] || fail "the installer ended with $code while $file was held open, not 2"
    if [[ $how == pages ]]; then
        shown "message: $target\\$file is in use: another program has it open. Close that program and click Retry." \
            "the installer, while $file was held open,"
        shown "$aborted" "the installer's last page, after $file was held open,"
    fi
done 3<<END
Zendral.exe|pages
readme.txt|silent
END
# A folder named Zendral that holds a file of a name Zendral installs, which no install of it
# wrote: refused, silently with exit code 2, that file kept.
mkdir -p "$WINEPREFIX/drive_c/Other/Zendral"
echo "another program's readme" >"$WINEPREFIX/drive_c/Other/Zendral/readme.txt"
code=0
install '/D=C:\Other\Zendral' || code=$?
[[ $code -eq 2 ]] || fail "the installer ended with $code in a folder holding another program's readme, not 2"
[[ $(find "$WINEPREFIX/drive_c/Other" -mindepth 1 -printf '%P ') == "Zendral Zendral/readme.txt " &&
    $(cat "$WINEPREFIX/drive_c/Other/Zendral/readme.txt") == "another program's readme" ]] ||
    fail "installing into C:\Other\Zendral changed what was there"
rm -r "$WINEPREFIX/drive_c/Other"
# A folder given with /D= that is not a full path with backslashes: refused, not dropped for the
# default folder.
for folder in 'C:/Apps/Zendral' 'Apps\Zendral' 'C:\\Apps\\Zendral'; do
    code=0
    install "/D=$folder" || code=$?
    [[ $code -eq 2 ]] || fail "the installer ended with $code given /D=$folder, not 2"
done
snapshot refused
same_snapshots installed refused "installing and uninstalling while the program ran or its files were held open"
echo "while the program ran or its files were held open, the installer and the uninstaller" \
    "failed, saying why, and changed nothing; a folder holding another program's readme was refused"

# Midway: the installer has written the new files and moved some into place when one cannot be
# moved (another program holds it, not letting it be renamed, as some virus scanners hold a file
# just written). It puts the installed copy back: the copy there now, its readme marked, is
# the one after the install, files and entry; only the held new file stays where it was written.
echo "an earlier build's readme" >"$WINEPREFIX/$target_unix/readme.txt"
cp "$WINEPREFIX/$target_unix/readme.txt" "$work/marked-readme.txt"
mkdir -p "$WINEPREFIX/$target_unix/$staging"
touch "$WINEPREFIX/$target_unix/$staging/readme.txt"
hold hold-shared "$target\\$staging\\readme.txt"
code=0
install || code=$?
release
[[ $code -eq 2 ]] || fail "the installer ended with $code when a file could not be moved, not 2"
snapshot midway
sed -i "/$staging/d" "$work/midway.files"
same_snapshots installed midway "failing midway"
cmp -s "$work/marked-readme.txt" "$WINEPREFIX/$target_unix/readme.txt" ||
    fail "after failing midway, the installed readme is not the one that was there"
echo "failing midway, the installer put the installed copy back and ended with 2"

# Failing midway where a replaced file cannot be put back either (what an interrupted run left in
# the install's folder of replaced files is held open, and stands in its way): the install is
# incomplete, and the exit code says so, not 2. Run again, setup repairs it.
mkdir -p "$WINEPREFIX/$target_unix/~Zendral-setup.old"
echo "left by an interrupted run" >"$WINEPREFIX/$target_unix/~Zendral-setup.old/readme.txt"
hold hold-shared "$target\\~Zendral-setup.old\\readme.txt"
code=0
install || code=$?
release
[[ $code -eq 4 ]] || fail "the installer ended with $code when it could not put the installed copy back, not 4"
install || fail "the installer did not repair the incomplete install"
settle
check_installed AllUsers "$target" Zendral
echo "failing midway without putting everything back, the installer ended with 4; run again, it repaired"

# Installed again, through its pages: the folder page offers the folder of the first install;
# there $tools is chosen as Browse... chooses it, and the install goes into the folder Zendral in
# it, that of the first install, clearing what the failure left, the prefix as that install left
# it. "Run Zendral" on the Finish page, as it is by default, starts the program.
echo "install again, through the pages, choosing $tools: $setup"
install_through_pages --folder "$tools" || fail "the second install failed"
grep -qF "| [$target] |" "$work/pages.log" || fail "the folder page did not offer $target"
grep -q '^page: Completing Zendral Setup .*| \[x\] &Run Zendral$' "$work/pages.log" ||
    fail "the Finish page did not offer to run Zendral"
run "$tool" wait "$caption" || fail "\"Run Zendral\" on the Finish page did not start the program"
run "$tool" close "$caption"
snapshot again
same_snapshots installed again "installing again into the remembered folder"
cmp -s "$work/readme.txt" "$WINEPREFIX/$target_unix/readme.txt" ||
    fail "installed again, the readme is not the release's"
tools_untouched "installing again through the pages"
echo "installed again into $target through the pages: one copy, one entry, as before;" \
    "the Finish page started the program"

# An entry and a Start-menu folder as an earlier build and the user left them: the flags as text,
# a value this build does not write, and the shortcuts in a folder the user chose. A silent
# upgrade keeps the folder and leaves one entry, as a fresh install writes it.
cat >"$work/earlier.reg" <<'END'
REGEDIT4

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zendral]
"NoModify"="1"
"NoRepair"="1"
"Comments"="written by an earlier build"
"StartMenu"="Calc Tools"

[HKEY_LOCAL_MACHINE\Software\Quorvane Project\Zendral]
"Start Menu Folder"="Calc Tools"
END
run regedit /S "$(timeout 60 winepath -w "$work/earlier.reg")"
mv "$common_menu/Zendral" "$common_menu/Calc Tools"
# Its files read-only, as copied from a read-only disc or marked so by hand: replaced all the same.
make_read_only "$WINEPREFIX/$target_unix"
echo "upgrade: $setup /S over an earlier build's entry, shortcuts in \"Calc Tools\", files read-only"
install || fail "the upgrade over an earlier build's entry and read-only files failed"
settle
check_installed AllUsers "$target" "Calc Tools"
echo "upgraded: one entry as a fresh install writes it, the shortcuts still in \"Calc Tools\"," \
    "the read-only files replaced"

# Installed into another folder, the copy in the first goes, and its entry with it.
echo "install elsewhere: $setup /S /D=$elsewhere"
install "/D=$elsewhere" || fail "the install into $elsewhere failed"
settle
[[ ! -e $WINEPREFIX/$target_unix ]] || fail "the copy in $target is still there"
check_installed AllUsers "$elsewhere" "Calc Tools"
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

# When the installed copy elsewhere cannot be removed (its uninstaller fails: here it is
# another program, setup_tool, which says how it is used and ends with 2), the new copy is
# installed all the same, and the exit code says what stays.
cp "$setup_tool" "$WINEPREFIX/$elsewhere_unix/Uninstall.exe"
code=0
install "/D=$target" 2>/dev/null || code=$?
[[ $code -eq 3 ]] ||
    fail "the installer ended with $code when the copy in $elsewhere could not be removed, not 3"
settle
check_installed AllUsers "$target" "Calc Tools"
[[ -e $WINEPREFIX/$elsewhere_unix/Zendral.exe ]] || fail "the copy in $elsewhere went after all"
rm -r "${WINEPREFIX:?}/$elsewhere_unix"
echo "installed into $target while the copy in $elsewhere could not be removed: exit code 3"

# For the current user only, beside the copy for all users: into the user's own Programs
# folder, with an entry and shortcuts of the user's own; for all users, only their copy's name
# changes. With both kinds installed, each copy's entry and shortcuts name its kind. An upgrade
# stays there; the users page says which copies are installed, each with its own release and
# folder. The uninstaller, named without a mode, removes that copy only, and the copy for all
# users is plain "Zendral" again.
per_user_folder="$local_app_data\\Programs\\Zendral"
snapshot per_user_before
# Not into the folder of the copy for all users: the two would share every file.
code=0
install /CurrentUser "/D=$target" || code=$?
[[ $code -eq 2 ]] || fail "installing for the current user into $target, the copy for all users' folder, ended with $code, not 2"
snapshot per_user_refused
same_snapshots per_user_before per_user_refused "installing for the current user into the folder of the copy for all users"
echo "install for the current user: $setup /S /CurrentUser"
install /CurrentUser || fail "the install for the current user failed"
settle
check_installed CurrentUser "$per_user_folder" Zendral "Zendral (just for me)"
check_installed AllUsers "$target" "Calc Tools" "Zendral (all users)"
snapshot per_user
sed 's/\t"DisplayName"="Zendral (all users)"$/\t"DisplayName"="Zendral"/' "$work/per_user.system.reg" |
    LC_ALL=C sort | diff -U0 "$work/per_user_before.system.reg" - >&2 ||
    fail "installing for the current user changed the registry for all users beyond their copy's name"
# Nor the other way round.
code=0
install /AllUsers "/D=$per_user_folder" || code=$?
[[ $code -eq 2 ]] || fail "installing for all users into the copy for the current user's folder ended with $code, not 2"
install /CurrentUser || fail "the upgrade for the current user failed"
snapshot per_user_again
same_snapshots per_user per_user_again "upgrading the copy for the current user"
echo "installed and upgraded for the current user beside the copy for all users:" \
    "\"Zendral (just for me)\" and \"Zendral (all users)\""

# The users page, the copy for all users of an earlier release: a line for each copy, with its
# own release and folder. Through the pages, taking every default, the copy for all users is
# upgraded (the Finish page starts the program), and both keep their kinds' names.
earlier_release=$version+20261201.080000
cat >"$work/earlier-release.reg" <<END
REGEDIT4

[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zendral]
"DisplayVersion"="$earlier_release"
END
run regedit /S "$(timeout 60 winepath -w "$work/earlier-release.reg")"
install_through_pages || fail "the upgrade through the pages, both kinds installed, failed"
shown "page: Choose Users | Choose for which users you want to install Zendral. | Select whether you want to install Zendral only for yourself or for all users of this computer. Click Next to continue. | [x] Install for anyone using this computer | [ ] Install just for me ($(windows_folder USERNAME)) | Installed now: a copy for all users (release $earlier_release) in $target. | Installed now: a copy just for you (release $release) in $per_user_folder." \
    "the users page, both kinds installed,"
run "$tool" wait "$caption" || fail "the Finish page did not start the program"
run "$tool" close "$caption"
snapshot per_user_pages
same_snapshots per_user per_user_pages "upgrading both copies, the one for all users through the pages"
echo "the users page named both copies with their releases and folders; the copy for all" \
    "users, upgraded through the pages, kept its kind's name"

run "$per_user_folder\\Uninstall.exe" /S ||
    fail "the uninstaller of the copy for the current user failed"
settle
run cmd /c exit
snapshot per_user_after
same_snapshots per_user_before per_user_after "installing and uninstalling for the current user"
echo "uninstalled for the current user: nothing of that copy left, and the copy for all users" \
    "is \"Zendral\" again"

# A copy left with its kind's name after the other kind went (its uninstaller could not rename
# it: one of an earlier release, or run without administrator rights) still starts through its
# shortcut, and an upgrade gives it the plain name, nothing of the other left.
cat >"$work/kept-name.reg" <<'END'
REGEDIT4

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zendral]
"DisplayName"="Zendral (all users)"
END
run regedit /S "$(timeout 60 winepath -w "$work/kept-name.reg")"
mv "$common_menu/Calc Tools/Zendral.lnk" "$common_menu/Calc Tools/Zendral (all users).lnk"
mv "$common_menu/Calc Tools/Uninstall Zendral.lnk" "$common_menu/Calc Tools/Uninstall Zendral (all users).lnk"
run start "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Calc Tools\\Zendral (all users).lnk"
run "$tool" wait "$caption" || fail "the shortcut \"Zendral (all users)\" did not start the program"
run "$tool" close "$caption"
install || fail "the upgrade of the copy named for all users failed"
settle
check_installed AllUsers "$target" "Calc Tools"
echo "a copy that kept the name \"Zendral (all users)\" alone started through its shortcut;" \
    "upgraded, it is \"Zendral\" again"

# "Do not create shortcuts" ticked on the pages: the shortcuts go, and a silent upgrade, which
# keeps every choice of the installed copy, brings none back.
install_through_pages --tick "Do not create shortcuts" || fail "the install without shortcuts failed"
# The Finish page started the program.
run "$tool" wait "$caption" || fail "the Finish page did not start the program"
run "$tool" close "$caption"
settle
for how in "through the pages" "upgraded silently"; do
    [[ -z $(find "$common_menu" -name '*.lnk') ]] ||
        fail "installed $how without shortcuts, the Start menu has: $(find "$common_menu" -name '*.lnk')"
    flat_registry "$WINEPREFIX/system.reg" | grep -F "$vendor_key	" | cut -f2 >"$work/remembered.reg"
    grep -qxF '"Start Menu Folder"=">Calc Tools"' "$work/remembered.reg" ||
        fail "installed $how without shortcuts, the remembered Start-menu folder is: $(cat "$work/remembered.reg")"
    [[ $how == "upgraded silently" ]] || { install || fail "the silent upgrade without shortcuts failed"; }
    settle
done
echo "installed through the pages without shortcuts, and upgraded silently: no shortcut came back"

# Every file read-only: removed all the same. And what an interrupted upgrade left, its new files
# not moved and the files it replaced: removed too.
make_read_only "$WINEPREFIX/$target_unix"
mkdir -p "$WINEPREFIX/$target_unix/~Zendral-setup.new" "$WINEPREFIX/$target_unix/~Zendral-setup.old"
echo "new, not moved" >"$WINEPREFIX/$target_unix/~Zendral-setup.new/Zendral.exe"
echo "replaced" >"$WINEPREFIX/$target_unix/~Zendral-setup.old/readme.txt"
echo "uninstall, the files read-only: $target\\Uninstall.exe /S"
start=$(now)
# It copies itself to %TEMP% and runs from there, returning at once: settle waits for the copy.
run "$target\\Uninstall.exe" /S || fail "the uninstaller failed"
settle
echo "uninstall took $(since "$start") s"
# The uninstaller's copy of itself in %TEMP% is deleted at the next Windows start: Wine does
# that when it starts the prefix again.
run cmd /c exit
snapshot after
same_snapshots before after "installing and uninstalling"
tools_untouched "installing and uninstalling"
echo "uninstalled: the prefix's files and registry are as before the install"

# Into a folder whose parents do not exist: setup makes them, and uninstalling removes them.
made='C:\Made By Setup\Deeper\Zendral'
install "/D=$made" || fail "the install into $made failed"
settle
[[ -e $WINEPREFIX/drive_c/Made\ By\ Setup/Deeper/Zendral/Zendral.exe ]] || fail "nothing was installed in $made"
run "$made\\Uninstall.exe" /S || fail "the uninstaller in $made failed"
settle
run cmd /c exit
snapshot made
same_snapshots before made "installing into $made and uninstalling"
echo "installed into $made, whose parents setup made, and uninstalled: every folder setup made is gone"

# Both kinds again, the copy for all users now the second: installing it names both; the users
# page with the one for the current user alone says so. The copy for all users uninstalled, the
# one for the current user is plain "Zendral" again, and uninstalls as cleanly.
install /CurrentUser || fail "the install for the current user failed"
settle
check_installed CurrentUser "$per_user_folder" Zendral
install_through_pages --tick "Install for anyone using this computer" ||
    fail "the install for all users beside the copy for the current user failed"
shown "page: Choose Users | Choose for which users you want to install Zendral. | Select whether you want to install Zendral only for yourself or for all users of this computer. Click Next to continue. | [ ] Install for anyone using this computer | [x] Install just for me ($(windows_folder USERNAME)) | Installed now: a copy just for you (release $release) in $per_user_folder." \
    "the users page, with a copy for the current user only,"
run "$tool" wait "$caption" || fail "the Finish page did not start the program"
run "$tool" close "$caption"
settle
check_installed CurrentUser "$per_user_folder" Zendral "Zendral (just for me)"
check_installed AllUsers "$elsewhere" Zendral "Zendral (all users)"
# A file of the user's own in the install folder stays, and so does the folder: the uninstaller
# removes what the install wrote, and no other file.
echo "the user's own notes" >"$WINEPREFIX/$elsewhere_unix/notes.txt"
run "$elsewhere\\Uninstall.exe" /S || fail "the uninstaller of the copy for all users failed"
settle
[[ $(find "$WINEPREFIX/$elsewhere_unix" -mindepth 1 -printf '%P ') == "notes.txt " ]] ||
    fail "uninstalled, $elsewhere holds: $(find "$WINEPREFIX/$elsewhere_unix" -mindepth 1 -printf '%P ')"
rm -r "${WINEPREFIX:?}/$elsewhere_unix"
check_installed CurrentUser "$per_user_folder" Zendral
run "$per_user_folder\\Uninstall.exe" /S ||
    fail "the uninstaller of the copy for the current user failed"
settle
run cmd /c exit
snapshot both_kinds
same_snapshots before both_kinds "installing both kinds and uninstalling them"
echo "installed for all users beside the copy for the current user, through the pages: both" \
    "named by their kinds; the copy for all users uninstalled, the other is \"Zendral\" again;" \
    "uninstalled too, nothing left"
