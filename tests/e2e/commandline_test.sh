#!/usr/bin/env bash
# The game takes no command line: Qt's own options given to the real
# executable change nothing. Each run is bounded, so a game that hangs or
# ignores the check cannot hold the test.
set -euo pipefail
source "$(dirname "$0")/../desktop/xserver.sh"
source "$(dirname "$0")/../desktop/menubar.sh"
game=${1:?usage: commandline_test.sh path/to/tessaro}

scratch "command line test"
fail() { echo "$testname: $*" >&2; [[ -s $work/game.log ]] && cat "$work/game.log" >&2; exit 1; }

startxserver

mkdir "$work/game"
cp "$game" "$work/game/tessaro"
unset QT_QPA_PLATFORM

start() {  # the game with these arguments, in the background
  timeout -k 2 40 "$work/game/tessaro" "$@" >"$work/game.log" 2>&1 &
  game_pid=$!
}

# -platform would pick a toolkit backend that does not exist and abort.
start -platform bogus
visible Tessaro3X3 >/dev/null || fail "with -platform bogus the 3×3 board never showed"
stopgame

# -qwindowtitle would retitle the first window.
start -qwindowtitle Hello
visible Tessaro3X3 >/dev/null || fail "with -qwindowtitle Hello the 3×3 board never showed as Tessaro3X3"
if xdotool search --name Hello >/dev/null 2>&1; then fail "-qwindowtitle Hello retitled a window"; fi
stopgame

# -reverse would mirror the menu bar and put 離開 first, at its left end;
# it stays the last item, at the right end, and ends the game from there.
start -reverse
small=$(visible Tessaro3X3) || fail "with -reverse the 3×3 board never showed"
leavegame "$small" 100 "with -reverse (離開 must stay the last caption)"
echo "command line test: passed"
