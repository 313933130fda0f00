#!/usr/bin/env python3
"""Whole jobs through qmxdrive against Debian's zip and unzip on the same tree.

Takes the tree of bench/writer_bench.py (1,000 mixed files, about 60 MB) and
an archive of it made by zip -6, then times, best of several runs each, whole
processes: ours is qmxdrive.exe under Wine, less the cost of a Wine start
that runs its smallest command (the CRC of a five-byte file):
  - zip:     qmxdrive zip (setting 2 Normal, subfolders on) of the tree's
             folder against zip -q -r -D -6 of it (names starting with the
             folder's in both); the archive must pass unzip -t;
  - test:    qmxdrive test against unzip -tq;
  - extract: qmxdrive extract into an emptied folder against unzip -qo -d;
             both trees must come out the same;
  - list:    qmxdrive list (opening the archive and listing every member)
             against unzip -l.
Prints the times and our time divided by theirs (goal: 1.0 or less). A
command that qmxdrive does not have yet is reported and left out.

Run by hand after a build: bench/end_to_end_bench.py [--runs N] [--files N] [--megabytes M].
QMX_BUILD_DIR picks the build folder (default build/ of this checkout).
"""
import os
import shutil
import subprocess
import sys
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "interop"))
from qmxinterop import BUILD, QMXDRIVE as DRIVE, WINE, best_of, run_wine, tool_zip, winpath as win  # noqa: E402
from writer_bench import ensure_tree, tree_arguments, unzip_t  # noqa: E402

WORK = os.path.join(BUILD, "bench-end-to-end")


def has_command(args):
    """False when qmxdrive refuses the command as unknown (exit 2)."""
    done = run_wine(DRIVE, *args, stderr=subprocess.STDOUT)
    lines = done.stdout.decode("latin-1").strip().splitlines()
    return done.returncode != 2, (lines[-1] if done.returncode != 2 else lines[0])[:80] if lines else ""


def main():
    args = tree_arguments(__doc__)
    if not os.path.exists(DRIVE):
        sys.exit("build first: %s is missing" % DRIVE)
    os.makedirs(WORK, exist_ok=True)
    folder, names, total = ensure_tree(args.files, args.megabytes)
    print("tree: %d files, %.1f MB" % (len(names), total / 1e6))

    archive = os.path.join(WORK, "zip.zip")
    if os.path.exists(archive):
        os.remove(archive)
    tool_zip(archive, folder, "-D", "-6")
    tiny = os.path.join(WORK, "tiny.txt")
    with open(tiny, "w") as f:
        f.write("tiny\n")
    ours_out = os.path.join(WORK, "out-ours")
    unzip_out = os.path.join(WORK, "out-unzip")
    ours_zip = os.path.join(WORK, "ours.zip")
    # zip from the tree's parent: its names start with the folder's, as ours do.
    theirs_zip = os.path.join(WORK, "theirs.zip")

    def clear(path):
        def run():
            if os.path.isdir(path):
                shutil.rmtree(path)
            elif os.path.exists(path):
                os.remove(path)
        return run

    # Warm the page cache and Wine's server before anything is timed.
    subprocess.run(["unzip", "-tq", archive], stdout=subprocess.DEVNULL)
    subprocess.run([WINE, DRIVE, "crc", win(tiny)], stdout=subprocess.DEVNULL)
    wine_start = best_of(args.runs, [WINE, DRIVE, "crc", win(tiny)])

    rows = []
    notes = []
    clear(ours_zip)()
    zip_args = ["zip", win(ours_zip), "--setting", "2", "--subfolders", "on", win(folder)]
    available, last = has_command(zip_args)
    if available:
        with zipfile.ZipFile(ours_zip) as z:
            files = sum(1 for i in z.infolist() if not i.is_dir())
        ok = unzip_t(ours_zip) and files == len(names)
        notes.append("qmxdrive zip: %s; its archive of %d files %s unzip -t" % (last, files, "passes" if ok else "FAILS"))
        rows.append(("zip", best_of(args.runs, [WINE, DRIVE, *zip_args], clear(ours_zip)),
                     best_of(args.runs, ["zip", "-q", "-r", "-D", "-6", theirs_zip, os.path.basename(folder)],
                             clear(theirs_zip), os.path.dirname(folder))))
    else:
        notes.append("qmxdrive zip: not available yet (%s)" % last)

    rows.append(("test", best_of(args.runs, [WINE, DRIVE, "test", win(archive)]),
                 best_of(args.runs, ["unzip", "-tq", archive])))
    rows.append(("extract", best_of(args.runs, [WINE, DRIVE, "extract", win(archive), win(ours_out)], clear(ours_out)),
                 best_of(args.runs, ["unzip", "-qo", archive, "-d", unzip_out], clear(unzip_out))))
    same = subprocess.run(["diff", "-rq", ours_out, unzip_out], stdout=subprocess.DEVNULL).returncode == 0
    notes.append("extracted trees identical: %s" % ("yes" if same else "NO"))
    rows.append(("list", best_of(args.runs, [WINE, DRIVE, "list", win(archive)]),
                 best_of(args.runs, ["unzip", "-l", archive])))

    print("Wine start (subtracted): %.3f s" % wine_start)
    print("%-8s %10s %10s %8s" % ("", "qmxdrive", "zip/unzip", "ratio"))
    for what, ours, theirs in rows:
        ours -= wine_start
        print("%-8s %9.3fs %9.3fs %8.2f" % (what, ours, theirs, ours / theirs))
    for note in notes:
        print(note)
    return 0 if same and (not available or ok) else 1


if __name__ == "__main__":
    sys.exit(main())
