#!/usr/bin/env python3
"""The program's start and end against the floor: the trivial window
(bench/trivial_window.cpp, one window and a message loop, the same
toolchain) under the same Wine.

For each case, qmxprobe (tests/support/probe) times in the Windows process
itself:
  - start: from CreateProcess to the program's first input idle
    (WaitForInputIdle);
  - end: from posting the close message to the program's main window to
    the end of its process.
The cases run in turn, run after run, on a warm Wine server in one prefix of
the benchmark's own (build/bench-startup), after one run of each off the
clock; medians are printed with each case's ratio to the floor and its goal
(start: 3x the floor for "/n", 4x for an interactive start; end: 3x).

qmx32's cases: "/n" and an interactive start (no arguments); --case
LABEL=ARGS gives others, --window the caption (or a part of it) of the
window the close goes to, --close what is posted to it (default WM_CLOSE;
the Exit command is --close 0x111,33024,0), --reg KEY NAME TYPE DATA a
registry value set in the prefix before the runs (e.g. the tip off), --quiet
the values that leave out the Notice, the splash and the tip of the day
(without them an interactive start on the fresh prefix stops at the Notice).
With qmx32.exe not built it measures the floor only and says so.

Run by hand after a build: bench/startup_bench.py [--runs N] [--qmx32 EXE] ...
QMX_BUILD_DIR picks the build folder (default build/ of this checkout).
"""
import argparse
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "interop"))
from qmxinterop import (BUILD, TRIVIAL_WINDOW, ProbeError, ProgramUnderTest, built, program_binaries,  # noqa: E402
                        winpath)
from qmxinterop.process import WM_CLOSE  # noqa: E402
from qmxinterop.qmx32 import quiet  # noqa: E402

FLOOR_CAPTION = "Trivial Window"
END_GOAL = 3.0


class Case:
    def __init__(self, label, exe, args, window, close, goal):
        self.label = label
        self.exe = exe
        self.args = args
        self.window = window
        self.close = close
        self.goal = goal
        self.starts = []
        self.ends = []


def one_run(program, case):
    """Starts the case's program, waits for its window, closes it: (start
    ms, end ms). A run that fails says why and ends the benchmark."""
    started = program.probe("start", "--wait-idle", 60000, "--time", winpath(program.path(case.exe)), *case.args)
    fields = {k: v for r in started.records for k, v in r.items()}
    if not started.ok or "idle_ms" not in fields:
        raise ProbeError(f"{case.label}: no input idle: {started}")
    pid, tid = fields["pid"], fields["tid"]
    # "=TEXT" names the caption exactly ("=" alone: an empty caption, as
    # qmx32's main frame has); otherwise a part of it.
    if case.window.startswith("="):
        match = ("--caption", case.window[1:])
    else:
        match = ("--caption-has", case.window)
    window = program.probe("wait-window", pid, "--tid", tid, *match, 20000)
    if window.ok and case.window == "=":
        # Frames made after the main frame (the app bar) have an empty
        # caption for a moment and come first: wait for the single one.
        for _ in range(200):
            empty = [r for r in program.probe("windows", "--tid", tid).records
                     if r.get("caption") == "" and r.get("class") != "IME" and "hwnd" in r]
            if len(empty) == 1:
                window.records[0] = empty[0]
                break
    if not window.ok:
        if window.first.get("hwnd") == "ended":
            raise ProbeError(f"{case.label}: it ended with no window {case.window!r}")
        listed = program.probe("windows", "--tid", tid)
        program.probe("kill", pid)
        raise ProbeError(f"{case.label}: no window {case.window!r} on its main thread: {listed.lines}")
    message, wparam, lparam = case.close
    ended = program.probe("post", window.first["hwnd"], message, wparam, lparam, "--wait-exit", 60000)
    last = ended.records[-1] if ended.records else {}
    if not ended.ok or last.get("exit") != "0":
        program.probe("kill", pid)
        raise ProbeError(f"{case.label}: the close did not end it with 0: {ended}")
    return float(fields["idle_ms"]), float(last["end_ms"])


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--qmx32", default=built("app", "qmx32.exe"))
    parser.add_argument("--case", action="append", metavar="LABEL=ARGS",
                        help='a qmx32 case; default "/n=/n" and "interactive="')
    parser.add_argument("--goal", action="append", default=[], metavar="LABEL=RATIO",
                        help="a case's start goal (default 3 for /n, else 4)")
    parser.add_argument("--window", default="=",
                        help="caption, or a part of it, of qmx32's main window (=TEXT: exactly TEXT; "
                             "default '=': the empty caption of its main frame)")
    parser.add_argument("--close", default=f"{WM_CLOSE},0,0", metavar="MSG,WPARAM,LPARAM")
    parser.add_argument("--reg", nargs=4, action="append", default=[], metavar=("KEY", "NAME", "TYPE", "DATA"))
    parser.add_argument("--quiet", action="store_true",
                        help="leave out the start's Notice, splash and tip of the day, as the process tests do")
    options = parser.parse_args()

    close = tuple(int(v, 0) for v in options.close.split(","))
    goals = dict(g.split("=", 1) for g in options.goal)
    binaries = [TRIVIAL_WINDOW]
    cases = [Case("floor", os.path.basename(TRIVIAL_WINDOW), [], FLOOR_CAPTION, (WM_CLOSE, 0, 0), None)]
    if os.path.isfile(options.qmx32):
        binaries += program_binaries(options.qmx32)
        for case_text in options.case or ["/n=/n", "interactive="]:
            label, _, args = case_text.partition("=")
            goal = float(goals.get(label, 3 if args.split() == ["/n"] else 4))
            cases.append(Case(f"qmx32 {label}", os.path.basename(options.qmx32), args.split(), options.window,
                              close, goal))
    else:
        print(f"{options.qmx32} is not built: measuring the floor only")

    with ProgramUnderTest(binaries, folder=os.path.join(BUILD, "bench-startup")) as program:
        if options.quiet:
            quiet(program)
        for key, name, kind, data in options.reg:
            done = program.wine("reg", "add", key, "/v", name, "/t", kind, "/d", data, "/f")
            if done.returncode != 0:
                sys.exit(f"reg add {key} {name}: {done.stdout}{done.stderr}")
        # One run of each off the clock: the server warm, first-start work
        # done. A case of the program that fails here is left out, said why.
        for case in list(cases):
            try:
                one_run(program, case)
            except ProbeError as e:
                if case is cases[0]:
                    sys.exit(f"startup_bench: the floor failed: {e}")
                print(f"left out: {e}")
                cases.remove(case)
        try:
            for _ in range(options.runs):
                for case in cases:
                    start, end = one_run(program, case)
                    case.starts.append(start)
                    case.ends.append(end)
        except ProbeError as e:
            sys.exit(f"startup_bench: {e}")

    floor = cases[0]
    floor_start = statistics.median(floor.starts)
    floor_end = statistics.median(floor.ends)
    print(f"medians of {options.runs} runs each, in turn, on one warm Wine server")
    print(f"{'case':<22}{'start ms':>10}{'x floor':>9}{'goal':>6}{'end ms':>10}{'x floor':>9}{'goal':>6}")
    for case in cases:
        start = statistics.median(case.starts)
        end = statistics.median(case.ends)
        if case is floor:
            print(f"{case.label:<22}{start:>10.1f}{'':>9}{'':>6}{end:>10.1f}")
            continue
        start_ratio = start / floor_start
        end_ratio = end / floor_end if floor_end > 0 else float("inf")
        verdict = "" if start_ratio <= case.goal and end_ratio <= END_GOAL else "  over a goal"
        print(f"{case.label:<22}{start:>10.1f}{start_ratio:>8.2f}x{case.goal:>5.0f}x"
              f"{end:>10.1f}{end_ratio:>8.2f}x{END_GOAL:>5.0f}x{verdict}")


if __name__ == "__main__":
    main()
