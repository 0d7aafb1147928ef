#!/usr/bin/env bash
# The real game on a Wayland desktop with no X server: a headless weston.
# It starts on Qt's Wayland platform, names itself after its desktop entry
# (the app id), switches to 4×4, opens the leaderboard and leaves through
# 離開 with status 0 (wayland_play.py, through the accessibility bus).
#   wayland_test.sh path/to/tessaro
set -euo pipefail
source "$(dirname "$0")/../desktop/xserver.sh"
game=${1:?usage: wayland_test.sh path/to/tessaro}
player=$(dirname "$0")/wayland_play.py

scratch "wayland test"
weston_pid=""
endmore() { [[ -n "$weston_pid" ]] && kill "$weston_pid" 2>/dev/null || true; }

mkdir "$work/game" "$work/runtime"
chmod 700 "$work/runtime"
cp "$game" "$work/game/tessaro"
export XDG_RUNTIME_DIR=$work/runtime
# A Wayland desktop and nothing else: no X server to fall back on.
unset DISPLAY QT_QPA_PLATFORM
export XDG_SESSION_TYPE=wayland
weston --backend=headless-backend.so --socket=tessaro --width=1366 --height=768 --idle-time=0 \
  >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do [[ -S $XDG_RUNTIME_DIR/tessaro ]] && break; sleep 0.1; done
[[ -S $XDG_RUNTIME_DIR/tessaro ]] || fail "weston did not start: $(cat "$work/weston.log")"
export WAYLAND_DISPLAY=tessaro
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The game's side of the Wayland conversation, to read the app id from.
export WAYLAND_DEBUG=client
# Under the sanitizers: Mesa allocates from code it loads itself, whose
# stacks only the full unwinder follows back to the libraries the
# suppressions name.
[[ -n ${ASAN_OPTIONS:-} ]] && export ASAN_OPTIONS=$ASAN_OPTIONS:fast_unwind_on_malloc=0

status=0
timeout -k 5 90 dbus-run-session -- /usr/bin/python3 -B "$player" "$work/game/tessaro" 2>"$work/game.log" || status=$?
if [[ $status -ne 0 ]]; then
  grep -v '^\[' "$work/game.log" >&2 || true
  fail "the game did not play on Wayland (status $status)"
fi
appids=$(sed -n 's/.*xdg_toplevel@[0-9]*\.set_app_id("\(.*\)")$/\1/p' "$work/game.log" | sort -u)
[[ $appids == io.github.tessaro.Tessaro ]] ||
  fail "the windows' app id is '${appids//$'\n'/, }', not io.github.tessaro.Tessaro, the desktop entry's name"
for title in Tessaro3X3 Tessaro4X4 Tessaro排行榜; do
  grep -qF "set_title(\"$title\")" "$work/game.log" || fail "no Wayland window titled $title"
done
echo "wayland test: passed"
