#!/usr/bin/env python3
"""The folder tree expanding every branch against the catalogue's own
listing of the same tree.

Makes (once) a tree of 5,010 folders holding 100,200 empty files: 10 top
folders of 10 folders of 49 folders each, 20 files in every folder. Then
runs tree_bench.exe under Wine, which times in one process, best of
several runs: the catalogue listing every folder (list), a tree view
expanding every branch over a fresh catalogue, listing the folders as it
goes (cold; goal: 1.3 x list or less), and a new tree view doing the same
over the listed catalogue, with a layout and a full paint (warm; goal:
0.2 x list or less).

Run by hand after a build: bench/tree_bench.py [--runs N].
QMX_BUILD_DIR picks the build folder (default build/ of this checkout).
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "interop"))
from qmxinterop import built, run_wine, winpath  # noqa: E402

BENCH = built("bench", "tree_bench.exe")
TREE = built("bench-data", "tree")
SHAPE = (10, 10, 49)
FILES = 20


def make_tree():
    done = os.path.join(TREE, ".complete")
    if os.path.exists(done):
        return
    def fill(folder):
        os.makedirs(folder, exist_ok=True)
        for i in range(FILES):
            open(os.path.join(folder, f"file{i:02d}.txt"), "wb").close()
    for a in range(SHAPE[0]):
        top = os.path.join(TREE, f"top{a:02d}")
        fill(top)
        for b in range(SHAPE[1]):
            middle = os.path.join(top, f"mid{b:02d}")
            fill(middle)
            for c in range(SHAPE[2]):
                fill(os.path.join(middle, f"leaf{c:02d}"))
    open(done, "w").close()


def main():
    options = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    options.add_argument("--runs", type=int, default=3, help="best of this many runs")
    runs = options.parse_args().runs
    make_tree()
    done = run_wine(BENCH, "--runs", str(runs), winpath(TREE), check=True, text=True, timeout=3600)
    line = done.stdout.strip().splitlines()[-1]
    fields = dict(word.split("=", 1) for word in line.split())
    listing, cold, warm = (float(fields[k]) for k in ("list_ms", "cold_ms", "warm_ms"))
    print(line)
    print(f"cold / list = {cold / listing:.2f} (goal 1.3), warm / list = {warm / listing:.2f} (goal 0.2)")


if __name__ == "__main__":
    sys.exit(main())
