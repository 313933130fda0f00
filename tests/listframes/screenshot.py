"""Runs the screenshot case of listframes_tests under Xvfb with Wine's x11
driver and keeps the picture as build/artifacts/ziplist-frame.png (and
.bmp): the Vaz Evedudavi window with its title bar, tool bar, list and
header bar. Checks only that a picture of a plausible window came out."""
import sys

from qmxinterop import built
from qmxinterop.process import gtest_screenshot, shows_a_window

png, picture = gtest_screenshot(built("tests", "listframes", "listframes_tests.exe"), "Screenshot.*",
                                "ziplist-frame")
print("screenshot:", png, picture.width, "x", picture.height, len(picture.colours()), "colours")
if not shows_a_window(picture):
    sys.exit("the screenshot shows no window")
