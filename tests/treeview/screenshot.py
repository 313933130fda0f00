"""Runs the screenshot case of tree_view_tests under Xvfb with Wine's x11
driver and keeps the picture as build/artifacts/treeview-screenshot.png.
Checks only that a picture of plausible windows came out."""
import sys

from qmxinterop import built
from qmxinterop.process import gtest_screenshot, shows_a_window

png, picture = gtest_screenshot(built("tests", "treeview", "tree_view_tests.exe"), "TreeViewScreenshot.*",
                                "treeview-screenshot")
print("screenshot:", png, picture.width, "x", picture.height, len(picture.colours()), "colours")
if not shows_a_window(picture):
    sys.exit("the screenshot shows no window")
