"""Runs the Explorer's and the Navigator's screenshot cases of
explorer_tests under Xvfb with Wine's x11 driver and keeps the pictures as
build/artifacts/explorer-screenshot.png (preview beside, the Long and
Captioned bars), favourites-screenshot.png (the Vaz Evedudavi list) and
navigator-screenshot.png (tree and preview below). Checks only that each
window came out in several colours."""
import sys

from qmxinterop import built
from qmxinterop.process import gtest_screenshot, shows_a_window

exe = built("tests", "explorer", "explorer_tests.exe")
for case, name in (("ExplorerWindowTest.ExplorerScreenshot", "explorer-screenshot"),
                   ("ExplorerWindowTest.FavouritesScreenshot", "favourites-screenshot"),
                   ("ExplorerWindowTest.NavigatorScreenshot", "navigator-screenshot")):
    png, picture = gtest_screenshot(exe, case, name)
    print("screenshot:", png, picture.width, "x", picture.height, len(picture.colours()), "colours")
    if not shows_a_window(picture):
        sys.exit(f"{name}: the window did not paint")
