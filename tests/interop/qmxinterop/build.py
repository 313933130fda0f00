"""Where things are: the checkout, the build folder, the Wine wrapper."""
import os
import subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
BUILD = os.environ.get("QMX_BUILD_DIR", os.path.join(ROOT, "build"))
WINE = os.environ.get("QMX_WINE", os.path.join(ROOT, "tools", "wine"))


def built(*parts):
    """A file of the build folder, by its parts (e.g. "tests", "drive", "qmxdrive.exe")."""
    return os.path.join(BUILD, *parts)


def winpath(path):
    """A host path as Wine sees it, through drive Z: (what winepath -w gives)."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def run_wine(exe, *args, **options):
    """Runs one of our executables under Wine in this build's prefix; the
    CompletedProcess, output captured unless options say otherwise."""
    options.setdefault("stdout", subprocess.PIPE)
    options.setdefault("stderr", subprocess.PIPE)
    options["env"] = dict(options.get("env") or os.environ, QMX_BUILD_DIR=BUILD)
    return subprocess.run([WINE, exe, *args], **options)
