"""Timing for the benchmarks."""
import subprocess
import time


def best_of(runs, command, before=None, cwd=None):
    """The shortest of runs runs of command, in seconds; before runs ahead of
    each, off the clock."""
    best = None
    for _ in range(runs):
        if before:
            before()
        start = time.perf_counter()
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=cwd)
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    return best
