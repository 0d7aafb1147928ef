#!/usr/bin/env bash
# The real game at 150 % on a 1920×1080 laptop screen under openbox, with a
# task bar of each height from 40 to 48 of the screen's pixels in turn. Qt
# gives the free area in whole pixels of the layout, rounded to the nearest
# (the 1036 rows above a 44 pixel bar are 690.67 of them, given as 691):
# every board, shown after the bar has changed, is whole above it, frame
# and all, and its frame ends at most two of the screen's rows short of it.
#   panels_test.sh tessaro tessaro_dock
set -euo pipefail
source "$(dirname "$0")/../desktop/xserver.sh"
source "$(dirname "$0")/../desktop/menubar.sh"
source "$(dirname "$0")/../desktop/wholewindow.sh"
source "$(dirname "$0")/../desktop/taskbar.sh"
game=${1:?usage: panels_test.sh tessaro tessaro_dock}
dock=${2:?usage: panels_test.sh tessaro tessaro_dock}
width=1920 height=1080 scale=1.5

scratch "panels test"
endmore() { endtaskbar; }
startxserver "${width}x$height"
startopenbox
settaskbar "$dock" 40

mkdir "$work/game"
cp "$game" "$work/game/tessaro"
unset QT_QPA_PLATFORM
export QT_SCALE_FACTOR=$scale
"$work/game/tessaro" >"$work/game.log" 2>&1 &
game_pid=$!
shown=$(visible Tessaro3X3) || fail "the 3×3 board never showed: $(cat "$work/game.log")"

for taskbar in 40 41 42 43 44 45 46 47 48; do
  settaskbar "$dock" "$taskbar"
  free_height=$((height - taskbar))
  echo "task bar of $taskbar pixels:"
  # Every board shown anew above this bar, the 3×3 board last.
  for key in F2 F3 F4 F5 F1; do
    press "$shown" "$key"
    title=Tessaro$(( ${key#F} + 2 ))X$(( ${key#F} + 2 ))
    whole "$title"
    shown=$(visible "$title")
    # The 5×5 and 6×6 boards fit only higher up, at full size: they go
    # down to the bar as far as the rounding lets them.
    if [[ $title == Tessaro5X5 || $title == Tessaro6X6 ]]; then
      read -r _ _ _ bottom <<<"$(framed "$shown")"
      ((bottom >= free_height - 2)) || fail "$title ends at row $bottom, above the $taskbar pixel task bar by more than two"
    fi
  done
done

leavegame "$shown" 100 "panels at $scale"
echo "panels test at $scale: passed"
