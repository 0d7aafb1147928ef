#!/usr/bin/env bash
# Starts the real game under its own X server and accessibility bus, and has a
# checker (boardnames.py, winner.py) use it the way a screen reader does.
set -euo pipefail
source "$(dirname "$0")/../desktop/xserver.sh"
game=${1:?usage: a11y_test.sh path/to/tessaro path/to/checker.py}
checker=${2:?usage: a11y_test.sh path/to/tessaro path/to/checker.py}

scratch "a11y test"

startxserver

# The game keeps its tables beside itself: give it a folder of its own.
mkdir "$work/game" "$work/runtime"
chmod 700 "$work/runtime"
cp "$game" "$work/game/tessaro"
export XDG_RUNTIME_DIR=$work/runtime
unset QT_QPA_PLATFORM
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# A session bus of the test's own; the accessibility bus starts on it when
# first asked for. Debian's Python, which has the GObject bindings.
status=0
timeout -k 5 90 dbus-run-session -- /usr/bin/python3 -B "$checker" "$work/game/tessaro" 2>"$work/bus.log" || status=$?
if [[ $status -ne 0 ]]; then
  cat "$work/bus.log" >&2
  fail "$(basename "$checker") found the game wrong for a screen reader (status $status)"
fi
echo "a11y test: passed"
