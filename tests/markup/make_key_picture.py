#!/usr/bin/env python3
"""Writes the statistics pane tests' picture: a 200 by 200 8-bit bitmap in
the pictures' key colour (blue 149, green 28, red 11) with a black square
in its lower-left corner, so that a test sees both the key colour turned
into the window colour and which part of the picture the pane shows.

usage: make_key_picture.py OUTPUT"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import bitmaps  # noqa: E402

SIDE = 200
KEY, BLACK = 0, 1
rows = []
for y in range(SIDE):
    # Rows top to bottom; the black square is the lower-left 40 pixels.
    rows.append(bytes(BLACK if x < 40 and y >= SIDE - 40 else KEY for x in range(SIDE)))
data = bitmaps.bottom_up(rows, bitmaps.stride(SIDE, 8))
with open(sys.argv[1], "wb") as f:
    f.write(bitmaps.bmp_file(SIDE, SIDE, 8, data, [(11, 28, 149), (0, 0, 0)]))
