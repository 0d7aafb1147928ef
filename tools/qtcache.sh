# The Windows Qt builds in the cache, each with a lock file beside it
# (qt-VERSION-i686-RECIPE.lock): a run that builds or tests against a Qt
# holds its lock shared, and a new build clears only the old ones no run
# holds. Sourced by tools/winqt and tools/wingame.

# Holds Qt build $1 on file descriptor 8 for as long as this shell runs, so
# that no other clone's winqt clears it meanwhile. Fails if it was cleared
# before the lock was had; then ask tools/winqt for it again. Programs that
# may outlive the shell (a lingering wineserver) should get 8>&-.
qtcache_hold() {
  local qt=$1
  exec 8>>"$qt.lock"
  flock -s 8
  # A clear removes the lock file too: a lock on the removed one holds nothing.
  [[ -f $qt/.complete && /dev/fd/8 -ef $qt.lock ]] && return 0
  exec 8>&-
  return 1
}

# Clears the Qt builds in cache folder $1 other than $2 that no run holds,
# without waiting for those that one does, and the lock files whose build
# is gone. A build is first renamed to a scratch name that no one takes as
# a Qt (build-qt.*, which the next build clears if this one is killed).
qtcache_clear_others() {
  local cache=$1 keep=$2 old trash
  for old in "$cache"/qt-*-i686-*/ "$cache"/qt-*-i686-*.lock; do
    old=${old%/}
    old=${old%.lock}
    [[ $old == "$keep" || ! -e $old && ! -e $old.lock ]] && continue
    exec 7>>"$old.lock"
    if ! flock -n -x 7; then
      exec 7>&-
      log "kept $old: a run in another clone is using it"
      continue
    fi
    trash=
    if [[ -e $old ]]; then
      trash=$(mktemp -u "$cache/build-qt.XXXXXX")
      mv "$old" "$trash"
    fi
    rm -f "$old.lock"
    exec 7>&-
    [[ -z $trash ]] || rm -rf "$trash"
  done
}
