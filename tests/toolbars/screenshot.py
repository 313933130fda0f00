"""Runs the screenshot cases of toolbars_tests under Xvfb with Wine's x11
driver and keeps the pictures in build/artifacts/: toolbars-hold-menu.png
(a tiled tool bar with its preview placement menu open) and
toolbars-header.png (a header bar's panes in their states). Checks only
that pictures of plausible windows came out."""
import sys

from qmxinterop import built
from qmxinterop.process import gtest_screenshot, shows_a_window

exe = built("tests", "toolbars", "toolbars_tests.exe")
for case, name in (("Screenshot.TiledToolBarWithItsHoldMenuOpen", "toolbars-hold-menu"),
                   ("Screenshot.HeaderBarPanes", "toolbars-header")):
    png, picture = gtest_screenshot(exe, case, name)
    print("screenshot:", png, picture.width, "x", picture.height, len(picture.colours()), "colours")
    if not shows_a_window(picture):
        sys.exit(f"the screenshot {name} shows no window")
