#!/usr/bin/env python3
"""Writes the member list's fixture archives (run once; the output is committed):
  members.zip  a folder entry, deflated and stored members, an empty one,
               two members with the same file-name part in two folders, and
               a stored member whose flags say it is encrypted;
  empty.zip    an archive without members.
"""
import struct
import sys
import zipfile
from pathlib import Path

out = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).parent / "fixtures")
out.mkdir(exist_ok=True)
stamp = (1998, 3, 7, 9, 5, 0)


def add(z, name, data, method):
    info = zipfile.ZipInfo(name, stamp)
    info.compress_type = method
    if name.endswith("/"):
        info.external_attr = 0x10
    z.writestr(info, data)


members = out / "members.zip"
with zipfile.ZipFile(members, "w") as z:
    add(z, "docs/", b"", zipfile.ZIP_STORED)
    add(z, "docs/readme.txt", b"read me " * 400, zipfile.ZIP_DEFLATED)
    add(z, "docs/notes.txt", b"plain notes\r\n", zipfile.ZIP_STORED)
    add(z, "empty.txt", b"", zipfile.ZIP_STORED)
    add(z, "other/readme.txt", b"another readme " * 50, zipfile.ZIP_DEFLATED)
    add(z, "secret.bin", b"0123456789abcdef", zipfile.ZIP_STORED)

# Mark secret.bin encrypted (flag bit 0) in both of its headers.
data = bytearray(members.read_bytes())
for signature, flag_at in ((b"PK\x03\x04", 6), (b"PK\x01\x02", 8)):
    at = 0
    while (at := data.find(signature, at)) != -1:
        name_length = struct.unpack_from("<H", data, at + (26 if flag_at == 6 else 28))[0]
        name_at = at + (30 if flag_at == 6 else 46)
        if data[name_at:name_at + name_length] == b"secret.bin":
            data[at + flag_at] |= 1
        at += 4
members.write_bytes(bytes(data))

with zipfile.ZipFile(out / "empty.zip", "w"):
    pass
