#!/usr/bin/env bash
# The game's source archive, as a player who wants to relink the game gets
# it: unpacked into a folder of its own, with no git, it builds the Windows
# zip against the same Qt, byte for byte the one shipped, tessaro.exe and
# all. Packed again from a fresh clone of
# the commit, on another path and under another umask, the archive is the
# same bytes (unless the working tree has changes not yet committed, which
# the archive holds and no commit does).
#   source_test.sh tessaro-VERSION-source.tar.xz tessaro-win32.zip VERSION QTPREFIX SOURCEDIR makesource
set -euo pipefail
usage="usage: source_test.sh tessaro-VERSION-source.tar.xz tessaro-win32.zip VERSION QTPREFIX SOURCEDIR makesource"
archive=$(realpath "${1:?$usage}") zip=$(realpath "${2:?$usage}") version=${3:?$usage} qt=${4:?$usage}
source=${5:?$usage} makesource=$(realpath "${6:?$usage}")

fail() { echo "source test: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

tar -xf "$archive" -C "$work" || fail "$archive does not unpack"
[[ $(ls "$work") == "tessaro-$version" ]] || fail "the archive holds $(ls "$work"), not one folder tessaro-$version"
tree=$work/tessaro-$version
[[ -f $tree/CMakeLists.txt && ! -e $tree/.git ]] || fail "the archive holds no plain source tree"

# Built as docs/windows.md tells a player to relink, with the tests left out.
(
  cd "$tree"
  cmake --preset win32 -DTESSARO_QT_PREFIX="$qt" -DTESSARO_TESTS=OFF -DTESSARO_BENCH=OFF &&
    cmake --build --preset win32 -j "${TESSARO_JOBS:-$(nproc)}" --target tessaro_zip
) >"$work/build.log" 2>&1 || fail "the archive does not build the game: $(tail -n 30 "$work/build.log")"
rebuilt=$tree/build/win32/packaging/windows/tessaro-win32.zip
if ! cmp -s "$zip" "$rebuilt"; then
  mkdir "$work/shipped" "$work/rebuilt"
  unzip -q "$zip" -d "$work/shipped"
  unzip -q "$rebuilt" -d "$work/rebuilt"
  diff -r "$work/shipped" "$work/rebuilt" >"$work/diff" || true
  fail "the zip built from the archive differs from the one shipped: $(cat "$work/diff")"
fi

if [[ -n $(git -C "$source" status --porcelain --untracked-files=no) ]]; then
  echo "source test: the working tree has changes not yet committed; the archive was not packed again"
else
  commit=$(git -C "$source" rev-parse HEAD)
  git clone -q --no-checkout "$source" "$work/clone"
  git -C "$work/clone" -c advice.detachedHead=false checkout -q "$commit"
  (umask 077 && TZ=Pacific/Kiritimati "$makesource" "$work/again.tar.xz" "$work/clone" "$version")
  cmp -s "$archive" "$work/again.tar.xz" ||
    fail "packed again from commit $commit, the archive differs (or it was packed before that commit: build again)"
fi
echo "source test: passed (the zip of $(stat -c %s "$zip") bytes built again, the same)"
