#!/usr/bin/env python3
"""The GIF decoder against giflib on the same files in the same run.

Writes the benchmark's pictures with tools/make_gif.py (1024 x 768 noise,
smooth bands and 16-colour bars, an interlaced one, the first of three
640 x 480 frames) into the build folder once, then runs gif_bench.exe
under Wine, which checks that both decoders give the same DIB and prints
milliseconds per decode, best of several rounds, and our time over
giflib's (goal: 1.5 or less).

Run by hand after a build: bench/gif_bench.py [--rounds N].
QMX_BUILD_DIR picks the build folder (default build/ of this checkout).
"""
import argparse
import glob
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "interop"))
from qmxinterop import built, run_wine, winpath  # noqa: E402

PICTURES = built("bench", "gif-pictures")


def main():
    options = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    options.add_argument("--rounds", type=int, default=5, help="best of this many rounds")
    rounds = options.parse_args().rounds
    if not glob.glob(os.path.join(PICTURES, "*.gif")):
        subprocess.run([sys.executable, os.path.join(HERE, "..", "tools", "make_gif.py"), "bench", PICTURES],
                       check=True)
    files = sorted(glob.glob(os.path.join(PICTURES, "*.gif")))
    done = run_wine(built("bench", "gif_bench.exe"), "--rounds", str(rounds), *map(winpath, files),
                    stdout=None, stderr=None)
    sys.exit(done.returncode)


if __name__ == "__main__":
    main()
