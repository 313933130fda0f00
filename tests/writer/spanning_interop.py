"""Sets spanned over the simulated removable drive A: (qmxdrive write --disks),
checked by the program's own reader and by the other tools.

- A set over several small disks (plain and encrypted): every disk within
  its capacity, labelled PKBACK# 001, 002 ..., the first starting with the
  spanning marker; qmxdrive list --disks finds every member's local header
  on its disk; encrypted members carry data descriptors. The disks' files
  are a split archive as the other tools know it: 7z tests it with the
  files named set.z01 ... set.zip, and Debian's zip joins it (zip -s 0)
  into an archive that unzip -t and zipfile accept with the files' bytes.
  Plain concatenation does not make an archive: each disk's offsets start
  at that disk.
- A set on one disk gets no label and is an ordinary archive: unzip -t, 7z
  and zipfile read the disk's file, qmxdrive test and extract --disks too.
- An update and a delete on that disk work in place and leave the members
  back to back; a cancel at any step of either leaves an archive the tools
  accept, each member holding its old or its new bytes (a changed member
  already dropped for its new copy is gone: in place its old bytes lie
  under the members moved down); a Keenpack set gains new members on its
  last disk only, and a member deleted from an earlier disk stays there as
  an old edition, the earlier disks untouched.
- Refusing the next disk ends with "Operation cancelled", the disk before
  truncated within its capacity and labelled.
- Updating a set of several disks without Keenpack data ends with "Cannot
  update multi-volume Zip", the disks untouched.
- A disk that already holds the archive (not listed beforehand) asks "Zip
  file exists"; "Erase disk" and "Erase" formats it and writes a new
  archive, "Do not erase" leaves the archive as it was.
- The zip runner (qmxdrive zip --disks) spans a set, and a zip to a disk
  that holds an archive the catalogue has not listed updates it; qmxdrive
  delete works in place, and a Keenpack update of a set keeps the changed
  file's old copy on its earlier disk beside the new one.
- Through the runner too, refusing the next disk (--refuse-disk) ends with
  "Operation cancelled", the disk before finished and labelled; "Erase
  disk" for a disk holding the archive (--exists erase) replaces the
  archive only when the erase is confirmed (--erase yes).
- A mixed tree zipped by the runner over 3+ disks (files larger than a
  disk, plain and encrypted): qmxdrive list, test and extract --disks read
  every member, those whose data runs on to the next disk too, with the
  files' bytes, asking for each disk once and in order; a refused disk
  prompt or a missing disk ends with a failure code.
"""
import os
import shutil
import struct
import subprocess
import zipfile

from qmxinterop import Checks, contents, date_ahead, drive, files_under, fresh_scratch, winpath, write_tree

DISK_SIZE = 12 * 1024
checks = Checks()
tools_pass = checks.tools_pass
scratch = fresh_scratch()
src = os.path.join(scratch, "src")
os.makedirs(src)
FILES = {
    "alpha.bin": os.urandom(9000),
    "beta.txt": b"a line of text for the set\r\n" * 900,
    "gamma.bin": os.urandom(14000),
    "delta.bin": os.urandom(6000),
    "small.txt": b"small",
}
write_tree(src, FILES)
NAMES = sorted(FILES)


def write(disks, *args, size=DISK_SIZE):
    """qmxdrive write of the files named (relative to src) to A:\\set.zip on
    the disks: (exit code, output)."""
    run = drive("write", "A:\\set.zip", winpath(src), "--disks", winpath(disks), "--disk-size", str(size), *args)
    return run.exit_code, run.output


def disk_files(disks):
    """The archive file of each disk, in disk order."""
    files = []
    n = 1
    while os.path.isfile(os.path.join(disks, str(n), "set.zip")):
        files.append(os.path.join(disks, str(n), "set.zip"))
        n += 1
    return files


def label(disks, n):
    path = os.path.join(disks, str(n), ".label")
    return open(path).read() if os.path.exists(path) else ""


def snapshot(disks):
    return [open(p, "rb").read() for p in disk_files(disks)]


def listing(disks, size=DISK_SIZE):
    """Members from qmxdrive list --disks: name -> (flags, compressed, disk, offset)."""
    run = drive("list", "A:\\set.zip", "--disks", winpath(disks), "--disk-size", str(size))
    members = {}
    for line in run.lines:
        f = line.split("\t")
        if len(f) == 11:
            members[f[0]] = (int(f[2], 16), int(f[4]), int(f[8]), int(f[9]))
    return run, members


def check_members_on_disks(disks, members, what, encrypted):
    data = snapshot(disks)
    for name, (flags, compressed, disk, offset) in members.items():
        d = data[disk]
        if not checks.check(d[offset:offset + 4] == b"PK\x03\x04", f"{what}: {name}: no local header on disk {disk}"):
            continue
        n, e = struct.unpack("<HH", d[offset + 26:offset + 30])
        checks.check(d[offset + 30:offset + 30 + n] == name.encode(), f"{what}: {name}: other name at its offset")
        end = offset + 30 + n + e + compressed
        if encrypted:
            checks.check(flags & 9 == 9, f"{what}: {name}: encrypted with a descriptor, flags {flags:04x}")
        if end <= len(d) and flags & 8:
            checks.check(d[end:end + 4] == b"PK\x07\x08", f"{what}: {name}: descriptor after its data")
        if end <= len(d) and not encrypted:
            checks.check(flags & 8 == 0, f"{what}: {name}: on one disk, flag bit 3 cleared")


def split_copy(disks, folder):
    """The disks' files as a split archive: set.z01 ... and set.zip last."""
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    files = disk_files(disks)
    for i, p in enumerate(files[:-1], 1):
        shutil.copy(p, os.path.join(folder, f"set.z{i:02d}"))
    shutil.copy(files[-1], os.path.join(folder, "set.zip"))
    return os.path.join(folder, "set.zip")


# A set over several disks.
for password in (None, "secret"):
    what = "encrypted set" if password else "set"
    disks = os.path.join(scratch, "disks-" + ("enc" if password else "plain"))
    code, out = write(disks, *(["--password", password] if password else []), *NAMES)
    if not checks.check(code == 0, f"{what}: qmxdrive write: {out}"):
        continue
    files = disk_files(disks)
    checks.check(len(files) >= 3, f"{what}: {len(files)} disks")
    for n, p in enumerate(files, 1):
        checks.check(os.path.getsize(p) <= DISK_SIZE, f"{what}: disk {n} holds {os.path.getsize(p)} bytes")
        checks.check(label(disks, n) == f"PKBACK# {n:03d}", f"{what}: disk {n} labelled {label(disks, n)!r}")
    checks.check(open(files[0], "rb").read(4) == b"PK\x07\x08", f"{what}: disk 1 starts with the spanning marker")
    run, members = listing(disks)
    checks.check(run.exit_code == 0 and sorted(members) == NAMES, f"{what}: qmxdrive list: {run.lines[-2:]}")
    check_members_on_disks(disks, members, what, password is not None)
    split = split_copy(disks, os.path.join(scratch, "split-" + what.replace(" ", "-")))
    r = subprocess.run(["7z", "t", f"-p{password or ''}", split], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    checks.check(r.returncode == 0, f"{what}: 7z t of the split set: {r.stdout.decode(errors='replace')[-300:]}")
    joined = os.path.join(os.path.dirname(split), "joined.zip")
    r = subprocess.run(["zip", "-s", "0", split, "--out", joined], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if checks.check(r.returncode == 0, f"{what}: zip -s 0: {r.stdout.decode(errors='replace')[-300:]}"):
        tools_pass(joined, f"{what} joined", password)
        checks.check(contents(joined, password) == FILES, f"{what} joined: contents")

# A set on one disk.
one = os.path.join(scratch, "one")
code, out = write(one, "beta.txt", "small.txt", size=1440 * 1024)
if checks.check(code == 0, f"one disk: qmxdrive write: {out}"):
    files = disk_files(one)
    checks.check(len(files) == 1 and label(one, 1) == "", f"one disk: {len(files)} disks, label {label(one, 1)!r}")
    tools_pass(files[0], "one disk")
    checks.check(contents(files[0]) == {n: FILES[n] for n in ("beta.txt", "small.txt")}, "one disk: contents")
    for command in (["test", "A:\\set.zip"], ["extract", "A:\\set.zip", winpath(os.path.join(scratch, "out"))]):
        run = drive(*command, "--disks", winpath(one), "--disk-size", str(1440 * 1024))
        checks.check(run.exit_code == 0, f"one disk: qmxdrive {command[0]} --disks: {run.lines[-3:]}")
    extracted = os.path.join(scratch, "out", "small.txt")
    checks.check(os.path.exists(extracted) and open(extracted, "rb").read() == FILES["small.txt"],
                 "one disk: extracted small.txt")

    # In place: an update with a changed and a new file, then a delete.
    with open(os.path.join(src, "beta.txt"), "ab") as f:
        f.write(b"more text\r\n" * 50)
    date_ahead(os.path.join(src, "beta.txt"), 3600)
    code, out = write(one, "beta.txt", "delta.bin", size=1440 * 1024)
    expected = {n: open(os.path.join(src, n), "rb").read() for n in ("beta.txt", "small.txt", "delta.bin")}
    if checks.check(code == 0, f"update in place: {out}"):
        tools_pass(disk_files(one)[0], "update in place")
        checks.check(contents(disk_files(one)[0]) == expected, "update in place: contents")
    code, out = write(one, "--delete", "small.txt", size=1440 * 1024)
    del expected["small.txt"]
    if checks.check(code == 0, f"delete in place: {out}"):
        path = disk_files(one)[0]
        tools_pass(path, "delete in place")
        checks.check(contents(path) == expected, "delete in place: contents")
        data = open(path, "rb").read()
        with zipfile.ZipFile(path) as z:
            at = 4
            for i in sorted(z.infolist(), key=lambda i: i.header_offset):
                checks.check(i.header_offset == at, f"delete in place: {i.filename} at {i.header_offset}, not {at}")
                n, e = struct.unpack("<HH", data[i.header_offset + 26:i.header_offset + 30])
                at = i.header_offset + 30 + n + e + i.compress_size
    with open(os.path.join(src, "beta.txt"), "wb") as f:
        f.write(FILES["beta.txt"])

# A cancel at any step of an update or a delete in place.
pristine = os.path.join(scratch, "pristine")
code, out = write(pristine, "alpha.bin", "beta.txt", "delta.bin", "small.txt", size=1440 * 1024)
checks.check(code == 0, f"cancel: the set to start from: {out}")
old = {n: FILES[n] for n in ("alpha.bin", "beta.txt", "delta.bin", "small.txt")}
with open(os.path.join(src, "alpha.bin"), "ab") as f:
    f.write(b"grown")
date_ahead(os.path.join(src, "alpha.bin"), 3600)
new = dict(old, **{"alpha.bin": FILES["alpha.bin"] + b"grown", "gamma.bin": FILES["gamma.bin"]})
for job in (["alpha.bin", "gamma.bin"], ["--delete", "beta.txt", "small.txt"]):
    for step in range(1, 60):
        what = f"cancel after {step} of {job[0]}"
        disks = os.path.join(scratch, "cancel")
        shutil.rmtree(disks, ignore_errors=True)
        shutil.copytree(pristine, disks)
        code, out = write(disks, "--cancel-after", str(step), *job, size=1440 * 1024)
        path = disk_files(disks)[0]
        tools_pass(path, what)
        got = contents(path)
        checks.check(all(got[n] in (old.get(n), new.get(n)) for n in got), f"{what}: a member lost its bytes")
        last = out.strip().splitlines()[-1]
        checks.check(last in ("result=1 Operation cancelled", "result=0 No Errors"), f"{what}: {last}")
        if last == "result=0 No Errors":
            checks.check(got == (new if job[0] == "alpha.bin" else {"alpha.bin": old["alpha.bin"],
                                                                    "delta.bin": old["delta.bin"]}),
                         f"{what}: the whole job done: {sorted(got)}")
            break
with open(os.path.join(src, "alpha.bin"), "wb") as f:
    f.write(FILES["alpha.bin"])

# A Keenpack set gains new members on its last disk only.
kp = os.path.join(scratch, "keenpack")
code, out = write(kp, "--keenpack", "on", "alpha.bin", "gamma.bin")
if checks.check(code == 0, f"keenpack set: {out}"):
    before = snapshot(kp)
    code, out = write(kp, "--keenpack", "on", "small.txt")
    after = snapshot(kp)
    if checks.check(code == 0 and len(after) == len(before), f"keenpack update: {out}"):
        checks.check(after[:-1] == before[:-1], "keenpack update: earlier disks untouched")
        run, members = listing(kp)
        checks.check(members.get("small.txt", (0, 0, -1, 0))[2] == len(after) - 1,
                     f"keenpack update: small.txt on the last disk: {members}")
        r = subprocess.run(["7z", "t", split_copy(kp, os.path.join(scratch, "split-kp"))],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        checks.check(r.returncode == 0, f"keenpack update: 7z t: {r.stdout.decode(errors='replace')[-300:]}")
    # A delete: the member on an earlier disk stays as an old edition, the
    # one on the last disk goes and the members after it move down.
    before = snapshot(kp)
    run, members = listing(kp)
    on_first = [n for n, m in members.items() if m[2] == 0]
    code, out = write(kp, "--keenpack", "on", "--delete", on_first[0], "small.txt")
    if checks.check(code == 0 and on_first, f"keenpack delete: {out}"):
        after = snapshot(kp)
        checks.check(after[:-1] == before[:-1], "keenpack delete: earlier disks untouched")
        run, members = listing(kp)
        status = {line.split("\t")[0]: line.split("\t")[10] for line in run.lines if line.count("\t") == 10}
        checks.check("small.txt" not in members and status.get(on_first[0]) == "3",
                     f"keenpack delete: {on_first[0]} abandoned, small.txt gone: {status}")
        r = subprocess.run(["7z", "t", split_copy(kp, os.path.join(scratch, "split-kp2"))],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        checks.check(r.returncode == 0, f"keenpack delete: 7z t: {r.stdout.decode(errors='replace')[-300:]}")

# Refusing the next disk.
refused = os.path.join(scratch, "refused")
code, out = write(refused, "--refuse-disk", "2", *NAMES)
checks.check(out.strip().endswith("result=1 Operation cancelled"), f"refused disk: {out[-200:]}")
files = disk_files(refused)
checks.check(len(files) == 1 and os.path.getsize(files[0]) <= DISK_SIZE and label(refused, 1) == "PKBACK# 001",
             f"refused disk: {[os.path.getsize(p) for p in files]}, label {label(refused, 1)!r}")

# Updating a set without Keenpack data.
plain = os.path.join(scratch, "disks-plain")
before = snapshot(plain)
code, out = write(plain, "small.txt")
checks.check(code != 0 and "result=101 Cannot update multi-volume Zip" in out, f"update of a set: {out[-200:]}")
checks.check(snapshot(plain) == before, "update of a set: disks untouched")

# A disk that holds the archive, not listed beforehand.
for erase, replaced in (("yes", True), ("no", False)):
    what = f"zip exists, erase {erase}"
    disks = os.path.join(scratch, "exists-" + erase)
    code, out = write(disks, "beta.txt", size=1440 * 1024)
    with open(os.path.join(disks, "1", ".label"), "w") as f:
        f.write("MY DISK")
    before = snapshot(disks)
    code, out = write(disks, "--unlisted", "--exists", "erase", "--erase", erase, "--prompts", "small.txt",
                      size=1440 * 1024)
    checks.check("Zip file exists" in out or "A:\\set.zip" in out, f"{what}: asked: {out}")
    if replaced:
        checks.check(code == 0, f"{what}: {out}")
        checks.check(contents(disk_files(disks)[0]) == {"small.txt": FILES["small.txt"]}, f"{what}: new archive")
        checks.check(label(disks, 1) == "", f"{what}: label {label(disks, 1)!r} after the format")
    else:
        checks.check(code != 0 and snapshot(disks) == before and label(disks, 1) == "MY DISK",
                     f"{what}: the disk changed: {out}")

# The zip runner itself (qmxdrive zip --disks): a set over several disks,
# then a zip to the disk that holds an archive the catalogue has not
# listed: the disk itself is asked, and the archive is updated, not
# replaced unasked.
runner = os.path.join(scratch, "runner")
args = ["--disks", winpath(runner), "--disk-size", str(DISK_SIZE)]
run = drive("zip", "A:\\set.zip", *args, winpath(os.path.join(src, "gamma.bin")), winpath(os.path.join(src, "alpha.bin")))
checks.check(run.result == (0, "Zip Complete!"), f"qmxdrive zip --disks: {run.lines[-3:]}")
checks.check(len(disk_files(runner)) >= 2, f"qmxdrive zip --disks: {len(disk_files(runner))} disks")
run, members = listing(runner)
checks.check(sorted(members) == ["alpha.bin", "gamma.bin"], f"qmxdrive zip --disks: members {sorted(members)}")
one_runner = os.path.join(scratch, "runner-one")
args = ["--disks", winpath(one_runner), "--disk-size", str(1440 * 1024)]
for name in ("beta.txt", "small.txt"):
    run = drive("zip", "A:\\set.zip", *args, winpath(os.path.join(src, name)))
    checks.check(run.result == (0, "Zip Complete!"), f"qmxdrive zip {name} --disks: {run.lines[-3:]}")
files = disk_files(one_runner)
if checks.check(len(files) == 1, f"zip to a disk holding the archive: {len(files)} disks"):
    checks.check(sorted(contents(files[0])) == ["beta.txt", "small.txt"],
                 f"zip to a disk holding the archive: {sorted(contents(files[0]))}")
    run = drive("delete", "A:\\set.zip", *args, "small.txt")
    checks.check(run.exit_code == 0 and sorted(contents(files[0])) == ["beta.txt"],
                 f"qmxdrive delete --disks: {run.lines[-2:]}")
    tools_pass(files[0], "qmxdrive delete --disks")

# The runner refusing the next disk, and asking about the archive on a disk.
refused = os.path.join(scratch, "runner-refused")
run = drive("zip", "A:\\set.zip", "--disks", winpath(refused), "--disk-size", str(DISK_SIZE), "--refuse-disk", "2",
            *[winpath(os.path.join(src, n)) for n in NAMES])
checks.check(run.result == (1, "Operation cancelled"), f"runner, refused disk: {run.lines[-2:]}")
files = disk_files(refused)
checks.check(len(files) == 1 and os.path.getsize(files[0]) <= DISK_SIZE and label(refused, 1) == "PKBACK# 001",
             f"runner, refused disk: {[os.path.getsize(p) for p in files]}, label {label(refused, 1)!r}")
for erase, replaced in (("yes", True), ("no", False)):
    what = f"runner, zip exists, erase {erase}"
    disks = os.path.join(scratch, "runner-exists-" + erase)
    args = ["--disks", winpath(disks), "--disk-size", str(1440 * 1024)]
    drive("zip", "A:\\set.zip", *args, winpath(os.path.join(src, "beta.txt")))
    with open(os.path.join(disks, "1", ".label"), "w") as f:
        f.write("MY DISK")
    before = snapshot(disks)
    run = drive("zip", "A:\\set.zip", *args, "--exists", "erase", "--erase", erase, "--prompts",
                winpath(os.path.join(src, "small.txt")))
    checks.check(any(line.startswith("prompt: Zip file exists") for line in run.lines), f"{what}: asked: {run.lines}")
    if replaced:
        checks.check(run.result == (0, "Zip Complete!"), f"{what}: {run.lines[-2:]}")
        checks.check(contents(disk_files(disks)[0]) == {"small.txt": FILES["small.txt"]}, f"{what}: new archive")
        checks.check(label(disks, 1) == "", f"{what}: label {label(disks, 1)!r} after the format")
    else:
        checks.check(run.exit_code != 0 and snapshot(disks) == before and label(disks, 1) == "MY DISK",
                     f"{what}: the disk changed: {run.lines[-2:]}")

# A Keenpack update of the runner's set: what it adds goes on from the disk
# where the directory started; the disks before it stay as they were.
before = snapshot(runner)
changed = os.path.join(src, "gamma.bin")
with open(changed, "ab") as f:
    f.write(b"changed")
date_ahead(changed, 3600)
run = drive("keenpack", "update", "A:\\set.zip", "--disks", winpath(runner), "--disk-size", str(DISK_SIZE))
checks.check(run.result == (0, "Zip Complete!"), f"qmxdrive keenpack update --disks: {run.lines[-3:]}")
after = snapshot(runner)
checks.check(after[:len(before) - 2] == before[:len(before) - 2], "keenpack update --disks: early disks untouched")
r = subprocess.run(["7z", "t", split_copy(runner, os.path.join(scratch, "split-runner"))],
                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
checks.check(r.returncode == 0, f"keenpack update --disks: 7z t: {r.stdout.decode(errors='replace')[-300:]}")
joined = os.path.join(scratch, "split-runner", "joined.zip")
subprocess.run(["zip", "-s", "0", os.path.join(scratch, "split-runner", "set.zip"), "--out", joined],
               stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
if checks.check(os.path.exists(joined), "keenpack update --disks: joined"):
    with zipfile.ZipFile(joined) as z:
        got = [z.read(i) for i in z.infolist()]
    checks.check(FILES["gamma.bin"] + b"changed" in got, f"keenpack update --disks: the changed file's new bytes")

# A tree spanned by the runner, then tested and extracted from its disks.
tree = os.path.join(scratch, "tree")
TREE = {
    "tree/big.bin": os.urandom(30000),
    "tree/text.txt": b"a line of the tree's text\r\n" * 1500,
    "tree/sub/mid.bin": os.urandom(9000),
    "tree/sub/wide.bin": os.urandom(15000),
    "tree/sub/deep/small.txt": b"small",
    "tree/sub/empty.txt": b"",
}
write_tree(scratch, TREE)


for password in (None, "secret"):
    what = "tree set, encrypted" if password else "tree set"
    disks = os.path.join(scratch, "tree-" + ("enc" if password else "plain"))
    args = ["--disks", winpath(disks), "--disk-size", str(DISK_SIZE)]
    pw = ["--password", password] if password else []
    run = drive("zip", "A:\\set.zip", *args, "--subfolders", "on", *pw, winpath(tree))
    if not checks.check(run.result == (0, "Zip Complete!"), f"{what}: qmxdrive zip: {run.lines[-3:]}"):
        continue
    count = len(disk_files(disks))
    checks.check(count >= 3, f"{what}: {count} disks")
    run, members = listing(disks)
    checks.check(run.exit_code == 0 and sorted(members) == sorted(TREE), f"{what}: list: {sorted(members)}")
    run = drive("test", "A:\\set.zip", *args, *pw)
    checks.check(run.result == (0, "ALL TESTS PASSED - All files extracted correctly !"),
                 f"{what}: qmxdrive test: {run.lines[-3:]}")
    out = os.path.join(scratch, "tree-out-" + ("enc" if password else "plain"))
    run = drive("extract", "A:\\set.zip", winpath(out), *args, *pw, "--prompts")
    checks.check(run.result == (0, "UnZip Complete!"), f"{what}: qmxdrive extract: {run.lines[-3:]}")
    checks.check(files_under(out) == TREE, f"{what}: extracted {sorted(files_under(out))}")
    # Members in disk order: each disk is asked for once, in turn.
    asked = [int(line.rsplit("#", 1)[1]) for line in run.lines if line.startswith("prompt: Multi-disk Zip file")]
    checks.check(asked and asked == sorted(set(asked)), f"{what}: disks asked for {asked}")
    if password:
        run = drive("test", "A:\\set.zip", *args)
        checks.check(run.exit_code != 0 and run.result[0] != 0, f"{what}: test without a password: {run.lines[-1:]}")
        continue
    # A refused disk, and a disk that is not there: a failure, never success.
    missing = os.path.join(scratch, "tree-missing")
    shutil.copytree(disks, missing)
    shutil.rmtree(os.path.join(missing, "1"))
    for case, folder, extra in (("refused disk", disks, ["--answer", "cancel"]), ("missing disk", missing, [])):
        for command in (["test", "A:\\set.zip"], ["extract", "A:\\set.zip", winpath(os.path.join(scratch, "x"))]):
            run = drive(*command, "--disks", winpath(folder), "--disk-size", str(DISK_SIZE), *extra)
            checks.check(run.exit_code != 0 and run.result is not None and run.result[0] != 0,
                         f"{what}: {case}: qmxdrive {command[0]}: {run.lines[-2:]}")

checks.finish()
