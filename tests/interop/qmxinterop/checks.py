"""Checks that collect failures, so that one run reports all of them."""
import subprocess
import sys
import zipfile


class Checks:
    def __init__(self):
        self.failures = []
        self.count = 0

    def check(self, condition, what):
        """Records a failure unless condition holds; returns condition."""
        self.count += 1
        if not condition:
            self.failures.append(what)
            print("FAIL:", what)
        return condition

    def tools_pass(self, path, what, password=None):
        """The other tools accept the archive: unzip -t, 7z t and zipfile."""
        pw = ["-P", password] if password else []
        r = subprocess.run(["unzip", "-t", *pw, path], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self.check(r.returncode == 0, f"{what}: unzip -t: {r.stdout.decode(errors='replace')[-300:]}")
        r = subprocess.run(["7z", "t", "-bd", f"-p{password or ''}", path], stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT)
        self.check(r.returncode == 0, f"{what}: 7z t: {r.stdout.decode(errors='replace')[-300:]}")
        with zipfile.ZipFile(path) as z:
            if password:
                z.setpassword(password.encode())
            self.check(z.testzip() is None, f"{what}: testzip")

    def finish(self):
        """The summary line; exits 1 when a check failed."""
        if self.failures:
            print(f"{len(self.failures)} of {self.count} checks failed")
            sys.exit(1)
        print(f"all {self.count} checks passed")
