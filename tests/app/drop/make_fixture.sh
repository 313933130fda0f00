#!/bin/sh
# Writes the drop suite's fixture archive with Debian's zip (run once; the
# output is committed): fixtures/archive.zip holds a deflated text, a
# stored one and a member in a folder, with fixed times and no extra fields.
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/docs"
yes "the quick brown fox jumps over the lazy dog" | head -n 200 > "$work/readme.txt"
printf 'short\r\n' > "$work/short.txt"
printf 'in a folder\n' > "$work/docs/inside.txt"
find "$work" -exec touch -d "1998-03-07 09:05:00" {} +
rm -f "$here/fixtures/archive.zip"
cd "$work"
TZ=UTC zip -X -D -q "$here/fixtures/archive.zip" readme.txt docs/inside.txt
TZ=UTC zip -X -D -q -0 "$here/fixtures/archive.zip" short.txt
