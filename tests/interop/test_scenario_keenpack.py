"""Keenpack archives made by the program's own zip job over a source tree,
brought up to date through the Keenpack guide as a user would: one source
file changed and one added; "/e" opens an Explorer window on the archives'
folder, a key selects an archive and the view's Keenpack "Properties..."
command opens "Keenpack Guide - <archive>", whose lines count the changed,
new and unchanged files; its "Update" runs the zip. Then unzip -t, 7z t
and zipfile pass, and a second look finds the archive up to date.

- with "Keep old file editions" off (the default), kp.zip's changed member
  is replaced: the archive holds exactly the new contents;
- with it on (in the environment file: the option sheet does not show it),
  over editions.zip, made recording it too, the changed member's new data
  is written and its old data stays as an older edition of the same name,
  after it."""
import os
import shutil
import time
import zipfile

from qmxinterop import Checks, ProgramUnderTest, contents, date_ahead, drive, program_binaries, winpath, write_tree
from qmxinterop.qmx32 import exit_among_windows, quiet, until, user_files
from qmxinterop.settings import Settings, environment_file

checks = Checks()
check = checks.check

WM_KEYDOWN, WM_KEYUP = 0x0100, 0x0101
VK_HOME, VK_END = 0x24, 0x23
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
    run = qmx.start("/e", winpath(folder))
    explorer = run.wait_window(caption_has="Vexlo Explorer", visible=True, timeout=40)
    qmx.move(explorer["hwnd"], 20, 20, 700, 480)
    files = files_view(qmx, explorer)
    check(files is not None, "the Explorer on the archives' folder shows its file list")
    return run, files


def update_through_guide(qmx, run, files, vk, name):
    """Selects the archive with the key, opens its Keenpack guide, checks its
    counts and presses "Update", then waits for the guide to end."""
    # Posted to the same window, the key is handled before the command,
    # which works on the selected archive.
    qmx.post(files["hwnd"], WM_KEYDOWN, vk, 1)
    qmx.post(files["hwnd"], WM_KEYUP, vk, 0xC0000001)
    qmx.command(files["hwnd"], KEENPACK_PROPERTIES)
    guide = run.wait_window(caption="Keenpack Guide - " + name, visible=True, timeout=30)
    time.sleep(1)
    qmx.screenshot(f"qmx32-scenario-keenpack-guide-{name[:-4]}", guide["hwnd"])
    shown = {int(c["id"]): c for c in qmx.dialog(guide["hwnd"])}
    lines = [shown[i]["text"] for i in (CHANGED, NEW, UNCHANGED)]
    check(lines == ["   2,400   bytes in   1  files", "   2,400   bytes in   1  files", "   3,800   bytes in   2  files"],
          f"{name}: the guide counts 1 changed, 1 new and 2 unchanged files: {lines}")
    check(shown[UPDATE]["enabled"] == "1" and shown[UPDATE]["visible"] == "1", f"{name}: its Update is offered")
    qmx.press(guide["hwnd"], UPDATE)
    check(until(lambda: guide["hwnd"] not in [w["hwnd"] for w in run.windows()], timeout=60),
          f"{name}: the guide ends with the run")


with ProgramUnderTest(program_binaries(), graphics="x11") as qmx:
    quiet(qmx)
    data = os.path.join(qmx.base, "data")
    shutil.rmtree(data, ignore_errors=True)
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

    # kp.zip is the list's last entry, editions.zip its first.
    run, files = explorer_on(qmx, folder)
    if files is not None:
        update_through_guide(qmx, run, files, VK_END, "kp.zip")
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
        update_through_guide(qmx, run, files, VK_HOME, "editions.zip")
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
