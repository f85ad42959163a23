#!/usr/bin/env python3
"""Prints resources of a Windows program, read from its PE file, for the release tests:
  icons     one line per icon group, e.g. "16 20 24 32 40 48 64 256png" (the sides,
            "png" where the picture is stored as PNG)
  manifest  the application manifest, as stored
  company   the CompanyName of its version information
Exit 1 on a malformed file.
Usage: pe_resources.py icons|manifest|company PROGRAM.exe"""
import re
import struct
import sys

RT_ICON = 3
RT_GROUP_ICON = 14
RT_VERSION = 16
RT_MANIFEST = 24


def main(what, path):
    data = open(path, "rb").read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        sys.exit(f"{path}: not a PE file")
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    directories = optional + (112 if magic == 0x20B else 96)
    resource_rva = struct.unpack_from("<I", data, directories + 2 * 8)[0]
    table = [struct.unpack_from("<8xIII", data, optional + optional_size + 40 * i)
             for i in range(sections)]  # virtual size, address, raw size; raw pointer next

    def offset(rva):
        for i, (size, address, _raw) in enumerate(table):
            if address <= rva < address + max(size, _raw):
                raw_pointer = struct.unpack_from("<I", data, optional + optional_size + 40 * i + 20)[0]
                return raw_pointer + rva - address
        sys.exit(f"{path}: address {rva:#x} is in no section")

    base = offset(resource_rva)

    def entries(at):
        named, numbered = struct.unpack_from("<12xHH", data, base + at)
        for i in range(named + numbered):
            name, target = struct.unpack_from("<II", data, base + at + 16 + 8 * i)
            yield name, target

    def leaves(kind):
        """(id, bytes) of every resource of a type, first language of each."""
        for type_id, type_dir in entries(0):
            if type_id != kind:
                continue
            for res_id, res_dir in entries(type_dir & 0x7FFFFFFF):
                _lang, leaf = next(entries(res_dir & 0x7FFFFFFF))
                rva, size = struct.unpack_from("<II", data, base + leaf)
                yield res_id, data[offset(rva):offset(rva) + size]

    if what == "manifest":
        for _id, manifest in leaves(RT_MANIFEST):
            print(manifest.decode("utf-8", "replace"))
        return
    if what == "company":
        # A String of the version information: its key, zero padding to 32 bits, its value.
        for _id, version in leaves(RT_VERSION):
            text = version.decode("utf-16-le", "replace")
            found = re.search("CompanyName\0+([^\0]*)", text)
            if found:
                print(found.group(1))
        return
    icons = dict(leaves(RT_ICON))
    for _group_id, group in leaves(RT_GROUP_ICON):
        count = struct.unpack_from("<4xH", group)[0]
        sides = []
        for i in range(count):
            width, _h, _c, _r, _p, _bits, _size, icon_id = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
            picture = icons.get(icon_id)
            if picture is None:
                sys.exit(f"{path}: icon group names picture {icon_id}, which is missing")
            side = width or 256
            sides.append(f"{side}png" if picture.startswith(b"\x89PNG") else str(side))
        print(" ".join(sides))


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in ("icons", "manifest", "company"):
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
