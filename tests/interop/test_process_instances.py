"""qmx32 runs as one instance: a second start, interactive or not, ends
with 0 and leaves the first running; the start event lives as long as the
first, and a second start made while the first still asks its "Notice"
ends once the first's start is done. An Exit that comes while the start-up is still busy (the splash
playing, the windows being made) ends the program in order once the start
is done: exit code 0 and the files saved."""
import os
import time

from qmxinterop import Checks, ProbeError, ProgramUnderTest, program_binaries
from qmxinterop.qmx32 import (EXIT_COMMAND, IDCANCEL, START_EVENT, control_panel, exit_program, main_frame, quiet, until,
                              user_files)

checks = Checks()
check = checks.check

with ProgramUnderTest(program_binaries()) as qmx:
    quiet(qmx)
    first = qmx.start()
    frame = main_frame(first)
    check(until(lambda: control_panel(first) is not None), "the first instance shows its control panel")
    check(qmx.wait_event(START_EVENT, timeout=5) == "signalled", "the first instance's start is signalled")
    for args in ((), ("/n",), ("/c",)):
        second = qmx.start(*args)
        code = second.exit_code(timeout=30)
        check(code == 0, f"a second start {args} ends with 0, not {code}")
        check(first.running(), f"the first instance runs on after the second start {args}")
    windows = [w for w in first.windows(thread_only=True) if w["caption"] == ""]
    check(len(windows) == 1 and windows[0]["hwnd"] == frame["hwnd"], f"still one main frame: {windows}")
    check(exit_program(qmx, first) == 0, "the first instance's Exit ends it with 0")
    check(qmx.wait_event(START_EVENT, timeout=1, exists=True) == "absent", "the start event goes with it")

    # The next start is the first instance again.
    again = qmx.start()
    check(until(lambda: control_panel(again) is not None), "after the end a start is the first instance again")
    check(exit_program(qmx, again) == 0, "and ends with 0")

# A second start while the first still asks its Notice waits for the first's
# start to be done, and ends once the Notice is answered.
with ProgramUnderTest(program_binaries()) as qmx:
    first = qmx.start()
    notice = first.wait_window(caption="Notice", visible=True)
    second = qmx.start(wait_idle=None)
    time.sleep(3)
    check(second.running(), "the second start waits while the first asks")
    qmx.press(notice["hwnd"], IDCANCEL)
    answered = time.monotonic()
    code = second.exit_code(timeout=25)
    check(code == 0 and time.monotonic() - answered <= 20,
          f"after the answer the second start ends with 0 ({code}, {time.monotonic() - answered:.1f} s)")
    check(first.running() and second.windows() == [], "the first runs on")
    check(exit_program(qmx, first) == 0, "and its Exit ends it with 0")

# Exit posted as soon as the main frame exists, with and without the splash.
for splash in (False, True):
    for attempt in range(3):
        what = f"early Exit (splash {splash}, run {attempt + 1})"
        with ProgramUnderTest(program_binaries()) as qmx:
            quiet(qmx, splash=splash)
            run = qmx.start(wait_idle=None)
            try:
                frame = main_frame(run, timeout=30)
            except ProbeError as e:
                check(False, f"{what}: {e}")
                continue
            qmx.command(frame["hwnd"], EXIT_COMMAND)
            try:
                code = run.exit_code(timeout=60)
            except ProbeError as e:
                code = str(e)
            check(code == 0, f"{what}: ends with 0, not {code}")
            check(set(user_files(qmx)) == {"env", "lst"}, f"{what}: saves its files: {os.listdir(qmx.folder)}")
checks.finish()
