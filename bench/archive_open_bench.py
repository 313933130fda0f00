#!/usr/bin/env python3
"""Opening an archive as CZipDoc against Debian's unzip -l on the same archive.

Makes archives of 15,000, 30,000 and 60,000 members (the format the program
writes stops at 65,535) with Python's zipfile, names in folders as a real
tree has them, then times, best of several runs each:
  - ours: zipdoc_bench.exe under Wine, which times OnOpenDocument (open check,
    end record, the whole directory into the member table) inside one process;
  - unzip -l of the same archive, output thrown away (the whole process).
Prints both times, our time divided by unzip's (goal: 1.0 or less), and our
time per member, which should stay flat as the count grows (linear growth).

Run by hand after a build: bench/archive_open_bench.py [--runs N].
QMX_BUILD_DIR picks the build folder (default build/ of this checkout).
"""
import argparse
import os
import sys
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "interop"))
from qmxinterop import BUILD, best_of, built, run_wine, winpath as win  # noqa: E402

BENCH = built("bench", "zipdoc_bench.exe")
WORK = os.path.join(BUILD, "bench-zipdoc")
COUNTS = (15000, 30000, 60000)


def make_archive(count):
    path = os.path.join(WORK, f"members{count}.zip")
    if os.path.exists(path):
        return path
    with zipfile.ZipFile(path, "w", zipfile.ZIP_STORED) as z:
        for i in range(count):
            z.writestr(f"project/module{i // 500:03d}/source{i:05d}.txt", b"x")
    return path


def time_unzip(path, runs):
    return best_of(runs, ["unzip", "-l", path]) * 1000


def time_ours(paths, runs):
    done = run_wine(BENCH, "--runs", str(runs), *map(win, paths), check=True, text=True)
    times = {}
    for line in done.stdout.splitlines():
        fields = dict(word.split("=", 1) for word in line.split()[1:])
        times[line.split()[0]] = (int(fields["members"]), float(fields["best_ms"]))
    return [times[win(p)] for p in paths]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=5)
    runs = parser.parse_args().runs
    os.makedirs(WORK, exist_ok=True)
    paths = [make_archive(n) for n in COUNTS]
    ours = time_ours(paths, runs)
    print(f"{'members':>8} {'ours ms':>9} {'unzip -l ms':>12} {'ratio':>6} {'us/member':>10}")
    for count, path, (members, ms) in zip(COUNTS, paths, ours):
        assert members == count, (path, members)
        theirs = time_unzip(path, runs)
        print(f"{count:>8} {ms:>9.1f} {theirs:>12.1f} {ms / theirs:>6.2f} {1000 * ms / count:>10.2f}")


if __name__ == "__main__":
    main()
