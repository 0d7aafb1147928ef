#!/usr/bin/env bash
# The Windows game under Wine on a 1024×768 screen: the 7×7 board (F5),
# taller at its place than the screen, is whole on it, its start button
# too; the game leaves through 離開.
#   wine_screens_test.sh tessaro.exe winerun wineprefix
set -euo pipefail
source "$(dirname "$0")/../support/xserver.sh"
source "$(dirname "$0")/../support/menubar.sh"
source "$(dirname "$0")/../support/wholewindow.sh"
game=${1:?usage: wine_screens_test.sh tessaro.exe winerun wineprefix}
winerun=${2:?usage: wine_screens_test.sh tessaro.exe winerun wineprefix}
prefix=${3:?usage: wine_screens_test.sh tessaro.exe winerun wineprefix}

scratch "wine screens test"
# The prefix's server serves one X server only: one left from an earlier
# run would show the game on a display that is gone.
stopwine() { WINEPREFIX=$(realpath -m "$prefix") wineserver -k >/dev/null 2>&1 || true; }
endmore() {
  # Wine can spin at full CPU instead of showing its window: the game is
  # ended by its own process id whatever happened.
  [[ -n "$game_pid" ]] && kill -9 "$game_pid" 2>/dev/null || true
  stopwine
}
stopwine

width=1024 free_height=768 scale=1
startxserver "${width}x$free_height"

mkdir "$work/game"
cp "$game" "$work/game/tessaro.exe"
unset QT_QPA_PLATFORM
"$winerun" "$prefix" "$work/game/tessaro.exe" >"$work/game.log" 2>&1 &
game_pid=$!

small=$(visible Tessaro3X3 300) || fail "the 3×3 board never showed: $(cat "$work/game.log")"
whole Tessaro3X3
press "$small" F5
large=$(visible Tessaro7X7 300) || fail "F5 did not show the 7×7 board"
# Wine paints the window a moment after it maps.
sleep 1
whole Tessaro7X7
startwhole Tessaro7X7 "${startshape[Tessaro7X7]}"

leavegame "$large" 200 "Wine at ${width}x$free_height"
echo "wine screens test: passed"
