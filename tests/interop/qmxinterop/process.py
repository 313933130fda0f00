"""A program under test as a process of its own, driven from outside
through qmxprobe (tests/support/probe).

ProgramUnderTest copies the binaries it is given into a folder of its own
(the program writes its files beside itself), runs them in a Wine prefix of
its own (prefixes.private_prefix), with the null graphics driver or with
x11 on a private Xvfb screen, and ends everything it started when closed:
the prefix's Wine server with every process in it, and the screen.

    with ProgramUnderTest(program_binaries()) as qmx:
        run = qmx.start("/n")
        frame = run.wait_window(caption="Vexlo")
        qmx.command(frame["hwnd"], 33024)
        assert run.exit_code(timeout=20) == 0

The probe's lines are key=value words; a value in double quotes holds
backslash escapes (\\" \\\\ \\n \\r \\t \\xHH), handles are hex. parse_line
turns a line into a dict.
"""
import os
import queue
import re
import select
import shutil
import struct
import subprocess
import sys
import threading
import time
import zlib

from .build import BUILD, WINE, built, winpath
from .folders import scratch_folder
from .prefixes import READY_MARKER, private_prefix, stop_prefix

PROBE = built("tests", "support", "probe", "qmxprobe.exe")
TRIVIAL_WINDOW = built("bench", "trivial_window.exe")
ARTIFACTS = built("artifacts")

# The libraries that go beside qmx32.exe (the shell extension once it is built).
PROGRAM_LIBRARIES = ("dunzip32.dll", "qmxshex.dll")

WM_CLOSE = 0x0010
WM_ENDSESSION = 0x0016
WM_COMMAND = 0x0111

_WORD = re.compile(r'(\w+)=("(?:[^"\\]|\\.)*"|\S*)')
_ESCAPES = {"n": "\n", "r": "\r", "t": "\t", '"': '"', "\\": "\\"}


def _unquote(value):
    if not value.startswith('"'):
        return value
    out = []
    i = 1
    while i < len(value) - 1:
        c = value[i]
        if c == "\\":
            kind = value[i + 1]
            if kind == "x":
                out.append(chr(int(value[i + 2:i + 4], 16)))
                i += 4
                continue
            out.append(_ESCAPES[kind])
            i += 2
            continue
        out.append(c)
        i += 1
    return "".join(out)


def parse_line(line):
    """The key=value words of one probe line; quoted values unescaped."""
    return {key: _unquote(value) for key, value in _WORD.findall(line)}


class ProbeError(AssertionError):
    """What a test asked of the program did not happen."""


class ProbeRun:
    """One probe run: its exit code (0 held, 1 absent or timed out, 2 bad
    command line) and its lines."""

    def __init__(self, args, exit_code, lines, errors=""):
        self.args = args
        self.exit_code = exit_code
        self.lines = lines
        self.errors = errors
        self.records = [parse_line(line) for line in lines]

    @property
    def ok(self):
        return self.exit_code == 0

    @property
    def first(self):
        return self.records[0] if self.records else {}

    def __repr__(self):
        return f"qmxprobe {' '.join(map(str, self.args))} -> {self.exit_code}: {self.lines} {self.errors.strip()}"


# --- pictures ----------------------------------------------------------------

class Picture:
    """A 24-bit picture: width, height and rows of RGB bytes, top row first."""

    def __init__(self, width, height, rows):
        self.width = width
        self.height = height
        self.rows = rows

    @classmethod
    def from_bmp(cls, data):
        """The picture of a 24-bit uncompressed .bmp file (rows stored
        bottom-up unless the height is negative)."""
        if data[:2] != b"BM":
            raise ValueError("not a bitmap file")
        offset, = struct.unpack_from("<I", data, 10)
        width, height, _, bits, compression = struct.unpack_from("<iiHHI", data, 18)
        if bits != 24 or compression != 0:
            raise ValueError(f"a {bits}-bit bitmap, compression {compression}: only 24-bit uncompressed is read")
        stride = (width * 3 + 3) & ~3
        order = range(abs(height) - 1, -1, -1) if height > 0 else range(abs(height))
        rows = []
        for y in order:
            stored = data[offset + y * stride: offset + y * stride + width * 3]
            rgb = bytearray(stored)
            rgb[0::3], rgb[2::3] = stored[2::3], stored[0::3]   # stored as blue, green, red
            rows.append(bytes(rgb))
        return cls(width, abs(height), rows)

    def colours(self):
        """How many pixels of each (red, green, blue) colour."""
        counts = {}
        for row in self.rows:
            for x in range(0, len(row), 3):
                key = row[x:x + 3]
                counts[key] = counts.get(key, 0) + 1
        return {tuple(k): v for k, v in counts.items()}

    def crop(self, left, top, right, bottom):
        """The region of the picture from (left, top) up to, not including,
        (right, bottom), cut to the picture's own edges."""
        left, right = max(0, left), min(self.width, right)
        top, bottom = max(0, top), min(self.height, bottom)
        width = max(0, right - left)
        return Picture(width, max(0, bottom - top), [row[left * 3:right * 3] for row in self.rows[top:bottom]])

    def png(self):
        """The picture as a PNG file: 8-bit RGB, no interlace, each row
        with filter 0."""
        def chunk(kind, payload):
            return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", zlib.crc32(kind + payload))

        raw = b"".join(b"\0" + row for row in self.rows)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


# --- a private screen --------------------------------------------------------

class PrivateDisplay:
    """An Xvfb screen of our own on a display number the server picks free
    itself (-displayfd), so that parallel runs never meet."""

    def __init__(self, size="1024x768x24", timeout=20):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", size,
                                         "-nolisten", "tcp"], pass_fds=(write_end,), stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        text = b""
        deadline = time.monotonic() + timeout
        try:
            while not text.endswith(b"\n"):
                left = deadline - time.monotonic()
                if left <= 0 or not select.select([read_end], [], [], left)[0]:
                    raise ProbeError("Xvfb did not say its display in time")
                piece = os.read(read_end, 16)
                if not piece:
                    raise ProbeError("Xvfb ended before it said its display")
                text += piece
        except BaseException:
            self.stop()
            raise
        finally:
            os.close(read_end)
        self.name = ":" + text.decode().strip()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


def x11_prefix(prefix):
    """Turns a private prefix's graphics driver from null to x11 (user.reg is
    the prefix's own copy, read when its server starts). Wine draws the
    windows' frames itself: a bare Xvfb screen has no window manager, and
    pictures without captions would not show which window is which."""
    path = os.path.join(prefix, "user.reg")
    with open(path, encoding="latin-1") as f:
        text = f.read()
    drivers = re.search(r'^\[Software\\\\Wine\\\\Drivers\] (\d+)\n(?:#.*\n)*"Graphics"="null"\n', text, re.M)
    if not drivers:
        raise ProbeError(f"{path} names no null graphics driver")
    text = (text[:drivers.start()] + drivers.group(0).replace('"null"', '"x11"') + text[drivers.end():]
            + f'\n[Software\\\\Wine\\\\X11 Driver] {drivers.group(1)}\n"Decorated"="N"\n')
    with open(path, "w", encoding="latin-1") as f:
        f.write(text)
    # The wrapper's mark of an x11 prefix: without it the wrapper would make
    # the prefix anew, a full Wine set-up of some 700 MB for each run.
    open(os.path.join(prefix, READY_MARKER + "-decorated"), "a").close()


def link_or_copy(binary, folder):
    """binary in folder as a hard link (the runs never write their binaries:
    a link spares a copy of every library per run), or a copy where links
    cannot be made."""
    target = os.path.join(folder, os.path.basename(binary))
    try:
        os.link(binary, target)
    except OSError:
        shutil.copy2(binary, target)


# --- the program -------------------------------------------------------------

def program_binaries(exe=None):
    """qmx32.exe (or exe) and the libraries built beside it: what a
    ProgramUnderTest of the program copies."""
    exe = exe or built("app", "qmx32.exe")
    folder = os.path.dirname(os.path.abspath(exe))
    return [exe] + [os.path.join(folder, n) for n in PROGRAM_LIBRARIES if os.path.isfile(os.path.join(folder, n))]


class RunningProgram:
    """One started process. A probe holds it from its start to its end (so
    its exit code is kept however quickly it ends) and says when it ended."""

    def __init__(self, owner, holder, pid, tid, idle_ms, lines):
        self.owner = owner
        self.holder = holder
        self.pid = pid
        self.tid = tid
        self.idle_ms = idle_ms
        self._lines = lines
        self._exit = None
        self._holder_gone = False

    def _poll(self, timeout):
        """The exit code if the holding probe says it within timeout seconds, else None."""
        deadline = time.monotonic() + timeout
        while self._exit is None and not self._holder_gone:
            try:
                line = self._lines.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                return None
            if line is None:
                self._holder_gone = True
            elif "exit" in parse_line(line):
                self._exit = int(parse_line(line)["exit"])
        return self._exit

    def exit_code(self, timeout=20):
        """The exit code once the process ends; past timeout seconds it is
        killed and ProbeError raised."""
        code = self._poll(timeout)
        if code is not None:
            return code
        if self._holder_gone:
            raise ProbeError(f"the probe holding process {self.pid} ended without its exit code")
        self.kill()
        raise ProbeError(f"process {self.pid} did not end within {timeout} s; killed")

    def wait(self):
        """The exit code once the process ends, however long it runs (None
        when the holding probe ended without saying it)."""
        while self._poll(3600) is None and not self._holder_gone:
            pass
        return self._exit

    def running(self):
        return self._poll(0) is None and not self._holder_gone

    def kill(self, code=1):
        self.owner.probe("kill", self.pid, code)

    def windows(self, thread_only=False):
        """The process's (or its main thread's) top-level windows, one dict each."""
        run = self.owner.probe("windows", *(("--tid", self.tid) if thread_only else (self.pid,)))
        return [r for r in run.records if "hwnd" in r]

    def _wait_window_args(self, caption, caption_has, cls, visible, main_thread):
        args = ["wait-window", self.pid]
        if caption is not None:
            args += ["--caption", caption]
        elif caption_has is not None:
            args += ["--caption-has", caption_has]
        if cls:
            args += ["--class", cls]
        if visible:
            args.append("--visible")
        if main_thread:
            args += ["--tid", self.tid]
        return args

    def _waited_window(self, run, wanted, timeout):
        if not run.ok:
            if run.first.get("hwnd") == "ended":
                raise ProbeError(f"process {self.pid} ended with no window {wanted}")
            shown = [(w.get("class"), w.get("caption")) for w in self.windows()]
            raise ProbeError(f"no window {wanted} of process {self.pid} within {timeout} s; its windows: {shown}")
        return run.first

    def wait_window(self, caption=None, caption_has=None, cls=None, visible=False, main_thread=False, timeout=20):
        """The first top-level window that matches, as a dict (hwnd, class,
        caption, visible, enabled, rect, owner, style, exstyle); ProbeError when none comes."""
        args = self._wait_window_args(caption, caption_has, cls, visible, main_thread)
        run = self.owner.probe(*args, int(timeout * 1000))
        return self._waited_window(run, f"caption={caption or caption_has!r} class={cls!r}", timeout)

    def watch_window(self, caption=None, caption_has=None, cls=None, visible=False, main_thread=False, timeout=20):
        """wait_window started apart: returns once the probe is looking, so
        that a short-lived window the caller then brings about cannot come
        and go between two looks. The WindowWatch's window() gives what
        wait_window would have."""
        args = self._wait_window_args(caption, caption_has, cls, visible, main_thread)
        return WindowWatch(self, [*args, "--announce", int(timeout * 1000)],
                           f"caption={caption or caption_has!r} class={cls!r}", timeout)


class WindowWatch:
    """A wait-window probe running beside the test; see RunningProgram.watch_window."""

    def __init__(self, run, args, wanted, timeout):
        self.run = run
        self.wanted = wanted
        self.timeout = timeout
        self.words = [str(a) for a in args]
        owner = run.owner
        self.process = subprocess.Popen([WINE, owner.probe_exe, *self.words], cwd=owner.folder, env=owner.env,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.lines = queue.Queue()

        def read():
            for raw in self.process.stdout:
                self.lines.put(raw.decode("latin-1").rstrip("\r\n"))
            self.lines.put(None)

        threading.Thread(target=read, daemon=True).start()
        self.said = []
        # The probe's start is bounded by the same minute that start() allows a program.
        try:
            first = self.lines.get(timeout=60)
        except queue.Empty:
            first = None
        if first is None:
            self.process.kill()
            raise ProbeError(f"the window watch did not start: qmxprobe {' '.join(self.words)}")
        if first != "waiting=1":
            self.said.append(first)

    def window(self):
        """The window, as wait_window gives it; ProbeError when none came."""
        try:
            code = self.process.wait(self.timeout + 60)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            raise ProbeError(f"the window watch did not end: qmxprobe {' '.join(self.words)}")
        while True:
            line = self.lines.get(timeout=10)
            if line is None:
                break
            self.said.append(line)
        return self.run._waited_window(ProbeRun(self.words, code, self.said), self.wanted, self.timeout)


class ProbeSession:
    """Probe runs with one environment (a Wine prefix, a graphics driver, a
    screen) in one folder, which is also Wine's current folder for the
    programs they start; exe is the program start() starts by default."""

    def __init__(self, folder, env, exe):
        self.folder = folder
        self.env = env
        self.exe = exe
        self.started = []
        # The probe run and how host paths are named to Wine; a session
        # whose prefix has drives of its own (drives.own_drives) changes both.
        self.probe_exe = PROBE
        self.dos_path = winpath

    def path(self, name):
        """A file of the program's folder (host path)."""
        return os.path.join(self.folder, name)

    def probe(self, *args, timeout=120):
        """One probe run with args (numbers as they are); its ProbeRun."""
        words = [str(a) for a in args]
        for attempt in (1, 2):
            done = subprocess.run([WINE, self.probe_exe, *words], cwd=self.folder, env=self.env,
                                  stdin=subprocess.DEVNULL, capture_output=True, timeout=timeout)
            run = ProbeRun(words, done.returncode, done.stdout.decode("latin-1").splitlines(),
                           done.stderr.decode("latin-1"))
            # Every probe command says something before it ends; a run that
            # ends with neither a word nor an error never got to its command
            # (Wine failed to start it), so it is run once more.
            if run.exit_code == 0 or run.lines or run.errors.strip() or attempt == 2:
                break
            print(f"probe: {run!r} ended without a word; running it again", file=sys.stderr, flush=True)
            time.sleep(0.5)
        if run.exit_code == 2:
            raise ProbeError(f"bad probe command line: {run}")
        return run

    def wine(self, *args, timeout=120):
        """Any Wine program (reg, cmd ...) in this prefix; CompletedProcess with text output."""
        return subprocess.run([WINE, *args], cwd=self.folder, env=self.env, stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=timeout, encoding="latin-1")

    def start(self, *args, exe=None, wait_idle=30):
        """Starts the program (or another copied binary, by its name) with
        args; waits up to wait_idle seconds for its input idle (None: no
        wait). Returns the RunningProgram."""
        program = self.path(exe) if exe else self.exe
        command = [WINE, self.probe_exe, "start", "--hold"]
        if wait_idle is not None:
            command += ["--wait-idle", str(int(wait_idle * 1000))]
        command += [self.dos_path(program), *map(str, args)]
        holder = subprocess.Popen(command, cwd=self.folder, env=self.env, stdin=subprocess.DEVNULL,
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        lines = queue.Queue()

        def read():
            for raw in holder.stdout:
                lines.put(raw.decode("latin-1").rstrip("\r\n"))
            lines.put(None)

        threading.Thread(target=read, daemon=True).start()
        pid = tid = idle_ms = None
        said = []
        while True:
            try:
                line = lines.get(timeout=(wait_idle or 0) + 60)
            except queue.Empty:
                line = None
            if line is None:
                raise ProbeError(f"the program did not start: {said}")
            said.append(line)
            fields = parse_line(line)
            if "pid" in fields:
                pid, tid = int(fields["pid"]), int(fields["tid"])
                if wait_idle is None:
                    break
            elif "idle_ms" in fields:
                idle_ms = float(fields["idle_ms"])
                break
            elif "idle" in fields or "start" in fields:
                break   # no idle in time (or no start): the caller sees None
        run = RunningProgram(self, holder, pid, tid, idle_ms, lines)
        self.started.append(run)
        if pid is None:
            raise ProbeError(f"the program did not start: {said}")
        return run

    # --- dialogs and messages --------------------------------------------------

    def dialog(self, hwnd):
        """The child controls of a window: dicts with hwnd, id, class, text,
        checked ("-" where it has none), visible, enabled, style, parent and
        rect (on the screen, as top-level windows have it)."""
        run = self.probe("dialog", hwnd)
        if not run.ok:
            raise ProbeError(f"no window {hwnd}: {run}")
        return [r for r in run.records if "id" in r]

    def control(self, hwnd, control_id):
        """One control of a window by its id, as dialog() lists it."""
        for c in self.dialog(hwnd):
            if int(c["id"]) == control_id:
                return c
        raise ProbeError(f"window {hwnd} has no control {control_id}")

    def _expect(self, run, what):
        if not run.ok:
            raise ProbeError(f"{what}: {run}")
        return run

    def press(self, hwnd, control_id, as_command=False):
        """Clicks a button of a window (posted: it never waits on the program)."""
        self._expect(self.probe("press", hwnd, control_id, *(["--command"] if as_command else [])),
                     f"press {control_id}")

    def set_text(self, hwnd, control_id, text):
        self._expect(self.probe("set-text", hwnd, control_id, text), f"set-text {control_id}")

    def post(self, hwnd, message, wparam=0, lparam=0):
        self._expect(self.probe("post", hwnd, message, wparam, lparam), f"post {message:#x}")

    def command(self, hwnd, command_id):
        """Posts WM_COMMAND with command_id, as a menu choice would."""
        self._expect(self.probe("command", hwnd, command_id), f"command {command_id}")

    def send(self, hwnd, message, wparam=0, lparam=0, timeout=5):
        """SendMessageTimeout; the result, ProbeError when no answer came in time."""
        run = self._expect(self.probe("send", hwnd, message, wparam, lparam, int(timeout * 1000)),
                           f"send {message:#x}")
        return int(run.first["result"])

    def move(self, hwnd, left, top, width, height):
        """Moves and sizes a top-level window (asynchronously: look at its
        rect afterwards)."""
        self._expect(self.probe("move", hwnd, left, top, width, height), "move")

    def wait_event(self, name, timeout=10, exists=False):
        """"signalled" (or with exists, "present"), "timeout" or "absent"."""
        run = self.probe("wait-event", name, *(["--exists"] if exists else []), int(timeout * 1000))
        return run.first.get("event")

    def usage(self, pid):
        """A process's open handles and its private and resident bytes:
        {"handles", "private", "working_set"} as ints; ProbeError when the
        process cannot be read."""
        run = self._expect(self.probe("usage", pid), f"usage {pid}")
        return {key: int(run.first[key]) for key in ("handles", "private", "working_set")}

    # --- registry and pictures -------------------------------------------------

    def reg_query(self, key, *options):
        """Wine's `reg query KEY [options]` in this prefix: (exit code, output)."""
        done = self.wine("reg", "query", key, *options)
        return done.returncode, done.stdout

    def reg_values(self, key):
        """The values directly under key: name -> (type, data as reg prints
        it); None when the key is absent."""
        code, text = self.reg_query(key)
        if code != 0:
            return None
        values = {}
        for line in text.splitlines():
            if line.startswith("    ") and not line.startswith("     "):
                parts = line[4:].split("    ", 2)
                if len(parts) >= 2:
                    values[parts[0]] = (parts[1], parts[2] if len(parts) > 2 else "")
        return values

    def screenshot(self, name, hwnd=None, scratch=None):
        """The screen (or one window's place on it) saved as
        build/artifacts/<name>.png; returns (path, Picture). Under the null
        driver the screen is blank: use graphics "x11". scratch: the folder
        where the probe writes its bitmap first (default build/artifacts),
        for a prefix that does not reach that one."""
        os.makedirs(ARTIFACTS, exist_ok=True)
        bmp = os.path.join(scratch or ARTIFACTS, name + ".bmp")
        if os.path.exists(bmp):
            os.remove(bmp)
        self._expect(self.probe("screenshot", self.dos_path(bmp), *([hwnd] if hwnd else [])), "screenshot")
        with open(bmp, "rb") as f:
            picture = Picture.from_bmp(f.read())
        os.remove(bmp)
        return save_png(picture, name), picture


class ProgramUnderTest(ProbeSession):
    """Binaries copied into a folder of the test's own, run in a Wine prefix
    of their own; see the module's text. graphics: "null" (the default) or
    "x11" on a private Xvfb screen, for screenshots."""

    def __init__(self, binaries, folder=None, graphics="null", screen="1024x768x24"):
        self.base = folder or scratch_folder()
        os.makedirs(self.base, exist_ok=True)
        folder = os.path.join(self.base, "program")
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        for binary in binaries:
            link_or_copy(binary, folder)
        self.graphics = graphics
        self.display = None
        stale = os.path.join(self.base, "wine-prefix")
        if os.path.isdir(stale):
            stop_prefix(stale)
            shutil.rmtree(stale)
        self.prefix = private_prefix(self.base)
        env = dict(os.environ, QMX_BUILD_DIR=BUILD, QMX_WINEPREFIX=self.prefix, QMX_WINE_GRAPHICS=graphics)
        env.pop("DISPLAY", None)
        if graphics == "x11":
            x11_prefix(self.prefix)
            self.display = PrivateDisplay(screen)
            env["DISPLAY"] = self.display.name
        elif graphics != "null":
            raise ValueError(f"graphics {graphics!r}: null or x11")
        super().__init__(folder, env, os.path.join(folder, os.path.basename(binaries[0])))

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def close(self):
        """Ends every process of the prefix with its Wine server, then the screen."""
        stop_prefix(self.prefix)
        for run in self.started:
            try:
                run.holder.wait(20)
            except subprocess.TimeoutExpired:
                run.holder.kill()
                run.holder.wait()
        if self.display:
            self.display.stop()


def save_png(picture, name):
    """picture as build/artifacts/<name>.png; its path."""
    os.makedirs(ARTIFACTS, exist_ok=True)
    path = os.path.join(ARTIFACTS, name + ".png")
    with open(path, "wb") as f:
        f.write(picture.png())
    return path


def gtest_screenshot(exe, gtest_filter, name):
    """Runs a GoogleTest suite's screenshot case (gtest_filter, one test)
    under a private Xvfb screen with Wine's x11 driver; the case saves the
    bitmap QMX_SCREENSHOT names. Keeps build/artifacts/<name>.bmp and .png;
    returns (png path, Picture). Exits the script when the case fails."""
    os.makedirs(ARTIFACTS, exist_ok=True)
    bmp = os.path.join(ARTIFACTS, name + ".bmp")
    if os.path.exists(bmp):
        os.remove(bmp)
    env = dict(os.environ, QMX_WINE_GRAPHICS="x11", QMX_SCREENSHOT=winpath(bmp))
    run = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1024x768x24", WINE, exe,
                          f"--gtest_filter={gtest_filter}", "--gtest_color=no"],
                         env=env, stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=240)
    print(run.stdout[-3000:])
    if run.returncode != 0 or "[  PASSED  ] 1 test" not in run.stdout:
        print(run.stderr[-3000:], file=sys.stderr)
        sys.exit("the screenshot case failed")
    with open(bmp, "rb") as f:
        picture = Picture.from_bmp(f.read())
    return save_png(picture, name), picture


def shows_a_window(picture):
    """Whether a picture plausibly shows windows: many colours, no single
    colour over most of it."""
    counts = picture.colours()
    return len(counts) >= 8 and max(counts.values()) <= 0.9 * picture.width * picture.height


def drawn_screenshot(qmx, name, hwnd=None, timeout=10, colours=3, scratch=None):
    """qmx.screenshot(name, hwnd, scratch) taken again until it holds more
    than colours colours (the window is drawn, not a blank) or timeout
    seconds passed; the last (path, Picture) and whether it was drawn."""
    deadline = time.monotonic() + timeout
    while True:
        path, picture = qmx.screenshot(name, hwnd, scratch=scratch)
        drawn = len(picture.colours()) > colours
        if drawn or time.monotonic() > deadline:
            return path, picture, drawn
        time.sleep(0.5)
