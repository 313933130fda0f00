"""qmx32's Keenpack switches as the first instance, on archives made and
checked with qmxdrive and the other tools: "/u" on a Keenpack archive
whose source changed updates it (the changed member replaced, the new file
added); on a plain zip it says "No Keenpack information for this file !",
on a missing one "File not Found !". "/b" asks "Warning !" first: No leaves
the archive byte for byte as it was, Yes rebuilds it and unzip -t passes."""
import os
import shutil
import time
import zipfile

from qmxinterop import Checks, ProgramUnderTest, contents, date_ahead, drive, program_binaries, python_zip, read
from qmxinterop import winpath, write_tree
from qmxinterop.qmx32 import IDCANCEL, IDOK, exit_program, main_frame, quiet, until

checks = Checks()
check = checks.check


def members(archive):
    try:
        return contents(archive, folders=False)
    except (zipfile.BadZipFile, OSError, KeyError):
        return None


def notice_text(qmx, run, caption):
    """The texts of the notice with caption (the archive path in its group
    box, the reason below), which closes by itself after two seconds."""
    box = run.wait_window(caption=caption, visible=True, timeout=60)
    texts = [c["text"] for c in qmx.dialog(box["hwnd"])]
    check(until(lambda: box["hwnd"] not in [w["hwnd"] for w in run.windows()], timeout=15),
          f"{caption} closes by itself")
    return texts


with ProgramUnderTest(program_binaries()) as qmx:
    quiet(qmx)
    data = os.path.join(qmx.base, "data")
    shutil.rmtree(data, ignore_errors=True)
    source = os.path.join(data, "kp")
    write_tree(source, {"a.txt": b"alpha " * 400, "b.txt": b"beta " * 400})
    archive = os.path.join(data, "kp.zip")
    made = drive("zip", winpath(archive), "--keenpack", "on", winpath(source))
    check(made.result == (0, "Zip Complete!"), f"made with Keenpack data: {made.lines}")

    # "/u" after a change and an addition.
    a = os.path.join(source, "a.txt")
    with open(a, "wb") as f:
        f.write(b"alpha changed " * 400)
    date_ahead(a, 10)
    with open(os.path.join(source, "c.txt"), "wb") as f:
        f.write(b"gamma " * 400)
    run = qmx.start("/u", winpath(archive))
    main_frame(run)
    want = {"kp/a.txt": b"alpha changed " * 400, "kp/b.txt": b"beta " * 400, "kp/c.txt": b"gamma " * 400}
    check(until(lambda: members(archive) == want, timeout=60), f"/u: the archive is updated: {members(archive)}")
    time.sleep(1)
    checks.tools_pass(archive, "/u")
    again = drive("keenpack", "update", winpath(archive))
    check(again.result == (0, "All files are up to date!"), f"/u: qmxdrive finds it up to date: {again.lines}")
    check(exit_program(qmx, run) == 0, "/u: Exit ends it with 0")

    # Up to date already: the notice says so and nothing is written.
    before = read(archive)
    run = qmx.start("/u", winpath(archive))
    texts = notice_text(qmx, run, "Keenpack Notice")
    check(any("This Zip file is up to date !    " in t for t in texts), f"/u up to date: the notice: {texts}")
    check(read(archive) == before, "/u up to date: the archive is untouched")
    check(exit_program(qmx, run) == 0, "/u up to date: Exit ends it with 0")

    # A plain zip and a missing one.
    plain = python_zip(os.path.join(data, "plain.zip"), {"p.txt": b"plain"})
    plain_bytes = read(plain)
    for path, message in ((plain, "No Keenpack information for this file !    "),
                          (os.path.join(data, "missing.zip"), "File not Found !    ")):
        run = qmx.start("/u", winpath(path))
        texts = notice_text(qmx, run, "Keenpack Notice")
        check(any(message in t for t in texts) and any(winpath(path) in t for t in texts),
              f"/u {os.path.basename(path)}: {texts}")
        check(exit_program(qmx, run) == 0, f"/u {os.path.basename(path)}: Exit ends it with 0")
    check(read(plain) == plain_bytes, "/u plain: the zip is untouched")

    # "/b": No keeps every byte, Yes rebuilds.
    b = os.path.join(source, "b.txt")
    with open(b, "wb") as f:
        f.write(b"beta changed " * 400)
    date_ahead(b, 20)
    before = read(archive)
    run = qmx.start("/b", winpath(archive))
    warning = run.wait_window(caption="Warning !", visible=True, timeout=60)
    texts = [c["text"] for c in qmx.dialog(warning["hwnd"])]
    check(winpath(archive) in texts, f"/b: the warning names the archive: {texts}")
    qmx.press(warning["hwnd"], IDCANCEL)
    time.sleep(2)
    check(read(archive) == before, "/b No: the archive is byte for byte as it was")
    check(exit_program(qmx, run) == 0, "/b No: Exit ends it with 0")

    run = qmx.start("/b", winpath(archive))
    warning = run.wait_window(caption="Warning !", visible=True, timeout=60)
    qmx.press(warning["hwnd"], IDOK)
    want = {"kp/a.txt": b"alpha changed " * 400, "kp/b.txt": b"beta changed " * 400, "kp/c.txt": b"gamma " * 400}
    check(until(lambda: members(archive) == want and read(archive) != before, timeout=60),
          f"/b Yes: the archive is rebuilt: {members(archive)}")
    time.sleep(1)
    checks.tools_pass(archive, "/b Yes")
    check(exit_program(qmx, run) == 0, "/b Yes: Exit ends it with 0")
checks.finish()
