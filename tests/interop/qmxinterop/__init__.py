"""What the host-side scripts share: tests (tests/*/*.py, run by CTest) and
benchmarks (bench/*.py, run by hand).

- build: where the build, its executables and the Wine wrapper are, and
  host paths as Wine sees them;
- drive: running qmxdrive and reading its result line;
- checks: checks that collect every failure, the other tools' verdict on
  an archive, and the summary line;
- folders: the script's scratch folder, trees of files written and read;
- archives: archives made by Debian's zip, 7z and Python's zipfile;
- prefixes: runs on a Wine server of their own, without root's capabilities;
- timing: the best of several timed runs;
- process: a program under test as a process of its own, in a folder and
  a Wine prefix of its own, driven through qmxprobe (windows, dialogs,
  messages, exit codes, the registry, screenshots);
- drives: a program's prefix with only C: and drives of the test's own;
- dde: a DDE client of the tests' own (dde_client.exe) talking to a
  program under test.

CTest puts this folder on PYTHONPATH and passes QMX_BUILD_DIR, QMX_WINE and
QMX_SCRATCH (a folder of the script's own); a benchmark puts the folder on
sys.path itself, and the build folder defaults to build/ of the checkout.
"""
from .archives import Unseekable, contents, python_zip, python_zip_tree, seven_zip, tool_zip
from .build import BUILD, ROOT, WINE, built, run_wine, winpath
from .checks import Checks
from .drive import QMXDRIVE, DriveRun, drive
from .folders import date_ahead, files_under, fresh_scratch, read, scratch_folder, write_tree
from .prefixes import private_prefix, stop_prefix, unprivileged
from .timing import best_of
from .process import PROBE, TRIVIAL_WINDOW, ProbeError, ProgramUnderTest, program_binaries
