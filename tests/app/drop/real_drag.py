"""Runs the real drags of view_drop_tests under Xvfb with Wine's x11
driver: SendInput presses on a file of one list (and on members of an
archive's list), moves over a folder row of another and lets go (once with
the right button, whose menu is answered Cancel); OLE's DoDragDrop runs
between the program's drop source and drop target, and the cases check on
disk that the file moved, the members were extracted and the cancelled file
stayed."""
import os
import subprocess
import sys

from qmxinterop import WINE, built

exe = built("tests", "app", "view_drop_tests.exe")
# A prefix of its own: the pointer finds windows through the prefix's server,
# where the windows of other x11 tests running at the same time would be.
env = dict(os.environ, QMX_WINE_GRAPHICS="x11", QMX_REAL_DRAG="1", QMX_WINEPREFIX=built("wine-x11-drag"))
run = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1024x768x24", WINE, exe,
                      "--gtest_filter=RealDragTest.*", "--gtest_color=no"],
                     env=env, stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=240)
print(run.stdout[-4000:])
if run.returncode != 0 or "[  PASSED  ] 3 tests" not in run.stdout:
    print(run.stderr[-3000:], file=sys.stderr)
    sys.exit("the real drags failed")
if "[  SKIPPED ]" in run.stdout:
    sys.exit("a real drag was skipped")
