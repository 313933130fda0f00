"""qmx32's first starts in a fresh prefix: the shell registration written
before the ".zip" question, the "Notice" and its answers, the splash, the
first-run windows, the tip of the day from the second start on, and the
files and options each run leaves at its end."""
import os

from qmxinterop import Checks, ProgramUnderTest, program_binaries, winpath
from qmxinterop.qmx32 import (DO_NOT_ASK, IDCANCEL, IDOK, OPTIONS, TIP, WS_CAPTION, control_panel, exit_program,
                              main_frame, reg_add, shown, until, user_files)
from qmxinterop.registration import NAVIGATOR, check_registration
from qmxinterop.settings import Settings, environment_file

checks = Checks()
check = checks.check
DEFAULT_ENVIRONMENT = environment_file(Settings())


def ends_with_files(qmx, run, what):
    """Exit ends the run with 0 and leaves the default environment file and a list file."""
    code = exit_program(qmx, run)
    check(code == 0, f"{what}: Exit ends it with 0, not {code}")
    files = user_files(qmx)
    check(set(files) == {"env", "lst"}, f"{what}: the environment and list files: {os.listdir(qmx.folder)}")
    if "env" in files:
        with open(files["env"], "rb") as f:
            data = f.read()
        check(data == DEFAULT_ENVIRONMENT, f"{what}: the environment file holds the default settings "
                                           f"({len(data)} bytes, expected {len(DEFAULT_ENVIRONMENT)})")


with ProgramUnderTest(program_binaries()) as qmx:
    exe = qmx.exe
    path = winpath(exe)
    # The browser is there and its support enabled.
    reg_add(qmx, NAVIGATOR, "", "")
    reg_add(qmx, r"HKCU\Software\Corvane\Vexlo\Browser", "Enabled", "TRUE")
    # --- the first start: Yes to the Notice -----------------------------------
    run = qmx.start()
    notice = run.wait_window(caption="Notice", visible=True)
    texts = {c["text"] for c in qmx.dialog(notice["hwnd"])}
    check(any(t.startswith("Vexlo is not currently your default Zip tool.") for t in texts)
          and {"Yes", "No", "Do not ask me this in the future."} <= texts, f"the Notice's texts: {texts}")
    # Registered before the question: the answer is not overwritten after it.
    command = qmx.reg_values(r"HKCR\Vexlo\shell\open\command")
    check(command == {"(Default)": ("REG_SZ", f'"{path}" /n')},
          f"the open command while the Notice asks: {command}")
    ddeexec = {key: qmx.reg_values(rf"HKCR\Vexlo\shell\open\ddeexec{key}") for key in ("", r"\Application", r"\Topic")}
    check([v and v.get("(Default)", ("", ""))[1] for v in ddeexec.values()] == ['[OPEN("%1")]', "VexloServer", "System"],
          f"the open verb's DDE keys: {ddeexec}")
    options = qmx.reg_values(OPTIONS) or {}
    check(options.get("Check Default") == ("REG_SZ", "TRUE") and "Installed" not in options,
          f"the first registration's options while the Notice asks: {options}")
    check(qmx.reg_values(r"HKCR\.zip") is None, "\".zip\" is nobody's before the answer")
    # The splash shows for a few seconds only: the watch for it is looking
    # before the answer that brings it, however slow the checks between.
    splash = run.watch_window(caption="Vexlo", visible=True, timeout=30)
    qmx.press(notice["hwnd"], IDOK)

    check(until(lambda: (qmx.reg_values(r"HKCR\.zip") or {}).get("(Default)") == ("REG_SZ", "Vexlo")),
          "Yes makes \".zip\" the program's")
    frame = main_frame(run)
    first = splash.window()
    check(int(first["style"], 16) & WS_CAPTION != WS_CAPTION,
          f"the splash (a border, no caption bar) is the first \"Vexlo\" shown: {first}")
    check(until(lambda: control_panel(run) is not None and shown(run) == ["Vexlo"], timeout=30),
          f"after the splash the control panel alone is shown: {run.windows()}")
    check(frame["visible"] == "0", "the main frame stays hidden at the first start")
    options = qmx.reg_values(OPTIONS) or {}
    check(options.get("Installed") == ("REG_SZ", "TRUE"), f"the first start marks the program installed: {options}")
    stored = qmx.reg_values(r"HKCU\Software\Corvane\Vexlo\Path") or {}
    check(stored.get("(Default)") == ("REG_SZ", path), f"the program's path: {stored}")
    check(not [w for w in run.windows() if w["caption"] == "Tip of the Day"], "no tip at the very first start")
    ends_with_files(qmx, run, "first start")
    check_registration(checks, qmx, path, "after the first start")

    # A later start keeps the options a user changed.
    reg_add(qmx, OPTIONS, "Reuse Windows", "FALSE")
    reg_add(qmx, OPTIONS + r"\Startup\Tray Tool", "Close on Exit", "FALSE")

    # --- the second start: no Notice, the tip of the day --------------------
    # The tip shows while its "Show on Start" reads TRUE; the first
    # registration does not write it.
    reg_add(qmx, TIP, "Show on Start", "TRUE")
    run = qmx.start()
    tip = run.wait_window(caption="Tip of the Day", visible=True, timeout=40)
    check(not [w for w in run.windows() if w["caption"] == "Notice"], "no Notice once \".zip\" is the program's")
    texts = {c["text"] for c in qmx.dialog(tip["hwnd"])}
    check("Tips file does not exist in the prescribed directory" in texts, f"the tip without a tips file: {texts}")
    qmx.press(tip["hwnd"], IDOK)
    check(until(lambda: not [w for w in run.windows() if w["caption"] == "Tip of the Day"]), "Close ends the tip")
    ends_with_files(qmx, run, "second start")
    options = qmx.reg_values(OPTIONS) or {}
    tray = qmx.reg_values(OPTIONS + r"\Startup\Tray Tool") or {}
    check(options.get("Reuse Windows") == ("REG_SZ", "FALSE") and tray.get("Close on Exit") == ("REG_SZ", "FALSE")
          and options.get("Check Default") == ("REG_SZ", "TRUE"), f"a later start keeps the options: {options} {tray}")
    viewers = qmx.reg_values(NAVIGATOR + r"\Viewers") or {}
    types = sorted(data for name, (_, data) in viewers.items() if name.startswith("TYPE"))
    check(types == ["application/x-vexlo", "application/x-zip-compressed", "application/zip"],
          f"two starts leave each browser type once: {viewers}")
    check(all(viewers.get(t, ("", ""))[1].lower().endswith("qmx32.exe") for t in types), f"the viewers: {viewers}")

with ProgramUnderTest(program_binaries()) as qmx:
    # --- No, and do not ask again ---------------------------------------------
    run = qmx.start()
    notice = run.wait_window(caption="Notice", visible=True)
    qmx.press(notice["hwnd"], DO_NOT_ASK)
    check(until(lambda: qmx.control(notice["hwnd"], DO_NOT_ASK)["checked"] == "1"), "the box is checked")
    qmx.press(notice["hwnd"], IDCANCEL)
    main_frame(run)
    check(until(lambda: "Check Default" not in (qmx.reg_values(OPTIONS) or {"Check Default": 1})),
          f"\"Do not ask\" removes \"Check Default\": {qmx.reg_values(OPTIONS)}")
    check(qmx.reg_values(r"HKCR\.zip") is None, "No leaves \".zip\" as it was")
    check(exit_program(qmx, run) == 0, "the run after No ends with 0")

    reg_add(qmx, TIP, "Show on Start", "TRUE")
    run = qmx.start()
    tip = run.wait_window(caption="Tip of the Day", visible=True, timeout=40)
    check(not [w for w in run.windows() if w["caption"] == "Notice"], "no Notice after \"Do not ask\"")
    check(qmx.reg_values(r"HKCR\.zip") is None, "\".zip\" is still not the program's")
    qmx.press(tip["hwnd"], IDOK)
    check(exit_program(qmx, run) == 0, "the run without the Notice ends with 0")

with ProgramUnderTest(program_binaries()) as qmx:
    # ".zip" that names the program in other letters is the program's.
    reg_add(qmx, r"HKCR\.zip", "", "vexlo")
    run = qmx.start()
    main_frame(run)
    check(until(lambda: control_panel(run) is not None, timeout=30), "the start with \"vexlo\" shows its windows")
    check(not [w for w in run.windows() if w["caption"] == "Notice"], "\"vexlo\" asks nothing")
    check(exit_program(qmx, run) == 0, "the start with \"vexlo\" ends with 0")
checks.finish()
