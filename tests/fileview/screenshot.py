"""Runs the screenshot case of file_view_tests under Xvfb with Wine's x11
driver and keeps the picture as build/artifacts/fileview-screenshot.png.
Checks only that a picture of plausible windows came out."""
import os
import subprocess
import sys

from qmxinterop import WINE, built, winpath
from qmxinterop.process import Picture

artifacts = built("artifacts")
os.makedirs(artifacts, exist_ok=True)
bmp = os.path.join(artifacts, "fileview-screenshot.bmp")
png = os.path.join(artifacts, "fileview-screenshot.png")
if os.path.exists(bmp):
    os.remove(bmp)

env = dict(os.environ, QMX_WINE_GRAPHICS="x11", QMX_SCREENSHOT=winpath(bmp))
exe = built("tests", "fileview", "file_view_tests.exe")
run = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1024x768x24", WINE, exe,
                      "--gtest_filter=FileViewScreenshot.*", "--gtest_color=no"],
                     env=env, stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=240)
print(run.stdout[-3000:])
if run.returncode != 0 or "[  PASSED  ] 1 test" not in run.stdout:
    print(run.stderr[-3000:], file=sys.stderr)
    sys.exit("the screenshot case failed")

picture = Picture.from_bmp(open(bmp, "rb").read())
with open(png, "wb") as out:
    out.write(picture.png())
counts = picture.colours()
print("screenshot:", png, picture.width, "x", picture.height, len(counts), "colours")
if len(counts) < 8 or max(counts.values()) > 0.9 * picture.width * picture.height:
    sys.exit("the screenshot shows no window")
