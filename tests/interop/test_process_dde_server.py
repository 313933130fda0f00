"""qmx32's DDE server, driven by a DDE client of its own (dde_client.exe,
raw DDEML) against the real program; every outcome is checked with the
other tools. Each command is sent well formed and malformed: a malformed
one is answered 0 and changes nothing. "[DEFOPEN()]" with the option
"Environment" at 1 does nothing and is acknowledged only when the server
is idle: it is the cases' "done" signal.

- the requests: both items one byte 0, an unknown item no data, an
  unknown poke acknowledged, texts that do not parse refused;
- the open commands open a Navigator window on the archive (browser
  "Environment" 3);
- the extract commands give Debian zip's files byte for byte; "[UZTARGET]"
  "~undefined" extracts beside the poked source; the UnZip Guide is not
  there yet and extracts nothing;
- DEFDROPONZIP and ZIPHERE add the poked files to the target zip; a
  "[TARGET]" that names a text file clears the target;
- the right-button drop menu: " Zip here..." adds, "Cancel" leaves the zip
  as it was;
- DELETEFROMZIP from the shell has no selection: it says so and leaves the
  zip as it was;
- an EXECUTE while another runs in its dialog, or while the tip of the day
  is up, is refused at once;
- after "[EXITTHREAD()]" no client connects, and Exit still ends the
  program in order."""
import filecmp
import os
import shutil
import subprocess
import time

from qmxinterop import Checks, ProgramUnderTest, built, program_binaries, tool_zip, winpath, write_tree
from qmxinterop.qmx32 import EXIT_COMMAND, IDOK, OPTIONS, VEXLO, quiet, main_frame, reg_add, until, user_files

CLIENT = built("tests", "dde", "dde_client.exe")
STARTUP = OPTIONS + r"\Startup"
BROWSER = VEXLO + r"\Browser"
IDLE = "[DEFOPEN()]"

checks = Checks()
check = checks.check


class Client:
    """One run of dde_client.exe; its lines as dicts, in order."""

    def __init__(self, qmx, *steps, timeout=60, background=False):
        command = [os.environ.get("QMX_WINE"), CLIENT, *steps]
        self.steps = steps
        self.process = subprocess.Popen(command, cwd=qmx.folder, env=qmx.env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, encoding="latin-1")
        self.timeout = timeout
        self.lines = None
        if not background:
            self.wait()

    def wait(self):
        try:
            out, _ = self.process.communicate(timeout=self.timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            out, _ = self.process.communicate()
        self.lines = [dict(w.split("=", 1) for w in line.split()[1:] if "=" in w) | {"step": line.split()[0]}
                      for line in out.splitlines() if line.strip()]
        return self

    def results(self, step=None):
        """The results of the transactions (or of one kind), connect left out."""
        return [line.get("result") for line in self.lines if line["step"] != "connect"
                and (step is None or line["step"] == step)]

    def connected(self):
        return bool(self.lines) and self.lines[0]["step"] == "connect" and self.lines[0]["result"] == "ok"

    def __repr__(self):
        return f"dde_client {self.steps}: {self.lines}"


def execute(qmx, command, *pokes, timeout=60):
    """Pokes (item, text pairs), the command, then the idle signal: the
    command's own result, or the client when something else went wrong."""
    steps = []
    for item, text in pokes:
        steps += ["poke", item, text]
    steps += ["execute", command, "execute", IDLE]
    client = Client(qmx, *steps, timeout=timeout)
    results = client.results()
    if results[:len(pokes)] != ["ack"] * len(pokes) or results[-1:] != ["ack"]:
        check(False, f"{command}: the pokes and the idle signal are acknowledged: {client}")
    return results[len(pokes)] if len(results) > len(pokes) else None


def zip_of(folder, name, files):
    """Debian zip's archive of files (name -> bytes) in folder/name."""
    source = os.path.join(folder, name + ".src")
    write_tree(source, files)
    return tool_zip(os.path.join(folder, name), source)


def unzip_list(path):
    done = subprocess.run(["unzip", "-Z1", path], capture_output=True, text=True)
    return sorted(done.stdout.split()) if done.returncode == 0 else None


def unzip_test(path):
    return subprocess.run(["unzip", "-tq", path], capture_output=True).returncode == 0


def same_files(files, folder):
    return all(os.path.isfile(os.path.join(folder, n)) and open(os.path.join(folder, n), "rb").read() == data
               for n, data in files.items())


def case_folder(qmx, name):
    folder = os.path.join(qmx.base, "cases", name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    return folder


FILES = {"a.txt": b"alpha\r\n" * 300, "b.bin": bytes(range(256)) * 40, "c.txt": b"gamma"}


def top_windows(run):
    return [w for w in run.windows() if w["class"] != "IME"]


def captions(run):
    return [w["caption"] for w in top_windows(run) if w["visible"] == "1"]


with ProgramUnderTest(program_binaries() + [CLIENT]) as qmx:
    quiet(qmx)
    reg_add(qmx, STARTUP, "Environment", "1")
    reg_add(qmx, BROWSER, "Environment", "3")
    run = qmx.start()
    frame = main_frame(run)["hwnd"]
    check(until(lambda: qmx.wait_event("Corvane_QMXDDE", timeout=1) == "signalled"), "the start is done")

    # --- requests and texts that do not parse ---------------------------------
    # Wine's DDEML answers a REQUEST that follows a data answer on the same
    # conversation with a refusal of its own: each request comes after an EXECUTE.
    client = Client(qmx, "execute", IDLE, "request", "[QDEFMENUFLAG]", "execute", IDLE, "request", "[qzipsource]",
                    "execute", IDLE, "request", "[NOSUCHITEM]", "poke", "[NOSUCHITEM]", "x")
    check(client.connected(), f"a client connects to VexloServer on System: {client}")
    check([(l["result"], l.get("bytes")) for l in client.lines if l["step"] == "request"]
          == [("data", "00"), ("data", "00"), ("nodata", "")],
          f"both request items answer one byte 0, an unknown item no data: {client}")
    check(client.results("execute") == ["ack"] * 3 and client.results("poke") == ["ack"],
          f"the idle signal and an unknown poke are acknowledged: {client}")
    refused = ["[defopen()]", "DEFOPEN()]", "[NOSUCH()]", "[OPEN(\"C:\\a.zip\")", "[OPEN(\")]", "[OPEN(C:\\a.zip)]"]
    steps = []
    for text in refused:
        steps += ["execute", text]
    steps += ["execute-bytes", "[DEFOPEN(\"" + "x" * 246 + "\")]", "execute", "[DEFOPEN(\"" + "x" * 246 + "\")]"]
    client = Client(qmx, *steps)
    check(client.results() == ["refused"] * (len(refused) + 1) + ["ack"],
          f"texts that do not parse, and 260 bytes without a NUL, are refused; 259 and the NUL are not: {client}")
    client = Client(qmx, "--topic", "Other", "execute", IDLE)
    check(not client.connected(), f"another topic finds no server: {client}")
