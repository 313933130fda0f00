"""Runs one of the movie windows' screenshot cases of window_registry_tests
under Xvfb with Wine's x11 driver and keeps the picture as
build/artifacts/<name>.png (and .bmp): argument 1 is the case's GoogleTest
filter, argument 2 the picture's name. Checks only that a picture of a
plausible window came out."""
import sys

from qmxinterop import built
from qmxinterop.process import gtest_screenshot, shows_a_window

case, name = sys.argv[1], sys.argv[2]
png, picture = gtest_screenshot(built("tests", "app", "window_registry_tests.exe"), case, name)
print("screenshot:", png, picture.width, "x", picture.height, len(picture.colours()), "colours")
if not shows_a_window(picture):
    sys.exit("the screenshot shows no window")
