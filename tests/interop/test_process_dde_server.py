"""qmx32's DDE server, driven by a DDE client of its own (dde_client.exe,
raw DDEML) against the real program; every outcome is checked with the
other tools. Each command is sent well formed and malformed: a malformed
one is answered 0 and changes nothing. "[DEFOPEN()]" with the option
"Environment" at 1 does nothing and is acknowledged only when the server
is idle: it is the cases' "done" signal.

- the requests: both items one byte 0, an unknown item no data, an
  unknown poke acknowledged, texts that do not parse refused;
- the open commands open a Navigator window on the archive (browser
  "Environment" 3), or an Explorer window (2); OPEN of a browser's
  download moves it out of "Temporary Internet Files" into the download
  folder under its clean name and opens it there;
- UPDATE brings a Keenpack archive up to its changed source (made and
  checked with qmxdrive), and on a plain zip says it has no Keenpack
  information and leaves it as it was;
- the extract commands give Debian zip's files byte for byte; "[UZTARGET]"
  "~undefined" extracts beside the poked source; EXTRACTGUIDE opens the
  UnZip Guide, which, walked through, extracts the same files;
- DEFDROPONZIP and ZIPHERE add the poked files to the target zip; a
  "[TARGET]" that names a text file clears the target and ZIPHERE asks
  for a name, as on a folder, where the named zip is made; ZIPGUIDE opens
  the Zip Guide;
- the right-button drop menu: " Zip here..." adds, "Cancel" leaves the zip
  as it was;
- DELETEFROMZIP from the shell has no selection: it says so and leaves the
  zip as it was;
- an EXECUTE while another runs in its dialog, or while the tip of the day
  is up, is refused at once;
- after "[EXITTHREAD()]" no client connects, and Exit still ends the
  program in order;
- before the start is done a request waits, while another client's
  connect (a broadcast) goes through."""
import filecmp
import os
import shutil
import subprocess
import time
import zipfile

from qmxinterop import Checks, ProgramUnderTest, contents, date_ahead, drive, program_binaries, python_zip
from qmxinterop import read, tool_zip, winpath, write_tree
from qmxinterop.dde import DDE_CLIENT as CLIENT, DdeClient as Client
from qmxinterop.qmx32 import EXIT_COMMAND, IDCANCEL, IDOK, OPTIONS, VEXLO, quiet, main_frame, reg_add, until, user_files

STARTUP = OPTIONS + r"\Startup"
BROWSER = VEXLO + r"\Browser"
IDLE = "[DEFOPEN()]"
# The guide steps' Next and Cancel, and the name edit of "Name your Zip file".
IDC_STEP_NEXT, IDC_STEP_CANCEL, IDC_NAME_EDIT = 1051, 1071, 1055

checks = Checks()
check = checks.check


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


def same_members(archive, files):
    with zipfile.ZipFile(archive) as z:
        return sorted(z.namelist()) == sorted(files) and all(z.read(n) == data for n, data in files.items())


def same_files(files, folder):
    return all(os.path.isfile(os.path.join(folder, n)) and open(os.path.join(folder, n), "rb").read() == data
               for n, data in files.items())


def case_folder(qmx, name):
    folder = os.path.join(qmx.base, "cases", name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    return folder


FILES = {"a.txt": b"alpha\r\n" * 300, "b.bin": bytes(range(256)) * 40, "c.txt": b"gamma"}


def answer(qmx, run, window, button):
    """Presses the button of a dialog once it has it (a dialog can be seen
    before its controls are made); true once the dialog is gone."""
    def gone():
        return window["hwnd"] not in [w["hwnd"] for w in run.windows()]

    for _ in range(20):
        if any(int(c["id"]) == button for c in qmx.dialog(window["hwnd"])):
            qmx.press(window["hwnd"], button)
            return until(gone, timeout=10)
        time.sleep(0.25)
    return False


def guide_step(qmx, run, caption, control, timeout=30):
    """The visible guide step with that caption that has the control (the
    steps of a guide can share a caption); None when none comes."""
    found = []

    def shown():
        for w in run.windows():
            if w["caption"] == caption and w["visible"] == "1":
                if any(int(c["id"]) == control and c["visible"] == "1" for c in qmx.dialog(w["hwnd"])):
                    found.append(w)
                    return True
        return False

    return found[0] if until(shown, timeout=timeout) else None


def in_dialog(qmx, run, command, pokes, caption, control, act, timeout=60):
    """Pokes then the command, whose dialog (caption, with that control)
    act answers; the command's result, or None when the dialog did not come
    (it is then left to the client's time-out)."""
    steps = []
    for item, text in pokes:
        steps += ["poke", item, text]
    client = Client(qmx, "--timeout", str(timeout * 1000), *steps, "execute", command, background=True,
                    timeout=timeout + 20)
    window = guide_step(qmx, run, caption, control)
    if window is not None:
        act(window)
    client.wait()
    results = client.results()
    return results[-1] if window is not None and results[:len(pokes)] == ["ack"] * len(pokes) else None


def top_windows(run):
    return [w for w in run.windows() if w["class"] != "IME"]


def captions(qmx, run, frame):
    """The shown top-level windows' captions and those of the main frame's
    windows (a Navigator window is an MDI child there)."""
    texts = [w["caption"] for w in top_windows(run) if w["visible"] == "1"]
    return texts + [c["text"] for c in qmx.dialog(frame) if c["visible"] == "1"]


with ProgramUnderTest(program_binaries() + [CLIENT]) as qmx:
    quiet(qmx)
    reg_add(qmx, STARTUP, "Environment", "1")
    reg_add(qmx, BROWSER, "Environment", "3")
    reg_add(qmx, BROWSER, "Open", "TRUE")
    # Browser support on: OPEN moves a download out of the browser's cache.
    reg_add(qmx, BROWSER, "Enabled", "TRUE")
    run = qmx.start()
    frame = main_frame(run)["hwnd"]
    check(until(lambda: qmx.wait_event("Corvane_QMXDDE", timeout=1) == "signalled"), "the start is done")

    # --- requests and texts that do not parse ---------------------------------
    # Wine's DDEML muddles the transactions that follow a REQUEST's data on
    # the same conversation: each request is a client's last step.
    answers = []
    for item in ("[QDEFMENUFLAG]", "[qzipsource]", "[NOSUCHITEM]"):
        client = Client(qmx, "execute", IDLE, "request", item)
        check(client.connected(), f"a client connects to VexloServer on System: {client}")
        answers += [(l["result"], l.get("bytes")) for l in client.lines if l["step"] == "request"]
    check(answers == [("data", "00"), ("data", "00"), ("nodata", "")],
          f"both request items answer one byte 0, an unknown item no data: {answers}")
    client = Client(qmx, "poke", "[NOSUCHITEM]", "x", "execute", IDLE)
    check(client.results() == ["ack", "ack"], f"an unknown poke is acknowledged: {client}")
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

    # --- the open commands: a Navigator window on the archive -----------------
    opens = case_folder(qmx, "open")
    for name in ("OPEN", "NSOPEN", "EXPOPEN", "NAVOPEN", "CPOPEN"):
        archive = zip_of(opens, f"{name.lower()}.zip", FILES)
        base = os.path.basename(archive)
        bad = execute(qmx, f"[{name}({winpath(archive)})]")
        check(bad == "refused", f"{name} with an unquoted path is refused: {bad}")
        time.sleep(1)
        check(base not in captions(qmx, run, frame), f"{name} refused opens nothing")
        good = execute(qmx, f"[{name}(\"{winpath(archive)}\")]")
        check(good == "ack", f"{name} is acknowledged: {good}")
        check(until(lambda: base in captions(qmx, run, frame)),
              f"{name} opens a Navigator window on {base}: {captions(qmx, run, frame)}")

    # --- OPEN of a browser download -----------------------------------------------
    downloads = case_folder(qmx, "downloads")
    cache = os.path.join(case_folder(qmx, "cache"), "Temporary Internet Files")
    os.makedirs(cache)
    reg_add(qmx, BROWSER, "Move", "TRUE")
    reg_add(qmx, BROWSER, "Download Folder", winpath(downloads))
    cached = python_zip(os.path.join(cache, "a[1].zip"), FILES)
    data = read(cached)
    bad = execute(qmx, f"[OPEN({winpath(cached)})]")
    check(bad == "refused" and os.path.isfile(cached), f"OPEN of a download unquoted: refused, not moved: {bad}")
    good = execute(qmx, f"[OPEN(\"{winpath(cached)}\")]")
    moved = os.path.join(downloads, "a.zip")
    check(good == "ack", f"OPEN of a download is acknowledged: {good}")
    check(until(lambda: os.path.isfile(moved)) and not os.path.exists(cached) and read(moved) == data,
          f"OPEN moves the download whole to a.zip: {os.listdir(downloads)} {os.listdir(cache)}")
    check(until(lambda: "a.zip" in captions(qmx, run, frame)),
          f"and opens it there: {captions(qmx, run, frame)}")

    # --- UPDATE of a Keenpack archive, and of a plain zip --------------------------
    updates = case_folder(qmx, "update")
    source = os.path.join(updates, "kp")
    write_tree(source, {"a.txt": b"alpha " * 400, "b.txt": b"beta " * 400})
    keenpack = os.path.join(updates, "kp.zip")
    made = drive("zip", winpath(keenpack), "--keenpack", "on", winpath(source))
    check(made.result == (0, "Zip Complete!"), f"made with Keenpack data: {made.lines}")
    with open(os.path.join(source, "a.txt"), "wb") as f:
        f.write(b"alpha changed " * 400)
    date_ahead(os.path.join(source, "a.txt"), 10)
    with open(os.path.join(source, "c.txt"), "wb") as f:
        f.write(b"gamma " * 400)
    before = read(keenpack)
    bad = execute(qmx, f"[UPDATE({winpath(keenpack)})]")
    check(bad == "refused" and read(keenpack) == before, f"UPDATE unquoted: refused, the archive as it was: {bad}")
    # The acknowledgement comes after the whole update job, which a loaded
    # machine with the earlier cases' windows open can take minutes over.
    client = Client(qmx, "--timeout", "240000", "execute", f"[UPDATE(\"{winpath(keenpack)}\")]", timeout=260)
    check(client.results() == ["ack"], f"UPDATE is acknowledged: {client}")
    want = {"kp/a.txt": b"alpha changed " * 400, "kp/b.txt": b"beta " * 400, "kp/c.txt": b"gamma " * 400}

    def members(path):
        try:
            return contents(path, folders=False)
        except (zipfile.BadZipFile, OSError, KeyError):
            return None

    check(until(lambda: members(keenpack) == want, timeout=120), f"UPDATE updates the archive: {members(keenpack)}")
    # The update runs as a job: the server is idle again once it is done.
    check(until(lambda: Client(qmx, "execute", IDLE).results() == ["ack"], timeout=120), "the update job ends")
    checks.tools_pass(keenpack, "UPDATE")
    again = drive("keenpack", "update", winpath(keenpack))
    check(again.result == (0, "All files are up to date!"), f"UPDATE: qmxdrive finds it up to date: {again.lines}")
    plain = python_zip(os.path.join(updates, "plain.zip"), {"p.txt": b"plain"})
    before = read(plain)
    client = Client(qmx, "execute", f"[UPDATE(\"{winpath(plain)}\")]", background=True)
    box = run.wait_window(caption="Keenpack Notice", visible=True, timeout=60)
    texts = [c["text"] for c in qmx.dialog(box["hwnd"])]
    check(any("No Keenpack information for this file !    " in t for t in texts) and
          any(winpath(plain) in t for t in texts),
          f"UPDATE of a plain zip says it has no Keenpack information: {texts}")
    check(until(lambda: box["hwnd"] not in [w["hwnd"] for w in run.windows()], timeout=15),
          "the notice closes by itself")
    client.wait()
    check(client.results() == ["ack"] and read(plain) == before, f"UPDATE leaves the plain zip as it was: {client}")

    # --- the extract commands ---------------------------------------------------
    extracts = case_folder(qmx, "extract")
    archive = zip_of(extracts, "x.zip", FILES)
    source = ("[UZSOURCE]", winpath(archive))
    for command, subfolder in (("EXTRACTHERE", ""), ("DEFEXTRACTHERE", ""), ("EXTRACTTOSUBFOLDER", "x")):
        target = os.path.join(extracts, command.lower())
        os.makedirs(target)
        pokes = (source, ("[UZTARGET]", winpath(target)))
        bad = execute(qmx, f"[{command}(x)]", *pokes)
        check(bad == "refused" and os.listdir(target) == [], f"{command} malformed: refused, nothing extracted: {bad}")
        good = execute(qmx, f"[{command}()]", *pokes)
        check(good == "ack", f"{command} is acknowledged: {good}")
        check(same_files(FILES, os.path.join(target, subfolder)),
              f"{command} gives the files byte for byte: {os.listdir(target)}")
    # "~undefined" extracts beside the poked source.
    beside = os.path.join(extracts, "beside")
    archive = zip_of(beside, "b.zip", FILES)
    good = execute(qmx, "[EXTRACTHERE()]", ("[UZSOURCE]", winpath(archive)), ("[UZTARGET]", "~undefined"))
    check(good == "ack" and same_files(FILES, beside), f"\"~undefined\" extracts beside the source: {os.listdir(beside)}")
    # EXTRACTGUIDE opens the UnZip Guide at its second step; walked through
    # to a typed destination it extracts there, and the command is
    # acknowledged when the guide has ended.
    target = os.path.join(extracts, "guide")
    os.makedirs(target)
    client = Client(qmx, "--timeout", "120000", "poke", *source, "poke", "[UZTARGET]", winpath(target),
                    "execute", "[EXTRACTGUIDE()]", background=True, timeout=140)
    step2 = guide_step(qmx, run, "UnZip Guide", 1015)
    check(step2 is not None and os.listdir(target) == [], f"EXTRACTGUIDE stops at the guide: {os.listdir(target)}")
    if step2 is not None:
        qmx.press(step2["hwnd"], IDC_STEP_NEXT)
        step3 = guide_step(qmx, run, "UnZip Guide", 1074)
        check(step3 is not None, "EXTRACTGUIDE: Next leads to the destination step")
        if step3 is not None:
            qmx.set_text(step3["hwnd"], 1055, winpath(target))
            qmx.press(step3["hwnd"], IDC_STEP_NEXT)
            step4 = guide_step(qmx, run, "UnZip Preview - Options", 1044)
            check(step4 is not None, "EXTRACTGUIDE: Next leads to the preview step")
            if step4 is not None:
                qmx.press(step4["hwnd"], IDC_STEP_NEXT)
    client.wait()
    check(client.results() == ["ack", "ack", "ack"], f"EXTRACTGUIDE is acknowledged when the guide ends: {client}")
    check(same_files(FILES, target), f"EXTRACTGUIDE through the guide gives the files byte for byte: {os.listdir(target)}")
    bad = execute(qmx, "[EXTRACTGUIDE(x)]", source, ("[UZTARGET]", winpath(target)))
    check(bad == "refused", f"EXTRACTGUIDE malformed is refused: {bad}")

    # --- zipping the poked files into a zip -------------------------------------
    zips = case_folder(qmx, "zip")
    write_tree(os.path.join(zips, "new"), {"d.txt": b"delta" * 100, "e.bin": bytes(range(200))})
    listed = [("[FILELIST]", winpath(os.path.join(zips, "new", n))) for n in ("d.txt", "e.bin")]
    for command in ("DEFDROPONZIP", "ZIPHERE"):
        archive = zip_of(zips, f"{command.lower()}.zip", FILES)
        before = open(archive, "rb").read()
        pokes = [("[TARGET]", winpath(archive))] + listed
        bad = execute(qmx, f"[{command}(x)]", *[("[TARGET]", winpath(archive))] + listed)
        check(bad == "refused" and open(archive, "rb").read() == before, f"{command} malformed: refused, zip as it was")
        client = Client(qmx, "execute", "[PREPFORZIP()]")
        check(client.results() == ["ack"], f"PREPFORZIP is acknowledged: {client}")
        good = execute(qmx, f"[{command}()]", *pokes)
        check(good == "ack", f"{command} is acknowledged: {good}")
        names = unzip_list(archive) or []
        added = [n for n in names if n not in FILES]
        # The job keeps full paths (the settings' default).
        check(sorted(FILES) == [n for n in names if n in FILES] and len(added) == 2
              and all(n.endswith(("/new/d.txt", "/new/e.bin")) for n in added) and unzip_test(archive),
              f"{command} adds the poked files, unzip agrees: {names}")
        check(same_members(archive, {n: open(os.path.join(zips, "new", n.rsplit("/", 1)[1]), "rb").read()
                                     for n in added} | FILES), f"{command}: every member as it was written")

    # A "[TARGET]" naming a text file clears the target: the files' own
    # folder becomes it, and ZIPHERE asks for a name; Cancel zips nothing.
    archive = zip_of(zips, "cleared.zip", FILES)
    before = open(archive, "rb").read()
    text = os.path.join(zips, "new", "d.txt")
    Client(qmx, "execute", "[PREPFORZIP()]")
    named = in_dialog(qmx, run, "[ZIPHERE()]", [("[TARGET]", winpath(archive)), ("[TARGET]", winpath(text))] + listed,
                      "Name your Zip file", IDC_NAME_EDIT, lambda box: qmx.press(box["hwnd"], IDC_STEP_CANCEL))
    check(named == "ack" and open(archive, "rb").read() == before and sorted(os.listdir(os.path.join(zips, "new")))
          == ["d.txt", "e.bin"], f"a text file as the target: the name is asked, Cancel leaves everything as it was: {named}")
    # ZIPHERE on a folder names a new zip there.
    Client(qmx, "execute", "[PREPFORZIP()]")
    folder = os.path.join(zips, "here")
    os.makedirs(folder)

    def name_it(box):
        qmx.set_text(box["hwnd"], IDC_NAME_EDIT, "named")
        qmx.press(box["hwnd"], IDC_STEP_NEXT)
    named = in_dialog(qmx, run, "[ZIPHERE()]", [("[TARGET]", winpath(folder))] + listed, "Name your Zip file",
                      IDC_NAME_EDIT, name_it)
    made = os.path.join(folder, "named.zip")
    check(named == "ack" and os.listdir(folder) == ["named.zip"] and unzip_test(made)
          and sorted(n.rsplit("/", 1)[-1] for n in unzip_list(made) or []) == ["d.txt", "e.bin"],
          f"ZIPHERE on a folder zips the files into the zip named there: {named} {os.listdir(folder)}")
    # ZIPGUIDE opens the Zip Guide; Cancel leaves the zip as it was.
    Client(qmx, "execute", "[PREPFORZIP()]")
    guided = in_dialog(qmx, run, "[ZIPGUIDE()]", [("[TARGET]", winpath(archive))] + listed, "Zip Guide", IDC_STEP_CANCEL,
                       lambda step: qmx.press(step["hwnd"], IDC_STEP_CANCEL))
    check(guided == "ack" and open(archive, "rb").read() == before, f"ZIPGUIDE: the guide, cancelled: {guided}")
    # Without PREPFORZIP (the last zip command let its target go) nothing is zipped.
    good = execute(qmx, "[DEFDROPONZIP()]", ("[TARGET]", winpath(archive)), *listed)
    check(good == "ack" and open(archive, "rb").read() == before, f"a zip without PREPFORZIP does nothing: {good}")

    # --- the right-button drop menu ----------------------------------------------
    VK_UP, VK_DOWN, VK_RETURN, WM_KEYDOWN = 0x26, 0x28, 0x0D, 0x0100

    def drop_menu(archive, keys, command="[NONDEFDROPONZIP()]"):
        Client(qmx, "execute", "[PREPFORZIP()]")
        client = Client(qmx, "poke", "[TARGET]", winpath(archive), *sum((["poke", i, t] for i, t in listed), []),
                        "execute", command, background=True)
        menu = None
        deadline = time.monotonic() + 30
        while menu is None and time.monotonic() < deadline and client.process.poll() is None:
            menu = next((w for w in run.windows() if w["class"] == "#32768" and w["visible"] == "1"), None)
            time.sleep(0.2)
        if menu is not None:
            items = None
            for key in keys:
                qmx.post(menu["hwnd"], WM_KEYDOWN, key, 0)
                time.sleep(0.3)
        client.wait()
        return menu, client

    archive = zip_of(zips, "menu-cancel.zip", FILES)
    before = open(archive, "rb").read()
    menu, client = drop_menu(archive, (VK_UP, VK_RETURN))
    check(menu is not None, f"NONDEFDROPONZIP shows the drop menu: {client}")
    check(client.results()[-1:] == ["ack"] and open(archive, "rb").read() == before,
          f"\"Cancel\" is acknowledged and leaves the zip byte for byte: {client}")
    archive = zip_of(zips, "menu-zip.zip", FILES)
    menu, client = drop_menu(archive, (VK_DOWN, VK_RETURN))
    names = unzip_list(archive) or []
    check(client.results()[-1:] == ["ack"] and len(names) == len(FILES) + 2 and unzip_test(archive),
          f"\" Zip here...\" adds the poked files: {client} {names}")
    archive = zip_of(zips, "menu-bad.zip", FILES)
    before = open(archive, "rb").read()
    menu, client = drop_menu(archive, (), command="[NONDEFDROPONZIP(x)]")
    check(menu is None and client.results()[-1:] == ["refused"] and open(archive, "rb").read() == before,
          f"NONDEFDROPONZIP malformed: refused, no menu: {client}")

    # --- DELETEFROMZIP, and an EXECUTE while another runs ----------------------
    deletes = case_folder(qmx, "delete")
    archive = zip_of(deletes, "d.zip", FILES)
    before = open(archive, "rb").read()
    bad = execute(qmx, "[DELETEFROMZIP(x)]", ("[UZSOURCE]", winpath(archive)))
    check(bad == "refused" and open(archive, "rb").read() == before, f"DELETEFROMZIP malformed is refused: {bad}")
    first = Client(qmx, "poke", "[UZSOURCE]", winpath(archive), "execute", "[DELETEFROMZIP()]", background=True)
    box = run.wait_window(caption="Confirm Archived File Delete", visible=True, timeout=30)
    # The first EXECUTE waits in its message box: another is refused at
    # once, and a poke is not processed either.
    other_zip = zip_of(deletes, "other.zip", {"other.txt": b"other"})
    other = Client(qmx, "execute", IDLE, "poke", "[UZSOURCE]", winpath(other_zip))
    took = int(other.lines[1].get("ms", "99999")) if len(other.lines) > 1 else 99999
    check(other.results()[:1] == ["refused"] and took < 2000,
          f"an EXECUTE while another runs is refused at once ({took} ms): {other}")
    check(until(lambda: any(c["text"].startswith("Nothing was deleted") for c in qmx.dialog(box["hwnd"]))),
          f"DELETEFROMZIP says nothing is selected: {qmx.dialog(box['hwnd'])}")
    check(answer(qmx, run, box, IDOK), "the message is answered")
    first.wait()
    # Wine's DDEML drops a conversation whose EXECUTE is still out when
    # another client connects, so the first client's answer is not checked
    # here (alone it is: the menu and zip cases above).
    check(first.results()[:1] == ["ack"] and open(archive, "rb").read() == before and unzip_test(archive),
          f"DELETEFROMZIP leaves the zip byte for byte: {first}")
    # The poke made meanwhile was not processed: the source is still d.zip
    # (Wine's DDEML tells its client "acknowledged" whatever the server says);
    # nor is one whose text has no NUL within 260 bytes.
    client = Client(qmx, "poke-bytes", "[UZSOURCE]", winpath(other_zip) + "x" * 260, "execute", IDLE)
    check(client.results() == ["ack", "ack"], f"a poke without its NUL is acknowledged: {client}")
    target = os.path.join(deletes, "after")
    os.makedirs(target)
    good = execute(qmx, "[EXTRACTHERE()]", ("[UZTARGET]", winpath(target)))
    check(good == "ack" and sorted(os.listdir(target)) == sorted(FILES) and same_files(FILES, target),
          f"once it is done the server takes commands again, and the busy poke changed nothing: {os.listdir(target)}")

    # --- EXITTHREAD ---------------------------------------------------------------
    bad = Client(qmx, "execute", "[EXITTHREAD(x)]", "execute", IDLE)
    check(bad.results() == ["refused", "ack"], f"EXITTHREAD malformed is refused, the server stays: {bad}")
    client = Client(qmx, "execute", "[EXITTHREAD()]")
    check(client.results() == ["ack"], f"EXITTHREAD is acknowledged: {client}")
    check(until(lambda: not Client(qmx, "execute", IDLE).connected()), "after EXITTHREAD no client connects")
    check(run.running(), "the program runs on without its server")
    qmx.command(frame, EXIT_COMMAND)
    code = run.exit_code(timeout=60)
    check(code == 0, f"Exit still ends the program with 0, not {code}")
    check(set(user_files(qmx)) == {"env", "lst"}, f"and saves its files: {user_files(qmx)}")

# --- the tip of the day ------------------------------------------------------------
with ProgramUnderTest(program_binaries() + [CLIENT]) as qmx:
    quiet(qmx, tip=True)
    reg_add(qmx, OPTIONS, "Installed", "TRUE")
    reg_add(qmx, STARTUP, "Environment", "1")
    reg_add(qmx, BROWSER, "Environment", "2")
    run = qmx.start()
    tip = run.wait_window(caption="Tip of the Day", visible=True, timeout=40)
    client = Client(qmx, "execute", IDLE)
    took = int(client.lines[1].get("ms", "99999")) if len(client.lines) > 1 else 99999
    check(client.results() == ["refused"] and took < 2000,
          f"an EXECUTE while the tip of the day is up is refused at once ({took} ms): {client}")
    check(answer(qmx, run, tip, IDOK), "the tip is closed")
    check(until(lambda: Client(qmx, "execute", IDLE).results() == ["ack"]), "once the tip is closed it is taken")
    frame = main_frame(run)["hwnd"]
    # Browser "Environment" 2: an Explorer window of its own.
    archive = zip_of(case_folder(qmx, "explorer"), "e.zip", FILES)
    good = execute(qmx, f"[OPEN(\"{winpath(archive)}\")]")
    check(good == "ack" and until(lambda: "Vexlo Explorer - e.zip" in [w["caption"] for w in top_windows(run)
                                                                   if w["visible"] == "1"]),
          f"with \"Environment\" 2 OPEN opens an Explorer window: {good}")
    qmx.command(frame, EXIT_COMMAND)
    check(run.exit_code(timeout=60) == 0, "and Exit ends the program with 0")

# --- before the start is done: requests wait, broadcasts do not ------------------
with ProgramUnderTest(program_binaries() + [CLIENT]) as qmx:
    reg_add(qmx, STARTUP, "Environment", "1")
    reg_add(qmx, OPTIONS, "Show Copyright", "FALSE")
    run = qmx.start()
    notice = run.wait_window(caption="Notice", visible=True, timeout=40)
    check(qmx.wait_event("Corvane_QMXDDE", timeout=1) == "timeout", "while the Notice asks, the start is not done")
    # Asynchronous: Wine's own wait for a synchronous answer lets no
    # broadcast through, which would hold up the second client here.
    waiting = Client(qmx, "--async", "1", "--timeout", "120000", "execute", IDLE, background=True, timeout=150)
    time.sleep(2)
    # The first request waits for the start; a second client's connect (a
    # broadcast every top window of the system must answer) is not held up.
    started = time.monotonic()
    second = Client(qmx, "--timeout", "2000", "execute", IDLE, timeout=30)
    took = time.monotonic() - started
    check(second.connected() and second.results() == ["timeout"] and took < 15,
          f"a client connects while a request waits for the start ({took:.1f} s), its own request waits: {second}")
    check(waiting.process.poll() is None, "the first request still waits")
    check(answer(qmx, run, notice, IDCANCEL), "the Notice is answered")
    check(until(lambda: Client(qmx, "execute", IDLE).results() == ["ack"], timeout=40),
          "once the start is done requests are served")
    waiting.wait()
    frame = main_frame(run)["hwnd"]
    qmx.command(frame, EXIT_COMMAND)
    check(run.exit_code(timeout=60) == 0, "and Exit ends the program with 0")
checks.finish()
