"""The script's scratch folder and trees of files in it."""
import os
import shutil


def scratch_folder():
    """The script's own folder from CTest (QMX_SCRATCH)."""
    return os.environ["QMX_SCRATCH"]


def fresh_scratch():
    """The script's scratch folder, emptied."""
    folder = scratch_folder()
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    return folder


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write_tree(folder, files):
    """Writes files (relative name with / -> bytes) under folder."""
    for name, data in files.items():
        path = os.path.join(folder, *name.split("/"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)


def date_ahead(path, seconds):
    """Dates the file seconds after its own time, so that an archive's
    member of it counts as older."""
    later = os.path.getmtime(path) + seconds
    os.utime(path, (later, later))


def files_under(folder):
    """Every file below folder: relative name with / -> bytes."""
    found = {}
    for root, _, names in os.walk(folder):
        for n in names:
            full = os.path.join(root, n)
            found[os.path.relpath(full, folder).replace(os.sep, "/")] = read(full)
    return found
