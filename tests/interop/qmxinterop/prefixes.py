"""Runs that need a Wine prefix of their own: a run without root's
read-anything capabilities (the Wine server opens the files, so it must be a
server of its own started under that wrapper)."""
import fcntl
import os
import shutil
import subprocess

from .build import BUILD, WINE, winpath
from .drive import QMXDRIVE


# The Wine wrapper's mark of a prefix whose set-up is complete (tools/wine).
READY_MARKER = ".qmx-ready-3"


def unprivileged():
    """The wrapper under which a run cannot read what its permissions deny.

    Root reads any file; under Wine the server opens the files, so the run
    needs a server of its own (private_prefix) started without the
    capabilities that pass over permissions.
    """
    if os.geteuid() != 0:
        return ()
    return ("setpriv", "--inh-caps=-all", "--bounding-set=-dac_override,-dac_read_search")


def _link_tree(source, target):
    """Hard links of source's files under target, symbolic links as they are.

    Other runs use the build's prefix meanwhile: its temporary folders, where
    tests make and remove their own, are left out, and an entry that goes
    while it is being linked is skipped.
    """
    os.makedirs(target)
    for name in os.listdir(source):
        from_path = os.path.join(source, name)
        to_path = os.path.join(target, name)
        try:
            if os.path.islink(from_path):
                os.symlink(os.readlink(from_path), to_path)
            elif os.path.isdir(from_path):
                if name.lower() == "temp":
                    os.makedirs(to_path)
                else:
                    _link_tree(from_path, to_path)
            else:
                os.link(from_path, to_path)
        except FileNotFoundError:
            pass


def private_prefix(folder):
    """A Wine prefix of the script's own under folder, a copy of the build's.

    The files are hard links, except those Wine writes in place; its server
    starts with the first run that names the prefix, under that run's
    wrapper. stop_prefix ends it.
    """
    build_prefix = os.path.join(BUILD, "wine-null")
    if not os.path.isfile(os.path.join(build_prefix, READY_MARKER)):
        # The build's prefix is made on first use, by the Wine wrapper.
        subprocess.run([WINE, QMXDRIVE, "crc", winpath(QMXDRIVE)], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, env=dict(os.environ, QMX_BUILD_DIR=BUILD))
    prefix = os.path.join(folder, "wine-prefix")
    # The wrapper's lock: no set-up or start of Wine's services in the build's
    # prefix changes it while it is copied.
    with open(build_prefix + ".lock", "a") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        _link_tree(build_prefix, prefix)
        for name in os.listdir(prefix):
            path = os.path.join(prefix, name)
            if os.path.isfile(path):
                os.remove(path)
                if name != "wineserver":
                    shutil.copy2(os.path.join(build_prefix, name), path)
    return prefix


def stop_prefix(prefix):
    """Ends the Wine server of a prefix made by private_prefix (and its processes)."""
    wineserver = shutil.which("wineserver") or "/usr/lib/wine/wineserver"
    subprocess.run([wineserver, "-k"], env=dict(os.environ, WINEPREFIX=prefix), stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
