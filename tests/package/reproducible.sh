#!/usr/bin/env bash
# The release is reproducible: the same sources, copied to another folder and built and packed
# there again, later, in another time zone and with another umask, give the same program and
# the same packages and checksums, byte for byte, as scripts/package.sh gives here. The copy
# builds the program only (no tests), so this costs one build of the program and one packing.
#   tests/package/reproducible.sh [--packed]
# --packed: build/packages already holds the release packed from this tree (scripts/test.sh packs
# it once for this and the round trip), and is not packed again here.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
root=$PWD
# Another path, of another length, two levels deeper than this clone.
copy=$root/build/reproduce/another-clone/of-zendral

fail() { echo "reproducible: FAILED: $*" >&2; exit 1; }

SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
export SOURCE_DATE_EPOCH
[[ ${1:-} == --packed ]] || scripts/package.sh >/dev/null

rm -rf "$root/build/reproduce"
mkdir -p "$copy"
tar --exclude=./build --exclude=./.git -cf - . | tar -xf - -C "$copy"
(
    cd "$copy"
    umask 077
    export TZ=Asia/Kathmandu
    cmake --preset windows -DZENDRAL_TESTS=OFF >/dev/null
    scripts/package.sh >/dev/null
)

# The program, then what is made from it: the first file that differs is the one to look at.
shopt -s nullglob
files=(build/windows/app/Zendral.exe build/packages/*.zip build/packages/*.exe
    build/packages/SHA256SUMS)
[[ ${#files[@]} -eq 4 ]] || fail "expected the program, two packages and SHA256SUMS: ${files[*]}"
for file in "${files[@]}"; do
    if ! cmp -s "$file" "$copy/$file"; then
        echo "reproducible: $file: $(stat -c %s "$file") bytes here," \
            "$(stat -c %s "$copy/$file") in the copy; $(cmp -l "$file" "$copy/$file" 2>/dev/null |
                wc -l) bytes differ, the first (offset, octal here, octal there):" >&2
        cmp -l "$file" "$copy/$file" 2>&1 | head -8 >&2
        fail "$file built in $copy differs from the one built here"
    fi
done
(cd build/packages && sha256sum --quiet -c SHA256SUMS) || fail "build/packages/SHA256SUMS does not match"
echo "reproducible: the program, both packages and SHA256SUMS are the same when built in $copy"
rm -rf "$root/build/reproduce"
