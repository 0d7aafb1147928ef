#!/usr/bin/env python3
# Opens the Windows zip as a player gets it and checks what is in it: the
# game with its version details and manifest, the read-me, the game's
# licence, Qt's LGPL with the GPL it builds on, and the notices of the code
# linked into the game; every text in the form Notepad reads, every licence
# file the read-me names really there, and the Qt source it names the one
# the game was built from. The read-me is written for players: it names the
# installer and both sources in both languages, its Chinese keeps to
# full-width punctuation, and it tells nothing of how the game is built.
#   zip_test.py tessaro-win32.zip VERSION LICENSE QTSOURCENAME SOURCENAME MSINAME
import re
import sys
import zipfile

import peresources as pe
from resources_test import copyrightline, resourcefailures

BOM = b"\xef\xbb\xbf"
CONTENTS = {
    "tessaro.exe",
    "README.txt",
    "LICENSE.txt",
    "licences/Qt-LGPL-3.0.txt",
    "licences/GPL-3.0.txt",
    "licences/third-party-notices.txt",
    "licences/mingw-w64-runtime.txt",
}
# Built into every game: its font database and engine, the PNG icons and
# what they are packed with, and the number formatting of Qt's strings.
NOTICED = ["Freetype 2", "LibPNG", "Data Compression Library (zlib)",
           "Efficient Binary-Decimal and Decimal-Binary Conversion Routines for IEEE Doubles"]
# Code that this Qt does not build or that the game does not link.
NOT_NOTICED = ["LibJPEG-turbo", "MD4C", "Vulkan", "OpenGL", "Public Suffix List", "Valgrind"]

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def windowstext(name, data):
    """The text of a file that must read in Notepad: UTF-8, a BOM, CR LF."""
    check(data.startswith(BOM), f"{name} has no byte order mark")
    body = data[len(BOM):] if data.startswith(BOM) else data
    check(b"\n" not in body.replace(b"\r\n", b""), f"{name} has line ends other than CR LF")
    try:
        return body.decode("utf-8").replace("\r\n", "\n")
    except UnicodeDecodeError as error:
        check(False, f"{name} is not UTF-8: {error}")
        return ""


# Half-width marks among Chinese text; a drive's colon (C:\) is a path's.
HALFWIDTH = re.compile(r"[,;()]|:(?!\\)")
CHINESE = re.compile(r"[\u3400-\u9fff]")


def halfwidthinchinese(readme):
    """The lines of the read-me's Chinese part (up to its English title) that mix in half-width marks."""
    chinese = readme.split("\nTessaro, a sliding-number puzzle", 1)[0]
    return [line for line in chinese.splitlines() if CHINESE.search(line) and HALFWIDTH.search(line)]


def main():
    path, version, licence, qtsource, source, msi = sys.argv[1:7]
    with zipfile.ZipFile(path) as archive:
        files = {info.filename: archive.read(info) for info in archive.infolist() if not info.is_dir()}
    check(set(files) == CONTENTS, f"the zip holds {sorted(files)}, not {sorted(CONTENTS)}")

    exe = files.get("tessaro.exe", b"")
    copyright = copyrightline(licence)
    failures.extend(f"tessaro.exe: {what}" for what in resourcefailures(exe, version, copyright))
    # A third smaller than the 22.7 MB of the first Windows game at the least.
    check(len(exe) <= 15_000_000, f"tessaro.exe is {len(exe)} bytes")
    try:
        check(pe.Executable(exe).symbols == 0, "tessaro.exe is not stripped of its symbols")
    except pe.PEError as error:
        check(False, f"tessaro.exe: {error}")

    texts = {name: windowstext(name, data) for name, data in files.items() if name.endswith(".txt")}
    readme = texts.get("README.txt", "")
    with open(licence, encoding="utf-8") as file:
        check(texts.get("LICENSE.txt", "").strip() == file.read().strip(), "LICENSE.txt is not the game's LICENSE")
    check("@" not in readme, "the read-me keeps a placeholder: " + ", ".join(re.findall(r"@\w*@?", readme)))
    check(f"{version} 版" in readme and f"version {version}" in readme, f"the read-me does not name version {version}")
    check(readme.count("MIT") >= 2, "the read-me does not name the MIT licence in both languages")
    for named in (qtsource, source, msi):
        check(readme.count(named) >= 2, f"the read-me does not name {named} in both languages")
    check("distributed with this zip" not in readme, "the read-me says the sources are in the zip")
    for remark in ("tools/", "apt-get", "dist 資料夾", "dist folder"):
        check(remark not in readme, f"the read-me tells how the game is built: {remark}")
    for line in halfwidthinchinese(readme):
        check(False, f"the read-me's Chinese has half-width punctuation: {line}")
    for named in set(re.findall(r"licences\\([\w.-]+\.txt)", readme)):
        check(f"licences/{named}" in files, f"the read-me names licences\\{named}, which the zip lacks")
    check("LICENSE.txt" in readme, "the read-me does not name LICENSE.txt")

    lgpl = texts.get("licences/Qt-LGPL-3.0.txt", "")
    gpl = texts.get("licences/GPL-3.0.txt", "")
    check("GNU LESSER GENERAL PUBLIC LICENSE" in lgpl and "Version 3" in lgpl, "Qt-LGPL-3.0.txt is not the LGPL 3")
    check("GNU GENERAL PUBLIC LICENSE" in gpl and "Version 3" in gpl and "LESSER" not in gpl[:200],
          "GPL-3.0.txt is not the GPL 3")

    notices = texts.get("licences/third-party-notices.txt", "")
    parts = notices.split("-" * 72)[1:]
    titles = [part.strip().splitlines()[0] for part in parts]
    for name in NOTICED:
        check(any(title.startswith(name) for title in titles), f"the notices lack {name}: {titles}")
    for name in NOT_NOTICED:
        check(not any(name in title for title in titles), f"the notices list {name}, which the game does not link")
    for part in parts:
        lines = part.strip().splitlines()
        licence = next((line for line in lines if line.startswith("Licence:")), "")
        check(licence != "", f"the notice of {lines[0]} names no licence")
        # Code placed in the public domain has no licence text to carry.
        check("Public Domain" in licence or len(lines) > 12, f"the notice of {lines[0]} carries no licence text")
    check("winpthreads" in texts.get("licences/mingw-w64-runtime.txt", ""),
          "mingw-w64-runtime.txt does not cover winpthreads")

    if failures:
        print(f"zip test: {path}:", *failures, sep="\n  ", file=sys.stderr)
        return 1
    print(f"zip test: passed ({len(files)} files, notices of {len(titles)} parts)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
