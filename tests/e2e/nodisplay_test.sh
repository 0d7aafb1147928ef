#!/usr/bin/env bash
# tools/play without a display says so in one line and stops, before it
# installs or builds anything.
set -euo pipefail
play=${1:?usage: nodisplay_test.sh path/to/tools/play}

fail() { echo "no-display test: $*" >&2; exit 1; }

status=0
said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$play" 2>&1) || status=$?
[[ $status -eq 1 ]] || fail "tools/play ended with status $status, not 1: $said"
expected="Tessaro needs a graphical display, and none is set (DISPLAY or WAYLAND_DISPLAY)."
[[ "$said" == "$expected" ]] || fail "tools/play said: $said"
echo "no-display test: passed"
