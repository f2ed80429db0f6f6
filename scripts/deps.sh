#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the given groups need and the machine lacks.
# Usage: scripts/deps.sh build|clang|windows|gui|bench|screenshots|package ...
set -euo pipefail

declare -A group=(
    [build]="cmake make g++ libgtest-dev googletest clang-format"
    # The second compiler of the tests (natively and for mingw-w64, linking with lld) and the
    # fuzzer's runtime.
    [clang]="clang lld libclang-rt-dev"
    # DejaVu Sans is the wider face that Wine puts in place of Segoe UI, which the layout tests
    # lay the pages out in; named here rather than left to fontconfig's choice among its fonts.
    [windows]="g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev wine wine64 fonts-wine fonts-dejavu-core"
    [gui]="xvfb xauth"
    [bench]="libbenchmark-dev"
    [screenshots]="xvfb xauth imagemagick"
    # The installer compiler; Python rewrites the zip without the packing machine's traces, and
    # unzip lets the round trip look into it.
    [package]="nsis python3 unzip"
)

wanted=()
for g in "$@"; do
    [[ -n "${group[$g]+x}" ]] || { echo "deps.sh: unknown group '$g'" >&2; exit 2; }
    for p in ${group[$g]}; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            wanted+=("$p")
        fi
    done
done
[[ ${#wanted[@]} -eq 0 ]] && exit 0

if ! command -v apt-get >/dev/null; then
    echo "These Debian packages are needed but apt-get is not available here: ${wanted[*]}" >&2
    exit 1
fi
sudo=()
if [[ $(id -u) -ne 0 ]]; then
    if command -v sudo >/dev/null; then
        sudo=(sudo)
    else
        echo "These Debian packages are needed; install them as root: apt-get install ${wanted[*]}" >&2
        exit 1
    fi
fi
echo "Installing from Debian's packages: ${wanted[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
if ! "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${wanted[@]}" >/dev/null; then
    echo "Could not install: ${wanted[*]} (see apt-get's message above)" >&2
    exit 1
fi
