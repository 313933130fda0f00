"""The archive actions' archives and files against the other tools.

actions_tests.exe runs the tests that write archives and files through the
actions and keeps a copy of each in this script's scratch folder
(QMX_ACTIONS_KEEP):
- "dropped.zip": a file and a folder dropped on a new zip, then a second
  file dropped on it;
- "keenpack.zip": two files dropped with Keenpack on (its data block ends
  the archive comment);
- "deleted-one.zip", "deleted-three.zip": one and three of five members
  deleted through "Confirm Archived File Delete" answered Yes;
  "declined-one.zip", "declined-three.zip": the same answered No, each
  byte for byte "delete-original.zip".
Each archive passes unzip -t, 7z t and zipfile's test with the members
expected.
"""
import filecmp
import os
import subprocess
import zipfile

from qmxinterop import Checks, built, fresh_scratch, run_wine, winpath

checks = Checks()
scratch = fresh_scratch()
TESTS = [
    "DroppedFilesTest.ADropAddsFilesAndFoldersToTheZipAtOnce",
    "RestoreTest.RestorePutsTheFilesBackWhereTheyCameFrom",
    "ActionsTest.DeleteAsksThroughTheDialogAndYesDeletes",
]
# The output goes to a file: a Wine process the shell starts may inherit a
# pipe and hold it open after the suite has ended.
log = os.path.join(scratch, "actions_tests.log")
with open(log, "wb") as out:
    run = run_wine(built("tests", "actions", "actions_tests.exe"), f"--gtest_filter={':'.join(TESTS)}",
                   "--gtest_color=no", env=dict(os.environ, QMX_ACTIONS_KEEP=winpath(scratch)), stdout=out,
                   stderr=subprocess.STDOUT, timeout=240)
with open(log, "rb") as f:
    output = f.read().decode(errors="replace")
checks.check(run.returncode == 0 and f"[  PASSED  ] {len(TESTS)} tests" in output, f"actions_tests: {output[-1500:]}")

# name: (members, whether their folders count)
EXPECTED = {
    "dropped.zip": (["a.txt", "b.txt", "c.txt"], False),
    "keenpack.zip": (["a.txt", "b.txt"], False),
    "deleted-one.zip": (["docs/deep/four.bin", "docs/two.txt", "five.txt", "one.txt"], True),
    "deleted-three.zip": (["five.txt", "three.txt"], True),
}
for name, (members, folders) in EXPECTED.items():
    path = os.path.join(scratch, name)
    if not checks.check(os.path.exists(path), f"{name} was kept"):
        continue
    checks.tools_pass(path, name)
    with zipfile.ZipFile(path) as z:
        names = sorted(n if folders else os.path.basename(n) for n in z.namelist())
    checks.check(names == members, f"{name}: members {names}, expected {members}")

original = os.path.join(scratch, "delete-original.zip")
for name in ["declined-one.zip", "declined-three.zip"]:
    path = os.path.join(scratch, name)
    checks.check(os.path.exists(original) and os.path.exists(path) and filecmp.cmp(original, path, shallow=False),
                 f"{name} is byte for byte the archive before the delete")

checks.finish()
