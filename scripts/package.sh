#!/usr/bin/env bash
# Builds the Release Windows program and packs the release into build/packages/:
#   Zendral-<release>-win64.zip          the program and a readme, to run from any folder
#   Zendral-<release>-win64-setup.exe    the installer (NSIS)
#   SHA256SUMS                           their checksums, for sha256sum -c, with CRLF line ends
# The release is the version in CMakeLists.txt's project() and the commit's date and time in UTC,
# e.g. 1.0.0.1+20261212.174503. The same commit gives the same bytes wherever and whenever it is
# packed: every file in the packages has the commit's time, SOURCE_DATE_EPOCH (from git unless it
# is set), and the release's date and time are that time's.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
jobs=$(nproc 2>/dev/null || echo 2)
if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) || {
        echo "package.sh: not in a git clone: set SOURCE_DATE_EPOCH to the commit's time" \
            "(seconds since 1970; the release's files and its date take it)" >&2
        exit 1
    }
fi
export SOURCE_DATE_EPOCH
scripts/deps.sh build windows package
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
# cpack works in the build tree; only the two packages go to build/packages.
rm -rf build/windows/packages
cpack --config build/windows/CPackConfig.cmake -B "$PWD/build/windows/packages" >/dev/null ||
    { echo "package.sh: cpack failed (its log: build/windows/packages/_CPack_Packages)" >&2; exit 1; }
rm -rf build/packages
mkdir -p build/packages
shopt -s nullglob
made=(build/windows/packages/*.zip build/windows/packages/*.exe)
if [[ ${#made[@]} -ne 2 ]]; then
    echo "package.sh: expected one .zip and one .exe from cpack, got: ${made[*]:-nothing}" >&2
    exit 1
fi
cp "${made[@]}" build/packages/
# CRLF line ends: Notepad before Windows 10 1809 shows LF-only lines as one; sha256sum -c reads
# either.
(cd build/packages && sha256sum -- *.zip *.exe | sed 's/$/\r/' >SHA256SUMS)
stat -c '%s bytes  %n' build/packages/*
