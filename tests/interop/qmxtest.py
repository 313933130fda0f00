"""What the interop scripts share: where things are, and running qmxdrive.

The environment comes from CTest: QMX_BUILD_DIR (the build folder), QMX_WINE
(the Wine wrapper) and QMX_SCRATCH (a folder of the script's own).
"""
import io
import os
import shutil
import subprocess
import sys

BUILD = os.environ["QMX_BUILD_DIR"]
WINE = os.environ["QMX_WINE"]
SCRATCH = os.environ["QMX_SCRATCH"]
QMXDRIVE = os.path.join(BUILD, "tests", "drive", "qmxdrive.exe")


def fresh_scratch():
    """The script's scratch folder, emptied."""
    shutil.rmtree(SCRATCH, ignore_errors=True)
    os.makedirs(SCRATCH)
    return SCRATCH


def write_tree(folder, files):
    """Writes files (relative name with / -> bytes) under folder."""
    for name, data in files.items():
        path = os.path.join(folder, *name.split("/"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)


def winpath(path):
    """A host path as Wine sees it (host files through Z:)."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class DriveRun:
    def __init__(self, exit_code, lines):
        self.exit_code = exit_code
        self.lines = lines
        last = lines[-1] if lines else ""
        self.result = None
        if last.startswith("result="):
            code, _, text = last[len("result="):].partition(" ")
            self.result = (int(code), text)

    def fields(self, line_index=-2):
        """The key=value words of a line (the one before the result by default)."""
        return dict(word.split("=", 1) for word in self.lines[line_index].split())


def drive(*args, wrapper=(), prefix=None, file_size_limit=None):
    """Runs qmxdrive with args (host paths already converted by the caller).

    wrapper: a command the run goes through (see unprivileged); prefix: a Wine
    prefix of the script's own (see private_prefix) instead of the build's;
    file_size_limit: no file the run writes may grow past so many bytes (a
    write past it fails as on a full disk).
    """
    env = dict(os.environ, QMX_BUILD_DIR=BUILD)
    if prefix:
        env["QMX_WINEPREFIX"] = prefix
    limit = None
    if file_size_limit is not None:
        # The build's Wine server must already run, so that only this run's
        # own process has the limit: a quick run first starts it (it stays
        # for a minute after its last client).
        subprocess.run([WINE, QMXDRIVE, "crc", winpath(QMXDRIVE)], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, env=env)

        def limit():
            import resource
            import signal
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (file_size_limit, file_size_limit))
    done = subprocess.run([*wrapper, WINE, QMXDRIVE, *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          env=env, preexec_fn=limit)
    lines = done.stdout.decode("latin-1").splitlines()
    return DriveRun(done.returncode, lines)


def unprivileged():
    """The wrapper under which a run cannot read what its permissions deny.

    Root reads any file; under Wine the server opens the files, so the run
    needs a server of its own (private_prefix) started without the
    capabilities that pass over permissions.
    """
    if os.geteuid() != 0:
        return ()
    return ("setpriv", "--inh-caps=-all", "--bounding-set=-dac_override,-dac_read_search")


def private_prefix(folder):
    """A Wine prefix of the script's own under folder, a copy of the build's.

    The files are hard links, except those Wine writes in place; its server
    starts with the first run that names the prefix, under that run's
    wrapper. stop_prefix ends it.
    """
    build_prefix = os.path.join(BUILD, "wine-null")
    if not os.path.isdir(build_prefix):
        # The build's prefix is made on first use.
        subprocess.run([WINE, QMXDRIVE, "crc", winpath(QMXDRIVE)], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, env=dict(os.environ, QMX_BUILD_DIR=BUILD))
    prefix = os.path.join(folder, "wine-prefix")
    subprocess.run(["cp", "-al", build_prefix, prefix], check=True)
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


class Checks:
    """Collects failures so that one run reports all of them."""

    def __init__(self):
        self.failures = []
        self.count = 0

    def check(self, condition, what):
        """Records a failure unless condition holds; returns condition."""
        self.count += 1
        if not condition:
            self.failures.append(what)
            print("FAIL:", what)
        return condition

    def tools_pass(self, path, what, password=None):
        """The other tools accept the archive: unzip -t, 7z t and zipfile."""
        import zipfile
        pw = ["-P", password] if password else []
        r = subprocess.run(["unzip", "-t", *pw, path], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self.check(r.returncode == 0, f"{what}: unzip -t: {r.stdout.decode(errors='replace')[-300:]}")
        r = subprocess.run(["7z", "t", f"-p{password or ''}", path], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self.check(r.returncode == 0, f"{what}: 7z t: {r.stdout.decode(errors='replace')[-300:]}")
        with zipfile.ZipFile(path) as z:
            if password:
                z.setpassword(password.encode())
            self.check(z.testzip() is None, f"{what}: testzip")

    def finish(self):
        if self.failures:
            print(f"{len(self.failures)} checks failed")
            sys.exit(1)
        print(f"all {self.count} checks passed")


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
