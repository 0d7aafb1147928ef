#!/usr/bin/env bash
# tools/play without a display says so in one line and stops, before it
# installs or builds anything: cmake, dpkg and apt are stand-ins here that
# note any call.
set -euo pipefail
play=${1:?usage: nodisplay_test.sh path/to/tools/play}

fail() { echo "no-display test: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
for tool in cmake ninja make dpkg dpkg-query apt-get sudo; do
  printf '#!/bin/sh\necho "%s $*" >>"%s"\n' "$tool" "$work/calls" >"$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done

status=0
said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$work/bin:$PATH" timeout 20 "$play" 2>&1) || status=$?
[[ $status -eq 1 ]] || fail "tools/play ended with status $status, not 1: $said"
expected="Tessaro needs a graphical display, and none is set (DISPLAY or WAYLAND_DISPLAY)."
[[ "$said" == "$expected" ]] || fail "tools/play said: $said"
[[ ! -e $work/calls ]] || fail "tools/play went on to: $(cat "$work/calls")"
echo "no-display test: passed"
