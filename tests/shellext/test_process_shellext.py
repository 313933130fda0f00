"""qmxshex.dll as the shell uses it, through the keys of qmx32's
registration: its menus (items, check-mark bitmaps, help texts, none for a
default-only query), its unloading, the DDE sequences of its commands and
drops as the server logs them, and the bounded failures without a server.
Against qmx32 itself, registered as it registers itself: the extract
commands give the files zipfile reads from the archive, byte for byte;
both drops on a zip add the files; and with the program not running the
first command starts it and is carried out."""
import os
import shutil
import subprocess
import sys
import time
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from qmxinterop import Checks, contents, files_under, python_zip_tree, winpath, write_tree  # noqa: E402
from qmxinterop.qmx32 import OPTIONS, reg_add, until  # noqa: E402
from shellext_case import (E_FAIL, E_INVALIDARG, E_NOTIMPL, FILES_MENU, FOLDER_DRAG, OPEN_COMMAND, S_FALSE,  # noqa: E402
                           S_OK, ZIP_DROP, ZIP_MENU, Server, host, host_started, hresult, program, register,
                           registered_by_program)

checks = Checks()
check = checks.check


def fixtures(base):
    """A folder Data with two text files, a zip named in capitals, and an
    empty folder to extract and zip into."""
    data = os.path.join(base, "Data")
    os.makedirs(os.path.join(data, "Out"), exist_ok=True)
    for name, text in (("a.txt", "alpha\n"), ("b.txt", "beta\n")):
        with open(os.path.join(data, name), "w") as f:
            f.write(text)
    with open(os.path.join(data, "ARCHIVE.ZIP"), "wb") as f:
        f.write(b"PK\x05\x06" + bytes(18))
    return {"data": winpath(data), "a": winpath(os.path.join(data, "a.txt")),
            "b": winpath(os.path.join(data, "b.txt")), "zip": winpath(os.path.join(data, "ARCHIVE.ZIP")),
            "out": winpath(os.path.join(data, "Out"))}


def items(run):
    return [(int(r["id"]), r["text"]) for r in run.of("item")]


def check_menus(qmx, f):
    run = host(qmx, "--handler", ZIP_MENU, "menu", f["zip"], f["a"])
    check(run.code == 0 and hresult(run.one("initialize")["hr"]) == S_OK, f"zip menu initialised: {run}")
    check(items(run) == [(100, " &Extract here"), (101, " E&xtract to subfolder"), (102, " Extract &Guide...")],
          f"a selection led by a zip in capitals offers the three extract items: {run}")
    check(all(r["checked"] == "1" and r["bitmap_checked"] == "1" and r["bitmap_unchecked"] == "1"
              for r in run.of("item")), f"each extract item carries the check-mark bitmap: {run}")
    check(hresult(run.one("query")["hr"]) == 3, f"the zip menu reports 3 items: {run}")
    helps = {(r["cmd"], r["type"]): r for r in run.of("help")}
    for cmd, text in (("0", "Extract all files to this folder"), ("1", "Extract all file(s) to new subfolder"),
                      ("2", "Open the Vexlo Extraction Guide")):
        for kind in "AW":
            r = helps.get((cmd, kind), {})
            check(r.get("text") == text and hresult(r.get("hr", "0x1")) == S_OK,
                  f"help text {cmd} {kind}: {r}")
    for kind in "AW":
        check(hresult(helps.get(("3", kind), {}).get("hr", "0x0")) == E_INVALIDARG,
              f"help text of an unknown command {kind} is E_INVALIDARG: {run}")
    valid = {r["cmd"]: r for r in run.of("validate")}
    check([hresult(valid[c]["hr"]) for c in "0123"] == [S_OK, S_OK, S_OK, S_FALSE],
          f"GCS_VALIDATE knows commands 0 to 2 only: {run}")
    check(all(hresult(valid[c]["verb_hr"]) == E_NOTIMPL for c in "0123"), f"no verbs: {run}")

    run = host(qmx, "--help-size", "10", "menu", f["a"], f["b"])
    check(items(run) == [(100, " &Zip to \\Data"), (101, " Zip &Guide...")],
          f"files without a folder offer Zip to and their parent segment: {run}")
    check(all(r["bitmap_checked"] == "1" for r in run.of("item")), f"the zip items carry the bitmap: {run}")
    helps = {(r["cmd"], r["type"]): r for r in run.of("help")}
    for cmd, text in (("0", "Add files"), ("1", "Open the ")):
        for kind in "AW":
            r = helps.get((cmd, kind), {})
            check(r.get("text") == text and r.get("terminated") == "1" and r.get("guard") == "1",
                  f"a 10-character buffer gets 9 characters and a NUL, {kind}: {r}")

    run = host(qmx, "--handler", FOLDER_DRAG, "--folder", f["out"], "menu", f["a"], f["b"])
    check(items(run) == [(100, " &Zip here..."), (101, " Zip &Guide...")],
          f"a right-drag onto a folder offers Zip here: {run}")
    check(run.one("initialize").get("folder") == "1", f"the folder's item-ID list was given: {run}")

    for handler, files in ((ZIP_MENU, [f["zip"]]), (FILES_MENU, [f["a"]])):
        run = host(qmx, "--handler", handler, "--default-only", "menu", *files)
        check(run.one("query")["added"] == "0" and run.one("query")["items"] == "0",
              f"CMF_DEFAULTONLY adds nothing ({handler}): {run}")

    run = host(qmx, "--no-hdrop", "menu", f["a"])
    check(hresult(run.one("initialize")["hr"]) == E_FAIL and run.one("query")["items"] in ("2", "0"),
          f"a data object without CF_HDROP fails Initialize: {run}")

    run = host(qmx, "unload", f["a"])
    alive = [hresult(r["hr"]) for r in run.of("unload")]
    check(alive == [S_FALSE, S_OK], f"DllCanUnloadNow is S_FALSE while an object lives, S_OK after: {run}")


def expect_log(server, run, expected, what):
    lines = server.new_lines()
    if not server.logs:
        return
    check(lines == ["CONNECT System", *expected, "DISCONNECT"], f"{what}: the server saw {lines}; {run}")


def check_sequences(qmx, server, f):
    run = host(qmx, "--handler", ZIP_MENU, "--folder", f["out"], "invoke", 0, f["zip"], trace=True)
    check(hresult(run.of("invoke")[0]["hr"]) == S_OK, f"extract here is delivered: {run}")
    expect_log(server, run, [f"POKE [UZSOURCE] {f['zip']}", f"POKE [UZTARGET] {f['out']}", "EXECUTE [EXTRACTHERE()]"],
               "extract here into a folder")
    traced = "\n".join(run.traces)
    for text in ("In Initialize \\n", "In QueryContextMenu \\n", "In InsertMenuSpecial \\n",
                 "Invoking command \\n", "In DDESetup \\n", "In DDESend \\n", "In DDEExec \\n",
                 "In DDETerminate \\n", "Target Folder ="):
        check(f'"{text}"' in traced or text in traced, f"the trace {text!r} is written: {run.traces[:40]}")

    run = host(qmx, "--handler", ZIP_MENU, "invoke", 1, f["zip"])
    check(hresult(run.of("invoke")[0]["hr"]) == S_OK, f"extract to subfolder is delivered: {run}")
    expect_log(server, run, [f"POKE [UZSOURCE] {f['zip']}", "POKE [UZTARGET] ~undefined",
                             "EXECUTE [EXTRACTTOSUBFOLDER()]"], "extract with no folder")

    run = host(qmx, "--handler", ZIP_MENU, "invoke", 2, f["zip"])
    expect_log(server, run, [f"POKE [UZSOURCE] {f['zip']}", "POKE [UZTARGET] ~undefined",
                             "EXECUTE [EXTRACTGUIDE()]"], "the extraction guide")

    run = host(qmx, "--handler", ZIP_MENU, "invoke", 3, f["zip"])
    check(hresult(run.of("invoke")[0]["hr"]) == E_INVALIDARG, f"verb 3 of the zip menu is E_INVALIDARG: {run}")
    check(hresult(run.of("invoke")[1]["hr"]) == E_FAIL, f"a verb given as text is E_FAIL: {run}")
    check(server.new_lines() == [], "an unknown verb sends nothing")

    run = host(qmx, "--handler", FOLDER_DRAG, "--folder", f["out"], "invoke", 0, f["a"], f["b"])
    check(hresult(run.of("invoke")[0]["hr"]) == S_OK, f"zip here is delivered: {run}")
    expect_log(server, run, ["EXECUTE [PREPFORZIP()]", f"POKE [TARGET] {f['out']}", f"POKE [FILELIST] {f['a']}",
                             f"POKE [FILELIST] {f['b']}", "EXECUTE [ZIPHERE()]"], "zip here into a folder")

    run = host(qmx, "invoke", 0, f["a"], f["b"])
    check((100, " &Zip to \\Data") in items(run), f"the item was Zip to \\Data: {run}")
    expect_log(server, run, ["EXECUTE [PREPFORZIP()]", "POKE [TARGET] ~undefined", f"POKE [FILELIST] {f['a']}",
                             f"POKE [FILELIST] {f['b']}", "EXECUTE [ZIPHERE()]"], "zip to the parent segment")

    run = host(qmx, "invoke", 1, f["a"])
    expect_log(server, run, ["EXECUTE [PREPFORZIP()]", "POKE [TARGET] ~undefined", f"POKE [FILELIST] {f['a']}",
                             "EXECUTE [ZIPGUIDE()]"], "the zip guide")

    for button, command in (("left", "[DEFDROPONZIP()]"), ("right", "[NONDEFDROPONZIP()]")):
        run = host(qmx, "--handler", ZIP_DROP, "drop", f["zip"], button, f["a"], f["b"], trace=(button == "left"))
        check(hresult(run.one("load")["hr"]) == S_OK, f"Load takes the zip: {run}")
        check(run.one("enter")["effect"] == "1" and run.one("drop")["effect"] == "1",
              f"a {button} drop enters and drops as a copy: {run}")
        check(run.one("drop")["references"] == "1", f"the {button} drop holds no reference after it: {run}")
        expect_log(server, run, ["EXECUTE [PREPFORZIP()]", f"POKE [TARGET] {f['zip']}", f"POKE [FILELIST] {f['a']}",
                                 f"POKE [FILELIST] {f['b']}", f"EXECUTE {command}"], f"a {button} drop on the zip")
        if button == "left":
            traced = "\n".join(run.traces)
            for text in ("In Load \\n", "CShellExtension::Load()\\r\\n", "In DragEnter \\n", "In DragOver \\n",
                         "In Drop \\n", "In DDESendFiles \\n"):
                check(text in traced, f"the trace {text!r} is written: {run.traces[:40]}")

    run = host(qmx, "--handler", ZIP_DROP, "--no-hdrop", "drop", f["zip"], "left", f["a"])
    check(run.one("enter")["effect"] == "0" and run.one("drop")["effect"] == "0",
          f"a drag without CF_HDROP is refused and delivers nothing: {run}")
    lines = server.new_lines()
    check(lines == [], f"a drag without files opens no conversation: {lines}")


def check_launch(qmx, f):
    """No server running: the first command starts the registered program
    with "/n" and is delivered once its server serves."""
    reg_add(qmx, OPEN_COMMAND, "", f'"{winpath(qmx.folder)}\\scripted_dde_server.exe" /n')
    log = qmx.path("launched.log")
    run = host(qmx, "--handler", ZIP_MENU, "--folder", f["out"], "invoke", 0, f["zip"])
    invoked = run.of("invoke")[0]
    # The program serves a second after its start: the attempts went on until then.
    check(hresult(invoked["hr"]) == S_OK and 1000 <= int(invoked["ms"]) < 10000,
          f"the started program receives the command: {run}")
    lines = []
    deadline = time.monotonic() + 20
    while lines[-1:] != ["END"] and time.monotonic() < deadline:
        time.sleep(0.2)
        if os.path.exists(log):
            with open(log, encoding="latin-1") as file:
                lines = file.read().splitlines()
    check(lines == ["READY", "CONNECT System", "POKE [UZSOURCE]", "POKE [UZTARGET]", "EXECUTE [EXTRACTHERE()]",
                    "DISCONNECT", "END"], f"the program started with /n served the extract and ended: {lines}")


def check_without_server(qmx, f):
    """No server: each failure comes back as E_FAIL (or no drop effect) within the bound."""
    cases = (("an unquoted command", lambda: reg_add(qmx, OPEN_COMMAND, "", winpath(qmx.folder) + r"\qmx32.exe /n"),
              3000),
             ("no command", lambda: qmx.wine("reg", "delete", OPEN_COMMAND, "/f"), 3000),
             # The host itself starts but never serves: the 20 attempts run out.
             ("a program that never serves",
              lambda: reg_add(qmx, r"HKCR\Vexlo\shell\open\command", "",
                              f'"{winpath(qmx.folder)}\\shellext_host.exe" /n'), 20000))
    for what, arrange, bound in cases:
        arrange()
        run = host(qmx, "--handler", FOLDER_DRAG, "--folder", f["out"], "invoke", 0, f["a"])
        invoked = run.of("invoke")[0]
        ms = int(invoked["ms"])
        check(hresult(invoked["hr"]) == E_FAIL and ms <= bound,
              f"with {what} and no server, InvokeCommand is E_FAIL within {bound} ms: {run}")
        if bound > 3000:
            check(ms >= 9000, f"with {what}, the attempts take their 20 x 500 ms: {ms} ms")
    run = host(qmx, "--handler", ZIP_DROP, "drop", f["zip"], "left", f["a"])
    check(run.one("drop")["effect"] == "0", f"a drop with no server delivers nothing: {run}")


def check_refusals(qmx, f):
    """A server that refuses or answers late: a refused transaction ends the
    sequence and is reported; a late acknowledgement of the command is not.
    (Wine's DDE client reports a poke as sent whatever the server answers,
    so a refused poke is not among the cases.)"""
    cases = (
        ("refuse-execute", ("--handler", FOLDER_DRAG, "--folder", f["out"], "invoke", 0, f["a"]), E_FAIL,
         ["EXECUTE [PREPFORZIP()]"]),
        ("slow-execute", ("--handler", ZIP_MENU, "invoke", 0, f["zip"]), S_OK,
         ["POKE [UZSOURCE]", "POKE [UZTARGET]", "EXECUTE [EXTRACTHERE()]"]),
    )
    for mode, args, expected, sent in cases:
        server = Server(qmx, mode)
        server.start()
        try:
            run = host(qmx, *args)
            check(hresult(run.of("invoke")[0]["hr"]) == expected, f"{mode}: InvokeCommand gives {expected:#x}: {run}")
            lines = server.new_lines(settle=1.0)
            check(lines[:1] == ["CONNECT System"] and [l for l in lines if l.split(" ")[0] in ("POKE", "EXECUTE")] == sent,
                  f"{mode}: the sequence stops at the first refusal: {lines}")
            if mode == "refuse-execute":
                run = host(qmx, "--handler", ZIP_DROP, "drop", f["zip"], "left", f["a"])
                check(run.one("drop")["effect"] == "0", f"{mode}: a drop that was refused has no effect: {run}")
        finally:
            server.stop()


# A folder with files and a 0-byte file, in an archive of zipfile's.
TREE = {"top.txt": b"top line\r\n" * 200, "dir/inner.bin": bytes(range(256)) * 30, "dir/empty.dat": b""}


def extracted_as_zipfile_reads(archive, folder):
    """Whether folder holds exactly the archive's files, byte for byte, and its folders."""
    with zipfile.ZipFile(archive) as z:
        folders = [n for n in z.namelist() if n.endswith("/")]
    return (files_under(folder) == contents(archive, folders=False)
            and all(os.path.isdir(os.path.join(folder, *n.rstrip("/").split("/"))) for n in folders))


def unzip_test(path):
    return subprocess.run(["unzip", "-tq", path], capture_output=True).returncode == 0


def dropped_names(archive):
    with zipfile.ZipFile(archive) as z:
        return sorted(n.rsplit("/", 1)[-1] for n in z.namelist() if n not in TREE and not n.endswith("/"))


def check_against_program(qmx):
    """The commands as qmx32 itself carries them out."""
    registered = qmx.reg_values(OPEN_COMMAND) or {}
    command = registered.get("(Default)", ("", ""))[1]
    check(command.lower() == f'"{winpath(qmx.folder)}\\qmx32.exe" /n'.lower(),
          f"qmx32 registers its own open command with /n: {command!r}")
    base = os.path.join(qmx.base, "real")
    shutil.rmtree(base, ignore_errors=True)
    source = os.path.join(base, "source")
    write_tree(source, TREE)
    archive = python_zip_tree(os.path.join(base, "tree.zip"), source)
    drops = os.path.join(base, "drops")
    write_tree(drops, {"d.txt": b"delta " * 100, "e.bin": bytes(range(200))})
    d, e = winpath(os.path.join(drops, "d.txt")), winpath(os.path.join(drops, "e.bin"))
    reg_add(qmx, OPTIONS + r"\Startup", "Environment", "1")
    server = Server(qmx, kind="qmx32")
    server.start()
    try:
        here = os.path.join(base, "here")
        os.makedirs(here)
        run = host(qmx, "--handler", ZIP_MENU, "--folder", winpath(here), "invoke", 0, winpath(archive))
        check(hresult(run.of("invoke")[0]["hr"]) == S_OK, f"qmx32: extract here is delivered: {run}")
        check(until(lambda: extracted_as_zipfile_reads(archive, here), timeout=30),
              f"qmx32: extract here gives zipfile's files: {sorted(files_under(here))}")
        run = host(qmx, "--handler", ZIP_MENU, "invoke", 1, winpath(archive))
        check(hresult(run.of("invoke")[0]["hr"]) == S_OK, f"qmx32: extract to subfolder is delivered: {run}")
        # No folder given: beside the archive, in a subfolder named after it.
        subfolder = os.path.join(base, "tree")
        check(until(lambda: extracted_as_zipfile_reads(archive, subfolder), timeout=30),
              f"qmx32: extract to subfolder gives zipfile's files in tree: {sorted(os.listdir(base))}")
        for button in ("left", "right"):
            target = python_zip_tree(os.path.join(base, f"{button}.zip"), source)
            started = host_started(qmx, "--handler", ZIP_DROP, "drop", winpath(target), button, d, e)
            if button == "right":
                menu = None
                deadline = time.monotonic() + 30
                while menu is None and time.monotonic() < deadline and started.process.poll() is None:
                    menu = next((w for w in server.run.windows() if w["class"] == "#32768" and w["visible"] == "1"),
                                None)
                    time.sleep(0.2)
                check(menu is not None, "qmx32: a right drop shows the drop menu")
                if menu is not None:
                    for key in (0x28, 0x0D):  # down to " Zip here...", then Return
                        qmx.post(menu["hwnd"], 0x0100, key, 0)
                        time.sleep(0.3)
            run = started.finish()
            check(run.one("drop")["effect"] == "1", f"qmx32: the {button} drop is delivered: {run}")
            check(until(lambda: dropped_names(target) == ["d.txt", "e.bin"], timeout=30) and unzip_test(target),
                  f"qmx32: the {button} drop adds the files and unzip -t passes: {dropped_names(target)}")
            kept = contents(target, folders=False)
            check(all(kept.get(n) == data for n, data in TREE.items()),
                  f"qmx32: the {button} drop keeps the zip's own members byte for byte: {sorted(kept)}")
    finally:
        server.stop()
    # Not running: the first command starts the registered program.
    launched = os.path.join(base, "launched")
    os.makedirs(launched)
    run = host(qmx, "--handler", ZIP_MENU, "--folder", winpath(launched), "invoke", 0, winpath(archive))
    check(hresult(run.of("invoke")[0]["hr"]) == S_OK, f"qmx32 not running: the command starts it and is delivered: {run}")
    check(until(lambda: extracted_as_zipfile_reads(archive, launched), timeout=30),
          f"qmx32 not running: the started program extracts: {sorted(files_under(launched))}")


if registered_by_program():
    with program() as qmx:
        register(qmx)
        check_against_program(qmx)

with program() as qmx:
    register(qmx)
    f = fixtures(qmx.base)
    check_menus(qmx, f)
    server = Server(qmx)
    server.start()
    try:
        check_sequences(qmx, server, f)
    finally:
        server.stop()
    check_refusals(qmx, f)
    check_launch(qmx, f)
    check_without_server(qmx, f)
checks.finish()
