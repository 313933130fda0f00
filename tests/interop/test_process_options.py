"""qmx32's "Options..." in the running program: settings changed on the
"General", "Zip Windows", "Virus Scanner", "Desktop options" and "Internet
Browser Support" pages land in the registry rows they belong to (.zip's
class, "Check Default", the start-up, tip and tray options, the browser
rows, the control panel's window-options record, the Scanner key), and the
next run's sheet shows them."""
from qmxinterop import Checks, ProgramUnderTest, program_binaries
from qmxinterop.qmx32 import IDCANCEL, IDOK, OPTIONS, TIP, TRAY, VEXLO, exit_program, main_frame, quiet, reg_add, until

checks = Checks()
check = checks.check

OPTIONS_COMMAND = 32784
PSM_SETCURSEL = 0x0465
CB_GETCURSEL = 0x0147
CB_SETCURSEL = 0x014E
BM_CLICK = 0x00F5
GENERAL, ZIP_WINDOWS, VIRUS, DESKTOP, BROWSER = 0, 1, 3, 10, 11
REUSE, TRAY_ON_START, TRAY_OPENS, TIP_ON_START = 1117, 132, 1028, 1119
ACTION_BAR = 1027
SCANNER_PROGRAM, SCANNER_OPTIONS = 1027, 105
DEFAULT_TOOL, PROMPT = 1003, 132
BROWSER_ENABLED = 1003
SCANNER = r"C:\windows\system32\notepad.exe"


def open_sheet(qmx, run):
    qmx.command(main_frame(run)["hwnd"], OPTIONS_COMMAND)
    return run.wait_window(caption="Vexlo", cls="#32770", visible=True, timeout=30)["hwnd"]


def page_control(qmx, sheet, control_id):
    """A control of the sheet's current page (the one visible page)."""
    controls = qmx.dialog(sheet)
    pages = [c["hwnd"] for c in controls if c["class"] == "#32770" and c["visible"] == "1"]
    for c in controls:
        if c["parent"] in pages and int(c["id"]) == control_id:
            return c
    raise AssertionError(f"no control {control_id} on the current page")


def show_page(qmx, sheet, index):
    qmx.send(sheet, PSM_SETCURSEL, index, 0)


def close_sheet(qmx, run, sheet, button, what):
    qmx.press(sheet, button)
    check(until(lambda: not [w for w in run.windows() if w["class"] == "#32770" and w["caption"] == "Vexlo"]),
          f"{what} closes the sheet")


def read_page(qmx, sheet):
    """What the two pages show: the check boxes and the tray combo."""
    shown = {}
    show_page(qmx, sheet, GENERAL)
    for control_id in (REUSE, TRAY_ON_START):
        shown[("general", control_id)] = page_control(qmx, sheet, control_id)["checked"]
    shown[("general", TRAY_OPENS)] = qmx.send(page_control(qmx, sheet, TRAY_OPENS)["hwnd"], CB_GETCURSEL)
    show_page(qmx, sheet, DESKTOP)
    for control_id in (DEFAULT_TOOL, PROMPT):
        shown[("desktop", control_id)] = page_control(qmx, sheet, control_id)["checked"]
    return shown


def start_and_read(qmx, changed, what):
    """A start with the sheet open; checks what its pages show, before or after the changes."""
    run = qmx.start()
    sheet = open_sheet(qmx, run)
    shown = read_page(qmx, sheet)
    box = "0" if changed else "1"
    check(shown == {("general", REUSE): box, ("general", TRAY_ON_START): box, ("general", TRAY_OPENS): int(changed),
                    ("desktop", DEFAULT_TOOL): box, ("desktop", PROMPT): box}, f"{what}: {shown}")
    return run, sheet


with ProgramUnderTest(program_binaries()) as qmx:
    quiet(qmx)
    reg_add(qmx, OPTIONS, "Check Default", "TRUE")
    reg_add(qmx, OPTIONS, "Reuse Windows", "TRUE")
    reg_add(qmx, TRAY, "Show on Start", "TRUE")
    reg_add(qmx, TRAY, "Environment", "0")
    reg_add(qmx, TRAY, "Close on Exit", "FALSE")

    check("(Default)" in (qmx.reg_values(r"HKCR\.zip") or {}), "row 0 names the program's class at first")

    run, sheet = start_and_read(qmx, changed=False, what="the first sheet shows the stored options")
    show_page(qmx, sheet, GENERAL)
    for control_id in (REUSE, TRAY_ON_START):
        control = page_control(qmx, sheet, control_id)
        qmx.send(control["hwnd"], BM_CLICK)   # answered once the box has toggled
    qmx.send(page_control(qmx, sheet, TRAY_OPENS)["hwnd"], CB_SETCURSEL, 1)
    qmx.send(page_control(qmx, sheet, TIP_ON_START)["hwnd"], BM_CLICK)
    show_page(qmx, sheet, DESKTOP)
    for control_id in (DEFAULT_TOOL, PROMPT):
        qmx.send(page_control(qmx, sheet, control_id)["hwnd"], BM_CLICK)
    # The control panel's action bar: a style other than the stored one.
    show_page(qmx, sheet, ZIP_WINDOWS)
    bar = page_control(qmx, sheet, ACTION_BAR)
    action_bar = 2 if qmx.send(bar["hwnd"], CB_GETCURSEL) != 2 else 1
    qmx.send(bar["hwnd"], CB_SETCURSEL, action_bar)
    show_page(qmx, sheet, VIRUS)
    program = page_control(qmx, sheet, SCANNER_PROGRAM)
    qmx.set_text(program["parent"], SCANNER_PROGRAM, SCANNER)
    qmx.set_text(program["parent"], SCANNER_OPTIONS, "%a /s")
    show_page(qmx, sheet, BROWSER)
    enabled = page_control(qmx, sheet, BROWSER_ENABLED)
    browser_on = enabled["checked"] != "1"   # the other way round
    qmx.send(enabled["hwnd"], BM_CLICK)
    close_sheet(qmx, run, sheet, IDOK, "OK")
    check(exit_program(qmx, run) == 0, "the first run ends with 0")

    options = qmx.reg_values(OPTIONS) or {}
    tray = qmx.reg_values(TRAY) or {}
    startup = qmx.reg_values(OPTIONS + r"\Startup") or {}
    zip_class = qmx.reg_values(r"HKCR\.zip") or {}
    check(options.get("Reuse Windows", ("", ""))[1] == "FALSE", f"405 Reuse Windows: {options.get('Reuse Windows')}")
    check(tray.get("Show on Start", ("", ""))[1] == "FALSE", f"402 Show on Start: {tray.get('Show on Start')}")
    check(tray.get("Environment", ("", ""))[1] == "1", f"401 the tray tool opens the Vaz Evedudavi: {tray}")
    check(startup.get("Environment", ("", ""))[1] == "0", f"400 stays the control panel: {startup}")
    check("Check Default" not in options, f"204 Check Default is deleted: {options}")
    check("(Default)" not in zip_class, f"row 0: .zip names no class: {zip_class}")
    check(options.get("Show Copyright", ("", ""))[1] == "FALSE", "404 unchanged")
    check(tray.get("Close on Exit", ("", ""))[1] == "FALSE", f"403 unchanged: {tray}")
    tip = qmx.reg_values(TIP) or {}
    check(tip.get("Show on Start", ("", ""))[1] == "TRUE", f"414 Tip of the Day on: {tip}")
    browser = qmx.reg_values(VEXLO + r"\Browser") or {}
    check(browser.get("Enabled", ("", ""))[1] == ("TRUE" if browser_on else "FALSE"),
          f"600 browser support switched: {browser}")
    for name in ("Open", "Open Folder", "Move", "Download Folder"):
        check(name in browser, f"60x {name} is stored: {browser}")
    record = (qmx.reg_values(OPTIONS + r"\ControlPanel") or {}).get("Window Options", ("", ""))
    check(record[0] == "REG_BINARY" and record[1][32:34] == f"{action_bar:02X}",
          f"the control panel's window options hold action bar {action_bar} at offset 16: {record}")
    scanner = qmx.reg_values(VEXLO + r"\Scanner") or {}
    check(scanner.get("Command", ("", ""))[1] == SCANNER and scanner.get("Parms", ("", ""))[1] == "%a /s",
          f"the Scanner key holds the program and its parameters: {scanner}")
    # No tip in the way of the second run.
    reg_add(qmx, TIP, "Show on Start", "FALSE")

    run, sheet = start_and_read(qmx, changed=True, what="the second run's sheet shows the changes")
    show_page(qmx, sheet, ZIP_WINDOWS)
    shown_bar = qmx.send(page_control(qmx, sheet, ACTION_BAR)["hwnd"], CB_GETCURSEL)
    check(shown_bar == action_bar, f"the second run shows action bar {action_bar}: {shown_bar}")
    show_page(qmx, sheet, VIRUS)
    shown_program = page_control(qmx, sheet, SCANNER_PROGRAM)["text"]
    check(shown_program == SCANNER, f"the second run shows the scanner: {shown_program!r}")
    show_page(qmx, sheet, BROWSER)
    shown_browser = page_control(qmx, sheet, BROWSER_ENABLED)["checked"]
    check(shown_browser == ("1" if browser_on else "0"), f"the second run shows browser support: {shown_browser}")
    close_sheet(qmx, run, sheet, IDCANCEL, "Cancel")
    check(exit_program(qmx, run) == 0, "the second run ends with 0")
checks.finish()
