#!/usr/bin/env python3
# Reads Wine's trace of file calls (WINEDEBUG=+pid,+file) of one run of the
# game and prints every file or folder the game's process looked at outside
# the places it may look: its own folder (and the folders above it, as
# folders), the folders given as the player's and the system's, and the
# host's folders that Wine itself reads for the system (its fonts and its
# own files). Exit status 1 when there is any.
#   wineaccess.py TRACE GAMEFOLDER ALLOWED...
# Folders are Windows paths as Wine names them (Z:\tmp\…\game, C:\windows,
# Z:\usr\share\fonts).
import re
import sys

# A name as the trace quotes it: L"…", with its backslashes doubled.
QUOTED = re.compile(r'L"((?:[^"\\]|\\.)*)"')
# What Windows puts before a path for the NT calls: \??\ or \\?\.
NTPREFIX = re.compile(r"^(\\\?\?\\|\\\\\?\\)")


def windowspath(name):
    """The absolute drive path a quoted name stands for, folded for comparing; None otherwise."""
    name = NTPREFIX.sub("", name.replace("\\\\", "\\"))
    if not re.match(r"^[A-Za-z]:(\\|$)", name):
        return None
    parts = []
    for part in name.replace("/", "\\").split("\\"):
        if part == "..":
            if len(parts) > 1:
                parts.pop()
        elif part not in ("", "."):
            parts.append(part)
    return "\\".join(parts).lower()


def inside(path, folder):
    return path == folder or path.startswith(folder + "\\")


def gamelines(lines):
    """The trace lines of the game's own process: the first to name tessaro.exe."""
    pid = next((line.split(":", 1)[0] for line in lines if "tessaro.exe" in line.lower() and ":trace:" in line), None)
    return [line for line in lines if pid and line.startswith(pid + ":")]


def main():
    trace, game, *allowed = sys.argv[1:]
    with open(trace, encoding="utf-8", errors="replace") as file:
        lines = gamelines(file.read().splitlines())
    if not lines:
        print(f"wine access: no trace of the game's process in {trace}", file=sys.stderr)
        return 1
    game = windowspath(game)
    folders = [game] + [windowspath(folder) for folder in allowed]
    above = set()
    parts = game.split("\\")
    for end in range(1, len(parts)):
        above.add("\\".join(parts[:end]))
    seen = set()
    outside = []
    for line in lines:
        for quoted in QUOTED.findall(line):
            path = windowspath(quoted)
            if path is None or path in seen:
                continue
            seen.add(path)
            if path in above or any(inside(path, folder) for folder in folders):
                continue
            outside.append(path)
    if outside:
        print("wine access: the game looked outside its folders at:", *sorted(outside), sep="\n  ", file=sys.stderr)
        return 1
    print(f"wine access: {len(seen)} files and folders, all in {', '.join(folders)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
