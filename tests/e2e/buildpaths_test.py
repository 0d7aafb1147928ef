#!/usr/bin/env python3
# The game in the Windows zip names no folder of the machine it was built
# on: not the source, the build, the Qt it links or the cache that holds
# that Qt, not the builder's home or scratch folders, in its 8-bit or its
# UTF-16 strings; and Qt's compiled-in prefix is empty, so that Qt takes the
# program's own folder for it.
#   buildpaths_test.py tessaro-win32.zip FOLDER...
import os
import re
import sys
import zipfile

# A character that may be part of a file name: a folder named inside a
# longer path (qt6-base-…-source/src/…) is not that folder.
NAMECHAR = rb"[\w.+~-]"


def texts(exe):
    """The program's bytes, and its UTF-16 text made 8-bit where it is ASCII."""
    yield "8-bit", exe
    for start in (0, 1):
        wide = exe[start:]
        # Each UTF-16 unit of ASCII text is the character and a zero byte.
        yield "UTF-16", re.sub(rb"([\x20-\x7e])\x00", rb"\1", wide[: len(wide) // 2 * 2])


def main():
    path, *folders = sys.argv[1:]
    with zipfile.ZipFile(path) as archive:
        exe = archive.read("tessaro.exe")
    for variable in ("HOME", "TMPDIR"):
        if os.environ.get(variable):
            folders.append(os.environ[variable])
    folders = sorted({os.path.realpath(folder).rstrip("/") for folder in folders if folder}
                     | {folder.rstrip("/") for folder in folders if folder})
    failures = []
    for kind, data in texts(exe):
        for folder in folders:
            pattern = rb"(?<!" + NAMECHAR + rb")" + re.escape(folder.encode()) + rb"(?=[/\\\x00\"' ])"
            for found in re.finditer(pattern, data):
                end = data.find(b"\x00", found.start())
                failures.append(f"{kind} {data[found.start():end if end >= 0 else found.start() + 120]!r}")
        # tools/winqt's scratch folders, wherever the cache is.
        for found in re.finditer(rb"build-qt\.\w{6}", data):
            failures.append(f"{kind} {data[max(0, found.start() - 60):found.end() + 60]!r}")
    prefix = re.search(rb"qt_prfxpath=([^\x00]*)", exe)
    if prefix and prefix.group(1):
        failures.append(f"Qt's prefix is {prefix.group(1)!r}")
    if failures:
        print(f"build paths test: tessaro.exe in {path} names the build machine's folders:",
              *sorted(set(failures)), sep="\n  ", file=sys.stderr)
        return 1
    print(f"build paths test: passed (none of {', '.join(folders)})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
