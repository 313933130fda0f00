"""The archive actions' archives against the other tools.

actions_tests.exe runs the tests that write archives through the actions
and keeps a copy of each in this script's scratch folder (QMX_ACTIONS_KEEP):
- "dropped.zip": a file and a folder dropped on a new zip, then a second
  file dropped on it;
- "keenpack.zip": two files dropped with Keenpack on (its data block ends
  the archive comment);
Each passes unzip -t, 7z t and zipfile's test, with the members expected.
"""
import os
import subprocess
import zipfile

from qmxinterop import Checks, built, fresh_scratch, run_wine, winpath

checks = Checks()
scratch = fresh_scratch()
TESTS = ":".join([
    "DroppedFilesTest.ADropAddsFilesAndFoldersToTheZipAtOnce",
    "RestoreTest.RestorePutsTheFilesBackWhereTheyCameFrom",
])
# The output goes to a file: a Wine process the shell starts may inherit a
# pipe and hold it open after the suite has ended.
log = os.path.join(scratch, "actions_tests.log")
with open(log, "wb") as out:
    run = run_wine(built("tests", "actions", "actions_tests.exe"), f"--gtest_filter={TESTS}", "--gtest_color=no",
                   env=dict(os.environ, QMX_ACTIONS_KEEP=winpath(scratch)), stdout=out, stderr=subprocess.STDOUT,
                   timeout=240)
with open(log, "rb") as f:
    output = f.read().decode(errors="replace")
checks.check(run.returncode == 0 and "[  PASSED  ] 2 tests" in output, f"actions_tests: {output[-1500:]}")

EXPECTED = {
    "dropped.zip": ["a.txt", "b.txt", "c.txt"],
    "keenpack.zip": ["a.txt", "b.txt"],
}
for name, members in EXPECTED.items():
    path = os.path.join(scratch, name)
    if not checks.check(os.path.exists(path), f"{name} was kept"):
        continue
    checks.tools_pass(path, name)
    with zipfile.ZipFile(path) as z:
        names = sorted(os.path.basename(n) for n in z.namelist())
    checks.check(names == members, f"{name}: members {names}, expected {members}")

checks.finish()
