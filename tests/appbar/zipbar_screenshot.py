"""Runs the Zip List bar's screenshot cases of appbar_tests under Xvfb with
Wine's x11 driver and keeps their pictures in build/artifacts/: one bar
docked left and one floating, each with a few entries
(zipbar-screenshot.png, checked only for plausible windows), and a window
uncovered by the hidden bar after a drag (zipbar-uncovered.png, whose case
checks the pixels)."""
import sys

from qmxinterop import built
from qmxinterop.process import gtest_screenshot, shows_a_window

png, picture = gtest_screenshot(built("tests", "appbar", "appbar_tests.exe"), "AppBarTest.ZipBarScreenshot",
                                "zipbar-screenshot")
print("screenshot:", png, picture.width, "x", picture.height, len(picture.colours()), "colours")
if not shows_a_window(picture):
    sys.exit("the screenshot shows no window")

# A drag over the hidden bar: once it hides, the window under it shows the
# colour it took meanwhile (the case checks the pixels itself).
png, picture = gtest_screenshot(built("tests", "appbar", "appbar_tests.exe"),
                                "AppBarTest.ZipBarUncoveredWindowShowsItsNewColour", "zipbar-uncovered")
print("screenshot:", png, picture.width, "x", picture.height, len(picture.colours()), "colours")
