"""One qmx32 on a private X screen, in a prefix whose only drives are C:
and T:, a generated tree (and S:, where the probe's bitmaps go), walked through
the windows a user reaches from the tray and the menus; each is saved as a
picture in build/artifacts:

- the tray icon's menu: the icon's callback message (a right button's
  release over icon 558) goes to the window that owns the icon, as the
  shell sends it (a bare X screen's stand-in tray takes no test's clicks);
  the menu that opens is answered with keys, as a user would: "Open Vaz
  evedudavi" shows the Zip List bar, "Open Navigator" the Navigator,
  "Close Control Panel" hides the panel, "Exit Vexlo" ends the program
  with 0;
- the Zip List bar docked at the screen's right edge: 200 wide, the whole
  height, touching the edge; its stored state keeps the edge at the exit;
- the Finder of "New Finder View": "*.zip" typed into its criteria and
  Enter set its caption, "Search My Computer" shows "Scanning....", and
  the result list shows one row for each zip file of the tree (names that
  only look like zips left out), counted on the picture;
- F1 opens the help viewer at "Contents", its pane slid out."""
import os
import struct
import time

from qmxinterop import Checks, ProgramUnderTest, built, program_binaries, write_tree
from qmxinterop.drives import SEARCH_TREE, own_drives, zip_folders
from qmxinterop.process import drawn_screenshot
from qmxinterop.qmx32 import control_panel, main_frame, quiet, reg_add, shown, until

checks = Checks()
check = checks.check

WM_KEYDOWN, WM_CHAR = 0x0100, 0x0102
CRITERIA_EDIT = 101
# The Finder's panes: the right one, and the result list in it.
RIGHT_PANE, FILES_PANE = 59649, 59648
RIGHT_EDGE = 2
VK_RETURN, VK_DOWN, VK_UP, VK_F1 = 0x0D, 0x28, 0x26, 0x70
WM_RBUTTONUP = 0x0205
TRAY_CALLBACK = 0x0400 + 29
TRAY_ICON = 558
NEW_FINDER = 57671
SEARCH_COMPUTER = 32985
ZIP_BAR = r"HKCU\Software\Corvane\Vexlo\ZipBar"
# "Skip" in the favourites scan prompt.
SKIP_SCAN = 2
SCREEN = (1024, 768)
# The help viewer's topics: a movie file beside the program.
HELP_MOVIE = built("app", "QMXHELP.SWF")


def rect(window):
    return [int(v) for v in window["rect"].split(",")]


def app_bar(run):
    """The app bar frame: the owner of the tray icon."""
    bars = [w for w in run.windows(thread_only=True) if w["style"].lower()[:6] in ("0x8644", "0x9644")]
    return bars[0] if len(bars) == 1 else None


def frame_shown(run, frame):
    return any(w["hwnd"] == frame["hwnd"] and w["visible"] == "1" for w in run.windows(thread_only=True))


def mdi_client(qmx, frame):
    return next(c["hwnd"] for c in qmx.dialog(frame["hwnd"]) if c["class"] == "MDIClient")


def child(qmx, frame, wanted, timeout=20):
    """The first of the frame's windows that wanted accepts, once there is one."""
    found = []
    until(lambda: found.extend(c for c in qmx.dialog(frame["hwnd"]) if wanted(c)) or bool(found), timeout=timeout)
    return found[0] if found else None


def inside(control, window):
    left, top, right, bottom = rect(control)
    w_left, w_top, w_right, w_bottom = rect(window)
    return w_left <= left and w_top <= top and right <= w_right and bottom <= w_bottom


def caption_of(qmx, frame, window):
    return next((c["text"] for c in qmx.dialog(frame["hwnd"]) if c["hwnd"] == window["hwnd"]), None)


def icon_rows(picture, area):
    """How many rows of the list in area (screen rect) show an icon: runs
    of pixel rows whose icon column holds the icons' red."""
    left, top, right, bottom = area
    column = picture.crop(left, top, left + 30, bottom)
    rows, inside_run = 0, False
    for line in column.rows:
        red = any(line[x] > 150 and line[x + 1] < 80 and line[x + 2] < 80 for x in range(0, len(line), 3))
        rows += red and not inside_run
        inside_run = red
    return rows


def popup_menu(run, timeout=15):
    found = []
    until(lambda: found.extend(w for w in run.windows() if w["class"] == "#32768" and w["visible"] == "1")
          or bool(found), timeout=timeout)
    return found[0] if found else None


def picture(qmx, name, hwnd=None):
    """build/artifacts/<name>.png of the window (or the screen) once it is
    drawn (more than a few colours)."""
    path, shot, drawn = drawn_screenshot(qmx, name, hwnd, scratch=bitmaps)
    check(drawn, f"{name}: the picture shows the window ({path})")
    return shot


def tray_menu(qmx, run, name):
    """The tray icon's right click sent to its owner; the menu, pictured."""
    owner = app_bar(run)
    qmx.post(owner["hwnd"], TRAY_CALLBACK, TRAY_ICON, WM_RBUTTONUP)
    menu = popup_menu(run)
    if check(menu is not None, f"{name}: the tray icon's right click opens a menu"):
        time.sleep(0.5)
        picture(qmx, name)
    return menu


def choose(qmx, menu, moves, key=VK_DOWN):
    """The menu's item that many moves (arrow presses) away, chosen with Return."""
    for _ in range(moves or 1 if key == VK_UP else moves):
        qmx.post(menu["hwnd"], WM_KEYDOWN, key, 0)
        time.sleep(0.2)
    qmx.post(menu["hwnd"], WM_KEYDOWN, VK_RETURN, 0)


with ProgramUnderTest(program_binaries() + [HELP_MOVIE], graphics="x11", screen="%dx%dx24" % SCREEN) as qmx:
    bitmaps = os.path.join(qmx.base, "shots")
    tree = os.path.join(qmx.base, "Tree")
    write_tree(tree, SEARCH_TREE)
    # The probe's bitmaps go to a drive of their own (the prefix has no
    # Z:), an empty folder, so that the search finds only the tree's zips.
    os.makedirs(bitmaps, exist_ok=True)
    roots = own_drives(qmx, {"t": tree, "s": bitmaps})
    wanted = sum(len(names) for names in zip_folders(roots).values())
    quiet(qmx)
    # The bar docked right, 200 wide, no auto-hide, always on top.
    reg_add(qmx, ZIP_BAR, "State", struct.pack("<IiII4i4i", 48, RIGHT_EDGE, 0, 1, 160, 50, 200, 50, 100, 100,
                                                   325, 400).hex(), kind="REG_BINARY")
    run = qmx.start()
    frame = main_frame(run)
    check(until(lambda: qmx.wait_event("Corvane_QMXDDE", timeout=1) == "signalled"), "the start is done")

    # --- the tray icon's menu, and the Zip List bar ------------------------------------
    bar = app_bar(run)
    check(bar is not None and bar["visible"] == "0", f"the bar's frame owns the icon, hidden: {bar}")
    menu = tray_menu(qmx, run, "scenario7-tray-menu")
    if menu is not None:
        choose(qmx, menu, 4)
        # The bar's first showing offers the scan of the empty list: Skip.
        prompt = run.wait_window(caption="Vaz Evedudavi", cls="#32770", visible=True, main_thread=True)
        check(prompt is not None, "the bar's first showing offers the scan of the empty list")
        if prompt is not None:
            qmx.command(prompt["hwnd"], SKIP_SCAN)
        check(until(lambda: (app_bar(run) or {}).get("visible") == "1"), "\"Open Vaz evedudavi\" shows the bar")
        left, top, right, bottom = rect(app_bar(run))
        check((left, top, right, bottom) == (SCREEN[0] - 200, 0, SCREEN[0], SCREEN[1]),
              f"the bar stands docked at the right edge, 200 wide, the screen's height: {(left, top, right, bottom)}")
        picture(qmx, "scenario7-zip-list-bar")
    # The Navigator, which the Finder opens in; then the control panel,
    # always on top, closed: both from the tray's menu.
    menu = tray_menu(qmx, run, "scenario7-tray-menu-navigator")
    if menu is not None:
        choose(qmx, menu, 3)
    check(until(lambda: frame_shown(run, frame)), "\"Open Navigator\" shows the Navigator frame")
    menu = tray_menu(qmx, run, "scenario7-tray-menu-close-panel")
    if menu is not None:
        choose(qmx, menu, 1)
    check(until(lambda: control_panel(run) is None), "\"Close Control Panel\" hides the control panel")

    # --- the Finder ------------------------------------------------------------------------
    qmx.command(frame["hwnd"], NEW_FINDER)
    finder = child(qmx, frame, lambda c: c["text"] == "Finder" and c["parent"] == mdi_client(qmx, frame))
    if check(finder is not None, "\"New Finder View\" opens a Finder in the Navigator"):
        edit = child(qmx, frame, lambda c: c["class"] == "Edit" and int(c["id"]) == CRITERIA_EDIT
                     and inside(c, finder))
        for c in "*.zip":
            qmx.post(edit["hwnd"], WM_CHAR, ord(c), 1)
        qmx.post(edit["hwnd"], WM_KEYDOWN, VK_RETURN, 1)
        check(until(lambda: caption_of(qmx, frame, finder) == "Finder - [ *.zip ]"),
              f"Enter commits the typed criteria: {caption_of(qmx, frame, finder)!r}")
        scanning = run.watch_window(caption="Scanning....", visible=True, timeout=30)
        qmx.command(finder["hwnd"], SEARCH_COMPUTER)
        dialog = None
        try:
            dialog = scanning.window()
        except AssertionError as error:
            print(error)
        check(dialog is not None, "\"Search My Computer\" shows \"Scanning....\"")
        check(until(lambda: not shown(run, "Scanning...."), timeout=60), "and the search ends")
        files = child(qmx, frame, lambda c: int(c["id"]) == FILES_PANE and inside(c, finder)
                      and any(p["hwnd"] == c["parent"] and int(p["id"]) == RIGHT_PANE for p in qmx.dialog(frame["hwnd"])))
        time.sleep(1)
        screen = picture(qmx, "scenario7-finder")
        rows = icon_rows(screen, rect(files))
        check(rows == wanted == 6, f"the result list shows the tree's {wanted} zip files, one row each: {rows}")
        picture(qmx, "scenario7-finder-frame", frame["hwnd"])

    # --- the help viewer at "Contents" -----------------------------------------------------------
    qmx.post(edit["hwnd"] if finder is not None else frame["hwnd"], WM_KEYDOWN, VK_F1, 1)
    help_frame = None
    try:
        help_frame = run.wait_window(caption="Vexlo Help", visible=True, timeout=20)
    except AssertionError as error:
        print(error)
    if check(help_frame is not None, "F1 opens the help viewer"):
        # The content pane slides out to its full width at the topic.
        check(until(lambda: rect(help_frame := run.wait_window(caption="Vexlo Help"))[2]
                    - rect(help_frame)[0] >= 400, timeout=20),
              f"its content pane slides out: {run.wait_window(caption='Vexlo Help')['rect']}")
        time.sleep(1)
        picture(qmx, "scenario7-help", run.wait_window(caption="Vexlo Help")["hwnd"])
        picture(qmx, "scenario7-help-screen")

    menu = tray_menu(qmx, run, "scenario7-tray-menu-exit")
    if menu is not None:
        # Up from no choice is the last item.
        choose(qmx, menu, 0, VK_UP)
    check(run.exit_code(timeout=60) == 0, "\"Exit Vexlo\" ends the program with 0")
    state = bytes.fromhex((qmx.reg_values(ZIP_BAR) or {}).get("State", ("", ""))[1].replace(" ", ""))
    check(len(state) == 48 and struct.unpack_from("<i", state, 4)[0] == RIGHT_EDGE,
          f"and the bar's State keeps the right edge: {state.hex()}")
checks.finish()
