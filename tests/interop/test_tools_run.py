"""tools/run's program half (python3 -m qmxinterop.run) with no display,
over the trivial window in a prefix of the test's own: it says that it runs
on a private Xvfb screen, saves a screenshot that shows the window, runs
until the program ends and ends with its exit code; Ctrl-C ends the program
and the screen."""
import os
import queue
import re
import shutil
import signal
import struct
import subprocess
import sys
import threading
import zlib

from qmxinterop import BUILD, TRIVIAL_WINDOW, Checks, fresh_scratch, private_prefix, stop_prefix
from qmxinterop.process import ProbeSession, x11_prefix

checks = Checks()
check = checks.check
scratch = fresh_scratch()
folder = os.path.join(scratch, "program")
os.makedirs(folder)
exe = shutil.copy2(TRIVIAL_WINDOW, folder)
prefix = private_prefix(scratch)
x11_prefix(prefix)
env = dict(os.environ, QMX_BUILD_DIR=BUILD, QMX_WINEPREFIX=prefix, QMX_RUN_SHOT="tools-run-trivial")
env.pop("DISPLAY", None)
probe = ProbeSession(folder, dict(env, QMX_WINE_GRAPHICS="x11"), exe)
FILL = bytes((40, 90, 160))   # the trivial window's client colour


def png_pixels(path):
    """The raw rows of an 8-bit RGB PNG with one IDAT chunk."""
    with open(path, "rb") as f:
        data = f.read()
    at = data.index(b"IDAT")
    length, = struct.unpack_from(">I", data, at - 4)
    return data[:8] == b"\x89PNG\r\n\x1a\n", zlib.decompress(data[at + 4: at + 4 + length])


def start_run():
    """The run's process and a queue of its lines on standard error, up to
    the one that says it runs on (or None when it ended first)."""
    run = subprocess.Popen([sys.executable, "-m", "qmxinterop.run", exe, "/controls"], cwd=folder, env=env,
                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    lines = queue.Queue()

    def read():
        for line in run.stderr:
            lines.put(line.rstrip("\n"))
        lines.put(None)

    threading.Thread(target=read, daemon=True).start()
    said = []
    while True:
        try:
            line = lines.get(timeout=120)
        except queue.Empty:
            line = None
        if line is None or line.startswith("run: running until"):
            return run, said
        said.append(line)


def exit_code(run):
    """The run's exit code within a bound; None (and killed) past it."""
    try:
        return run.wait(30)
    except subprocess.TimeoutExpired:
        run.kill()
        return None


def screen_gone(said):
    """Whether the private screen the run named has ended (its socket gone)."""
    name = re.search(r"Xvfb screen \(:(\d+)", " ".join(said))
    return name is not None and not os.path.exists(f"/tmp/.X11-unix/X{name.group(1)}")


try:
    # The program ends by itself: the run ends with its exit code.
    run, said = start_run()
    check(any(s.startswith("run: no display: running under a private Xvfb screen") for s in said),
          f"the run says where it runs: {said}")
    shot = os.path.join(BUILD, "artifacts", "tools-run-trivial.png")
    check(f"run: screenshot of its first windows: {shot}" in said, f"the run says where the screenshot is: {said}")
    if os.path.exists(shot):
        is_png, raw = png_pixels(shot)
        check(is_png and raw.count(FILL) > 200 * 100, "the screenshot shows the window")
    window = probe.probe("wait-window", 0, "--caption", "Trivial Window", 10000)
    check(window.ok and probe.probe("press", window.first["hwnd"], 101).ok, f"the window is pressed: {window}")
    code = exit_code(run)
    check(code == 2, f"the run ends with the program's exit code: {code}")
    check(screen_gone(said), "the screen ended with the run")

    # Ctrl-C ends the program and the screen.
    run, said = start_run()
    run.send_signal(signal.SIGINT)
    code = exit_code(run)
    check(code == 130, f"Ctrl-C ends the run with 130: {code}")
    check(screen_gone(said), "the screen ended with Ctrl-C")
finally:
    stop_prefix(prefix)
checks.finish()
