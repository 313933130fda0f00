"""Runs the screenshot case of options_tests under Xvfb with Wine's x11
driver and keeps the options sheet as
build/artifacts/options-sheet-screenshot.png."""
import sys

from qmxinterop import built
from qmxinterop.process import gtest_screenshot, shows_a_window

png, picture = gtest_screenshot(built("tests", "options", "options_tests.exe"),
                                "OptionsScreenshot.ZipOptionsPage", "options-sheet-screenshot")
print("screenshot:", png, picture.width, "x", picture.height)
if picture.width < 250 or picture.height < 200 or not shows_a_window(picture):
    sys.exit("the sheet did not come out")
