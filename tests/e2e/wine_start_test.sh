#!/usr/bin/env bash
# Starts the Windows game under Wine with every file call traced, as a real
# window on its own X server, and leaves through 離開: from start to end it
# looks at no file outside its own folder, the player's data folder
# (%LOCALAPPDATA%) and the system's (%WINDIR%, %ProgramData%, and the host's
# fonts and Wine's own files that Wine reads for the system). A folder of
# the build machine's (Qt's prefix in the cache, say) would be one any
# Windows user can make on drive C:.
#   wine_start_test.sh tessaro.exe winerun wineprefix
set -euo pipefail
source "$(dirname "$0")/../desktop/xserver.sh"
source "$(dirname "$0")/../desktop/menubar.sh"
source "$(dirname "$0")/../desktop/winegame.sh"
usage="usage: wine_start_test.sh tessaro.exe winerun wineprefix"
game=${1:?$usage} winerun=${2:?$usage} prefix=${3:?$usage}

scratch "wine start test"
export WINEDEBUG=+pid,+file
startwinegame "$game" "$winerun" "$prefix"
board=$(visible Tessaro3X3 300) || fail "the 3×3 board never showed: $(tail -n 20 "$work/game.log")"

# The folders as this prefix names them, asked once the game runs (the
# prefix's server must first start with the display).
read -r localappdata windir programdata < <(WINEDEBUG=-all "$winerun" "$prefix" cmd /c \
  'echo %LOCALAPPDATA% %WINDIR% %ProgramData%' 2>/dev/null | tr -d '\r')
[[ $localappdata == ?:\\* && $windir == ?:\\* && $programdata == ?:\\* ]] ||
  fail "Wine names no player's and system's folders: '$localappdata' '$windir' '$programdata'"
sleep 1
leavegame "$board" 200

# Wine's drive Z: is the host's root.
windows() { local path=$1; echo "Z:${path//\//\\}"; }
python3 "$(dirname "$0")/wineaccess.py" "$work/game.log" "$(windows "$work/game")" \
  "$localappdata" "$windir" "$programdata" "$(windows /usr/share/fonts)" "$(windows /usr/share/wine)" ||
  fail "see above"
echo "wine start test: passed"
