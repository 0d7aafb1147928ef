# For the tests that run the real game: clicks on a board window's menu bar,
# and leaving the game through it.
# Source it; it needs xdotool, xwininfo and ImageMagick.

# Clicks the last item of the window's menu bar, "離開". Its caption is the
# rightmost ink in the bar; the item itself may end short of the window's
# right edge, so the click goes into the caption.
clicklastmenuitem() {
  local window=$1 X Y WIDTH box width height left top right
  # xwininfo's place is the window's own also inside a window manager's
  # frame, where xdotool's reports the frame's title bar on top of it.
  read -r X Y WIDTH <<<"$(xwininfo -id "$window" |
    awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /^ *Width/ {w=$NF} END {print x, y, w}')"
  # The bar's top 20 pixels, dark ink made black and the rest white, trimmed
  # to the ink: width, height and offsets of the captions' box.
  box=$(import -window "$window" png:- |
    convert - -crop "${WIDTH}x20+0+0" +repage -colorspace gray -threshold 50% -trim -format '%w %h %X %Y' info:)
  read -r width height left top <<<"$box"
  right=$((left + width))
  xdotool mousemove $((X + right - 6)) $((Y + top + height / 2)) click 1
}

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
