#!/usr/bin/env bash
# The Windows game under Wine as a real window, as a Windows player sees it:
# a board window that cannot be made larger, a menu bar as dark behind
# another window as in front, and the leaderboard's size buttons captioned
# in a window's own font at a size and darkness that read clearly.
#   wine_faces_test.sh tessaro.exe winerun wineprefix
set -euo pipefail
source "$(dirname "$0")/../desktop/xserver.sh"
source "$(dirname "$0")/../desktop/menubar.sh"
source "$(dirname "$0")/../desktop/winegame.sh"
shots="$(dirname "$0")/windowshots.py"
usage="usage: wine_faces_test.sh tessaro.exe winerun wineprefix"
game=${1:?$usage}
winerun=${2:?$usage}
prefix=${3:?$usage}

scratch "wine faces test"
startwinegame "$game" "$winerun" "$prefix"

# A screenshot of one window, with the pointer out of the way of its
# buttons and menus.
shot() {
  xdotool mousemove 1270 1010
  sleep 0.5
  import -window "$1" -depth 8 "$work/$2.ppm" || fail "no screenshot of $2"
}

# Clicks the middle of a button given in twips in window $1 and waits for
# the window, titled $6, to go.
closebutton() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + ($2 + $4 / 2) / 15)) $((Y + ($3 + $5 / 2) / 15)) click 1
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "^$6\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "$6 did not close with its 關閉"
}

board=$(visible Tessaro3X3 300) || fail "the 3×3 board never showed: $(cat "$work/game.log")"
eval "$(xdotool getwindowgeometry --shell "$board")"
boardx=$X boardy=$Y

# A window manager lets the player drag a window between the smallest and
# largest sizes it announces; the board announces its own size as both.
hints=$(xprop -id "$board" WM_NORMAL_HINTS)
grep -q "program specified minimum size: $WIDTH by $HEIGHT" <<<"$hints" &&
  grep -q "program specified maximum size: $WIDTH by $HEIGHT" <<<"$hints" ||
  fail "the ${WIDTH}×${HEIGHT} board can be resized: $hints"

# The menu bar in front, then behind the help window.
shot "$board" active
read -r activedarkest activedark kindx scoresx helpx exitx bary more <<<"$(python3 "$shots" bar "$work/active.ppm")"
[[ -n $bary && -z $more ]] || fail "the board's menu bar does not show its four captions apart"
((activedarkest < 60)) || fail "the menu captions of the board in front are no darker than grey $activedarkest"
xdotool mousemove $((boardx + helpx)) $((boardy + bary)) click 1
help=$(visible 遊戲說明 100) || fail "說明 did not open the help window"
shot "$board" inactive
read -r darkest dark _ <<<"$(python3 "$shots" bar "$work/inactive.ppm")"
((darkest <= activedarkest + 20 && dark * 10 >= activedark * 8)) ||
  fail "behind the help window the menu captions fade: darkest grey $darkest, $dark dark pixels (in front $activedarkest, $activedark)"
# Its 關閉 is at 4920, 3240 twips, 852 × 612.
closebutton "$help" 4920 3240 852 612 遊戲說明

# The leaderboard's size buttons: their captions at least 8 pixels tall
# (a 9-point face at 96 dpi) and drawn in a dark ink, on every face colour.
xdotool mousemove $((boardx + scoresx)) $((boardy + bary)) click 1
scores=$(visible Tessaro排行榜 100) || fail "智高手快榜 did not open the leaderboard"
shot "$scores" leaderboard
while read -r caption height ink; do
  ((height >= 8 && height <= 14)) || fail "the caption $caption is $height pixels tall"
  ((ink < 60)) || fail "the caption $caption is drawn no darker than grey $ink"
done < <(python3 "$shots" levels "$work/leaderboard.ppm")

# The leaderboard closes with its 關閉, at 4800, 6000 twips, 735 × 375; the
# game ends through 離開.
closebutton "$scores" 4800 6000 735 375 Tessaro排行榜
leavegame "$board" 200
echo "wine faces test: passed"
