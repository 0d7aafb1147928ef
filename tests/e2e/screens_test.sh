#!/usr/bin/env bash
# The real game on a laptop's screen: an X server of the given size, the
# openbox window manager and a task bar that keeps a strip at the bottom,
# so that the free area is smaller than the screen. The 3×3 board opens at
# its place; every board (F1 to F5) and its start button, the leaderboard
# and the help window are whole inside the free area, frame and all; the
# game leaves through 離開.
#   screens_test.sh tessaro tessaro_dock WIDTHxHEIGHT TASKBAR [SCALE]
# SCALE, when given, is the desktop's scaling (150 % as 1.5), in which Qt
# draws every window; the task bar's height is in the screen's pixels.
set -euo pipefail
source "$(dirname "$0")/../support/xserver.sh"
source "$(dirname "$0")/../support/menubar.sh"
game=${1:?usage: screens_test.sh tessaro tessaro_dock WIDTHxHEIGHT TASKBAR [SCALE]}
dock=${2:?usage: screens_test.sh tessaro tessaro_dock WIDTHxHEIGHT TASKBAR [SCALE]}
size=${3:?usage: screens_test.sh tessaro tessaro_dock WIDTHxHEIGHT TASKBAR [SCALE]}
taskbar=${4:?usage: screens_test.sh tessaro tessaro_dock WIDTHxHEIGHT TASKBAR [SCALE]}
scale=${5:-1}

scratch "screens test $size"
wm_pid="" dock_pid=""
endmore() {
  [[ -n "$dock_pid" ]] && kill "$dock_pid" 2>/dev/null || true
  [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null || true
}

startxserver "$size"
openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
width=${size%x*} height=${size#*x}
free_height=$((height - taskbar))
# The window manager takes the task bar's strip from the work area.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
# A window manager that has only just started may miss the first dock.
for _ in 1 2 3; do
  if ((taskbar > 0)); then
    [[ -n "$dock_pid" ]] && kill "$dock_pid" 2>/dev/null || true
    "$dock" "$taskbar" &
    dock_pid=$!
  fi
  for _ in $(seq 30); do
    xprop -root _NET_WORKAREA 2>/dev/null | grep -q "= 0, 0, $width, $free_height" && break 2
    sleep 0.1
  done
done
xprop -root _NET_WORKAREA | grep -q "= 0, 0, $width, $free_height" ||
  fail "the work area never became ${width}x$free_height: $(xprop -root _NET_WORKAREA)"

mkdir "$work/game"
cp "$game" "$work/game/tessaro"
unset QT_QPA_PLATFORM
if [[ $scale != 1 ]]; then export QT_SCALE_FACTOR=$scale; fi
"$work/game/tessaro" >"$work/game.log" 2>&1 &
game_pid=$!

# Where the window itself is on the screen: left top width height.
placed() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                           /^ *Width/ {w=$NF} /^ *Height/ {h=$NF} END {print x, y, w, h}'
}

# The window's frame on the screen, from the window manager's extents.
framed() {  # window id → "left top right bottom" in screen pixels
  local x y w h extents l r t b
  read -r x y w h <<<"$(placed "$1")"
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
  IFS=, read -r l r t b <<<"${extents:-0,0,0,0}"
  echo "$((x - l)) $((y - t)) $((x + w + r)) $((y + h + b))"
}

# Client widths in twips at the layout's own size, by caption.
declare -A fulltwips=([Tessaro3X3]=5352 [Tessaro4X4]=6000 [Tessaro5X5]=6888 [Tessaro6X6]=8100 [Tessaro7X7]=9288
                      [Tessaro排行榜]=6852 [遊戲說明]=6384)

whole() {  # title: the window with that title is whole inside the free area
  local id left top right bottom w
  id=$(visible "$1") || fail "$1 never showed: $(cat "$work/game.log")"
  # The window manager frames a window as it maps it, and the game may then
  # correct its place once: let that settle.
  sleep 0.5
  read -r left top right bottom <<<"$(framed "$id")"
  ((left >= 0 && top >= 0 && right <= width && bottom <= free_height)) ||
    fail "$1 reaches $left,$top to $right,$bottom, outside the free area ${width}x$free_height"
  read -r _ _ w _ <<<"$(placed "$id")"
  echo "$1: $left,$top to $right,$bottom, at $(awk -v w="$w" -v t="${fulltwips[$1]}" -v s="$scale" \
    'BEGIN {printf "%.3f", w / (t / 15 * s)}') of its size"
}

# The start button of board $1 (a title) is whole inside the free area: its
# light blue face, as much of it as the free area shows, keeps the
# proportions of the whole face (width over height, $2), and the button's
# dark lower edge below it is inside the free area too.
startwhole() {
  local id x y w h face fw fh fx fy
  id=$(visible "$1")
  read -r x y w h <<<"$(placed "$id")"
  # The window's part of the free area, the face's colour alone kept.
  face=$(import -window root png:- |
    convert - -crop "${width}x${free_height}+0+0" -crop "${w}x${h}+${x}+${y}" +repage \
      -fill black +opaque 'rgb(192,192,255)' -trim -format '%w %h %X %Y' info:)
  read -r fw fh fx fy <<<"$face"
  [[ $fw -gt 1 && $fh -gt 1 ]] || fail "no start button shows on $1 inside the free area"
  awk -v w="$fw" -v h="$fh" -v r="$2" 'BEGIN {exit !(w / h > r * 0.85 && w / h < r * 1.15)}' ||
    fail "the start button of $1 shows ${fw}x$fh of its face inside the free area, cut from its ${2}:1"
  ((y + fy + fh + 1 < free_height)) || fail "the start button of $1 ends at the edge of the free area"
  echo "$1: start button face ${fw}x$fh at $((x + fx)),$((y + fy))"
}
# Width over height of each board's start button face: 1692 × 612 twips on
# 3×3 and 4×4, 1692 × 732 on 5×5, 1812 × 732 on 6×6 and 7×7, less the two
# pixels of its shades on every side.
declare -A startshape=([Tessaro3X3]=2.98 [Tessaro4X4]=2.98 [Tessaro5X5]=2.45 [Tessaro6X6]=2.63 [Tessaro7X7]=2.63)

small=$(visible Tessaro3X3) || fail "the 3×3 board never showed: $(cat "$work/game.log")"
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
