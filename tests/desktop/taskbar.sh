# For the real-game tests on a laptop's screen: the openbox window manager
# and a task bar (tessaro_dock) that keeps a strip at the bottom of the
# screen, so that the free area is smaller than the screen. Source it after
# xserver.sh and set width and height (the screen's size in its pixels).
#   startopenbox            the window manager ($wm_pid)
#   settaskbar DOCK HEIGHT  a task bar of HEIGHT pixels (the program DOCK,
#                           $dock_pid) in the place of the last one, once
#                           the window manager's work area leaves it out
#   endtaskbar              stops both

startopenbox() {
  openbox >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
}

settaskbar() {
  local dock=$1 taskbar=$2 free_height=$((height - $2))
  # The same bar again stays: the work area it left is the one wanted, and
  # one started afresh would only put the last one back for a moment.
  [[ ${taskbar_height:-} == "$taskbar" ]] && return 0
  taskbar_height=$taskbar
  # A window manager that has only just started may miss the first dock.
  for _ in 1 2 3; do
    if ((taskbar > 0)); then
      [[ -n "${dock_pid:-}" ]] && kill "$dock_pid" 2>/dev/null || true
      "$dock" "$taskbar" &
      dock_pid=$!
    fi
    for _ in $(seq 30); do
      xprop -root _NET_WORKAREA 2>/dev/null | grep -q "= 0, 0, $width, $free_height" && return 0
      sleep 0.1
    done
  done
  fail "the work area never became ${width}x$free_height: $(xprop -root _NET_WORKAREA)"
}

endtaskbar() {
  [[ -n "${dock_pid:-}" ]] && kill "$dock_pid" 2>/dev/null || true
  [[ -n "${wm_pid:-}" ]] && kill "$wm_pid" 2>/dev/null || true
}
