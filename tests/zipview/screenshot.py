"""Runs the screenshot case of zip_view_tests under Xvfb with Wine's x11
driver and keeps the picture as build/artifacts/zipview-screenshot.png.
Checks only that the rows came out in several colours."""
import sys

from qmxinterop import built
from qmxinterop.process import gtest_screenshot

png, picture = gtest_screenshot(built("tests", "zipview", "zip_view_tests.exe"), "ZipViewTest.Screenshot",
                                "zipview-screenshot")
colours = picture.colours()
print("screenshot:", png, picture.width, "x", picture.height, len(colours), "colours")
wanted = [(255, 0, 0), (0, 0, 255), (128, 0, 0), (0, 128, 0)]
missing = [c for c in wanted if c not in colours]
if missing:
    sys.exit(f"the status colours {missing} are missing")
