"""Runs finder_drive_tests in a Wine prefix of its own whose only drives are
C: and T:, a generated tree: its search of "My Computer" must list exactly
the zip files that a walk of both drives on the host side finds (named to
the suite in QMX_FINDER_EXPECTED) and mark exactly their folders."""
import os
import shutil
import subprocess
import sys

from qmxinterop import BUILD, WINE, built, fresh_scratch, private_prefix, stop_prefix, write_tree
from qmxinterop.drives import SEARCH_TREE, map_drives, zip_folders

SUITE = built("tests", "finder", "finder_drive_tests.exe")

base = fresh_scratch()
tree = os.path.join(base, "Tree")
write_tree(tree, SEARCH_TREE)
prefix = private_prefix(base)
try:
    roots, dos_path = map_drives(prefix, {"t": tree})
    found = zip_folders(roots)
    files = sorted(folder + "\\" + name for folder, names in found.items() for name in names)
    wanted = ["T:\\top.zip", "T:\\Alpha\\a.zip", "T:\\Alpha\\One\\b.ZIP", "T:\\Alpha\\One\\b2.zip",
              "T:\\Beta\\Deep\\Deeper\\c.Zip", "T:\\Delta Space\\d.zip"]
    if files != sorted(wanted):
        sys.exit(f"the host walk finds {files}, not the generated zips {sorted(wanted)}")
    # The suite runs from C: (no other drive holds the build).
    folder = os.path.join(prefix, "drive_c", "qmx")
    os.makedirs(folder)
    for binary in (SUITE, os.path.join(os.path.dirname(SUITE), "dunzip32.dll")):
        shutil.copy2(binary, folder)
    expected = os.path.join(folder, "expected.txt")
    with open(expected, "w", newline="\r\n") as f:
        f.write("\n".join(files) + "\n")
    env = dict(os.environ, QMX_BUILD_DIR=BUILD, QMX_WINEPREFIX=prefix, QMX_FINDER_EXPECTED=dos_path(expected))
    run = subprocess.run([WINE, os.path.join(folder, os.path.basename(SUITE)), "--gtest_color=no"], cwd=folder,
                         env=env, stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=240)
    print(run.stdout)
    print(run.stderr[-3000:], file=sys.stderr)
    if run.returncode != 0 or "[  PASSED  ]" not in run.stdout or "Unhandled" in run.stdout + run.stderr:
        sys.exit(f"finder_drive_tests failed (exit code {run.returncode})")
finally:
    stop_prefix(prefix)
