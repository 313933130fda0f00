"""Runs the archive window's screenshot case of zip_view_tests under Xvfb
with Wine's x11 driver and keeps the picture as
build/artifacts/zipframe-screenshot.png. Checks only that the window came
out in several colours."""
import sys

from qmxinterop import built
from qmxinterop.process import gtest_screenshot

png, picture = gtest_screenshot(built("tests", "zipview", "zip_view_tests.exe"), "ZipFrameTest.Screenshot",
                                "zipframe-screenshot")
colours = picture.colours()
print("screenshot:", png, picture.width, "x", picture.height, len(colours), "colours")
if len(colours) < 8:
    sys.exit(f"only {len(colours)} colours: the window did not paint")
