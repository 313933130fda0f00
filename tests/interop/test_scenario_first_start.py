"""A user's first start of qmx32 on a clean profile, on a private X screen:
the "Notice" asks about ".zip" and is answered Yes, the splash plays (two
pictures of it differ), then the control panel shows alone; ".zip" and the
program's class are registered; Exit ends the run with 0. Pictures of the
Notice, the splash (early and later) and the control panel go to
build/artifacts."""
import time

from qmxinterop import Checks, ProgramUnderTest, program_binaries, winpath
from qmxinterop.process import ProbeError, drawn_screenshot
from qmxinterop.qmx32 import (IDOK, WS_CAPTION, control_panel, exit_program, main_frame, movie_manifest, shown,
                              until)
from qmxinterop.registration import NAVIGATOR, check_registration

ZIP_KEY = r"HKCR\.zip"
checks = Checks()
check = checks.check

with ProgramUnderTest(program_binaries(), graphics="x11") as qmx:
    path = winpath(qmx.exe)
    run = qmx.start()
    notice = run.wait_window(caption="Notice", visible=True)
    texts = {c["text"] for c in qmx.dialog(notice["hwnd"])}
    check(any(t.startswith("Vexlo is not currently your default Zip tool.") for t in texts) and "Yes" in texts,
          f"the Notice asks about the default zip tool: {texts}")
    shot, _, drawn = drawn_screenshot(qmx, "scenario-first-start-notice", notice["hwnd"])
    check(drawn, f"the Notice is drawn ({shot})")
    check(qmx.reg_values(r"HKCR\.zip") is None, "\".zip\" is nobody's before the answer")

    # The splash plays for a few seconds only: the watch is looking before
    # the Yes that brings it.
    watch = run.watch_window(caption="Vexlo", visible=True, timeout=30)
    qmx.press(notice["hwnd"], IDOK)
    splash = watch.window()
    check(int(splash["style"], 16) & WS_CAPTION != WS_CAPTION, f"the splash has no caption bar: {splash}")
    left, top, right, bottom = (int(v) for v in splash["rect"].split(","))
    movie = movie_manifest("SPLASHSWF")
    check((right - left, bottom - top) == (movie["width"], movie["height"]),
          f"the splash has its movie's size: {splash['rect']}, the movie {movie['width']} x {movie['height']}")
    shot, first, drawn = drawn_screenshot(qmx, "scenario-first-start-splash", splash["hwnd"], timeout=3)
    check(drawn, f"the splash is drawn ({shot})")
    # Later pictures while it lasts (a few seconds): one of them differs.
    changed = False
    for _ in range(6):
        time.sleep(0.4)
        try:
            _, later = qmx.screenshot("scenario-first-start-splash-later", splash["hwnd"])
        except ProbeError:
            break   # the splash has ended
        if later.rows != first.rows:
            changed = True
            break
    check(changed, "the splash plays: its picture changes")

    check(until(lambda: control_panel(run) is not None and shown(run) == ["Vexlo"], timeout=30),
          f"after the splash the control panel alone is shown: {run.windows()}")
    check(main_frame(run)["visible"] == "0", "the main frame stays hidden")
    panel = control_panel(run)
    if panel:
        time.sleep(1)   # the movie reaches its panel frame
        shot, _, drawn = drawn_screenshot(qmx, "scenario-first-start-control-panel", panel["hwnd"])
        check(drawn, f"the control panel is drawn ({shot})")

    check(until(lambda: (qmx.reg_values(ZIP_KEY) or {}).get("(Default)") == ("REG_SZ", "Vexlo")),
          f"Yes makes \".zip\" the program's: {qmx.reg_values(ZIP_KEY)}")
    check(exit_program(qmx, run) == 0, "Exit ends the first run with 0")
    # The end of the run writes the last of the options.
    check_registration(checks, qmx, path, "after the first run", browser=False)
    # Browser support is off on a clean profile: none of its entries.
    check("EditFlags" not in (qmx.reg_values(r"HKCR\Vexlo") or {}), "no EditFlags without browser support")
    check(qmx.reg_values(NAVIGATOR + r"\Suffixes") is None, "no browser keys without the browser")
    code, text = qmx.reg_query(ZIP_KEY)
    check(code == 0 and "Vexlo" in text, f"reg query {ZIP_KEY}: {text}")
checks.finish()
