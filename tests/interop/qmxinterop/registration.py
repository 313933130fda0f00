"""What the program's first registration writes to the registry (Yes to
the "Notice", with or without the browser's support), and the check of it
in a program's prefix."""
from .qmx32 import OPTIONS

CLSID = "{5E3C9A10-7B42-4D8E-A1F6-2C90B7D4E815}"
NAVIGATOR = r"HKCU\Software\Netscape\Netscape Navigator"
WINDOWS = r"HKLM\Software\Microsoft\Windows\CurrentVersion"


def registration(path, browser=True):
    """What a first registration with Yes to the Notice (and the browser's
    support, with browser) leaves: (key, value name, type, data); "" names
    the default value."""
    folder = path.rsplit("\\", 1)[0]
    command = f'"{path}" /n'
    rows = [
        (r"HKCR\.zip", "", "REG_SZ", "Vexlo"),
        (rf"HKCR\CLSID\{CLSID}", "", "REG_SZ", "Vexlo"),
        (rf"HKCR\CLSID\{CLSID}\InProcServer32", "", "REG_SZ", folder + "\\qmxshex.dll"),
        (rf"HKCR\CLSID\{CLSID}\InProcServer32", "ThreadingModel", "REG_SZ", "Apartment"),
        (r"HKCR\Vexlo", "", "REG_SZ", "Vexlo File"),
        (r"HKCR\Vexlo\DefaultIcon", "", "REG_SZ", folder + "\\qmxshex.dll,1"),
        (r"HKCR\Vexlo\shellex\ContextMenuHandlers", "", "REG_SZ", CLSID),
        (r"HKCR\Vexlo\shellex\DropHandler", "", "REG_SZ", CLSID),
        (WINDOWS + r"\Uninstall\Vexlo", "DisplayName", "REG_SZ", "Vexlo 4.0 by Corvane Software"),
        (WINDOWS + r"\Uninstall\Vexlo", "UninstallString", "REG_SZ", folder + "\\uninstal.exe"),
        (WINDOWS + r"\Shell Extensions\Approved", CLSID, "REG_SZ", "Vexlo"),
        (r"HKCU\Software\Corvane\Vexlo\Path", "", "REG_SZ", path),
        (OPTIONS + r"\Version", "", "REG_SZ", "4.0"),
        (OPTIONS, "Check Default", "REG_SZ", "TRUE"),
        (OPTIONS, "Use Shell Ext", "REG_SZ", "TRUE"),
        (OPTIONS, "Show Copyright", "REG_SZ", "TRUE"),
        (OPTIONS, "Reuse Windows", "REG_SZ", "TRUE"),
        # The first registration's "one" reads as 0, which the end writes.
        (OPTIONS + r"\Startup", "Environment", "REG_SZ", "0"),
        (OPTIONS + r"\Startup\Tray Tool", "Environment", "REG_SZ", "0"),
        (OPTIONS + r"\Startup\Tray Tool", "Show on Start", "REG_SZ", "TRUE"),
        (OPTIONS + r"\Startup\Tray Tool", "Close on Exit", "REG_SZ", "TRUE"),
    ]
    if browser:
        rows += [(r"HKCR\Vexlo", "EditFlags", "REG_BINARY", "00000100"),
                 (NAVIGATOR + r"\Suffixes", "application/x-vexlo", "REG_SZ", "zip"),
                 (NAVIGATOR + r"\Suffixes", "application/zip", "REG_SZ", ".zip"),
                 (NAVIGATOR + r"\User Trusted External Applications", f'"{path}"', "REG_SZ", "Yes")]
    for verb, label, ddeexec in (("open", "&Open", '[OPEN("%1")]'), ("update", "&Update", '[UPDATE("%1")]')):
        key = rf"HKCR\Vexlo\shell\{verb}"
        rows += [(key, "", "REG_SZ", label), (key + r"\ddeexec", "", "REG_SZ", ddeexec),
                 (key + r"\command", "", "REG_SZ", command),
                 (key + r"\ddeexec\Application", "", "REG_SZ", "VexloServer"),
                 (key + r"\ddeexec\Topic", "", "REG_SZ", "System")]
    for kind, handlers in (("*", ("ContextMenuHandlers",)), ("Directory", ("ContextMenuHandlers", "DragDropHandlers")),
                           ("Drive", ("DragDropHandlers",)), ("Folder", ("ContextMenuHandlers", "DragDropHandlers"))):
        rows += [(rf"HKCR\{kind}\shellex\{h}\Vexlo", "", "REG_SZ", CLSID) for h in handlers]
    return rows


def check_registration(checks, qmx, path, what, browser=True):
    """Every row of registration(path) in qmx's registry, the short-path
    extension entries and the three windows' option records."""
    check = checks.check
    values = {}
    for key, name, kind, data in registration(path, browser):
        if key not in values:
            values[key] = qmx.reg_values(key) or {}
        got = values[key].get(name or "(Default)")
        check(got == (kind, data), f"{what}: {key} {name or '(default)'} is {got}, not {(kind, data)}")
    # The short module path (as long as the long one where Wine has no short names).
    for key in (WINDOWS + r"\Extensions", r"HKLM\Software\Microsoft\Windows NT\CurrentVersion\Extensions"):
        got = (qmx.reg_values(key) or {}).get(".ZIP", ("", ""))
        check(got[0] == "REG_SZ" and got[1].startswith('"') and got[1].lower().endswith('qmx32.exe" ^.zip'),
              f"{what}: {key} .ZIP is {got}")
    for window in ("Explorer", "Navigator", "ControlPanel"):
        got = (qmx.reg_values(OPTIONS + "\\" + window) or {}).get("Window Options", ("", ""))
        check(got[0] == "REG_BINARY" and len(got[1]) == 2 * 670, f"{what}: {window}'s window options: {got[0]}")
