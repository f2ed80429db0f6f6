#!/usr/bin/env bash
# Builds the Release Windows program and packs the release into build/packages/:
#   Zendral-<version>-win64.zip          the program and a readme, to run from any folder
#   Zendral-<version>-win64-setup.exe    the installer (NSIS)
# The version is the one in CMakeLists.txt's project().
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
jobs=$(nproc 2>/dev/null || echo 2)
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
stat -c '%s bytes  %n' build/packages/*
