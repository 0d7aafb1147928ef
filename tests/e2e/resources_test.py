#!/usr/bin/env python3
# Reads tessaro.exe's own resources as Windows does and checks what Windows
# makes of them: the details of its Properties box, and the manifest that
# decides how it is run (as the player, without file virtualisation, sharp
# at any scale, as a program written for Windows 10 and 11).
#   resources_test.py tessaro.exe VERSION LICENSE
import sys
import xml.etree.ElementTree as ET

import peresources as pe

ASM1 = "{urn:schemas-microsoft-com:asm.v1}"
ASM3 = "{urn:schemas-microsoft-com:asm.v3}"
COMPATIBILITY = "{urn:schemas-microsoft-com:compatibility.v1}"
SETTINGS2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
SETTINGS2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"
# Windows 10 and Windows 11 answer to the same identifier.
WINDOWS10 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
# The only resource of type RT_MANIFEST that Windows reads as it starts an .exe.
PROCESS_MANIFEST = 1

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def versionchecks(resources, version, copyright):
    blocks = [data for kind, _, _, data in resources if kind == pe.RT_VERSION]
    check(len(blocks) == 1, f"{len(blocks)} version resources, not one")
    if not blocks:
        return
    info = pe.versioninfo(blocks[0])
    numbers = tuple(int(part) for part in version.split(".")) + (0,)
    check(info["fileversion"] == numbers, f"fixed file version {info['fileversion']}, not {numbers}")
    check(info["productversion"] == numbers, f"fixed product version {info['productversion']}, not {numbers}")
    # Explorer shows the string table that the first translation names.
    check(bool(info["translations"]), "no Translation in VarFileInfo")
    if not info["translations"]:
        return
    language, codepage = info["translations"][0]
    key = f"{language:04X}{codepage:04X}"
    table = info["tables"].get(key)
    check(table is not None, f"no string table {key} for the translation, only {sorted(info['tables'])}")
    if table is None:
        return
    expected = {
        "ProductName": "Tessaro",
        "FileVersion": version,
        "ProductVersion": version,
        "LegalCopyright": copyright,
        "OriginalFilename": "tessaro.exe",
    }
    for name, value in expected.items():
        check(table.get(name) == value, f"{name} is {table.get(name)!r}, not {value!r}")
    description = table.get("FileDescription", "")
    check(description.startswith("Tessaro ") and len(description) > len("Tessaro "),
          f"FileDescription {description!r} does not describe the game")


def manifestchecks(resources, version):
    manifests = [(name, data) for kind, name, _, data in resources if kind == pe.RT_MANIFEST]
    check([name for name, _ in manifests] == [PROCESS_MANIFEST],
          f"manifests {[name for name, _ in manifests]}, not the one resource {PROCESS_MANIFEST}")
    if not manifests:
        return
    try:
        root = ET.fromstring(manifests[0][1])
    except ET.ParseError as error:
        check(False, f"the manifest is not well-formed XML: {error}")
        return
    check(root.tag == ASM1 + "assembly", f"the manifest's root is {root.tag}")
    check(root.get("manifestVersion") == "1.0", "manifestVersion is not 1.0")
    identity = root.find(ASM1 + "assemblyIdentity")
    check(identity is not None and identity.get("version") == version + ".0",
          f"assemblyIdentity version {identity.get('version') if identity is not None else None}")
    levels = root.findall(f"{ASM3}trustInfo/{ASM3}security/{ASM3}requestedPrivileges/{ASM3}requestedExecutionLevel")
    check(len(levels) == 1, f"{len(levels)} requestedExecutionLevel elements")
    for level in levels:
        check(level.get("level") == "asInvoker", f"execution level {level.get('level')!r}")
        check(level.get("uiAccess") in (None, "false"), f"uiAccess {level.get('uiAccess')!r}")
    systems = [os.get("Id") for os in root.findall(f"{COMPATIBILITY}compatibility/{COMPATIBILITY}application/{COMPATIBILITY}supportedOS")]
    check(WINDOWS10 in systems, f"supportedOS {systems} lacks Windows 10 and 11")
    settings = root.find(f"{ASM3}application/{ASM3}windowsSettings")
    check(settings is not None, "no application/windowsSettings")
    if settings is None:
        return
    awareness = settings.find(SETTINGS2016 + "dpiAwareness")
    aware = settings.find(SETTINGS2005 + "dpiAware")
    check(awareness is not None and awareness.text.strip() == "PerMonitorV2",
          f"dpiAwareness {awareness.text if awareness is not None else None!r}")
    check(aware is not None and aware.text.strip() == "true/pm", f"dpiAware {aware.text if aware is not None else None!r}")


def resourcefailures(data, version, copyright):
    """What is wrong with the resources of the executable in `data`, as a list."""
    failures.clear()
    try:
        resources = pe.Executable(data).resources()
    except pe.PEError as error:
        return [str(error)]
    check(any(kind == pe.RT_GROUP_ICON for kind, _, _, _ in resources), "no icon")
    versionchecks(resources, version, copyright)
    manifestchecks(resources, version)
    return list(failures)


def copyrightline(licence):
    with open(licence, encoding="utf-8") as file:
        return next(line.strip() for line in file if line.startswith("Copyright"))


def main():
    exe, version, licence = sys.argv[1:4]
    copyright = copyrightline(licence)
    with open(exe, "rb") as file:
        found = resourcefailures(file.read(), version, copyright)
    if found:
        print(f"resources test: {exe}:", *found, sep="\n  ", file=sys.stderr)
        return 1
    print(f"resources test: passed ({version}, {copyright})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
