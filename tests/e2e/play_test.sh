#!/usr/bin/env bash
# Starts the real game under a real X server from a copy of its folder,
# switches to 4×4 with F2 and back with F1, and leaves through "離開".
set -euo pipefail
source "$(dirname "$0")/../desktop/xserver.sh"
source "$(dirname "$0")/../desktop/menubar.sh"
game=${1:?usage: play_test.sh path/to/tessaro}

scratch "play test"

startxserver

# The game keeps its tables beside itself: give it a folder of its own.
mkdir "$work/game"
cp "$game" "$work/game/tessaro"
unset QT_QPA_PLATFORM
"$work/game/tessaro" >"$work/game.log" 2>&1 &
game_pid=$!

small=$(visible Tessaro3X3) || fail "the 3×3 board never showed"
press "$small" F2
large=$(visible Tessaro4X4) || fail "F2 did not show the 4×4 board"
press "$large" F1
small=$(visible Tessaro3X3) || fail "F1 did not bring the 3×3 board back"

leavegame "$small"
echo "play test: passed"
