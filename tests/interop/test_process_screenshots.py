"""qmx32's start-up windows on a private X screen, each saved as a picture
in build/artifacts: the first start's "Notice", the first-run control panel
(a stand-in so far, as is the splash, not pictured), the tip of the day and the message of a refused command
line. Each picture must show more than the empty screen."""
import time

from qmxinterop import Checks, ProgramUnderTest, program_binaries
from qmxinterop.process import drawn_screenshot
from qmxinterop.qmx32 import (IDCANCEL, IDOK, TIP, control_panel, exit_program, main_frame, quiet, reg_add,
                              until)

checks = Checks()
check = checks.check


def picture(qmx, name, window):
    """The window's place on the screen as build/artifacts/<name>.png; it
    must hold more than one colour (a drawn window, not a blank)."""
    path, _, drawn = drawn_screenshot(qmx, name, window["hwnd"])
    check(drawn, f"{name}: the picture shows the window ({path})")


with ProgramUnderTest(program_binaries(), graphics="x11") as qmx:
    run = qmx.start()
    notice = run.wait_window(caption="Notice", visible=True)
    picture(qmx, "qmx32-notice", notice)
    qmx.press(notice["hwnd"], IDCANCEL)
    check(until(lambda: control_panel(run) is not None, timeout=30), "the control panel follows the splash")
    time.sleep(1)
    picture(qmx, "qmx32-control-panel", control_panel(run))
    qmx.screenshot("qmx32-first-run")
    check(exit_program(qmx, run) == 0, "the first start ends with 0")

    quiet(qmx)
    reg_add(qmx, TIP, "Show on Start", "TRUE")
    run = qmx.start()
    tip = run.wait_window(caption="Tip of the Day", visible=True, timeout=40)
    picture(qmx, "qmx32-tip-of-the-day", tip)
    qmx.press(tip["hwnd"], IDOK)
    check(exit_program(qmx, run) == 0, "the start with the tip ends with 0")

    reg_add(qmx, TIP, "Show on Start", "FALSE")
    run = qmx.start("bogus")
    box = run.wait_window(caption="Vexlo  - Error", visible=True, timeout=30)
    picture(qmx, "qmx32-refused-line", box)
    qmx.press(box["hwnd"], IDOK)
    check(run.exit_code(timeout=30) == 0, "the refused line ends with 0")
checks.finish()
