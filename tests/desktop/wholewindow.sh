# For the tests that run the real game on a laptop's screen: whether its
# windows, frame and all, and its boards' start buttons are whole inside
# the free area. Source it after xserver.sh, and set width and free_height
# (the free area from the screen's top-left, in the screen's pixels) and
# scale (the desktop's scaling, 1 for none). It needs xwininfo, xprop,
# xdotool and ImageMagick.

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
    convert - -crop "${width}x${free_height}+0+0" -crop "$(printf '%dx%d%+d%+d' "$w" "$h" "$x" "$y")" +repage \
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
