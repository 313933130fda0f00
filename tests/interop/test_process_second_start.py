"""A second start of qmx32 hands its request to the running instance over
DDE and ends with 0. stub_dde_server.exe (tests/dde) stands in for the
running instance: it owns the signalled start event and the service and
logs every transaction, so each case checks the exact texts sent:
"/e", "/v" and "/c" with a path, an empty line ("[DEFOPEN()]"), "/q" (the
drop target poked, then "[EXECUTEZIP()]"), and nothing at all for "/n",
"/u x" and a plain path. A zip path that is the whole line is a browser
download: moved into the download folder under its clean name (never over
a file already there), then handed over with "[NSOPEN(".

Against the real program as the first instance, "/e" with a folder and
with an archive is carried out there: an Explorer window on each."""
import os
import time

from qmxinterop import Checks, ProgramUnderTest, built, program_binaries, python_zip, winpath
from qmxinterop.qmx32 import EXIT_COMMAND, START_EVENT, main_frame, quiet, reg_add, until

STUB = built("tests", "dde", "stub_dde_server.exe")
BROWSER = r"HKCU\Software\Corvane\Vexlo\Browser"

checks = Checks()
check = checks.check


def log_lines(path):
    try:
        with open(path, encoding="latin-1") as f:
            return [line.rstrip("\r\n") for line in f]
    except FileNotFoundError:
        return []


def second_start(qmx, log, *args, expect_lines=True):
    """Starts qmx32 with args while the stub runs; its exit code and the
    transactions it sent."""
    before = len(log_lines(log))
    run = qmx.start(*args, wait_idle=None)
    code = run.exit_code(timeout=60)
    # The stub logs the end of the conversation on its own time.
    if expect_lines:
        until(lambda: log_lines(log)[before:][-1:] == ["DISCONNECT"], timeout=10, step=0.1)
    else:
        time.sleep(1)
    return code, log_lines(log)[before:]


def exchange(*lines):
    return ["CONNECT System", *lines, "DISCONNECT"]


with ProgramUnderTest(program_binaries() + [STUB]) as qmx:
    log = qmx.path("dde.log")
    stub = qmx.start(winpath(log), "600", exe=os.path.basename(STUB), wait_idle=None)
    check(until(lambda: "READY" in log_lines(log), timeout=30), f"the stub server is ready: {log_lines(log)}")

    plain = qmx.path("notes.txt")
    with open(plain, "w") as f:
        f.write("not a zip")
    cases = [
        (("/e", "p"), exchange('EXECUTE [EXPOPEN("p")]')),
        (("/v", "p"), exchange('EXECUTE [NAVOPEN("p")]')),
        (("/c", "p"), exchange('EXECUTE [CPOPEN("p")]')),
        (("/E", "C:\\a folder"), exchange('EXECUTE [EXPOPEN("C:\\a folder")]')),
        ((), exchange("EXECUTE [DEFOPEN()]")),
        (("/q", "C:\\target"), exchange("POKE [TARGET] C:\\target", "EXECUTE [EXECUTEZIP()]")),
        (("/n",), []),
        (("/s",), []),
        (("/u", "x"), []),
        ((winpath(plain),), []),
    ]
    for args, want in cases:
        code, sent = second_start(qmx, log, *args, expect_lines=bool(want))
        check(code == 0, f"second start {args}: ends with 0, not {code}")
        check(sent == want, f"second start {args}: sends {want}, not {sent}")

    # Downloads: moved out of the cache, tags dropped, a name that is taken
    # gets a number; then handed over.
    cache = qmx.path("cache")
    downloads = qmx.path("downloads")
    os.makedirs(cache)
    os.makedirs(downloads)
    reg_add(qmx, BROWSER, "Move", "TRUE")
    reg_add(qmx, BROWSER, "Download Folder", winpath(downloads))
    for number, (name, moved) in enumerate((("setup[1].zip", "setup.zip"), ("setup[2].zip", "setup (2).zip"))):
        cached = os.path.join(cache, name)
        python_zip(cached, {f"f{number}.txt": b"download %d" % number})
        data = open(cached, "rb").read()
        code, sent = second_start(qmx, log, winpath(cached))
        target = os.path.join(downloads, moved)
        check(code == 0, f"download {name}: ends with 0, not {code}")
        check(sent == exchange(f'EXECUTE [NSOPEN("{winpath(target)}")]'), f"download {name}: sends {sent}")
        check(not os.path.exists(cached) and os.path.isfile(target) and open(target, "rb").read() == data,
              f"download {name}: moved whole to {moved}: {sorted(os.listdir(downloads))}")
    check(open(os.path.join(downloads, "setup.zip"), "rb").read() != open(target, "rb").read(),
          "download: the first file was not overwritten")

    # With "Move" off the download stays where it is.
    reg_add(qmx, BROWSER, "Move", "FALSE")
    kept = os.path.join(cache, "kept.zip")
    python_zip(kept, {"k.txt": b"kept"})
    code, sent = second_start(qmx, log, winpath(kept))
    check(code == 0 and sent == exchange(f'EXECUTE [NSOPEN("{winpath(kept)}")]') and os.path.isfile(kept),
          f"download with Move off: handed over where it is: {code} {sent}")

    stub.kill(0)

# The real program as the first instance: "/e" on a folder and on an
# archive opens an Explorer window there, and the second start ends with 0.
with ProgramUnderTest(program_binaries()) as qmx:
    quiet(qmx)
    # A handed-over path opens by the browser's window kind: 2 an Explorer
    # window (the default, the control panel, shows a folder as itself).
    reg_add(qmx, BROWSER, "Environment", "2")
    folder = qmx.path("shown")
    os.makedirs(folder)
    first = qmx.start()
    # Taken before the Explorer window's tool tips give a second window without a caption.
    frame = main_frame(first)["hwnd"]
    check(qmx.wait_event(START_EVENT, timeout=30) == "signalled", "the first instance's start is signalled")
    before = {w["hwnd"] for w in first.windows() if w["visible"] == "1"}
    second = qmx.start("/e", winpath(folder), wait_idle=None)
    code = second.exit_code(timeout=60)
    check(code == 0, f"second start /e on a folder against the program: ends with 0, not {code}")
    check(until(lambda: {w["hwnd"] for w in first.windows() if w["visible"] == "1" and w["class"] != "IME"} - before,
                timeout=20), f"/e on a folder opens a window in the first instance: {first.windows()}")
    archive = python_zip(qmx.path("shown.zip"), {"s.txt": b"shown"})
    second = qmx.start("/e", winpath(archive), wait_idle=None)
    code = second.exit_code(timeout=60)
    check(code == 0, f"second start /e against the program: ends with 0, not {code}")
    check(until(lambda: "Vexlo Explorer - shown.zip" in [w["caption"] for w in first.windows() if w["visible"] == "1"],
                timeout=20),
          f"/e opens an Explorer window on the archive in the first instance: {first.windows()}")
    check(first.running() and os.path.isfile(archive), "the first instance runs on, the archive where it was")
    qmx.command(frame, EXIT_COMMAND)
    check(first.exit_code(timeout=30) == 0, "the first instance ends with 0")
checks.finish()
