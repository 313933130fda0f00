"""What the shell extension's process tests share: qmxshex.dll with its
host and a DDE server in a program folder and Wine prefix of their own, the
registry keys through which the host finds the extension, the host's runs
and the server's log.

The keys are those that qmx32 writes at an interactive start in the
prefix (QMX_SHELLEXT_REGISTER=keys writes the same values by hand instead).

The server is the stub (tests/dde/stub_dde_server.exe, which logs every
transaction as a line) unless QMX_SHELLEXT_SERVER=qmx32 names the program
itself; against the program there is no log, and the checks of what was
sent are left out (server.logs is False).
"""
import os
import subprocess
import time

from qmxinterop import WINE, ProgramUnderTest, ProbeError, built, winpath
from qmxinterop.process import parse_line
from qmxinterop.qmx32 import exit_program, quiet, reg_add

HOST = built("tests", "shellext", "shellext_host.exe")
STUB = built("tests", "dde", "stub_dde_server.exe")
SCRIPTED = built("tests", "shellext", "scripted_dde_server.exe")
DLL = built("app", "qmxshex.dll")
QMX32 = built("app", "qmx32.exe")
DUNZIP = built("app", "dunzip32.dll")
CLSID = "{5E3C9A10-7B42-4D8E-A1F6-2C90B7D4E815}"

# The handler keys that qmx32's registration writes, by what the shell uses them for.
FILES_MENU = r"*\shellex\ContextMenuHandlers\Vexlo"
ZIP_MENU = r"Vexlo\shellex\ContextMenuHandlers"
ZIP_DROP = r"Vexlo\shellex\DropHandler"
FOLDER_DRAG = r"Directory\shellex\DragDropHandlers\Vexlo"
HANDLERS = (ZIP_MENU, ZIP_DROP, FILES_MENU, r"Directory\shellex\ContextMenuHandlers\Vexlo", FOLDER_DRAG,
            r"Drive\shellex\DragDropHandlers\Vexlo", r"Folder\shellex\ContextMenuHandlers\Vexlo",
            r"Folder\shellex\DragDropHandlers\Vexlo")
OPEN_COMMAND = r"HKCR\Vexlo\shell\open\command"


def server_kind():
    kind = os.environ.get("QMX_SHELLEXT_SERVER", "stub")
    if kind not in ("stub", "qmx32"):
        raise SystemExit(f"QMX_SHELLEXT_SERVER={kind!r}: stub or qmx32")
    return kind


def registered_by_program():
    how = os.environ.get("QMX_SHELLEXT_REGISTER", "program")
    if how not in ("program", "keys"):
        raise SystemExit(f"QMX_SHELLEXT_REGISTER={how!r}: program or keys")
    return how == "program"


def binaries():
    files = [HOST, DLL, STUB, SCRIPTED]
    if server_kind() == "qmx32" or registered_by_program():
        files += [QMX32, DUNZIP]
    return files


def hresult(text):
    """An HRESULT as the host prints it, as a signed number."""
    value = int(text, 16)
    return value - (1 << 32) if value & 0x80000000 else value


S_OK, S_FALSE = 0, 1
E_FAIL = hresult("0x80004005")
E_INVALIDARG = hresult("0x80070057")
E_NOTIMPL = hresult("0x80004001")


def register(qmx):
    """The keys of qmx32's registration that the shell reads to find and
    load the extension, and the open command it launches: written by an
    interactive start of qmx32 (without its questions), or by hand with the
    values the program writes (beside the program in its folder)."""
    folder = winpath(qmx.folder)
    if registered_by_program():
        quiet(qmx)
        run = qmx.start(exe="qmx32.exe")
        code = exit_program(qmx, run)
        if code != 0:
            raise ProbeError(f"qmx32's registering start ended with {code}")
        values = qmx.reg_values(rf"HKCR\CLSID\{CLSID}\InProcServer32") or {}
        if values.get("(Default)", ("", ""))[1].lower() != (folder + r"\qmxshex.dll").lower():
            raise ProbeError(f"qmx32 registered the extension elsewhere: {values}")
        return
    reg_add(qmx, rf"HKCR\CLSID\{CLSID}", "", "Vexlo")
    reg_add(qmx, rf"HKCR\CLSID\{CLSID}\InProcServer32", "", folder + r"\qmxshex.dll")
    reg_add(qmx, rf"HKCR\CLSID\{CLSID}\InProcServer32", "ThreadingModel", "Apartment")
    reg_add(qmx, OPEN_COMMAND, "", f'"{folder}\\qmx32.exe" /n')
    for key in HANDLERS:
        reg_add(qmx, "HKCR\\" + key, "", CLSID)


class HostRun:
    """One run of the host: its exit code, its records and its traces."""

    def __init__(self, args, done):
        self.args = args
        self.code = done.returncode
        self.lines = done.stdout.splitlines()
        self.records = [dict(parse_line(line), kind=line.split(" ", 1)[0]) for line in self.lines if line]
        self.traces = [line for line in done.stderr.splitlines() if "OutputDebugString" in line]

    def of(self, kind):
        return [r for r in self.records if r["kind"] == kind]

    def one(self, kind):
        found = self.of(kind)
        if len(found) != 1:
            raise ProbeError(f"host {self.args}: {len(found)} {kind!r} lines: {self.lines}")
        return found[0]

    def __repr__(self):
        return f"shellext_host {' '.join(self.args)} -> {self.code}: {self.lines}"


def host(qmx, *args, trace=False, timeout=120):
    """Runs the host in the program's prefix; with trace, the extension's
    OutputDebugString lines come back too (Wine's debugstr channel)."""
    return host_started(qmx, *args, trace=trace).finish(timeout)


class StartedHost:
    """A run of the host still going (a drop whose menu waits for an answer)."""

    def __init__(self, qmx, words, trace):
        env = dict(qmx.env, WINEDEBUG="+debugstr" if trace else "-all")
        self.words = words
        self.process = subprocess.Popen([WINE, qmx.path("shellext_host.exe"), *words], cwd=qmx.folder, env=env,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        encoding="latin-1")

    def finish(self, timeout=120):
        try:
            out, err = self.process.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.communicate()
            raise
        return HostRun(self.words, subprocess.CompletedProcess(self.words, self.process.returncode, out, err))


def host_started(qmx, *args, trace=False):
    return StartedHost(qmx, [str(a) for a in args], trace)


class Server:
    """The DDE server the extension talks to, started in the program's prefix."""

    def __init__(self, qmx, mode=None, kind=None):
        """mode names a behaviour of the scripted server (ScriptedDdeServer.cpp)
        in place of the chosen server; kind "qmx32" is the program whatever
        was chosen."""
        self.qmx = qmx
        self.mode = mode
        self.kind = "scripted" if mode else kind or server_kind()
        self.logs = self.kind != "qmx32"
        self.log = os.path.join(qmx.base, f"dde-{mode or self.kind}.log")
        self.run = None
        self.seen = 0

    def start(self):
        if self.logs:
            if os.path.exists(self.log):
                os.remove(self.log)
            if self.mode:
                self.run = self.qmx.start(self.mode, winpath(self.log), exe="scripted_dde_server.exe", wait_idle=None)
            else:
                self.run = self.qmx.start(winpath(self.log), 300, exe="stub_dde_server.exe", wait_idle=None)
            deadline = time.monotonic() + 30
            while "READY" not in self.lines_all():
                if time.monotonic() > deadline or not self.run.running():
                    raise ProbeError(f"the stub server did not become ready: {self.lines_all()}")
                time.sleep(0.1)
            self.seen = len(self.lines_all())
        else:
            quiet(self.qmx)
            self.run = self.qmx.start("/n", exe="qmx32.exe")
            if self.qmx.wait_event("Corvane_QMXDDE", timeout=30) != "signalled":
                raise ProbeError("qmx32 did not signal its start-up event")

    def stop(self):
        if self.run is not None and self.run.running():
            self.run.kill()
            self.run.exit_code(timeout=20)
        self.run = None

    def lines_all(self):
        if not os.path.exists(self.log):
            return []
        with open(self.log, encoding="latin-1") as f:
            return f.read().splitlines()

    def new_lines(self, settle=0.3):
        """The log's lines since the last call, once it has stopped growing."""
        if not self.logs:
            return []
        last = -1
        while True:
            lines = self.lines_all()
            if len(lines) == last:
                break
            last = len(lines)
            time.sleep(settle)
        fresh = lines[self.seen:]
        self.seen = len(lines)
        return fresh


def program(folder=None):
    return ProgramUnderTest(binaries(), folder=folder)
