#!/usr/bin/env bash
# The Windows Qt builds in the cache: a new build clears the others that no
# run holds, with their lock files, and keeps the ones a run (say of another
# clone) still builds against; a run never holds a Qt that was cleared,
# however the two meet.
set -euo pipefail
source "$(dirname "$0")/../desktop/xserver.sh"
source "$(dirname "$0")/../../tools/qtcache.sh"
log() { echo "$*" >>"$work/said"; }

scratch "winqt cache test"
cache=$work/cache
mkdir -p "$cache"
build() { mkdir -p "$cache/$1/lib" && echo qt >"$cache/$1/lib/libQt6Core.a" && touch "$cache/$1/.complete"; }

build qt-6.4.2-i686-new
build qt-6.4.2-i686-held
build qt-6.4.2-i686-idle
touch "$cache/qt-6.4.2-i686-idle.lock" "$cache/qt-6.4.1-i686-gone.lock"

# Held as tools/wingame holds it, in another process.
holder_pid=""
endmore() { [[ -z $holder_pid ]] || kill "$holder_pid" 2>/dev/null || true; }
(qtcache_hold "$cache/qt-6.4.2-i686-held" && touch "$work/holding" && exec sleep 60) &
holder_pid=$!
for _ in $(seq 100); do [[ -e $work/holding ]] && break; sleep 0.05; done
[[ -e $work/holding ]] || fail "a complete Qt could not be held"

qtcache_clear_others "$cache" "$cache/qt-6.4.2-i686-new"
left=$(cd "$cache" && ls -A | paste -sd ' ')
[[ $left == "qt-6.4.2-i686-held qt-6.4.2-i686-held.lock qt-6.4.2-i686-new" ]] || fail "the cache holds after a clear: $left"
grep -q "kept $cache/qt-6.4.2-i686-held: a run in another clone is using it" "$work/said" ||
  fail "the clear did not say why it kept the held Qt: $(cat "$work/said")"

# Once the run has ended, the next clear takes that one too.
kill "$holder_pid"
wait "$holder_pid" 2>/dev/null || true
holder_pid=""
qtcache_clear_others "$cache" "$cache/qt-6.4.2-i686-new"
left=$(cd "$cache" && ls -A | paste -sd ' ')
[[ $left == "qt-6.4.2-i686-new" ]] || fail "the cache holds after the run ended: $left"

# A run asking for a Qt that was cleared after tools/winqt named it does not
# hold it: it asks again.
if qtcache_hold "$cache/qt-6.4.2-i686-idle"; then
  fail "a cleared Qt was held"
fi

# A run that opened the lock file just as a clear took it, and got it once
# the clear was done, holds nothing even if a new build of that name is in
# place by then: its lock was on the lock file the clear removed.
build qt-6.4.2-i686-again
(
  exec 7>>"$cache/qt-6.4.2-i686-again.lock"
  flock -x 7
  touch "$work/clearing"
  for _ in $(seq 200); do [[ -e $work/go ]] && break; sleep 0.05; done
  rm -rf "$cache/qt-6.4.2-i686-again" "$cache/qt-6.4.2-i686-again.lock"
  build qt-6.4.2-i686-again
) &
clear_pid=$!
for _ in $(seq 100); do [[ -e $work/clearing ]] && break; sleep 0.05; done
(qtcache_hold "$cache/qt-6.4.2-i686-again" && touch "$work/held") &
hold_pid=$!
for _ in $(seq 100); do [[ /proc/$hold_pid/fd/8 -ef $cache/qt-6.4.2-i686-again.lock ]] && break; sleep 0.05; done
touch "$work/go"
wait "$clear_pid"
status=0
wait "$hold_pid" || status=$?
[[ $status -ne 0 && ! -e $work/held ]] || fail "a run held a Qt by the lock file of the one cleared before it"
qtcache_hold "$cache/qt-6.4.2-i686-again" || fail "the new build of that name could not be held"
echo "winqt cache test: passed"
