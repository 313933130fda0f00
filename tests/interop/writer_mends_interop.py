"""qmxdrive zip, keenpack and delete where the user's archive or sources are at
stake, checked byte for byte and with Debian's unzip and 7z.

- A replace of an archive on disk (--kind replace, and a Keenpack rebuild)
  cancelled at several points, or whose writes fail (no file may grow past a
  limit, as on a full disk), leaves the old archive byte for byte and no
  temporary file; a replace that succeeds holds exactly the new members and
  passes unzip -t and 7z t; a cancelled replace where there was no archive
  keeps the members completed.
- Sources the run may not read (permissions 000; run without the
  capabilities that let root read anything, on a Wine server of its own): a
  changed and a new unreadable file are left out with the access warning,
  the changed member keeping its old data, while the other files are
  updated and added; a subfolder that cannot be listed is left out with the
  same warning and the other subfolders are zipped.
- A read-only archive: an update, a replace and a delete end with "Access
  denied to <path> !" and "Zip file is ReadOnly", the archive byte for byte
  as it was; so do an update and a replace of a set on a simulated disk.
"""
import os
import stat
import zipfile

from qmxinterop import (Checks, drive, fresh_scratch, private_prefix, stop_prefix, unprivileged, winpath,
                     write_tree)

COMPLETE = (0, "Zip Complete!")
CANCELLED = (1, "Operation cancelled")
OUT_OF_SPACE = (105, "Out of disk space  Unable to Zip all requested files!")
READ_ONLY = (108, "Zip file is ReadOnly")
DENIED = "prompt: Warning Some files were not archived as access to them was denied!"

checks = Checks()
scratch = fresh_scratch()


def read(path):
    with open(path, "rb") as f:
        return f.read()


def members_of(archive):
    with zipfile.ZipFile(archive) as z:
        return {i.filename: z.read(i) for i in z.infolist() if not i.filename.endswith("/")}


def temporary_files(folder):
    return [n for n in os.listdir(folder) if n.lower().endswith(".tmp")]


def tree_files(prefix, count, seed):
    """count files of sizes that take a few progress steps each."""
    files = {}
    for i in range(count):
        words = " ".join(f"{prefix}{(i * 7919 + j * seed) % 1000}" for j in range(300 + 150 * (i % 9)))
        files[f"{prefix}{i:02d}.txt"] = (words + "\n").encode() * (1 + i % 4)
    return files


# --- Replacing an archive ---------------------------------------------------

old_tree = os.path.join(scratch, "old")
new_tree = os.path.join(scratch, "new")
OLD = tree_files("old", 47, 13)
NEW = tree_files("new", 30, 29)
write_tree(old_tree, OLD)
write_tree(new_tree, NEW)
replace_folder = os.path.join(scratch, "replace")
os.makedirs(replace_folder)
archive = os.path.join(replace_folder, "c.zip")
made = drive("zip", winpath(archive), "--keenpack", "off", winpath(old_tree))
checks.check(made.result == COMPLETE, f"replace: made {made.lines}")
checks.check(len(members_of(archive)) == 47, "replace: 47 members made")
before = read(archive)


def put_back():
    """Each case starts from the old archive, whatever the one before did."""
    with open(archive, "wb") as f:
        f.write(before)


def unchanged(label):
    checks.check(read(archive) == before, f"{label}: the old archive byte for byte")
    checks.check(not temporary_files(replace_folder), f"{label}: no temporary file left")


for point in (1, 2, 3, 10, 20, 31):
    label = f"replace cancelled at {point}"
    put_back()
    run = drive("zip", winpath(archive), "--keenpack", "off", "--kind", "replace", "--setting", "4",
                "--cancel-after", str(point), winpath(new_tree))
    checks.check(run.result == CANCELLED and run.exit_code == 1, f"{label}: {run.lines}")
    unchanged(label)

# Writes that fail part-way through a stored replace by both trees: in the
# first members, half-way, and in the last ones.
stored = sum(len(d) for d in OLD.values()) + sum(len(d) for d in NEW.values())
for limit in (30000, stored // 2, stored - 3000):
    label = f"replace whose writes fail past {limit} bytes"
    put_back()
    run = drive("zip", winpath(archive), "--keenpack", "off", "--kind", "replace", "--setting", "0",
                winpath(old_tree), winpath(new_tree), file_size_limit=limit)
    checks.check(run.result == OUT_OF_SPACE, f"{label}: {run.lines}")
    unchanged(label)

put_back()
run = drive("zip", winpath(archive), "--keenpack", "off", "--kind", "replace", "--setting", "4",
            winpath(new_tree))
checks.check(run.result == COMPLETE and run.exit_code == 0, f"replace: {run.lines}")
want = {f"new/{name}": data for name, data in NEW.items()}
checks.check(members_of(archive) == want, "replace: exactly the new members")
checks.tools_pass(archive, "replace")
checks.check(not temporary_files(replace_folder), "replace: no temporary file left")

# A Keenpack rebuild is a replace too.
kp_archive = os.path.join(replace_folder, "kp.zip")
made = drive("zip", winpath(kp_archive), "--keenpack", "on", winpath(old_tree))
checks.check(made.result == COMPLETE, f"rebuild: made {made.lines}")
kp_before = read(kp_archive)
for point in (2, 15):
    label = f"rebuild cancelled at {point}"
    with open(kp_archive, "wb") as f:
        f.write(kp_before)
    run = drive("keenpack", "rebuild", winpath(kp_archive), "--answer", "yes", "--cancel-after", str(point))
    checks.check(run.result == CANCELLED, f"{label}: {run.lines}")
    checks.check(read(kp_archive) == kp_before, f"{label}: the old archive byte for byte")
    checks.check(not temporary_files(replace_folder), f"{label}: no temporary file left")

# Where there was no archive, a cancelled replace keeps what it completed.
fresh = os.path.join(replace_folder, "fresh.zip")
run = drive("zip", winpath(fresh), "--keenpack", "off", "--kind", "replace", "--cancel-after", "12",
            winpath(new_tree))
checks.check(run.result == CANCELLED, f"new replace cancelled: {run.lines}")
if checks.check(os.path.exists(fresh), "new replace cancelled: archive written"):
    got = members_of(fresh)
    checks.check(0 < len(got) < len(want), f"new replace cancelled: some members ({len(got)})")
    checks.check(all(want.get(n) == d for n, d in got.items()), "new replace cancelled: whole members")
    checks.tools_pass(fresh, "new replace cancelled")

# --- Sources that cannot be read --------------------------------------------

denied_folder = os.path.join(scratch, "denied")
source = os.path.join(denied_folder, "src")
write_tree(source, {"a.txt": b"alpha " * 400, "b.txt": b"beta " * 400, "c.txt": b"gamma " * 400,
                    "sub1/one.txt": b"one " * 300, "sub2/two.txt": b"two " * 300, "sub3/three.txt": b"three " * 300})
prefix = private_prefix(denied_folder)
wrapper = unprivileged()
locked = []


def lock(path):
    os.chmod(path, 0)
    locked.append(path)


def zip_denied(target, *options):
    return drive("zip", winpath(target), "--keenpack", "off", "--prompts", *options, winpath(source),
                 wrapper=wrapper, prefix=prefix)


def touch_later(path, data):
    with open(path, "wb") as f:
        f.write(data)
    os.utime(path, (os.path.getmtime(path) + 10, os.path.getmtime(path) + 10))


try:
    # The run really cannot open a file of permissions 000.
    probe = os.path.join(denied_folder, "probe.txt")
    with open(probe, "wb") as f:
        f.write(b"probe")
    lock(probe)
    run = drive("crc", winpath(probe), wrapper=wrapper, prefix=prefix)
    checks.check(run.exit_code == 2, f"an unreadable file cannot be opened under Wine: {run.lines}")

    archive = os.path.join(denied_folder, "d.zip")
    run = zip_denied(archive, "--subfolders", "off")
    checks.check(run.result == COMPLETE and DENIED not in run.lines, f"unreadable: made {run.lines}")
    old_b = members_of(archive)["src/b.txt"]
    # b changes and cannot be read, c changes, d is new and cannot be read,
    # e is new.
    touch_later(os.path.join(source, "b.txt"), b"beta changed " * 400)
    lock(os.path.join(source, "b.txt"))
    touch_later(os.path.join(source, "c.txt"), b"gamma changed " * 400)
    with open(os.path.join(source, "d.txt"), "wb") as f:
        f.write(b"delta " * 400)
    lock(os.path.join(source, "d.txt"))
    with open(os.path.join(source, "e.txt"), "wb") as f:
        f.write(b"epsilon " * 400)
    run = zip_denied(archive, "--subfolders", "off")
    checks.check(run.result == COMPLETE, f"unreadable changed and new: {run.lines}")
    checks.check(run.lines.count(DENIED) == 1, f"unreadable changed and new: the warning {run.lines}")
    got = members_of(archive)
    checks.check(got == {"src/a.txt": b"alpha " * 400, "src/b.txt": old_b, "src/c.txt": b"gamma changed " * 400,
                         "src/e.txt": b"epsilon " * 400},
                 f"unreadable changed and new: the old b kept, c updated, e added, d left out {sorted(got)}")
    checks.tools_pass(archive, "unreadable changed and new")

    # A subfolder that cannot be listed, whichever place it takes in the walk.
    for hidden in ("sub1", "sub2", "sub3"):
        label = f"unlistable {hidden}"
        folder = os.path.join(source, hidden)
        target = os.path.join(denied_folder, f"{hidden}.zip")
        os.chmod(folder, 0)
        try:
            run = zip_denied(target, "--subfolders", "on")
        finally:
            os.chmod(folder, stat.S_IRWXU)
        checks.check(run.result == COMPLETE and run.lines.count(DENIED) == 1, f"{label}: {run.lines}")
        names = sorted(members_of(target)) if os.path.exists(target) else []
        subs = [f"src/{s}/{n}.txt" for s, n in (("sub1", "one"), ("sub2", "two"), ("sub3", "three"))
                if s != hidden]
        checks.check(names == sorted(["src/a.txt", "src/c.txt", "src/e.txt"] + subs),
                     f"{label}: the others zipped {names}")
finally:
    for path in locked:
        os.chmod(path, stat.S_IRUSR | stat.S_IWUSR)
    stop_prefix(prefix)

# --- A read-only archive ----------------------------------------------------

ro_folder = os.path.join(scratch, "readonly")
ro_source = os.path.join(ro_folder, "src")
write_tree(ro_source, {"x.txt": b"x " * 500, "y.txt": b"y " * 500})
archive = os.path.join(ro_folder, "ro.zip")
made = drive("zip", winpath(archive), "--keenpack", "off", winpath(ro_source))
checks.check(made.result == COMPLETE, f"read-only: made {made.lines}")
touch_later(os.path.join(ro_source, "y.txt"), b"y changed " * 500)
original = read(archive)
os.chmod(archive, stat.S_IRUSR | stat.S_IRGRP | stat.S_IROTH)
try:
    access = f"prompt: Error Access denied to {winpath(archive)} !"
    for label, args in (("update", ("zip", winpath(archive), "--keenpack", "off", "--prompts", winpath(ro_source))),
                        ("replace", ("zip", winpath(archive), "--keenpack", "off", "--kind", "replace",
                                     "--prompts", winpath(ro_source))),
                        ("delete", ("delete", winpath(archive), "--prompts", "src/x.txt"))):
        run = drive(*args)
        checks.check(run.result == READ_ONLY and run.exit_code == 1, f"read-only {label}: {run.lines}")
        checks.check(access in run.lines, f"read-only {label}: the access text {run.lines}")
        checks.check(read(archive) == original, f"read-only {label}: the archive byte for byte")
        checks.check(not temporary_files(ro_folder), f"read-only {label}: no temporary file left")
finally:
    os.chmod(archive, stat.S_IRUSR | stat.S_IWUSR)

# The same on a disk of a set, written in place: refused before it is opened.
disks = os.path.join(ro_folder, "disks")
os.makedirs(disks)
on_disk = ["--disks", winpath(disks), "--disk-size", "1400000", "--keenpack", "on"]
made = drive("zip", "A:\\set.zip", *on_disk, winpath(ro_source))
checks.check(made.result == COMPLETE, f"read-only set: made {made.lines}")
set_file = os.path.join(disks, "1", "set.zip")
touch_later(os.path.join(ro_source, "x.txt"), b"x changed " * 500)
original = read(set_file)
os.chmod(set_file, stat.S_IRUSR | stat.S_IRGRP | stat.S_IROTH)
try:
    for kind in ("update", "replace"):
        run = drive("zip", "A:\\set.zip", *on_disk, "--kind", kind, "--answer", "yes", "--prompts",
                    winpath(ro_source))
        checks.check(run.result == READ_ONLY, f"read-only set {kind}: {run.lines}")
        checks.check("prompt: Error Access denied to A:\\set.zip !" in run.lines,
                     f"read-only set {kind}: the access text {run.lines}")
        checks.check(read(set_file) == original, f"read-only set {kind}: the disk's file byte for byte")
finally:
    os.chmod(set_file, stat.S_IRUSR | stat.S_IWUSR)

checks.finish()
