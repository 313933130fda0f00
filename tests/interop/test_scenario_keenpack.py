"""Keenpack archives made by the program's own zip job over a source tree,
brought up to date through the Keenpack guide as a user would, after one
source file changed and one was added. The prefix has drives of its own:
T: holds the tree and the archives, S: the pictures, Z: is the host's
root as usual. "Keenpack Guide - <archive>" counts the changed, new and
unchanged files; its "Update" runs the zip. Then unzip -t, 7z t and
zipfile pass, and a second look finds the archive up to date.

- kp.zip through the main frame's Keenpack command: in "Keenpack Update /
  Refresh" double clicks go to "T drive" and "archives", a click picks
  kp.zip and "Next >>" opens the guide, with "<< Back" shown;
- editions.zip from an Explorer window that "/e" opens on the archives'
  folder: Home selects it and the view's Keenpack "Properties..." command
  opens the guide, without "<< Back".

With "Keep old file editions" off (the default), kp.zip's changed member
is replaced: the archive holds exactly the new contents. With it on (in
the environment file: the option sheet does not show it), over
editions.zip, made recording it too, the changed member's new data is
written and its old data stays as an older edition of the same name,
after it."""
import os
import shutil
import time
import zipfile

from qmxinterop import Checks, ProgramUnderTest, contents, date_ahead, drive, program_binaries, winpath, write_tree
from qmxinterop.drives import own_drives
from qmxinterop.process import ARTIFACTS
from qmxinterop.qmx32 import exit_among_windows, main_frame, quiet, until, user_files
from qmxinterop.settings import Settings, environment_file

checks = Checks()
check = checks.check

WM_KEYDOWN, WM_KEYUP = 0x0100, 0x0101
WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, MK_LBUTTON = 0x0201, 0x0202, 0x0203, 0x0001
LB_GETITEMHEIGHT = 0x01A1
VK_HOME = 0x24
KEENPACK_UPDATE_DIALOG = 32816
FOLDER_COMBO, FOLDER_LIST, NAME, NEXT, BACK = 1027, 1054, 1055, 1051, 1050
PANE_ID = 0xE900
KEENPACK_PROPERTIES = 33007
UPDATE, CHANGED, NEW, UNCHANGED = 1104, 105, 112, 1107

OLD = {"kp/a.txt": b"alpha " * 400, "kp/b.txt": b"beta " * 400, "kp/docs/d.txt": b"delta " * 300}
CHANGED_A = b"alpha changed " * 400
ADDED = {"kp/docs/e.txt": b"epsilon " * 300}


def members(archive):
    try:
        return contents(archive, folders=False)
    except (zipfile.BadZipFile, OSError, KeyError):
        return None


def entries(archive):
    """Every file entry in the archive's order: (name, bytes)."""
    with zipfile.ZipFile(archive) as z:
        return [(i.filename, z.read(i)) for i in z.infolist() if not i.filename.endswith("/")]


def files_view(qmx, window):
    children = qmx.dialog(window["hwnd"])
    frames = {c["hwnd"] for c in children if c["text"] == "Vexlo"}
    found = [c for c in children if c["parent"] in frames and int(c["id"]) == PANE_ID and c["visible"] == "1"]
    return found[0] if found else None


def explorer_on(qmx, folder):
    """A start with "/e folder": the run and its Explorer window's file list."""
    run = qmx.start("/e", qmx.dos_path(folder))
    explorer = run.wait_window(caption_has="Vexlo Explorer", visible=True, timeout=40)
    qmx.move(explorer["hwnd"], 20, 20, 700, 480)
    files = files_view(qmx, explorer)
    check(files is not None, "the Explorer on the archives' folder shows its file list")
    return run, files


def pick_in_update_dialog(qmx, run, steps):
    """"Keenpack Update / Refresh" from the main frame's command; steps:
    (row, double click, what the folder combo or the name edit then shows).
    The dialog, or None when a step did not show what it should."""
    qmx.command(main_frame(run)["hwnd"], KEENPACK_UPDATE_DIALOG)
    dialog = run.wait_window(caption="Keenpack Update / Refresh", visible=True, timeout=30)
    listbox = qmx.control(dialog["hwnd"], FOLDER_LIST)["hwnd"]
    height = qmx.send(listbox, LB_GETITEMHEIGHT)
    for row, double, shows in steps:
        at = (row * height + height // 2) << 16 | 20
        qmx.post(listbox, WM_LBUTTONDOWN, MK_LBUTTON, at)
        qmx.post(listbox, WM_LBUTTONUP, 0, at)
        if double:
            qmx.post(listbox, WM_LBUTTONDBLCLK, MK_LBUTTON, at)
            qmx.post(listbox, WM_LBUTTONUP, 0, at)
        shown = {}

        def came():
            shown.update(combo=qmx.control(dialog["hwnd"], FOLDER_COMBO)["text"],
                         name=qmx.control(dialog["hwnd"], NAME)["text"])
            return shown["combo" if double else "name"] == shows

        if not check(until(came, timeout=15), f"row {row} of the list {'opens' if double else 'picks'} {shows}: {shown}"):
            return None
    return dialog


def run_guide(qmx, run, name, back):
    """The shown guide on the archive name: checks its counts, presses
    "Update" and waits for the guide to end."""
    guide = run.wait_window(caption="Keenpack Guide - " + name, visible=True, timeout=30)
    time.sleep(1)
    qmx.screenshot(f"qmx32-scenario-keenpack-guide-{name[:-4]}", guide["hwnd"])
    shown = {int(c["id"]): c for c in qmx.dialog(guide["hwnd"])}
    lines = [shown[i]["text"] for i in (CHANGED, NEW, UNCHANGED)]
    check(lines == ["   2,400   bytes in   1  files", "   2,400   bytes in   1  files", "   3,800   bytes in   2  files"],
          f"{name}: the guide counts 1 changed, 1 new and 2 unchanged files: {lines}")
    check(shown[UPDATE]["enabled"] == "1" and shown[UPDATE]["visible"] == "1", f"{name}: its Update is offered")
    check(shown[BACK]["visible"] == ("1" if back else "0"),
          f"{name}: \"<< Back\" is {'shown after the picking step' if back else 'hidden started from a view'}")
    qmx.press(guide["hwnd"], UPDATE)
    check(until(lambda: guide["hwnd"] not in [w["hwnd"] for w in run.windows()], timeout=60),
          f"{name}: the guide ends with the run")


def update_from_view(qmx, run, files, name):
    """Home selects the archive; the view's Keenpack "Properties..." opens
    its guide, which runs the update."""
    # Posted to the same window, the key is handled before the command,
    # which works on the selected archive.
    qmx.post(files["hwnd"], WM_KEYDOWN, VK_HOME, 1)
    qmx.post(files["hwnd"], WM_KEYUP, VK_HOME, 0xC0000001)
    qmx.command(files["hwnd"], KEENPACK_PROPERTIES)
    run_guide(qmx, run, name, back=False)


with ProgramUnderTest(program_binaries(), graphics="x11") as qmx:
    data = os.path.join(qmx.base, "data")
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    # Before anything runs in the prefix. Z: stays the host's root: the
    # archives record their source folders as qmxdrive named them; the
    # pictures go through S:.
    os.makedirs(ARTIFACTS, exist_ok=True)
    own_drives(qmx, {"t": data, "z": "/", "s": ARTIFACTS})
    quiet(qmx)
    write_tree(os.path.join(data, "src"), OLD)
    source = os.path.join(data, "src", "kp")
    folder = os.path.join(data, "archives")
    os.makedirs(folder)
    plain = os.path.join(folder, "kp.zip")
    editions = os.path.join(folder, "editions.zip")
    for archive, keep in ((plain, "off"), (editions, "on")):
        made = drive("zip", winpath(archive), "--keenpack", "on", "--keep-old", keep, winpath(source))
        check(made.result == (0, "Zip Complete!"), f"{archive}: made with Keenpack data: {made.lines}")
        check(members(archive) == OLD, f"{archive}: it holds the tree: {members(archive) and sorted(members(archive))}")

    # One file changed (dated ahead so that its member counts as older), one added.
    a = os.path.join(source, "a.txt")
    with open(a, "wb") as f:
        f.write(CHANGED_A)
    date_ahead(a, 10)
    write_tree(os.path.join(data, "src"), ADDED)
    want = dict(OLD, **ADDED, **{"kp/a.txt": CHANGED_A})

    # My Computer lists C:, S:, T:, Z: and Vaz Evedudavi; T: "archives" and
    # "src"; the archives' folder editions.zip and kp.zip.
    run = qmx.start()
    dialog = pick_in_update_dialog(qmx, run, [(2, True, "T drive"), (0, True, "archives"), (1, False, "kp.zip")])
    if dialog is not None:
        qmx.screenshot("qmx32-scenario-keenpack-update-dialog", dialog["hwnd"])
        qmx.press(dialog["hwnd"], NEXT)
        run_guide(qmx, run, "kp.zip", back=True)
        check(until(lambda: dialog["hwnd"] not in [w["hwnd"] for w in run.windows()], timeout=30),
              "the update dialog ends with the guide's run")
        check(until(lambda: members(plain) == want, timeout=60),
              f"kp.zip: Update writes the new contents: {members(plain) and sorted(members(plain))}")
        time.sleep(1)
        names = [n for n, _ in entries(plain)]
        check(sorted(names) == sorted(want), f"kp.zip: no old edition stays: {names}")
    check(exit_among_windows(qmx, run) == 0, "Exit ends the program with 0")
    environment = user_files(qmx).get("env")
    check(environment is not None, "the run wrote its environment file")
    if environment is not None:
        with open(environment, "wb") as f:
            f.write(environment_file(Settings(keep_old_editions=1)))
    run, files = explorer_on(qmx, folder)
    if files is not None:
        update_from_view(qmx, run, files, "editions.zip")
        expected = sorted(list(want.items()) + [("kp/a.txt", OLD["kp/a.txt"])])
        check(until(lambda: sorted(entries(editions)) == expected, timeout=60),
              f"editions.zip: the new contents and a.txt's old edition: {[n for n, _ in entries(editions)]}")
        time.sleep(1)
        order = [data for name, data in entries(editions) if name == "kp/a.txt"]
        check(order == [CHANGED_A, OLD["kp/a.txt"]], f"editions.zip: a.txt's new data comes before its old edition")
        qmx.screenshot("qmx32-scenario-keenpack-done")
    for archive in (plain, editions):
        checks.tools_pass(archive, f"{os.path.basename(archive)} updated")
        again = drive("keenpack", "update", winpath(archive))
        check(again.result == (0, "All files are up to date!"),
              f"{os.path.basename(archive)}: qmxdrive then finds it up to date: {again.lines}")
    check(exit_among_windows(qmx, run) == 0, "Exit ends the program with 0")
checks.finish()
