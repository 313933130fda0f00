#!/usr/bin/env python3
"""Extraction and testing against Debian's unzip and against the file-system floor.

Two archives made by Debian's zip, in the same run, the goals beside them:
  - many: 10,000 small text members in 50 folders;
  - large: three members of 50 MB each (text, random bytes, mixed);
timed, best of several runs, as whole processes under the same Wine:
  - test:    qmxdrive test (CUnZipRunner over dunzip32.dll) against
             unzip -tq; goals 1.5 (many) and 0.8 (large) times unzip;
  - extract: qmxdrive extract into an emptied folder, against unzip -qo
             (large; goal 0.8) and against file_floor.exe, which only
             creates, writes, stamps and closes the same files in the same
             folders (many; goal 1.3 times the floor); the trees must come
             out as unzip's.
Then, as before, the mixed archive of tens of megabytes (text, random
binary, long runs, larger files) through dunzip_drive.exe, less the cost of
a Wine start, against unzip -qo and unzip -tq (goal 1.0).
Output of every run goes to a file (under the work folder), not to a pipe.

Run by hand after a build: bench/unzip_bench.py [--runs N] [--megabytes M]
[--many-files N] [--large-megabytes M] (smaller archives for a quick run).
QMX_BUILD_DIR picks the build folder (default build/ of this checkout).
"""
import argparse
import os
import random
import shutil
import subprocess
import sys
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "interop"))
from qmxinterop import BUILD, WINE, best_of, built, tool_zip, winpath as win  # noqa: E402

DRIVE = built("tests", "unzip", "dunzip_drive.exe")
QMXDRIVE = built("tests", "drive", "qmxdrive.exe")
FLOOR = built("bench", "file_floor.exe")
WORK = os.path.join(BUILD, "bench-unzip")
LAST_RUN = os.path.join(WORK, "last-run.txt")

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


def best_alternating(runs, *jobs):
    """Best times of jobs ((command, before) pairs) run in turn, round after
    round, so that a spell of load on the machine falls on all of them."""
    best = [None] * len(jobs)
    for _ in range(runs):
        for i, (command, before) in enumerate(jobs):
            elapsed = best_of(1, command, before, output=LAST_RUN)
            best[i] = elapsed if best[i] is None else min(best[i], elapsed)
    return best


def make_many(folder, archive, files):
    """Small text files (10,000 by default) in 50 folders, zipped by zip -6."""
    rng = random.Random(10000)
    for n in range(files):
        path = os.path.join(folder, "d%02d" % (n % 50), "f%05d.txt" % n)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(word_text(rng, rng.randint(200, 3000)))
    subprocess.run(["zip", "-qr", "-6", archive, "."], cwd=folder, check=True)


def make_large(folder, archive, megabytes):
    """Three files of megabytes MB (50 by default): text, random bytes
    (stored by zip), and a mix."""
    rng = random.Random(50)
    size = megabytes * 1024 * 1024
    os.makedirs(folder, exist_ok=True)
    chunk = word_text(rng, 1 << 20)
    parts = {"text.txt": b"".join(chunk[i:] + chunk[:i] for i in range(0, 50 * 7919, 7919))[:size],
             "random.bin": rng.randbytes(size)}
    mixed = []
    while sum(map(len, mixed)) < size:
        mixed += [rng.randbytes(32768), bytes([rng.randrange(256)]) * 65536, chunk[: rng.randint(1, 1 << 17)]]
    parts["mixed.dat"] = b"".join(mixed)[:size]
    for name, data in parts.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    subprocess.run(["zip", "-q", "-6", archive, *parts], cwd=folder, check=True)


def floor_list(archive, path):
    """The archive's files as file_floor.exe reads them."""
    with zipfile.ZipFile(archive) as z, open(path, "w") as out:
        for info in z.infolist():
            if info.is_dir():
                continue
            y, mo, d, h, mi, s = info.date_time
            out.write("%d\t%04x\t%04x\t%s\n" % (info.file_size, (y - 1980) << 9 | mo << 5 | d,
                                                 h << 11 | mi << 5 | s // 2, info.filename.replace("/", "\\")))


def clear(folder):
    return lambda: shutil.rmtree(folder, ignore_errors=True)


def same_trees(a, b):
    return subprocess.run(["diff", "-rq", a, b], stdout=subprocess.DEVNULL).returncode == 0


def goals(runs, many_files, large_megabytes):
    """The many-member and the large archive against their goals."""
    rows = []
    identical = True
    for label, make, size in (("many", make_many, many_files), ("large", make_large, large_megabytes)):
        # The size is in the name: a quick run's archives are not a full run's.
        default = size == (10000 if label == "many" else 50)
        archive = os.path.join(WORK, label + ("" if default else "-%d" % size) + ".zip")
        if not os.path.exists(archive):
            source = os.path.join(WORK, "source-" + label)
            shutil.rmtree(source, ignore_errors=True)
            make(source, archive, size)
            shutil.rmtree(source, ignore_errors=True)
        with zipfile.ZipFile(archive) as z:
            infos = z.infolist()
        print("%s: %d members, %.1f MB, archive %.1f MB" % (label, len(infos), sum(i.file_size for i in infos) / 1e6,
                                                          os.path.getsize(archive) / 1e6))
        ours_out = os.path.join(WORK, "out-ours-" + label)
        theirs_out = os.path.join(WORK, "out-unzip-" + label)
        floor_out = os.path.join(WORK, "out-floor-" + label)
        subprocess.run(["unzip", "-tq", archive], check=True, stdout=subprocess.DEVNULL)
        best_of(1, [WINE, QMXDRIVE, "test", win(archive)])
        listing = os.path.join(WORK, label + ".list")
        floor_list(archive, listing)
        ours_test, unzip_test = best_alternating(runs, ([WINE, QMXDRIVE, "test", win(archive)], None),
                                                 (["unzip", "-tq", archive], None))
        ours_extract, unzip_extract, floor = best_alternating(
            runs, ([WINE, QMXDRIVE, "extract", win(archive), win(ours_out)], clear(ours_out)),
            (["unzip", "-qo", archive, "-d", theirs_out], clear(theirs_out)),
            ([WINE, FLOOR, win(listing), win(floor_out)], clear(floor_out)))
        with open(LAST_RUN) as f:
            print("file floor's loop alone: " + f.read().strip())
        identical = identical and same_trees(ours_out, theirs_out)
        rows.append((label, "test", ours_test, "unzip -tq", unzip_test, 1.5 if label == "many" else 0.8))
        many = label == "many"
        rows.append((label, "extract", ours_extract, "file floor", floor, 1.3 if many else None))
        rows.append((label, "extract", ours_extract, "unzip -qo", unzip_extract, None if many else 0.8))
    print("%-6s %-8s %9s  %-11s %9s %7s %6s" % ("", "", "qmxdrive", "against", "", "ratio", "goal"))
    for label, job, ours, against, theirs, goal in rows:
        ratio = ours / theirs
        verdict = "" if goal is None else ("<= %.1f %s" % (goal, "met" if ratio <= goal else "MISSED"))
        print("%-6s %-8s %8.3fs  %-11s %8.3fs %7.2f  %s" % (label, job, ours, against, theirs, ratio, verdict))
    print("extracted trees as unzip's: %s" % ("yes" if identical else "NO"))
    return identical


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--megabytes", type=int, default=60)
    parser.add_argument("--many-files", type=int, default=10000, help="members of the many-member archive")
    parser.add_argument("--large-megabytes", type=int, default=50, help="size of each large member")
    args = parser.parse_args()
    for needed in (DRIVE, QMXDRIVE, FLOOR):
        if not os.path.exists(needed):
            sys.exit("build first: %s is missing" % needed)
    os.makedirs(WORK, exist_ok=True)
    # Warm Wine's server before anything is timed.
    subprocess.run([WINE, QMXDRIVE, "crc", win(QMXDRIVE)], stdout=subprocess.DEVNULL)
    goals_identical = goals(args.runs, args.many_files, args.large_megabytes)
    print()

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

    # Warm the page cache and Wine's server before anything is timed.
    subprocess.run([WINE, DRIVE, "test", win(archive)], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["unzip", "-tq", archive], check=True, stdout=subprocess.DEVNULL)

    wine_start = best_of(args.runs, [WINE, DRIVE, "count", win(tiny)])
    ours_extract = best_of(args.runs, [WINE, DRIVE, "extract", win(archive), win(ours_out)], clear(ours_out))
    ours_test = best_of(args.runs, [WINE, DRIVE, "test", win(archive)])
    unzip_extract = best_of(args.runs, ["unzip", "-qo", archive, "-d", unzip_out], clear(unzip_out))
    unzip_test = best_of(args.runs, ["unzip", "-tq", archive])

    same = same_trees(ours_out, unzip_out)
    print("mixed archive through dunzip_drive.exe; Wine start (subtracted): %.3f s" % wine_start)
    print("%-8s %10s %10s %8s" % ("", "dunzip32", "unzip", "ratio"))
    for what, ours, theirs in (("extract", ours_extract - wine_start, unzip_extract),
                               ("test", ours_test - wine_start, unzip_test)):
        print("%-8s %9.3fs %9.3fs %8.2f" % (what, ours, theirs, ours / theirs))
    print("extracted trees identical: %s" % ("yes" if same else "NO"))
    return 0 if same and goals_identical else 1


if __name__ == "__main__":
    sys.exit(main())
