"""Timing for the benchmarks."""
import os
import subprocess
import tempfile
import time


def best_of(runs, command, before=None, cwd=None, output=None):
    """The shortest of runs runs of command, in seconds; before runs ahead of
    each, off the clock. The runs' output goes to a file (output, the last
    run's kept there; a temporary file when none is given): a pipe or
    /dev/null is not what a user's console or file costs."""
    best = None
    if output is None:
        handle, path = tempfile.mkstemp(prefix="qmx-bench-", suffix=".txt")
        os.close(handle)
    else:
        os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
        path = output
    try:
        for _ in range(runs):
            if before:
                before()
            with open(path, "wb") as out:
                start = time.perf_counter()
                subprocess.run(command, check=True, stdout=out, stderr=subprocess.DEVNULL, cwd=cwd)
                elapsed = time.perf_counter() - start
            best = elapsed if best is None else min(best, elapsed)
    finally:
        if output is None:
            os.remove(path)
    return best
