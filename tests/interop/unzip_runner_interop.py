"""qmxdrive test and extract (CUnZipRunner over dunzip32.dll) on archives of
other tools.

- Archives made by Debian's zip (folder entries, stored, data descriptors,
  encryption), by 7z (deflated and stored) and by Python's zipfile (data
  descriptors, stored) pass "qmxdrive test", and extracting them gives the
  source tree byte for byte.
- The options: --tree off puts every file in the target folder itself;
  named members extract alone; --unzip update over the same files and
  freshen into an empty folder are "All files are up to date."; --eol 1
  turns LF into CR LF; a wrong or missing password fails with 44, Cancel at
  the password prompt with 48; a target
  folder that cannot be made ends with 32, a missing one is made.
- Names made on Linux with ':' and '?' extract with '_' in their place.
- A damaged member fails the test with "Error - Zip file contains errors !"
  while extraction of the others goes on and the first error is kept;
  --cancel-after ends with "Operation cancelled" and exit code 1.
"""
import os
import shutil
import zipfile

from qmxinterop import (Checks, drive, files_under, fresh_scratch, python_zip, seven_zip, tool_zip, winpath,
                        write_tree)

checks = Checks()
scratch = fresh_scratch()
source = os.path.join(scratch, "src")
FILES = {
    "readme.txt": b"read me\nline two\n" * 40,
    "docs/guide.txt": b"the guide " * 5000,
    "docs/deep/data.bin": os.urandom(200000),
    "empty.txt": b"",
}
write_tree(source, FILES)
PASSED = (0, "ALL TESTS PASSED - All files extracted correctly !")
COMPLETE = (0, "UnZip Complete!")


def at(name):
    return os.path.join(scratch, name)


def extract(label, path, *options):
    target = os.path.join(scratch, "out", label.replace(" ", "_"))
    shutil.rmtree(target, ignore_errors=True)
    return target, drive("extract", winpath(path), winpath(target), *options)


ARCHIVES = [
    ("zip", lambda: tool_zip(at("zip.zip"), source), ()),
    ("zip stored", lambda: tool_zip(at("stored.zip"), source, "-0"), ()),
    ("zip -fd", lambda: tool_zip(at("descriptors.zip"), source, "-fd"), ()),
    ("zip encrypted", lambda: tool_zip(at("encrypted.zip"), source, "-P", "secret"), ("--password", "secret")),
    ("7z", lambda: seven_zip(at("seven.zip"), source), ()),
    ("7z stored", lambda: seven_zip(at("seven0.zip"), source, "-mx0"), ()),
    ("7z encrypted", lambda: seven_zip(at("seven_enc.zip"), source, "-psecret", "-mem=ZipCrypto"),
     ("--password", "secret")),
    ("zipfile", lambda: python_zip(at("py.zip"), FILES, zipfile.ZIP_DEFLATED), ()),
    ("zipfile stored", lambda: python_zip(at("py0.zip"), FILES, zipfile.ZIP_STORED), ()),
    ("zipfile descriptors", lambda: python_zip(at("pydesc.zip"), FILES, zipfile.ZIP_DEFLATED, streamed=True), ()),
]
paths = {}
for label, make, password in ARCHIVES:
    path = paths[label] = make()
    run = drive("test", winpath(path), *password)
    checks.check(run.exit_code == 0 and run.result == PASSED, f"{label}: test {run.lines[-3:]}")
    target, run = extract(label, path, *password)
    checks.check(run.exit_code == 0 and run.result == COMPLETE, f"{label}: extract {run.lines[-3:]}")
    checks.check(files_under(target) == FILES, f"{label}: extracted files differ")

plain = paths["zip"]

# Options of extract.
target, run = extract("flat", plain, "--tree", "off")
flat = {name.rsplit("/", 1)[-1]: data for name, data in FILES.items()}
checks.check(run.result == COMPLETE and files_under(target) == flat, f"--tree off: {run.lines[-2:]}")

target, run = extract("named", plain, "docs/guide.txt", "empty.txt")
want = {k: FILES[k] for k in ("docs/guide.txt", "empty.txt")}
checks.check(run.result == COMPLETE and files_under(target) == want, f"named members: {run.lines[-2:]}")

target, run = extract("update", plain)
again = drive("extract", winpath(plain), winpath(target), "--unzip", "update")
checks.check(again.exit_code == 0 and again.result == (11, "All files are up to date."),
             f"update over the same files: {again.lines[-2:]}")
target, run = extract("freshen", plain, "--unzip", "freshen")
checks.check(run.exit_code == 0 and run.result == (11, "All files are up to date.") and files_under(target) == {},
             f"freshen into an empty folder: {run.lines[-2:]}")

target, run = extract("eol", plain, "--eol", "1", "readme.txt")
got = files_under(target).get("readme.txt")
checks.check(run.result == COMPLETE and got == FILES["readme.txt"].replace(b"\n", b"\r\n"), f"--eol 1: {got!r:.60}")


def refused_password(archive):
    """A wrong password that the one-byte check of every member refuses.

    The traditional cipher checks a password against one byte of each
    member's random header, so about one wrong password in 256 passes the
    check and fails on the CRC instead; zipfile tells which ones it refuses.
    """
    def refuses(z, info, password):
        try:
            with z.open(info, pwd=password.encode()):
                return False
        except RuntimeError:
            return True

    with zipfile.ZipFile(archive) as z:
        files = [info for info in z.infolist() if not info.is_dir()]
        for n in range(1000):
            candidate = f"wrong{n}"
            if all(refuses(z, info, candidate) for info in files):
                return candidate
    raise AssertionError("no refused password found")


for label, options in [("no password", ()),
                       ("wrong password", ("--password", refused_password(paths["zip encrypted"])))]:
    run = drive("test", winpath(paths["zip encrypted"]), *options)
    checks.check(run.exit_code == 1 and run.result == (44, "Error - Zip file contains errors !"),
                 f"test, {label}: {run.lines[-2:]}")
    target, run = extract(label, paths["zip encrypted"], *options)
    checks.check(run.exit_code == 1 and run.result == (44, "Bad or missing decrypt code"),
                 f"extract, {label}: {run.lines[-2:]}")

# Cancel at the password prompt ends the extraction before it starts.
target, run = extract("password cancelled", paths["zip encrypted"], "--answer", "cancel", "--prompts")
asked = [line for line in run.lines if line.startswith("prompt: ")]
checks.check(run.exit_code == 1 and run.result == (48, "Operation cancelled") and len(asked) == 1
             and not os.path.exists(target), f"password prompt cancelled: {run.lines[-3:]}")

# A target folder below a file cannot be made; one deep below is made.
run = drive("extract", winpath(plain), winpath(os.path.join(source, "readme.txt", "inner")))
checks.check(run.exit_code == 1 and run.result == (32, "Error could not create target folder"),
             f"target below a file: {run.lines[-2:]}")
target, run = extract("deep", plain)
run = drive("extract", winpath(plain), winpath(os.path.join(target, "two", "levels")))
checks.check(run.result == COMPLETE and files_under(os.path.join(target, "two", "levels")) == FILES,
             f"deep target: {run.lines[-2:]}")

# A damaged first member: the test fails, extraction keeps its error while
# the other members are still extracted.
damaged = os.path.join(scratch, "damaged.zip")
with zipfile.ZipFile(damaged, "w", zipfile.ZIP_STORED) as z:
    z.writestr("a_first.txt", b"A" * 1000)
    z.writestr("b_second.txt", b"B" * 1000)
with open(damaged, "r+b") as f:
    data = f.read()
    at = data.index(b"A" * 1000)
    f.seek(at + 500)
    f.write(b"X")
run = drive("test", winpath(damaged))
checks.check(run.exit_code == 1 and run.result == (39, "Error - Zip file contains errors !"),
             f"damaged test: {run.lines[-2:]}")
target, run = extract("damaged", damaged)
checks.check(run.exit_code == 1 and run.result == (39, "Bad CRC"), f"damaged extract: {run.lines[-2:]}")
checks.check(files_under(target) == {"b_second.txt": b"B" * 1000}, f"damaged extract: {sorted(files_under(target))}")

# Names made on Linux with characters that Windows refuses: each becomes
# '_', nothing lands beside the target or in a stream of "a" or "dir".
odd_names = os.path.join(scratch, "odd_names.zip")
ODD = {"a:b.txt": b"colon\n", "q?.txt": b"question\n" * 50, "dir:x/c.txt": b"in a folder with a colon\n"}
with zipfile.ZipFile(odd_names, "w", zipfile.ZIP_DEFLATED) as z:
    for member, data in ODD.items():
        z.writestr(member, data)
outer = os.path.join(scratch, "odd_outer")
shutil.rmtree(outer, ignore_errors=True)
os.makedirs(outer)
run = drive("extract", winpath(odd_names), winpath(os.path.join(outer, "target")))
checks.check(run.exit_code == 0 and run.result == COMPLETE, f"odd names: {run.lines[-3:]}")
checks.check(files_under(os.path.join(outer, "target")) == {"a_b.txt": ODD["a:b.txt"], "q_.txt": ODD["q?.txt"],
                                                           "dir_x/c.txt": ODD["dir:x/c.txt"]},
             f"odd names: {sorted(files_under(os.path.join(outer, 'target')))}")
checks.check(os.listdir(outer) == ["target"], f"odd names: beside the target {os.listdir(outer)}")

# Cancellation at several progress steps.
for step in (1, 2, 5):
    target, run = extract(f"cancel{step}", plain, "--cancel-after", str(step))
    checks.check(run.exit_code == 1 and run.result == (48, "Operation cancelled"), f"cancel at {step}: {run.lines[-2:]}")
    run = drive("test", winpath(plain), "--cancel-after", str(step))
    checks.check(run.exit_code == 1 and run.result == (48, "Operation cancelled"), f"test cancel at {step}: {run.lines[-2:]}")

checks.finish()
