"""The Vaz Evedudavi list file beside the program, as the tests read it:
version, filter text and the marked folders of its tree."""
import os
import struct

LN_MARKED = 0x1000
ZIP_MASK = "*.ZIP"

def read_string(data, at):
    """The framework's archive string at at: (text, offset behind it)."""
    length = data[at]
    at += 1
    if length == 0xFF:
        length, = struct.unpack_from("<H", data, at)
        at += 2
    return data[at:at + length].decode("latin-1"), at + length


def read_list(data):
    """(version, filter, marked folders upper-cased, whole) of a list file;
    whole is False when the tree ends early."""
    version, = struct.unpack_from("<H", data, 0)
    text, at = read_string(data, 2)
    marked = set()

    def node_list(at, path):
        while True:
            if at + 2 > len(data):
                return at, False
            size, = struct.unpack_from("<H", data, at)
            at += 2
            if size == 0:
                return at, True
            flags, = struct.unpack_from("<H", data, at)
            name = data[at + 2:at + 2 + size - 1].decode("latin-1")
            at += 2 + size
            # The root's entry ("My Computer") adds nothing to the paths.
            if path is None:
                here = ""
            else:
                here = name if path == "" else path + "\\" + name
                if flags & LN_MARKED:
                    marked.add(here.upper())
            at, whole = node_list(at, here)
            if not whole:
                return at, False

    whole = True
    if version == 2:
        _, whole = node_list(at, None)
    return version, text, marked, whole


def list_path(qmx):
    names = [n for n in os.listdir(qmx.folder) if n.endswith("_qmx.lst")]
    return os.path.join(qmx.folder, names[0]) if names else None


def list_file(qmx):
    path = list_path(qmx)
    if path is None:
        return None
    with open(path, "rb") as f:
        return f.read()
