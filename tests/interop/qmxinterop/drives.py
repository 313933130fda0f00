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


def own_drives(qmx, mapped):
    """Maps each letter of mapped (letter -> host folder) in qmx's prefix,
    drops every other drive but C:, and moves the program and the probe to
    C:\\qmx. Afterwards qmx.dos_path names host paths under C: and the
    mapped folders."""
    devices = os.path.join(qmx.prefix, "dosdevices")
    drive_c = os.path.join(qmx.prefix, "drive_c")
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
    program = os.path.join(drive_c, PROGRAM_FOLDER)
    os.makedirs(program)
    for name in os.listdir(qmx.folder):
        shutil.move(os.path.join(qmx.folder, name), program)
    shutil.copy2(PROBE, program)
    qmx.exe = os.path.join(program, os.path.basename(qmx.exe))
    qmx.folder = program
    qmx.probe_exe = os.path.join(program, os.path.basename(PROBE))

    def dos_path(path):
        real = os.path.realpath(path)
        for letter, root in roots.items():
            if real == root or real.startswith(root + os.sep):
                rest = os.path.relpath(real, root)
                return letter.upper() + ":\\" + ("" if rest == "." else rest.replace("/", "\\"))
        raise ValueError(f"{path} is on none of the prefix's drives")

    qmx.dos_path = dos_path
    return roots
