#!/usr/bin/env bash
# tools/install-missing asks apt for just the packages of its lists that
# dpkg does not have installed, each once, and stops with a clear error,
# before installing anything, when a list it is given does not exist.
# apt-get and sudo are stand-ins that only note how they were called.
set -euo pipefail
source "$(dirname "$0")/../desktop/xserver.sh"
install=$(realpath "${1:?usage: install_missing_test.sh path/to/tools/install-missing}")

scratch "install-missing test"
mkdir "$work/bin"
for tool in apt-get sudo; do
  printf '#!/bin/sh\necho "%s $*" >>"%s"\n' "$tool" "$work/calls" >"$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done
native=$(dpkg --print-architecture)
absent=tessaro-no-such-package

# Installed ones, by name alone, by name and architecture, one of several
# architectures (libc6), one of all (tzdata); and an absent one, twice.
cat >"$work/some.txt" <<EOF
# installed
dpkg
bash:$native

libc6
tzdata
$absent
EOF
printf '%s\n' coreutils "$absent" >"$work/more.txt"
printf '%s\n' dpkg bash "libc6:$native" >"$work/installed.txt"

# name | lists | status | what it says | what apt-get is asked, call by call
cases=(
  "all installed|installed.txt|0||"
  "one absent, in two lists|some.txt more.txt|0|Installing $absent|apt-get -o DPkg::Lock::Timeout=600 update -qq;apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends $absent"
  "a list that does not exist|nothing.txt|1|install-missing: there is no package list $work/nothing.txt|"
  "an absent list after a list with work to do|some.txt nothing.txt|1|install-missing: there is no package list $work/nothing.txt|"
  "a folder for a list|some.txt .|1|install-missing: there is no package list $work/.|"
  "no list at all||2|usage: tools/install-missing LIST [LIST…]|"
)
for case in "${cases[@]}"; do
  IFS='|' read -r name lists status said asked <<<"$case"
  files=()
  for list in $lists; do files+=("$work/$list"); done
  rm -f "$work/calls"
  got=0
  out=$(cd "$work" && PATH="$work/bin:$PATH" "$install" "${files[@]}" 2>&1 </dev/null) || got=$?
  [[ $got == "$status" ]] || fail "$name: status $got, not $status ($out)"
  [[ $out == "$said" ]] || fail "$name: it said '$out', not '$said'"
  calls=$({ cat "$work/calls" 2>/dev/null || true; } | sed 's/^sudo //' | paste -sd ';')
  [[ $calls == "$asked" ]] || fail "$name: apt-get was asked: $calls"
done
echo "install-missing test: passed"
