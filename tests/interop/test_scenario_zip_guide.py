"""A user's Zip Guide from the control panel, on a private X screen: a
click on the panel's Zip button (posted mouse messages at the button's
place in the movie), then step 1 with a folder and two files picked by
clicks in its list (one folder entered by a double click), step 2 with the
archive's name, step 3 with a password and, in "More options...", the
maximum compression and Keenpack on; Zip. The finished archive must pass
unzip -t -P, 7z t -p and zipfile, hold exactly the picked members with
their bytes, each encrypted and deflated at the highest levels, and end
with Keenpack data; the archive opens in an Explorer window when done.
Each step, the option sheet and the finished state are pictured in
build/artifacts."""
import os
import subprocess
import time
import zipfile

from qmxinterop import Checks, ProgramUnderTest, contents, program_binaries, write_tree
from qmxinterop.process import ProbeError, drawn_screenshot
from qmxinterop.qmx32 import IDOK, control_panel, exit_program, movie_manifest, quiet, until

checks = Checks()
check = checks.check

WM_COMMAND = 0x0111
WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK = 0x0200, 0x0201, 0x0202, 0x0203
MK_LBUTTON, MK_CONTROL = 0x0001, 0x0008
LB_GETCOUNT, LB_GETSELCOUNT, LB_GETITEMHEIGHT = 0x018B, 0x0190, 0x01A1
CB_GETCURSEL, CB_SETCURSEL, CBN_SELCHANGE = 0x0147, 0x014E, 1

# The guide's items.
LIST, NAME, NEXT, CANCEL, COMBO = 1054, 1055, 1051, 1071, 1027
DESTINATION, FILES, TARGET, ENCRYPT_PICTURE, KEENPACK_ICON, MORE_OPTIONS = 105, 1083, 1059, 1089, 1110, 1044
PASSWORD_EDIT = 105
LEVEL, KEENPACK, KEENPACK_LABEL = 130, 1106, 109
MAXIMUM = 4   # "None", "Low", "Normal", "High", "Maximum"
KEENPACK_TRAILER = b"QX\x02\x01"

PASSWORD = "Sc3nario pass"
TREE = {
    "ztree/docs/one.txt": b"the first document\r\n" * 300,
    "ztree/docs/sub/two.txt": b"a deeper one " * 500,
    "ztree/alpha.txt": b"alpha " * 700,
    "ztree/beta.bin": bytes(range(256)) * 40,
    "ztree/skip.txt": b"not picked",
}
# Picked in ztree: the folder docs and the files beta.bin and alpha.txt;
# relative paths, so the members are named from ztree down.
MEMBERS = {name[len("ztree/"):]: data for name, data in TREE.items() if not name.endswith("skip.txt")}


def lparam(x, y):
    return (y << 16) | x


def panel_button(argument):
    """The centre of the control panel's movie button that sends argument."""
    buttons = movie_manifest("CONTROLSWF")["buttons"]
    return next(tuple(b["centre"]) for b in buttons if b["argument"] == argument)


def click(qmx, hwnd, x, y, keys=0, double=False):
    """The messages a left click (or double click) at (x, y) of the window's
    client area sends it, keys held (MK_CONTROL)."""
    at = lparam(x, y)
    qmx.post(hwnd, WM_MOUSEMOVE, keys, at)
    qmx.post(hwnd, WM_LBUTTONDOWN, MK_LBUTTON | keys, at)
    qmx.post(hwnd, WM_LBUTTONUP, keys, at)
    if double:
        qmx.post(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON | keys, at)
        qmx.post(hwnd, WM_LBUTTONUP, keys, at)


def step(qmx, run, caption, label, timeout=20):
    """The visible window with caption whose static texts hold label."""
    found = []

    def shown():
        for w in run.windows():
            if w["caption"] == caption and w["visible"] == "1":
                try:
                    texts = [c["text"] for c in qmx.dialog(w["hwnd"])]
                except ProbeError:
                    continue
                if label is None or label in texts:
                    found.append(w)
                    return True
        return False

    if not until(shown, timeout=timeout, step=0.3):
        qmx.screenshot("scenario-zip-guide-missing")
        raise ProbeError(f"no {caption!r} showing {label!r}: {[(w['caption'], w['visible']) for w in run.windows()]}")
    return found[-1]


def text_of(qmx, hwnd, control_id):
    return qmx.control(hwnd, control_id)["text"]


def picture(qmx, name, window):
    path, _, drawn = drawn_screenshot(qmx, name, window["hwnd"])
    check(drawn, f"{name}: the picture shows the window ({path})")


class FolderList:
    """Step 1's folder list, clicked at its items' places: one column of
    items of one height (the generated folders hold few enough)."""

    def __init__(self, qmx, dialog):
        self.qmx = qmx
        self.hwnd = qmx.control(dialog, LIST)["hwnd"]
        self.height = qmx.send(self.hwnd, LB_GETITEMHEIGHT)

    def count(self):
        return self.qmx.send(self.hwnd, LB_GETCOUNT)

    def click(self, index, keys=0, double=False):
        click(self.qmx, self.hwnd, 20, index * self.height + self.height // 2, keys, double)


with ProgramUnderTest(program_binaries(), graphics="x11") as qmx:
    quiet(qmx)
    drive_c = os.path.join(qmx.prefix, "drive_c")
    write_tree(drive_c, TREE)
    archive = os.path.join(drive_c, "My Zip files", "scenario.zip")

    run = qmx.start()
    check(until(lambda: control_panel(run) is not None, timeout=30), "the control panel shows")
    panel = control_panel(run)
    time.sleep(1.5)   # the movie reaches its buttons' frame
    click(qmx, panel["hwnd"], *panel_button("COM:Zip"))

    # --- step 1: into ztree, then docs, beta.bin and alpha.txt --------------
    first = step(qmx, run, "Zip Guide", "Step 1: pick the files and folders to zip, or type masks.")
    check(text_of(qmx, first["hwnd"], NAME) == "*.*", "step 1 opens with \"*.*\"")
    check(not until(lambda: control_panel(run) is not None, timeout=1), "the guide hides the control panel")
    folders = FolderList(qmx, first["hwnd"])
    # C:'s folders in order: Program Files, Program Files (x86), ProgramData, users, windows, ztree.
    folders.click(folders.count() - 1, double=True)
    check(until(lambda: text_of(qmx, first["hwnd"], COMBO) == "ztree"), "a double click enters ztree")
    check(until(lambda: folders.count() == 4), f"ztree lists docs and three files: {folders.count()}")
    # Folders first, then the files by extension: docs, beta.bin, alpha.txt, skip.txt.
    folders.click(0)
    folders.click(1, MK_CONTROL)
    folders.click(2, MK_CONTROL)
    check(until(lambda: text_of(qmx, first["hwnd"], NAME) == "docs,  beta.bin,  alpha.txt"),
          f"the picks show in the edit: {text_of(qmx, first['hwnd'], NAME)!r}")
    check(qmx.send(folders.hwnd, LB_GETSELCOUNT) == 3, "three items are selected")
    picture(qmx, "scenario-zip-guide-step1", first)
    qmx.press(first["hwnd"], NEXT)

    # --- step 2: the name ----------------------------------------------------
    second = step(qmx, run, "Zip Guide", "Step 2: name the Zip file.")
    check(text_of(qmx, second["hwnd"], DESTINATION) == "C:\\My Zip files",
          f"step 2 makes the archive in the default zip folder: {text_of(qmx, second['hwnd'], DESTINATION)!r}")
    check(qmx.control(second["hwnd"], NEXT)["enabled"] == "0", "Next waits for a name")
    qmx.set_text(second["hwnd"], NAME, "scenario")
    check(until(lambda: qmx.control(second["hwnd"], NEXT)["enabled"] == "1"), "a name enables Next")
    picture(qmx, "scenario-zip-guide-step2", second)
    qmx.press(second["hwnd"], NEXT)

    # --- step 3: password, options, Zip ---------------------------------------
    third = step(qmx, run, "Zip Preview - Options", "These files")
    summary = text_of(qmx, third["hwnd"], FILES)
    check(all(n in summary for n in ("docs\\*.*", "beta.bin", "alpha.txt")) and "skip" not in summary,
          f"step 3 lists the picks: {summary!r}")
    check(text_of(qmx, third["hwnd"], TARGET).endswith("scenario.zip"),
          f"step 3 names the archive: {text_of(qmx, third['hwnd'], TARGET)!r}")
    qmx.press(third["hwnd"], ENCRYPT_PICTURE)
    prompt = run.wait_window(caption="Password", visible=True)
    qmx.set_text(prompt["hwnd"], PASSWORD_EDIT, PASSWORD)
    picture(qmx, "scenario-zip-guide-password", prompt)
    qmx.press(prompt["hwnd"], IDOK)
    check(until(lambda: "Password" not in [w["caption"] for w in run.windows() if w["visible"] == "1"]),
          "Encrypt closes the password prompt")

    icon_before = qmx.control(third["hwnd"], KEENPACK_ICON)["visible"]
    qmx.press(third["hwnd"], MORE_OPTIONS)
    sheet = step(qmx, run, "Vexlo", "Current operation >")
    page = qmx.control(sheet["hwnd"], LEVEL)
    page_hwnd = page["parent"]
    qmx.send(page["hwnd"], CB_SETCURSEL, MAXIMUM)
    qmx.post(page_hwnd, WM_COMMAND, (CBN_SELCHANGE << 16) | LEVEL, int(page["hwnd"], 16))
    check(until(lambda: qmx.send(page["hwnd"], CB_GETCURSEL) == MAXIMUM),
          "the compression is set to Maximum")
    # The Keenpack button switches its label each click; it ends on.
    labels = [text_of(qmx, page_hwnd, KEENPACK_LABEL)]
    for _ in range(2):
        qmx.press(page_hwnd, KEENPACK)
        until(lambda: text_of(qmx, page_hwnd, KEENPACK_LABEL) != labels[-1], timeout=5)
        labels.append(text_of(qmx, page_hwnd, KEENPACK_LABEL))
        if labels[-1] == "Use Keenpack":
            break
    check(icon_before == ("1" if labels[0] == "Use Keenpack" else "0"),
          f"step 3's Keenpack icon ({icon_before}) shows the setting it started with ({labels[0]!r})")
    check(labels[-1] == "Use Keenpack" and set(labels) == {"Use Keenpack", "Do not use Keenpack"},
          f"the Keenpack button switches Keenpack, and it is on: {labels}")
    check(text_of(qmx, page_hwnd, LEVEL) == "Maximum", f"the combo shows Maximum: {text_of(qmx, page_hwnd, LEVEL)!r}")
    picture(qmx, "scenario-zip-guide-options", sheet)
    qmx.press(sheet["hwnd"], IDOK)
    check(until(lambda: sheet["hwnd"] not in [w["hwnd"] for w in run.windows() if w["visible"] == "1"]),
          "OK closes the option sheet")
    check(until(lambda: qmx.control(third["hwnd"], KEENPACK_ICON)["visible"] == "1"),
          "step 3 shows the Keenpack icon")
    picture(qmx, "scenario-zip-guide-step3", third)
    qmx.press(third["hwnd"], NEXT)

    # --- the run and the finished state -------------------------------------
    check(until(lambda: control_panel(run) is not None, timeout=60), "the finished guide shows the control panel again")
    check(until(lambda: os.path.isfile(archive), timeout=10), f"the archive is written: {archive}")
    # "Open Zip file when done" (on by default) shows the new archive.
    opened = "Vexlo Explorer - scenario.zip"
    check(until(lambda: opened in [w["caption"] for w in run.windows() if w["visible"] == "1"], timeout=20),
          f"the finished archive opens in a window: {[w['caption'] for w in run.windows() if w['visible'] == '1']}")
    time.sleep(1)
    shot, _, drawn = drawn_screenshot(qmx, "scenario-zip-guide-finished")
    check(drawn, f"the finished state is pictured ({shot})")
    if os.path.isfile(archive):
        checks.tools_pass(archive, "the guide's archive", password=PASSWORD)
        names = subprocess.run(["unzip", "-Z1", archive], capture_output=True, text=True).stdout.split()
        check(sorted(names) == sorted(MEMBERS), f"unzip -Z1: exactly the picked members: {names}")
        got = contents(archive, password=PASSWORD, folders=False)
        check(got == MEMBERS, f"the members' bytes: {sorted(got)}")
        with zipfile.ZipFile(archive) as z:
            flags = {i.filename: i.flag_bits & 0x7 for i in z.infolist()}
        # Encrypted (bit 0), deflated at the highest levels (bit 1).
        check(set(flags.values()) == {0x3}, f"every member encrypted and deflated at the maximum: {flags}")
        with open(archive, "rb") as f:
            f.seek(-80, os.SEEK_END)
            check(f.read(4) == KEENPACK_TRAILER, "the archive ends with its Keenpack data's trailer")
    check(exit_program(qmx, run) == 0, "Exit ends the run with 0")
checks.finish()
