#!/usr/bin/env bash
# The private source list of tools/winqt, written from a sample apt setup:
# every entry of Debian's archive (as the Release files apt holds name its
# origin, whatever the host is called) once as deb-src with its own options,
# and nothing else: no third-party archive, no disabled stanza, no file apt
# itself ignores, no suite apt never fetched.
set -euo pipefail
source "$(dirname "$0")/../desktop/xserver.sh"
source "$(dirname "$0")/../../tools/debsource.sh"
log() { echo "$testname: $*" >&2; }

scratch "winqt sources test"
machine_sourcelist=$work/etc/sources.list
machine_sourceparts=$work/etc/sources.list.d
machine_lists=$work/lists
mkdir -p "$machine_sourceparts" "$machine_lists/partial"

cat >"$machine_sourcelist" <<'EOF'
# The main archive and a third-party one beside it.
deb [ arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg ] http://deb.debian.org/debian bookworm main contrib # a mirror
deb https://deb.nodesource.com/node_20.x nodistro main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
#deb http://deb.debian.org/debian bookworm-proposed-updates main
deb http://deb.debian.org/debian bookworm-backports main
EOF
cat >"$machine_sourceparts/debian.sources" <<'EOF'
Types: deb deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types:deb
# A mirror by another name; its updates suite was never fetched.
URIs: http://mirror.example.net/archive/
Suites:  bookworm	bookworm-updates
Components: main non-free-firmware
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mDMEZlqP0xYJKwYBBAHaRw8BAQdAexampleexampleexampleexampleexample
 -----END PGP PUBLIC KEY BLOCK-----

Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm-backports
Components: main
Enabled: no
EOF
cat >"$machine_sourceparts/cloud.sources" <<'EOF'
Types: deb
URIs: http://debian.cloud.example.com/apt
Suites: cloud-sdk-bookworm
Components: main
EOF
echo "deb http://deb.debian.org/debian trixie main" >"$machine_sourceparts/trixie.list.disabled-by-farm"

# The lists apt holds after an update: each archive's Release file, with its
# origin, and its package index, under the names apt itself gives them.
declare -A origin=(
  ["http://deb.debian.org/debian/ bookworm"]=Debian
  ["http://deb.debian.org/debian/ bookworm-backports"]=Debian
  ["http://deb.debian.org/debian/ bookworm-proposed-updates"]=Debian
  ["http://deb.debian.org/debian/ trixie"]=Debian
  ["http://deb.debian.org/debian-security/ bookworm-security"]=Debian
  ["http://mirror.example.net/archive/ bookworm"]=Debian
  ["https://deb.nodesource.com/node_20.x/ nodistro"]="Node Source"
  ["http://debian.cloud.example.com/apt/ cloud-sdk-bookworm"]=Google
)
apt-get -o Dir::Etc::SourceList="$machine_sourcelist" -o Dir::Etc::SourceParts="$machine_sourceparts" \
  -o Dir::State::Lists="$machine_lists" indextargets --no-release-info \
  --format $'$(TARGET_OF)\t$(REPO_URI) $(RELEASE)\t$(FILENAME)\t$(METAKEY)' >"$work/targets" 2>&1 ||
  fail "apt does not read the sample setup: $(cat "$work/targets")"
while IFS=$'\t' read -r type archive index key; do
  [[ $type == deb && -n ${origin[$archive]:-} ]] || continue
  printf 'Origin: %s\nSuite: %s\n' "${origin[$archive]}" "${archive#* }" >"${index%"${key//\//_}"}Release"
  : >"$index"
done <"$work/targets"

wrote=$work/private
debsource_write_list "$wrote" || fail "no list written"

expected_list="deb-src [ arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg ] http://deb.debian.org/debian bookworm main contrib
deb-src http://deb.debian.org/debian bookworm-backports main"
expected_stanzas="Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://mirror.example.net/archive/
Suites: bookworm
Components: main non-free-firmware
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mDMEZlqP0xYJKwYBBAHaRw8BAQdAexampleexampleexampleexampleexample
 -----END PGP PUBLIC KEY BLOCK-----"
[[ $(cat "$wrote/sources.list") == "$expected_list" ]] ||
  fail "the one-line list reads:"$'\n'"$(cat "$wrote/sources.list")"
[[ $(cat "$wrote/sources.list.d/debian-src.sources") == "$expected_stanzas" ]] ||
  fail "the stanzas read:"$'\n'"$(cat "$wrote/sources.list.d/debian-src.sources")"

# apt reads what was written without a word and finds in it those archives'
# sources, each once.
targets=$(apt-get -o Dir::Etc::SourceList="$wrote/sources.list" -o Dir::Etc::SourceParts="$wrote/sources.list.d" \
  -o Dir::State::Lists="$machine_lists" indextargets --no-release-info \
  --format '$(TARGET_OF) $(REPO_URI) $(RELEASE) $(COMPONENT) $(IDENTIFIER)' 2>"$work/apt.err" | LC_ALL=C sort)
[[ ! -s $work/apt.err ]] || fail "apt says of the written list: $(cat "$work/apt.err")"
expected_targets="deb-src http://deb.debian.org/debian-security/ bookworm-security main Sources
deb-src http://deb.debian.org/debian/ bookworm contrib Sources
deb-src http://deb.debian.org/debian/ bookworm main Sources
deb-src http://deb.debian.org/debian/ bookworm-backports main Sources
deb-src http://mirror.example.net/archive/ bookworm main Sources
deb-src http://mirror.example.net/archive/ bookworm non-free-firmware Sources"
[[ $targets == "$expected_targets" ]] || fail "apt finds in the written list:"$'\n'"$targets"

# A machine whose apt holds no Release file of Debian gets no list, and is told so.
rm "$machine_lists"/*_Release
if debsource_write_list "$work/none" 2>"$work/none.err"; then
  fail "a list was written for a machine without Debian's archive"
fi
grep -q "apt knows no archive of Debian" "$work/none.err" || fail "no archive, and it said: $(cat "$work/none.err")"
echo "winqt sources test: passed"
