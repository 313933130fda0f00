"""A DDE client of the tests' own (tests/dde's dde_client.exe, raw DDEML)
against a program under test: one conversation per run, its steps given
as words ("poke ITEM TEXT", "execute TEXT", "request ITEM", "sleep MS"),
each outcome read back as one line.

    client = DdeClient(qmx, "execute", '[OPEN("C:\\\\a.zip")]')
    assert client.connected() and client.results() == ["ack"]
"""
import subprocess

from .build import WINE, built

DDE_CLIENT = built("tests", "dde", "dde_client.exe")


class DdeClient:
    """One run of dde_client.exe in the session's prefix and folder (the
    binary must be among those the session copied or reachable from the
    build); its lines as dicts, in order. background: started and left
    running until wait()."""

    def __init__(self, qmx, *steps, timeout=60, background=False):
        self.steps = steps
        self.process = subprocess.Popen([WINE, DDE_CLIENT, *steps], cwd=qmx.folder, env=qmx.env,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, encoding="latin-1")
        self.timeout = timeout
        self.lines = None
        if not background:
            self.wait()

    def wait(self):
        """The client's end (killed past its timeout); its lines read."""
        try:
            out, _ = self.process.communicate(timeout=self.timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            out, _ = self.process.communicate()
        self.lines = [dict(w.split("=", 1) for w in line.split()[1:] if "=" in w) | {"step": line.split()[0]}
                      for line in out.splitlines() if line.strip()]
        return self

    def results(self, step=None):
        """The results of the transactions (or of one kind), connect left out."""
        return [line.get("result") for line in self.lines if line["step"] != "connect"
                and (step is None or line["step"] == step)]

    def connected(self):
        return bool(self.lines) and self.lines[0]["step"] == "connect" and self.lines[0]["result"] == "ok"

    def __repr__(self):
        return f"dde_client {self.steps}: {self.lines}"
