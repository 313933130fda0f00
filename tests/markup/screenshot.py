"""Runs the screenshot case of markup_tests under Xvfb with Wine's x11
driver and keeps the picture as build/artifacts/markup-screenshot.png.
Checks only that a picture of plausible windows came out."""
import sys

from qmxinterop import built
from qmxinterop.process import gtest_screenshot, shows_a_window

png, picture = gtest_screenshot(built("tests", "markup", "markup_tests.exe"), "StatisticsPaneScreenshot.*",
                                "markup-screenshot")
print("screenshot:", png, picture.width, "x", picture.height, len(picture.colours()), "colours")
if not shows_a_window(picture):
    sys.exit("the screenshot shows no window")
