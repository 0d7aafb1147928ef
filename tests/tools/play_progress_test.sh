#!/usr/bin/env bash
# What tools/play says while it works: on a first run the packages it
# installs, a wait for another installer and one line of build progress
# (rewritten in place on a terminal), never the build's own lines; nothing
# at all when there is nothing to do; the whole log when a step fails, and
# then no game. It runs in a scratch tree whose tools/install-missing and
# tools/setup, cmake and game are stand-ins playing the case's part.
#   play_progress_test.sh path/to/tools/play
set -euo pipefail
source "$(dirname "$0")/../desktop/xserver.sh"
play=$(realpath "${1:?usage: play_progress_test.sh path/to/tools/play}")

scratch "play progress test"
tree=$work/tree
mkdir -p "$tree/tools" "$tree/build/default/app" "$work/bin"
cp "$play" "$tree/tools/play"

# Forty steps of a build, with the compiler's chatter among them.
printf '#!/usr/bin/env bash\nfor step in $(seq 40); do\n' >"$work/steps"
printf '  echo "[$step/40] Building CXX object ui/part$step.cpp.o"\n' >>"$work/steps"
printf '  ((step == 20)) && echo "ui/part20.cpp:7: warning: unused variable"\ndone\ntrue\n' >>"$work/steps"
standin() {  # standin PATH: a script that plays the part the case names in $work/part
  { echo '#!/usr/bin/env bash'; echo "part=\$(cat '$work/part')"; cat; } >"$1"
  chmod +x "$1"
}
standin "$tree/tools/install-missing" <<'EOF'
case $part in
  first) echo "Installing cmake g++ qt6-base-dev"
         echo "Waiting for another package installer to finish (apt-get, process 4242)" ;;
  noinstall) echo "Installing qt6-base-dev"; echo "E: Unable to locate package qt6-base-dev" >&2; exit 1 ;;
esac
EOF
standin "$tree/tools/setup" <<EOF
echo "-- Configuring done"
touch build/default/build.ninja
bash '$work/steps'
EOF
standin "$work/bin/cmake" <<EOF
echo "cmake \$*" >>'$work/calls'
case \$part in
  nothing) echo "ninja: no work to do." ;;
  broken) echo "[1/3] Building CXX object ui/board.cpp.o"; echo "FAILED: ui/board.cpp.o"
          echo "ui/board.cpp:12: error: 'tile' was not declared"; exit 1 ;;
  *) bash '$work/steps' ;;
esac
EOF
standin "$tree/build/default/app/tessaro" <<EOF
echo started >'$work/started'
EOF

# Runs tools/play for the case: its status, its output in $work/out (and on
# a terminal, as a player's, with the terminal's CR LF line ends), its
# errors in $work/err.
run() {
  local part=$1 how=${2:-}
  echo "$part" >"$work/part"
  rm -f "$work/started" "$work/calls"
  [[ $part == nothing || $part == broken ]] && touch "$tree/build/default/build.ninja" || rm -f "$tree/build/default/build.ninja"
  status=0
  if [[ $how == terminal ]]; then
    PATH="$work/bin:$PATH" DISPLAY=:99 script -qefc "$tree/tools/play" /dev/null >"$work/out" 2>"$work/err" </dev/null ||
      status=$?
  else
    PATH="$work/bin:$PATH" DISPLAY=:99 "$tree/tools/play" >"$work/out" 2>"$work/err" </dev/null || status=$?
  fi
}
said() { grep -v '^Building the game: ' "$work/out" | paste -sd ';' || true; }
expected="Installing cmake g++ qt6-base-dev;Waiting for another package installer to finish (apt-get, process 4242);Configuring build/default"

# A first run: what it installs, the wait and the configuring said as they
# come, and the forty steps as at most a line each tenth, ending at 40/40.
run first
((status == 0)) || fail "a first run ended with status $status: $(cat "$work/err")"
[[ $(said) == "$expected" ]] || fail "a first run said: $(said)"
steps=$(grep -c '^Building the game: ' "$work/out" || true)
((steps >= 2 && steps <= 11)) || fail "a first run gave $steps lines of progress: $(cat "$work/out")"
[[ $(tail -n 1 "$work/out") == "Building the game: 40/40" ]] || fail "a first run's progress ended: $(tail -n 1 "$work/out")"
[[ -f $work/started ]] || fail "a first run did not start the game"

# On a terminal the progress is one line, rewritten in place.
run first terminal
((status == 0)) || fail "a first run on a terminal ended with status $status: $(cat "$work/err")"
lines=$(wc -l <"$work/out")
out=$(tr -d '\n' <"$work/out" | sed 's/\r\r*/\r/g; s/\r$//')
[[ $out == *$'\r'"Building the game: 1/40"$'\r'"Building the game: 2/40"$'\r'* &&
  $out == *"Building the game: 40/40" ]] || fail "on a terminal the progress was not one line: $(cat -A "$work/out")"
[[ $(tr '\r' '\n' <<<"$out" | grep -v '^Building the game: ' | paste -sd ';') == "$expected" ]] ||
  fail "on a terminal it said: $(cat -A "$work/out")"
((lines == 4)) || fail "on a terminal it wrote $lines lines, not the 3 it says and the one of progress"
grep -q "Building CXX" "$work/out" && fail "on a terminal it showed the build's own lines: $(cat -A "$work/out")"

# Nothing to do: not a word, and the game starts.
run nothing
((status == 0)) || fail "a run with nothing to do ended with status $status: $(cat "$work/err")"
[[ ! -s $work/out && ! -s $work/err ]] || fail "a run with nothing to do said: $(cat "$work/out" "$work/err")"
[[ -f $work/started ]] || fail "a run with nothing to do did not start the game"

# A failed build or install: the whole log, and no game.
run broken
((status == 1)) || fail "a failed build ended with status $status"
grep -q "ui/board.cpp:12: error: 'tile' was not declared" "$work/err" || fail "a failed build hid its error: $(cat "$work/err")"
[[ ! -f $work/started ]] || fail "the game started after a failed build"
run noinstall
((status == 1)) || fail "a failed install ended with status $status"
grep -q "E: Unable to locate package qt6-base-dev" "$work/err" || fail "a failed install hid apt's error: $(cat "$work/err")"
[[ ! -f $work/started && ! -f $work/calls ]] || fail "tools/play went on after a failed install: $(cat "$work/calls" 2>/dev/null)"
echo "play progress test: passed"
