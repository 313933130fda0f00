"""qmx32.exe as a process: the registry values that shape its start, its
main frame and the files it leaves beside itself.

    with ProgramUnderTest(program_binaries()) as qmx:
        quiet(qmx)
        run = qmx.start()
        frame = main_frame(run)
        qmx.command(frame["hwnd"], EXIT_COMMAND)
        assert run.exit_code(timeout=30) == 0
"""
import glob
import json
import os
import time

from .build import BUILD
from .process import ProbeError

VEXLO = r"HKCU\Software\Corvane\Vexlo"
OPTIONS = VEXLO + r"\Options"
TIP = OPTIONS + r"\Startup\Tip of the Day"
TRAY = OPTIONS + r"\Startup\Tray Tool"
OPEN_VIEWS = VEXLO + r"\Open Views"
RUN_ONCE = r"HKCU\Software\Microsoft\Windows\CurrentVersion\RunOnce"
START_EVENT = "Corvane_QMXDDE"

EXIT_COMMAND = 33024
IDOK = 1
IDCANCEL = 2
DO_NOT_ASK = 1003


def reg_add(qmx, key, name, data, kind="REG_SZ"):
    """One value in the program's prefix ("" names the key's default value)."""
    done = qmx.wine("reg", "add", key, *(["/ve"] if name == "" else ["/v", name]), "/t", kind, "/d", data, "/f")
    if done.returncode != 0:
        raise ProbeError(f"reg add {key} {name!r}: {done.stdout} {done.stderr}")


def quiet(qmx, notice=False, splash=False, tip=False, tray=True):
    """Values that leave out the start's "Notice" (".zip" already the
    program's), the splash and the tip of the day, unless asked for."""
    if not notice:
        reg_add(qmx, r"HKCR\.zip", "", "Vexlo")
        reg_add(qmx, r"HKCR\Vexlo", "", "Vexlo File")
    reg_add(qmx, OPTIONS, "Show Copyright", "TRUE" if splash else "FALSE")
    reg_add(qmx, TIP, "Show on Start", "TRUE" if tip else "FALSE")
    if not tray:
        reg_add(qmx, TRAY, "Show on Start", "FALSE")


# Unowned windows of the main thread with an empty caption that are no frame:
# the input method's; Wine leaves the combos' drop-down lists and the menus
# unowned.
NOT_FRAMES = ("IME", "ComboLBox", "#32768")


def frame_candidates(run):
    """The main thread's unowned top-level windows with an empty caption
    that may be frames."""
    return [w for w in run.windows(thread_only=True)
            if w["caption"] == "" and w["owner"] == "0x0" and w["class"] not in NOT_FRAMES]


def main_frame(run, timeout=30):
    """The main frame: the one unowned top-level window of the main thread
    with an empty caption (the DDE thread's hidden frame has one too, on its
    own thread; tool tips are owned by their windows). Frames made after it
    (the app bar, a restored window) have an empty caption for a moment too,
    and come first in the window order; a snapshot holding one of those
    holds the main frame as well, so a single empty caption is the main
    frame's."""
    deadline = time.monotonic() + timeout
    while True:
        if run.tid is not None:
            empty = frame_candidates(run)
            if len(empty) == 1:
                return empty[0]
        if not run.running():
            raise ProbeError(f"process {run.pid} ended without its main frame")
        if time.monotonic() > deadline:
            raise ProbeError(f"no single main frame of process {run.pid} within {timeout} s: {run.windows()}")
        time.sleep(0.05)


WS_CAPTION = 0x00C00000
WS_BORDER = 0x00800000


def control_panel(run):
    """The control panel when it is shown, else None: a visible "Vexlo" of
    550 x 342 without a border (the splash, also "Vexlo", has a border and
    is smaller)."""
    for w in run.windows(thread_only=True):
        if w["caption"] != "Vexlo" or w["visible"] != "1" or int(w["style"], 16) & WS_BORDER:
            continue
        left, top, right, bottom = (int(v) for v in w["rect"].split(","))
        if (right - left, bottom - top) == (550, 342):
            return w
    return None


def shown(run, caption=None):
    """The captions of the process's visible top-level windows (or only
    those with caption)."""
    return [w["caption"] for w in run.windows()
            if w["visible"] == "1" and w["class"] != "IME" and caption in (None, w["caption"])]


def user_files(qmx):
    """The environment and list files beside the program: {suffix: path}
    for those that exist ("<login>_qmx.env", "<login>_qmx.lst")."""
    found = {}
    for suffix in ("env", "lst"):
        paths = glob.glob(os.path.join(qmx.folder, f"*_qmx.{suffix}"))
        if paths:
            found[suffix] = paths[0]
    return found


def until(condition, timeout=20, step=0.2):
    """Whether condition() came true within timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        if condition():
            return True
        if time.monotonic() > deadline:
            return False
        time.sleep(step)


def exit_program(qmx, run, timeout=30):
    """The Exit command to the main frame; the exit code."""
    qmx.command(main_frame(run)["hwnd"], EXIT_COMMAND)
    return run.exit_code(timeout=timeout)


def movie_manifest(resource):
    """What the build says of one of the program's movies (CONTROLSWF,
    SPLASHSWF ...): its size, frames, labels and buttons with their places."""
    with open(os.path.join(BUILD, "res", resource + ".json")) as f:
        return json.load(f)


def frame_among_windows(run):
    """The main frame's handle while the browsing windows' combos and menus
    exist (main_frame would count those too), or None while there is not
    exactly one candidate."""
    found = frame_candidates(run)
    return found[0]["hwnd"] if len(found) == 1 else None


def exit_among_windows(qmx, run, timeout=60):
    """The Exit command to the main frame found by frame_among_windows; the
    exit code (None when no single frame was found)."""
    until(lambda: frame_among_windows(run) is not None, timeout=30)
    frame = frame_among_windows(run)
    if frame is None:
        ended = "" if run.running() else f", it ended with {run.exit_code(timeout=5)}"
        print(f"note: no single main frame to send Exit to{ended}: {run.windows(thread_only=True)}", flush=True)
        return None
    qmx.command(frame, EXIT_COMMAND)
    return run.exit_code(timeout=timeout)
