"""The Vaz Evedudavi favourites in the running program, in a prefix whose
only drives are C: and T:, a generated tree:

- Build Vaz Evedudavi runs "Scanning...." and marks exactly the folders of
  both drives that hold zip files (a host-side walk); a plain click and
  the arrow, page and Escape keys in the tree change nothing of it; at the
  exit the list file beside the program holds version 2, "*.ZIP" and those
  folders;
- the next start reads the list back and writes it again unchanged;
- Clear Vaz Evedudavi empties the list and stays enabled (the filter is
  kept), a second Clear and the exit leave an empty list;
- a list file cut short before any folder, or of version 3, gives an empty
  list, and the program starts without a message; one cut inside the tree
  keeps the folders read before the cut.
"""
import os
import struct

from qmxinterop import Checks, ProgramUnderTest, program_binaries, write_tree
from qmxinterop.drives import SEARCH_TREE, own_drives, zip_folders
from qmxinterop.favorites import ZIP_MASK, list_file, list_path, read_list, read_string
from qmxinterop.qmx32 import main_frame, quiet, until

checks = Checks()
check = checks.check

BUILD_FAVORITES, CLEAR_FAVORITES = 32984, 32983
SPLIT_PANE, ZIP_LIST_TOOL = 32944, 32794
EXIT_COMMAND = 33024
WM_KEYDOWN, WM_COMMAND, WM_IDLEUPDATECMDUI = 0x0100, 0x0111, 0x0363
WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON = 0x0201, 0x0202, 0x0001
TB_ISBUTTONENABLED = 0x0409
VK_ESCAPE, VK_NEXT, VK_END, VK_HOME, VK_UP, VK_DOWN = 0x1B, 0x22, 0x23, 0x24, 0x26, 0x28
PANE_FIRST, TOOL_BAR = 0xE900, 0xE800
LIST_CAPTION = "Vaz Evedudavi"


class Favorites:
    """The docked list's windows of one run: its frame, tree and tool bar."""

    def __init__(self, qmx, run):
        self.qmx = qmx
        self.run = run
        self.main = main_frame(run)["hwnd"]
        controls = qmx.dialog(self.main)
        docks = {c["hwnd"] for c in controls if c["text"] == LIST_CAPTION and c["parent"] == self.main}
        frames = [c["hwnd"] for c in controls if c["text"] == LIST_CAPTION and c["parent"] in docks]
        if len(frames) != 1:
            raise AssertionError(f"one Vaz Evedudavi frame in the docking frame: {frames}")
        self.frame = frames[0]

        def child(parent, control_id):
            found = [c["hwnd"] for c in controls if c["parent"] == parent and int(c["id"]) == control_id]
            return found[0] if found else None

        # The outer splitter holds the tree in its first pane.
        self.tree = child(child(self.frame, PANE_FIRST), PANE_FIRST)
        self.tool = [c["hwnd"] for c in controls if c["parent"] == self.frame and int(c["id"]) == TOOL_BAR
                     and c["class"] == "ToolbarWindow32"][0]

    def command(self, command_id, timeout=10):
        """The command, answered once it has run (a search with its dialog)."""
        self.qmx.send(self.frame, WM_COMMAND, command_id, 0, timeout=timeout)

    def build(self):
        watch = self.run.watch_window(caption="Scanning....", timeout=60)
        self.qmx.send(self.main, WM_COMMAND, BUILD_FAVORITES, 0, timeout=120)
        check(watch.window()["caption"] == "Scanning....", "Build Vaz Evedudavi searches in \"Scanning....\"")
        check(not [w for w in self.run.windows() if w["caption"] == "Scanning...."], "and the dialog is gone")

    def tree_rect(self):
        tree = [c for c in self.qmx.dialog(self.frame) if c["hwnd"] == self.tree]
        return tuple(map(int, tree[0]["rect"].split(","))) if tree else (0, 0, 0, 0)

    def click_and_keys(self, keys):
        """A plain click into the tree's empty right side, then keys; posted,
        so that a later posted command comes after them."""
        left, top, right, _ = self.tree_rect()
        point = (right - left - 4) | (4 << 16)
        self.qmx.post(self.tree, WM_LBUTTONDOWN, MK_LBUTTON, point)
        self.qmx.post(self.tree, WM_LBUTTONUP, 0, point)
        for key in keys:
            self.qmx.post(self.tree, WM_KEYDOWN, key, 1)

    def clear_enabled(self):
        # The bar's update runs now rather than at the next idle moment.
        self.qmx.send(self.tool, WM_IDLEUPDATECMDUI, 1, 0)
        return self.qmx.send(self.tool, TB_ISBUTTONENABLED, CLEAR_FAVORITES, 0) != 0

    def exit(self):
        self.qmx.post(self.main, WM_COMMAND, EXIT_COMMAND, 0)
        return self.run.exit_code(timeout=60)


def start(qmx, what):
    """A run and its docked list, checked to show no message."""
    run = qmx.start()
    favorites = Favorites(qmx, run)
    boxes = [w["caption"] for w in run.windows() if w["class"] == "#32770" and w["visible"] == "1"]
    check(boxes == [], f"{what}: the program starts without a message: {boxes}")
    return favorites


def check_list(qmx, folders, what):
    data = list_file(qmx)
    if data is None:
        check(False, f"{what}: a list file beside the program")
        return None
    version, text, marked, complete = read_list(data)
    check((version, text) == (2, ZIP_MASK), f"{what}: version 2 and \"{ZIP_MASK}\": {version}, {text!r}")
    check(complete, f"{what}: the list file's tree is whole: {data!r}")
    check(marked == folders, f"{what}: the folders {sorted(folders)}: {sorted(marked)}")
    return data


with ProgramUnderTest(program_binaries()) as qmx:
    tree = os.path.join(qmx.base, "Tree")
    write_tree(tree, SEARCH_TREE)
    roots = own_drives(qmx, {"t": tree})
    quiet(qmx)
    expected = {folder.upper() for folder in zip_folders(roots)}
    check(expected == {"T:", "T:\\ALPHA", "T:\\ALPHA\\ONE", "T:\\BETA\\DEEP\\DEEPER", "T:\\DELTA SPACE"},
          f"the host finds the generated zip folders and none on C: {sorted(expected)}")
    check(list_path(qmx) is None, "no list file before the first run")

    # --- Build, then keys in the tree ----------------------------------------------
    favorites = start(qmx, "the first start")
    favorites.build()
    favorites.command(SPLIT_PANE)
    left, _, right, _ = favorites.tree_rect()
    check(right - left > 20, f"Split Pane shows the tree: {favorites.tree_rect()}")
    favorites.click_and_keys((VK_HOME, VK_DOWN, VK_DOWN, VK_UP, VK_NEXT, VK_END, VK_ESCAPE))
    check(favorites.exit() == 0, "the first run ends with 0")
    built = check_list(qmx, expected, "after Build and the keys")

    # --- the next start reads it back ------------------------------------------------
    favorites = start(qmx, "the second start")
    check(favorites.exit() == 0, "the second run ends with 0")
    check_list(qmx, expected, "the next start's list")

    # --- Clear -------------------------------------------------------------------------
    favorites = start(qmx, "the third start")
    favorites.command(ZIP_LIST_TOOL)
    check(until(lambda: favorites.clear_enabled(), timeout=10), "Clear Vaz Evedudavi is enabled with a list")
    favorites.command(CLEAR_FAVORITES)
    check(favorites.clear_enabled(), "and stays enabled after it emptied the list")
    favorites.command(CLEAR_FAVORITES)
    check(favorites.exit() == 0, "the third run ends with 0")
    check_list(qmx, set(), "after Clear")

    # --- list files that are not whole -----------------------------------------------
    if built is not None:
        _, header_end = read_string(built, 2)
        # Behind the root's entry ("My Computer", 12 with its NUL) and the
        # drive's ("T:"), the first folder: "T:" itself, marked.
        first_folder = header_end + 2 + 2 + 12 + 2 + 2 + 3
        cases = [
            ("a version alone", built[:2], set()),
            ("a file cut inside the filter text", built[:5], set()),
            ("a file cut inside the root's entry", built[:header_end + 6], set()),
            ("a file of version 3", struct.pack("<H", 3) + built[2:], set()),
            ("a file cut behind the first folder", built[:first_folder + 1], {"T:"}),
        ]
        for what, data, kept in cases:
            with open(list_path(qmx), "wb") as f:
                f.write(data)
            favorites = start(qmx, what)
            check(favorites.exit() == 0, f"{what}: the run ends with 0")
            check_list(qmx, kept, f"{what}: the list written at the exit")
checks.finish()
