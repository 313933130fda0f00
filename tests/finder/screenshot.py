"""Runs the screenshot case of finder_tests under Xvfb with Wine's x11
driver and keeps the picture as build/artifacts/finder-frame.png (and
.bmp): the Finder with its criteria edit, tree, result list and header bar
after a search. Checks only that a picture of a plausible window came out."""
import sys

from qmxinterop import built
from qmxinterop.process import gtest_screenshot, shows_a_window

png, picture = gtest_screenshot(built("tests", "finder", "finder_tests.exe"), "Screenshot.*", "finder-frame")
print("screenshot:", png, picture.width, "x", picture.height, len(picture.colours()), "colours")
if not shows_a_window(picture):
    sys.exit("the screenshot shows no window")
