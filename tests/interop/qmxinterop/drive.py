"""Running qmxdrive (shared/QMXDRIVE.md): its output lines, its last line
"result=<code> <text>" and its exit code."""
import os
import subprocess

from .build import BUILD, WINE, built, run_wine, winpath

QMXDRIVE = built("tests", "drive", "qmxdrive.exe")


class DriveRun:
    def __init__(self, exit_code, lines, errors=""):
        self.exit_code = exit_code
        self.lines = lines
        self.errors = errors
        last = lines[-1] if lines else ""
        self.result = None
        if last.startswith("result="):
            code, _, text = last[len("result="):].partition(" ")
            self.result = (int(code), text)

    @property
    def output(self):
        """Every line, as one text."""
        return "\n".join(self.lines)

    @property
    def failure(self):
        """What a failed run said: its exit code, its output and its errors."""
        return f"[exit code {self.exit_code}] {self.output} {self.errors.strip()}"

    def fields(self, line_index=-2):
        """The key=value words of a line (the one before the result by default)."""
        return dict(word.split("=", 1) for word in self.lines[line_index].split())


def drive(*args, wrapper=(), prefix=None, file_size_limit=None):
    """Runs qmxdrive with args (host paths already converted by the caller).

    wrapper: a command the run goes through (prefixes.unprivileged); prefix: a
    Wine prefix of the script's own (prefixes.private_prefix) instead of the
    build's; file_size_limit: no file the run writes may grow past so many
    bytes (a write past it fails as on a full disk).
    """
    if not wrapper and prefix is None and file_size_limit is None:
        done = run_wine(QMXDRIVE, *args)
        if not done.stdout and done.returncode != 0 and b"Unhandled" not in done.stderr:
            # qmxdrive prints its result line whatever happens, so a run with no
            # output at all never got to run it: under a heavy parallel load Wine
            # has failed to start a process now and then. Said, and run once more;
            # a crash of ours ("Unhandled ...") stays a failure.
            print(f"note: qmxdrive {' '.join(args[:2])} gave no output (exit {done.returncode}): "
                  f"{done.stderr.decode('latin-1').strip()[:400]!r}; run again")
            done = run_wine(QMXDRIVE, *args)
        return DriveRun(done.returncode, done.stdout.decode("latin-1").splitlines(), done.stderr.decode("latin-1"))
    env = dict(os.environ, QMX_BUILD_DIR=BUILD)
    if prefix:
        env["QMX_WINEPREFIX"] = prefix
    limit = None
    if file_size_limit is not None:
        # The build's Wine server must already run, so that only this run's
        # own process has the limit: a quick run first starts it (it stays
        # for a minute after its last client).
        subprocess.run([WINE, QMXDRIVE, "crc", winpath(QMXDRIVE)], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, env=env)

        def limit():
            import resource
            import signal
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (file_size_limit, file_size_limit))
    done = subprocess.run([*wrapper, WINE, QMXDRIVE, *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          env=env, preexec_fn=limit)
    return DriveRun(done.returncode, done.stdout.decode("latin-1").splitlines(), done.stderr.decode("latin-1"))
