"""Runs the screenshot case of zip_view_tests under Xvfb with Wine's x11
driver and keeps the picture as build/artifacts/zipview-screenshot.png.
Checks only that the rows came out in several colours."""
import os
import subprocess
import sys

from qmxinterop import WINE, built, winpath
from qmxinterop.process import Picture, save_png

artifacts = built("artifacts")
os.makedirs(artifacts, exist_ok=True)
bmp = os.path.join(artifacts, "zipview-screenshot.bmp")
if os.path.exists(bmp):
    os.remove(bmp)
env = dict(os.environ, QMX_WINE_GRAPHICS="x11", QMX_SCREENSHOT=winpath(bmp))
exe = built("tests", "zipview", "zip_view_tests.exe")
run = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1024x768x24", WINE, exe,
                      "--gtest_filter=ZipViewTest.Screenshot", "--gtest_color=no"],
                     env=env, stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=240)
print(run.stdout[-3000:])
if run.returncode != 0 or "[  PASSED  ] 1 test" not in run.stdout:
    print(run.stderr[-3000:], file=sys.stderr)
    sys.exit("the screenshot case failed")
picture = Picture.from_bmp(open(bmp, "rb").read())
png = save_png(picture, "zipview-screenshot")
colours = picture.colours()
print("screenshot:", png, picture.width, "x", picture.height, len(colours), "colours")
wanted = [(255, 0, 0), (0, 0, 255), (128, 0, 0), (0, 128, 0)]
missing = [c for c in wanted if c not in colours]
if missing:
    sys.exit(f"the status colours {missing} are missing")
