"""Archives of the other tools, and what an archive holds as zipfile reads it."""
import io
import os
import subprocess
import zipfile


class Unseekable(io.RawIOBase):
    """A write-only stream: zipfile then writes data descriptors."""

    def __init__(self, f):
        self.f = f

    def writable(self):
        return True

    def write(self, b):
        return self.f.write(b)

    def flush(self):
        self.f.flush()


def tool_zip(path, source, *options, members=(".",), stdin=None):
    """Debian's zip -q -r with options of members (relative to source) into
    path; returns path."""
    subprocess.run(["zip", "-q", "-r", *options, path, *members], cwd=source, check=True, input=stdin,
                   capture_output=True)
    return path


def seven_zip(path, source, *options):
    """7z's zip of everything in source into path; returns path."""
    subprocess.run(["7z", "a", "-tzip", "-bd", *options, path, "."], cwd=source, check=True, capture_output=True)
    return path


def python_zip(path, files, method=zipfile.ZIP_DEFLATED, streamed=False, stub=b""):
    """zipfile's archive of files (name -> bytes) behind stub; streamed, it
    has data descriptors. Returns path."""
    with open(path, "wb") as f:
        f.write(stub)
        with zipfile.ZipFile(Unseekable(f) if streamed else f, "w", method) as z:
            for name, data in files.items():
                z.writestr(name, data)
    return path


def python_zip_tree(path, source, method=zipfile.ZIP_DEFLATED, streamed=False):
    """zipfile's archive of the tree under source, folders and files' times
    with them, in sorted order. Returns path."""
    with open(path, "wb") as f:
        with zipfile.ZipFile(Unseekable(f) if streamed else f, "w", method) as z:
            for folder, dirs, names in sorted(os.walk(source)):
                for name in sorted(dirs) + sorted(names):
                    full = os.path.join(folder, name)
                    z.write(full, os.path.relpath(full, source))
    return path


def contents(path, password=None, folders=True):
    """What the archive holds as zipfile reads it: name -> bytes (without
    folder entries unless folders)."""
    with zipfile.ZipFile(path) as z:
        if password:
            z.setpassword(password.encode())
        return {i.filename: z.read(i) for i in z.infolist() if folders or not i.filename.endswith("/")}
