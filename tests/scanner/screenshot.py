"""Runs the screenshot cases of scanner_tests under Xvfb with Wine's x11
driver and keeps the "Virus Scanner" page in its sheet after a find as
build/artifacts/virus-page-screenshot.png, and "Scanning...." during a
search as build/artifacts/scanning-screenshot.png."""
import sys

from qmxinterop import built
from qmxinterop.process import gtest_screenshot, shows_a_window

png, picture = gtest_screenshot(built("tests", "scanner", "scanner_tests.exe"),
                                "VirusPageTest.Screenshot", "virus-page-screenshot")
print("screenshot:", png, picture.width, "x", picture.height)
if picture.width < 200 or picture.height < 150 or not shows_a_window(picture):
    sys.exit("the page did not come out")

png, picture = gtest_screenshot(built("tests", "scanner", "scanner_tests.exe"),
                                "ScanningScreenshot.*", "scanning-screenshot")
print("screenshot:", png, picture.width, "x", picture.height)
if picture.width < 100 or picture.height < 60 or not shows_a_window(picture):
    sys.exit("the dialog did not come out")
