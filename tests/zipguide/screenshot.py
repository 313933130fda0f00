"""Runs the screenshot case of zipguide_tests under Xvfb with Wine's x11
driver and keeps zip step 3 as build/artifacts/zip-step3-screenshot.png."""
import sys

from qmxinterop import built
from qmxinterop.process import gtest_screenshot, shows_a_window

png, picture = gtest_screenshot(built("tests", "zipguide", "zipguide_tests.exe"),
                                "ZipGuideScreenshot.StepThree", "zip-step3-screenshot")
print("screenshot:", png, picture.width, "x", picture.height)
if picture.width < 300 or picture.height < 200 or not shows_a_window(picture):
    sys.exit("the dialog did not come out")
