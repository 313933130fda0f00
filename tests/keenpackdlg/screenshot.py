"""Runs the screenshot case of keenpackdlg_tests under Xvfb with Wine's x11
driver and keeps the Keenpack guide as build/artifacts/keenpack-guide-screenshot.png."""
import sys

from qmxinterop import built
from qmxinterop.process import gtest_screenshot, shows_a_window

png, picture = gtest_screenshot(built("tests", "keenpackdlg", "keenpackdlg_tests.exe"),
                                "KeenpackGuideScreenshot.ChangedArchive", "keenpack-guide-screenshot")
print("screenshot:", png, picture.width, "x", picture.height)
if picture.width < 300 or picture.height < 200 or not shows_a_window(picture):
    sys.exit("the dialog did not come out")
