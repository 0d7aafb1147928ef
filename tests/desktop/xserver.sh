# For the tests that run the real game: a scratch folder and an X server of
# their own. Source it and call scratch with the test's name first: it sets
# $work and fail(), and when the script ends, however it ends, it stops the
# game ($game_pid), then the X server, and removes $work; a script with more
# to stop defines endmore, which runs first. startxserver sets xvfb_pid and
# DISPLAY, on a screen of the size given or 1280x1024. visible and press find and drive the game's windows.

scratch() {
  testname=$1
  work=$(mktemp -d)
  xvfb_pid=""
  game_pid=""
  trap endscratch EXIT
}

fail() { echo "$testname: $*" >&2; exit 1; }

stopgame() {
  [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
  [[ -n "$game_pid" ]] && wait "$game_pid" 2>/dev/null || true
  game_pid=""
}

endscratch() {
  if declare -F endmore >/dev/null; then endmore; fi
  stopgame
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && wait "$xvfb_pid" 2>/dev/null || true
  # A test may have made parts of its folder read-only.
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}

startxserver() {
  # Xvfb picks a free display number itself and writes it once it is ready,
  # so servers of tests running side by side never collide. -noreset keeps
  # it from dropping a new client's connection as it resets.
  # A screen of $1 (WIDTHxHEIGHT) when asked, 1280x1024 otherwise.
  Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "${1:-1280x1024}x24" 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
  [[ -s $work/display ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
}

visible() {  # waits for a shown window titled exactly $1 (up to $2 tenths of a second, 100 unless told), prints its id
  local id
  for _ in $(seq "${2:-100}"); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

press() {  # a key into the window: the pointer over it gives it the keyboard
  xdotool mousemove --window "$1" 100 100
  xdotool key "$2"
}
