#!/usr/bin/env python3
"""Archives made by other tools, extracted and tested through dunzip32.dll.

Debian's zip (stored, deflated -1 and -9, encrypted, with and without folder
entries, with a comment, behind a self-extractor stub), 7z and Python's
zipfile (also streamed, with data descriptors) make archives of one source
tree; every archive must extract byte-identical with the members' DOS times
and test clean. Damage must give its code: a flipped data byte 39, a wrong
password 44, a deflate64 member 42.
"""
import os
import shutil
import subprocess
import time
import zipfile

from qmxinterop import (Checks, built, fresh_scratch, python_zip_tree, run_wine, seven_zip, tool_zip,
                        winpath as win)

DRIVE = built("tests", "unzip", "dunzip_drive.exe")
DLL = built("platform", "unzip", "dunzip32.dll")
SCRATCH = fresh_scratch()

checks = Checks()
check = checks.check


def drive(*args):
    """Runs the driver; returns (overall code, {item: code}, item count)."""
    out = run_wine(DRIVE, *args, text=True, timeout=300).stdout
    items, overall, count = {}, None, None
    for line in out.splitlines():
        fields = dict(f.split("=", 1) for f in line.split() if "=" in f)
        if "item" in fields:
            items[int(fields["item"])] = int(fields["result"])
        elif "result" in fields:
            overall, count = int(fields["result"]), int(fields["items"])
    if overall is None:
        raise RuntimeError("no result from dunzip_drive %s:\n%s" % (args, out))
    return overall, items, count


def make_tree(root):
    """A small mixed tree; every mtime an even second, so DOS times hold it exactly."""
    rng = __import__("random").Random(8)
    files = {
        "readme.txt": b"plain text\nsecond line\n" * 200,
        "empty.dat": b"",
        "docs/notes.md": b"# notes\r\n" + b"windows lines\r\n" * 500,
        "docs/deep/er/table.csv": b"".join(b"%d,%d\n" % (i, i * i) for i in range(4000)),
        "bin/random.bin": bytes(rng.getrandbits(8) for _ in range(150000)),
        "bin/zeros.bin": bytes(300000),
    }
    stamp = time.mktime((2024, 3, 5, 10, 20, 30, 0, 0, -1))
    for i, (name, data) in enumerate(sorted(files.items())):
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        os.utime(path, (stamp + 86400 * i, stamp + 86400 * i))
    os.makedirs(os.path.join(root, "empty-folder"))
    return files


def make_archives(source, folder):
    archives = {}

    def at(name):
        archives[name] = os.path.join(folder, name)
        return archives[name]

    tool_zip(at("zip-0.zip"), source, "-0")
    tool_zip(at("zip-1.zip"), source, "-1")
    tool_zip(at("zip-9.zip"), source, "-9")
    tool_zip(at("zip-nofolders.zip"), source, "-D")
    tool_zip(at("zip-encrypted.zip"), source, "-P", "secret")
    tool_zip(at("zip-comment.zip"), source, "-z", stdin=b"an archive comment\nof two lines\n")
    seven_zip(at("7z.zip"), source)
    python_zip_tree(at("python-deflated.zip"), source, zipfile.ZIP_DEFLATED)
    python_zip_tree(at("python-stored.zip"), source, zipfile.ZIP_STORED)
    python_zip_tree(at("python-streamed.zip"), source, zipfile.ZIP_DEFLATED, streamed=True)
    # A self-extractor: a stub in front, offsets as they were and as "zip -A" adjusts them.
    stub = b"MZ" + bytes(range(256)) * 40
    for name in ("sfx.zip", "sfx-adjusted.zip"):
        archives[name] = os.path.join(folder, name)
        with open(archives[name], "wb") as f:
            f.write(stub + open(archives["zip-9.zip"], "rb").read())
    subprocess.run(["zip", "-qA", archives["sfx-adjusted.zip"]], check=True, capture_output=True)
    return archives


def dos_mtime(info):
    return time.mktime(info.date_time + (0, 0, -1))


def check_extracted(name, archive, out, source):
    with zipfile.ZipFile(archive) as z:
        infos = z.infolist()
    expected = set()
    for info in infos:
        target = os.path.join(out, info.filename.rstrip("/"))
        expected.add(os.path.normpath(target))
        if info.is_dir():
            check(os.path.isdir(target), "%s: folder %s" % (name, info.filename))
            continue
        got = open(target, "rb").read() if os.path.isfile(target) else None
        want = open(os.path.join(source, info.filename), "rb").read()
        check(got == want, "%s: %s byte-identical" % (name, info.filename))
        if got is not None:
            check(os.path.getmtime(target) == dos_mtime(info),
                  "%s: %s time %s, want %s" % (name, info.filename, os.path.getmtime(target), dos_mtime(info)))
    for folder, dirs, names in os.walk(out):
        for n in names:
            check(os.path.normpath(os.path.join(folder, n)) in expected, "%s: stray file %s" % (name, n))


def round_trips(archives, source):
    for name, archive in sorted(archives.items()):
        out = os.path.join(SCRATCH, "out", name)
        password = ["--password", "secret"] if "encrypted" in name else []
        code, items, count = drive("extract", win(archive), win(out), *password)
        with zipfile.ZipFile(archive) as z:
            members = len(z.infolist())
        check(code == 0 and count == members, "%s: extract result %d, %s of %d items" % (name, code, count, members))
        check_extracted(name, archive, out, source)
        code, items, _ = drive("test", win(archive), *password)
        check(code == 0 and len(items) == members, "%s: test result %d %s" % (name, code, items))
        print("ok: %s (%d items)" % (name, members))


def member_data_offset(archive, member):
    with open(archive, "rb") as f:
        f.seek(member.header_offset + 26)
        name_length, extra_length = int.from_bytes(f.read(2), "little"), int.from_bytes(f.read(2), "little")
    return member.header_offset + 30 + name_length + extra_length


def flipped_byte(archives):
    for name in ("zip-0.zip", "zip-9.zip"):
        damaged = os.path.join(SCRATCH, "damaged-" + name)
        shutil.copy(archives[name], damaged)
        with zipfile.ZipFile(damaged) as z:
            infos = z.infolist()
        index = next(i for i, m in enumerate(infos) if m.filename == "bin/random.bin")
        at = member_data_offset(damaged, infos[index]) + infos[index].compress_size // 2
        with open(damaged, "r+b") as f:
            f.seek(at)
            byte = f.read(1)[0]
            f.seek(at)
            f.write(bytes([byte ^ 0x01]))
        code, items, _ = drive("test", win(damaged))
        want = {i: (39 if i == index else 0) for i in range(len(infos))}
        check(items == want, "%s with a flipped byte: %s" % (name, items))
        out = os.path.join(SCRATCH, "out-damaged-" + name)
        drive("extract", win(damaged), win(out))
        check(not os.path.exists(os.path.join(out, "bin", "random.bin")), "%s: damaged member left behind" % name)
        print("ok: flipped byte in %s gives 39" % name)


def header_check_matches(archive, member, password):
    """Whether the traditional header decrypts to a matching check byte with password."""
    table = []
    for n in range(256):
        c = n
        for _ in range(8):
            c = (c >> 1) ^ 0xEDB88320 if c & 1 else c >> 1
        table.append(c)
    keys = [0x12345678, 0x23456789, 0x34567890]

    def update(p):
        keys[0] = table[(keys[0] ^ p) & 0xff] ^ (keys[0] >> 8)
        keys[1] = ((keys[1] + (keys[0] & 0xff)) * 134775813 + 1) & 0xffffffff
        keys[2] = table[(keys[2] ^ (keys[1] >> 24)) & 0xff] ^ (keys[2] >> 8)

    for ch in password.encode():
        update(ch)
    with open(archive, "rb") as f:
        f.seek(member.header_offset + 6)
        flags = int.from_bytes(f.read(2), "little")
        f.seek(member.header_offset + 10)
        dos_time = int.from_bytes(f.read(2), "little")
        f.seek(member_data_offset(archive, member))
        header = f.read(12)
    plain = 0
    for c in header:
        t = (keys[2] | 2) & 0xffff
        plain = c ^ (((t * (t ^ 1)) >> 8) & 0xff)
        update(plain)
    check_byte = (dos_time >> 8) if (flags | member.flag_bits) & 8 else (member.CRC >> 24)
    return plain == check_byte


def wrong_password(archives):
    archive = archives["zip-encrypted.zip"]
    with zipfile.ZipFile(archive) as z:
        infos = z.infolist()
    code, items, _ = drive("test", win(archive), "--password", "wrong")
    want = {}
    for i, m in enumerate(infos):
        if not m.flag_bits & 1:
            want[i] = 0
        else:
            # 1 in 256 wrong passwords passes the check byte; the data then fails its CRC,
            # unless there is no data: an empty member's CRC is 0 whatever the key.
            if not header_check_matches(archive, m, "wrong"):
                want[i] = 44
            else:
                want[i] = 0 if m.file_size == 0 else 39
    check(items == want, "wrong password: %s, want %s" % (items, want))
    code, items, _ = drive("test", win(archive))
    check(all(items[i] == 44 for i, m in enumerate(infos) if m.flag_bits & 1), "no password: %s" % items)
    print("ok: wrong password gives 44")


def deflate64(source):
    archive = os.path.join(SCRATCH, "deflate64.zip")
    seven_zip(archive, source, "-mm=Deflate64")
    with zipfile.ZipFile(archive) as z:
        infos = z.infolist()
    code, items, _ = drive("test", win(archive))
    want = {i: (42 if m.compress_type == 9 else 0) for i, m in enumerate(infos)}
    check(42 in want.values() and items == want, "deflate64: %s, want %s" % (items, want))
    print("ok: deflate64 gives 42")


def to_buffer(archives, source):
    archive = archives["zip-9.zip"]
    with zipfile.ZipFile(archive) as z:
        infos = z.infolist()
    index = next(i for i, m in enumerate(infos) if m.filename == "docs/deep/er/table.csv")
    out = os.path.join(SCRATCH, "buffer.out")
    size = infos[index].file_size
    code, _, _ = drive("buffer", win(archive), str(index), str(size), win(out))
    want = open(os.path.join(source, "docs/deep/er/table.csv"), "rb").read()
    check(code == 0 and open(out, "rb").read() == want, "function 9: result %d" % code)
    code, _, _ = drive("buffer", win(archive), str(index), str(size - 1), win(out + "2"))
    check(code == 5, "function 9 with a short buffer: %d" % code)
    print("ok: function 9")


def utf8_names():
    """Python marks non-ASCII names as UTF-8 (flag bit 11); they land under their own name."""
    archive = os.path.join(SCRATCH, "utf8.zip")
    with zipfile.ZipFile(archive, "w") as z:
        z.writestr("caf\u00e9/cr\u00e8me.txt", b"sweet")
    out = os.path.join(SCRATCH, "out-utf8")
    code, _, _ = drive("extract", win(archive), win(out))
    path = os.path.join(out, "caf\u00e9", "cr\u00e8me.txt")
    found = os.listdir(out) if os.path.isdir(out) else None
    check(code == 0 and os.path.isfile(path), "UTF-8 name: result %d, found %s" % (code, found))
    print("ok: UTF-8 names")


def dll_imports():
    out = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", DLL], capture_output=True, text=True,
                         check=True).stdout
    names = [line.split(":", 1)[1].strip().lower() for line in out.splitlines() if "DLL Name:" in line]
    mingw = [n for n in names if n.startswith(("libgcc", "libstdc", "libwinpthread", "zlib", "libz"))]
    check(not mingw, "dunzip32.dll needs mingw DLLs: %s" % mingw)
    check(" dunzip\n" in out or "] dunzip" in out, "dunzip32.dll exports dunzip")
    print("ok: dunzip32.dll imports", names)


def main():
    source = os.path.join(SCRATCH, "source")
    os.makedirs(source)
    make_tree(source)
    folder = os.path.join(SCRATCH, "archives")
    os.makedirs(folder)
    archives = make_archives(source, folder)
    dll_imports()
    round_trips(archives, source)
    flipped_byte(archives)
    wrong_password(archives)
    deflate64(source)
    to_buffer(archives, source)
    utf8_names()
    checks.finish()


if __name__ == "__main__":
    main()
