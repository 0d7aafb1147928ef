#!/usr/bin/env bash
# Checks that the Windows executable is a 32-bit program that needs nothing
# beside it: every DLL it imports comes with Windows itself.
set -euo pipefail
exe=${1:?usage: imports_test.sh tessaro.exe objdump}
objdump=${2:?usage: imports_test.sh tessaro.exe objdump}
fail() { echo "imports test: $*" >&2; exit 1; }

# Windows' own DLLs that a static Qt program may use; MinGW's runtime, Qt's
# DLLs or anything else would have to be shipped beside the game.
# The api-ms-win-* names are Windows' own API sets, resolved by its loader.
windows=" advapi32.dll authz.dll comdlg32.dll d2d1.dll d3d11.dll d3d9.dll dwmapi.dll dwrite.dll dxgi.dll 
  gdi32.dll imm32.dll kernel32.dll msvcrt.dll netapi32.dll ole32.dll oleaut32.dll setupapi.dll shcore.dll 
  shell32.dll shlwapi.dll user32.dll userenv.dll uxtheme.dll version.dll winmm.dll ws2_32.dll wtsapi32.dll "

headers=$("$objdump" -p "$exe") || fail "objdump could not read $exe"
grep -q '^Magic[[:space:]]*010b' <<<"$headers" || fail "$exe is not a 32-bit (PE32) program"
mapfile -t dlls < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr '[:upper:]' '[:lower:]' | sort -u)
((${#dlls[@]})) || fail "no imports found in $exe"
for dll in "${dlls[@]}"; do
  [[ $windows == *[[:space:]]"$dll"[[:space:]]* || $dll == api-ms-win-* ]] || fail "$exe needs $dll, which Windows does not have"
done
echo "imports test: passed (${dlls[*]})"
