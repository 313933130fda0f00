"""qmx32's environment file across runs: the settings a file holds are
loaded and written back at the end (a schema-2 block with its forced
fields, bytes after the block dropped); a cut block, another schema or
version, an empty file or none starts with the defaults; each interactive
start shows the control panel. The list file comes back byte for byte."""
import os
from dataclasses import replace

from qmxinterop import Checks, ProgramUnderTest, program_binaries
from qmxinterop.qmx32 import control_panel, exit_program, main_frame, quiet, until, user_files
from qmxinterop.settings import Font, Settings, environment_file

checks = Checks()
check = checks.check
DEFAULT = environment_file(Settings())
CHANGED = replace(Settings(), font=Font(height=-15, weight=700, face="Courier New"),
                  default_zip_folder="C:\\Zips of mine", compression_level=3, keep_old_editions=1,
                  control_panel_left=40, control_panel_top=60, temporary_folder="C:\\Temp files")

# (what, the file before the start or None, what the end must write, the start's switch)
CASES = [
    ("no file", None, DEFAULT, None),
    ("changed settings", environment_file(CHANGED), environment_file(CHANGED.as_loaded()), None),
    ("changed settings, /n", environment_file(CHANGED), environment_file(CHANGED.as_loaded()), "/n"),
    # Bytes after the block that make no whole window record are dropped.
    ("300 trailing bytes", environment_file(CHANGED, trailer=bytes(range(150)) * 2),
     environment_file(CHANGED.as_loaded()), "/n"),
    ("a schema-2 block", environment_file(CHANGED, schema=2), environment_file(CHANGED.as_loaded(schema=2)), "/n"),
    ("a schema-4 block", environment_file(CHANGED, schema=4), DEFAULT, "/n"),
    ("version 1", environment_file(CHANGED, version=1), DEFAULT, "/n"),
    ("another version", environment_file(CHANGED, version=7), DEFAULT, None),
    # The record loads all or nothing: a cut block leaves the defaults.
    ("a block cut in its spare bytes", environment_file(CHANGED)[:500], DEFAULT, "/n"),
    ("a block cut in its last field", environment_file(CHANGED)[:-3], DEFAULT, "/n"),
    ("an empty file", b"", DEFAULT, None),
]
# A list file in the program's own form, the Windows folder in it: it comes
# back byte for byte.
LIST = bytes.fromhex("0200052a2e5a49500c0010014d7920436f6d70757465720003001001433a00"
                     "0800101077696e646f7773000000000000000000")

with ProgramUnderTest(program_binaries()) as qmx:
    quiet(qmx)
    name = None
    for what, before, after, switch in CASES:
        if name is None:
            # The first run names the file (after the Windows login).
            run = qmx.start()
            main_frame(run)
            check(exit_program(qmx, run) == 0, "the naming run ends with 0")
            name = user_files(qmx).get("env")
            check(name is not None, "the first run writes an environment file")
            if name is None:
                break
        if before is None:
            os.remove(name)
        else:
            with open(name, "wb") as f:
                f.write(before)
        run = qmx.start(*([switch] if switch else []))
        main_frame(run)
        if not switch:
            check(until(lambda: control_panel(run) is not None), f"{what}: the control panel is shown")
        code = exit_program(qmx, run)
        check(code == 0, f"{what}: Exit ends with 0, not {code}")
        with open(name, "rb") as f:
            written = f.read()
        check(written == after, f"{what}: the end writes {len(after)} bytes as expected, not {len(written)}"
                                f"{'' if len(written) != len(after) else ' (other bytes)'}")

    lst = user_files(qmx).get("lst")
    check(lst is not None, "the runs write a list file")
    if lst:
        for switch in (None, "/n"):
            with open(lst, "wb") as f:
                f.write(LIST)
            run = qmx.start(*([switch] if switch else []))
            main_frame(run)
            check(exit_program(qmx, run) == 0, f"the list run ({switch}) ends with 0")
            with open(lst, "rb") as f:
                written = f.read()
            check(written == LIST, f"the list file ({switch}) comes back byte for byte: {written.hex()}")
checks.finish()
