# For the tests that run the real game: an X server of their own.
# Source it, then call startxserver; it uses $work and fail(), and sets
# xvfb_pid and DISPLAY. visible then waits for a window on it.

startxserver() {
  # Xvfb picks a free display number itself and writes it once it is ready,
  # so servers of tests running side by side never collide. -noreset keeps
  # it from dropping a new client's connection as it resets.
  Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
  [[ -s $work/display ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
}

visible() {  # waits for a shown window with exactly this title, prints its id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
