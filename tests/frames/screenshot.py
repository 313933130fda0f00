"""Runs the screenshot case of frames_tests under Xvfb with Wine's x11
driver and keeps the picture as build/artifacts/frames-screenshot.png
(and .bmp). Checks only that a picture of a plausible window came out:
many colours, no single colour over most of it."""
import os
import struct
import subprocess
import sys
import zlib

from qmxinterop import WINE, built, winpath

artifacts = built("artifacts")
os.makedirs(artifacts, exist_ok=True)
bmp = os.path.join(artifacts, "frames-screenshot.bmp")
png = os.path.join(artifacts, "frames-screenshot.png")
if os.path.exists(bmp):
    os.remove(bmp)

env = dict(os.environ, QMX_WINE_GRAPHICS="x11", QMX_SCREENSHOT=winpath(bmp))
exe = built("tests", "frames", "frames_tests.exe")
run = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1024x768x24", WINE, exe,
                      "--gtest_filter=Screenshot.*", "--gtest_color=no"],
                     env=env, stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=240)
print(run.stdout[-3000:])
if run.returncode != 0 or "[  PASSED  ] 1 test" not in run.stdout:
    print(run.stderr[-3000:], file=sys.stderr)
    sys.exit("the screenshot case failed")

data = open(bmp, "rb").read()
offset, = struct.unpack_from("<I", data, 10)
width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
assert bits == 24, bits
stride = (width * 3 + 3) & ~3
rows = []
counts = {}
for y in range(height - 1, -1, -1):   # the file is bottom-up
    line = data[offset + y * stride: offset + y * stride + width * 3]
    rgb = bytearray()
    for x in range(width):
        b, g, r = line[3 * x: 3 * x + 3]
        rgb += bytes((r, g, b))
        counts[(r, g, b)] = counts.get((r, g, b), 0) + 1
    rows.append(b"\0" + bytes(rgb))


def chunk(kind, payload):
    return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", zlib.crc32(kind + payload))


with open(png, "wb") as out:
    out.write(b"\x89PNG\r\n\x1a\n")
    out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
    out.write(chunk(b"IDAT", zlib.compress(b"".join(rows), 9)))
    out.write(chunk(b"IEND", b""))
print("screenshot:", png, width, "x", height, len(counts), "colours")
top = max(counts.values())
if len(counts) < 8 or top > 0.9 * width * height:
    sys.exit("the screenshot shows no window")
