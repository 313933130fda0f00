"""Runs the screenshot case of frames_tests under Xvfb with Wine's x11
driver and keeps the picture as build/artifacts/frames-screenshot.png
(and .bmp). Checks only that a picture of a plausible window came out:
many colours, no single colour over most of it."""
import sys

from qmxinterop import built
from qmxinterop.process import gtest_screenshot, shows_a_window

png, picture = gtest_screenshot(built("tests", "frames", "frames_tests.exe"), "Screenshot.*", "frames-screenshot")
print("screenshot:", png, picture.width, "x", picture.height, len(picture.colours()), "colours")
if not shows_a_window(picture):
    sys.exit("the screenshot shows no window")
