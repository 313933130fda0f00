"""A drop on a file list's zip row against the other tools.

view_drop_tests.exe drops a file and a folder from outside on the row of an
archive that Debian's zip wrote (tests/app/drop/fixtures/archive.zip), with
the program's own views, drop target, data object and zip job, and keeps
the archive in this script's scratch folder (QMX_DROP_KEEP) as
"dropped-on-row.zip". It passes unzip -t, 7z t and zipfile's test; its
names are the fixture's and the dropped ones, the fixture's members are
unchanged and the dropped ones hold what was dropped.

It also drags four members out of a member list twice, through the
program's data object (tests/app/drop/fixtures/dragout.zip: two members
with the same file-name part in two folders, one stored and one deflated,
one two folders deep), and keeps the archive as "dragout.zip" and every
file each drag's CF_HDROP block listed under "drag1" and "drag2" by its
member's name: each is byte for byte what unzip -p gives for its member.
"""
import os
import subprocess
import zipfile

from qmxinterop import ROOT, Checks, built, files_under, fresh_scratch, run_wine, winpath

checks = Checks()
scratch = fresh_scratch()
TESTS = [
    "ViewDropTest.ALeftDropOnAZipRowZipsTheFilesIntoIt",
    "DragOutTest.EachDragExtractsOnceAfterTheReleaseIntoAFolderOfItsOwn",
]
log = os.path.join(scratch, "view_drop_tests.log")
with open(log, "wb") as out:
    run = run_wine(built("tests", "app", "view_drop_tests.exe"), f"--gtest_filter={':'.join(TESTS)}",
                   "--gtest_color=no",
                   env=dict(os.environ, QMX_DROP_KEEP=winpath(scratch)), stdout=out, stderr=subprocess.STDOUT,
                   timeout=240)
with open(log, "rb") as f:
    output = f.read().decode(errors="replace")
checks.check(run.returncode == 0 and f"[  PASSED  ] {len(TESTS)} tests" in output,
             f"view_drop_tests: {output[-1500:]}")

kept = os.path.join(scratch, "dropped-on-row.zip")
if checks.check(os.path.exists(kept), "dropped-on-row.zip was kept"):
    checks.tools_pass(kept, "dropped-on-row.zip")
    listing = subprocess.run(["unzip", "-Z1", kept], capture_output=True, text=True)
    names = sorted(listing.stdout.split())
    expected = sorted(["docs/inside.txt", "readme.txt", "short.txt", "dropped.txt", "tree/inner.txt",
                       "tree/deep/leaf.bin"])
    checks.check(names == expected, f"unzip -Z1 names {names}, expected {expected}")
    dropped = {
        "dropped.txt": b"d" * 3000,
        "tree/inner.txt": b"inside the dropped folder\n",
        "tree/deep/leaf.bin": b"\x00\x01\x02\xff" + b"x" * 5000,
    }
    fixture = os.path.join(ROOT, "tests", "app", "drop", "fixtures", "archive.zip")
    with zipfile.ZipFile(kept) as z, zipfile.ZipFile(fixture) as original:
        for name in original.namelist():
            checks.check(z.read(name) == original.read(name), f"{name} is unchanged by the drop")
        for name, data in dropped.items():
            checks.check(name in z.namelist() and z.read(name) == data, f"{name} holds what was dropped")

DRAGGED = ["a/x.txt", "b/x.txt", "deep/er/y.bin", "top.txt"]
archive = os.path.join(scratch, "dragout.zip")
if checks.check(os.path.exists(archive), "dragout.zip was kept"):
    listing = subprocess.run(["unzip", "-Z1", archive], capture_output=True, text=True)
    for member in DRAGGED:
        checks.check(member in listing.stdout.split(), f"dragout.zip holds {member}")
    for drag in ["drag1", "drag2"]:
        folder = os.path.join(scratch, drag)
        found = files_under(folder) if os.path.isdir(folder) else {}
        checks.check(sorted(found) == DRAGGED, f"{drag}: files {sorted(found)}, expected {DRAGGED}")
        for member in DRAGGED:
            if member not in found:
                continue
            unzipped = subprocess.run(["unzip", "-p", archive, member], stdout=subprocess.PIPE,
                                      stderr=subprocess.PIPE)
            checks.check(unzipped.returncode == 0 and found[member] == unzipped.stdout,
                         f"{drag}/{member}: {len(found[member])} bytes, unzip -p gives {len(unzipped.stdout)} "
                         f"(exit {unzipped.returncode})")

checks.finish()
