"""Runs the main frame's screenshot case of window_registry_tests under Xvfb
with Wine's x11 driver and keeps the picture as
build/artifacts/mainframe-screenshot.png (and .bmp). Checks only that a
picture of a plausible window came out."""
import sys

from qmxinterop import built
from qmxinterop.process import gtest_screenshot, shows_a_window

png, picture = gtest_screenshot(built("tests", "app", "window_registry_tests.exe"), "MainFrameScreenshot.*",
                                "mainframe-screenshot")
print("screenshot:", png, picture.width, "x", picture.height, len(picture.colours()), "colours")
if not shows_a_window(picture):
    sys.exit("the screenshot shows no window")
