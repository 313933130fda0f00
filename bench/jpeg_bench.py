#!/usr/bin/env python3
"""The JPEG reader against djpeg -colors 216 -bmp of the same libjpeg-turbo build.

Makes pictures of about 2, 5 and 10 megapixels (jpeg_bench.exe --picture),
compresses them with that build's cjpeg (baseline 4:2:0, and progressive for
the largest), then times, best of several runs each:
  - ours: jpeg_bench.exe under Wine, CJpegReader::Decode from the bytes in
    memory to the packed DIB, inside one process;
  - djpeg -colors 216 -bmp of the same file to a BMP file under Wine, the
    whole process less the process time of djpeg -version (Wine's start).
Both decode with the same library, settings and quantiser, so the ratio
measures what the reader adds around it. Prints both times and our time
divided by djpeg's (goal: 1.2 or less).

Run by hand after a build: bench/jpeg_bench.py [--runs N].
QMX_BUILD_DIR picks the build folder (default build/ of this checkout).
"""
import argparse
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "interop"))
from qmxinterop import BUILD, WINE, best_of, built, run_wine, winpath as win  # noqa: E402

BENCH = built("bench", "jpeg_bench.exe")
WORK = os.path.join(BUILD, "bench-jpeg")
# (width, height, cjpeg options)
PICTURES = (
    (1632, 1224, ()),
    (2592, 1944, ()),
    (3648, 2736, ()),
    (3648, 2736, ("-progressive",)),
)


def jpeg_tools():
    """The bin folder of the libjpeg-turbo this build links (its CMake cache)."""
    with open(os.path.join(BUILD, "CMakeCache.txt")) as cache:
        prefix = re.search(r"^QMX_JPEG_PREFIX:PATH=(.*)$", cache.read(), re.M).group(1)
    return os.path.join(prefix, "bin")


def make_picture(width, height, options, tools):
    stem = f"p{width}x{height}{''.join(options).replace('-', '_')}"
    jpeg = os.path.join(WORK, stem + ".jpg")
    if not os.path.exists(jpeg):
        ppm = os.path.join(WORK, f"p{width}x{height}.ppm")
        if not os.path.exists(ppm):
            run_wine(BENCH, "--picture", str(width), str(height), win(ppm), check=True)
        run_wine(os.path.join(tools, "cjpeg.exe"), *options, "-outfile", win(jpeg), win(ppm), check=True)
    return jpeg


def time_djpeg(jpeg, tools, runs, floor):
    djpeg = os.path.join(tools, "djpeg.exe")
    bmp = os.path.join(WORK, "out.bmp")
    whole = best_of(runs, [WINE, djpeg, "-colors", "216", "-bmp", "-outfile", win(bmp), win(jpeg)])
    return (whole - floor) * 1000


def main():
    options = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    options.add_argument("--runs", type=int, default=5, help="best of this many runs")
    runs = options.parse_args().runs
    os.makedirs(WORK, exist_ok=True)
    os.environ["QMX_BUILD_DIR"] = BUILD
    tools = jpeg_tools()
    jpegs = [make_picture(w, h, o, tools) for w, h, o in PICTURES]
    floor = best_of(runs, [WINE, os.path.join(tools, "djpeg.exe"), "-version"])
    done = run_wine(BENCH, "--runs", str(runs), *map(win, jpegs), check=True, text=True)
    ours = [float(line.rsplit("best_ms=", 1)[1]) for line in done.stdout.splitlines()]
    print(f"{'picture':>26} {'megapixels':>10} {'ours ms':>8} {'djpeg ms':>9} {'ratio':>6}")
    for (width, height, opts), jpeg, mine in zip(PICTURES, jpegs, ours):
        theirs = time_djpeg(jpeg, tools, runs, floor)
        name = f"{width}x{height} {' '.join(opts) or 'baseline'}"
        print(f"{name:>26} {width * height / 1e6:>10.1f} {mine:>8.1f} {theirs:>9.1f} {mine / theirs:>6.2f}")


if __name__ == "__main__":
    main()
