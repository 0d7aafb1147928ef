# For the tests that run the real game: clicks on a board window's menu bar,
# and leaving the game through it.
# Source it; it needs xdotool, xwininfo and ImageMagick.

# The height of the window's menu bar in its pixels: down to the first row
# of the client area's light yellow (20 where none shows).
menubarheight() {
  import -window "$1" png:- | convert - -crop 1x200+4+0 +repage -depth 8 txt:- |
    awk '/#FFFFC0/ { split($1, at, /[,:]/); print at[2]; found = 1; exit } END { if (!found) print 20 }'
}

# The captions of the window's menu bar, left to right, one "left right" a
# line in the window's pixels: the runs of dark ink in the bar, apart by
# more than the gaps between one caption's characters (less than the bar is
# high, at any scale), where the blanks that lead the captions are wider.
menucaptions() {
  local window=$1 width height
  # xwininfo's place is the window's own also inside a window manager's
  # frame, where xdotool's reports the frame's title bar on top of it.
  width=$(xwininfo -id "$window" | awk '/^ *Width/ {print $NF}')
  height=$(menubarheight "$window")
  import -window "$window" png:- |
    convert - -crop "${width}x$((height - 2))+0+0" +repage -colorspace gray -threshold 50% -negate \
      -scale "${width}x1!" -depth 8 txt:- |
    sed -n 's/^\([0-9]*\),0: *(\([0-9]*\).*/\1 \2/p' |
    awk -v gap="$((height * 3 / 4))" '
      $2 > 0 { if (n && $1 - last > gap) { print first, last; n = 0 }
               if (!n) first = $1
               n = 1; last = $1 }
      END { if (n) print first, last }'
}

# Clicks item $2 (from 1, or "last") of the window's menu bar, in the middle
# of its caption: an item may end short of the window's right edge.
clickmenuitem() {
  local window=$1 which=$2 X Y WIDTH box height top left right
  read -r X Y WIDTH <<<"$(xwininfo -id "$window" |
    awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /^ *Width/ {w=$NF} END {print x, y, w}')"
  # The captions' height and top: the bar's ink made black, trimmed.
  box=$(import -window "$window" png:- |
    convert - -crop "${WIDTH}x$(($(menubarheight "$window") - 2))+0+0" +repage -colorspace gray -threshold 50% \
      -trim -format '%h %Y' info:)
  read -r height top <<<"$box"
  if [[ $which == last ]]; then
    read -r left right <<<"$(menucaptions "$window" | tail -n 1)"
  else
    read -r left right <<<"$(menucaptions "$window" | sed -n "${which}p")"
  fi
  [[ -n $left ]] || fail "the menu bar of window $window shows no item $which: $(menucaptions "$window" | tr '\n' ' ')"
  xdotool mousemove $((X + (left + right) / 2)) $((Y + top + height / 2)) click 1
}

# Clicks the last item of the window's menu bar, "離開".
clicklastmenuitem() { clickmenuitem "$1" last; }

# Leaves the game ($game_pid) through 離開 in window $1 and checks that it
# ends, within $2 tenths of a second (100 unless told), with exit status 0.
# $3, when given, says under what the game was started, for the message.
leavegame() {
  local status=0 under=${3:+$3: }
  clicklastmenuitem "$1"
  for _ in $(seq "${2:-100}"); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && fail "${under}the game did not end after 離開"
  wait "$game_pid" || status=$?
  game_pid=""
  [[ $status -eq 0 ]] || fail "${under}the game ended with status $status: $(cat "$work/game.log")"
}
