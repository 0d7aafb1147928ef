#!/usr/bin/env bash
# tools/install-missing asks apt for just the packages of its lists that
# dpkg does not have installed, each once, and stops with a clear error,
# before installing anything, when a list it is given does not exist. It
# waits for another package installer, saying so once, and shows apt's
# words only when apt fails. apt-get and sudo are stand-ins that note how
# they were called; apt-get plays what the case asks: "lists N" (an update
# that finds the package lists held N times), "dpkg" (an install that waits
# for dpkg's lock), "missing" (an install that fails).
set -euo pipefail
source "$(dirname "$0")/../desktop/xserver.sh"
install=$(realpath "${1:?usage: install_missing_test.sh path/to/tools/install-missing}")

scratch "install-missing test"
mkdir "$work/bin"
printf '#!/bin/sh\necho "sudo $*" >>"%s"\nexec "$@"\n' "$work/calls" >"$work/bin/sudo"
cat >"$work/bin/apt-get" <<STANDIN
#!/usr/bin/env bash
echo "apt-get \$*" >>"$work/calls"
read -r play times <"$work/standin" || true
case "\$play \$*" in
  "lists "*" update "*)
    if ((times > 0)); then
      echo "lists \$((times - 1))" >"$work/standin"
      echo "Reading package lists..."
      echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)"
      echo "E: Unable to lock directory /var/lib/apt/lists/"
      exit 100
    fi ;;
  "dpkg "*" install "*)
    for _ in 1 2 3; do
      echo "Waiting for cache lock: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4343 (unattended-upgr)..."
    done ;;
  "missing "*" install "*)
    echo "Reading package lists..."
    echo "E: Unable to locate package \${*: -1}" >&2
    exit 100 ;;
esac
echo "Reading package lists..."
echo "Setting up something ..."
STANDIN
chmod +x "$work/bin/apt-get" "$work/bin/sudo"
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

update="apt-get -o DPkg::Lock::Timeout=600 update -q"
installabsent="apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends $absent"
# name | lists | apt-get plays | status | what it says (lines apart by ;) | what apt-get is asked, call by call
cases=(
  "all installed|installed.txt||0||"
  "one absent, in two lists|some.txt more.txt||0|Installing $absent|$update;$installabsent"
  "the package lists held by another update|more.txt|lists 2|0|Installing $absent;Waiting for another package installer to finish (apt-get, process 4242)|$update;$update;$update;$installabsent"
  "dpkg held by another installer|more.txt|dpkg|0|Installing $absent;Waiting for another package installer to finish (unattended-upgr, process 4343)|$update;$installabsent"
  "a package apt cannot find|more.txt|missing|1|Installing $absent;Reading package lists...;E: Unable to locate package $absent|$update;$installabsent"
  "a list that does not exist|nothing.txt||1|install-missing: there is no package list $work/nothing.txt|"
  "an absent list after a list with work to do|some.txt nothing.txt||1|install-missing: there is no package list $work/nothing.txt|"
  "a folder for a list|some.txt .||1|install-missing: there is no package list $work/.|"
  "no list at all|||2|usage: tools/install-missing LIST [LIST…]|"
)
for case in "${cases[@]}"; do
  IFS='|' read -r name lists play status said asked <<<"$case"
  files=()
  for list in $lists; do files+=("$work/$list"); done
  rm -f "$work/calls"
  echo "$play" >"$work/standin"
  got=0
  out=$(cd "$work" && PATH="$work/bin:$PATH" "$install" "${files[@]}" 2>&1 </dev/null) || got=$?
  [[ $got == "$status" ]] || fail "$name: status $got, not $status ($out)"
  out=$(paste -sd ';' <<<"$out")
  [[ $out == "$said" ]] || fail "$name: it said '$out', not '$said'"
  calls=$({ cat "$work/calls" 2>/dev/null || true; } | sed 's/^sudo //' | paste -sd ';')
  [[ $calls == "$asked" ]] || fail "$name: apt-get was asked: $calls"
done
echo "install-missing test: passed"
