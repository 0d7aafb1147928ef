#!/usr/bin/env bash
# A build of the game target alone, as tools/play makes it, installs whole:
# what the installed tree takes beside the program (the compressed changelog
# and manual page) is built with the game. A scratch project with these
# install rules and a stand-in game of one empty main() keeps it quick.
set -euo pipefail
source "$(dirname "$0")/../../tests/desktop/xserver.sh"
packaging=$(realpath "${1:?usage: game_only_install_test.sh path/to/packaging}")

scratch "game-only install test"
mkdir "$work/project"
cat >"$work/project/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.25)
project(Tessaro VERSION 1.0.0 LANGUAGES CXX)
set(TESSARO_TESTS OFF)
add_executable(tessaro main.cpp)
add_subdirectory("$packaging" packaging)
EOF
echo 'int main() { return 0; }' >"$work/project/main.cpp"

build=$work/build
cmake -S "$work/project" -B "$build" -G Ninja >"$work/log" 2>&1 || fail "configuring failed: $(cat "$work/log")"
cmake --build "$build" --target tessaro >"$work/log" 2>&1 || fail "building the game failed: $(cat "$work/log")"
DESTDIR=$work/stage cmake --install "$build" --prefix /usr >"$work/log" 2>&1 ||
  fail "cmake --install after building the game alone failed: $(cat "$work/log")"

for file in bin/tessaro share/doc/tessaro/copyright share/doc/tessaro/changelog.gz share/man/man6/tessaro.6.gz; do
  [[ -f $work/stage/usr/$file ]] || fail "the install lacks /usr/$file"
done
zcat "$work/stage/usr/share/doc/tessaro/changelog.gz" | head -n 1 | grep -q "^tessaro (" ||
  fail "the installed changelog does not start with an entry of tessaro"
zcat "$work/stage/usr/share/man/man6/tessaro.6.gz" | grep -q '^\.TH' || fail "the installed manual page is no manual page"
echo "game-only install test: passed"
