"""qmx32's environment file across runs: the settings a file holds are
loaded and written back at the end; a truncated file, one of another
version or one that is not there starts with the defaults; each start
with a file (or without one) shows the control panel."""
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

# (what, the file before the start or None, what the end must write)
CASES = [
    ("no file", None, DEFAULT),
    ("changed settings", environment_file(CHANGED), environment_file(CHANGED.as_loaded())),
    ("a schema-2 block", environment_file(CHANGED, schema=2), environment_file(CHANGED.as_loaded(schema=2))),
    ("a truncated file", environment_file(CHANGED)[:100], DEFAULT),
    ("another version", environment_file(CHANGED, version=7), DEFAULT),
    ("an empty file", b"", DEFAULT),
]

with ProgramUnderTest(program_binaries()) as qmx:
    quiet(qmx)
    name = None
    for what, before, after in CASES:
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
        run = qmx.start()
        main_frame(run)
        check(until(lambda: control_panel(run) is not None), f"{what}: the control panel is shown")
        code = exit_program(qmx, run)
        check(code == 0, f"{what}: Exit ends with 0, not {code}")
        with open(name, "rb") as f:
            written = f.read()
        check(written == after, f"{what}: the end writes {len(after)} bytes as expected, not {len(written)}"
                                f"{'' if len(written) != len(after) else ' (other bytes)'}")
checks.finish()
