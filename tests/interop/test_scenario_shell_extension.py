"""The shell extension as a user meets it, with qmx32 not running: the
program registers itself at its first start; then, with no instance
left, "Extract to subfolder" from an archive's menu (an archive made by
Debian's zip) starts qmx32 through that registration, and the files
appear in the subfolder byte for byte; a right drop of files on a zip
shows the program's drop menu, and its " Zip here..." adds them: unzip
lists and tests them, their bytes are those dropped, the zip's own
members are kept. Screenshots: the drop menu and the screen at the end."""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "shellext"))
# The registration is the program's own, whatever the shell extension's tests were asked to use.
os.environ["QMX_SHELLEXT_REGISTER"] = "program"

from qmxinterop import (Checks, ProgramUnderTest, contents, files_under, fresh_scratch, tool_zip, winpath,  # noqa: E402
                        write_tree)
from qmxinterop.process import shows_a_window  # noqa: E402
from qmxinterop.qmx32 import EXIT_COMMAND, START_EVENT, until  # noqa: E402
from qmxinterop.shell import desktop_windows, first_thread_frame, listed_names, unzip_tests  # noqa: E402
from shellext_case import OPEN_COMMAND, S_OK, ZIP_DROP, ZIP_MENU, binaries, host, host_started, hresult, register  # noqa: E402

checks = Checks()
check = checks.check

TREE = {"readme.txt": b"Read me first.\r\n" * 40, "docs/guide.txt": b"chapter one\n" * 300,
        "docs/pictures/dot.bin": bytes(range(256)) * 16, "empty.dat": b""}
DROPPED = {"notes.txt": b"dropped notes\n" * 50, "table.bin": bytes(reversed(range(256))) * 9}
MENU_CLASS = "#32768"
WM_KEYDOWN, VK_DOWN, VK_RETURN = 0x0100, 0x28, 0x0D


def program_windows(qmx):
    """The visible top-level windows of the qmx32 that the extension started."""
    return [w for w in desktop_windows(qmx) if w["visible"] == "1" and w["class"] != "IME"]


def bars_drawn(qmx, window, picture):
    """The shown tool bars of a window in its picture, each as its share of
    black pixels and its commonest colour: a bar whose background is drawn
    (the light tiles) is mostly light; one left unpainted is a black strip."""
    left, top = (int(v) for v in window["rect"].split(",")[:2])
    bars = []
    for bar in qmx.dialog(window["hwnd"]):
        if bar["visible"] != "1" or bar["class"].lower() != "toolbarwindow32":
            continue
        l, t, r, b = (int(v) for v in bar["rect"].split(","))
        part = picture.crop(l - left, t - top, r - left, b - top)
        if part.width > 0 and part.height > 0:
            counts = part.colours()
            bars.append((counts.get((0, 0, 0), 0) / (part.width * part.height), max(counts, key=counts.get)))
    drawn = bool(bars) and all(black < 0.2 and min(common) >= 192 for black, common in bars)
    return drawn, bars


def drop_menu(qmx, started, timeout=30):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and started.process.poll() is None:
        menus = [w for w in program_windows(qmx) if w["class"] == MENU_CLASS]
        if menus:
            return menus[0]
        time.sleep(0.2)
    return None


with ProgramUnderTest(binaries(), folder=fresh_scratch(), graphics="x11") as qmx:
    register(qmx)
    command = (qmx.reg_values(OPEN_COMMAND) or {}).get("(Default)", ("", ""))[1]
    check(command.lower() == f'"{winpath(qmx.folder)}\\qmx32.exe" /n'.lower(),
          f"the first start registered its own open command: {command!r}")
    check(qmx.wait_event(START_EVENT, timeout=1, exists=True) == "absent", "no qmx32 is running")

    work = os.path.join(qmx.base, "work")
    source = os.path.join(work, "source")
    write_tree(source, TREE)
    archive = tool_zip(os.path.join(work, "bundle.zip"), source)

    # --- Extract to subfolder, with the program not running ---------------------------
    started_at = time.monotonic()
    run = host(qmx, "--handler", ZIP_MENU, "invoke", 1, winpath(archive))
    check(hresult(run.of("invoke")[0]["hr"]) == S_OK, f"Extract to subfolder is delivered: {run}")
    check(qmx.wait_event(START_EVENT, timeout=30, exists=True) == "present", "the command started qmx32")
    subfolder = os.path.join(work, "bundle")
    check(until(lambda: files_under(subfolder) == TREE, timeout=60),
          f"the files appear in bundle\\ byte for byte: {sorted(files_under(subfolder))}")
    check(os.path.isdir(os.path.join(subfolder, "docs", "pictures")), "with their folders")
    print(f"extract to subfolder with the start: {time.monotonic() - started_at:.1f} s")
    # Started with /n: no splash, control panel or tip in the user's way.
    check(program_windows(qmx) == [], f"the started qmx32 shows no window: {program_windows(qmx)}")

    # --- a right drop on a zip: the drop menu's " Zip here..." ---------------------------
    drops = os.path.join(work, "drops")
    write_tree(drops, DROPPED)
    target = tool_zip(os.path.join(work, "target.zip"), source)
    started = host_started(qmx, "--handler", ZIP_DROP, "drop", winpath(target), "right",
                           *(winpath(os.path.join(drops, n)) for n in DROPPED))
    menu = drop_menu(qmx, started)
    check(menu is not None, f"a right drop shows the program's drop menu: {program_windows(qmx)}")
    if menu is not None:
        path, picture = qmx.screenshot("scenario5-drop-menu", menu["hwnd"])
        check(len(picture.colours()) >= 2, f"the drop menu is drawn: {path}")
        for key in (VK_DOWN, VK_RETURN):   # " Zip here...", the menu's first item
            qmx.post(menu["hwnd"], WM_KEYDOWN, key, 0)
            time.sleep(0.3)
    run = started.finish()
    check(run.one("drop")["effect"] == "1", f"the right drop is delivered: {run}")
    # The path mode's default, "Full Path": each file under its path without the drive.
    stored = {winpath(os.path.join(drops, n)).split("\\", 1)[1].replace("\\", "/"): data for n, data in DROPPED.items()}
    wanted = sorted(set(TREE) | set(stored))
    check(until(lambda: listed_names(target) == wanted, timeout=60),
          f"unzip -l lists the zip's members and the dropped files: {listed_names(target)}, not {wanted}")
    check(unzip_tests(target), "unzip -t passes the zip")
    held = contents(target, folders=False)
    check(all(held.get(n) == data for n, data in stored.items()), "the dropped files' bytes are those dropped")
    check(all(held.get(n) == data for n, data in TREE.items()), "the zip's own members are kept byte for byte")

    # The end as the user would look at it: the zip opened in the running program.
    second = qmx.start("/e", winpath(target), exe="qmx32.exe", wait_idle=None)
    try:
        code = second.exit_code(timeout=30)
    except Exception as e:
        code = str(e)
    check(code == 0, f"a second start with /e on the zip ends with 0, not {code}")
    for w in program_windows(qmx):
        if w["class"] == "#32770":
            print("box", w, [c["text"] for c in qmx.dialog(w["hwnd"])])
    caption = "Vexlo Explorer - target.zip"
    check(until(lambda: [w for w in program_windows(qmx) if w["caption"] == caption], timeout=30),
          f"the running program shows the zip: {[(w['class'], w['caption']) for w in program_windows(qmx)]}")
    time.sleep(1)
    window = next((w for w in program_windows(qmx) if w["caption"] == caption), None)
    if window is not None:
        path, picture = qmx.screenshot("scenario5-final", window["hwnd"])
        check(shows_a_window(picture), f"the zip's Explorer window is drawn: {path}")
        drawn, bars = bars_drawn(qmx, window, picture)
        check(drawn, f"its tool bars show their light background, not black (black share, commonest colour: {bars}): {path}")
    # The drop menu is the started program's: its process's main frame takes the Exit.
    frame = first_thread_frame([w for w in desktop_windows(qmx) if menu is not None and w["pid"] == menu["pid"]])
    check(frame is not None, "the started qmx32 has its main frame")
    if frame is not None:
        qmx.command(frame["hwnd"], EXIT_COMMAND)
        check(until(lambda: qmx.wait_event(START_EVENT, timeout=1, exists=True) == "absent", timeout=30),
              f"the started qmx32 ends at its Exit: {[w['caption'] for w in program_windows(qmx)]}")
checks.finish()
