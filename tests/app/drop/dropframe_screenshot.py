"""Runs the drop-frame case of view_drop_tests under Xvfb with Wine's x11
driver and keeps the picture as build/artifacts/dropframe-screenshot.png:
two file lists while a drag from the left one hovers over the subfolder's
row of the right one. Checks that the red feedback frame is there: the red
pixels form one hollow one-pixel rectangle about a row high, in the right
list."""
import sys

from qmxinterop import built
from qmxinterop.process import gtest_screenshot

RED = (255, 0, 0)


def red_pixels(picture):
    return {(x // 3, y) for y, row in enumerate(picture.rows) for x in range(0, len(row), 3)
            if tuple(row[x:x + 3]) == RED}


def is_frame(points):
    """Whether the points are exactly the outline of their bounding box."""
    left, right = min(x for x, _ in points), max(x for x, _ in points)
    top, bottom = min(y for _, y in points), max(y for _, y in points)
    outline = {(x, y) for x in range(left, right + 1) for y in (top, bottom)}
    outline |= {(x, y) for y in range(top, bottom + 1) for x in (left, right)}
    return points == outline, (left, top, right, bottom)


png, picture = gtest_screenshot(built("tests", "app", "view_drop_tests.exe"), "DropFrameScreenshot.*",
                                "dropframe-screenshot")
points = red_pixels(picture)
print("screenshot:", png, picture.width, "x", picture.height, len(points), "red pixels")
if not points:
    sys.exit("no red in the picture: the drop frame is missing")
framed, (left, top, right, bottom) = is_frame(points)
print("red frame:", left, top, right, bottom, "outline" if framed else "not an outline")
# The lists are 300 pixels wide side by side; a row is 17 pixels or more.
if not framed or left < picture.width // 2 or not 15 <= bottom - top <= 40 or right - left < 10:
    sys.exit("the red pixels are not a drop frame around a row of the right list")
