# For the tests that run the Windows game under Wine as a real window, on an
# X server of their own. Source it after xserver.sh, call scratch, then
# startwinegame with tessaro.exe, cmake/winerun, the Wine prefix and, when
# wanted, the screen's size (WIDTHxHEIGHT): the game starts from a folder of
# its own ($work/game), in that folder, its log in $work/game.log, and
# game_pid is set. When the script ends, the game and the prefix's server go
# with the X server.

# The prefix's server serves one X server only: one left from an earlier
# run would show the game on a display that is gone.
stopwine() { [[ -n "${wineprefix:-}" ]] && WINEPREFIX=$wineprefix wineserver -k >/dev/null 2>&1 || true; }

endmore() {
  # Wine can spin at full CPU instead of showing its window: the game is
  # ended by its own process id whatever happened.
  [[ -n "$game_pid" ]] && kill -9 "$game_pid" 2>/dev/null || true
  stopwine
}

startwinegame() {
  local game=$1 winerun
  winerun=$(realpath "$2")
  wineprefix=$(realpath -m "$3")
  stopwine
  startxserver "${4:-}"
  # The game keeps its tables beside itself: give it a folder of its own.
  # It starts there, as Explorer and the Start menu start a program.
  mkdir "$work/game"
  cp "$game" "$work/game/tessaro.exe"
  unset QT_QPA_PLATFORM
  (cd "$work/game" && exec "$winerun" "$wineprefix" "$work/game/tessaro.exe") >"$work/game.log" 2>&1 &
  game_pid=$!
}
