"""A program under test whose prefix has only the drives a test gives it:
C: and folders of the test's own mapped to drive letters. Without Z: (the
host's whole file system) a search of "My Computer" walks only those.

    with ProgramUnderTest(program_binaries()) as qmx:
        own_drives(qmx, {"t": tree})
        run = qmx.start()

The program and the probe move into C:\\qmx of the prefix; C:'s folders
that Wine links to the host's home become empty folders of their own.
Call it before the first run in the prefix.
"""
import os
import shutil

from .process import PROBE

PROGRAM_FOLDER = "qmx"

# A tree to search: zips at every depth, the drive's root and a folder with
# two among them; names that only look like zips; a folder whose zips lie
# only further down; a folder with none.
SEARCH_TREE = {
    "top.zip": b"", "readme.txt": b"r",
    "Alpha/a.zip": b"", "Alpha/One/b.ZIP": b"", "Alpha/One/b2.zip": b"", "Alpha/Two/t.txt": b"t",
    "Beta/notes.txt": b"n", "Beta/Deep/Deeper/c.Zip": b"",
    "Delta Space/d.zip": b"", "Epsilon/e.zip.txt": b"", "Epsilon/zip": b"", "Epsilon/z.zipx": b"",
    "Gamma/.keep": b"",
}


def map_drives(prefix, mapped):
    """Maps each letter of mapped (letter -> host folder) in a prefix of the
    test's own (prefixes.private_prefix) and drops every other drive but
    C:; C:'s links to the host become empty folders. Returns (roots, the
    function that names a host path under them as Wine does)."""
    devices = os.path.join(prefix, "dosdevices")
    drive_c = os.path.join(prefix, "drive_c")
    for name in os.listdir(devices):
        # Serial ports and the like stay; only drive letters go.
        if len(name) == 2 and name[1] == ":" and name != "c:":
            os.remove(os.path.join(devices, name))
    roots = {"c": os.path.realpath(drive_c)}
    for letter, folder in mapped.items():
        os.symlink(os.path.abspath(folder), os.path.join(devices, letter.lower() + ":"))
        roots[letter.lower()] = os.path.realpath(folder)
    # The prefix's own entries (the files are links to the build's prefix):
    # a symbolic link replaced here changes nothing there.
    for top, folders, _ in os.walk(drive_c):
        for name in list(folders):
            path = os.path.join(top, name)
            if os.path.islink(path):
                os.remove(path)
                os.makedirs(path)
                folders.remove(name)

    def dos_path(path):
        real = os.path.realpath(path)
        for letter, root in roots.items():
            if real == root or real.startswith(root + os.sep):
                rest = os.path.relpath(real, root)
                return letter.upper() + ":\\" + ("" if rest == "." else rest.replace("/", "\\"))
        raise ValueError(f"{path} is on none of the prefix's drives")

    return roots, dos_path


def zip_folders(roots, mask_end=".zip"):
    """The files of the drives whose names end with mask_end, whatever the
    case, walked on the host side: {folder as "T:\\Alpha": [names]}."""
    found = {}
    for letter, root in roots.items():
        for top, _, names in os.walk(root):
            hits = sorted(n for n in names if n.lower().endswith(mask_end) and len(n) > len(mask_end))
            if hits:
                rest = os.path.relpath(top, root)
                found[letter.upper() + ":" + ("" if rest == "." else "\\" + rest.replace("/", "\\"))] = hits
    return found


def own_drives(qmx, mapped):
    """map_drives in qmx's prefix; the program and the probe move to
    C:\\qmx, and qmx.dos_path names host paths on the prefix's drives.
    Returns the roots."""
    roots, dos_path = map_drives(qmx.prefix, mapped)
    program = os.path.join(qmx.prefix, "drive_c", PROGRAM_FOLDER)
    os.makedirs(program)
    for name in os.listdir(qmx.folder):
        shutil.move(os.path.join(qmx.folder, name), program)
    shutil.copy2(PROBE, program)
    qmx.exe = os.path.join(program, os.path.basename(qmx.exe))
    qmx.folder = program
    qmx.probe_exe = os.path.join(program, os.path.basename(PROBE))
    qmx.dos_path = dos_path
    return roots
