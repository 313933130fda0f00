"""What the archive writer makes, checked by the other tools.

- New archives (deflated at each setting, stored, encrypted, Keenpack on)
  pass unzip -t, 7z t and zipfile.testzip(), hold the files' bytes, end at
  the end record plus its comment, and have their members back to back.
- Refresh replaces changed members and adds none; replace leaves only the
  files named.
- An update that changes nothing writes the archive back byte for byte; an
  update after a change replaces that member and copies the others as they
  are; members of zipfile's archive (data descriptors, local extra fields
  that differ from the central ones) and a self-extractor's stub stay intact.
- Deleting the first, a middle, the last or every member leaves the others
  back to back.
- A cancel at every progress step of an update or a delete leaves the archive
  byte-identical, and leaves no temporary file behind.
"""
import filecmp
import io
import os
import shutil
import struct
import zipfile

from qmxinterop import Checks, Unseekable, contents, date_ahead, drive, fresh_scratch, tool_zip, winpath, write_tree

checks = Checks()
tools_pass = checks.tools_pass
scratch = fresh_scratch()
src = os.path.join(scratch, "src")
os.makedirs(os.path.join(src, "docs", "deep"))
FILES = {
    "readme.txt": b"read me\r\n" * 400,
    "docs/guide.txt": b"the guide to everything " * 3000,
    "docs/deep/data.bin": bytes(range(256)) * 300,
    "random.bin": os.urandom(70000),
    "empty.txt": b"",
    "inner.zip": b"PK\x05\x06" + bytes(18),
}
write_tree(src, FILES)
NAMES = sorted(FILES)


def write(archive, *args):
    """qmxdrive write of the files named (relative to src) into archive:
    (exit code, output)."""
    run = drive("write", winpath(archive), winpath(src), *args)
    return run.exit_code, run.output if run.exit_code == 0 else run.failure


def layout_ok(path, what):
    """Members back to back from the first header, the directory after them,
    the file ending at the end record and its comment."""
    data = open(path, "rb").read()
    with zipfile.ZipFile(path) as z:
        infos = sorted(z.infolist(), key=lambda i: i.header_offset)
        at = infos[0].header_offset if infos else None
        for i in infos:
            if not checks.check(i.header_offset == at, f"{what}: {i.filename} at {i.header_offset}, expected {at}"):
                return
            n, e = struct.unpack("<HH", data[at + 26:at + 30])
            at += 30 + n + e + i.compress_size
            if i.flag_bits & 8:
                at += 16 if data[at:at + 4] == b"PK\x07\x08" else 12
        end = data.rfind(b"PK\x05\x06")
        offset, = struct.unpack("<I", data[end + 16:end + 20])
        comment, = struct.unpack("<H", data[end + 20:end + 22])
        if infos:
            checks.check(offset == at, f"{what}: directory at {offset}, members end at {at}")
        checks.check(end + 22 + comment == len(data), f"{what}: file does not end at the end record")


def touch(name, more, ahead):
    """Appends to a source file and dates it ahead by so many seconds."""
    path = os.path.join(src, name)
    with open(path, "ab") as f:
        f.write(more)
    date_ahead(path, ahead)


def rewritten(start, name, what, *args):
    """A copy of the archive start run through qmxdrive write with args; its path
    when the run wrote it and the other tools pass it."""
    path = os.path.join(scratch, name)
    shutil.copy(start, path)
    code, out = write(path, *args)
    if not checks.check(code == 0, f"{what}: {out}"):
        return None
    tools_pass(path, what)
    layout_ok(path, what)
    return path


def expected():
    return {n: open(os.path.join(src, n), "rb").read() for n in NAMES}


# New archives.
for setting in range(5):
    for keenpack in ("off", "on"):
        what = f"new archive, setting {setting}, Keenpack {keenpack}"
        path = os.path.join(scratch, f"new{setting}{keenpack}.zip")
        code, out = write(path, "--setting", str(setting), "--keenpack", keenpack, *NAMES)
        if not checks.check(code == 0, f"{what}: qmxdrive write: {out}"):
            continue
        tools_pass(path, what)
        layout_ok(path, what)
        checks.check(contents(path) == expected(), f"{what}: contents")
        with zipfile.ZipFile(path) as z:
            methods = {i.filename: i.compress_type for i in z.infolist()}
        checks.check(methods["inner.zip"] == 0 and methods["empty.txt"] == 0,
                     f"{what}: stored extensions and empty files are stored: {methods}")
        if setting:
            checks.check(methods["docs/guide.txt"] == 8, f"{what}: text deflated")
        listing = drive("list", winpath(path))
        checks.check(listing.result == (0, "No Errors") or listing.exit_code == 0, f"{what}: qmxdrive list")
        if listing.exit_code == 0:
            checks.check(listing.fields()["keenpack"] == ("1" if keenpack == "on" else "0"),
                         f"{what}: Keenpack data read back: {listing.lines[-2]}")

what = "encrypted"
path = os.path.join(scratch, "secret.zip")
code, out = write(path, "--setting", "2", "--password", "pw1", *NAMES)
if checks.check(code == 0, f"{what}: qmxdrive write: {out}"):
    tools_pass(path, what, "pw1")
    layout_ok(path, what)
    checks.check(contents(path, "pw1") == expected(), f"{what}: contents")

    # Encrypted members kept through an update that adds encrypted ones.
    grown_secret = os.path.join(scratch, "secret-grown.zip")
    code, out = write(grown_secret, "--setting", "2", "--password", "pw1", *NAMES[:3])
    code, out = write(grown_secret, "--setting", "3", "--password", "pw1", *NAMES)
    if checks.check(code == 0, f"encrypted update: {out}"):
        tools_pass(grown_secret, "encrypted update", "pw1")
        layout_ok(grown_secret, "encrypted update")
        checks.check(contents(grown_secret, "pw1") == expected(), "encrypted update: contents")

# Updates.
base = os.path.join(scratch, "base.zip")
code, out = write(base, "--setting", "2", *NAMES[:4])
checks.check(code == 0, f"base archive: {out}")
same = os.path.join(scratch, "same.zip")
shutil.copy(base, same)
code, out = write(same, "--setting", "2", *NAMES[:4])
checks.check(code == 0 and filecmp.cmp(base, same, shallow=False), f"update without change is byte-identical: {out}")

grown = os.path.join(scratch, "grown.zip")
shutil.copy(base, grown)
code, out = write(grown, "--setting", "2", *NAMES)
if checks.check(code == 0, f"adding to an archive: {out}"):
    tools_pass(grown, "adding")
    layout_ok(grown, "adding")
    checks.check(contents(grown) == expected(), "adding: contents")

touch("docs/guide.txt", b"one more line\n", 10)
changed = rewritten(grown, "changed.zip", "update after a change", "--setting", "2", *NAMES)
if changed:
    checks.check(contents(changed) == expected(), "update after a change: contents")
    with zipfile.ZipFile(grown) as a, zipfile.ZipFile(changed) as b:
        old = {i.filename: (i.CRC, i.compress_size) for i in a.infolist()}
        new = {i.filename: (i.CRC, i.compress_size) for i in b.infolist()}
    checks.check(all(old[n] == new[n] for n in old if n != "docs/guide.txt") and old["docs/guide.txt"] != new["docs/guide.txt"],
                 "update after a change: only the changed member is new")

# Refresh takes changes only; replace makes the archive of the files named.
touch("readme.txt", b"refreshed\r\n", 20)
refreshed = rewritten(base, "refreshed.zip", "refresh", "--kind", "refresh", *NAMES)
if refreshed:
    with zipfile.ZipFile(base) as z:
        names = sorted(z.namelist())
    checks.check(contents(refreshed) == {n: d for n, d in expected().items() if n in names},
                 "refresh: the changed member anew, no new members")
replaced = rewritten(grown, "replaced.zip", "replace", "--kind", "replace", NAMES[0], NAMES[2])
if replaced:
    checks.check(contents(replaced) == {n: d for n, d in expected().items() if n in (NAMES[0], NAMES[2])},
                 "replace: only the files named")

# Members of another tool, behind a self-extractor's stub.
foreign = os.path.join(scratch, "foreign.zip")
buf = io.BytesIO()


with zipfile.ZipFile(Unseekable(buf), "w", compression=zipfile.ZIP_DEFLATED) as z:
    with z.open("streamed.txt", "w") as m:
        m.write(b"streamed through a pipe " * 200)
    info = zipfile.ZipInfo("extra.txt", (2020, 5, 6, 7, 8, 10))
    info.extra = struct.pack("<HH4s", 0xCAFE, 4, b"abcd")
    z.writestr(info, b"an extra field " * 50)
    z.comment = b"their comment"
with open(foreign, "wb") as f:
    f.write(b"STUB" * 64 + buf.getvalue())
code, out = write(foreign, "--setting", "2", "readme.txt")
if checks.check(code == 0, f"foreign members kept: {out}"):
    tools_pass(foreign, "foreign members kept")
    got = contents(foreign)
    checks.check(got.get("streamed.txt") == b"streamed through a pipe " * 200 and
                 got.get("extra.txt") == b"an extra field " * 50 and got.get("readme.txt") == expected()["readme.txt"],
                 f"foreign members kept: contents {sorted(got)}")
    data = open(foreign, "rb").read()
    checks.check(data.startswith(b"STUB" * 64), "foreign members kept: the stub stays in front")
    with zipfile.ZipFile(foreign) as z:
        checks.check(z.comment == b"their comment", f"foreign members kept: comment {z.comment!r}")

# An archive of Debian's zip, folder entries and all, kept through an update.
theirs = os.path.join(scratch, "theirs.zip")
tool_zip(theirs, src, "-X", members=("docs", "readme.txt"))
before = contents(theirs)
code, out = write(theirs, "--setting", "1", "random.bin")
if checks.check(code == 0, f"zip's archive updated: {out}"):
    tools_pass(theirs, "zip's archive updated")
    layout_ok(theirs, "zip's archive updated")
    after = contents(theirs)
    checks.check(after == dict(before, **{"random.bin": FILES["random.bin"]}), "zip's archive updated: contents")
    with zipfile.ZipFile(theirs) as z:
        checks.check("docs/deep/" in z.namelist(), "zip's archive updated: folder entries kept")

# Deleting the first, a middle and the last member, and all of them.
with zipfile.ZipFile(grown) as z:
    order = [i.filename for i in sorted(z.infolist(), key=lambda i: i.header_offset)]
for what, gone in (("first", [order[0]]), ("middle", [order[len(order) // 2]]), ("last", [order[-1]]),
                   ("first and last", [order[0], order[-1]]), ("all", order)):
    path = os.path.join(scratch, "deleted.zip")
    shutil.copy(grown, path)
    before = contents(path)
    code, out = write(path, "--delete", *gone)
    if not checks.check(code == 0, f"delete {what}: {out}"):
        continue
    if len(gone) < len(order):
        tools_pass(path, f"delete {what}")
        layout_ok(path, f"delete {what}")
    with zipfile.ZipFile(path) as z:
        checks.check(z.testzip() is None, f"delete {what}: testzip")
    checks.check(contents(path) == {n: d for n, d in before.items() if n not in gone}, f"delete {what}: contents")

# A cancel at every step of an update leaves the archive as it was.
steps = 0
for n in range(1, 200):
    trial = os.path.join(scratch, "cancel", "trial.zip")
    shutil.rmtree(os.path.dirname(trial), ignore_errors=True)
    os.makedirs(os.path.dirname(trial))
    shutil.copy(grown, trial)
    code, out = write(trial, "--setting", "2", "--cancel-after", str(n), *NAMES)
    if code == 0:
        break
    steps += 1
    checks.check(filecmp.cmp(grown, trial, shallow=False), f"cancel at step {n}: archive changed")
    checks.check(os.listdir(os.path.dirname(trial)) == ["trial.zip"], f"cancel at step {n}: files left behind")
checks.check(steps > 2, f"cancel: only {steps} steps tried")

for n in range(1, 50):
    trial = os.path.join(scratch, "cancel", "trial.zip")
    shutil.rmtree(os.path.dirname(trial), ignore_errors=True)
    os.makedirs(os.path.dirname(trial))
    shutil.copy(grown, trial)
    code, out = write(trial, "--cancel-after", str(n), "--delete", NAMES[0], NAMES[-1])
    if code == 0:
        break
    checks.check(filecmp.cmp(grown, trial, shallow=False), f"cancelled delete at step {n}: archive changed")
    checks.check(os.listdir(os.path.dirname(trial)) == ["trial.zip"], f"cancelled delete at step {n}: files left")
checks.check(n > 2, f"cancelled delete: only {n - 1} steps")

# A cancelled new archive keeps what was complete.
path = os.path.join(scratch, "cancelled-new.zip")
code, out = write(path, "--setting", "2", "--cancel-after", "4", *NAMES)
if os.path.exists(path):
    tools_pass(path, "cancelled new archive")
    layout_ok(path, "cancelled new archive")

checks.finish()
