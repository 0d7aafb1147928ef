#!/usr/bin/env bash
# Unpacks the Debian package into a scratch root, checks its tree, and starts
# the unpacked game under Xvfb until its first window shows.
set -euo pipefail
source "$(dirname "$0")/../../tests/desktop/xserver.sh"
deb=${1:?usage: deb_test.sh path/to/tessaro.deb}

scratch "deb test"

root=$work/root
dpkg-deb -x "$deb" "$root"

[[ $(dpkg-deb -f "$deb" Package) == tessaro ]] || fail "the package is not named tessaro"
[[ $(dpkg-deb -f "$deb" Section) == games ]] || fail "the package is not in the games section"
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || fail "the package does not depend on Qt's widgets"
dpkg-deb -f "$deb" Depends | grep -qw qt6-wayland || fail "the package does not bring Qt's Wayland platform"

# Every word of the game is Traditional Chinese: a face with its characters
# is a dependency, not a recommendation. One group of alternatives, each a
# package Debian has; the first are the Kai faces the game asks for first.
# The packages of the group installed here show that they bring a face for
# Traditional Chinese (fontconfig's zh-tw), and the Kai ones the face named.
fonts=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | grep -E '(^|[ |])fonts-' || true)
[[ $(grep -c . <<<"$fonts") == 1 ]] || fail "the package depends on no single group of Chinese fonts: $(dpkg-deb -f "$deb" Depends)"
! dpkg-deb -f "$deb" Recommends | grep -q 'fonts-' || fail "fonts are still only recommended: $(dpkg-deb -f "$deb" Recommends)"
IFS='|' read -ra alternatives <<<"${fonts// /}"
kai=("fonts-cns11643-kai TW-Kai" "fonts-arphic-ukai AR PL UKai TW")
for i in "${!kai[@]}"; do
  read -r package face <<<"${kai[$i]}"
  [[ ${alternatives[$i]:-} == "$package" ]] ||
    fail "alternative $((i + 1)) of the fonts is ${alternatives[$i]:-none}, not the Kai face $package (${fonts})"
done
for package in "${alternatives[@]}"; do
  apt-cache show "$package" >/dev/null 2>&1 || fail "Debian has no package $package, which the game depends on"
  [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || continue
  faces=$(dpkg -L "$package" | grep -E '\.(ttf|ttc|otf)$' | xargs -r fc-query -f '%{family}|%{lang}\n' 2>/dev/null)
  grep -Eq '\|(.*\|)?zh-tw(\||$)' <<<"$faces" || fail "$package brings no face for Traditional Chinese"
  for entry in "${kai[@]}"; do
    read -r kaipackage face <<<"$entry"
    [[ $package != "$kaipackage" ]] || cut -d'|' -f1 <<<"$faces" | tr ',' '\n' | grep -qx "$face" ||
      fail "$package brings no face $face: $(cut -d'|' -f1 <<<"$faces" | paste -sd ';')"
  done
done
for file in \
  usr/games/tessaro \
  usr/share/applications/io.github.tessaro.Tessaro.desktop \
  usr/share/metainfo/io.github.tessaro.Tessaro.metainfo.xml \
  usr/share/icons/hicolor/48x48/apps/tessaro.png \
  usr/share/icons/hicolor/256x256/apps/tessaro.png \
  usr/share/icons/hicolor/scalable/apps/tessaro.svg \
  usr/share/doc/tessaro/copyright \
  usr/share/doc/tessaro/changelog.gz \
  usr/share/man/man6/tessaro.6.gz; do
  [[ -f $root/$file ]] || fail "the package lacks /$file"
done
[[ -x $root/usr/games/tessaro ]] || fail "/usr/games/tessaro is not executable"
[[ ! -e $root/usr/bin ]] || fail "the package puts something in /usr/bin: $(ls "$root/usr/bin")"
zcat "$root/usr/share/doc/tessaro/changelog.gz" | head -n 1 | grep -q "^tessaro (" ||
  fail "the changelog does not start with an entry of tessaro"

startxserver
# A scratch home keeps the run, and any table it writes, away from the real one.
mkdir "$work/home"
unset QT_QPA_PLATFORM XDG_DATA_HOME
HOME=$work/home "$root/usr/games/tessaro" >"$work/game.log" 2>&1 &
game_pid=$!
board=$(visible Tessaro3X3) || fail "the 3×3 board never showed: $(cat "$work/game.log")"
# The desktop ties the window to the menu entry by the class of its WM_CLASS.
entryclass=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/io.github.tessaro.Tessaro.desktop")
[[ -n $entryclass ]] || fail "the desktop entry names no StartupWMClass"
wmclass=$(xprop -id "$board" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = //p')
[[ $wmclass == "\"tessaro\", \"$entryclass\"" ]] ||
  fail "the window's WM_CLASS is $wmclass, not the class $entryclass of the desktop entry"
echo "deb test: passed ($(basename "$deb"))"
