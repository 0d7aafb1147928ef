#!/usr/bin/env bash
# The Windows installer under Wine, as a player uses it, in a Wine prefix of
# its own made afresh: msiexec installs the game for the player alone, with
# the zip's files in %LOCALAPPDATA%\Programs\Tessaro, a Tessaro shortcut in
# the Start menu and an entry among the installed programs with the version
# and publisher; the game starts from that shortcut and shows the table the
# player keeps in %LOCALAPPDATA%\Tessaro; a newer version's package replaces
# it in place (one entry, the new version), an older one is refused, and
# uninstalling removes the program, the shortcut and the entry but keeps the
# player's table, byte for byte.
#   msi_test.sh tessaro-VERSION.msi tessaro-win32.zip VERSION makemsi ICON tessaro.wxs winerun wineprefix
set -euo pipefail
source "$(dirname "$0")/../desktop/xserver.sh"
source "$(dirname "$0")/../desktop/menubar.sh"
shots="$(dirname "$0")/windowshots.py"
usage="usage: msi_test.sh tessaro-VERSION.msi tessaro-win32.zip VERSION makemsi ICON tessaro.wxs winerun wineprefix"
msi=$(realpath "${1:?$usage}") zip=$(realpath "${2:?$usage}") version=${3:?$usage} makemsi=${4:?$usage}
icon=${5:?$usage} wxs=${6:?$usage} winerun=$(realpath "${7:?$usage}") prefix=$(realpath -m "${8:?$usage}")

scratch "installer test"
endmore() { WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true; }
# Wine would otherwise copy the Start menu's shortcut into the host's menus.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset QT_QPA_PLATFORM WINEDEBUG
# A prefix whose server first started without a display shows no windows.
startxserver
WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true
rm -rf "$prefix" "$prefix.lock"
wine() { "$winerun" "$prefix" "$@" </dev/null; }
winpath() { echo "Z:${1//\//\\}"; }

# The next version up, packed from the same files.
IFS=. read -r major minor build <<<"$version"
newer=$major.$minor.$((build + 1))
"$makemsi" "$work/tessaro-$newer.msi" "$zip" "$newer" "$icon" "$wxs" || fail "no package of version $newer"

wine msiexec /i "$(winpath "$msi")" /qn || fail "msiexec could not install $(basename "$msi")"
# The player's folders, as this prefix has them.
read -r localappdata appdata < <(wine cmd /c 'echo %LOCALAPPDATA% %APPDATA%' 2>/dev/null | tr -d '\r')
localdir=$(wine winepath -u "$localappdata" 2>/dev/null)
roamingdir=$(wine winepath -u "$appdata" 2>/dev/null)
[[ -d $localdir && -d $roamingdir ]] || fail "Wine names no player's folders: '$localappdata' '$appdata'"
programs=${localdir%/}/Programs/Tessaro
shortcut="${roamingdir%/}/Microsoft/Windows/Start Menu/Programs/Tessaro.lnk"
tables=${localdir%/}/Tessaro

# The entries among the installed programs named Tessaro, one "VERSION|PUBLISHER" a line.
entries() {
  local root
  for root in HKCU HKLM; do
    wine reg query "$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall" /s 2>/dev/null | tr -d '\r'
  done | awk '/^HKEY/ { if (name == "Tessaro") print version "|" publisher; name = version = publisher = "" }
              $1 == "DisplayName" { name = $3 } $1 == "DisplayVersion" { version = $3 }
              $1 == "Publisher" { publisher = $0; sub(/^ *Publisher +REG_SZ +/, "", publisher) }
              END { if (name == "Tessaro") print version "|" publisher }'
}
# The installed files are the zip's, byte for byte.
installedlikezip() {
  rm -rf "$work/zip"
  unzip -q "$zip" -d "$work/zip"
  diff -r "$work/zip" "$programs" >"$work/diff" || fail "the installed files are not the zip's: $(cat "$work/diff")"
}

# The player's table of 3×3, as the game reads it: a name in code page
# 950, its score with the low byte first, its date, then nine blank rows.
mkdir -p "$tables"
python3 - "$tables/userscore3" <<'EOF'
import sys
row = "安裝測試".encode("cp950").ljust(10) + (1234).to_bytes(2, "little") + b"2026/01/02"
blank = b" " * 10 + bytes(2) + b" " * 10
open(sys.argv[1], "wb").write(row + blank * 9)
EOF
cp "$tables/userscore3" "$work/table"

# The game started from the Start menu's shortcut, as this prefix's process
# of the installed program: Wine's start returns once it has started it.
startfromshortcut() {
  local pid
  wine start "$(wine winepath -w "$shortcut" 2>/dev/null | tr -d '\r')" >"$work/game.log" 2>&1 ||
    fail "$1: Wine could not start the Start menu's shortcut: $(cat "$work/game.log")"
  for _ in $(seq 100); do
    for pid in $(pgrep -f 'Programs.Tessaro.tessaro\.exe' || true); do
      if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$prefix"; then
        game_pid=$pid
        return
      fi
    done
    sleep 0.1
  done
  fail "$1: the shortcut started no Programs\Tessaro\tessaro.exe"
}

# Clicks the middle of a control given in twips (left, top, width, height)
# of window $1.
clicktwips() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + ($2 + $4 / 2) / 15)) $((Y + ($3 + $5 / 2) / 15)) click 1
}

# The game from its shortcut, its leaderboard on 3×3: row 1 shows the
# player's name in red (a missing table would bring a box instead); the
# leaderboard closes and the game leaves through 離開.
showstable() {
  local when=$1 board scores red
  startfromshortcut "$when"
  board=$(visible Tessaro3X3 300) || fail "$when: the game showed no board: $(cat "$work/game.log")"
  # Its menu bar is found in its pixels, once it has painted.
  sleep 1
  clickmenuitem "$board" 2
  scores=$(visible Tessaro排行榜 100) || fail "$when: 智高手快榜 did not open the leaderboard"
  # 3X3 is at 120, 6000 twips, 735 × 372; the names of row 1 at 600, 1080, 1572 × 372.
  clicktwips "$scores" 120 6000 735 372
  sleep 1
  xdotool search --onlyvisible --name '^完成$' >/dev/null 2>&1 && fail "$when: the game finds no table of 3×3"
  xdotool mousemove 1270 1010
  import -window "$scores" -depth 8 "$work/scores.ppm" || fail "$when: no screenshot of the leaderboard"
  red=$(python3 "$shots" near "$work/scores.ppm" 255,0,0 $((600 / 15)),$((1080 / 15)),$((2172 / 15)),$((1452 / 15)))
  ((red >= 40)) || fail "$when: row 1 of the leaderboard shows no name in red ($red pixels)"
  # 關閉 at 4800, 6000 twips, 735 × 375; the leaderboard may cover the board's menu bar.
  clicktwips "$scores" 4800 6000 735 375
  for _ in $(seq 50); do xdotool search --onlyvisible --name '^Tessaro排行榜$' >/dev/null 2>&1 || break; sleep 0.1; done
  clicklastmenuitem "$board"
  for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && fail "$when: the game did not end after 離開"
  game_pid=""
}

# Installed: the files, the shortcut, the entry; the game plays the table.
installedlikezip
[[ -f $shortcut ]] || fail "no Tessaro shortcut in the Start menu"
[[ $(entries) == "$version|The Tessaro developers" ]] || fail "the installed programs list: $(entries)"
showstable "installed"
cmp -s "$work/table" "$tables/userscore3" || fail "the installed game changed the player's table"

# A newer version replaces it in place; an older one is refused.
wine msiexec /i "$(winpath "$work/tessaro-$newer.msi")" /qn || fail "msiexec could not upgrade to $newer"
[[ $(entries) == "$newer|The Tessaro developers" ]] || fail "after the upgrade the installed programs list: $(entries)"
installedlikezip
[[ -f $shortcut ]] || fail "the upgrade lost the Start menu's shortcut"
cmp -s "$work/table" "$tables/userscore3" || fail "the upgrade changed the player's table"
showstable "upgraded"
! wine msiexec /i "$(winpath "$msi")" /qn || fail "msiexec put version $version over $newer"
[[ $(entries) == "$newer|The Tessaro developers" ]] || fail "after the older package the installed programs list: $(entries)"

# Uninstalled: program, shortcut and entry gone, the table kept.
wine msiexec /x "$(winpath "$work/tessaro-$newer.msi")" /qn || fail "msiexec could not uninstall"
[[ ! -e $programs ]] || fail "uninstalling left $(find "$programs")"
[[ ! -e $shortcut ]] || fail "uninstalling left the Start menu's shortcut"
[[ -z $(entries) ]] || fail "uninstalling left the installed programs list: $(entries)"
cmp -s "$work/table" "$tables/userscore3" || fail "uninstalling did not keep the player's table"
echo "installer test: passed ($version, then $newer, then none; the table kept)"
