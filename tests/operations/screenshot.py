"""Runs the screenshot case of operations_tests under Xvfb with Wine's x11
driver and keeps the archive delete question as
build/artifacts/archive-delete-screenshot.png."""
import sys

from qmxinterop import built
from qmxinterop.process import gtest_screenshot, shows_a_window

png, picture = gtest_screenshot(built("tests", "operations", "operations_tests.exe"),
                                "DialogScreenshot.ArchiveDeleteQuestion", "archive-delete-screenshot")
print("screenshot:", png, picture.width, "x", picture.height)
if picture.width < 150 or picture.height < 60 or not shows_a_window(picture):
    sys.exit("the dialog did not come out")
