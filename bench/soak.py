#!/usr/bin/env python3
"""A soak run: one qmx32 serves job after job over DDE, each checked as it
ends, and its handles and memory must not grow with the jobs.

Each job has a folder (made anew, removed at its end) with a seed archive
(Python's zipfile) and two source files; over DDE, as the shell extension
sends its requests:
  - zip: "[PREPFORZIP()]", the archive as "[TARGET]", both files as
    "[FILELIST]", "[DEFDROPONZIP()]": both are added;
  - update: one file rewritten and dropped again: its member is replaced;
  - test: `unzip -t` and zipfile accept the archive, members byte for byte;
  - extract: "[UZSOURCE]", "[UZTARGET]", "[EXTRACTHERE()]": every member
    comes out byte for byte;
  - delete: "[DELETEFROMZIP()]" from outside a window has nothing selected:
    its notice is answered and the archive is left byte for byte; the job's
    folder then goes from the disk.
The program's open handles, private bytes and working set are read (the
probe's "usage") after the start, after the warm-up jobs and every tenth of
the run, and printed; the growth from the warm-up to the end must stay
within bounds, and every job must pass.

The jobs take turns in a few folders (--folders), as a user's requests come
from the same places: a zip dropped from outside opens its archive in a
window of the Navigator (hidden here), one window for each archive path, so
with --folders 0 (a new folder for each job) the windows, and with them the
handles and the memory, grow with the jobs; the warm-up is the first round
of the folders.

Run by hand after a build: bench/soak.py [--jobs N] (default 200) [--folders K].
CTest runs it with a small count. QMX_BUILD_DIR picks the build folder
(default build/ of this checkout).
"""
import argparse
import os
import shutil
import subprocess
import sys
import time
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "interop"))
from qmxinterop import Checks, ProgramUnderTest, contents, program_binaries, python_zip, winpath  # noqa: E402
from qmxinterop.dde import DDE_CLIENT, DdeClient  # noqa: E402
from qmxinterop.qmx32 import IDOK, OPTIONS, exit_program, main_frame, quiet, reg_add, until  # noqa: E402

IDLE = "[DEFOPEN()]"
WARM_UP = 3
# Past the warm-up the jobs may leave this much behind in all (caches that
# fill once, the heap's own slack), no more.
HANDLE_BOUND = 16
PRIVATE_BOUND = 16 << 20
WORKING_SET_BOUND = 32 << 20

checks = Checks()
check = checks.check


def dde(qmx, *steps, timeout=120):
    """One conversation: steps, then the idle signal; the results of the
    steps (the idle signal's left out), or None when it was not acknowledged."""
    client = DdeClient(qmx, "--timeout", str(timeout * 1000), *steps, "execute", IDLE, timeout=timeout + 20)
    results = client.results()
    return results[:-1] if results[-1:] == ["ack"] else None


def pokes(item, *paths):
    return [w for path in paths for w in ("poke", item, winpath(path))]


def drop(qmx, archive, *files):
    """The files dropped on the archive, as the shell extension sends it."""
    prep = dde(qmx, "execute", "[PREPFORZIP()]")
    done = dde(qmx, *pokes("[TARGET]", archive), *pokes("[FILELIST]", *files), "execute", "[DEFDROPONZIP()]")
    return prep == ["ack"] and done is not None and done[-1] == "ack"


def members(archive):
    """{member name: bytes}, or None when zipfile cannot read it."""
    try:
        return contents(archive, folders=False)
    except (zipfile.BadZipFile, OSError, KeyError) as error:
        print(f"{archive}: {error}")
        return None


def by_base(found):
    return {n.rsplit("/", 1)[-1]: data for n, data in (found or {}).items()}


def archive_passes(archive):
    r = subprocess.run(["unzip", "-tq", archive], capture_output=True, text=True)
    if r.returncode != 0:
        print(r.stdout[-400:], r.stderr[-400:])
        return False
    with zipfile.ZipFile(archive) as z:
        return z.testzip() is None


def delete_notice(qmx, run, archive):
    """"[DELETEFROMZIP()]" on the archive; its notice answered. Whether
    the notice came and the command was acknowledged."""
    client = DdeClient(qmx, "--timeout", "60000", "poke", "[UZSOURCE]", winpath(archive),
                       "execute", "[DELETEFROMZIP()]", background=True, timeout=80)
    try:
        box = run.wait_window(caption="Confirm Archived File Delete", visible=True, timeout=30)
    except AssertionError as error:
        print(error)
        client.wait()
        return False
    answered = False
    for _ in range(40):
        if any(int(c["id"]) == IDOK for c in qmx.dialog(box["hwnd"])):
            qmx.press(box["hwnd"], IDOK)
            answered = until(lambda: box["hwnd"] not in [w["hwnd"] for w in run.windows()], timeout=20)
            break
        time.sleep(0.25)
    client.wait()
    return answered and client.results()[-1:] == ["ack"]


def job(qmx, run, folder, number):
    """One job in folder; whether every step held (each failure is said)."""
    source = os.path.join(folder, "src")
    os.makedirs(source)
    files = {"a.txt": (f"job {number} alpha\r\n" * (50 + number % 40)).encode(),
             "b.bin": bytes((number * 7 + i) % 256 for i in range(3000 + 11 * number))}
    for name, data in files.items():
        with open(os.path.join(source, name), "wb") as f:
            f.write(data)
    archive = python_zip(os.path.join(folder, "job.zip"), {"seed.txt": b"seed " * 20})
    failed = []

    def step(ok, what):
        if not check(ok, f"job {number}: {what}"):
            failed.append(what)
        return ok

    # zip
    paths = [os.path.join(source, n) for n in files]
    if not step(drop(qmx, archive, *paths), "the zip's DDE requests are acknowledged"):
        return False
    step(by_base(members(archive)) == {"seed.txt": b"seed " * 20, **files}, "zip: both files added")
    # update
    files["a.txt"] = files["a.txt"].upper() + b"updated\r\n"
    with open(paths[0], "wb") as f:
        f.write(files["a.txt"])
    future = time.time() + 10
    os.utime(paths[0], (future, future))
    step(drop(qmx, archive, paths[0]), "the update's DDE requests are acknowledged")
    now = members(archive)
    step(by_base(now) == {"seed.txt": b"seed " * 20, **files} and len(now or {}) == 3,
         f"update: the member replaced, nothing else: {sorted(now or {})}")
    # test
    step(archive_passes(archive), "test: unzip -t and zipfile pass")
    # extract
    target = os.path.join(folder, "out")
    os.makedirs(target)
    done = dde(qmx, "poke", "[UZSOURCE]", winpath(archive), "poke", "[UZTARGET]", winpath(target),
               "execute", "[EXTRACTHERE()]")
    step(done is not None and done[-1:] == ["ack"], f"extract is acknowledged: {done}")
    out = {}
    for top, _, names in os.walk(target):
        for name in names:
            with open(os.path.join(top, name), "rb") as f:
                out[os.path.relpath(os.path.join(top, name), target).replace(os.sep, "/")] = f.read()
    step(out == now, f"extract: every member byte for byte: {sorted(out)}")
    # delete
    with open(archive, "rb") as f:
        before = f.read()
    step(delete_notice(qmx, run, archive), "delete: the notice is answered and the command acknowledged")
    with open(archive, "rb") as f:
        step(f.read() == before, "delete: nothing selected, the archive byte for byte")
    shutil.rmtree(folder)
    step(not os.path.exists(folder), "the job's folder is gone from the disk")
    return not failed


def say(label, usage):
    print(f"{label:>12}: handles {usage['handles']:6d}  private {usage['private'] / 1048576:8.2f} MiB  "
          f"working set {usage['working_set'] / 1048576:8.2f} MiB", flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--jobs", type=int, default=200)
    parser.add_argument("--folders", type=int, default=4,
                        help="the jobs take turns in this many folders (0: a new folder for each job, which "
                             "the catalogue of folders then learns and keeps)")
    options = parser.parse_args()
    jobs = options.jobs
    with ProgramUnderTest(program_binaries() + [DDE_CLIENT]) as qmx:
        quiet(qmx)
        # Nothing to show for "[DEFOPEN()]": the idle signal opens no window.
        reg_add(qmx, OPTIONS + r"\Startup", "Environment", "1")
        run = qmx.start()
        main_frame(run)
        check(until(lambda: qmx.wait_event("Corvane_QMXDDE", timeout=1) == "signalled"), "the start is done")
        start = qmx.usage(run.pid)
        say("start", start)
        root = os.path.join(qmx.base, "jobs")
        warm = None
        failures = 0
        began = time.monotonic()
        every = max(1, jobs // 10)
        # The warm-up: a first round of the folders (each one's first zip
        # opens its archive's window), at least WARM_UP jobs.
        warm_up = max(WARM_UP, options.folders)
        for number in range(1, jobs + 1):
            slot = (number - 1) % options.folders + 1 if options.folders else number
            if not job(qmx, run, os.path.join(root, f"{slot:04d}"), number):
                failures += 1
            if not run.running():
                check(False, f"the program ended during job {number}")
                break
            if number == min(warm_up, jobs):
                warm = qmx.usage(run.pid)
                say(f"job {number}", warm)
            elif number % every == 0:
                say(f"job {number}", qmx.usage(run.pid))
        took = time.monotonic() - began
        end = qmx.usage(run.pid)
        say("end", end)
        print(f"{jobs} jobs in {took:.0f} s ({took / max(1, jobs):.2f} s a job), {failures} failed")
        grown = {key: end[key] - warm[key] for key in end}
        print(f"growth after the warm-up: {grown['handles']} handles, {grown['private'] / 1048576:.2f} MiB private, "
              f"{grown['working_set'] / 1048576:.2f} MiB working set")
        # Each archive the jobs zipped into is open in a window of the
        # (hidden) Navigator, as a zip dropped from outside opens it: one for
        # each folder, not for each job.
        frame = main_frame(run)
        windows = [c["text"] for c in qmx.dialog(frame["hwnd"]) if c["text"] == "job.zip"]
        print(f"archive windows open: {len(windows)}")
        check(failures == 0, f"every job passes: {failures} failed")
        check(grown["handles"] <= HANDLE_BOUND, f"the handles grow by at most {HANDLE_BOUND}: {grown['handles']}")
        check(grown["private"] <= PRIVATE_BOUND, f"private bytes grow by at most {PRIVATE_BOUND >> 20} MiB")
        check(grown["working_set"] <= WORKING_SET_BOUND,
              f"the working set grows by at most {WORKING_SET_BOUND >> 20} MiB")
        check(exit_program(qmx, run, timeout=60) == 0, "Exit ends the program with 0 after the jobs")
    checks.finish()


if __name__ == "__main__":
    main()
