"""qmx32's command line at its start. "/n" and "/s" start it without its
face: no "Notice", no shell registration, no window shown, and Exit ends
it with its files saved. An interactive start with a line it does not take
(a path without a switch, a switch it does not know) says so ("Invalid
Command Line -" and the line) and, with nothing else shown, ends in order
once the message is answered."""
from qmxinterop import Checks, ProgramUnderTest, program_binaries
from qmxinterop.qmx32 import IDOK, exit_program, main_frame, quiet, shown, until, user_files

checks = Checks()
check = checks.check

for switch in ("/n", "/s", "/N"):
    with ProgramUnderTest(program_binaries()) as qmx:
        run = qmx.start(switch)
        main_frame(run)
        check(until(lambda: qmx.wait_event("Corvane_QMXDDE", timeout=1) == "signalled"),
              f"{switch}: the start is done")
        windows = shown(run)
        check(windows == [], f"{switch}: no window is shown: {windows}")
        check(qmx.reg_values(r"HKCR\Vexlo") is None and qmx.reg_values(r"HKCR\.zip") is None,
              f"{switch}: no shell registration and no question")
        code = exit_program(qmx, run)
        check(code == 0, f"{switch}: Exit ends it with 0, not {code}")
        check(set(user_files(qmx)) == {"env", "lst"}, f"{switch}: the files are saved")

with ProgramUnderTest(program_binaries()) as qmx:
    quiet(qmx)
    for line in ("C:\\some file.txt", "/x C:\\Zips"):
        run = qmx.start(*line.split(" "))
        box = run.wait_window(caption="Vexlo  - Error", visible=True, timeout=30)
        texts = [c["text"] for c in qmx.dialog(box["hwnd"])]
        message = next((t for t in texts if t.startswith("Invalid Command Line -")), "")
        check(message == f"Invalid Command Line -\n\n{line}\n\nSee help topic - \"Command line operation\"         ",
              f"{line!r}: the message: {texts}")
        check([w for w in shown(run) if w != "Vexlo  - Error"] == [], f"{line!r}: nothing else is shown: {shown(run)}")
        qmx.press(box["hwnd"], IDOK)
        code = run.exit_code(timeout=30)
        check(code == 0, f"{line!r}: answered, the program ends with 0, not {code}")
checks.finish()
