"""Debian's unzip and 7z test every archive the Zip Guide suite left."""
import pathlib
import subprocess
import sys

folder = pathlib.Path(sys.argv[1])
archives = sorted(folder.glob("*.zip"))
if not archives:
    sys.exit(f"no archives in {folder}: run zipguide_tests first")
failed = 0
for archive in archives:
    for command in (["unzip", "-t", "-q", str(archive)], ["7z", "t", str(archive)]):
        result = subprocess.run(command, capture_output=True, text=True)
        if result.returncode != 0:
            failed += 1
            print(f"FAIL {' '.join(command)}\n{result.stdout}{result.stderr}")
    print(f"ok {archive.name}")
sys.exit(1 if failed else 0)
