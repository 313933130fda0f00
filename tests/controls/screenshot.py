"""Runs the screenshot case of controls_tests under Xvfb with Wine's x11
driver and keeps the picture as build/artifacts/controls-screenshot.png
(and .bmp): bitmap buttons, a custom splitter, a folder box and a folder
combo. Checks only that a picture of a plausible window came out."""
import sys

from qmxinterop import built
from qmxinterop.process import gtest_screenshot, shows_a_window

png, picture = gtest_screenshot(built("tests", "controls", "controls_tests.exe"), "Screenshot.*",
                                "controls-screenshot")
print("screenshot:", png, picture.width, "x", picture.height, len(picture.colours()), "colours")
if not shows_a_window(picture):
    sys.exit("the screenshot shows no window")
