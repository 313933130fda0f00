#!/usr/bin/env python3
"""Writes GIF files from pixels with an LZW encoder of its own, for the GIF
decoder's tests, its fuzz seeds and its benchmark.

The encoder writes every code at the width the reader will read it at: the
minimum code size + 1 after a clear, one bit more each time the next free
code reaches a power of two below 4096. Besides plain encoding it can end a
string early (so that a row ends inside a known byte), clear the table
every so many codes, and keep coding once the table is full, without a
clear (which the decoder refuses); raw code lists write hostile streams.

usage: make_gif.py cases OUTPUT.inc   the decoder test's table (C++)
       make_gif.py corpus FOLDER      fuzz seeds, one file per case
       make_gif.py bench FOLDER       larger pictures for the benchmark
"""
import random
import struct
import sys

MAX_CODES = 4096


class CodeWriter:
    """Codes packed least significant bit first at the reader's width; it
    follows the reader's table: after a clear the first code adds no entry,
    every later one adds one while the table has room."""

    def __init__(self, minimum):
        self.minimum = minimum
        self.clear = 1 << minimum
        self.end = self.clear + 1
        self.bits = 0
        self.count = 0
        self.out = bytearray()
        self.widest = 0
        self.same_as_next = 0   # codes equal to the next free code
        self.clears = 0
        self.reset()

    def reset(self):
        self.size = self.minimum + 1
        self.next = self.clear + 2
        self.first = True

    def emit(self, code):
        self.bits |= code << self.count
        self.count += self.size
        self.widest = max(self.widest, self.size)
        while self.count >= 8:
            self.out.append(self.bits & 0xFF)
            self.bits >>= 8
            self.count -= 8
        if code == self.clear:
            self.clears += 1
            self.reset()
        elif code == self.end:
            pass
        elif self.first:
            self.first = False
        else:
            if code == self.next:
                self.same_as_next += 1
            if self.next < MAX_CODES:
                self.next += 1
                if self.next == 1 << self.size and self.next < MAX_CODES:
                    self.size += 1

    def bit_position(self):
        return len(self.out) * 8 + self.count

    def finish(self):
        if self.count:
            self.out.append(self.bits & 0xFF)
            self.bits = 0
            self.count = 0
        return bytes(self.out)


def encode(pixels, minimum, clear_every=0, flush_at=(), full_table="clear"):
    """Codes for pixels: a clear first, then the strings (the caller adds
    the end code). clear_every: a clear after that many codes; flush_at:
    pixel counts at which the current string ends, whatever follows;
    full_table "clear" clears when the table is full, "keep" goes on coding
    without entries. Returns the writer and, for each flush point, the bit
    position after its code."""
    w = CodeWriter(minimum)
    marks = {}
    table = {}
    next_code = w.clear + 2
    codes = 0
    flushes = set(flush_at)

    def clear_table():
        nonlocal next_code, codes
        w.emit(w.clear)
        table.clear()
        next_code = w.clear + 2
        codes = 0

    def put(string, following):
        """string's code; the reader's next entry is string + the first
        pixel of the next code (following, when known here)."""
        nonlocal next_code, codes
        w.emit(string)
        codes += 1
        if next_code < MAX_CODES:
            if following is not None:
                table.setdefault((string, following), next_code)
            next_code += 1
            if next_code == MAX_CODES and full_table == "clear":
                clear_table()
        if clear_every and codes >= clear_every:
            clear_table()

    clear_table()
    current = None
    for i, p in enumerate(pixels):
        if current is None:
            current = p
        elif (current, p) in table:
            current = table[(current, p)]
        else:
            put(current, p)
            current = p
        if i + 1 in flushes:
            put(current, None)
            marks[i + 1] = w.bit_position()
            current = None
    if current is not None:
        put(current, None)
    return w, marks


def interlace_order(height):
    rows = []
    for start, step in ((0, 8), (4, 8), (2, 4), (1, 2)):
        rows.extend(range(start, height, step))
    return rows


def sub_blocks(data, size=255, splits=()):
    """Data sub-blocks of at most size bytes, a block also ending at each
    byte offset in splits; no terminator."""
    out = bytearray()
    cuts = sorted(set(s for s in splits if 0 < s < len(data)))
    pos = 0
    for end in cuts + [len(data)]:
        while pos < end:
            n = min(size, end - pos)
            out.append(n)
            out += data[pos:pos + n]
            pos += n
    return bytes(out)


def colour_table(colours, flags_size=None):
    """The table's bytes and its size field: padded with black to 2 << n."""
    n = flags_size
    if n is None:
        n = 0
        while (2 << n) < len(colours):
            n += 1
    entries = 2 << n
    padded = list(colours) + [(0, 0, 0)] * (entries - len(colours))
    return b"".join(bytes(c) for c in padded), n


class Gif:
    """A GIF built block by block; marks name byte offsets (for cuts)."""

    def __init__(self, version=b"89a", screen=(0, 0), colours=None, background=0):
        self.data = bytearray(b"GIF" + version)
        self.marks = {"signature": 3, "version": 6}
        flags = 0
        table = b""
        if colours is not None:
            table, n = colour_table(colours)
            flags = 0x80 | (n << 4) | n
        self.data += struct.pack("<HHBBB", screen[0], screen[1], flags, background, 0)
        self.marks["screen"] = len(self.data)
        self.data += table
        self.marks["global table"] = len(self.data)

    def mark(self, name):
        self.marks[name] = len(self.data)

    def raw(self, data):
        self.data += data
        return self

    def extension(self, label, blocks):
        self.mark("extension")
        self.data += bytes([0x21, label])
        for b in blocks:
            self.data.append(len(b))
            self.data += b
            self.mark("extension block")
        self.data.append(0)
        return self

    def graphic_control(self, transparent=None, disposal=0, delay=0):
        flags = (disposal << 2) | (1 if transparent is not None else 0)
        return self.extension(0xF9, [struct.pack("<BHB", flags, delay, transparent or 0)])

    def looping(self, count, identifier=b"NETSCAPE2.0"):
        return self.extension(0xFF, [identifier, struct.pack("<BH", 1, count)])

    def image(self, width, height, pixels, minimum=8, colours=None, interlaced=False, position=(0, 0),
              block_size=255, clear_every=0, flush_rows=(), full_table="clear", after=(), codes=None,
              size=None):
        """pixels: rows top first, flattened. flush_rows: rows after which
        the data sub-block ends (the string ends there too); after: extra
        sub-blocks before the terminator; codes: a raw code list instead;
        size: the descriptor's width and height when they differ."""
        self.mark("image")
        flags = 0x40 if interlaced else 0
        table = b""
        if colours is not None:
            table, n = colour_table(colours)
            flags |= 0x80 | n
        dw, dh = size or (width, height)
        self.data += struct.pack("<BHHHHB", 0x2C, position[0], position[1], dw, dh, flags)
        self.mark("descriptor")
        self.data += table
        self.mark("local table")
        self.data.append(minimum)
        self.mark("code size")
        if codes is not None:
            w = CodeWriter(minimum)
            for c in codes:
                w.emit(c)
            marks = {}
        else:
            order = interlace_order(height) if interlaced else range(height)
            stream = [pixels[r * width + c] for r in order for c in range(width)]
            w, marks = encode(stream, minimum, clear_every, [r * width for r in flush_rows], full_table)
            w.emit(w.end)
        data = w.finish()
        splits = [(marks[r * width] + 7) // 8 for r in flush_rows]
        start = len(self.data)
        self.data += sub_blocks(data, block_size, splits)
        self.boundaries = []
        # Where each split's block ends, for cuts at a block boundary.
        pos = start
        while pos < len(self.data):
            pos += 1 + self.data[pos]
            self.boundaries.append(pos)
        self.split_offsets = [start + self._offset_of(data, block_size, splits, s) for s in splits]
        self.mark("data block")
        for extra in after:
            self.data.append(len(extra))
            self.data += extra
        self.data.append(0)
        self.mark("image end")
        self.writer = w
        return self

    @staticmethod
    def _offset_of(data, block_size, splits, split):
        """The offset in the sub-blocks just after the block that ends at
        data byte split."""
        return len(sub_blocks(data[:split], block_size, [s for s in splits if s < split]))

    def trailer(self):
        self.data.append(0x3B)
        return self

    def bytes(self):
        return bytes(self.data)


# Pictures.

def palette(n, seed=1):
    rnd = random.Random(seed)
    return [(rnd.randrange(256), rnd.randrange(256), rnd.randrange(256)) for _ in range(n)]


def noise(width, height, colours, seed=2):
    rnd = random.Random(seed)
    return [rnd.randrange(colours) for _ in range(width * height)]


def bars(width, height, colours):
    return [(x // 3 + y) % colours for y in range(height) for x in range(width)]


def smooth(width, height, colours):
    """A gradient with soft bands: long runs, long strings."""
    return [((x * colours) // width + (y * 3) // height) % colours for y in range(height) for x in range(width)]


class Case:
    """A picture the decoder must return (pixels is None: it must fail)."""

    def __init__(self, name, data, width=0, height=0, pixels=None, colours=()):
        self.name = name
        self.data = data
        self.width = width
        self.height = height
        self.pixels = pixels
        self.colours = list(colours)


def good_cases():
    cases = []
    four = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255)]
    eight = palette(8, 3)
    px = bars(7, 5, 4)

    g = Gif(b"87a", (7, 5), four).image(7, 5, px, minimum=2).trailer()
    cases.append(Case("87a global table", g.bytes(), 7, 5, px, four))
    g = Gif(b"89a", (7, 5), four).image(7, 5, px, minimum=2).trailer()
    cases.append(Case("89a global table", g.bytes(), 7, 5, px, four))
    px8 = bars(9, 4, 8)
    g = Gif(b"89a", (9, 4), four).image(9, 4, px8, minimum=3, colours=eight).trailer()
    cases.append(Case("local table over the global one", g.bytes(), 9, 4, px8, eight))
    g = Gif(b"89a", (9, 4)).image(9, 4, px8, minimum=3, colours=eight).trailer()
    cases.append(Case("local table only", g.bytes(), 9, 4, px8, eight))
    two = [(0, 0, 0), (255, 255, 255)]
    px2 = bars(13, 3, 2)
    g = Gif(b"89a", (13, 3), two).image(13, 3, px2, minimum=2).trailer()
    cases.append(Case("two colours, minimum 2", g.bytes(), 13, 3, px2, two))
    g = Gif(b"89a", (13, 3), two).image(13, 3, px2, minimum=8).trailer()
    cases.append(Case("two colours, minimum 8", g.bytes(), 13, 3, px2, two))
    # Indices past the file's table name black entries.
    px_past = [(x + y) % 8 for y in range(3) for x in range(8)]
    g = Gif(b"89a", (8, 3), four).image(8, 3, px_past, minimum=3).trailer()
    cases.append(Case("indices past the table", g.bytes(), 8, 3, px_past, four))

    for h in range(1, 11):
        rows = [r for r in range(h) for _ in range(3)]   # row r is all index r
        ten = palette(10, 4)
        g = Gif(b"89a", (3, h), ten).image(3, h, rows, minimum=4, interlaced=True).trailer()
        cases.append(Case("interlaced, %d rows" % h, g.bytes(), 3, h, rows, ten))
    pxi = noise(11, 23, 8, 5)
    g = Gif(b"89a", (11, 23), eight).image(11, 23, pxi, minimum=3, interlaced=True).trailer()
    cases.append(Case("interlaced, 23 rows of noise", g.bytes(), 11, 23, pxi, eight))

    g = Gif(b"89a", (7, 5), four).graphic_control(transparent=2).image(7, 5, px, minimum=2).trailer()
    cases.append(Case("transparent index in its colour", g.bytes(), 7, 5, px, four))

    second = bars(4, 4, 8)
    g = (Gif(b"89a", (7, 5), four).looping(0).graphic_control(delay=10, disposal=2)
         .image(7, 5, px, minimum=2).graphic_control(delay=10)
         .image(4, 4, second, minimum=3, colours=eight, position=(1, 1)).trailer())
    cases.append(Case("animated: the first frame", g.bytes(), 7, 5, px, four))

    g = (Gif(b"89a", (7, 5), four).extension(0xFE, [b"made by make_gif.py"])
         .extension(0x01, [bytes(12), b"plain text"]).extension(0xFF, [b"XMP DataXMP", b"<x/>", b"\x01"])
         .looping(3, b"ANIMEXTS1.0").image(7, 5, px, minimum=2).trailer())
    cases.append(Case("extensions before the image", g.bytes(), 7, 5, px, four))

    g = Gif(b"87a", (20, 20), four).image(7, 5, px, minimum=2, position=(6, 9)).trailer()
    cases.append(Case("87a screen larger than the image", g.bytes(), 7, 5, px, four))
    g = Gif(b"89a", (3, 2), four).image(3, 2, [1, 2, 3, 3, 2, 1], minimum=2, size=(0, 0)).trailer()
    cases.append(Case("image of size 0 takes the screen's", g.bytes(), 3, 2, [1, 2, 3, 3, 2, 1], four))

    solid = [1] * (16 * 4)
    g = Gif(b"89a", (16, 4), four).image(16, 4, solid, minimum=2)
    assert g.writer.same_as_next > 0
    cases.append(Case("codes equal to the next free code", g.trailer().bytes(), 16, 4, solid, four))

    full = palette(256, 6)
    big = noise(97, 61, 256, 7)
    g = Gif(b"89a", (97, 61), full).image(97, 61, big, minimum=8)
    assert g.writer.widest == 12 and g.writer.clears > 1
    cases.append(Case("growth to 12 bits and a clear when full", g.trailer().bytes(), 97, 61, big, full))
    g = Gif(b"89a", (97, 61), full).image(97, 61, big, minimum=8, block_size=1)
    cases.append(Case("one-byte data blocks", g.trailer().bytes(), 97, 61, big, full))

    g = Gif(b"89a", (16, 9), eight).image(16, 9, noise(16, 9, 8, 8), minimum=3, clear_every=7)
    assert g.writer.clears > 5
    cases.append(Case("clear codes mid-stream", g.trailer().bytes(), 16, 9, noise(16, 9, 8, 8), eight))

    # The last row's codes fill their blocks; the end code comes alone in
    # a later block (or never, and other blocks follow).
    cases.append(Case("end code alone in a later block", end_code_later(px, 7, 5, four), 7, 5, px, four))
    g = Gif(b"89a", (7, 5), four).image(7, 5, px, minimum=2, after=[b"\xff" * 20, b"junk"]).trailer()
    cases.append(Case("blocks after the last row", g.bytes(), 7, 5, px, four))

    # Entry 4095 is the table's last; a clear then empties it.
    last = table_filling_codes()[1:] + [3]
    g = Gif(b"89a", (64, 60), four).image(64, 60, None, minimum=8, codes=table_filling_codes() + [256, 3, 257])
    cases.append(Case("a clear just after the table is full", g.trailer().bytes(), 64, 60, last, four))
    g = Gif(b"89a", (10, 4), four).image(70, 8, bars(70, 8, 4), minimum=2).trailer()
    cases.append(Case("89a screen smaller than the image", g.bytes(), 70, 8, bars(70, 8, 4), four))

    # An end code before the last row ends the image's codes: the rows
    # decoded so far, the rest index 0.
    g = Gif(b"89a", (3, 2), four).image(3, 2, [1] * 6, minimum=2, codes=[4, 1, 1, 1, 5]).trailer()
    cases.append(Case("end code before the last row", g.bytes(), 3, 2, [1, 1, 1, 0, 0, 0], four))

    # Cut at a data-block boundary: the rows decoded so far.
    tall = noise(10, 8, 4, 9)
    g = Gif(b"89a", (10, 8), four).image(10, 8, tall, minimum=8, flush_rows=[3])
    cut = g.bytes()[:g.split_offsets[0]]
    cases.append(Case("cut at a data-block boundary", cut, 10, 8, tall[:30] + [0] * 50, four))
    g = Gif(b"89a", (10, 8), four).image(10, 8, tall, minimum=8)
    cases.append(Case("cut after the last data block", g.bytes()[:g.marks["data block"]], 10, 8, tall, four))
    return cases


def table_filling_codes():
    """Minimum 8: a clear and 3839 colour codes, after which the reader's
    next free code is 4096 (the table holds entries 258 to 4095)."""
    return [256] + [i % 4 for i in range(3839)]


def end_code_later(pixels, width, height, colours):
    """The pixels' codes in their own blocks; the end code alone in the
    next block, then the terminator and the trailer."""
    g = Gif(b"89a", (width, height), colours)
    g.data += bytes([0x2C]) + struct.pack("<HHHHB", 0, 0, width, height, 0) + bytes([2])
    w, _ = encode(pixels, 2)
    body_bits = w.bit_position()
    data = w.finish()
    end = CodeWriter(2)
    end.size = w.size
    end.emit(w.end)
    g.data += sub_blocks(data, 255) + sub_blocks(end.finish(), 255) + b"\x00;"
    assert body_bits <= len(data) * 8
    return g.bytes()


def hostile_cases():
    four = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255)]
    px = bars(7, 5, 4)
    cases = []

    def bad(name, data):
        cases.append(Case(name, data))

    good = Gif(b"89a", (7, 5), four).image(7, 5, px, minimum=2).trailer().bytes()
    bad("empty", b"")
    bad("bad signature", b"JIF" + good[3:])
    bad("bad version", b"GIF88a" + good[6:])
    at = Gif(b"89a", (7, 5), four).marks["global table"]
    bad("bad block start", good[:at] + b"X" + good[at + 1:])
    bad("no image before the trailer", Gif(b"89a", (7, 5), four).trailer().bytes())
    bad("no colour table", Gif(b"89a", (7, 5)).image(7, 5, px, minimum=2).trailer().bytes())
    # The code size, then no data at all: refused before any is read.
    at = Gif(b"89a", (7, 5), four).image(7, 5, px, minimum=2).marks["code size"] - 1
    for minimum in (0, 12, 13):
        bad("minimum code size %d" % minimum, good[:at] + bytes([minimum]) + b"\x00;")
    # Clear 4, end 5, next free 6: the second code may be at most 6.
    bad("a code beyond the next free one",
        Gif(b"89a", (7, 5), four).image(7, 5, px, minimum=2, codes=[4, 1, 7, 5]).trailer().bytes())
    bad("first code after a clear not a colour index",
        Gif(b"89a", (7, 5), four).image(7, 5, px, minimum=2, codes=[4, 6, 5]).trailer().bytes())
    bad("a colour index past 255",
        Gif(b"89a", (7, 5), four).image(7, 5, px, minimum=9, codes=[512, 300, 513]).trailer().bytes())
    full = palette(256, 6)
    big = noise(97, 61, 256, 7)
    bad("a full table without clear",
        Gif(b"89a", (97, 61), full).image(97, 61, big, minimum=8, full_table="keep").trailer().bytes())
    bad("a code after the table is full", Gif(b"89a", (64, 60), four)
        .image(64, 60, None, minimum=8, codes=table_filling_codes() + [3, 257]).trailer().bytes())
    bad("image of zero size", Gif(b"89a", (0, 0), four).image(7, 5, px, minimum=2, size=(0, 0)).trailer().bytes())
    bad("image beyond the size cap",
        Gif(b"89a", (65535, 65535), four).image(7, 5, px, minimum=2, size=(65535, 65535)).trailer().bytes())

    # Cuts inside every structure of one file.
    g = (Gif(b"89a", (7, 5), four).graphic_control(transparent=1).looping(0)
         .image(7, 5, px, minimum=2, colours=four, block_size=8))
    whole = g.trailer().bytes()
    m = g.marks
    first_block = m["code size"] + 1 + whole[m["code size"]]
    control = m["global table"]   # 21 F9 04, four bytes, 00
    application = control + 8     # 21 FF 0B, the identifier, 03 01 00 00, 00
    cuts = [
        ("inside the signature", 2), ("inside the version", 5),
        ("inside the screen descriptor", m["version"] + 4), ("inside the global table", m["screen"] + 5),
        ("before the extension label", control + 1), ("inside the graphic control block", control + 5),
        ("inside the application identifier", application + 8),
        ("between extension blocks", application + 3 + 11), ("inside the loop count block", application + 16),
        ("inside the image descriptor", m["image"] + 4), ("inside the local table", m["descriptor"] + 7),
        ("before the code size", m["local table"]), ("inside a data block", first_block - 3),
    ]
    for name, at in cuts:
        assert 0 < at < len(whole), name
        bad("cut " + name, whole[:at])
    return cases


def all_cases():
    return good_cases() + hostile_cases()


def c_bytes(data):
    lines = []
    for i in range(0, len(data), 24):
        lines.append("    " + ", ".join(str(b) for b in data[i:i + 24]) + ",")
    return "{\n" + "\n".join(lines) + "\n}" if data else "{0}"


def write_cases(path):
    out = ["// Generated by tools/make_gif.py cases: do not edit.", ""]
    rows = []
    for i, c in enumerate(all_cases()):
        out.append("const unsigned char kGif%d[] = %s;" % (i, c_bytes(c.data)))
        if c.pixels is None:
            rows.append('    {"%s", kGif%d, %d, 0, 0, nullptr, 0, nullptr},' % (c.name, i, len(c.data)))
            continue
        out.append("const unsigned char kPixels%d[] = %s;" % (i, c_bytes(c.pixels)))
        out.append("const unsigned char kColours%d[] = %s;" % (i, c_bytes(b"".join(bytes(x) for x in c.colours))))
        rows.append('    {"%s", kGif%d, %d, %d, %d, kPixels%d, %d, kColours%d},'
                    % (c.name, i, len(c.data), c.width, c.height, i, len(c.colours), i))
    out.append("")
    out.append("const GifCase kGifCases[] = {")
    out.extend(rows)
    out.append("};")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def file_name(name):
    return "".join(ch if ch.isalnum() else "_" for ch in name).strip("_") + ".gif"


def write_corpus(folder):
    import os
    os.makedirs(folder, exist_ok=True)
    # The cuts are left out: the fuzzer cuts by itself.
    for c in all_cases():
        if 0 < len(c.data) <= 10000 and not c.name.startswith("cut "):
            with open(os.path.join(folder, file_name(c.name)), "wb") as f:
                f.write(c.data)


def bench_pictures():
    """(name, bytes): photo-like noise, smooth bands, a small palette,
    interlaced, and an animation's first frame."""
    full = palette(256, 11)
    sixteen = palette(16, 12)
    w, h = 1024, 768
    yield "noise-256", Gif(b"89a", (w, h), full).image(w, h, noise(w, h, 256, 13)).trailer().bytes()
    yield "smooth-256", Gif(b"89a", (w, h), full).image(w, h, smooth(w, h, 256)).trailer().bytes()
    yield "bars-16", Gif(b"89a", (w, h), sixteen).image(w, h, bars(w, h, 16), minimum=4).trailer().bytes()
    yield "interlaced-256", (Gif(b"89a", (w, h), full).image(w, h, noise(w, h, 64, 14), interlaced=True)
                             .trailer().bytes())
    anim = Gif(b"89a", (640, 480), full).looping(0)
    for frame in range(3):
        anim.graphic_control(delay=5).image(640, 480, noise(640, 480, 32, 20 + frame))
    yield "animated-256", anim.trailer().bytes()


def write_bench(folder):
    import os
    os.makedirs(folder, exist_ok=True)
    for name, data in bench_pictures():
        with open(os.path.join(folder, name + ".gif"), "wb") as f:
            f.write(data)


def main(argv):
    if len(argv) != 3 or argv[1] not in ("cases", "corpus", "bench"):
        sys.exit(__doc__)
    {"cases": write_cases, "corpus": write_corpus, "bench": write_bench}[argv[1]](argv[2])


if __name__ == "__main__":
    main(sys.argv)
