"""Runs the drop-frame case of view_drop_tests under Xvfb with Wine's x11
driver and keeps the picture as build/artifacts/dropframe-screenshot.png:
two file lists with the program's icons while a drag from the left one
hovers over the subfolder's row of the right one. Checks that the red
feedback frame is there: one one-pixel red rectangle about a row high, in
the right list."""
import sys

from qmxinterop import built
from qmxinterop.process import gtest_screenshot

RED = (255, 0, 0)


def is_red(picture, x, y):
    return tuple(picture.rows[y][3 * x:3 * x + 3]) == RED


def red_runs(picture, least):
    """The horizontal red runs of at least that length: (y, first x, last x)."""
    runs = []
    for y in range(picture.height):
        x = 0
        while x < picture.width:
            if not is_red(picture, x, y):
                x += 1
                continue
            end = x
            while end + 1 < picture.width and is_red(picture, end + 1, y):
                end += 1
            if end - x + 1 >= least:
                runs.append((y, x, end))
            x = end + 1
    return runs


def drop_frames(picture):
    """One-pixel red rectangles about a row high (a list row is 17 pixels
    or more): two equal horizontal runs joined by red columns at both ends.
    Other red (the zip icon) may be about; it is not a frame."""
    runs = red_runs(picture, 12)
    frames = []
    for top, left, right in runs:
        for bottom, left2, right2 in runs:
            if (left2, right2) != (left, right) or not 15 <= bottom - top <= 40:
                continue
            if all(is_red(picture, left, y) and is_red(picture, right, y) for y in range(top, bottom + 1)):
                frames.append((left, top, right, bottom))
    return frames


png, picture = gtest_screenshot(built("tests", "app", "view_drop_tests.exe"), "DropFrameScreenshot.*",
                                "dropframe-screenshot")
frames = drop_frames(picture)
print("screenshot:", png, picture.width, "x", picture.height, "drop frames", frames)
# The lists are 300 pixels wide side by side: the frame is in the right one.
if len(frames) != 1 or frames[0][0] < picture.width // 2:
    sys.exit("no red drop frame around a row of the right list")
