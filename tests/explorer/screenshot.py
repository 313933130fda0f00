"""Runs the Explorer's and the Navigator's screenshot cases of
explorer_tests under Xvfb with Wine's x11 driver and keeps the pictures in
build/artifacts/: explorer-screenshot.png (preview beside, the Long and
Captioned bars), favourites-screenshot.png (the Vaz Evedudavi list),
navigator-screenshot.png (tree and preview below), and the preview of
selected items: preview-statistics, preview-text, preview-hex, preview-bmp,
preview-gif, preview-jpeg-fitted, preview-jpeg-zoomed, preview-slidebar and
preview-fullscreen. The preview's pictures are made here: a BMP written
field by field, a GIF by tools/make_gif.py's encoder and a JPEG by the
build's cjpeg from a PPM. Checks only that each window came out in several
colours."""
import math
import os
import struct
import sys

from qmxinterop import built
from qmxinterop.build import ROOT, run_wine, winpath
from qmxinterop.folders import fresh_scratch
from qmxinterop.process import gtest_screenshot, shows_a_window

sys.path.insert(0, os.path.join(ROOT, "tools"))
import make_gif  # noqa: E402


def sunset(width, height):
    """Rows top first of (r, g, b): a sky going from orange to deep blue
    over a dark sea, with a sun."""
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            if y > height * 2 // 3:
                shade = 40 + (y * 37 + x * 11) % 30
                row.append((0, shade // 2, shade + 40))
                continue
            t = y / (height * 2 / 3)
            sky = (int(250 - 170 * t), int(150 - 110 * t), int(60 + 120 * t))
            if math.hypot(x - width * 0.6, y - height * 0.55) < height * 0.15:
                sky = (255, 230, 90)
            row.append(sky)
        rows.append(row)
    return rows


def write_bmp(path, rows):
    """A 24-bit bottom-up BMP with its file header."""
    height, width = len(rows), len(rows[0])
    stride = (width * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(rows):
        for r, g, b in row:
            pixels += bytes((b, g, r))
        pixels += b"\0" * (stride - width * 3)
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 14 + len(header) + len(pixels), 0, 0, 14 + len(header)))
        f.write(header + pixels)


def write_gif(path, width, height):
    colours = [(255, 255, 255), (200, 30, 30), (30, 140, 40), (30, 60, 200),
               (240, 200, 20), (120, 40, 160), (0, 0, 0), (0, 170, 170)]
    pixels = [((x + y) // 12) % 8 for y in range(height) for x in range(width)]
    gif = make_gif.Gif(screen=(width, height), colours=colours)
    gif.image(width, height, pixels, minimum=3).trailer()
    with open(path, "wb") as f:
        f.write(gif.bytes())


def write_jpeg(folder, rows):
    """harbour.jpg through cjpeg from a binary PPM."""
    height, width = len(rows), len(rows[0])
    ppm = os.path.join(folder, "harbour.ppm")
    with open(ppm, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (width, height))
        for row in rows:
            for pixel in row:
                f.write(bytes(pixel))
    cjpeg = built("tests", "jpeg", "cjpeg.exe")
    run = run_wine(cjpeg, "-quality", "85", "-outfile", winpath(os.path.join(folder, "harbour.jpg")), winpath(ppm))
    if run.returncode != 0:
        sys.exit("cjpeg failed: " + run.stderr.decode(errors="replace")[-2000:])


def harbour(width, height):
    """A harbour scene of soft shapes: water, a quay and boats."""
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            if y < height // 2:
                r, g, b = 120 + y // 3, 170 + y // 4, 230
            else:
                wave = int(20 * math.sin(x / 9.0 + y / 5.0))
                r, g, b = 20, 90 + wave, 130 + wave
            if height * 0.42 < y < height * 0.52 and (x // 40) % 3 == 0:
                r, g, b = 200, 60, 40   # hulls
            if height * 0.30 < y < height * 0.42 and x % 40 == 20:
                r, g, b = 60, 40, 30    # masts
            row.append((max(0, min(255, r)), max(0, min(255, g)), max(0, min(255, b))))
        rows.append(row)
    return rows


samples = fresh_scratch()
write_bmp(os.path.join(samples, "sunset.bmp"), sunset(180, 120))
write_gif(os.path.join(samples, "stripes.gif"), 160, 110)
write_jpeg(samples, harbour(480, 320))
os.environ["QMX_PREVIEW_SAMPLES"] = winpath(samples)

exe = built("tests", "explorer", "explorer_tests.exe")
cases = [("ExplorerWindowTest.ExplorerScreenshot", "explorer-screenshot"),
         ("ExplorerWindowTest.FavouritesScreenshot", "favourites-screenshot"),
         ("ExplorerWindowTest.NavigatorScreenshot", "navigator-screenshot")]
for case, name in (("Statistics", "statistics"), ("Text", "text"), ("Hex", "hex"), ("Bmp", "bmp"),
                   ("Gif", "gif"), ("JpegFitted", "jpeg-fitted"), ("JpegZoomed", "jpeg-zoomed"),
                   ("SlideBar", "slidebar"), ("FullScreen", "fullscreen")):
    cases.append(("PreviewScreenshot." + case, "preview-" + name))
for case, name in cases:
    png, picture = gtest_screenshot(exe, case, name)
    print("screenshot:", png, picture.width, "x", picture.height, len(picture.colours()), "colours")
    if not shows_a_window(picture):
        sys.exit(f"{name}: the window did not paint")
