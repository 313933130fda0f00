"""Running qmxdrive (shared/QMXDRIVE.md): its output lines, its last line
"result=<code> <text>" and its exit code."""
from .build import built, run_wine

QMXDRIVE = built("tests", "drive", "qmxdrive.exe")


class DriveRun:
    def __init__(self, exit_code, lines):
        self.exit_code = exit_code
        self.lines = lines
        last = lines[-1] if lines else ""
        self.result = None
        if last.startswith("result="):
            code, _, text = last[len("result="):].partition(" ")
            self.result = (int(code), text)

    @property
    def output(self):
        """Every line, as one text."""
        return "\n".join(self.lines)

    def fields(self, line_index=-2):
        """The key=value words of a line (the one before the result by default)."""
        return dict(word.split("=", 1) for word in self.lines[line_index].split())


def drive(*args):
    """Runs qmxdrive with args (host paths already converted by the caller)."""
    done = run_wine(QMXDRIVE, *args)
    return DriveRun(done.returncode, done.stdout.decode("latin-1").splitlines())
