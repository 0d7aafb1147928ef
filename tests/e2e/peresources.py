# Reads the resources of a Windows executable (PE) as Windows itself finds
# them: the resource tree of the .rsrc data directory, the version details
# that Explorer's Properties box shows, and the manifest.
import struct

RT_ICON = 3
RT_GROUP_ICON = 14
RT_VERSION = 16
RT_MANIFEST = 24

RESOURCE_DIRECTORY = 2  # index of the resource table among the data directories
FIXED_SIGNATURE = 0xFEEF04BD


class PEError(Exception):
    pass


class Executable:
    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise PEError("no MZ header")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise PEError("no PE signature")
        coff = pe + 4
        self.machine, sections, _, _, self.symbols, optsize, _ = struct.unpack_from("<HHIIIHH", data, coff)
        opt = coff + 20
        self.magic = struct.unpack_from("<H", data, opt)[0]
        if self.magic == 0x10B:
            directories = opt + 96
        elif self.magic == 0x20B:
            directories = opt + 112
        else:
            raise PEError(f"unknown optional header magic {self.magic:#x}")
        count = struct.unpack_from("<I", data, directories - 4)[0]
        if count <= RESOURCE_DIRECTORY:
            raise PEError("no resource directory")
        self.rsrc_rva, self.rsrc_size = struct.unpack_from("<II", data, directories + 8 * RESOURCE_DIRECTORY)
        self.sections = []
        table = opt + optsize
        for i in range(sections):
            name, vsize, rva, rawsize, rawptr = struct.unpack_from("<8sIIII", data, table + 40 * i)
            self.sections.append((name.rstrip(b"\0").decode("ascii", "replace"), rva, max(vsize, rawsize), rawptr))

    def offset(self, rva):
        for _, start, size, raw in self.sections:
            if start <= rva < start + size:
                return raw + rva - start
        raise PEError(f"address {rva:#x} lies in no section")

    def resources(self):
        """Every resource as (type, name, language, bytes); names are ids or strings."""
        if self.rsrc_rva == 0:
            return []
        base = self.offset(self.rsrc_rva)
        found = []

        def entries(at):
            named, ids = struct.unpack_from("<HH", self.data, at + 12)
            for i in range(named + ids):
                key, target = struct.unpack_from("<II", self.data, at + 16 + 8 * i)
                if key & 0x80000000:
                    where = base + (key & 0x7FFFFFFF)
                    length = struct.unpack_from("<H", self.data, where)[0]
                    key = self.data[where + 2:where + 2 + 2 * length].decode("utf-16-le")
                yield key, target

        for kind, names in entries(base):
            for name, languages in entries(base + (names & 0x7FFFFFFF)):
                for language, leaf in entries(base + (languages & 0x7FFFFFFF)):
                    if leaf & 0x80000000:
                        raise PEError("a resource tree deeper than type, name and language")
                    rva, size = struct.unpack_from("<II", self.data, base + leaf)
                    start = self.offset(rva)
                    found.append((kind, name, language, self.data[start:start + size]))
        return found


def _align(at):
    return (at + 3) & ~3


def _versionnode(data, at):
    """One node of a VS_VERSIONINFO tree: (key, value, children), and where it ends."""
    length, valuelength, kind = struct.unpack_from("<HHH", data, at)
    end = at + length
    p = at + 6
    keyend = p
    while data[keyend:keyend + 2] != b"\0\0":
        keyend += 2
    key = data[p:keyend].decode("utf-16-le")
    p = _align(keyend + 2)
    if kind == 1:  # text, its length counted in characters
        raw = data[p:min(p + 2 * valuelength, end)]
        value = raw.decode("utf-16-le").split("\0", 1)[0]
        p += 2 * valuelength
    else:
        value = data[p:p + valuelength]
        p += valuelength
    p = _align(p)
    children = []
    while p < end:
        child, p = _versionnode(data, p)
        children.append(child)
        p = _align(p)
    return (key, value, children), end


def versioninfo(block):
    """The version resource: its fixed numbers, its string tables by their key
    (language and code page as eight hex digits) and its Translation pairs."""
    (key, fixed, children), _ = _versionnode(block, 0)
    if key != "VS_VERSION_INFO":
        raise PEError(f"the version resource starts with {key!r}")
    signature, _, filems, filels, productms, productls = struct.unpack_from("<IIIIII", fixed, 0)
    if signature != FIXED_SIGNATURE:
        raise PEError(f"fixed file info signature {signature:#x}")
    numbers = lambda ms, ls: (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
    tables, translations = {}, []
    for name, _, parts in children:
        if name == "StringFileInfo":
            for table, _, strings in parts:
                tables[table.upper()] = {s: v for s, v, _ in strings}
        elif name == "VarFileInfo":
            for var, value, _ in parts:
                if var == "Translation":
                    translations += [struct.unpack_from("<HH", value, i) for i in range(0, len(value), 4)]
    return {
        "fileversion": numbers(filems, filels),
        "productversion": numbers(productms, productls),
        "tables": tables,
        "translations": translations,
    }
