"""What the scenarios look at from the user's side: every window on the
prefix's desktop (programs the tests did not start themselves, such as a
qmx32 that the shell extension launched), and an archive as Debian's
unzip lists and tests it."""
import os
import subprocess

from .process import Picture, ProbeError, save_png


def desktop_windows(qmx):
    """Every top-level window of the prefix, one dict each (with its pid and tid)."""
    return [r for r in qmx.probe("windows", 0).records if "hwnd" in r]


def first_thread_frame(windows):
    """Of a program's windows, its main frame: the unowned frame window of
    the program's own classes without a caption, on the first of its
    threads (the DDE thread's hidden frame is made later, on a later
    thread; list boxes of combos and tool tips are no frames)."""
    frames = [w for w in windows if w["caption"] == "" and w["owner"] == "0x0" and w["class"].startswith("Qmx:")]
    return min(frames, key=lambda w: int(w["tid"])) if frames else None


def listed_names(path):
    """The member names that `unzip -l` lists, sorted (folders left out)."""
    done = subprocess.run(["unzip", "-l", path], capture_output=True, encoding="latin-1")
    lines = done.stdout.splitlines()
    rules = [i for i, line in enumerate(lines) if line.startswith("---------")]
    if done.returncode != 0 or len(rules) < 2:
        return None
    names = [line.split(None, 3)[3] for line in lines[rules[0] + 1:rules[1]] if len(line.split(None, 3)) == 4]
    return sorted(n for n in names if not n.endswith("/"))


def unzip_tests(path):
    """Whether `unzip -t` passes the archive."""
    return subprocess.run(["unzip", "-tq", path], capture_output=True).returncode == 0


def screenshot_here(qmx, name, hwnd=None):
    """qmx.screenshot for a prefix whose drives do not reach the build
    (drives.own_drives): the probe writes its bitmap into the program's
    folder, and the picture is kept as build/artifacts/<name>.png. Returns
    (path, Picture)."""
    bmp = os.path.join(qmx.folder, name + ".bmp")
    run = qmx.probe("screenshot", qmx.dos_path(bmp), *([hwnd] if hwnd else []))
    if not run.ok:
        raise ProbeError(f"screenshot: {run}")
    with open(bmp, "rb") as f:
        picture = Picture.from_bmp(f.read())
    os.remove(bmp)
    return save_png(picture, name), picture
