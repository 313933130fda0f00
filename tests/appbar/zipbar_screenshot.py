"""Runs the Zip List bar's screenshot case of appbar_tests under Xvfb with
Wine's x11 driver (one bar docked left, one floating) and keeps the picture
as build/artifacts/zipbar-screenshot.png (and .bmp). Checks only that a
picture of plausible windows came out."""
import sys

from qmxinterop import built
from qmxinterop.process import gtest_screenshot, shows_a_window

png, picture = gtest_screenshot(built("tests", "appbar", "appbar_tests.exe"), "AppBarTest.ZipBarScreenshot",
                                "zipbar-screenshot")
print("screenshot:", png, picture.width, "x", picture.height, len(picture.colours()), "colours")
if not shows_a_window(picture):
    sys.exit("the screenshot shows no window")
