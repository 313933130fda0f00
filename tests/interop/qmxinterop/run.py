"""tools/run's second half: starts a program under Wine with the x11 driver
and keeps it running until it ends.

With a display (DISPLAY set) it runs there, in the build's x11 prefix.
Without one it runs on a private Xvfb screen in a prefix kept for such runs
(wine-xvfb, whose Wine draws the windows' frames: the screen has no window
manager), says so, waits for the first windows and saves a screenshot of
them to build/artifacts/run.png. Ctrl-C ends the program and the screen.

    python3 -m qmxinterop.run EXE [ARG...]

QMX_RUN_CAPTION: the caption (or a part of it) of the first window waited
for; any visible window of the program when not set.
QMX_WINEPREFIX (a prefix with the x11 driver) and QMX_RUN_SHOT (the
screenshot's name in build/artifacts) let a test run it apart.
"""
import os
import shutil
import subprocess
import sys
import time

from .build import BUILD, built
from .process import PrivateDisplay, ProbeError, ProbeSession

SCREEN = "1280x1024x24"
FIRST_WINDOWS_S = 30


def say(text):
    print(f"run: {text}", file=sys.stderr, flush=True)


def stop_server(prefix):
    wineserver = shutil.which("wineserver") or "/usr/lib/wine/wineserver"
    subprocess.run([wineserver, "-k"], env=dict(os.environ, WINEPREFIX=prefix), stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


def main(argv):
    if not argv:
        print("usage: python3 -m qmxinterop.run EXE [ARG...]", file=sys.stderr)
        return 2
    exe = os.path.abspath(argv[0])
    # The first visible window: at a first start that is the "Notice" that
    # asks about ".zip" files, later the splash or the control panel.
    caption = os.environ.get("QMX_RUN_CAPTION", "")
    env = dict(os.environ, QMX_BUILD_DIR=BUILD, QMX_WINE_GRAPHICS="x11")
    display = None
    prefix = None
    session = ProbeSession(os.path.dirname(exe), env, exe)
    try:
        if not env.get("DISPLAY"):
            # A prefix of its own: its server's processes know this screen
            # only, and the frames Wine draws there stay out of runs on a
            # real display.
            prefix = env["QMX_WINEPREFIX"] = env.get("QMX_WINEPREFIX") or built("wine-xvfb")
            stop_server(prefix)
            display = PrivateDisplay(SCREEN)
            env["DISPLAY"] = display.name
            say(f"no display: running under a private Xvfb screen ({display.name}, {SCREEN})")
            done = session.wine("reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v", "Decorated", "/d", "N", "/f")
            if done.returncode != 0:
                say(f"Wine's window frames stay off: {done.stdout.strip()}")
        run = session.start(*argv[1:], wait_idle=FIRST_WINDOWS_S)
        if display:
            try:
                run.wait_window(caption_has=caption or None, visible=True, timeout=FIRST_WINDOWS_S)
                time.sleep(0.5)   # what the windows drew reaches the screen
                path, _ = session.screenshot(env.get("QMX_RUN_SHOT", "run"))
                say(f"screenshot of its first windows: {path}")
            except ProbeError as e:
                say(f"no screenshot: {e}")
            if run.running():
                say("running until the program ends (Ctrl-C ends it)")
        code = run.wait()
        return 1 if code is None else code
    except KeyboardInterrupt:
        say("stopped")
        for started in session.started:
            if started.pid is not None and started.running():
                session.probe("kill", started.pid)
        return 130
    finally:
        if display:
            stop_server(prefix)
            display.stop()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
