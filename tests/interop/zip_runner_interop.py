"""qmxdrive zip, delete and keenpack (CZipRunner) checked with Debian's unzip
and 7z and Python's zipfile.

- A mixed tree zipped at every compression setting, with and without a
  password, with Keenpack on and off, folder structure on and off and
  subfolders on and off (the combinations spread over the settings): unzip -t,
  7z t and zipfile pass, the member names are what the options say and
  unzip extracts every file byte for byte.
- Zipping the same files again is "All files are up to date!" and leaves the
  archive byte for byte as it was.
- --cancel-after at several points of an update ends with "Operation
  cancelled" and the archive unchanged; a cancelled new archive holds the
  members completed before the cancel, and they are whole.
- Deleting the first, a middle and the last member leaves the others intact.
- --kind refresh replaces only a changed file, --kind replace keeps only the
  files named, --eol 1 stores CR LF.
- A Keenpack update after a source file was touched, one deleted and one
  added: the changed member is replaced, the new one added, the orphan kept.
- zip, then qmxdrive test and qmxdrive extract give the tree back.
- Bad arguments end with "error:" and exit code 2.
"""
import os
import shutil
import subprocess
import zipfile

from qmxinterop import Checks, contents, date_ahead, drive, files_under, fresh_scratch, read, winpath, write_tree

checks = Checks()
scratch = fresh_scratch()
source = os.path.join(scratch, "src")
# Unique file names, so that the names without folders do not clash.
FILES = {
    "readme.txt": b"read me\nline two\n" * 300,
    "empty.txt": b"",
    "random.bin": os.urandom(70000),
    "inner.zip": b"PK not really a zip " * 100,
    "docs/guide.txt": b"the guide " * 20000,
    "docs/deep/data.bin": os.urandom(3000) * 20,
}
COMPLETE = (0, "Zip Complete!")
UP_TO_DATE = (0, "All files are up to date!")
CANCELLED = (1, "Operation cancelled")
write_tree(source, FILES)


def expected_names(tree, subfolders):
    names = {}
    for name, data in FILES.items():
        if not subfolders and "/" in name:
            continue
        names[("src/" + name) if tree else name.rsplit("/", 1)[-1]] = data
    return names


def members_of(archive, password=None):
    return contents(archive, password, folders=False)


def unzip_extract(archive, password=None):
    """Every file as Debian's unzip extracts it: name -> bytes."""
    out = archive + ".out"
    shutil.rmtree(out, ignore_errors=True)
    subprocess.run(["unzip", "-q"] + (["-P", password] if password else []) + [archive, "-d", out],
                   check=True)
    return files_under(out)


def zip_job(archive, *options, paths=None):
    return drive("zip", winpath(archive), *options, *(paths or [winpath(source)]))


# Every setting with and without a password; the Keenpack, tree and
# subfolder switches take each of their eight combinations along the way.
COMBINATIONS = [(k, t, s) for k in ("on", "off") for t in ("on", "off") for s in ("on", "off")]
for index, (setting, password) in enumerate((s, p) for s in range(5) for p in (None, "secret")):
    keenpack, tree, subfolders = COMBINATIONS[index % len(COMBINATIONS)]
    label = f"setting {setting} password {password} keenpack {keenpack} tree {tree} subfolders {subfolders}"
    archive = os.path.join(scratch, f"m{index}.zip")
    options = ["--setting", str(setting), "--keenpack", keenpack, "--tree", tree, "--subfolders", subfolders]
    if password:
        options += ["--password", password]
    run = zip_job(archive, *options)
    if not checks.check(run.result == COMPLETE and run.exit_code == 0, f"{label}: {run.lines}"):
        continue
    checks.tools_pass(archive, label, password)
    want = expected_names(tree == "on", subfolders == "on")
    checks.check(members_of(archive, password) == want, f"{label}: members and contents")
    checks.check(unzip_extract(archive, password) == want, f"{label}: unzip extracts the files")
    with zipfile.ZipFile(archive) as z:
        infos = [i for i in z.infolist() if not i.filename.endswith("/")]
        checks.check(all(bool(i.flag_bits & 1) == bool(password) for i in infos), f"{label}: encryption flags")
        if setting == 0:
            checks.check(all(i.compress_type == zipfile.ZIP_STORED for i in infos), f"{label}: setting 0 stores")
        else:
            big = [i for i in infos if i.filename.endswith("guide.txt")]
            checks.check(all(i.compress_type == zipfile.ZIP_DEFLATED for i in big), f"{label}: deflated")
            stored = [i for i in infos if i.filename.endswith("inner.zip")]
            checks.check(all(i.compress_type == zipfile.ZIP_STORED for i in stored), f"{label}: .zip stored")

# Nothing changed: up to date, not a byte written.
for keenpack in ("on", "off"):
    archive = os.path.join(scratch, f"same_{keenpack}.zip")
    first = zip_job(archive, "--keenpack", keenpack)
    before = read(archive)
    again = zip_job(archive, "--keenpack", keenpack)
    checks.check(first.result == COMPLETE, f"same {keenpack}: first {first.lines}")
    checks.check(again.result == UP_TO_DATE and again.exit_code == 0, f"same {keenpack}: {again.lines}")
    checks.check(read(archive) == before, f"same {keenpack}: archive unchanged")

# Cancel during an update of an existing archive: the archive stays as it was.
changing = os.path.join(scratch, "changing")
write_tree(changing, {"keep.txt": b"kept " * 1000, "big.bin": os.urandom(400000) * 3})
archive = os.path.join(scratch, "cancel.zip")
made = zip_job(archive, "--keenpack", "off", paths=[winpath(changing)])
checks.check(made.result == COMPLETE, f"cancel: made {made.lines}")
before = read(archive)
big = os.path.join(changing, "big.bin")
date_ahead(big, 10)
with open(os.path.join(changing, "added.txt"), "wb") as f:
    f.write(b"added " * 5000)
for point in (1, 2, 3, 5, 9):
    run = zip_job(archive, "--keenpack", "off", "--cancel-after", str(point), paths=[winpath(changing)])
    checks.check(run.result == CANCELLED and run.exit_code == 1, f"cancel at {point}: {run.lines}")
    checks.check(read(archive) == before, f"cancel at {point}: archive unchanged")
    checks.check(not [n for n in os.listdir(scratch) if n.lower().endswith((".tmp", ".$$$"))],
                 f"cancel at {point}: no temporary file left")

# A cancelled new archive keeps the members completed before the cancel.
for point in (4, 12):
    archive = os.path.join(scratch, f"cancel_new{point}.zip")
    run = zip_job(archive, "--keenpack", "off", "--cancel-after", str(point))
    checks.check(run.result == CANCELLED, f"new cancelled at {point}: {run.lines}")
    if checks.check(os.path.exists(archive), f"new cancelled at {point}: archive written"):
        got = members_of(archive)
        want = expected_names(True, True)
        checks.check(len(got) < len(want), f"new cancelled at {point}: not all members ({len(got)})")
        checks.check(all(want.get(n) == d for n, d in got.items()), f"new cancelled at {point}: whole members")
        if got:
            checks.tools_pass(archive, f"new cancelled at {point}")

# Deleting the first, a middle and the last member.
archive = os.path.join(scratch, "delete.zip")
zip_job(archive, "--keenpack", "off")
with zipfile.ZipFile(archive) as z:
    order = [i.filename for i in sorted(z.infolist(), key=lambda i: i.header_offset)]
original = read(archive)
for victim in (order[0], order[len(order) // 2], order[-1]):
    with open(archive, "wb") as f:
        f.write(original)
    run = drive("delete", winpath(archive), victim)
    label = f"delete {victim}"
    checks.check(run.result == (0, "No Errors") and run.exit_code == 0, f"{label}: {run.lines}")
    checks.tools_pass(archive, label)
    want = {n: d for n, d in expected_names(True, True).items() if n != victim}
    checks.check(members_of(archive) == want, f"{label}: the others intact")

# Keenpack update after a touch, a deletion and an addition.
kp_source = os.path.join(scratch, "kp")
write_tree(kp_source, {"a.txt": b"alpha " * 500, "b.txt": b"beta " * 500, "c.txt": b"gamma " * 500})
archive = os.path.join(scratch, "kp.zip")
made = zip_job(archive, "--keenpack", "on", paths=[winpath(kp_source)])
checks.check(made.result == COMPLETE, f"keenpack: made {made.lines}")
same = drive("keenpack", "update", winpath(archive))
checks.check(same.result == UP_TO_DATE, f"keenpack: nothing to do {same.lines}")
a = os.path.join(kp_source, "a.txt")
with open(a, "wb") as f:
    f.write(b"alpha changed " * 500)
date_ahead(a, 10)
os.remove(os.path.join(kp_source, "b.txt"))
with open(os.path.join(kp_source, "d.txt"), "wb") as f:
    f.write(b"delta " * 500)
run = drive("keenpack", "update", winpath(archive))
checks.check(run.result == COMPLETE, f"keenpack update: {run.lines}")
checks.tools_pass(archive, "keenpack update")
got = members_of(archive)
checks.check(got.get("kp/a.txt") == b"alpha changed " * 500, "keenpack update: changed file replaced")
checks.check(got.get("kp/b.txt") == b"beta " * 500, "keenpack update: orphan kept")
checks.check(got.get("kp/d.txt") == b"delta " * 500, "keenpack update: new file added")
checks.check(sorted(got) == ["kp/a.txt", "kp/b.txt", "kp/c.txt", "kp/d.txt"], f"keenpack update: {sorted(got)}")
refresh = drive("keenpack", "refresh", winpath(archive))
checks.check(refresh.result == UP_TO_DATE, f"keenpack refresh after the update: {refresh.lines}")
rebuild = drive("keenpack", "rebuild", winpath(archive))
checks.check(rebuild.result == COMPLETE, f"keenpack rebuild: {rebuild.lines}")
checks.tools_pass(archive, "keenpack rebuild")

# The job kinds: refresh replaces the changed file only, replace keeps only
# the files named; --eol 1 turns LF into CR LF.
kinds = os.path.join(scratch, "kinds")
write_tree(kinds, {"one.txt": b"one\n" * 100, "two.txt": b"two\n" * 100})
archive = os.path.join(scratch, "kinds.zip")
zip_job(archive, "--keenpack", "off", paths=[winpath(os.path.join(kinds, "one.txt"))])
one = os.path.join(kinds, "one.txt")
with open(one, "wb") as f:
    f.write(b"one again\n" * 100)
date_ahead(one, 10)
run = zip_job(archive, "--keenpack", "off", "--kind", "refresh",
              paths=[winpath(os.path.join(kinds, name)) for name in ("one.txt", "two.txt")])
checks.check(run.result == COMPLETE, f"refresh: {run.lines}")
checks.check(members_of(archive) == {"one.txt": b"one again\n" * 100}, "refresh: changed file only, none added")
run = zip_job(archive, "--keenpack", "off", "--kind", "replace", paths=[winpath(os.path.join(kinds, "two.txt"))])
checks.check(run.result == COMPLETE, f"replace: {run.lines}")
checks.check(members_of(archive) == {"two.txt": b"two\n" * 100}, "replace: only the file named")
archive = os.path.join(scratch, "refresh_new.zip")
run = zip_job(archive, "--keenpack", "off", "--kind", "refresh", paths=[winpath(kinds)])
checks.check(run.result == UP_TO_DATE and not os.path.exists(archive), f"refresh of no archive: {run.lines}")
archive = os.path.join(scratch, "eol.zip")
run = zip_job(archive, "--keenpack", "off", "--eol", "1", paths=[winpath(os.path.join(kinds, "two.txt"))])
checks.check(members_of(archive) == {"two.txt": b"two\r\n" * 100}, f"eol 1: CR LF {run.lines}")
checks.tools_pass(archive, "eol 1")

# Round trip through our own test and extract.
archive = os.path.join(scratch, "round.zip")
zip_job(archive, "--password", "pw", "--setting", "3")
test = drive("test", winpath(archive), "--password", "pw")
checks.check(test.result == (0, "ALL TESTS PASSED - All files extracted correctly !"), f"round trip test: {test.lines}")
out = os.path.join(scratch, "round_out")
extract = drive("extract", winpath(archive), winpath(out), "--password", "pw")
checks.check(extract.result == (0, "UnZip Complete!"), f"round trip extract: {extract.lines}")
for name, data in FILES.items():
    path = os.path.join(out, "src", *name.split("/"))
    checks.check(os.path.exists(path) and read(path) == data, f"round trip: {name}")

# Bad arguments are no engine result: "error:" and exit code 2, nothing written.
archive = os.path.join(scratch, "bad.zip")
for label, args in (("missing path", ("zip", winpath(archive), winpath(os.path.join(scratch, "nothing")))),
                    ("bad setting", ("zip", winpath(archive), "--setting", "9", winpath(source))),
                    ("missing member", ("delete", winpath(os.path.join(scratch, "round.zip")), "no/such.txt")),
                    ("bad Keenpack job", ("keenpack", "polish", winpath(os.path.join(scratch, "kp.zip")))),
                    ("bad --exists", ("zip", winpath(archive), "--exists", "perhaps", winpath(source))),
                    ("bad --erase", ("zip", winpath(archive), "--erase", "later", winpath(source))),
                    ("bad --refuse-disk", ("zip", winpath(archive), "--refuse-disk", "0", winpath(source))),
                    ("write without names", ("write", winpath(archive), winpath(source))),
                    ("write of a missing file", ("write", winpath(archive), winpath(source), "no/such.txt"))):
    run = drive(*args)
    checks.check(run.exit_code == 2 and run.lines and run.lines[-1].startswith("error:"), f"{label}: {run.lines}")
checks.check(not os.path.exists(archive), "bad arguments: no archive")

checks.finish()
