#!/usr/bin/env bash
# The Windows game under Wine on a 1024×768 screen: the 7×7 board (F5),
# taller at its place than the screen, is whole on it, its start button
# too; the game leaves through 離開.
#   wine_screens_test.sh tessaro.exe winerun wineprefix
set -euo pipefail
source "$(dirname "$0")/../desktop/xserver.sh"
source "$(dirname "$0")/../desktop/menubar.sh"
source "$(dirname "$0")/../desktop/wholewindow.sh"
source "$(dirname "$0")/../desktop/winegame.sh"
game=${1:?usage: wine_screens_test.sh tessaro.exe winerun wineprefix}
winerun=${2:?usage: wine_screens_test.sh tessaro.exe winerun wineprefix}
prefix=${3:?usage: wine_screens_test.sh tessaro.exe winerun wineprefix}

scratch "wine screens test"
width=1024 free_height=768 scale=1
startwinegame "$game" "$winerun" "$prefix" "${width}x$free_height"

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
