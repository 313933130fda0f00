"""qmx32's browsing windows as a real process on a private X screen, on a
folder tree of the test's own (folders, plain files, zips made by Python's
zipfile), each opened by a DDE client as the shell or a second start would:

- with the browser option "Environment" at 3, "[NAVOPEN(...)]" of the tree
  opens a Navigator window inside the main frame, "[OPEN(...)]" of a zip a
  Navigator window on the archive; neither is recorded for a restart;
- at 2, "[EXPOPEN(...)]" opens an Explorer window, "[OPEN(...)]" an Explorer
  window on the archive (the "Reuse Windows" option off: a second window);
- Windows ending the session records both in "Open Views": 670-byte
  records, version 2, size 670, 6 at 0x08, the location's path at 0x3A;
  the start that RunOnce makes ("/s") brings both back, and records them
  the same at its own session's end; an Exit removes the restart state.

- in the Explorer on the folder, End in its file list selects readme.txt,
  which the preview beside shows as text.

Every window is pictured in build/artifacts; what only the finished
windows do is checked while FULL_WINDOWS is True (see below)."""
import os
import shutil
import struct

from qmxinterop import Checks, ProgramUnderTest, program_binaries, python_zip, winpath, write_tree
from qmxinterop.dde import DDE_CLIENT, DdeClient
from qmxinterop.process import WM_CLOSE, WM_ENDSESSION
from qmxinterop.qmx32 import (EXIT_COMMAND, OPEN_VIEWS, OPTIONS, RUN_ONCE, START_EVENT, TRAY, VEXLO, main_frame,
                              quiet, reg_add, until)

# The checks that need the finished Explorer and Navigator windows: the
# "Vexlo Explorer - " titles, the bars and the tree in the pictures, and
# the placement kept in the window-state block and restored from it.
FULL_WINDOWS = True

STARTUP = OPTIONS + r"\Startup"
BROWSER = VEXLO + r"\Browser"
# Does nothing with the start's "Environment" at 1, and is acknowledged
# only once the server is idle: the commands' "done" signal.
IDLE = "[DEFOPEN()]"
RECORD_SIZE = 670
PATH_AT = 0x3A
PLACEMENT_AT = 0x242
EXPLORER = "Vexlo Explorer"
EXPLORER_TITLE = EXPLORER + " - "
# The files view's id in its frame, and the key that moves its selection.
PANE_ID = 0xE900
WM_KEYDOWN, WM_KEYUP = 0x0100, 0x0101
VK_END = 0x23
# Where the Explorer on the folder is moved before the session ends.
MOVED = (60, 40, 520, 400)

checks = Checks()
check = checks.check


def make_tree(folder):
    """A few folders, plain files and three zips; the tree's path, and the
    zips' by name."""
    tree = os.path.join(folder, "Tree")
    shutil.rmtree(tree, ignore_errors=True)
    write_tree(tree, {"readme.txt": b"read me\r\n" * 40, "data.bin": bytes(range(256)) * 8,
                      "Docs/notes.txt": b"notes\r\n" * 100, "Docs/Inner/deep.txt": b"deep",
                      "Pictures/list.txt": b"no pictures yet"})
    members = {"a.txt": b"alpha\r\n" * 300, "sub/b.bin": bytes(range(256)) * 20, "sub/c.txt": b"gamma"}
    zips = {"one.zip": python_zip(os.path.join(tree, "one.zip"), members)}
    os.makedirs(os.path.join(tree, "Archives"))
    for name in ("two.zip", "three.zip"):
        zips[name] = python_zip(os.path.join(tree, "Archives", name), {name + ".txt": name.encode() * 50} | members)
    return tree, zips


def execute(qmx, command):
    """The command, then the idle signal; both must be acknowledged (the
    second once the server is idle again)."""
    client = DdeClient(qmx, "execute", command, "execute", IDLE)
    check(client.connected() and client.results() == ["ack", "ack"], f"{command} is acknowledged: {client}")


def shown_windows(run):
    return {w["hwnd"]: w for w in run.windows() if w["visible"] == "1" and w["class"] != "IME"}


def new_window(run, before, timeout=30):
    """The one visible top-level window that was not among before."""
    found = []

    def came():
        found[:] = [w for h, w in shown_windows(run).items() if h not in before]
        return len(found) == 1

    return found[0] if until(came, timeout=timeout) else None


def caption_of(run, window):
    return shown_windows(run).get(window["hwnd"], {}).get("caption", "")


def rect_of(window):
    return tuple(map(int, window["rect"].split(",")))


def picture(qmx, run, name, window):
    """The window's place on the screen as build/artifacts/<name>.png, once
    it holds more than a few colours (a drawn window, not a blank); the
    picture and the window's rectangle as it was pictured."""
    shots = []

    def drawn():
        shots.append(qmx.screenshot(name, window["hwnd"]) + (shown_windows(run).get(window["hwnd"], window),))
        return len(shots[-1][1].colours()) > 3

    check(until(drawn, timeout=15, step=0.5), f"{name}: the picture shows the window ({shots[-1][0]})")
    return shots[-1][1], rect_of(shots[-1][2])


def drawn_in(shot, rect):
    """Whether the region of the picture under a child's screen rectangle is
    drawn: more than two colours (not a blank strip)."""
    picture, (left, top, _, _) = shot
    part = picture.crop(rect[0] - left, rect[1] - top, rect[2] - left, rect[3] - top)
    return part.width > 0 and part.height > 0 and len(part.colours()) > 2


def tree_panes(window, children):
    """The tree panel's view among a window's shown descendants: the tree
    splitter holds the window's pane id (0xE900) and keeps the tree, a
    leaf, in its first pane and the files and preview container in its
    second (0xE901)."""
    def kids(parent):
        return [c for c in children if c["parent"] == parent["hwnd"]]

    found = []
    for splitter in children:
        if splitter["parent"] != window["hwnd"] or int(splitter["id"]) != 0xE900:
            continue
        panes = {int(c["id"]): c for c in kids(splitter)}
        first, second = panes.get(0xE900), panes.get(0xE901)
        if first is not None and second is not None and not kids(first) and kids(second):
            found.append(first)
    return found


def shows_bars(qmx, window, shot, tree=False):
    """The finished window's bars: a visible tool bar and the navigation
    bar's folder combo (id 110), each drawn in the picture; with tree, a
    visible tree view drawn too."""
    children = [c for c in qmx.dialog(window["hwnd"]) if c["visible"] == "1"]

    def rects(kind, control_id=None):
        return [rect_of(c) for c in children
                if c["class"].lower() == kind and control_id in (None, int(c["id"]))]

    bars = rects("toolbarwindow32")
    combos = rects("combobox", 110)
    trees = [rect_of(c) for c in tree_panes(window, children)]
    return (any(drawn_in(shot, r) for r in bars) and any(drawn_in(shot, r) for r in combos)
            and (not tree or any(drawn_in(shot, r) for r in trees)))


def fresh_shot(qmx, run, name, window):
    """A new picture of the window as build/artifacts/<name>.png, with the
    window's rectangle as it is now."""
    picture = qmx.screenshot(name, window["hwnd"])[1]
    return picture, rect_of(shown_windows(run).get(window["hwnd"], window))


def bars_come(qmx, run, name, pictured, window, tree=False):
    """shows_bars over fresh pictures of pictured until it holds: under load
    a window's bars and panes are laid out and painted a while after it first
    shows."""
    return until(lambda: shows_bars(qmx, window, fresh_shot(qmx, run, name, pictured), tree), timeout=20, step=1)


def same_path(recorded, path):
    return recorded.lower().rstrip("\\") == path.lower().rstrip("\\")


def open_views(qmx):
    """The "Open Views" values: name -> the record's bytes (None when a
    value is not binary)."""
    values = qmx.reg_values(OPEN_VIEWS)
    if values is None:
        return None
    return {name: bytes.fromhex(data) if kind == "REG_BINARY" else None for name, (kind, data) in values.items()}


def record_path(record):
    """The location's path at 0x3A; None when no NUL ends it within 260 bytes."""
    field = record[PATH_AT:PATH_AT + 260]
    return field[:field.index(0)].decode("latin-1") if 0 in field else None


def check_views(qmx, paths, placed, when):
    """"Open Views" holds one record per window ("ViewID" and its slot:
    paths), each 670 bytes with its header, 6 at 0x08 and the window's
    location at 0x3A; with the finished windows also the placement (placed:
    slot -> the window's rectangle) at 0x242."""
    views = open_views(qmx)
    names = [f"ViewID{slot}" for slot in range(len(paths))]
    check(views is not None and sorted(views) == names, f"{when}: \"Open Views\" holds {names}: {views and sorted(views)}")
    for slot, path in enumerate(paths):
        name = f"{when}: ViewID{slot}"
        record = (views or {}).get(f"ViewID{slot}")
        if record is None or len(record) != RECORD_SIZE:
            check(False, f"{name}: a binary value of {RECORD_SIZE} bytes: {None if record is None else len(record)}")
            continue
        version, size, six = struct.unpack_from("<iii", record, 0)
        check((version, size) == (2, RECORD_SIZE), f"{name}: version 2 and size 670 at 0x00 and 0x04: {version}, {size}")
        check(six == 6, f"{name}: 6 at 0x08: {six}")
        recorded = record_path(record)
        check(recorded is not None and same_path(recorded, path), f"{name}: the location {path} at 0x3A: {recorded!r}")
        if FULL_WINDOWS and slot in placed:
            # WINDOWPLACEMENT: length, flags, show command, two points, the normal rectangle.
            fields = struct.unpack_from("<iii4i4i", record, PLACEMENT_AT)
            left, top, right, bottom = fields[7:]
            width, height = placed[slot][2] - placed[slot][0], placed[slot][3] - placed[slot][1]
            check(fields[2] == 1 and (right - left, bottom - top) == (width, height),
                  f"{name}: the window's placement at 0x242, {width}x{height} shown normally: {fields}")


def explorers_back(run, archive_name):
    """The restored Explorer windows once both are shown: {"folder": ...,
    "archive": ...}, or None."""
    found = {}

    def both():
        found.clear()
        for w in shown_windows(run).values():
            if archive_name in w["caption"]:
                found["archive"] = w
            elif w["caption"].startswith(EXPLORER):
                found["folder"] = w
        return len(found) == 2

    return found if until(both, timeout=40) else None


def mdi_children(qmx, frame):
    """The main frame's shown MDI children (Navigator and archive windows)."""
    controls = qmx.dialog(frame)
    clients = {c["hwnd"] for c in controls if c["class"] == "MDIClient"}
    return [c for c in controls if c["parent"] in clients and c["visible"] == "1"]


def previews_with_keys(qmx, window):
    """End in the window's file list: the selection moves to its last item,
    readme.txt, which the text view then shows."""
    children = qmx.dialog(window["hwnd"])
    frames = {c["hwnd"] for c in children if c["text"] == "Vexlo"}
    files = [c for c in children if c["parent"] in frames and int(c["id"]) == PANE_ID and c["visible"] == "1"]
    if not files:
        return False
    qmx.post(files[0]["hwnd"], WM_KEYDOWN, VK_END, 0)
    qmx.post(files[0]["hwnd"], WM_KEYUP, VK_END, 0xC0000001)

    def text_shown():
        return any(c["class"].lower().startswith("richedit") and c["visible"] == "1" and "read me" in c["text"]
                   for c in qmx.dialog(window["hwnd"]))
    return until(text_shown, timeout=20)


def start_served(qmx, *args):
    """A start of the program whose DDE server takes commands; the run and
    its main frame's handle."""
    run = qmx.start(*args)
    frame = main_frame(run)["hwnd"]
    check(until(lambda: qmx.wait_event(START_EVENT, timeout=1) == "signalled", timeout=40),
          f"the start {args} is done")
    return run, frame


with ProgramUnderTest(program_binaries() + [DDE_CLIENT], graphics="x11") as qmx:
    tree, zips = make_tree(qmx.base)
    quiet(qmx)
    reg_add(qmx, STARTUP, "Environment", "1")
    reg_add(qmx, OPTIONS, "Reuse Windows", "FALSE")

    # --- Navigator windows inside the main frame ---------------------------------
    reg_add(qmx, BROWSER, "Environment", "3")
    run, frame = start_served(qmx)
    execute(qmx, f"[NAVOPEN(\"{winpath(tree)}\")]")
    check(until(lambda: frame in shown_windows(run)), "NAVOPEN shows the main frame")
    check(until(lambda: len(mdi_children(qmx, frame)) == 1), f"and a Navigator window in it: {mdi_children(qmx, frame)}")
    navigator = (mdi_children(qmx, frame) or [None])[0]
    if frame in shown_windows(run):
        picture(qmx, run, "qmx32-navigator", shown_windows(run)[frame])
        if FULL_WINDOWS and navigator is not None:
            caption = navigator["text"]
            check(caption.lower().endswith("tree") and not caption.startswith(EXPLORER),
                  f"the Navigator's title is the folder itself: {caption!r}")
            check(bars_come(qmx, run, "qmx32-navigator", shown_windows(run).get(frame, {"hwnd": frame}), navigator, tree=True),
                  "the Navigator shows its bars and its tree panel")
    execute(qmx, f"[OPEN(\"{winpath(zips['one.zip'])}\")]")
    check(until(lambda: len(mdi_children(qmx, frame)) == 2
                and any("one.zip" in c["text"] for c in mdi_children(qmx, frame))),
          f"OPEN opens a Navigator window on the archive beside it: {mdi_children(qmx, frame)}")
    if frame in shown_windows(run):
        picture(qmx, run, "qmx32-navigator-archive", shown_windows(run)[frame])
    qmx.command(frame, EXIT_COMMAND)
    check(run.exit_code(timeout=60) == 0, "Exit ends the Navigator run with 0")
    check(qmx.reg_values(OPEN_VIEWS) is None, "a Navigator is not recorded in \"Open Views\"")

    # --- Explorer windows, recorded when the session ends ----------------------
    reg_add(qmx, BROWSER, "Environment", "2")
    # No tray icon: nothing but the Explorers keeps the program, and their
    # ends in the close after the session's end must leave the "Open Views"
    # just written.
    reg_add(qmx, TRAY, "Show on Start", "FALSE")
    run, frame = start_served(qmx)
    before = shown_windows(run)
    execute(qmx, f"[EXPOPEN(\"{winpath(tree)}\")]")
    explorer = new_window(run, before)
    check(explorer is not None and explorer["caption"].startswith(EXPLORER),
          f"EXPOPEN opens an Explorer window: {shown_windows(run)}")
    if explorer is not None:
        picture(qmx, run, "qmx32-explorer", explorer)
        if FULL_WINDOWS:
            check(until(lambda: caption_of(run, explorer).startswith(EXPLORER_TITLE)
                        and caption_of(run, explorer).lower().endswith("tree"), timeout=10),
                  f"the Explorer's title is \"{EXPLORER_TITLE}\" and the folder: {caption_of(run, explorer)!r}")
            check(bars_come(qmx, run, "qmx32-explorer", explorer, explorer),
                  "the Explorer's picture shows its navigation bar and folder combo")
        qmx.move(explorer["hwnd"], *MOVED)
        left, top, width, height = MOVED
        check(until(lambda: rect_of(shown_windows(run).get(explorer["hwnd"], explorer))
                    == (left, top, left + width, top + height)),
              f"the Explorer is moved: {shown_windows(run).get(explorer['hwnd'])}")
        if FULL_WINDOWS:
            check(previews_with_keys(qmx, explorer), "the file selected with the keys is previewed as text")
            picture(qmx, run, "qmx32-explorer-preview", shown_windows(run).get(explorer["hwnd"], explorer))

    before = shown_windows(run)
    execute(qmx, f"[OPEN(\"{winpath(zips['two.zip'])}\")]")
    archive = new_window(run, before)
    check(archive is not None and "two.zip" in archive["caption"],
          f"OPEN opens a second Explorer window, on the archive: {archive}")
    if archive is not None:
        picture(qmx, run, "qmx32-explorer-archive", archive)
        if FULL_WINDOWS:
            check(until(lambda: caption_of(run, archive) == EXPLORER_TITLE + "two.zip", timeout=10),
                  f"the archive's Explorer is titled \"{EXPLORER_TITLE}two.zip\": {caption_of(run, archive)!r}")
            check(bars_come(qmx, run, "qmx32-explorer-archive", archive, archive), "the archive's Explorer shows its bars")
    # Slot by slot: the folder's window took the first, the archive's the second.
    placed = {slot: rect_of(shown_windows(run)[w["hwnd"]]) for slot, w in enumerate((explorer, archive))
              if w is not None and w["hwnd"] in shown_windows(run)}
    paths = [winpath(tree), winpath(zips["two.zip"])]

    qmx.send(frame, WM_ENDSESSION, 1, 0, timeout=20)
    check_views(qmx, paths, placed, "the session ends")
    run_once = (qmx.reg_values(RUN_ONCE) or {}).get("Vexlo")
    check(run_once is not None and run_once[1].endswith(" /s"), f"RunOnce starts the program again: {run_once}")
    qmx.post(frame, WM_CLOSE)
    check(run.exit_code(timeout=60) == 0, "the close after the end of the session ends the program with 0")

    # --- the start RunOnce makes restores them -------------------------------------
    run, frame = start_served(qmx, "/s")
    restored = explorers_back(run, "two.zip")
    check(restored is not None, f"the start with /s brings both Explorer windows back: {shown_windows(run)}")
    if restored:
        if FULL_WINDOWS:
            for slot, kind in enumerate(("folder", "archive")):
                check(slot not in placed or rect_of(restored[kind]) == placed[slot],
                      f"the {kind}'s Explorer comes back where it was: {restored[kind]['rect']}, not {placed.get(slot)}")
        # Made before the tray icon, the restored windows lie under Wine's
        # tray window in the corner: the one pictured moves out from under it.
        window = restored["archive"]
        left, top, right, bottom = rect_of(window)
        qmx.move(window["hwnd"], 200, 150, right - left, bottom - top)
        check(until(lambda: rect_of(shown_windows(run).get(window["hwnd"], window))[:2] == (200, 150)),
              f"the restored archive's Explorer is moved: {shown_windows(run).get(window['hwnd'])}")
        picture(qmx, run, "qmx32-explorer-restored", window)
    # The restored windows are where they were: the next end of the
    # session records them as before.
    qmx.send(frame, WM_ENDSESSION, 1, 0, timeout=20)
    check_views(qmx, paths, placed, "the restored windows' session ends")
    qmx.post(frame, WM_CLOSE)
    check(run.exit_code(timeout=60) == 0, "the restored run's close ends it with 0")

    # And once more; an Exit then removes the restart state.
    run, frame = start_served(qmx, "/s")
    check(explorers_back(run, "two.zip") is not None, f"the next start brings them back again: {shown_windows(run)}")
    qmx.command(frame, EXIT_COMMAND)
    check(run.exit_code(timeout=60) == 0, "Exit ends the run with 0")
    check(qmx.reg_values(OPEN_VIEWS) is None and "Vexlo" not in (qmx.reg_values(RUN_ONCE) or {}),
          "and removes \"Open Views\" and the RunOnce line")
checks.finish()
