#!/usr/bin/env bash
# A scratch build of the game target alone, as tools/play builds it, installs
# whole: what the installed tree takes beside the program (the compressed
# changelog and manual page) is built with the game.
set -euo pipefail
source "$(dirname "$0")/../../tests/support/xserver.sh"
project=${1:?usage: game_only_install_test.sh path/to/project [jobs]}
jobs=${2:-4}

scratch "game-only install test"
build=$work/build
# Neither optimised nor with debug information: the quickest build of it.
cmake -S "$project" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE= -DTESSARO_TESTS=OFF -DTESSARO_BENCH=OFF \
  >"$work/log" 2>&1 || fail "configuring failed: $(cat "$work/log")"
cmake --build "$build" -j "$jobs" --target tessaro >"$work/log" 2>&1 || fail "building the game failed: $(cat "$work/log")"
DESTDIR=$work/stage cmake --install "$build" --prefix /usr >"$work/log" 2>&1 ||
  fail "cmake --install after building the game alone failed: $(cat "$work/log")"

for file in bin/tessaro share/doc/tessaro/copyright share/doc/tessaro/changelog.gz share/man/man6/tessaro.6.gz; do
  [[ -f $work/stage/usr/$file ]] || fail "the install lacks /usr/$file"
done
zcat "$work/stage/usr/share/doc/tessaro/changelog.gz" | head -n 1 | grep -q "^tessaro (" ||
  fail "the installed changelog does not start with an entry of tessaro"
zcat "$work/stage/usr/share/man/man6/tessaro.6.gz" | grep -q '^\.TH' || fail "the installed manual page is no manual page"
echo "game-only install test: passed"
