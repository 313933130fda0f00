#!/usr/bin/env python3
"""Writes an uncompressed 8-bit AVI clip that the animation control plays.

The clip is a square moving across a plain background, one frame per step.
Layout (RIFF AVI): hdrl (avih, strl with strh and strf: a BITMAPINFOHEADER
and a 256-colour palette), movi (one '00db' chunk per frame, rows bottom-up,
each padded to 4 bytes) and idx1 (every frame a key frame). The stream's
handler is 'DIB ', which animation controls play without a codec.

usage: make_avi.py OUTPUT [--width W] [--height H] [--frames N] [--fps F]
"""
import argparse
import struct

import bitmaps


def chunk(fourcc, data):
    pad = b"\0" if len(data) % 2 else b""
    return fourcc + struct.pack("<I", len(data)) + data + pad


def riff_list(kind, fourcc, body):
    return kind + struct.pack("<I", len(body) + 4) + fourcc + body


# Index 0 background (grey), 1 the square (blue), the rest black.
COLOURS = [(192, 192, 192), (0, 0, 255)] + [(0, 0, 0)] * 254


def frame(width, height, index, frames):
    side = max(1, min(width, height) // 2)
    left = (width - side) * index // max(1, frames - 1)
    top = (height - side) // 2
    rows = []
    for y in range(height):
        row = bytearray(width)
        if top <= y < top + side:
            for x in range(left, left + side):
                row[x] = 1
        rows.append(bytes(row))
    return bitmaps.bottom_up(rows, bitmaps.stride(width, 8))


def make_avi(width, height, frames, fps):
    image_size = bitmaps.stride(width, 8) * height
    micro_per_frame = 1000000 // fps
    avih = struct.pack("<IIIIIIIIII4I", micro_per_frame, image_size * fps, 0, 0x10, frames, 0, 1,
                       image_size, width, height, 0, 0, 0, 0)
    strh = struct.pack("<4s4sIHHIIIIIIIIhhhh", b"vids", b"DIB ", 0, 0, 0, 0, 1, fps, 0, frames,
                       image_size, 0xFFFFFFFF, 0, 0, 0, width, height)
    bih = bitmaps.info_header(width, height, 8, image_size, len(COLOURS))
    strl = riff_list(b"LIST", b"strl", chunk(b"strh", strh) + chunk(b"strf", bih + bitmaps.palette(COLOURS)))
    hdrl = riff_list(b"LIST", b"hdrl", chunk(b"avih", avih) + strl)

    movi_body = b""
    index = b""
    for i in range(frames):
        data = frame(width, height, i, frames)
        offset = 4 + len(movi_body)  # from the 'movi' fourcc
        movi_body += chunk(b"00db", data)
        index += struct.pack("<4sIII", b"00db", 0x10, offset, len(data))
    movi = riff_list(b"LIST", b"movi", movi_body)
    return riff_list(b"RIFF", b"AVI ", hdrl + movi + chunk(b"idx1", index))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("output")
    parser.add_argument("--width", type=int, default=32)
    parser.add_argument("--height", type=int, default=16)
    parser.add_argument("--frames", type=int, default=8)
    parser.add_argument("--fps", type=int, default=10)
    args = parser.parse_args()
    with open(args.output, "wb") as out:
        out.write(make_avi(args.width, args.height, args.frames, args.fps))


if __name__ == "__main__":
    main()
