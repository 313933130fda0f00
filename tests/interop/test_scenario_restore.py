"""A user's day with qmx32 and the next start, in a prefix whose drives
are C: and T:, a generated tree:

- a second start with "/e folder" opens an Explorer on that folder in the
  first instance and ends with 0;
- the options sheet (the main frame's Options command) changes "Tray Tool
  opens" to "Vaz Evedudavi" and turns "Reuse Windows" over, OK;
- Build Vaz Evedudavi marks the folders that hold zip files;
- Exit saves: the registry holds the options, the list file the folders,
  and no restart state is left;
- the next start shows what was saved: an Explorer window (the start
  window its option names), the same favourites (the list file it
  writes at its Exit is the same, byte for byte), and the sheet shows the
  changed options again;
- the Explorer at that folder comes back where the program keeps open
  Explorer windows: over the end of a Windows session, in the start that
  RunOnce makes.
Screenshots: the first run's Explorer, the restored start, and the
windows restored after the session's end."""
import os
import time

from qmxinterop import Checks, ProgramUnderTest, fresh_scratch, program_binaries, write_tree
from qmxinterop.drives import SEARCH_TREE, own_drives, zip_folders
from qmxinterop.favorites import ZIP_MASK, list_file, read_list
from qmxinterop.process import WM_CLOSE, WM_COMMAND, WM_ENDSESSION, shows_a_window
from qmxinterop.shell import first_thread_frame, screenshot_here
from qmxinterop.qmx32 import (EXIT_COMMAND, IDCANCEL, IDOK, OPEN_VIEWS, OPTIONS, RUN_ONCE, START_EVENT, TRAY, VEXLO,
                              main_frame, quiet, reg_add, until, user_files)

checks = Checks()
check = checks.check

OPTIONS_COMMAND, BUILD_FAVORITES = 32784, 32984
PSM_SETCURSEL, CB_GETCURSEL, CB_SETCURSEL, BM_CLICK = 0x0465, 0x0147, 0x014E, 0x00F5
GENERAL = 0
REUSE, TRAY_OPENS = 1117, 1028             # General: "Reuse Windows", "Tray Tool opens"
FAVORITES_CHOICE = 1           # "Tray Tool opens": "Vaz Evedudavi"
EXPLORER_ENVIRONMENT = "2"      # a window kind: the Explorer
EXPLORER_CAPTION = "Vexlo Explorer"
BROWSER_KEY = VEXLO + r"\Browser"


def visible(run):
    return {w["hwnd"]: w for w in run.windows() if w["visible"] == "1" and w["class"] != "IME"}


def explorers(run):
    return [w for w in visible(run).values() if w["caption"].startswith(EXPLORER_CAPTION)]


def frame_of(run):
    """The main frame (main_frame would also count the Explorer's combo lists)."""
    frame = first_thread_frame(run.windows())
    if frame is None:
        raise AssertionError(f"no main frame: {run.windows()}")
    return frame["hwnd"]


def exit_run(qmx, run):
    qmx.command(frame_of(run), EXIT_COMMAND)
    return run.exit_code(timeout=60)


def explorer_places(run):
    """The folders the Explorer windows show, sorted (from their captions)."""
    return sorted(w["caption"][len(EXPLORER_CAPTION) + 3:] for w in explorers(run))


def open_sheet(qmx, run):
    qmx.command(frame_of(run), OPTIONS_COMMAND)
    return run.wait_window(caption="Vexlo", cls="#32770", visible=True, timeout=30)["hwnd"]


def general_control(qmx, sheet, control_id):
    """A control of the "General" page, shown first as a click on its tab would."""
    qmx.send(sheet, PSM_SETCURSEL, GENERAL, 0, timeout=30)
    controls = qmx.dialog(sheet)
    pages = {c["hwnd"] for c in controls if c["class"] == "#32770" and c["visible"] == "1"}
    return next(c for c in controls if c["parent"] in pages and int(c["id"]) == control_id)


def shown_options(qmx, sheet):
    """("Tray Tool opens", "Reuse Windows" checked) as the page shows them."""
    return (qmx.send(general_control(qmx, sheet, TRAY_OPENS)["hwnd"], CB_GETCURSEL),
            general_control(qmx, sheet, REUSE)["checked"])


def close_sheet(qmx, run, sheet, button):
    qmx.press(sheet, button)
    return until(lambda: not [w for w in run.windows() if w["class"] == "#32770" and w["caption"] == "Vexlo"])


def value(qmx, key, name):
    return (qmx.reg_values(key) or {}).get(name, ("", None))[1]


def check_registry(qmx, changed, what):
    """The changed options as reg query shows them."""
    stored = (value(qmx, TRAY, "Environment"), value(qmx, OPTIONS, "Reuse Windows"))
    check(stored == (str(FAVORITES_CHOICE), "TRUE" if changed[1] == "1" else "FALSE"),
          f"{what}: the tray tool's Environment and Reuse Windows: {stored}")


with ProgramUnderTest(program_binaries(), folder=fresh_scratch(), graphics="x11") as qmx:
    tree = os.path.join(qmx.base, "Tree")
    write_tree(tree, SEARCH_TREE)
    roots = own_drives(qmx, {"t": tree})
    quiet(qmx)
    # The window kinds, which the sheet does not show: a path handed over
    # opens by the browser's (by default the control panel, which shows a
    # folder as itself), and a start with saved settings shows the kind of
    # the start-up option. Both the Explorer.
    reg_add(qmx, BROWSER_KEY, "Environment", EXPLORER_ENVIRONMENT)
    reg_add(qmx, OPTIONS + r"\Startup", "Environment", EXPLORER_ENVIRONMENT)
    expected = {folder.upper() for folder in zip_folders(roots)}
    shown_folder = qmx.dos_path(os.path.join(tree, "alpha"))

    # --- the first instance's options sheet ---------------------------------------------------
    first = qmx.start()
    frame = main_frame(first)["hwnd"]
    check(qmx.wait_event(START_EVENT, timeout=30) == "signalled", "the first instance serves")
    sheet = open_sheet(qmx, first)
    was_choice, was_reuse = shown_options(qmx, sheet)
    check(was_choice != FAVORITES_CHOICE, f"the tray tool does not open the Vaz Evedudavi yet: {was_choice}")
    qmx.send(general_control(qmx, sheet, TRAY_OPENS)["hwnd"], CB_SETCURSEL, FAVORITES_CHOICE)
    qmx.send(general_control(qmx, sheet, REUSE)["hwnd"], BM_CLICK)
    changed = (FAVORITES_CHOICE, "0" if was_reuse == "1" else "1")
    print("Reuse Windows:", was_reuse, "->", changed[1])
    check(shown_options(qmx, sheet) == changed, f"the page shows the changes before OK: {shown_options(qmx, sheet)}")
    check(close_sheet(qmx, first, sheet, IDOK), "OK closes the sheet")

    # --- a second start with /e -------------------------------------------------------------------
    before = set(visible(first))
    second = qmx.start("/e", shown_folder, wait_idle=None)
    code = second.exit_code(timeout=60)
    check(code == 0, f"the second start with /e {shown_folder} ends with 0, not {code}")
    check(until(lambda: explorers(first), timeout=30),
          f"/e opens an Explorer window in the first instance: {list(visible(first).values())}")
    opened = explorers(first)
    print("opened:", [(w["caption"], w["rect"]) for w in opened])
    check(all(w["hwnd"] not in before for w in opened), "a new window")

    # --- the favourites --------------------------------------------------------------------------
    watch = first.watch_window(caption="Scanning....", timeout=60)
    qmx.send(frame, WM_COMMAND, BUILD_FAVORITES, 0, timeout=120)
    check(watch.window()["caption"] == "Scanning....", "Build Vaz Evedudavi searches in \"Scanning....\"")

    if opened:
        path, picture = screenshot_here(qmx, "scenario6-explorer", opened[0]["hwnd"])
        check(shows_a_window(picture), f"the first run's Explorer is drawn: {path}")

    # --- Exit saves --------------------------------------------------------------------------------
    check(exit_run(qmx, first) == 0, "Exit ends the first instance with 0")
    check(set(user_files(qmx)) == {"env", "lst"}, f"Exit saves the files: {user_files(qmx)}")
    saved = list_file(qmx)
    version, mask, marked, whole = read_list(saved or b"\0\0\0")
    check((version, mask, whole) == (2, ZIP_MASK, True) and marked == expected,
          f"the list file holds the zip folders {sorted(expected)}: {sorted(marked)}")
    check(qmx.reg_values(OPEN_VIEWS) is None and value(qmx, RUN_ONCE, "Vexlo") is None,
          "a normal Exit leaves no restart state")
    check_registry(qmx, changed, "Exit saves the options")

    # --- the next start ------------------------------------------------------------------------------
    run = qmx.start()
    check(until(lambda: explorers(run), timeout=30),
          f"the next start opens the Explorer window it now starts with: {list(visible(run).values())}")
    restored = explorers(run)
    print("restored:", [(w["caption"], w["rect"]) for w in restored])
    boxes = [w["caption"] for w in visible(run).values() if w["class"] == "#32770"]
    check(boxes == [], f"the next start shows no message: {boxes}")
    sheet = open_sheet(qmx, run)
    check(shown_options(qmx, sheet) == changed,
          f"the next start's sheet shows the changed options: {shown_options(qmx, sheet)}")
    check(close_sheet(qmx, run, sheet, IDCANCEL), "Cancel closes the sheet")
    time.sleep(0.5)
    if restored:
        path, picture = screenshot_here(qmx, "scenario6-restored")
        check(shows_a_window(picture), f"the restored start is drawn: {path}")
    check(exit_run(qmx, run) == 0, "the next run's Exit ends it with 0")
    check(list_file(qmx) == saved, "the next run read the favourites back and wrote them unchanged")
    check_registry(qmx, changed, "the next run's Exit keeps them")

    # --- the Explorer at that folder: kept over the end of a Windows session -------------------------
    # A normal Exit forgets the open Explorer windows; the end of a session
    # records them for the start that RunOnce makes.
    run = qmx.start()
    check(until(lambda: explorers(run), timeout=30), "the start shows its Explorer window again")
    second = qmx.start("/e", shown_folder, wait_idle=None)
    check(second.exit_code(timeout=60) == 0, "a second start with /e ends with 0")
    check(until(lambda: shown_folder.upper() in [p.upper() for p in explorer_places(run)], timeout=30),
          f"the Explorer at {shown_folder} is open: {explorer_places(run)}")
    places = explorer_places(run)
    print("at the session's end:", places)
    frame = frame_of(run)
    qmx.send(frame, WM_ENDSESSION, 1, 0)
    restart = value(qmx, RUN_ONCE, "Vexlo")
    check(restart == f'"{qmx.dos_path(qmx.exe)}" /s', f"the end of the session leaves the restart: {restart!r}")
    qmx.post(frame, WM_CLOSE)
    check(run.exit_code(timeout=60) == 0, "the close after the session's end ends the program with 0")
    run = qmx.start("/s")
    check(until(lambda: explorer_places(run) == places, timeout=30),
          f"the start RunOnce makes restores the Explorer windows {places}: {explorer_places(run)}")
    time.sleep(0.5)
    path, picture = screenshot_here(qmx, "scenario6-session-restored")
    check(shows_a_window(picture), f"the restored Explorer windows are drawn: {path}")
    check(exit_run(qmx, run) == 0, "its Exit ends it with 0")
    check(qmx.reg_values(OPEN_VIEWS) is None and value(qmx, RUN_ONCE, "Vexlo") is None,
          "and removes the restart state")
    check(list_file(qmx) == saved, "the favourites are the same after all the runs")
checks.finish()
