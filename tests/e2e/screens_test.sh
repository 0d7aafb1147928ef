#!/usr/bin/env bash
# The real game on a laptop's screen: an X server of the given size, the
# openbox window manager and a task bar that keeps a strip at the bottom,
# so that the free area is smaller than the screen. The 3×3 board opens at
# its place; the 7×7 board shown at once after it, every board (F1 to F5)
# and its start button, the leaderboard and the help window are whole
# inside the free area, frame and all; the game leaves through 離開.
#   screens_test.sh tessaro tessaro_dock WIDTHxHEIGHT TASKBAR [SCALE]
# SCALE, when given, is the desktop's scaling (150 % as 1.5), in which Qt
# draws every window; the task bar's height is in the screen's pixels.
set -euo pipefail
source "$(dirname "$0")/../desktop/xserver.sh"
source "$(dirname "$0")/../desktop/menubar.sh"
source "$(dirname "$0")/../desktop/wholewindow.sh"
source "$(dirname "$0")/../desktop/taskbar.sh"
game=${1:?usage: screens_test.sh tessaro tessaro_dock WIDTHxHEIGHT TASKBAR [SCALE]}
dock=${2:?usage: screens_test.sh tessaro tessaro_dock WIDTHxHEIGHT TASKBAR [SCALE]}
size=${3:?usage: screens_test.sh tessaro tessaro_dock WIDTHxHEIGHT TASKBAR [SCALE]}
taskbar=${4:?usage: screens_test.sh tessaro tessaro_dock WIDTHxHEIGHT TASKBAR [SCALE]}
scale=${5:-1}

scratch "screens test $size"
endmore() { endtaskbar; }

startxserver "$size"
width=${size%x*} height=${size#*x}
free_height=$((height - taskbar))
startopenbox
# The window manager takes the task bar's strip from the work area.
settaskbar "$dock" "$taskbar"

mkdir "$work/game"
cp "$game" "$work/game/tessaro"
unset QT_QPA_PLATFORM
if [[ $scale != 1 ]]; then export QT_SCALE_FACTOR=$scale; fi
"$work/game/tessaro" >"$work/game.log" 2>&1 &
game_pid=$!

small=$(visible Tessaro3X3) || fail "the 3×3 board never showed: $(cat "$work/game.log")"
# F5 at once, while the window manager may still be framing: the 7×7 board
# that shows first this way is whole too.
press "$small" F5
whole Tessaro7X7
startwhole Tessaro7X7 "${startshape[Tessaro7X7]}"
press "$(visible Tessaro7X7)" F1
small=$(visible Tessaro3X3)
whole Tessaro3X3
startwhole Tessaro3X3 "${startshape[Tessaro3X3]}"
if [[ $scale == 1 ]]; then
  # It fits: its client area at 5028, 3516 twips, 335 and 234 pixels, below
  # the menu bar (21 pixels).
  read -r x y _ <<<"$(placed "$small")"
  ((x == 335 && y == 234 - 21)) || fail "the 3×3 board moved from its place to $x,$y"
fi
for key in F2 F3 F4 F5; do
  press "$small" "$key"
  title=Tessaro$(( ${key#F} + 2 ))X$(( ${key#F} + 2 ))
  whole "$title"
  startwhole "$title" "${startshape[$title]}"
  small=$(visible "$title")
done
# Back to the 7×7 board, hidden and shown again: whole again.
press "$small" F1
small=$(visible Tessaro3X3)
press "$small" F5
large=$(visible Tessaro7X7)
whole Tessaro7X7
startwhole Tessaro7X7 "${startshape[Tessaro7X7]}"
# The leaderboard and the help window from its menu bar.
clickmenuitem "$large" 2
whole Tessaro排行榜
clickmenuitem "$large" 3
whole 遊戲說明

leavegame "$large" 100 "$size at $scale"
echo "screens test $size at $scale: passed"
