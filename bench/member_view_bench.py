#!/usr/bin/env python3
"""The archive member list against Debian's unzip -l on the same archive.

Uses the archives of archive_open_bench.py (15,000, 30,000 and 60,000
members in folders), then times, best of several runs each:
  - ours: member_view_bench.exe under Wine, which times opening the archive
    as CZipDoc, the member list's initial update (fill, sort by status and
    name, measure and lay out every row) and its first paint, in one process;
  - unzip -l of the same archive, output thrown away (the whole process).
Prints both, the view's part alone, and our time divided by unzip's (goal:
1.5 or less).

Run by hand after a build: bench/member_view_bench.py [--runs N].
QMX_BUILD_DIR picks the build folder (default build/ of this checkout).
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from archive_open_bench import COUNTS, WORK, make_archive, time_unzip  # noqa: E402
from qmxinterop import built, run_wine, winpath as win  # noqa: E402

BENCH = built("bench", "member_view_bench.exe")


def time_ours(paths, runs):
    done = run_wine(BENCH, "--runs", str(runs), *map(win, paths), check=True, text=True)
    times = {}
    for line in done.stdout.splitlines():
        fields = dict(word.split("=", 1) for word in line.split()[1:])
        times[line.split()[0]] = fields
    return [times[win(p)] for p in paths]


def report(count, path, fields, theirs):
    assert int(fields["members"]) == count and int(fields["rows"]) == count, (path, fields)
    total = float(fields["best_ms"])
    return (f"{count:>8} {float(fields['open_ms']):>8.1f} {float(fields['view_ms']):>8.1f} {total:>9.1f} "
            f"{theirs:>12.1f} {total / theirs:>6.2f}")


def main():
    options = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    options.add_argument("--runs", type=int, default=5, help="best of this many runs")
    runs = options.parse_args().runs
    os.makedirs(WORK, exist_ok=True)
    archives = {n: make_archive(n) for n in COUNTS}
    print(f"{'members':>8} {'open ms':>8} {'view ms':>8} {'total ms':>9} {'unzip -l ms':>12} {'ratio':>6}")
    for (count, path), fields in zip(archives.items(), time_ours(list(archives.values()), runs)):
        print(report(count, path, fields, time_unzip(path, runs)))


if __name__ == "__main__":
    main()
