"""The window switches of an interactive first start: "/v" shows the main
frame with a Navigator window (on "c:\\" without a path), "/e" an Explorer
window on the path, "/c" on a folder the control panel; none of them is
refused with "Invalid Command Line -". A zip path as the whole line is a
browser download, moved into the download folder."""
import os

from qmxinterop import Checks, ProgramUnderTest, program_binaries, python_zip, winpath
from qmxinterop.qmx32 import EXIT_COMMAND, control_panel, quiet, reg_add, shown, until

BROWSER = r"HKCU\Software\Corvane\Vexlo\Browser"

checks = Checks()
check = checks.check

with ProgramUnderTest(program_binaries()) as qmx:
    quiet(qmx)
    folder = qmx.path("folder")
    os.makedirs(folder)
    archive = python_zip(qmx.path("a.zip"), {"a.txt": b"alpha"})

    def frame_of(run):
        """The main frame once the start is done: the main thread's window
        with an empty caption, not counting its tool tips and the folder
        combos' drop-down lists."""
        for w in run.windows(thread_only=True):
            if w["caption"] == "" and w["class"] not in ("IME", "tooltips_class32", "ComboLBox"):
                return w
        return None

    def start(*args):
        run = qmx.start(*args)
        frame = frame_of(run)
        check(not until(lambda: "Vexlo  - Error" in shown(run), timeout=3), f"{args}: not refused: {shown(run)}")
        return run, frame

    def close(run):
        qmx.command(frame_of(run)["hwnd"], EXIT_COMMAND)
        return run.exit_code(timeout=30)

    for args in (("/v",), ("/V", winpath(folder))):
        run, frame = start(*args)
        visible = [w for w in run.windows(thread_only=True) if w["hwnd"] == frame["hwnd"]]
        check(visible and visible[0]["visible"] == "1", f"{args}: the main frame is shown: {shown(run)}")
        check(close(run) == 0, f"{args}: Exit ends it with 0")

    for args in (("/e", winpath(folder)), ("/e", winpath(archive))):
        run, frame = start(*args)
        check(until(lambda: shown(run) != [], timeout=10), f"{args}: a window is shown")
        check(control_panel(run) is None, f"{args}: not the control panel: {shown(run)}")
        check(close(run) == 0, f"{args}: Exit ends it with 0")

    run, frame = start("/c", winpath(folder))
    check(until(lambda: control_panel(run) is not None, timeout=10), f"/c folder: the control panel: {shown(run)}")
    check(close(run) == 0, "/c: Exit ends it with 0")

    # A zip path as the whole line of a first start is a download wherever
    # it lies: moved into the download folder, and the start goes on.
    downloads = qmx.path("downloads")
    os.makedirs(downloads)
    reg_add(qmx, BROWSER, "Move", "TRUE")
    reg_add(qmx, BROWSER, "Download Folder", winpath(downloads))
    got = python_zip(qmx.path("got[1].zip"), {"g.txt": b"got"})
    run = qmx.start(winpath(got))
    check(until(lambda: os.path.isfile(os.path.join(downloads, "got.zip")), timeout=20) and not os.path.exists(got),
          f"first start download: moved: {os.listdir(downloads)}")
    check(until(lambda: frame_of(run) is not None) and close(run) == 0, "first start download: Exit ends it with 0")
checks.finish()
