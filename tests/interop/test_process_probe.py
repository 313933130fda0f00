"""The process harness over the trivial window (bench/trivial_window.cpp):
a program started through the probe outlives it, its windows, controls and
event are seen from outside, it is moved, presses, texts and messages reach
it, its exit code comes back within a bound (or it is killed), and under
Xvfb the screenshot shows it. Every process and the screen end with the harness."""
import os
import struct
import time
import zlib

from qmxinterop import TRIVIAL_WINDOW, Checks, ProbeError, ProgramUnderTest, fresh_scratch
from qmxinterop.process import WM_CLOSE, parse_line

checks = Checks()
check = checks.check
scratch = fresh_scratch()
CAPTION = "Trivial Window"
FILL = (40, 90, 160)   # the trivial window's client colour


def soon(condition, timeout=5):
    """Whether condition() holds within timeout seconds: posted messages
    reach the program in their own time."""
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.05)
    return True


# The line format against hand-written lines: every escape comes back.
for line, expected in [
    ('hwnd=0x1f caption="a \\"b\\" c" visible=1', {"hwnd": "0x1f", "caption": 'a "b" c', "visible": "1"}),
    ('text="C:\\\\temp\\ttab\\r\\nnext" checked=-', {"text": "C:\\temp\ttab\r\nnext", "checked": "-"}),
    ('text="\\x00\\x1f\xe9" id=7', {"text": "\x00\x1f\xe9", "id": "7"}),
    ('caption="" class="IME"', {"caption": "", "class": "IME"}),
]:
    check(parse_line(line) == expected, f"parse_line({line!r}) = {parse_line(line)}")

# --- the null driver: windows, controls, messages and ends ---------------------
null = ProgramUnderTest([TRIVIAL_WINDOW], folder=os.path.join(scratch, "null"))
holders = []
try:
    code, text = null.reg_query(r"HKCU\Software\Wine\Drivers")
    check(code == 0 and null.reg_values(r"HKCU\Software\Wine\Drivers").get("Graphics") == ("REG_SZ", "null"),
          f"reg query of the prefix's driver: {code} {text!r}")
    check(null.reg_values(r"HKCU\Software\Qmx32ProbeNoSuchKey") is None, "an absent key reads as None")

    event = "qmxprobe-self-test"
    check(null.wait_event(event, timeout=0) == "absent", "the event is absent before the start")
    run = null.start("/controls", "/event", event)
    holders.append(run.holder)
    check(run.idle_ms is not None and run.idle_ms > 0, f"input idle is timed: {run.idle_ms}")
    check(null.wait_event(event, timeout=10) == "signalled", "the event the program sets is seen")
    check(null.wait_event(event, timeout=1, exists=True) == "present", "the event is present")
    check(null.wait_event("qmxprobe-no-such-event", timeout=0.3, exists=True) == "absent",
          "an event that never comes is absent once the bound has passed")

    windows = run.windows(thread_only=True)
    mine = [w for w in windows if w["caption"] == CAPTION]
    check(len(mine) == 1 and mine[0]["class"] == "QmxTrivialWindow" and mine[0]["visible"] == "1"
          and mine[0]["enabled"] == "1" and mine[0]["rect"] == "60,60,420,300" and mine[0]["owner"] == "0x0",
          f"the main thread's windows: {windows}")
    window = run.wait_window(caption=CAPTION, visible=True, main_thread=True)
    hwnd = window["hwnd"]
    check(window["pid"] == str(run.pid) and window["tid"] == str(run.tid), f"wait-window: {window}")
    check(run.wait_window(caption_has="rivial Win")["hwnd"] == hwnd, "a caption found by a part of it")
    try:
        run.wait_window(caption="Trivial", timeout=0.3)
        check(False, "an exact caption matched a part")
    except ProbeError as e:
        check(CAPTION in str(e), f"the failure names the windows there are: {e}")

    # Each control as the program made it; texts with quotes, tabs,
    # backslashes and line ends come through whole.
    expected = [
        (101, "Button", "Done", "-", "1"),
        (102, "Button", "Keep", "0", "1"),
        (103, "Edit", 'say "hi"\tto C:\\temp', "-", "1"),
        (104, "Static", "two\r\nlines", "-", "1"),
        (105, "Button", "Never", "-", "0"),
    ]
    controls = [(int(c["id"]), c["class"], c["text"], c["checked"], c["enabled"]) for c in null.dialog(hwnd)]
    check(controls == expected, f"dialog: {controls}")

    check(null.send(hwnd, 0x8000, 40, 2) == 42, "a sent message's answer comes back")
    null.set_text(hwnd, 103, 'new "text"')
    check(null.control(hwnd, 103)["text"] == 'new "text"', "set-text reaches the edit")
    null.move(hwnd, 100, 80, 300, 200)
    check(soon(lambda: run.wait_window(caption=CAPTION)["rect"] == "100,80,400,280"),
          f"move places and sizes the window: {run.wait_window(caption=CAPTION)}")
    null.press(hwnd, 102)
    check(soon(lambda: null.control(hwnd, 102)["checked"] == "1"), "a pressed check box is checked")
    for as_command in (False, True):
        try:
            null.press(hwnd, 105, as_command=as_command)
            check(False, "a disabled button was pressed")
        except ProbeError as e:
            check("pressed=disabled" in str(e), f"a disabled button is refused: {e}")
    check(run.running(), "the program runs before Done")
    null.press(hwnd, 101)
    check(run.exit_code(timeout=10) == 3, "Done with Keep checked ends with 3")
    check(not run.running(), "the ended program no longer runs")
    began = time.monotonic()
    try:
        run.wait_window(caption=CAPTION, timeout=30)
        check(False, "an ended program's window was found")
    except ProbeError as e:
        check("ended" in str(e) and time.monotonic() - began < 10, f"a wait on an ended program stops: {e}")

    # WM_CLOSE ends it with 0.
    run = null.start()
    holders.append(run.holder)
    null.post(run.wait_window(caption=CAPTION)["hwnd"], WM_CLOSE)
    check(run.exit_code(timeout=10) == 0, "WM_CLOSE ends it with 0")

    # A command posted as a menu choice would be: Done with Keep unchecked.
    run = null.start()
    holders.append(run.holder)
    null.command(run.wait_window(caption=CAPTION)["hwnd"], 101)
    check(run.exit_code(timeout=10) == 2, "the Done command ends it with 2")

    # A message box, the modal window tests meet most: its text and buttons
    # read, its answer pressed.
    run = null.start("/ask")
    holders.append(run.holder)
    box = run.wait_window(caption="Question", visible=True)
    shown = {(c["class"], c["text"]) for c in null.dialog(box["hwnd"]) if c["visible"] == "1"}
    check({("Static", "Make it so?"), ("Button", "&Yes"), ("Button", "&No")} <= shown, f"the message box: {shown}")
    null.press(box["hwnd"], 7)
    check(run.exit_code(timeout=10) == 7, "No pressed in the message box is its answer")

    # Started by a probe that ends at once, it lives on after the probe.
    started = null.probe("start", "--wait-idle", 20000, "trivial_window.exe")
    pid = int(started.first["pid"])
    check(started.ok and null.probe("wait-exit", pid, 300).first.get("exit") == "timeout",
          f"the program outlives the probe that started it: {started}")
    hwnd = null.probe("wait-window", pid, "--caption", CAPTION, 5000).first["hwnd"]
    # Its use of the system: handles and memory, read from outside.
    usage = null.usage(pid)
    check(usage["handles"] > 0 and usage["private"] > 0 and usage["working_set"] > 0, f"usage reads it: {usage}")
    check(null.probe("usage", 999999).first.get("usage") == "absent", "usage of an unknown process is absent")
    listed = null.probe("usage", pid, "--handles")
    kinds = [r["kind"] for r in listed.records if "handle" in r]
    check(listed.ok and len(kinds) == int(listed.records[-1]["handles"]) and "Key" in kinds,
          f"usage --handles lists each handle with its kind: {listed}")
    ended = null.probe("post", hwnd, WM_CLOSE, 0, 0, "--wait-exit", 10000)
    check(ended.ok and ended.records[-1]["exit"] == "0" and float(ended.records[-1]["end_ms"]) >= 0,
          f"post --wait-exit times the end: {ended}")
    check(null.probe("wait-exit", 999999, 100).first.get("exit") == "absent", "an unknown process is absent")

    # A program that does not end within the bound is killed and the test told.
    run = null.start()
    holders.append(run.holder)
    try:
        run.exit_code(timeout=0.5)
        check(False, "a program left running passed its bound")
    except ProbeError as e:
        check("did not end" in str(e), f"the bound's failure: {e}")
    check(run.exit_code(timeout=10) == 1, "the killed program ends with 1")

    bad = None
    try:
        null.probe("post", "not-a-window", WM_CLOSE, 0, 0)
    except ProbeError as e:
        bad = str(e)
    check(bad is not None and "bad probe command line" in bad, "a bad probe command line is an error")
finally:
    null.close()
check(all(h.poll() is not None for h in holders), "every holding probe ended with the prefix")

# --- x11 on a private screen: the screenshot shows the window -----------------------
x11 = ProgramUnderTest([TRIVIAL_WINDOW], folder=os.path.join(scratch, "x11"), graphics="x11")
try:
    check(x11.reg_values(r"HKCU\Software\Wine\Drivers").get("Graphics") == ("REG_SZ", "x11")
          and x11.reg_values(r"HKCU\Software\Wine\X11 Driver").get("Decorated") == ("REG_SZ", "N"),
          "the x11 prefix names the x11 driver, which draws the frames")
    run = x11.start()
    window = run.wait_window(caption=CAPTION, visible=True)
    shots = []
    soon(lambda: shots.append(x11.screenshot("probe-trivial-window")) or FILL in shots[-1][1].colours(), 10)
    path, screen = shots[-1]
    counts = screen.colours()
    check(screen.width == 1024 and screen.height == 768, f"the whole screen: {screen.width}x{screen.height}")
    check(len(counts) >= 2 and counts.get(FILL, 0) > 200 * 100,
          f"the screen shows the window's colour: {counts.get(FILL, 0)} pixels, {len(counts)} colours")
    with open(path, "rb") as f:
        png = f.read()
    width, height = struct.unpack_from(">II", png, 16)
    idat = png.index(b"IDAT")
    length, = struct.unpack_from(">I", png, idat - 4)
    raw = zlib.decompress(png[idat + 4: idat + 4 + length])
    check(png[:8] == b"\x89PNG\r\n\x1a\n" and (width, height) == (1024, 768) and len(raw) == (1024 * 3 + 1) * 768
          and raw.count(bytes(FILL)) > 200 * 100,
          f"{path} is a PNG of the screen")

    left, top, right, bottom = map(int, window["rect"].split(","))
    _, shot = x11.screenshot("probe-trivial-window-only", window["hwnd"])
    inside = shot.colours().get(FILL, 0)
    check((shot.width, shot.height) == (right - left, bottom - top) and inside > shot.width * shot.height // 2,
          f"the window's own picture: {shot.width}x{shot.height}, {inside} pixels of its colour")
    x11.post(window["hwnd"], WM_CLOSE)
    check(run.exit_code(timeout=10) == 0, "under x11 WM_CLOSE ends it with 0")
finally:
    x11.close()
check(x11.display.process.poll() is not None, "the private screen ended with the harness")
checks.finish()
