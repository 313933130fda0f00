"""Runs the screenshot case of splitframe_tests under Xvfb with Wine's x11
driver and keeps the picture as build/artifacts/splitframe-screenshot.png
(and .bmp): a splitter frame in split mode with a tree pane, a files pane
and its header bar. Checks only that a picture of a plausible window came
out."""
import sys

from qmxinterop import built
from qmxinterop.process import gtest_screenshot, shows_a_window

png, picture = gtest_screenshot(built("tests", "splitframe", "splitframe_tests.exe"), "Screenshot.*",
                                "splitframe-screenshot")
print("screenshot:", png, picture.width, "x", picture.height, len(picture.colours()), "colours")
if not shows_a_window(picture):
    sys.exit("the screenshot shows no window")
