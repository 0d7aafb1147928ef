#!/usr/bin/env bash
# Installs the game (cmake --install) into a folder its player cannot write,
# as into /usr/local, and wins a 3×3 game of it through the accessibility bus
# (tests/a11y/winner.py) under a scratch home: the table goes to the player's
# data folder, and nothing into the program's. With "linked-table", the
# installed folder also holds a userscore3 that is a symbolic link, which the
# player cannot mend: the game passes over it and makes the player's own
# table, leaving the link and what it points at as they were. With
# "superuser-in-opt", the superuser installs the game into /opt and plays it
# there, in a folder it may write: an installed game still keeps the table
# in the player's data folder. That one needs the superuser and a mount
# namespace of its own (an empty /opt that only the test sees); without them
# it is skipped (status 77).
set -euo pipefail
source "$(dirname "$0")/../desktop/xserver.sh"
usage="usage: installed_test.sh path/to/build path/to/winner.py [linked-table|superuser-in-opt]"
build=${1:?$usage}
winner=${2:?$usage}
variant=${3:-}
skipped=77

if [[ $variant == superuser-in-opt && -z ${INSTALLED_TEST_OWN_OPT:-} ]]; then
  [[ $(id -u) -eq 0 ]] || { echo "installed test: skipped, not the superuser"; exit $skipped; }
  unshare -m --propagation private true 2>/dev/null ||
    { echo "installed test: skipped, no mount namespace of its own"; exit $skipped; }
  INSTALLED_TEST_OWN_OPT=1 exec unshare -m --propagation private "$0" "$@"
fi

scratch "installed test"

if [[ $variant == superuser-in-opt ]]; then
  # Seen in this namespace alone, and gone with it.
  mount -t tmpfs -o mode=755 tessaro-test-opt /opt
  cmake --install "$build" --prefix /opt/tessaro >"$work/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$work/install.log")"
  bindir=/opt/tessaro/bin
else
  DESTDIR=$work/root cmake --install "$build" --prefix /usr/local >"$work/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$work/install.log")"
  bindir=$work/root/usr/local/bin
fi
game=$bindir/tessaro
[[ -x $game ]] || fail "no installed game at $game"
if [[ $variant == linked-table ]]; then
  printf 'not a table\n' >"$work/elsewhere"
  ln -s "$work/elsewhere" "$bindir/userscore3"
fi

startxserver
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
as=()
if [[ $variant == superuser-in-opt ]]; then
  # The superuser plays, and may write the program's folder.
  [[ -w $bindir ]] || fail "the superuser cannot write $bindir"
elif [[ $(id -u) -eq 0 ]]; then
  # Permission bits do not stop the superuser: the player is nobody, and the
  # installed tree stays root's, as it would be in /usr/local.
  chmod 755 "$work"
  chown -R 65534:65534 "$work/home" "$work/runtime"
  as=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
else
  chmod -R a-w "$work/root"
fi

status=0
"${as[@]}" env -u XDG_DATA_HOME -u QT_QPA_PLATFORM HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  timeout -k 5 90 dbus-run-session -- /usr/bin/python3 -B "$winner" "$game" "$work/home/.local/share/tessaro" \
  2>"$work/bus.log" || status=$?
if [[ $status -ne 0 ]]; then
  cat "$work/bus.log" >&2
  fail "winning the installed game did not leave its table in the player's data folder (status $status)"
fi
if [[ $variant == linked-table ]]; then
  [[ -L $bindir/userscore3 && $(readlink "$bindir/userscore3") == "$work/elsewhere" ]] ||
    fail "the linked table beside the program was changed"
  [[ $(cat "$work/elsewhere") == "not a table" ]] || fail "the file the link points at was written"
fi
# The game itself, and the linked table that was planted there.
kept=(-e tessaro)
[[ $variant == linked-table ]] && kept+=(-e userscore3)
left=$(ls -A "$bindir" | grep -vx "${kept[@]}" || true)
[[ -z $left ]] && echo "installed test: passed" || fail "the game wrote into its installed folder: $left"
