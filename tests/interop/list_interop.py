"""qmxdrive list against Python's zipfile.infolist() on archives of other tools.

- Archives made by Debian's zip (folder entries, a comment, encryption, data
  descriptors with -fd, a streamed member with -fz-), by 7z and by zipfile
  itself (data descriptors, extra fields that differ between the local and
  the central header, a prefixed self-extractor stub) list field by field as
  infolist() reads them, with the archive comment and status 6.
- A zip64 archive, an empty file, a truncated archive and a file that is no
  archive end with the reader's message, the result "Cannot access Zip
  file" and exit code 1, never a crash.
"""
import os
import subprocess
import zipfile

from qmxinterop import Checks, drive, fresh_scratch, python_zip, seven_zip, tool_zip, winpath, write_tree

checks = Checks()
scratch = fresh_scratch()
source = os.path.join(scratch, "src")
os.makedirs(os.path.join(source, "docs", "deep"))
FILES = {
    "readme.txt": b"read me\r\n" * 40,
    "docs/guide.txt": b"the guide " * 500,
    "docs/deep/data.bin": bytes(range(256)) * 30,
    "empty.txt": b"",
}
write_tree(source, FILES)


def zip_of_tree(name, *options):
    return tool_zip(os.path.join(scratch, name), source, *options)


def streamed_zip(name):
    """zip -fz- of its standard input to its standard output: a streamed member."""
    path = os.path.join(scratch, name)
    with open(path, "wb") as out:
        subprocess.run(["zip", "-q", "-fz-", "-", "-"], cwd=source, check=True, input=b"streamed data\n" * 100,
                       stdout=out)
    return path


def commented_zip(name):
    path = zip_of_tree(name)
    subprocess.run(["zip", "-q", "-z", path], input=b"a comment line\n", check=True)
    return path


def python_extras(name):
    path = os.path.join(scratch, name)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for i, (member, data) in enumerate(FILES.items()):
            info = zipfile.ZipInfo(member, (2001, 2, 3, 4, 5, 6 + 2 * i))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.extra = b"\x99\x99\x04\x00LOCL"
            z.writestr(info, data)
        # The central headers get other extra fields than the local ones.
        for i, info in enumerate(z.infolist()):
            info.extra = b"\x98\x98\x02\x00CE" if i % 2 else b""
        z.comment = b"python comment"
    return path


def dos_stamp(date_time):
    y, mo, d, h, mi, s = date_time
    return ((y - 1980) << 9) | (mo << 5) | d, (h << 11) | (mi << 5) | (s // 2)


def member_lines(lines):
    return [line for line in lines if "\t" in line]


def compare(label, path):
    run_ = drive("list", winpath(path), "--prompts")
    if not checks.check(run_.exit_code == 0 and run_.result == (0, "No Errors"), f"{label}: result {run_.lines[-3:]}"):
        return
    rows = [line.split("\t") for line in member_lines(run_.lines)]
    with zipfile.ZipFile(path) as z:
        infos = z.infolist()
        comment = z.comment
    checks.check(len(rows) == len(infos), f"{label}: {len(rows)} rows for {len(infos)} members")
    for row, info in zip(rows, infos):
        raw = info.filename.encode("utf-8" if info.flag_bits & 0x800 else "cp437")
        date, time = dos_stamp(info.date_time)
        expected = [raw.decode("latin-1"), str(info.compress_type), format(info.flag_bits, "04x"),
                    format(info.CRC, "08x"), str(info.compress_size), str(info.file_size),
                    format(date, "04x"), format(time, "04x"), str(info.volume), str(info.header_offset), "6"]
        checks.check(row == expected, f"{label}: {row} != {expected}")
    summary = [line for line in run_.lines if line.startswith("members=")]
    want = f"members={len(infos)} comment={comment.decode('latin-1')} keenpack=0"
    checks.check(summary == [want], f"{label}: summary {summary} != {want}")
    checks.check(not any(line.startswith("prompt:") for line in run_.lines), f"{label}: prompts {run_.lines}")


ARCHIVES = [
    ("zip with folders", lambda: zip_of_tree("folders.zip")),
    ("zip without folder entries", lambda: zip_of_tree("nofolders.zip", "-D")),
    ("zip with comment", lambda: commented_zip("comment.zip")),
    ("zip encrypted", lambda: zip_of_tree("encrypted.zip", "-P", "secret")),
    ("zip -fd", lambda: zip_of_tree("descriptors.zip", "-fd")),
    ("zip -fz- streamed", lambda: streamed_zip("streamed.zip")),
    ("zip stored", lambda: zip_of_tree("stored.zip", "-0")),
    ("7z", lambda: seven_zip(os.path.join(scratch, "seven.zip"), source)),
    ("zipfile descriptors", lambda: python_zip(os.path.join(scratch, "pydesc.zip"), FILES, streamed=True)),
    ("zipfile extras", lambda: python_extras("pyextra.zip")),
    ("zipfile stub", lambda: python_zip(os.path.join(scratch, "stub.exe"), FILES,
                                        stub=b"MZ" + bytes(1000) + b"self-extractor stub")),
]

for label, make in ARCHIVES:
    compare(label, make())

# Archives the reader refuses, each with the message it gives.
NOT_VALID_ZIP = ("prompt: Zip file Error This is not a valid Zip file   If you downloaded this file, try "
                 "downloading another copy  If the problem persists, contact the files creator.")
NOT_ARCHIVE = "prompt: Error This is not a valid archive !  "

folders = os.path.join(scratch, "folders.zip")
with open(folders, "rb") as f:
    whole = f.read()
end = whole.rfind(b"PK\x05\x06")
REFUSED = [
    ("zip64", zip_of_tree("zip64.zip", "-fz"), NOT_VALID_ZIP),
    ("empty file", b"", NOT_ARCHIVE),
    ("not a zip", b"just some text, no archive at all\n" * 50, NOT_ARCHIVE),
    ("cut in the directory", whole[: whole.find(b"PK\x01\x02") + 30] + whole[end:], NOT_VALID_ZIP),
    ("cut before the end record", whole[:end - 10], NOT_ARCHIVE),
    ("21 bytes", whole[end:end + 21], NOT_ARCHIVE),
]
for label, content, message in REFUSED:
    if isinstance(content, bytes):
        path = os.path.join(scratch, "refused.zip")
        with open(path, "wb") as f:
            f.write(content)
    else:
        path = content
    run_ = drive("list", winpath(path), "--prompts")
    checks.check(run_.exit_code == 1 and run_.result == (103, "Cannot access Zip file"),
                 f"{label}: result {run_.exit_code} {run_.lines[-2:]}")
    prompts = [line for line in run_.lines if line.startswith("prompt:")]
    checks.check(prompts == [message], f"{label}: prompts {prompts}")

checks.finish()
