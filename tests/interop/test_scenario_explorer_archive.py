"""An archive made by Debian's zip, opened as a user would from the file
list of an Explorer window that "/e folder" opened: Enter on its entry
opens an Explorer window on the archive, whose member list shows every
member; a text member previews as text, a JPEG member as a picture (its
four colours on the screen), and "Extract here" on the archive's entry
in the folder's list gives every member's bytes back beside it, and the
folder's list then shows them. Unzip's and 7z's test pass on the archive
before and after."""
import os
import shutil
import time

from qmxinterop import Checks, ProgramUnderTest, files_under, program_binaries, tool_zip, winpath, write_tree
from qmxinterop.pictures import jpeg, quarters
from qmxinterop.process import WM_CLOSE
from qmxinterop.qmx32 import exit_among_windows, quiet, until

checks = Checks()
check = checks.check

EXPLORER = "Vexlo Explorer - "
PANE_ID = 0xE900
PREVIEW = "Vexlo Preview"
WM_KEYDOWN, WM_KEYUP = 0x0100, 0x0101
WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON = 0x0204, 0x0205, 0x0002
VK_RETURN, VK_END, VK_HOME, VK_DOWN = 0x0D, 0x23, 0x24, 0x28
COLOURS = [(220, 30, 30), (30, 180, 40), (30, 60, 210), (240, 210, 20)]
NOTES = b"Harbour notes: the boats leave at six.\r\n" * 30


def key(qmx, hwnd, vk):
    qmx.post(hwnd, WM_KEYDOWN, vk, 1)
    qmx.post(hwnd, WM_KEYUP, vk, 0xC0000001)


def shown(run):
    return {w["hwnd"]: w for w in run.windows() if w["visible"] == "1" and w["class"] != "IME"}


def rect_of(item):
    return tuple(map(int, item["rect"].split(",")))


def panes(qmx, window):
    """The window's shown files view (the pane id inside a "Vexlo" frame) and
    its preview frame."""
    children = qmx.dialog(window["hwnd"])
    frames = {c["hwnd"] for c in children if c["text"] == "Vexlo"}
    files = [c for c in children if c["parent"] in frames and int(c["id"]) == PANE_ID and c["visible"] == "1"]
    previews = [c for c in children if c["text"] == PREVIEW and c["visible"] == "1"]
    return (files or [None])[0], (previews or [None])[0]


def preview_text(qmx, window):
    return " ".join(c["text"] for c in qmx.dialog(window["hwnd"])
                    if c["class"].lower().startswith("richedit") and c["visible"] == "1")


def near(pixel, colour, slack=45):
    return all(abs(a - b) <= slack for a, b in zip(pixel, colour))


def picture_colours(qmx, name, window, preview):
    """Which of the picture's four colours the preview pane shows, each over
    at least a few hundred pixels of a fresh screenshot."""
    _, shot = qmx.screenshot(name, window["hwnd"])
    left, top, _, _ = rect_of(window)
    pl, pt, pr, pb = rect_of(preview)
    counts = shot.crop(pl - left, pt - top, pr - left, pb - top).colours()
    return [c for c in COLOURS if sum(n for p, n in counts.items() if near(p, c)) >= 300]


def walk(qmx, window, files, steps):
    """Home, then Down through the member list: at each member, the preview's
    text and the colours of the picture it shows."""
    seen = []
    for step in range(steps):
        key(qmx, files["hwnd"], VK_HOME if step == 0 else VK_DOWN)
        found = {}

        def settled():
            found["text"] = preview_text(qmx, window)
            _, preview = panes(qmx, window)
            found["colours"] = picture_colours(qmx, "qmx32-scenario-archive-walk", window, preview) if preview else []
            return "Harbour notes" in found["text"] or len(found["colours"]) == 4

        until(settled, timeout=6, step=0.5)
        seen.append(dict(found))
    return seen


with ProgramUnderTest(program_binaries(), graphics="x11") as qmx:
    quiet(qmx)
    source = os.path.join(qmx.base, "source")
    data = os.path.join(qmx.base, "data")
    for folder in (source, data):
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
    photo = jpeg(qmx.base, "photo.jpg", quarters(160, 120, COLOURS))
    members = {"notes.txt": NOTES, "photo.jpg": photo, "tables.bin": bytes(range(256)) * 40,
               "docs/readme.txt": b"read me first\r\n" * 12}
    write_tree(source, members)
    archive = tool_zip(os.path.join(data, "bundle.zip"), source, "-9")
    os.remove(os.path.join(qmx.base, "photo.jpg"))
    checks.tools_pass(archive, "the archive as made")
    before = open(archive, "rb").read()

    run = qmx.start("/e", winpath(data))
    folder_window = run.wait_window(caption_has="Vexlo Explorer", visible=True, timeout=40)
    check(folder_window["caption"].startswith(EXPLORER) and folder_window["caption"].endswith("data"),
          f"/e opens an Explorer window on the folder: {folder_window['caption']!r}")
    qmx.move(folder_window["hwnd"], 300, 200, 700, 500)
    files, _ = panes(qmx, folder_window)
    check(files is not None, "the folder's Explorer shows its file list")

    # Enter on the archive's entry, the folder's only one, opens it.
    opened = {}

    def archive_shown():
        opened.update({k: w for k, w in shown(run).items() if w["caption"] == EXPLORER + "bundle.zip"})
        return bool(opened)

    if files is not None:
        key(qmx, files["hwnd"], VK_HOME)
        key(qmx, files["hwnd"], VK_RETURN)
    check(until(archive_shown, timeout=30), f"Enter opens an Explorer window on the archive: {shown(run)}")
    if opened:
        window = next(iter(opened.values()))
        qmx.move(window["hwnd"], 10, 10, 760, 480)
        until(lambda: rect_of(shown(run).get(window["hwnd"], window))[:2] == (10, 10))
        window = shown(run).get(window["hwnd"], window)
        member_files, preview = panes(qmx, window)
        check(member_files is not None and preview is not None, "the archive's window shows its members and a preview")
        combo = [c["text"] for c in qmx.dialog(window["hwnd"]) if int(c["id"]) == 110 and c["visible"] == "1"]
        check(combo == ["bundle.zip"], f"its location is the archive: {combo}")
        if member_files is not None:
            # The list holds docs, notes.txt, photo.jpg, tables.bin: five steps pass them all.
            seen = walk(qmx, window, member_files, 5)
            texts = [i for i, s in enumerate(seen) if "Harbour notes: the boats leave at six." in s["text"]]
            pictures = [i for i, s in enumerate(seen) if len(s["colours"]) == 4]
            check(len(texts) >= 1, f"a step through the list previews notes.txt as text: {seen}")
            check(len(pictures) >= 1, f"a step through the list previews photo.jpg with its four colours: {seen}")
            check(not texts or not pictures or pictures[0] == texts[0] + 1,
                  f"photo.jpg follows notes.txt in the list: texts at {texts}, pictures at {pictures}")
            if texts:
                key(qmx, member_files["hwnd"], VK_HOME)
                for _ in range(texts[0]):
                    key(qmx, member_files["hwnd"], VK_DOWN)
                check(until(lambda: "Harbour notes" in preview_text(qmx, window), timeout=10),
                      "back at notes.txt its text shows again")
                qmx.screenshot("qmx32-scenario-archive-text", window["hwnd"])
            if pictures:
                key(qmx, member_files["hwnd"], VK_DOWN)
                check(until(lambda: len(picture_colours(qmx, "qmx32-scenario-archive-picture", window, preview)) == 4,
                            timeout=10), "and photo.jpg's picture after it")
        # Closed, it leaves the folder's window alone on the screen.
        qmx.post(window["hwnd"], WM_CLOSE)
        check(until(lambda: window["hwnd"] not in shown(run), timeout=20), "the archive's window closes")

    # "Extract here" from the context menu of the archive's entry, the
    # list's first row: Open, then " &Extract here".
    if files is not None:
        at = 8 << 16 | 60
        qmx.post(files["hwnd"], WM_RBUTTONDOWN, MK_RBUTTON, at)
        qmx.post(files["hwnd"], WM_RBUTTONUP, 0, at)
        menu = {}

        def menu_shown():
            menu.update(next((w for w in run.windows() if w["class"] == "#32768" and w["visible"] == "1"), {}))
            return bool(menu)

        check(until(menu_shown, timeout=15), "a right click on the archive's entry shows its menu")
        if menu:
            qmx.screenshot("qmx32-scenario-archive-menu")
            for vk in (VK_DOWN, VK_DOWN, VK_RETURN):
                qmx.post(menu["hwnd"], WM_KEYDOWN, vk, 0)
                time.sleep(0.3)
        want = dict(members, **{"bundle.zip": before})
        check(until(lambda: files_under(data) == want, timeout=40),
              f"\"Extract here\" gives every member byte for byte beside the archive: {sorted(files_under(data))}")
        # The folder's list is read again once the run is over: End then
        # reaches tables.bin, its last entry now.
        def last_is_table():
            key(qmx, files["hwnd"], VK_END)
            time.sleep(1)
            return "0123456789:;<=>?@ABC" in preview_text(qmx, folder_window)

        check(until(last_is_table, timeout=30), "the folder's list shows the extracted files: End previews tables.bin")
        qmx.screenshot("qmx32-scenario-archive-extracted", folder_window["hwnd"])
    check(open(archive, "rb").read() == before, "the archive is left as it was")
    checks.tools_pass(archive, "the archive after the run")
    check(exit_among_windows(qmx, run) == 0, "Exit ends the program with 0")
checks.finish()
