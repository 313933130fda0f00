#!/usr/bin/env python3
"""Writes the small pictures of the program's resources: a 32 x 32 icon
(.ico, one 32-bit image with its AND mask) or a 32 x 32 bitmap (.bmp,
24 bits), a filled circle of the given colour on a light background.

usage: make_image.py ico|bmp OUTPUT [--colour RRGGBB]
"""
import argparse
import struct

import bitmaps

SIZE = 32


def pixels(colour):
    """Rows bottom-up of (r, g, b, opaque)."""
    rows = []
    centre = (SIZE - 1) / 2
    for y in reversed(range(SIZE)):
        row = []
        for x in range(SIZE):
            inside = (x - centre) ** 2 + (y - centre) ** 2 <= (SIZE / 2 - 2) ** 2
            row.append(colour + (True,) if inside else (255, 255, 255, False))
        rows.append(row)
    return rows


def make_ico(colour):
    rows = pixels(colour)
    xor = b"".join(struct.pack("<BBBB", b, g, r, 255 if opaque else 0) for row in rows for (r, g, b, opaque) in row)
    mask_stride = bitmaps.stride(SIZE, 1)
    mask = b""
    for row in rows:
        bits = bytearray(mask_stride)
        for x, (_, _, _, opaque) in enumerate(row):
            if not opaque:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)
    header = bitmaps.info_header(SIZE, SIZE * 2, 32, len(xor) + len(mask))
    image = header + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + image


def make_bmp(colour):
    rows = pixels(colour)
    stride = bitmaps.stride(SIZE, 24)
    data = b"".join(bitmaps.padded(b"".join(struct.pack("<BBB", b, g, r) for (r, g, b, _) in row), stride)
                    for row in rows)
    return bitmaps.bmp_file(SIZE, SIZE, 24, data)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("kind", choices=["ico", "bmp"])
    parser.add_argument("output")
    parser.add_argument("--colour", default="2060C0")
    args = parser.parse_args()
    colour = tuple(int(args.colour[i:i + 2], 16) for i in (0, 2, 4))
    with open(args.output, "wb") as out:
        out.write(make_ico(colour) if args.kind == "ico" else make_bmp(colour))


if __name__ == "__main__":
    main()
