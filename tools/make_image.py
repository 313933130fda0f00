#!/usr/bin/env python3
"""Writes the small pictures of the program's resources:
  ico    a 32 x 32 icon (one 32-bit image with its AND mask), a filled
         circle of the given colour on a transparent background;
  bmp    a 32 x 32 bitmap (24 bits), the same circle on white;
  bmp16  a 16-colour bitmap (4 bits, a 16-entry palette) of cells, each
         cell drawn in one of these styles:
           button  all five fixed colours that the system-colour loader
                   replaces (teal window, black text, grey shadow, silver
                   face, white highlight) around a spot of its own colour,
           push    a push button's picture in the four greys that the
                   buttons' loader replaces (white highlight and black text
                   for the light and dark edges, grey shadow, silver face)
                   around a spot of its own colour, without teal,
           pressed the same button pushed in: its edges swapped,
           mark    a diamond of its own colour on the teal window colour,
           check   a black check mark on white;
           guide   the guides' tall picture: three archives down the cell
                   (silver, a black outline, a zipper down the middle)
                   joined by arrows of the cell's own colour, on the teal
                   window colour;
           tile    a faint silver outline of a zipped folder on white,
                   light enough to read text over;
  emblem a 24-bit picture of the given size on pure blue (the colour its
         painter leaves out): a ring of the given colour around a zipper;
  cur    a 32 x 32 monochrome cursor of a simple shape (arrow, hand,
         nodrop, copy) with its hot spot.

usage: make_image.py ico|bmp OUTPUT [--colour RRGGBB]
       make_image.py emblem OUTPUT --size WxH [--colour RRGGBB]
       make_image.py bmp16 OUTPUT --size WxH [--cell WxH] --style button|push|pressed|mark|check|tile|guide
                     [--accent N]   (the first cell's own colour, by index)
       make_image.py cur OUTPUT --shape arrow|hand|nodrop|copy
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


def make_emblem(width, height, colour):
    blue = (0, 0, 255)
    cx, cy = (width - 1) / 2, (height - 1) / 2
    outer, inner = min(width, height) / 2 - 4, min(width, height) / 2 - 28
    rows = []
    for y in reversed(range(height)):
        row = []
        for x in range(width):
            d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
            if inner <= d <= outer:
                pixel = colour
            elif d < inner and abs(x - cx) <= 6 and (int(y) // 6) % 2 == 0:
                pixel = (96, 96, 96)   # the zipper's teeth
            elif d < inner and abs(x - cx) <= 1:
                pixel = (160, 160, 160)
            else:
                pixel = blue
            row.append(struct.pack("<BBB", pixel[2], pixel[1], pixel[0]))
        rows.append(b"".join(row))
    stride = bitmaps.stride(width, 24)
    return bitmaps.bmp_file(width, height, 24, b"".join(bitmaps.padded(r, stride) for r in rows))


# The 16 colours of the 4-bit pictures, by index. The fixed colours that the
# program maps to system colours are among them.
PALETTE16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
             (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
             (255, 0, 255), (0, 255, 255), (255, 255, 255)]
BLACK, TEAL, SILVER, GREY, WHITE = 0, 6, 7, 8, 15
# A cell's own colour: none of the mapped ones, so that it stays as drawn.
ACCENTS = [1, 2, 3, 4, 5, 9, 10, 11, 12, 13, 14]


def cell_pixel(style, cx, cy, width, height, accent):
    if style == "button":
        if cx == 0 or cy == 0 or cx == width - 1 or cy == height - 1:
            return TEAL
        if cx == 1 or cy == 1:
            return WHITE
        if cx == width - 2 or cy == height - 2:
            return BLACK
        if cx == width - 3 or cy == height - 3:
            return GREY
        if abs(cx - (width - 1) / 2) <= width / 8 and abs(cy - (height - 1) / 2) <= height / 8:
            return accent
        return SILVER
    if style in ("push", "pressed"):
        light, dark = (WHITE, BLACK) if style == "push" else (BLACK, WHITE)
        if cx == 0 or cy == 0:
            return light
        if cx == width - 1 or cy == height - 1:
            return dark
        if cx == width - 2 or cy == height - 2:
            return GREY
        if abs(cx - (width - 1) / 2) <= width / 6 and abs(cy - (height - 1) / 2) <= height / 6:
            return accent
        return SILVER
    if style == "mark":
        distance = abs(cx - (width - 1) / 2) / (width / 2) + abs(cy - (height - 1) / 2) / (height / 2)
        return accent if distance <= 0.8 else TEAL
    if style == "guide":
        return guide_pixel(cx, cy, width, height, accent)
    if style == "tile":
        left, right = width // 4, width - 1 - width // 4
        top, bottom = height // 4, height - 1 - height // 4
        inside = left <= cx <= right and top <= cy <= bottom
        edge = inside and (cx in (left, right) or cy in (top, bottom))
        zipper = inside and cx == (left + right) // 2 and (cy - top) % 2 == 0
        return SILVER if edge or zipper else WHITE
    # check: a V from the left third down to the bottom and up to the top right
    x, y = cx / (width - 1), cy / (height - 1)
    on = (x <= 0.4 and abs(y - (0.5 + x * 1.0)) <= 0.12) or (x > 0.4 and abs(y - (0.9 - (x - 0.4) * 1.3)) <= 0.12)
    return BLACK if on else WHITE


def guide_pixel(cx, cy, width, height, accent):
    margin, box = width // 6, height // 6
    gap = (height - 3 * box) // 4
    mid = (width - 1) / 2
    for i in range(3):
        top = gap + i * (box + gap)
        if margin <= cx <= width - 1 - margin and top <= cy < top + box:
            if cx in (margin, width - 1 - margin) or cy in (top, top + box - 1):
                return BLACK
            if cx == width // 2:
                return WHITE if (cy - top) % 2 else GREY
            return SILVER
        start, head, end = top + box + gap // 4, top + box + gap // 2, top + box + gap * 3 // 4
        if i < 2 and start <= cy < end:
            if (cy < head and abs(cx - mid) <= 1) or (cy >= head and abs(cx - mid) <= end - cy):
                return accent
    return TEAL


def make_bmp16(width, height, cell_width, cell_height, style, first_accent=0):
    columns = max(1, width // cell_width)
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            number = (y // cell_height) * columns + x // cell_width
            row.append(cell_pixel(style, x % cell_width, y % cell_height, cell_width, cell_height,
                                  ACCENTS[(number + first_accent) % len(ACCENTS)]))
        packed = bytes((row[i] << 4) | (row[i + 1] if i + 1 < width else 0) for i in range(0, width, 2))
        rows.append(packed)
    return bitmaps.bmp_file(width, height, 4, bitmaps.bottom_up(rows, bitmaps.stride(width, 4)), PALETTE16)


# Shapes of the cursors: inside(x, y) on the 32 x 32 grid, and the hot spot.
def arrow(x, y):
    return (y < 17 and x <= y * 0.65) or (8 <= y < 24 and 4 <= x <= 7 and x >= (y - 8) * 0.35 + 3)


def hand(x, y):
    finger = 8 <= x <= 11 and 1 <= y <= 14
    palm = 4 <= x <= 19 and 12 <= y <= 25 and not (x in (4, 19) and y in (12, 25))
    return finger or palm


def nodrop(x, y):
    r = ((x - 12) ** 2 + (y - 12) ** 2) ** 0.5
    return 7 <= r <= 10 or (r < 8 and abs(x - y) <= 1.5)


def copy(x, y):
    plus = (abs(x - 20) <= 1 and 14 <= y <= 24) or (abs(y - 19) <= 1 and 15 <= x <= 25)
    return arrow(x, y) or plus


SHAPES = {"arrow": (arrow, (0, 0)), "hand": (hand, (9, 1)), "nodrop": (nodrop, (12, 12)), "copy": (copy, (0, 0))}


def make_cur(shape):
    inside, (hot_x, hot_y) = SHAPES[shape]
    stride = bitmaps.stride(SIZE, 1)
    xor_rows, and_rows = [], []
    for y in range(SIZE):
        xor_bits, and_bits = bytearray(stride), bytearray(stride)
        for x in range(SIZE):
            bit = 0x80 >> (x % 8)
            if not inside(x, y):
                and_bits[x // 8] |= bit          # transparent
                continue
            edge = any(not inside(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            if not edge:
                xor_bits[x // 8] |= bit          # white inside a black outline
        xor_rows.append(bytes(xor_bits))
        and_rows.append(bytes(and_bits))
    xor = bitmaps.bottom_up(xor_rows, stride)
    mask = bitmaps.bottom_up(and_rows, stride)
    header = bitmaps.info_header(SIZE, SIZE * 2, 1, len(xor) + len(mask), 2)
    image = header + bitmaps.palette([(0, 0, 0), (255, 255, 255)]) + xor + mask
    directory = struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 2, 0, hot_x, hot_y, len(image),
                                                           6 + 16)
    return directory + image


def dimensions(text):
    width, height = text.lower().split("x")
    return int(width), int(height)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("kind", choices=["ico", "bmp", "bmp16", "emblem", "cur"])
    parser.add_argument("output")
    parser.add_argument("--colour", default="2060C0")
    parser.add_argument("--size", type=dimensions, default=(16, 16))
    parser.add_argument("--cell", type=dimensions)
    parser.add_argument("--style", choices=["button", "push", "pressed", "mark", "check", "tile", "guide"], default="mark")
    parser.add_argument("--accent", type=int, default=0)
    parser.add_argument("--shape", choices=sorted(SHAPES), default="arrow")
    args = parser.parse_args()
    colour = tuple(int(args.colour[i:i + 2], 16) for i in (0, 2, 4))
    if args.kind == "ico":
        data = make_ico(colour)
    elif args.kind == "bmp":
        data = make_bmp(colour)
    elif args.kind == "emblem":
        data = make_emblem(args.size[0], args.size[1], colour)
    elif args.kind == "bmp16":
        width, height = args.size
        cell_width, cell_height = args.cell or args.size
        data = make_bmp16(width, height, cell_width, cell_height, args.style, args.accent)
    else:
        data = make_cur(args.shape)
    with open(args.output, "wb") as out:
        out.write(data)


if __name__ == "__main__":
    main()
