#!/usr/bin/env python3
"""Extraction and testing through dunzip32.dll against Debian's unzip.

Makes a mixed archive of tens of megabytes (many small text and source-like
files, random binary, long runs, a few large files) with Debian's zip,
then times, best of several runs each:
  - our extract and test: dunzip_drive.exe under Wine, less the cost of a Wine
    start that loads the DLL and counts a one-member archive;
  - unzip -qo (extract) and unzip -tq (test) on the same archive.
Prints the times and our time divided by unzip's (goal: 1.0 or less).

Run by hand after a build: bench/unzip_bench.py [--runs N] [--megabytes M].
QMX_BUILD_DIR picks the build folder (default build/ of this checkout).
"""
import argparse
import os
import random
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "interop"))
from qmxinterop import BUILD, WINE, best_of, built, tool_zip, winpath as win  # noqa: E402

DRIVE = built("tests", "unzip", "dunzip_drive.exe")
WORK = os.path.join(BUILD, "bench-unzip")

WORDS = ("archive member folder window extract deflate header record stream buffer offset "
         "central directory local signature table value index return struct class while for").split()


def word_text(rng, size):
    """Lines of words of at least size bytes, as text files have them."""
    lines = []
    length = 0
    while length < size:
        line = " ".join(rng.choice(WORDS) for _ in range(rng.randint(3, 12)))
        lines.append(line)
        length += len(line) + 1
    return ("\n".join(lines) + "\n").encode()


def make_source(folder, megabytes):
    """A reproducible mixed tree of about megabytes MB."""
    rng = random.Random(2024)
    target = megabytes * 1024 * 1024
    total = 0
    n = 0
    while total < target:
        kind = n % 10
        if kind < 6:  # text and source-like, 2-40 KiB
            data = word_text(rng, rng.randint(2048, 40960))
            name = "src/mod%03d/file%05d.txt" % (n % 97, n)
        elif kind < 8:  # random binary, 16-256 KiB: stored or barely compressible
            data = rng.randbytes(rng.randint(16384, 262144))
            name = "bin/blob%05d.bin" % n
        elif kind == 8:  # long runs
            data = bytes([n % 256]) * rng.randint(65536, 1048576)
            name = "runs/run%05d.dat" % n
        else:  # a larger mixed file every so often
            parts = [rng.randbytes(32768), b"x" * 65536, " ".join(rng.choice(WORDS) for _ in range(20000)).encode()]
            data = b"".join(parts * rng.randint(2, 8))
            name = "big/mixed%05d.dat" % n
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        total += len(data)
        n += 1
    return n, total


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--megabytes", type=int, default=60)
    args = parser.parse_args()
    if not os.path.exists(DRIVE):
        sys.exit("build first: %s is missing" % DRIVE)

    source = os.path.join(WORK, "source-%d" % args.megabytes)
    archive = os.path.join(WORK, "mixed-%d.zip" % args.megabytes)
    if not os.path.exists(archive):
        shutil.rmtree(source, ignore_errors=True)
        files, total = make_source(source, args.megabytes)
        tool_zip(archive, source)
        print("made %s: %d files, %.1f MB, archive %.1f MB" % (archive, files, total / 1e6,
                                                             os.path.getsize(archive) / 1e6))
    tiny = os.path.join(WORK, "tiny.zip")
    if not os.path.exists(tiny):
        with open(os.path.join(WORK, "tiny.txt"), "w") as f:
            f.write("tiny\n")
        subprocess.run(["zip", "-qj", tiny, os.path.join(WORK, "tiny.txt")], check=True)

    ours_out = os.path.join(WORK, "out-ours")
    unzip_out = os.path.join(WORK, "out-unzip")

    def clear(folder):
        return lambda: shutil.rmtree(folder, ignore_errors=True)

    # Warm the page cache and Wine's server before anything is timed.
    subprocess.run([WINE, DRIVE, "test", win(archive)], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["unzip", "-tq", archive], check=True, stdout=subprocess.DEVNULL)

    wine_start = best_of(args.runs, [WINE, DRIVE, "count", win(tiny)])
    ours_extract = best_of(args.runs, [WINE, DRIVE, "extract", win(archive), win(ours_out)], clear(ours_out))
    ours_test = best_of(args.runs, [WINE, DRIVE, "test", win(archive)])
    unzip_extract = best_of(args.runs, ["unzip", "-qo", archive, "-d", unzip_out], clear(unzip_out))
    unzip_test = best_of(args.runs, ["unzip", "-tq", archive])

    same = subprocess.run(["diff", "-rq", ours_out, unzip_out], stdout=subprocess.DEVNULL).returncode == 0
    print("Wine start (subtracted): %.3f s" % wine_start)
    print("%-8s %10s %10s %8s" % ("", "dunzip32", "unzip", "ratio"))
    for what, ours, theirs in (("extract", ours_extract - wine_start, unzip_extract),
                               ("test", ours_test - wine_start, unzip_test)):
        print("%-8s %9.3fs %9.3fs %8.2f" % (what, ours, theirs, ours / theirs))
    print("extracted trees identical: %s" % ("yes" if same else "NO"))
    return 0 if same else 1


if __name__ == "__main__":
    sys.exit(main())
