"""qmxdrive crc and deflate against Python's zlib and zipfile and Debian's unzip.

- The CRC equals zlib.crc32.
- At every setting the member inflates with zlib (raw, wbits -15) back to the
  input, or is the input itself where the member is stored: setting 0, an
  empty file, and a small incompressible file (but not on a spanned archive).
- End-of-line translation gives the bytes Python's own translation gives.
- An encrypted member decrypts with a decryption routine here, with
  zipfile and with unzip -P, and its 12th header byte is the CRC's high byte.
"""
import os
import random
import struct
import subprocess
import zipfile
import zlib

from qmxinterop import Checks, drive, fresh_scratch, winpath

checks = Checks()
scratch = fresh_scratch()


def text(n, seed):
    rng = random.Random(seed)
    words = [b"archive", b"member", b"the", b"window", b"of", b"deflate", b"zip", b"block", b"a"]
    out = bytearray()
    while len(out) < n:
        out += rng.choice(words) + (b"\r\n" if rng.random() < 0.1 else b" ")
    return bytes(out[:n])


def noise(n, seed):
    return random.Random(seed).randbytes(n)


# name, bytes, stored at settings 1-4 (not spanned)
INPUTS = [
    ("empty", b"", True),
    ("one byte", b"x", True),
    ("zeros", bytes(100000), False),
    ("random small", noise(1000, 1), True),
    ("random", noise(100000, 2), False),
    ("text", text(300000, 3), False),
    ("past the slide", text(65274, 4) , False),
    ("at the slide", noise(32768, 5) + text(65273 - 32768, 5), False),
    ("one window", text(65536, 6), False),
    ("two windows", noise(131072, 7), False),
    ("several megabytes", text(3 << 20, 8) + noise(1 << 20, 8) + bytes(1 << 20), False),
]

for name, data, small_stored in INPUTS:
    source = os.path.join(scratch, "in.bin")
    with open(source, "wb") as f:
        f.write(data)
    target = os.path.join(scratch, "out.bin")

    run = drive("crc", winpath(source))
    checks.check(run.exit_code == 0 and run.result == (0, "No Errors"), f"{name}: crc result {run.failure}")
    checks.check(run.lines[:1] == [format(zlib.crc32(data), "08x")], f"{name}: crc {run.lines[:1]}")

    for setting in range(5):
        for spanned in ([False, True] if small_stored and data else [False]):
            args = ["deflate", "--setting", str(setting)] + (["--spanned"] if spanned else [])
            run = drive(*args, winpath(source), winpath(target))
            what = f"{name} setting {setting}{' spanned' if spanned else ''}"
            if not checks.check(run.exit_code == 0 and run.result == (0, "No Errors"), f"{what}: {run.failure}"):
                continue
            fields = run.fields()
            with open(target, "rb") as f:
                out = f.read()
            stored = setting == 0 or not data or (small_stored and not spanned)
            checks.check(fields["method"] == ("0" if stored else "8"), f"{what}: method {fields['method']}")
            checks.check(int(fields["in"]) == len(data) and int(fields["out"]) == len(out), f"{what}: {fields}")
            if fields["method"] == "0":
                checks.check(out == data, f"{what}: stored bytes differ")
            else:
                try:
                    checks.check(zlib.decompress(out, -15) == data, f"{what}: inflates to other bytes")
                except zlib.error as e:
                    checks.check(False, f"{what}: zlib: {e}")

# End-of-line translation, as Python does it.
source = os.path.join(scratch, "eol.txt")
target = os.path.join(scratch, "eol.out")
lines = b"".join(b"line %d\r\n" % i if i % 3 else b"bare %d\n" % i for i in range(20000)) + b"lone\rcr\r\x1a"
with open(source, "wb") as f:
    f.write(lines)
expected = {
    1: lines.replace(b"\r\n", b"\n").replace(b"\n", b"\r\n"),
    2: lines.replace(b"\r\n", b"\n")[:-1],
}
for mode, want in expected.items():
    run = drive("deflate", "--setting", "2", "--eol", str(mode), winpath(source), winpath(target))
    if checks.check(run.exit_code == 0, f"eol {mode}: {run.lines}"):
        with open(target, "rb") as f:
            got = zlib.decompress(f.read(), -15)
        checks.check(got == want, f"eol {mode}: translated bytes differ")
        checks.check(int(run.fields()["in"]) == len(want), f"eol {mode}: in= {run.fields()}")


# Encryption: the member is wrapped in a one-member archive made here.
def decrypt(password, data):
    def crc_step(crc, b):
        return zlib.crc32(bytes([b]), crc ^ 0xFFFFFFFF) ^ 0xFFFFFFFF

    k = [0x12345678, 0x23456789, 0x34567890]

    def update(b):
        k[0] = crc_step(k[0], b)
        k[1] = ((k[1] + (k[0] & 0xFF)) * 134775813 + 1) & 0xFFFFFFFF
        k[2] = crc_step(k[2], k[1] >> 24)

    for b in password:
        update(b)
    out = bytearray()
    for c in data:
        t = (k[2] | 2) & 0xFFFF
        p = c ^ (((t * (t ^ 1)) >> 8) & 0xFF)
        update(p)
        out.append(p)
    return bytes(out)


def one_member_zip(path, name, method, crc, member, size):
    flags = 1
    version = 20 if method == 8 else 10
    local = struct.pack("<IHHHHHIIIHH", 0x04034B50, version, flags, method, 0x6000, 0x5A21, crc,
                        len(member), size, len(name), 0) + name
    central = struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 20, version, flags, method, 0x6000, 0x5A21,
                          crc, len(member), size, len(name), 0, 0, 0, 0, 0x20, 0) + name
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 1, 1, len(central), len(local) + len(member), 0)
    with open(path, "wb") as f:
        f.write(local + member + central + end)


secret = text(200000, 9)
source = os.path.join(scratch, "secret.txt")
with open(source, "wb") as f:
    f.write(secret)
for setting in (0, 2, 4):
    target = os.path.join(scratch, "secret.out")
    run = drive("deflate", "--setting", str(setting), "--password", "Open Sesame", winpath(source), winpath(target))
    what = f"password setting {setting}"
    if not checks.check(run.exit_code == 0, f"{what}: {run.lines}"):
        continue
    with open(target, "rb") as f:
        member = f.read()
    method = int(run.fields()["method"])
    crc = zlib.crc32(secret)
    plain = decrypt(b"Open Sesame", member)
    checks.check(plain[11] == crc >> 24, f"{what}: 12th header byte {plain[11]:#x}, CRC {crc:#010x}")
    body = plain[12:] if method == 0 else zlib.decompress(plain[12:], -15)
    checks.check(body == secret, f"{what}: decrypted data differ")

    archive = os.path.join(scratch, "secret.zip")
    one_member_zip(archive, b"secret.txt", method, crc, member, len(secret))
    with zipfile.ZipFile(archive) as z:
        checks.check(z.read("secret.txt", pwd=b"Open Sesame") == secret, f"{what}: zipfile")
    done = subprocess.run(["unzip", "-P", "Open Sesame", "-p", archive, "secret.txt"], stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE)
    checks.check(done.returncode == 0 and done.stdout == secret, f"{what}: unzip -P: {done.stderr[:200]}")

# Two members of one run do not share their header's plain bytes.
heads = []
for _ in range(2):
    run = drive("deflate", "--setting", "2", "--password", "pw", winpath(source), winpath(target))
    with open(target, "rb") as f:
        heads.append(decrypt(b"pw", f.read(12)))
checks.check(heads[0][:11] != heads[1][:11], "two headers share their random bytes")

run = drive("deflate", "--setting", "7", winpath(source), winpath(target))
checks.check(run.exit_code == 2 and run.lines[-1].startswith("error: "), f"bad setting: {run.lines}")
run = drive("crc", winpath(os.path.join(scratch, "missing")))
checks.check(run.exit_code == 2 and run.lines[-1].startswith("error: "), f"missing file: {run.lines}")

checks.finish()
