#!/usr/bin/env python3
# The licences of the Qt that tessaro.exe links, from Qt's own source tree.
#   qtnotices.py collect QTSOURCE DEST
#     copies Qt's licence texts (LICENSES/) and every attribution file
#     (qt_attribution.json) with the licence files it names, keeping their
#     paths: all that the notices are made from, kept with the Qt build.
#   qtnotices.py notices DEST LINKMAP OUT
#     writes the notices of the third-party code that the link map shows in
#     the executable, and prints the ids of the parts it lists.
# Every attribution must have a rule below: a Qt with new third-party code
# stops the build until someone says where that code is linked.
import json
import os
import re
import shutil
import sys

# Where each part's code ends up: archive members of the link, by library
# and member name. A part is listed when any member it names was linked in,
# even if the linker then kept little of it. An empty list: never in the
# game (other platforms, other modules, build scripts).
MEMBERS = {
    "zlib": [("libQt6BundledZLIB.a", r".*")],
    "libpng": [("libQt6BundledLibpng.a", r".*")],
    "libjpeg": [("libQt6BundledLibjpeg.a", r".*")],
    "freetype": [("libQt6BundledFreetype.a", r".*")],
    "freetype-zlib": [("libQt6BundledFreetype.a", r"ftgzip\.c\.obj")],
    "freetype-bdf": [("libQt6BundledFreetype.a", r"bdf\.c\.obj")],
    "freetype-pcf": [("libQt6BundledFreetype.a", r"pcf\.c\.obj")],
    "harfbuzz-ng": [("libQt6BundledHarfbuzz.a", r".*")],
    "pcre2": [("libQt6BundledPcre2.a", r".*")],
    "pcre2-sljit": [("libQt6BundledPcre2.a", r"pcre2_jit_compile\.c\.obj")],
    "md4c": [("libQt6Gui.a", r"qtextmarkdown\w*\.cpp\.obj")],
    "doubleconversion": [("libQt6Core.a", r"(bignum|bignum-dtoa|cached-powers|double-to-string|fast-dtoa|"
                                          r"fixed-dtoa|string-to-double|strtod|double-conversion)\.cc\.obj")],
    "tinycbor": [("libQt6Core.a", r"qcborstream\w*\.cpp\.obj")],
    "easing": [("libQt6Core.a", r"qeasingcurve\.cpp\.obj")],
    "md4": [("libQt6Core.a", r"qcryptographichash\.cpp\.obj")],
    "md5": [("libQt6Core.a", r"qcryptographichash\.cpp\.obj")],
    "sha1": [("libQt6Core.a", r"qcryptographichash\.cpp\.obj")],
    "rfc6234": [("libQt6Core.a", r"q(cryptographichash|messageauthenticationcode)\.cpp\.obj")],
    "sha3_endian": [("libQt6Core.a", r"qcryptographichash\.cpp\.obj")],
    "sha3_keccak": [("libQt6Core.a", r"qcryptographichash\.cpp\.obj")],
    "blake2": [("libQt6Core.a", r"q(cryptographichash|messageauthenticationcode)\.cpp\.obj")],
    "siphash": [("libQt6Core.a", r"qhash\.cpp\.obj")],
    "unicode-character-database": [("libQt6Core.a", r"q(string|unicodetools)\.cpp\.obj")],
    "unicode-cldr": [("libQt6Core.a", r"q(locale|timezone\w*)\.cpp\.obj")],
    "forkfd": [("libQt6Core.a", r"forkfd\w*\.obj")],
    "qeventdispatcher_cf": [("libQt6Core.a", r"qeventdispatcher_cf\.mm\.obj")],
    "grayraster": [("libQt6Gui.a", r"qgrayraster\.c\.obj")],
    "smooth-scaling-algorithm": [("libQt6Gui.a", r"qimagescale\w*\.cpp\.obj")],
    "xserverhelper": [("libQt6Gui.a", r"qregion\.cpp\.obj")],
    "icc-sRGB-color-profile": [("libQt6Gui.a", r"qpdf\.cpp\.obj")],
    "aglfn": [("libQt6Gui.a", r"qfontsubset\.cpp\.obj")],
    "webgradients": [("libQt6Gui.a", r"qbrush\.cpp\.obj")],
    "pixman": [("libQt6Gui.a", r"\w*neon\w*\.obj")],
    "opengl-headers": [("libQt6Gui.a", r"qopengl\w*\.cpp\.obj"), ("libQt6OpenGL.a", r".*")],
    "opengl-es2-headers": [("libQt6Gui.a", r"qopengl\w*\.cpp\.obj"), ("libQt6OpenGL.a", r".*")],
    "VulkanMemoryAllocator": [("libQt6Gui.a", r"qrhivulkan\.cpp\.obj")],
    "psl": [("libQt6Network.a", r".*")],
    "libpsl": [("libQt6Network.a", r".*")],
    "libdbus-1-headers": [("libQt6DBus.a", r".*")],
    "xcb-xinput": [("libQt6XcbQpa.a", r".*")],
    "valgrind": [("libQt6Test.a", r".*")],
    "cycle": [("libQt6Test.a", r".*")],
    "linuxperf": [("libQt6Test.a", r".*")],
    "cocoa-platform-plugin": [],
    "android-native-style": [],
    "android-gradle-wrapper": [],
    "vera_font": [],
    "dejayvu": [],
    "extra-cmake-modules": [],
    "kwin": [],
}

# Parts known by the start of their id: the Vulkan registry's files that
# Qt's Vulkan support is generated from, whatever Qt's version calls them.
PREFIXES = {
    "vulkan-": [("libQt6Gui.a", r"qvulkan\w*\.cpp\.obj")],
}


def rulesfor(ident):
    if ident in MEMBERS:
        return MEMBERS[ident]
    return next((rules for prefix, rules in PREFIXES.items() if ident.startswith(prefix)), None)


# Attribution files of Qt's own tests and examples describe nothing it ships.
SKIPPED = re.compile(r"(^|/)(tests|examples)/")
QT_LICENCES = ["LGPL-3.0-only.txt", "GPL-3.0-only.txt"]
RULE = "-" * 72


def attributionfiles(root):
    for folder, dirs, files in os.walk(root):
        dirs.sort()
        relative = os.path.relpath(folder, root)
        if "qt_attribution.json" in files and not SKIPPED.search(relative + "/"):
            yield os.path.join(relative, "qt_attribution.json")


def entries(root, path):
    # Some of Qt's attribution files hold raw line breaks inside strings.
    with open(os.path.join(root, path), encoding="utf-8") as file:
        data = json.loads(file.read(), strict=False)
    return data if isinstance(data, list) else [data]


def licencefiles(entry):
    named = entry.get("LicenseFiles") or entry.get("LicenseFile") or []
    return [named] if isinstance(named, str) else list(named)


def collect(source, dest):
    shutil.copytree(os.path.join(source, "LICENSES"), os.path.join(dest, "LICENSES"))
    for path in attributionfiles(source):
        folder = os.path.dirname(path)
        wanted = [path] + [os.path.normpath(os.path.join(folder, name))
                           for entry in entries(source, path) for name in licencefiles(entry)]
        for relative in wanted:
            target = os.path.join(dest, relative)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copyfile(os.path.join(source, relative), target)


def linkedmembers(linkmap):
    """(library, member) of every archive member the linker took in."""
    members = set()
    with open(linkmap, encoding="utf-8", errors="replace") as file:
        for line in file:
            found = re.match(r"(\S+\.a)\(([^)]+)\)", line)
            if found:
                members.add((os.path.basename(found.group(1)), found.group(2)))
    return members


def islinked(rules, members):
    return any(library == lib and re.fullmatch(pattern, member)
               for lib, pattern in rules for library, member in members)


def text(root, folder, name):
    with open(os.path.join(root, folder, name), encoding="utf-8", errors="replace") as file:
        return file.read().rstrip() + "\n"


def notices(root, linkmap, out):
    members = linkedmembers(linkmap)
    if not any(library == "libQt6Core.a" for library, _ in members):
        sys.exit(f"qtnotices: {linkmap} shows no Qt linked in")
    listed, unknown = [], []
    parts = []
    for path in attributionfiles(root):
        for entry in entries(root, path):
            ident = entry.get("Id", "")
            rules = rulesfor(ident)
            if rules is None:
                unknown.append(f"{ident} ({path})")
            elif islinked(rules, members):
                listed.append(ident)
                parts.append((path, entry))
    if unknown:
        sys.exit("qtnotices: no rule for where these are linked: " + ", ".join(unknown))
    with open(out, "w", encoding="utf-8", newline="\n") as file:
        file.write("Third-party code in tessaro.exe\n"
                   "===============================\n\n"
                   "tessaro.exe links Qt statically. Qt is licensed under the GNU Lesser\n"
                   "General Public License version 3 (Qt-LGPL-3.0.txt, which builds on\n"
                   "GPL-3.0.txt). Qt carries code of others, listed here as Qt's own\n"
                   "attribution files give it: only the parts linked into tessaro.exe.\n")
        for path, entry in parts:
            folder = os.path.dirname(path)
            file.write(f"\n{RULE}\n{entry.get('Name', entry['Id'])}")
            if entry.get("Version"):
                file.write(f", version {entry['Version']}")
            file.write("\n")
            for label, key in (("Used", "QtUsage"), ("Home page", "Homepage"), ("Licence", "License")):
                if entry.get(key):
                    file.write(f"{label}: {' '.join(entry[key].split())}\n")
            if entry.get("Copyright"):
                file.write("Copyright:\n")
                for line in entry["Copyright"].strip().splitlines():
                    file.write(f"  {line.strip()}\n")
            for name in licencefiles(entry):
                file.write("\n" + text(root, folder, name))
    print(" ".join(listed))


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "collect":
        collect(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 5 and sys.argv[1] == "notices":
        notices(sys.argv[2], sys.argv[3], sys.argv[4])
    else:
        sys.exit("usage: qtnotices.py collect QTSOURCE DEST | notices DEST LINKMAP OUT")


if __name__ == "__main__":
    main()
