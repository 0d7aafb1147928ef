#!/usr/bin/env bash
# Starts the Windows game under Wine as a real window on its own X server,
# switches to 4×4 with F2, checks the colours on screen and leaves through 離開.
#   wine_play_test.sh tessaro.exe winerun wineprefix
set -euo pipefail
source "$(dirname "$0")/../desktop/xserver.sh"
source "$(dirname "$0")/../desktop/menubar.sh"
source "$(dirname "$0")/../desktop/winegame.sh"
game=${1:?usage: wine_play_test.sh tessaro.exe winerun wineprefix}
winerun=${2:?usage: wine_play_test.sh tessaro.exe winerun wineprefix}
prefix=${3:?usage: wine_play_test.sh tessaro.exe winerun wineprefix}

scratch "wine play test"
startwinegame "$game" "$winerun" "$prefix"

# Pixels of one exact colour in a screenshot of the window.
count() { python3 "$(dirname "$0")/windowshots.py" count "$1" "$2"; }

small=$(visible Tessaro3X3 300) || fail "the 3×3 board never showed: $(cat "$work/game.log")"
press "$small" F2
large=$(visible Tessaro4X4 300) || fail "F2 did not show the 4×4 board"

# The 4×4 board's fifteen tiles, 80 pixels square, have flat light green
# faces; the window around them is light yellow.
sleep 1
import -window "$large" -depth 8 "$work/board.ppm" || fail "no screenshot of the 4×4 board"
faces=$(count "$work/board.ppm" 192,255,192)
yellow=$(count "$work/board.ppm" 255,255,192)
((faces >= 15 * 60 * 60)) || fail "only $faces pixels of tile face 192,255,192 on the 4×4 board"
((yellow >= 100 * 100)) || fail "only $yellow pixels of window yellow 255,255,192 on the 4×4 board"

# Out through "離開", the last item of the menu bar.
leavegame "$large" 200
echo "wine play test: passed"
