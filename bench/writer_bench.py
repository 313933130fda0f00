#!/usr/bin/env python3
"""The archive writer against Debian's zip: a new archive, and an update of one file.

Makes a reproducible tree of 1,000 mixed files (text, source-like, random
binary, long runs; about 60 MB), then times, best of several runs each:
  - add: all of them into a new archive; ours is qmxdrive write under Wine
    (the real writer, setting 2 Normal, whose deflate level is 5), less the
    cost of a Wine start that writes a one-file archive; theirs is
    zip -q -r -D -6 (zip's default level, no folder entries, as ours has none);
  - update: the same archive after one file has changed; ours offers every
    file again (each is compared with its member, as zip -u does), theirs is
    zip -q -u -r -D -6. The archive is put back before every run.
Prints the times and our time divided by zip's (goal: 1.0 or less), the
archive sizes, whether the update copied every kept member as it was
(compressed bytes, CRC and method unchanged, never recompressed) and whether
every archive passes unzip -t.

Run by hand after a build: bench/writer_bench.py [--runs N] [--files N] [--megabytes M].
QMX_BUILD_DIR picks the build folder (default build/ of this checkout).
"""
import argparse
import os
import random
import shutil
import struct
import subprocess
import sys
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "interop"))
from qmxinterop import BUILD, QMXDRIVE, WINE, best_of, date_ahead, winpath as win  # noqa: E402
from unzip_bench import WORDS, word_text  # noqa: E402

WORK = os.path.join(BUILD, "bench-writer")
KEYWORDS = "if else for while return int char static const unsigned struct".split()


def source_text(rng, size):
    """C-like lines: indentation, keywords, identifiers, numbers."""
    lines = []
    length = 0
    while length < size:
        depth = rng.randint(0, 4)
        words = [rng.choice(KEYWORDS)] + [rng.choice(WORDS) + str(rng.randint(0, 99)) for _ in range(rng.randint(1, 6))]
        line = "    " * depth + " ".join(words) + (" {" if rng.random() < 0.2 else ";")
        lines.append(line)
        length += len(line) + 1
    return ("\n".join(lines) + "\n").encode()[:size]


def make_tree(folder, files=1000, megabytes=60):
    """A reproducible tree of files files of about megabytes MB in all; returns
    the names (relative, with /) and the total size."""
    rng = random.Random(1107)
    kinds = []
    for n in range(files):
        k = n % 10
        if k < 4:
            kinds.append(("text", rng.randint(4096, 90000)))
        elif k < 6:
            kinds.append(("source", rng.randint(4096, 70000)))
        elif k < 8:
            kinds.append(("binary", rng.randint(16384, 220000)))
        else:
            kinds.append(("runs", rng.randint(16384, 200000)))
    scale = megabytes * 1024 * 1024 / sum(size for _, size in kinds)
    names = []
    total = 0
    for n, (kind, size) in enumerate(kinds):
        size = max(1, int(size * scale))
        if kind == "text":
            name, data = "docs/d%02d/t%04d.txt" % (n % 13, n), word_text(rng, size)[:size]
        elif kind == "source":
            name, data = "src/m%02d/f%04d.c" % (n % 17, n), source_text(rng, size)
        elif kind == "binary":
            name, data = "bin/b%04d.dat" % n, rng.randbytes(size)
        else:
            name, data = "runs/r%04d.dat" % n, b"".join(bytes([rng.randrange(256)]) * rng.randint(50, 5000)
                                                       for _ in range(size // 2000 + 1))[:size]
        path = os.path.join(folder, *name.split("/"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        names.append(name)
        total += len(data)
    return names, total


def ensure_tree(files, megabytes):
    """The tree under WORK, made once per size; (folder, names, total)."""
    folder = os.path.join(WORK, "tree-%d-%d" % (files, megabytes))
    listing = folder + ".names"
    if not os.path.exists(listing):
        shutil.rmtree(folder, ignore_errors=True)
        names, _ = make_tree(folder, files, megabytes)
        with open(listing, "w") as f:
            f.write("\n".join(names))
    names = open(listing).read().split("\n")
    total = sum(os.path.getsize(os.path.join(folder, n)) for n in names)
    return folder, names, total


def tree_arguments(doc):
    """--runs, and the tree's --files and --megabytes."""
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--files", type=int, default=1000)
    parser.add_argument("--megabytes", type=int, default=60)
    return parser.parse_args()


def change_file(folder, name):
    """Appends to the file and dates it a minute ahead of its member."""
    path = os.path.join(folder, name)
    with open(path, "ab") as f:
        f.write(b"/* changed */\n")
    date_ahead(path, 60)


def stored_members(path):
    """name -> (method, CRC, compressed bytes) as they stand in the file."""
    members = {}
    with open(path, "rb") as f, zipfile.ZipFile(path) as z:
        for i in z.infolist():
            f.seek(i.header_offset)
            header = f.read(30)
            n, e = struct.unpack("<HH", header[26:30])
            f.seek(i.header_offset + 30 + n + e)
            members[i.filename] = (i.compress_type, i.CRC, f.read(i.compress_size))
    return members


def kept_as_they_were(before, after, changed):
    """True when every member but the changed one is byte for byte the same."""
    same = all(after.get(n) == m for n, m in before.items() if n != changed)
    return same and set(after) == set(before) and after[changed] != before[changed]


def unzip_t(path):
    return subprocess.run(["unzip", "-tq", path], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0


def main():
    args = tree_arguments(__doc__)
    if not os.path.exists(QMXDRIVE):
        sys.exit("build first: %s is missing" % QMXDRIVE)
    os.makedirs(WORK, exist_ok=True)
    folder, names, total = ensure_tree(args.files, args.megabytes)
    print("tree: %d files, %.1f MB" % (len(names), total / 1e6))
    # A source file from the middle of the tree is the one that changes.
    sources = [n for n in names if n.startswith("src/")]
    changed = sources[len(sources) // 2]
    # The tree as it is made, with the file that the update will find changed
    # kept aside: each run starts from the same bytes.
    fresh = folder + ".changed-file"
    if not os.path.exists(fresh):
        shutil.copy2(os.path.join(folder, changed), fresh)
    shutil.copy2(fresh, os.path.join(folder, changed))

    tiny = os.path.join(WORK, "tiny")
    os.makedirs(tiny, exist_ok=True)
    with open(os.path.join(tiny, "a.txt"), "w") as f:
        f.write("tiny\n")

    ours_new = os.path.join(WORK, "ours-new.zip")
    zip_new = os.path.join(WORK, "zip-new.zip")
    ours_upd = os.path.join(WORK, "ours-updated.zip")
    zip_upd = os.path.join(WORK, "zip-updated.zip")
    tiny_zip = os.path.join(WORK, "tiny.zip")
    ours_add = [WINE, QMXDRIVE, "write", win(ours_new), win(folder), "--setting", "2", *names]
    zip_add = ["zip", "-q", "-r", "-D", "-6", zip_new, "."]

    def removing(path):
        return lambda: os.path.exists(path) and os.remove(path)

    def restoring(start, path):
        # Written out before the clock starts: our update flushes its archive
        # before it replaces the old one, and would otherwise wait for the
        # earlier runs' data too.
        def restore():
            shutil.copy(start, path)
            os.sync()
        return restore

    # Warm the page cache and Wine's server before anything is timed.
    subprocess.run(["cat", *[os.path.join(folder, n) for n in names[:1]]], stdout=subprocess.DEVNULL)
    subprocess.run([WINE, QMXDRIVE, "write", win(tiny_zip), win(tiny), "a.txt"], stdout=subprocess.DEVNULL)

    wine_start = best_of(args.runs, [WINE, QMXDRIVE, "write", win(tiny_zip), win(tiny), "a.txt"], removing(tiny_zip))
    ours_add_time = best_of(args.runs, ours_add, removing(ours_new))
    zip_add_time = best_of(args.runs, zip_add, removing(zip_new), folder)

    # The update: one file changed since both archives were made.
    change_file(folder, changed)
    ours_base = ours_new + ".base"
    zip_base = zip_new + ".base"
    shutil.copy(ours_new, ours_base)
    shutil.copy(zip_new, zip_base)
    ours_update = [WINE, QMXDRIVE, "write", win(ours_upd), win(folder), "--setting", "2", *names]
    zip_update = ["zip", "-q", "-u", "-r", "-D", "-6", zip_upd, "."]
    ours_upd_time = best_of(args.runs, ours_update, restoring(ours_base, ours_upd))
    zip_upd_time = best_of(args.runs, zip_update, restoring(zip_base, zip_upd), folder)
    shutil.copy2(fresh, os.path.join(folder, changed))

    ours_kept = kept_as_they_were(stored_members(ours_base), stored_members(ours_upd), changed)
    zip_kept = kept_as_they_were(stored_members(zip_base), stored_members(zip_upd), changed)
    tested = {p: unzip_t(p) for p in (ours_new, ours_upd, zip_new, zip_upd)}

    print("our setting 2 (Normal, deflate level 5) against zip -6")
    print("Wine start (subtracted): %.3f s" % wine_start)
    print("%-16s %10s %10s %8s" % ("", "qmxdrive", "zip", "ratio"))
    for what, ours, theirs in (("add %d files" % len(names), ours_add_time - wine_start, zip_add_time),
                               ("update one file", ours_upd_time - wine_start, zip_upd_time)):
        print("%-16s %9.3fs %9.3fs %8.2f" % (what, ours, theirs, ours / theirs))
    print("archive sizes: ours %.2f MB, zip %.2f MB" % (os.path.getsize(ours_new) / 1e6, os.path.getsize(zip_new) / 1e6))
    print("update kept every other member as it was: ours %s, zip %s" %
          ("yes" if ours_kept else "NO", "yes" if zip_kept else "NO"))
    print("unzip -t: " + ", ".join("%s %s" % (os.path.basename(p), "ok" if ok else "FAILED")
                                   for p, ok in tested.items()))
    return 0 if ours_kept and all(tested.values()) else 1


if __name__ == "__main__":
    sys.exit(main())
