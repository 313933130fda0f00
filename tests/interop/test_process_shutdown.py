"""How qmx32 ends. Closing the main frame while the control panel is shown
leaves the program running, unsaved; Exit saves and ends it. The end of a
Windows session leaves a RunOnce line and the "Open Views" key for the
next start, and the close that follows ends the program whatever is shown;
a cancelled end of session changes nothing; an Exit removes the restart
state again."""
import time

from qmxinterop import Checks, ProgramUnderTest, program_binaries, winpath
from qmxinterop.process import WM_CLOSE, WM_ENDSESSION
from qmxinterop.qmx32 import (OPEN_VIEWS, RUN_ONCE, control_panel, exit_program, main_frame, quiet, until,
                              user_files)

checks = Checks()
check = checks.check


def run_once(qmx):
    return (qmx.reg_values(RUN_ONCE) or {}).get("Vexlo")


with ProgramUnderTest(program_binaries()) as qmx:
    quiet(qmx)
    exe = winpath(qmx.exe)

    # A close with the control panel shown: the program lives on in it.
    run = qmx.start()
    frame = main_frame(run)
    check(until(lambda: control_panel(run) is not None), "the control panel is shown")
    qmx.post(frame["hwnd"], WM_CLOSE)
    time.sleep(2)
    check(run.running() and control_panel(run) is not None, "a close leaves the program in its control panel")
    check(user_files(qmx) == {}, f"and saves nothing yet: {user_files(qmx)}")
    check(exit_program(qmx, run) == 0, "Exit ends it with 0")
    check(set(user_files(qmx)) == {"env", "lst"}, f"Exit saves the files: {user_files(qmx)}")

    # A cancelled end of session: nothing left for a restart, the close as before.
    run = qmx.start()
    frame = main_frame(run)
    check(until(lambda: control_panel(run) is not None), "the control panel is shown again")
    qmx.send(frame["hwnd"], WM_ENDSESSION, 0, 0)
    check(run_once(qmx) is None and qmx.reg_values(OPEN_VIEWS) is None, "a cancelled end of session writes nothing")
    qmx.post(frame["hwnd"], WM_CLOSE)
    time.sleep(2)
    check(run.running(), "after a cancelled end of session a close still leaves the program running")

    # The session ends: the restart state, then a close that ends it all.
    qmx.send(frame["hwnd"], WM_ENDSESSION, 1, 0)
    check(run_once(qmx) == ("REG_SZ", f'"{exe}" /s'), f"RunOnce starts the program again: {run_once(qmx)}")
    check(qmx.reg_values(OPEN_VIEWS) is not None, "the \"Open Views\" key is written")
    qmx.post(frame["hwnd"], WM_CLOSE)
    code = run.exit_code(timeout=30)
    check(code == 0, f"the close after the end of session ends the program with 0, not {code}")
    check(run_once(qmx) is not None, "the restart state stays for the next start")

    # The next run's Exit removes it.
    run = qmx.start()
    check(exit_program(qmx, run) == 0, "the next run's Exit ends it with 0")
    check(run_once(qmx) is None and qmx.reg_values(OPEN_VIEWS) is None,
          f"Exit removes the restart state: {run_once(qmx)}, {qmx.reg_values(OPEN_VIEWS)}")
checks.finish()
