"""The Zip List bar across runs of qmx32: an Exit leaves its state in the
registry as the 48-byte binary "State"; a state stored before a start
(docked right, 200 wide, no auto-hide) is where the bar stands once shown,
and that first showing offers the scan of the empty list ("Skip" answers)."""
import struct

from qmxinterop import Checks, ProgramUnderTest, program_binaries
from qmxinterop.qmx32 import exit_program, main_frame, quiet, reg_add, until

checks = Checks()
check = checks.check
KEY = r"HKCU\Software\Corvane\Vexlo\ZipBar"
BAR_STYLE = "0x86440000"
SHOW_BAR = 33011
SKIP = 2
WS_VISIBLE, WS_DISABLED = 0x10000000, 0x08000000


def stored_state(qmx):
    values = qmx.reg_values(KEY) or {}
    return values.get("State")


def bar(run):
    bars = [w for w in run.windows(thread_only=True)
            if int(w["style"], 16) & ~(WS_VISIBLE | WS_DISABLED) == int(BAR_STYLE, 16)]
    return bars[0] if len(bars) == 1 else None


with ProgramUnderTest(program_binaries()) as qmx:
    quiet(qmx)
    run = qmx.start()
    main_frame(run)
    check(exit_program(qmx, run) == 0, "Exit ends the first run with 0")
    state = stored_state(qmx)
    check(state is not None and state[0] == "REG_BINARY", f"the bar's State is binary: {state}")
    if state is not None:
        data = bytes.fromhex(state[1].replace(" ", ""))
        check(len(data) == 48 and data[:4] == b"\x30\x00\x00\x00",
              f"48 bytes beginning 30 00 00 00: {state[1]}")

    # Docked right, no auto-hide, always on top, 200 wide at the right edge.
    record = struct.pack("<IiII4i4i", 48, 2, 0, 1, 160, 50, 200, 50, 100, 100, 325, 400)
    reg_add(qmx, KEY, "State", record.hex(), kind="REG_BINARY")
    run = qmx.start()
    main_frame(run)
    window = bar(run)
    check(window is not None, f"the bar exists: {run.windows(thread_only=True)}")
    if window is not None:
        qmx.command(window["hwnd"], SHOW_BAR)
        prompt = run.wait_window(caption="Vaz Evedudavi", cls="#32770", visible=True, main_thread=True)
        check(prompt is not None, "the first showing offers the scan of the empty list")
        if prompt is not None:
            qmx.command(prompt["hwnd"], SKIP)
        shown = until(lambda: (bar(run) or {}).get("visible") == "1")
        check(shown, "the bar is shown")
        rect = [int(v) for v in (bar(run) or window)["rect"].split(",")]
        check(rect[2] - rect[0] == 200, f"it stands 200 wide: {rect}")
        check(rect[0] > 500, f"at the right edge: {rect}")
    check(exit_program(qmx, run) == 0, "Exit ends the second run with 0")

checks.finish()
