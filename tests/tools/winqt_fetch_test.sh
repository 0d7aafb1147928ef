#!/usr/bin/env bash
# tools/winqt fetches Qt's source from a small signed sample of Debian's
# archive (a file: archive, so nothing is downloaded) as a user who cannot
# write to apt's setup: it takes exactly the host Qt's version, checks the
# archive's signature, asks no one for root, leaves the machine's apt setup
# and lists as they were, and removes the entry earlier versions added to it
# only by root (sudo -n) or else tells how.
set -euo pipefail
source "$(dirname "$0")/../desktop/xserver.sh"
clone=$(cd "$(dirname "$0")/../.." && pwd)

scratch "winqt fetch test"
endmore() { GNUPGHOME=$work/gnupg gpgconf --kill gpg-agent 2>/dev/null || true; }
chmod 755 "$work"

version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
upstream=${version%-*}
upstream=${upstream#*:}
older=$upstream-0.1
newer=$version.1

# This clone's winqt, in a folder the user it runs as can read.
mkdir -p "$work/clone/tools" "$work/clone/cmake"
cp "$clone"/tools/{winqt,debsource.sh,qtcache.sh} "$work/clone/tools/"
cp "$clone/cmake/mingw-i686-compilers.cmake" "$work/clone/cmake/"

# Two signing keys: the archive's own, and another.
export GNUPGHOME=$work/gnupg
mkdir -m 700 "$GNUPGHOME"
for name in archive forger; do
  gpg --batch -q --passphrase '' --quick-gen-key "Tessaro $name" ed25519 sign never 2>/dev/null
  gpg --batch -q --export "Tessaro $name" >"$work/$name.gpg"
done

# The sample archive: qt6-base in the given versions, each a source whose
# configure says it ran and stops, and a binary index of one package (apt
# keeps no empty one, and knows an archive by the indexes it keeps).
archive=$work/archive
makearchive() {
  rm -rf "$archive"
  local pool=$archive/pool/main/q/qt6-base dists=$archive/dists/bookworm v file sources
  mkdir -p "$pool" "$dists/main/source" "$dists/main/binary-amd64" "$work/orig/qt6-base-$upstream"
  printf '#!/bin/sh\necho "configure of the sample source"\nexit 3\n' >"$work/orig/qt6-base-$upstream/configure"
  chmod +x "$work/orig/qt6-base-$upstream/configure"
  tar -czf "$pool/qt6-base_$upstream.orig.tar.gz" -C "$work/orig" "qt6-base-$upstream"
  sources=$dists/main/source/Sources
  : >"$sources"
  for v in "$@"; do
    mkdir -p "$work/debian-$v/debian/patches"
    : >"$work/debian-$v/debian/patches/series"
    printf 'qt6-base (%s) unstable; urgency=medium\n\n  * Sample.\n\n -- Tessaro <sample@example.org>  Mon, 01 Jan 2024 00:00:00 +0000\n' \
      "$v" >"$work/debian-$v/debian/changelog"
    tar -czf "$pool/qt6-base_${v#*:}.debian.tar.gz" -C "$work/debian-$v" debian
    printf 'Format: 3.0 (quilt)\nSource: qt6-base\nVersion: %s\n' "$v" >"$pool/qt6-base_${v#*:}.dsc"
    {
      printf 'Package: qt6-base\nBinary: qt6-base-dev\nVersion: %s\nArchitecture: any\n' "$v"
      printf 'Format: 3.0 (quilt)\nDirectory: pool/main/q/qt6-base\nFiles:\n'
      for file in "qt6-base_${v#*:}.dsc" "qt6-base_$upstream.orig.tar.gz" "qt6-base_${v#*:}.debian.tar.gz"; do
        echo " $(md5sum <"$pool/$file" | cut -d' ' -f1) $(stat -c %s "$pool/$file") $file"
      done
      echo "Checksums-Sha256:"
      for file in "qt6-base_${v#*:}.dsc" "qt6-base_$upstream.orig.tar.gz" "qt6-base_${v#*:}.debian.tar.gz"; do
        echo " $(sha256sum <"$pool/$file" | cut -d' ' -f1) $(stat -c %s "$pool/$file") $file"
      done
      echo
    } >>"$sources"
  done
  printf 'Package: tessaro-sample\nVersion: 1\nArchitecture: all\nFilename: pool/sample.deb\nSize: 1\nDescription: sample\n' \
    >"$dists/main/binary-amd64/Packages"
  {
    printf 'Origin: Debian\nLabel: Debian\nSuite: stable\nCodename: bookworm\n'
    printf 'Date: %s\nArchitectures: amd64\nComponents: main\nSHA256:\n' "$(date -Ru)"
    for file in main/source/Sources main/binary-amd64/Packages; do
      echo " $(sha256sum <"$dists/$file" | cut -d' ' -f1) $(stat -c %s "$dists/$file") $file"
    done
  } >"$dists/Release"
  signarchive archive
}
signarchive() {
  rm -f "$archive/dists/bookworm/InRelease"
  gpg --batch -q --local-user "Tessaro $1" --clearsign -o "$archive/dists/bookworm/InRelease" "$archive/dists/bookworm/Release"
}

# The machine: its apt setup names the sample archive, and its lists hold
# what an update of it fetched.
mkdir -p "$work/etc/sources.list.d" "$work/lists/partial"
echo "deb [signed-by=$work/archive.gpg] file:$archive bookworm main" >"$work/etc/sources.list"
cat >"$work/apt.conf" <<EOF
Dir::Etc::SourceList "$work/etc/sources.list";
Dir::Etc::SourceParts "$work/etc/sources.list.d";
Dir::State::Lists "$work/lists";
EOF
export APT_CONFIG=$work/apt.conf
machineupdate() {
  apt-get -qq -o APT::Sandbox::User="$(id -un)" update >"$work/update.log" 2>&1 ||
    fail "the sample machine's update failed: $(cat "$work/update.log")"
}

# winqt runs as nobody when the test has root, else as the test's own user:
# either way one who cannot write to apt's setup. sudo only notes how it
# was called, and does it only when allowed to.
mkdir -p "$work/bin" "$work/home"
cat >"$work/bin/sudo" <<EOF
#!/bin/sh
echo "\$*" >>"$work/home/sudo.log"
[ -e "$work/home/sudo-allowed" ] || exit 1
shift
exec "\$@"
EOF
chmod +x "$work/bin/sudo"
user=()
if [[ $(id -u) -eq 0 ]]; then
  chown -R nobody:nogroup "$work/home"
  user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
said=$work/home/said
winqt() {
  local cache=$work/home/cache-$1 status=0
  rm -f "$work/home/sudo.log"
  env HOME="$work/home" XDG_CACHE_HOME="$cache" PATH="$work/bin:$PATH" "${user[@]}" \
    "$work/clone/tools/winqt" </dev/null >"$said" 2>&1 || status=$?
  [[ $status -ne 0 ]] || fail "winqt ended well on a sample source with a failing configure: $(cat "$said")"
  sources=$cache/tessaro/src/$version
}
snapshot() { { find /etc/apt "$work/etc" "$work/lists" -printf '%p %m %s\n' | sort; find /etc/apt "$work/lists" -type f -exec sha256sum {} + | sort; } 2>/dev/null; }
machine=$(snapshot)
legacy=$work/etc/sources.list.d/tessaro-deb-src.list

# The host's version among an older and a newer one: that one is fetched,
# unpacked and configured. The entry an earlier winqt added stays, as only
# root may remove it, and winqt says how.
makearchive "$older" "$version" "$newer"
machineupdate
echo "deb-src [signed-by=$work/archive.gpg] file:$archive bookworm main" >"$legacy"
chmod 555 "$work/etc/sources.list.d"
machine=$(snapshot)
winqt right
grep -q "configure of the sample source" "$said" || fail "the fetched source was not configured: $(cat "$said")"
[[ -f $sources/qt6-base_${version#*:}.dsc ]] || fail "qt6-base $version was not fetched: $(cat "$said")"
[[ $(ls "$sources") == *"qt6-base_${version#*:}.dsc"* && $(ls "$sources") != *"${newer#*:}"* ]] ||
  fail "the sources fetched are $(ls "$sources")"
grep -qF "remove it with: sudo rm $legacy" "$said" || fail "winqt did not say how to remove $legacy: $(cat "$said")"
[[ $(cat "$work/home/sudo.log") == "-n rm -f $legacy" ]] ||
  fail "sudo was asked: $(cat "$work/home/sudo.log")"
[[ $(snapshot) == "$machine" ]] || fail "winqt changed the machine's apt setup or lists"

# With root for the asking (sudo -n), the entry goes; and where the archive
# lacks the host's version, winqt says which there are and fetches none.
chmod a+w "$work/etc/sources.list.d"
touch "$work/home/sudo-allowed"
makearchive "$older" "$newer"
machineupdate
winqt absent
[[ ! -e $legacy ]] || fail "winqt left $legacy although sudo -n could remove it"
grep -qF "removed $legacy" "$said" || fail "winqt did not tell of removing $legacy: $(cat "$said")"
grep -qF "offers qt6-base $older $newer, not $version" "$said" ||
  fail "winqt did not say which versions there are: $(cat "$said")"
[[ ! -e $sources ]] || fail "winqt fetched $(ls "$sources") though the host's version is absent"
rm "$work/home/sudo-allowed"

# A Release signed by another key than the machine trusts for the archive
# is refused.
makearchive "$version"
machineupdate
signarchive forger
machine=$(snapshot)
winqt forged
[[ ! -e $sources ]] || fail "winqt fetched from an archive signed by another key: $(cat "$said")"
grep -q "NO_PUBKEY\|not signed\|signatures" "$said" || fail "winqt did not say the signature was wrong: $(cat "$said")"
[[ -z $(cat "$work/home/sudo.log" 2>/dev/null) ]] || fail "sudo was asked: $(cat "$work/home/sudo.log")"
[[ $(snapshot) == "$machine" ]] || fail "winqt changed the machine's apt setup or lists"
echo "winqt fetch test: passed"
