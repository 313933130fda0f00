"""Runs the stills case of swf_tests over the build's movies, no window
involved, and keeps each picture as build/artifacts/swf-*.png. Checks only
that every still came out and is more than one flat colour."""
import os
import shutil
import subprocess
import sys

from qmxinterop import built, run_wine, winpath
from qmxinterop.process import Picture, save_png

scratch = os.environ.get("QMX_SCRATCH") or built("scratch", "swf_stills")
shutil.rmtree(scratch, ignore_errors=True)
os.makedirs(scratch)
env = dict(os.environ, QMX_SWF_MOVIES=winpath(built("res")), QMX_SWF_STILLS=winpath(scratch))
run = run_wine(built("tests", "swf", "swf_tests.exe"), "--gtest_filter=SwfStills.*", "--gtest_color=no",
               env=env, text=True, timeout=240, stdin=subprocess.DEVNULL)
print(run.stdout[-3000:])
if run.returncode != 0 or "[  PASSED  ] 1 test" not in run.stdout:
    print(run.stderr[-3000:], file=sys.stderr)
    sys.exit("the stills case failed")
names = sorted(n for n in os.listdir(scratch) if n.endswith(".bmp"))
if len(names) < 8:
    sys.exit(f"only {len(names)} stills: {names}")
for name in names:
    with open(os.path.join(scratch, name), "rb") as f:
        picture = Picture.from_bmp(f.read())
    path = save_png(picture, name[:-4])
    colours = picture.colours()
    print("still:", path, picture.width, "x", picture.height, len(colours), "colours")
    if len(colours) < 4:
        sys.exit(f"{name} is flat")
