#!/usr/bin/env python3
"""Writes the program's four Flash movies and a manifest of each.

  CONTROLSWF.swf  the control panel (550 x 342, 12 fps): a short opening,
                  then a stop on the panel with one button per command;
  HELPSWF.swf     the help viewer's strip (80 x 480): Close, Minimize,
                  Contents and the clips PButton, NButton and SlideButton;
  SPLASHSWF.swf   the start-up splash (398 x 286): 45 frames of shapes over
                  no background, stopping on the last;
  QMXHELP.SWF     the help content (400 x 480): "Slide Out", "Copyright"
                  and one labelled page per help topic, each reporting its
                  topic to the viewer when it is reached.

The movies are uncompressed "FWS" files of version 4 built from a few tags:
DefineShape2 (22), DefineFont (10), DefineText (11), DefineButton2 (34),
DefineSprite (39), PlaceObject2 (26), RemoveObject2 (28), FrameLabel (43),
DoAction (12), SetBackgroundColor (9), ShowFrame (1) and End (0). Buttons
talk to the window through GetURL with the URL "FSCommand:Vexlo" and the
command as the target. Glyph outlines come from DejaVu Sans: its
quadratic TrueType contours map one to one onto the format's curved edges.

Each manifest (NAME.json beside the movie) is for the tests that drive the
movies: "width", "height", "frame_rate", "frames"; "labels" and "stops" of
the root (label to frame, frames that stop); "buttons", each with its
"rect" and "centre" in stage pixels, the root "frame" it is placed in, and
either the "argument" it sends or the label it goes to ("goto"), with the
"clip" and "clip_label" it lives in when it is inside a clip; "sprites",
each clip's "frames", "labels" and "initial" label. CONTROLSWF adds the
"caption_strip", the "idle_key" and each button's "key_conditions";
HELPSWF the "strip_polygon" and the "drag_quadrilateral"; QMXHELP "topics"
(label to frame) and "reports" (label to what its frame sends).

Everything is computed in integers from fixed tables, so two runs write
the same bytes.

usage: make_swf.py OUTPUT_FOLDER [--font DejaVuSans.ttf]
"""
import argparse
import json
import math
import os
import struct

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
TWIPS = 20
FSCOMMAND = "FSCommand:Vexlo"

# Tag codes.
END, SHOW_FRAME, SET_BACKGROUND, DO_ACTION = 0, 1, 9, 12
DEFINE_FONT, DEFINE_TEXT, DEFINE_SHAPE2, PLACE_OBJECT2 = 10, 11, 22, 26
REMOVE_OBJECT2, DEFINE_BUTTON2, DEFINE_SPRITE, FRAME_LABEL = 28, 34, 39, 43

# Button condition bits (first byte, then the key byte).
IDLE_TO_OVER_UP = 0x01
OVER_UP_TO_IDLE = 0x02
OVER_DOWN_TO_OVER_UP = 0x08
OUT_DOWN_TO_IDLE = 0x40


# ---- bits and records ----

class Bits:
    """Writes bit fields high bit first, as every record of the format."""

    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.count = 0

    def put(self, value, nbits):
        for i in range(nbits - 1, -1, -1):
            self.acc = (self.acc << 1) | ((value >> i) & 1)
            self.count += 1
            if self.count == 8:
                self.out.append(self.acc)
                self.acc = 0
                self.count = 0

    def put_signed(self, value, nbits):
        self.put(value & ((1 << nbits) - 1), nbits)

    def align(self):
        if self.count:
            self.put(0, 8 - self.count)
        return bytes(self.out)


def signed_bits(*values):
    """The fewest bits that hold every value as a signed field."""
    n = 1
    for v in values:
        while not -(1 << (n - 1)) <= v < (1 << (n - 1)):
            n += 1
    return n


def unsigned_bits(*values):
    return max(max(v.bit_length() for v in values), 1)


def rect_record(x0, y0, x1, y1):
    b = Bits()
    n = signed_bits(x0, x1, y0, y1)
    b.put(n, 5)
    for v in (x0, x1, y0, y1):
        b.put_signed(v, n)
    return b.align()


def fixed(v):
    return int(round(v * 65536))


def put_matrix(b, a=1.0, bb=0.0, c=0.0, d=1.0, tx=0, ty=0):
    """x' = a x + c y + tx, y' = bb x + d y + ty; tx and ty in twips."""
    if (a, d) != (1.0, 1.0):
        sa, sd = fixed(a), fixed(d)
        n = signed_bits(sa, sd)
        b.put(1, 1)
        b.put(n, 5)
        b.put_signed(sa, n)
        b.put_signed(sd, n)
    else:
        b.put(0, 1)
    if (bb, c) != (0.0, 0.0):
        s0, s1 = fixed(bb), fixed(c)
        n = signed_bits(s0, s1)
        b.put(1, 1)
        b.put(n, 5)
        b.put_signed(s0, n)
        b.put_signed(s1, n)
    else:
        b.put(0, 1)
    n = signed_bits(tx, ty) if (tx, ty) != (0, 0) else 0
    b.put(n, 5)
    if n:
        b.put_signed(tx, n)
        b.put_signed(ty, n)


def matrix_record(**kw):
    b = Bits()
    put_matrix(b, **kw)
    return b.align()


def cxform_record(mult=(256, 256, 256, 256), add=(0, 0, 0, 0)):
    b = Bits()
    has_add = any(add)
    has_mult = tuple(mult) != (256, 256, 256, 256)
    n = signed_bits(*(list(mult if has_mult else []) + list(add if has_add else []) + [0]))
    b.put(has_add, 1)
    b.put(has_mult, 1)
    b.put(n, 4)
    if has_mult:
        for v in mult:
            b.put_signed(v, n)
    if has_add:
        for v in add:
            b.put_signed(v, n)
    return b.align()


def string_record(text):
    return text.encode("latin-1") + b"\0"


def tag(code, body=b""):
    if len(body) < 0x3F:
        return struct.pack("<H", code << 6 | len(body)) + body
    return struct.pack("<HI", code << 6 | 0x3F, len(body)) + body


def rgb(colour):
    return bytes(((colour >> 16) & 255, (colour >> 8) & 255, colour & 255))


# ---- actions ----

def act_stop():
    return b"\x07"


def act_play():
    return b"\x06"


def act_long(code, data):
    return struct.pack("<BH", code, len(data)) + data


def act_goto_label(label):
    return act_long(0x8C, string_record(label))


def act_set_target(target):
    return act_long(0x8B, string_record(target))


def act_fscommand(argument):
    return act_long(0x83, string_record(FSCOMMAND) + string_record(argument))


def action_list(actions):
    return b"".join(actions) + b"\0"


# ---- TrueType outlines ----

class TrueTypeFont:
    """Reads the glyph outlines and advances of a TrueType font."""

    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        count = struct.unpack_from(">H", self.data, 4)[0]
        self.tables = {}
        for i in range(count):
            name, _, offset, length = struct.unpack_from(">4sIII", self.data, 12 + 16 * i)
            self.tables[name.decode("latin-1")] = (offset, length)
        head = self.tables["head"][0]
        self.units_per_em = struct.unpack_from(">H", self.data, head + 18)[0]
        self.long_loca = struct.unpack_from(">h", self.data, head + 50)[0] == 1
        hhea = self.tables["hhea"][0]
        self.ascent, self.descent = struct.unpack_from(">hh", self.data, hhea + 4)
        self.metric_count = struct.unpack_from(">H", self.data, hhea + 34)[0]
        self.cmap = self._read_cmap()

    def _read_cmap(self):
        base = self.tables["cmap"][0]
        count = struct.unpack_from(">H", self.data, base + 2)[0]
        for i in range(count):
            platform, encoding, offset = struct.unpack_from(">HHI", self.data, base + 4 + 8 * i)
            sub = base + offset
            if platform == 3 and encoding == 1 and struct.unpack_from(">H", self.data, sub)[0] == 4:
                return self._read_format4(sub)
        raise ValueError("no Unicode BMP character map")

    def _read_format4(self, sub):
        segs = struct.unpack_from(">H", self.data, sub + 6)[0] // 2
        ends = struct.unpack_from(">%dH" % segs, self.data, sub + 14)
        starts = struct.unpack_from(">%dH" % segs, self.data, sub + 16 + 2 * segs)
        deltas = struct.unpack_from(">%dh" % segs, self.data, sub + 16 + 4 * segs)
        range_at = sub + 16 + 6 * segs
        ranges = struct.unpack_from(">%dH" % segs, self.data, range_at)
        table = {}
        for i in range(segs):
            for code in range(starts[i], min(ends[i], 0x7F) + 1):
                if ranges[i] == 0:
                    glyph = (code + deltas[i]) & 0xFFFF
                else:
                    at = range_at + 2 * i + ranges[i] + 2 * (code - starts[i])
                    glyph = struct.unpack_from(">H", self.data, at)[0]
                    if glyph:
                        glyph = (glyph + deltas[i]) & 0xFFFF
                table[code] = glyph
        return table

    def glyph_index(self, char):
        return self.cmap.get(ord(char), 0)

    def advance(self, glyph):
        hmtx = self.tables["hmtx"][0]
        return struct.unpack_from(">H", self.data, hmtx + 4 * min(glyph, self.metric_count - 1))[0]

    def _glyph_range(self, glyph):
        loca = self.tables["loca"][0]
        if self.long_loca:
            start, end = struct.unpack_from(">II", self.data, loca + 4 * glyph)
        else:
            start, end = (2 * v for v in struct.unpack_from(">HH", self.data, loca + 2 * glyph))
        glyf = self.tables["glyf"][0]
        return glyf + start, end - start

    def contours(self, glyph, depth=0):
        """The glyph's contours: lists of (x, y, on_curve) in font units, y up."""
        at, length = self._glyph_range(glyph)
        if length == 0:
            return []
        count = struct.unpack_from(">h", self.data, at)[0]
        if count < 0:
            return self._compound(at + 10, depth)
        ends = struct.unpack_from(">%dH" % count, self.data, at + 10)
        points = ends[-1] + 1 if count else 0
        p = at + 10 + 2 * count
        p += 2 + struct.unpack_from(">H", self.data, p)[0]
        flags = []
        while len(flags) < points:
            flag = self.data[p]
            p += 1
            flags.append(flag)
            if flag & 8:
                flags.extend([flag] * self.data[p])
                p += 1
        flags = flags[:points]
        coords = []
        for short_bit, same_bit in ((2, 16), (4, 32)):
            values, v = [], 0
            for flag in flags:
                if flag & short_bit:
                    delta = self.data[p]
                    p += 1
                    v += delta if flag & same_bit else -delta
                elif not flag & same_bit:
                    v += struct.unpack_from(">h", self.data, p)[0]
                    p += 2
                values.append(v)
            coords.append(values)
        result, first = [], 0
        for end in ends:
            result.append([(coords[0][i], coords[1][i], bool(flags[i] & 1)) for i in range(first, end + 1)])
            first = end + 1
        return result

    def _compound(self, p, depth):
        result = []
        while depth < 4:
            flags, component = struct.unpack_from(">HH", self.data, p)
            p += 4
            if flags & 1:
                dx, dy = struct.unpack_from(">hh", self.data, p)
                p += 4
            else:
                dx, dy = struct.unpack_from(">bb", self.data, p)
                p += 2
            p += 2 if flags & 8 else 4 if flags & 0x40 else 8 if flags & 0x80 else 0
            if not flags & 2:
                dx = dy = 0
            for contour in self.contours(component, depth + 1):
                result.append([(x + dx, y + dy, on) for x, y, on in contour])
            if not flags & 0x20:
                break
        return result


def quadratic_path(contour):
    """A TrueType contour as a start point and segments: (x, y) for a line,
    (cx, cy, x, y) for a curve. Two off-curve points in a row imply the
    on-curve point halfway between them."""
    n = len(contour)
    if n == 0:
        return None, []
    start_index = next((i for i, pt in enumerate(contour) if pt[2]), None)
    if start_index is None:
        a, b = contour[0], contour[1 % n]
        start = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
        order = contour[1:] + contour[:1]
    else:
        start = contour[start_index][:2]
        order = contour[start_index + 1:] + contour[:start_index + 1]
    if start_index is None:
        order = order + [(start[0], start[1], True)]
    elif not order or order[-1][:2] != start:
        order = order + [(start[0], start[1], True)]
    segments, control = [], None
    for x, y, on in order:
        if on:
            segments.append((control[0], control[1], x, y) if control else (x, y))
            control = None
        elif control:
            mx, my = (control[0] + x) / 2, (control[1] + y) / 2
            segments.append((control[0], control[1], mx, my))
            control = (x, y)
        else:
            control = (x, y)
    if control:
        segments.append((control[0], control[1], start[0], start[1]))
    return start, segments


# ---- shapes ----

class Path:
    """One closed contour in twips: a start point and its segments."""

    def __init__(self, start, segments):
        self.start = start
        self.segments = segments

    def area2(self):
        """Twice the signed area, positive when clockwise on the screen (y down)."""
        total, (px, py) = 0, self.start
        for seg in self.segments:
            x, y = seg[-2:]
            total += px * y - x * py
            px, py = x, y
        return total


def polygon(points):
    pts = [(round(x * TWIPS), round(y * TWIPS)) for x, y in points]
    return Path(pts[0], pts[1:] + [pts[0]])


def arc_segments(cx, cy, r, a0, a1, steps):
    """Quadratic pieces of a circle arc, angles in degrees (y down)."""
    segs = []
    step = (a1 - a0) / steps
    k = r / math.cos(math.radians(step / 2))
    for i in range(steps):
        am = math.radians(a0 + step * (i + 0.5))
        ae = math.radians(a0 + step * (i + 1))
        segs.append((round(cx + k * math.cos(am)), round(cy + k * math.sin(am)),
                     round(cx + r * math.cos(ae)), round(cy + r * math.sin(ae))))
    return segs


def round_rect(x0, y0, x1, y1, r, r_right=None):
    """A clockwise rounded rectangle in pixels; r_right, when given, rounds
    the right corners differently (0 for square ones)."""
    x0, y0, x1, y1 = (round(v * TWIPS) for v in (x0, y0, x1, y1))
    rl = round(r * TWIPS)
    rr = rl if r_right is None else round(r_right * TWIPS)
    segs = [(x1 - rr, y0)]
    if rr:
        segs += arc_segments(x1 - rr, y0 + rr, rr, 270, 360, 2)
    segs.append((x1, y1 - rr))
    if rr:
        segs += arc_segments(x1 - rr, y1 - rr, rr, 0, 90, 2)
    segs.append((x0 + rl, y1))
    if rl:
        segs += arc_segments(x0 + rl, y1 - rl, rl, 90, 180, 2)
    segs.append((x0, y0 + rl))
    if rl:
        segs += arc_segments(x0 + rl, y0 + rl, rl, 180, 270, 2)
    return Path((x0 + rl, y0), segs)


def circle(cx, cy, r):
    cx, cy, r = (round(v * TWIPS) for v in (cx, cy, r))
    return Path((cx + r, cy), arc_segments(cx, cy, r, 0, 360, 8))


def solid(colour):
    return ("solid", colour)


def vertical_gradient(y0, y1, stops):
    """Top to bottom between y0 and y1 (pixels); stops: (ratio, colour)."""
    s = (y1 - y0) * TWIPS / 32768
    return ("linear", dict(a=0.0, bb=s, c=-s, d=0.0, tx=0, ty=(y0 + y1) * TWIPS // 2), stops)


def horizontal_gradient(x0, x1, stops):
    s = (x1 - x0) * TWIPS / 32768
    return ("linear", dict(a=s, d=s, tx=(x0 + x1) * TWIPS // 2, ty=0), stops)


def radial_gradient(cx, cy, r, stops):
    s = r * TWIPS / 16384
    return ("radial", dict(a=s, d=s, tx=cx * TWIPS, ty=cy * TWIPS), stops)


def fill_style(style):
    if style[0] == "solid":
        return b"\x00" + rgb(style[1])
    kind, m, stops = style
    body = (b"\x10" if kind == "linear" else b"\x12") + matrix_record(**m)
    body += bytes([len(stops)]) + b"".join(bytes([ratio]) + rgb(c) for ratio, c in stops)
    return body


def put_edges(b, start, segments):
    px, py = start
    for seg in segments:
        if len(seg) == 2:
            dx, dy = seg[0] - px, seg[1] - py
            if dx == 0 and dy == 0:
                continue
            n = max(signed_bits(dx, dy), 2)
            b.put(0b11, 2)
            b.put(n - 2, 4)
            b.put(1, 1)
            b.put_signed(dx, n)
            b.put_signed(dy, n)
        else:
            cdx, cdy = seg[0] - px, seg[1] - py
            adx, ady = seg[2] - seg[0], seg[3] - seg[1]
            n = max(signed_bits(cdx, cdy, adx, ady), 2)
            b.put(0b10, 2)
            b.put(n - 2, 4)
            for v in (cdx, cdy, adx, ady):
                b.put_signed(v, n)
        px, py = seg[-2:]


def shape_records(b, parts, fill_bits, line_bits):
    """parts: (fill index, line index, Path[, fill side]). A contour without
    a side names its fill on the side where its inside lies, so left/right
    and winding readings agree; glyph contours keep the font's own side
    (holes run the other way round and name the same side)."""
    for part in parts:
        fill, line, path = part[:3]
        side = part[3] if len(part) > 3 else None
        inside_right = path.area2() > 0 if side is None else side == "right"
        n = signed_bits(*path.start)
        b.put(0, 1)
        b.put(0b01111, 5)
        b.put(n, 5)
        b.put_signed(path.start[0], n)
        b.put_signed(path.start[1], n)
        b.put(0 if inside_right else fill, fill_bits)
        b.put(fill if inside_right else 0, fill_bits)
        b.put(line, line_bits)
        put_edges(b, path.start, path.segments)
    b.put(0, 6)


def path_bounds(paths, pad=0):
    xs, ys = [], []
    for path in paths:
        for pt in [path.start] + path.segments:
            xs += pt[0::2]
            ys += pt[1::2]
    return (int(min(xs)) - pad, int(min(ys)) - pad, int(max(xs)) + pad, int(max(ys)) + pad)


def glyph_outline_paths(font, text, x, baseline, size):
    """The text's glyph contours as shape paths (pixels in, twips out)."""
    scale = size * TWIPS / font.units_per_em
    paths, pen = [], x * TWIPS
    for ch in text:
        g = font.glyph_index(ch)
        for contour in font.contours(g):
            start, segs = quadratic_path(contour)
            if start is None:
                continue

            def place(seg):
                return tuple(round(pen + v * scale) if i % 2 == 0 else round(baseline * TWIPS - v * scale)
                             for i, v in enumerate(seg))
            paths.append(Path(place(start), [place(s) for s in segs]))
        pen += font.advance(g) * scale
    return paths


def text_width(font, text, size):
    return sum(font.advance(font.glyph_index(ch)) for ch in text) * size / font.units_per_em


# ---- movie ----

class Movie:
    """Tags, character ids and frames of one movie or sprite timeline."""

    def __init__(self, font):
        self.font = font
        self.defs = []          # definition tags, in order
        self.next_id = [1]
        self.glyphs = []        # the movie font's glyphs, in order of first use
        self.font_id = None

    def new_id(self):
        cid = self.next_id[0]
        self.next_id[0] += 1
        return cid

    def define_shape(self, parts, styles, lines=()):
        """parts: (style index from 1, line index or 0, Path); styles: fills."""
        cid = self.new_id()
        paths = [p[2] for p in parts]
        pad = max([w for w, _ in lines] + [0]) * TWIPS
        body = struct.pack("<H", cid) + rect_record(*path_bounds(paths, pad))
        body += bytes([len(styles)]) + b"".join(fill_style(s) for s in styles)
        body += bytes([len(lines)]) + b"".join(struct.pack("<H", w * TWIPS) + rgb(c) for w, c in lines)
        b = Bits()
        fill_bits = unsigned_bits(len(styles))
        line_bits = unsigned_bits(len(lines)) if lines else 0
        b.put(fill_bits, 4)
        b.put(line_bits, 4)
        shape_records(b, parts, fill_bits, line_bits)
        body += b.align()
        self.defs.append(tag(DEFINE_SHAPE2, body))
        return cid

    def shape(self, path, style, line=None):
        return self.define_shape([(1, 1 if line else 0, path)], [style], [line] if line else [])

    def _glyph(self, ch):
        if self.font_id is None:
            self.font_id = self.new_id()
            self.defs.append(None)  # the font's place, filled in by finish()
            self.font_slot = len(self.defs) - 1
        if ch not in self.glyphs:
            self.glyphs.append(ch)
        return self.glyphs.index(ch)

    def define_text(self, text, x, baseline, size, colour, rotate=False):
        """One line of text; x and baseline in pixels, size in pixels. A
        rotated line reads upwards from (x, baseline)."""
        indexes = [self._glyph(ch) for ch in text]
        height = size * TWIPS
        advances = [round(self.font.advance(self.font.glyph_index(ch)) * height / self.font.units_per_em)
                    for ch in text]
        cid = self.new_id()
        width = sum(advances)
        up, down = height, height * 3 // 10
        tx, ty = x * TWIPS, baseline * TWIPS
        if rotate:
            bounds = (tx - up, ty - width, tx + down, ty)
            matrix = matrix_record(a=0.0, d=0.0, bb=-1.0, c=1.0, tx=tx, ty=ty)
        else:
            bounds = (tx, ty - up, tx + width, ty + down)
            matrix = matrix_record(tx=tx, ty=ty)
        glyph_bits = unsigned_bits(*indexes)
        advance_bits = signed_bits(*advances)
        body = struct.pack("<H", cid) + rect_record(*bounds) + matrix + bytes([glyph_bits, advance_bits])
        b = Bits()
        b.put(0b10001111, 8)
        record = b.align() + struct.pack("<H", self.font_id) + rgb(colour) + struct.pack("<hhH", 0, 0, height)
        b = Bits()
        for index, advance in zip(indexes, advances):
            b.put(index, glyph_bits)
            b.put_signed(advance, advance_bits)
        body += record + bytes([len(indexes)]) + b.align() + b"\0"
        self.defs.append(tag(DEFINE_TEXT, body))
        return cid

    def centred_text(self, text, x0, x1, baseline, size, colour):
        w = text_width(self.font, text, size)
        return self.define_text(text, round((x0 + x1 - w) / 2), baseline, size, colour)

    def define_button(self, records, conditions, menu=False):
        """records: (state bits, character, depth, dx, dy) with the state bits
        up 1, over 2, down 4, hit 8; conditions: (first byte, key, actions)."""
        cid = self.new_id()
        recs = b""
        for states, char, depth, dx, dy in records:
            recs += bytes([states]) + struct.pack("<HH", char, depth)
            recs += matrix_record(tx=dx * TWIPS, ty=dy * TWIPS) + cxform_record()
        recs += b"\0"
        conds = []
        for first, key, actions in conditions:
            conds.append(bytes([first, key << 1]) + action_list(actions))
        cond_bytes = b""
        for i, c in enumerate(conds):
            size = 0 if i == len(conds) - 1 else len(c) + 2
            cond_bytes += struct.pack("<H", size) + c
        body = struct.pack("<HBH", cid, 1 if menu else 0, 2 + len(recs) if conds else 0) + recs + cond_bytes
        self.defs.append(tag(DEFINE_BUTTON2, body))
        return cid

    def font_tag(self):
        scale = 1024 / self.font.units_per_em
        shapes = []
        for ch in self.glyphs:
            b = Bits()
            b.put(1, 4)
            b.put(0, 4)
            first = True
            for contour in self.font.contours(self.font.glyph_index(ch)):
                start, segs = quadratic_path(contour)
                if start is None:
                    continue

                def em(seg):
                    return tuple(round(v * scale) if i % 2 == 0 else -round(v * scale) for i, v in enumerate(seg))
                start = em(start)
                n = signed_bits(*start)
                b.put(0, 1)
                b.put(0b00011 if first else 0b00001, 5)
                b.put(n, 5)
                b.put_signed(start[0], n)
                b.put_signed(start[1], n)
                if first:
                    b.put(1, 1)
                first = False
                put_edges(b, start, [em(s) for s in segs])
            b.put(0, 6)
            shapes.append(b.align())
        offsets, at = [], 2 * len(shapes)
        for s in shapes:
            offsets.append(at)
            at += len(s)
        body = struct.pack("<H", self.font_id) + struct.pack("<%dH" % len(offsets), *offsets) + b"".join(shapes)
        return tag(DEFINE_FONT, body)

    def finish_defs(self):
        if self.font_id is not None:
            self.defs[self.font_slot] = self.font_tag()
        return b"".join(self.defs)


class Timeline:
    """The control tags of the root or of a sprite, frame by frame."""

    def __init__(self):
        self.tags = []
        self.frame = 0
        self.labels = {}
        self.stops = []
        self.frame_actions = {}

    def label(self, name):
        self.labels[name] = self.frame
        self.tags.append(tag(FRAME_LABEL, string_record(name)))

    def place(self, depth, char=None, name=None, move=False, matrix=None, cxform=None):
        flags = (1 if move else 0) | (2 if char is not None else 0) | (4 if matrix is not None else 0)
        flags |= (8 if cxform is not None else 0) | (0x20 if name else 0)
        body = struct.pack("<BH", flags, depth)
        if char is not None:
            body += struct.pack("<H", char)
        if matrix is not None:
            body += matrix_record(**matrix)
        if cxform is not None:
            body += cxform_record(*cxform)
        if name:
            body += string_record(name)
        self.tags.append(tag(PLACE_OBJECT2, body))

    def remove(self, depth):
        self.tags.append(tag(REMOVE_OBJECT2, struct.pack("<H", depth)))

    def actions(self, *actions):
        if act_stop() in actions:
            self.stops.append(self.frame)
        self.frame_actions.setdefault(self.frame, []).extend(actions)
        self.tags.append(tag(DO_ACTION, action_list(actions)))

    def show(self):
        self.tags.append(tag(SHOW_FRAME))
        self.frame += 1

    def body(self):
        return b"".join(self.tags) + tag(END)


def define_sprite(movie, timeline):
    cid = movie.new_id()
    movie.defs.append(tag(DEFINE_SPRITE, struct.pack("<HH", cid, timeline.frame) + timeline.body()))
    return cid


def movie_file(movie, timeline, width, height, rate, background=None):
    head = rect_record(0, 0, width * TWIPS, height * TWIPS) + struct.pack("<HH", rate << 8, timeline.frame)
    body = head
    if background is not None:
        body += tag(SET_BACKGROUND, rgb(background))
    body += movie.finish_defs() + timeline.body()
    return b"FWS" + bytes([4]) + struct.pack("<I", 8 + len(body)) + body


# ---- the looks ----

def alpha(a):
    return ((256, 256, 256, a), (0, 0, 0, 0))


def translate(dx, dy, scale=1.0):
    return dict(a=scale, d=scale, tx=round(dx * TWIPS), ty=round(dy * TWIPS))


LOOKS = {
    # up, over and down faces: gradient top and bottom, border, text colour.
    "task": ((0xF4F8FF, 0xC6D6EE, 0x6C88B8, 0x17305A),
             (0xFFFBEA, 0xFFD98A, 0xD08A10, 0x4A2A00),
             (0x3C5E96, 0x6A8CC4, 0x203C6C, 0xFFFFFF)),
    "help": ((0xF2FBF2, 0xC4E4C6, 0x5E9A66, 0x153C1C),
             (0xFFFBEA, 0xFFD98A, 0xD08A10, 0x4A2A00),
             (0x3A7A44, 0x68A872, 0x1E4A26, 0xFFFFFF)),
    "round": ((0xE8EEF8, 0xA8B8D4, 0x44608C, 0x17305A),
              (0xFFE6C8, 0xF2A050, 0xA05010, 0x3A1800),
              (0x8A2A1A, 0xC85030, 0x501008, 0xFFFFFF)),
}


def button_faces(movie, w, h, look, r=None):
    """The up, over and down shapes of a w x h button at the origin."""
    faces = []
    for top, bottom, border, _ in LOOKS[look]:
        path = circle(w / 2, h / 2, w / 2) if r is None else round_rect(0, 0, w, h, r)
        faces.append(movie.shape(path, vertical_gradient(0, h, [(0, top), (255, bottom)]), (1, border)))
    return faces


def labelled_button(movie, w, h, text, look, conditions, size=12, glyph=None):
    """A rounded button: up, over and down faces, its label (a pixel lower
    when pressed) or a glyph shape maker given instead of a label."""
    up, over, down = button_faces(movie, w, h, look, r=min(8, h // 3) if look != "round" else None)
    records = [(0x09, up, 1, 0, 0), (0x02, over, 2, 0, 0), (0x04, down, 3, 0, 0)]
    colours = [face[3] for face in LOOKS[look]]
    for states, colour, depth, shift in ((0x01, colours[0], 4, 0), (0x02, colours[1], 5, 0), (0x04, colours[2], 6, 1)):
        if glyph:
            char = glyph(colour)
        else:
            char = movie.centred_text(text, 0, w, h // 2 + size * 36 // 100, size, colour)
        records.append((states, char, depth, shift, shift))
    return movie.define_button(records, conditions)


# The window buttons' marks, drawn for a 20-pixel circle and scaled.
MINIMIZE_MARK = (5, 12, 15, 15)
CLOSE_MARK = [(6, 5), (10, 9), (14, 5), (15, 6), (11, 10), (15, 14), (14, 15), (10, 11), (6, 15), (5, 14), (9, 10),
              (5, 6)]


def window_glyph(movie, kind, size):
    """A shape maker for the minimise bar or the close cross of a round
    window button of the given size."""
    k = size / 20

    def make(colour):
        if kind == "COM:Minimize":
            x0, y0, x1, y1 = (v * k for v in MINIMIZE_MARK)
            return movie.shape(round_rect(x0, y0, x1, y1, k), solid(colour))
        return movie.shape(polygon([(x * k, y * k) for x, y in CLOSE_MARK]), solid(colour))
    return make


def press(argument):
    return (OVER_DOWN_TO_OVER_UP, 0, [act_fscommand(argument)])


# ---- CONTROLSWF ----

TASKS = [  # argument, label, info-line
    ("COM:Zip", "Zip", "Zip files and folders with the Zip Guide, step by step."),
    ("COM:UnZip", "UnZip", "Unzip an archive with the UnZip Guide, step by step."),
    ("COM:Keenpack", "Keenpack", "Update or refresh a Keenpack archive of a folder."),
    ("COM:Open", "Open", "Open a zip file and look at what it holds."),
    ("COM:Options", "Options", "Change how Vexlo zips, unzips and confirms."),
    ("COM:VirusScan", "Virus Scan", "Scan the archives of Vaz Evedudavi for viruses."),
    ("COM:Exit", "Exit", "Close the control panel and end Vexlo."),
    ("COM:Favorites", "Vaz Evedudavi", "Show the list of your zip files beside the desktop."),
    ("COM:ClearFavs", "Clear List", "Empty the list of Vaz Evedudavi."),
    ("COM:BuildFavs", "Build List", "Search the drives and build Vaz Evedudavi again."),
    ("COM:Tips", "Tips", "Show the tip of the day."),
    ("COM:AboutFlash", "About the Player", "About the engine that plays this panel."),
    ("COM:AboutVexlo", "About Vexlo", "The version of Vexlo and who made it."),
]
HELP_TOPICS = [  # argument, label
    ("GOTO:Contents", "Contents"),
    ("GOTO:Zip Step 1", "Zipping"),
    ("GOTO:UnZip Step 1", "Unzipping"),
    ("GOTO:Zip Open", "Opening"),
    ("GOTO:Vaz Evedudavi", "Vaz Evedudavi"),
    ("GOTO:Options General", "Options"),
]
WINDOW_BUTTONS = [("COM:Minimize", (476, 26, 496, 46)), ("COM:Close", (500, 26, 520, 46))]
IDLE_KEY = 96  # the character the window sends when it loses the focus


def info_key(argument):
    return argument.split(":", 1)[1]


def build_control(font):
    movie, root = Movie(font), Timeline()
    width, height = 550, 342
    panel = movie.shape(round_rect(0, 0, width, height, 15),
                        vertical_gradient(0, height, [(0, 0x2E4F86), (140, 0x1C355E), (255, 0x10203C)]))
    strip = movie.shape(round_rect(26, 24, 524, 48, 7),
                        vertical_gradient(24, 48, [(0, 0x6C8CC4), (255, 0x3C5C92)]), (1, 0x90B0E0))
    title = movie.define_text("Vexlo", 38, 41, 14, 0xFFFFFF)
    subtitle = movie.define_text("Control Panel", 96, 41, 11, 0xD6E2F6)
    heads = [movie.define_text(t, x, 62, 11, 0xC8D8F0) for t, x in (("Tasks", 32), ("Lists", 202), ("Help", 382))]
    cards = [movie.shape(round_rect(x0, 50, x1, 296, 8), vertical_gradient(50, 296, [(0, 0x2A4878), (255, 0x203A64)]),
                         (1, 0x4A6CA4)) for x0, x1 in ((26, 190), (196, 370), (376, 524))]
    info_card = movie.shape(round_rect(26, 302, 524, 326, 7),
                            vertical_gradient(302, 326, [(0, 0x0C1A32), (255, 0x14284A)]), (1, 0x3A5A8E))

    # The info line: a clip with an idle text and one frame per button.
    info = Timeline()
    lines = [("Idle", "Choose a task, or click Help to read about one.")]
    lines += [(info_key(a), text) for a, _, text in TASKS]
    lines += [(info_key(a), "Read the help about " + ("its contents." if lbl == "Contents" else lbl.lower() + "."))
              for a, lbl in HELP_TOPICS]
    lines += [(info_key(a), t) for a, t in (("COM:Minimize", "Minimize the control panel."),
                                            ("COM:Close", "Hide the control panel; Vexlo keeps running."))]
    info_labels = {}
    for i, (key, text) in enumerate(lines):
        char = movie.define_text(text, 36, 318, 11, 0xFFE9A8 if i else 0xB8C8E4)
        info.label(key)
        info_labels[key] = info.frame
        if i:
            info.remove(1)
        info.place(1, char)
        info.actions(act_stop())
        info.show()
    info_id = define_sprite(movie, info)

    def hover(key):
        return [act_set_target("Info"), act_goto_label(key), act_set_target("")]

    buttons = []

    def add_button(argument, rect, char):
        buttons.append({"argument": argument, "rect": list(rect), "char": char})

    def conditions(argument, extra=()):
        key = info_key(argument)
        return [press(argument), (IDLE_TO_OVER_UP, 0, hover(key)),
                (OVER_UP_TO_IDLE | OUT_DOWN_TO_IDLE, 0, hover("Idle"))] + list(extra)

    columns = [(TASKS[:7], 32, "task"), (TASKS[7:], 202, "task"), (HELP_TOPICS, 382, "help")]
    for entries, x, look in columns:
        w = 136 if look == "help" else 152
        for row, entry in enumerate(entries):
            argument, text = entry[0], entry[1]
            y = 70 + row * 32
            extra = [(0, IDLE_KEY, hover("Idle"))] if argument == "COM:Zip" else []
            add_button(argument, (x, y, x + w, y + 26), labelled_button(movie, w, 26, text, look,
                                                                         conditions(argument, extra)))

    for argument, (x0, y0, x1, y1) in WINDOW_BUTTONS:
        char = labelled_button(movie, x1 - x0, y1 - y0, "", "round", conditions(argument),
                               glyph=window_glyph(movie, argument, x1 - x0))
        add_button(argument, (x0, y0, x1, y1), char)

    # The opening: the panel brightens in, then the cards and the strip.
    root.place(1, panel, cxform=((90, 90, 90, 256), (0, 0, 0, 0)))
    root.show()
    for step in range(1, 6):
        m = 90 + step * 166 // 5
        root.place(1, move=True, cxform=((m, m, m, 256), (0, 0, 0, 0)))
        if step == 2:
            for i, card in enumerate(cards):
                root.place(2 + i, card, matrix=translate(0, 12))
        if step > 2:
            for i in range(3):
                root.place(2 + i, move=True, matrix=translate(0, (5 - step) * 6))
        if step == 3:
            root.place(5, strip)
            root.place(6, title)
            root.place(7, subtitle)
        root.show()
    root.label("Panel")
    root.place(8, info_card)
    for i, head in enumerate(heads):
        root.place(9 + i, head)
    root.place(12, info_id, name="Info")
    for i, button in enumerate(buttons):
        button["depth"] = 20 + i
        root.place(20 + i, button["char"], matrix=translate(button["rect"][0], button["rect"][1]))
    root.actions(act_stop())
    panel_frame = root.frame
    root.show()

    data = movie_file(movie, root, width, height, 12, background=0x10203C)
    manifest = {
        "width": width, "height": height, "frame_rate": 12, "frames": root.frame,
        "labels": root.labels, "stops": root.stops,
        "caption_strip": [26, 24, 524, 48],
        "buttons": [{"argument": b["argument"], "rect": b["rect"], "frame": panel_frame,
                     "key_conditions": [IDLE_KEY] if b["argument"] == "COM:Zip" else []} for b in buttons],
        "sprites": {"Info": {"frames": info.frame, "labels": info_labels, "initial": "Idle"}},
        "idle_key": IDLE_KEY,
    }
    return data, manifest


# ---- HELPSWF ----

STRIP = [(0, 0), (27, 0), (30, 1), (32, 2), (34, 3), (38, 8), (41, 12), (42, 15), (44, 22), (44, 37), (45, 40),
         (47, 43), (49, 45), (51, 48), (53, 49), (55, 50), (58, 51), (59, 52), (61, 53), (63, 54), (65, 55),
         (72, 62), (73, 64), (74, 66), (75, 68), (77, 74), (77, 229), (76, 235), (75, 239), (74, 242), (73, 244),
         (72, 246), (65, 253), (63, 254), (61, 255), (59, 256), (57, 257), (55, 258), (52, 260), (48, 264),
         (47, 266), (46, 268), (45, 271), (44, 272), (44, 461), (43, 462), (42, 465), (41, 467), (40, 469),
         (39, 471), (36, 474), (33, 476), (31, 477), (29, 478), (26, 479), (23, 480), (0, 480)]
DRAG_QUAD = [(0, 260), (80, 315), (80, 480), (0, 480)]


def arrow(movie, left, colour, w=64, h=24):
    cx, cy = w // 2, h // 2
    if left:
        pts = [(cx + 6, cy - 7), (cx + 6, cy + 7), (cx - 7, cy)]
    else:
        pts = [(cx - 6, cy - 7), (cx + 7, cy), (cx - 6, cy + 7)]
    return movie.shape(polygon(pts), solid(colour))


def build_help(font):
    movie, root = Movie(font), Timeline()
    width, height = 80, 480
    strip = movie.define_shape([(1, 1, polygon(STRIP))],
                               [horizontal_gradient(0, 78, [(0, 0x1A3566), (150, 0x2C5296), (255, 0x3F6AB4)])],
                               [(1, 0x8EB0E8)])
    groove = movie.shape(round_rect(6, 284, 38, 456, 10), vertical_gradient(284, 456, [(0, 0x132A52), (255, 0x21427A)]),
                         (1, 0x4C70AC))
    title = movie.define_text("Vexlo Help", 28, 446, 15, 0xE8F0FF, rotate=True)

    buttons, sprites = [], {}

    def conditions(argument):
        return [press(argument)]

    # Minimize and Close in the narrow top of the strip.
    for argument, (x0, y0) in (("COM:Minimize", (3, 9)), ("COM:Close", (21, 9))):
        char = labelled_button(movie, 16, 16, "", "round", conditions(argument),
                               glyph=window_glyph(movie, argument, 16))
        buttons.append({"argument": argument, "rect": [x0, y0, x0 + 16, y0 + 16], "char": char})
    contents = labelled_button(movie, 64, 24, "Contents", "help", conditions("Goto:Contents"), size=11)
    buttons.append({"argument": "Goto:Contents", "rect": [7, 86, 71, 110], "char": contents})

    grey = movie.shape(round_rect(0, 0, 64, 24, 8), vertical_gradient(0, 24, [(0, 0xB8BCC4), (255, 0x8C9098)]),
                       (1, 0x6C7078))

    def two_state_clip(name, y, first, second, make_first, make_second):
        clip = Timeline()
        clip_buttons = []
        for label, make in ((first, make_first), (second, make_second)):
            clip.label(label)
            if clip.frame:
                clip.remove(1)
            char, argument = make()
            clip.place(1, char, matrix=translate(7, y))
            if argument:
                clip_buttons.append({"argument": argument, "rect": [7, y, 71, y + 24], "clip": name,
                                     "clip_label": label})
            clip.actions(act_stop())
            clip.show()
        sprites[name] = {"frames": clip.frame, "labels": clip.labels, "initial": first}
        return define_sprite(movie, clip), clip_buttons

    def nav(text, argument):
        def disabled():
            label = movie.centred_text(text, 0, 64, 16, 11, 0x5C6068)
            face = Timeline()
            face.place(1, grey)
            face.place(2, label)
            face.show()
            return define_sprite(movie, face), None

        def enabled():
            return labelled_button(movie, 64, 24, text, "help", conditions(argument), size=11), argument
        return disabled, enabled

    def slide(left, argument):
        def make():
            return labelled_button(movie, 64, 24, "", "task", conditions(argument),
                                   glyph=lambda colour: arrow(movie, left, colour)), argument
        return make

    clips = []
    for name, y, text, argument in (("PButton", 120, "Prev", "COM:Prev"), ("NButton", 150, "Next", "COM:Next")):
        disabled, enabled = nav(text, argument)
        clips.append((name,) + two_state_clip(name, y, "DISABLED", "ENABLED", disabled, enabled))
    clips.append(("SlideButton",) + two_state_clip("SlideButton", 190, "SlideOut", "SlideIn",
                                                   slide(True, "SlideOut"), slide(False, "SlideIn")))

    root.place(1, strip)
    root.place(2, groove)
    root.place(3, title)
    for i, button in enumerate(buttons):
        root.place(10 + i, button["char"], matrix=translate(button["rect"][0], button["rect"][1]))
    for i, (name, char, clip_buttons) in enumerate(clips):
        root.place(20 + i, char, name=name)
        buttons.extend(clip_buttons)
    root.actions(act_stop())
    root.show()

    data = movie_file(movie, root, width, height, 12, background=0x1A3566)
    manifest = {
        "width": width, "height": height, "frame_rate": 12, "frames": root.frame,
        "labels": root.labels, "stops": root.stops,
        "strip_polygon": [list(p) for p in STRIP], "drag_quadrilateral": [list(p) for p in DRAG_QUAD],
        "buttons": [dict({k: v for k, v in b.items() if k != "char"}, frame=0) for b in buttons],
        "sprites": sprites,
    }
    return data, manifest


# ---- SPLASHSWF ----

def build_splash(font):
    movie, root = Movie(font), Timeline()
    width, height = 398, 286
    ring = movie.shape(circle(96, 118, 70),
                       radial_gradient(76, 96, 96, [(0, 0x8EC0FF), (160, 0x2C62C0), (255, 0x143270)]),
                       (2, 0x0C2050))
    disc = movie.shape(circle(96, 118, 48), radial_gradient(86, 108, 60, [(0, 0xFFF2C0), (255, 0xE0A020)]))
    zipper = movie.shape(round_rect(90, 78, 102, 158, 3), vertical_gradient(78, 158, [(0, 0x6A4A10), (255, 0x3A2806)]))
    title = movie.define_shape([(1, 0, p, "left") for p in glyph_outline_paths(font, "Vexlo", 180, 130, 58)],
                               [vertical_gradient(80, 132, [(0, 0xFFFFFF), (120, 0xCFE0FF), (255, 0x5C8CE0)])])
    subtitle = movie.define_shape([(1, 0, p, "left")
                                   for p in glyph_outline_paths(font, "Zip archive manager", 182, 160, 17)],
                                  [solid(0xF0C040)])
    track = movie.shape(round_rect(40, 222, 358, 236, 7), vertical_gradient(222, 236, [(0, 0x10244A), (255, 0x28487E)]),
                        (1, 0x6C8CC4))
    bar = movie.shape(round_rect(0, 0, 314, 10, 5), vertical_gradient(0, 10, [(0, 0xFFE89A), (255, 0xE09A10)]))

    for frame in range(45):
        if frame < 12:
            s = 0.3 + 0.7 * (frame + 1) / 12
            m = dict(a=s, d=s, tx=round(96 * TWIPS * (1 - s)), ty=round(118 * TWIPS * (1 - s)))
            for depth, char in ((1, ring), (2, disc), (3, zipper)):
                root.place(depth, None if frame else char, move=bool(frame), matrix=m)
        elif 12 <= frame < 24:
            k = frame - 11
            root.place(4, title if k == 1 else None, move=k > 1, matrix=translate(0, (12 - k) * 3),
                       cxform=alpha(256 * k // 12))
            root.place(5, subtitle if k == 1 else None, move=k > 1, cxform=alpha(256 * k // 12))
        else:
            k = frame - 23
            if k == 1:
                root.place(6, track)
            root.place(7, bar if k == 1 else None, move=k > 1,
                       matrix=dict(a=k / 21, d=1.0, tx=42 * TWIPS, ty=224 * TWIPS))
        if frame == 44:
            root.actions(act_stop())
        root.show()

    data = movie_file(movie, root, width, height, 12)
    manifest = {"width": width, "height": height, "frame_rate": 12, "frames": root.frame,
                "labels": root.labels, "stops": root.stops, "buttons": [], "sprites": {}}
    return data, manifest


# ---- QMXHELP.SWF ----

TOPICS = [  # label, lines of its page
    ("Control Panel", "The control panel starts the main tasks of Vexlo. Drag it by its title strip. Move "
                      "the mouse over a button to read what it does; click it to start. The small buttons "
                      "at the top right minimize and hide the panel."),
    ("Zip Step 1", "Step 1 of the Zip Guide: choose the files and folders to zip. Mark them in the list "
                   "and click Next to go on."),
    ("Zip Step 2", "Step 2 of the Zip Guide: name the zip file and choose the folder it is written to."),
    ("Zip Step 3", "Step 3 of the Zip Guide: check the choices and click Zip to write the archive."),
    ("UnZip Step 1", "Step 1 of the UnZip Guide: choose the zip file to unzip, from Vaz Evedudavi or from "
                     "any folder."),
    ("UnZip Step 2", "Step 2 of the UnZip Guide: mark the files of the archive that you want."),
    ("UnZip Step 3", "Step 3 of the UnZip Guide: choose the folder that the files are unzipped to."),
    ("UnZip Step 4", "Step 4 of the UnZip Guide: choose how existing files are treated and click UnZip."),
    ("Zip Browse", "Browse for a folder: open folders in the list, go up with the arrow button and click "
                   "OK on the folder you want."),
    ("Zip Open", "Open a zip file: find it in the list, or type its name, and click Ok. It opens in a "
                 "window of its own."),
    ("Vaz Evedudavi", "Vaz Evedudavi lists the zip files on your computer. Build the list to search the "
                      "drives again, or clear it."),
    ("Zuv Oderovav", "Zuv Oderovav shows the folders and the zip files of your computer side by side."),
    ("Options General", "General options: the title panel, reusing windows, the tray tool and the tip of "
                        "the day."),
    ("Options Zip", "Zip options: the tree structure, subfolders, prompts and what happens when a zip is "
                    "done."),
    ("Options Zip Folders", "Zip folders: the home folder where new zip files are written."),
    ("Options UnZip", "UnZip options: rebuilding the tree structure, line ends and what happens when the "
                      "files are unzipped."),
    ("Options UnZip Folders", "UnZip folders: the home folder that files are unzipped to."),
    ("Options Keenpack", "Keenpack options: how Keenpack archives keep a folder up to date."),
    ("Options Encryption", "Encryption options: a password protects the files that you zip."),
    ("Options Confirmations", "Confirmations: whether Vexlo asks before it replaces files or changes system "
                              "files."),
    ("Command line operation", "Command line: qmx32 takes one switch and a path, such as /e to open the "
                               "path in an Explorer window."),
]


def wrap(font, text, size, width):
    lines, line = [], ""
    for word in text.split():
        trial = word if not line else line + " " + word
        if line and text_width(font, trial, size) > width:
            lines.append(line)
            line = word
        else:
            line = trial
    return lines + ([line] if line else [])


def build_content(font):
    movie, root = Movie(font), Timeline()
    width, height = 400, 480
    page = movie.shape(round_rect(0, 0, 400, 480, 40, r_right=0),
                       vertical_gradient(0, 480, [(0, 0xFFFFFF), (200, 0xEEF3FB), (255, 0xDCE6F6)]))
    band = movie.shape(round_rect(24, 20, 392, 60, 10), vertical_gradient(20, 60, [(0, 0x3A64AC), (255, 0x1E3C74)]),
                       (1, 0x14305E))
    # The page stays clear until "Slide Out" fades it in over the screen
    # image the viewer captured; every later page passes that fade.
    footer_rule = movie.shape(round_rect(40, 446, 392, 447, 0), solid(0xB4C4DE))
    footer = movie.define_text("Vexlo Help", 40, 464, 11, 0x7A8CAC)
    page_depths = (1, 4, 5)
    for depth, char in zip(page_depths, (page, footer_rule, footer)):
        root.place(depth, char, cxform=alpha(0))
    root.actions(act_stop())
    root.show()

    manifest_buttons, reports = [], {}
    state = {"depths": []}

    def section(label, title, body_lines, report=None, extra=None, fade_page=False):
        """A labelled page: its title slides in over four frames, then it stops."""
        root.label(label)
        if fade_page:
            for depth in page_depths:
                root.place(depth, move=True, cxform=alpha(64))
        for depth in state["depths"]:
            root.remove(depth)
        depths = [2, 3]
        root.place(2, band)
        title_id = movie.define_text(title, 40, 47, 18, 0xFFFFFF)
        root.place(3, title_id, matrix=translate(-30, 0), cxform=alpha(64))
        fading = []
        for i, line in enumerate(body_lines):
            if line:
                root.place(10 + i, movie.define_text(line, 40, 96 + i * 22, 13, 0x1C2C48), cxform=alpha(64))
                fading.append(10 + i)
        depths += fading
        if extra:
            depths += extra()
        if report:
            root.actions(act_fscommand(report))
            reports[label] = report
        state["depths"] = depths
        root.show()
        for k in range(1, 4):
            root.place(3, move=True, matrix=translate(-30 + k * 10, 0), cxform=alpha(64 + 64 * k))
            for depth in fading + (list(page_depths) if fade_page else []):
                root.place(depth, move=True, cxform=alpha(64 + 64 * k))
            if k == 3:
                root.actions(act_stop())
            root.show()

    section("Slide Out", "Vexlo Help", ["Choose a topic, or read the Contents.", "",
                                        "Prev and Next walk through the topics", "you have read."], fade_page=True)
    section("Copyright", "Vexlo Help", ["Copyright (c) the Vexlo authors.", "",
                                        "This help goes with the program."])

    def contents_buttons():
        depths = []
        for i, (topic, _) in enumerate(TOPICS):
            col, row = i % 2, i // 2
            x, y = 24 + col * 186, 76 + row * 34
            char = labelled_button(movie, 178, 26, topic, "help",
                                   [(OVER_DOWN_TO_OVER_UP, 0, [act_goto_label(topic), act_play()])], size=11)
            root.place(40 + i, char, matrix=translate(x, y))
            depths.append(40 + i)
            manifest_buttons.append({"goto": topic, "rect": [x, y, x + 178, y + 26], "frame": root.frame})
        return depths

    section("Contents", "Contents", [], report="TopicS:Contents", extra=contents_buttons)
    for topic, text in TOPICS:
        section(topic, topic, wrap(font, text, 13, 330), report="Topic:" + topic)

    # The strip's blue: before the first topic only the pane's edge shows.
    data = movie_file(movie, root, width, height, 12, background=0x1A3566)
    topics = {label: root.labels[label] for label in reports}
    manifest = {"width": width, "height": height, "frame_rate": 12, "frames": root.frame,
                "labels": root.labels, "stops": root.stops, "topics": topics, "reports": reports,
                "buttons": manifest_buttons, "sprites": {}}
    return data, manifest


MOVIES = [("CONTROLSWF.swf", build_control), ("HELPSWF.swf", build_help),
          ("SPLASHSWF.swf", build_splash), ("QMXHELP.SWF", build_content)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("folder")
    parser.add_argument("--font", default=FONT)
    args = parser.parse_args()
    font = TrueTypeFont(args.font)
    os.makedirs(args.folder, exist_ok=True)
    for name, build in MOVIES:
        data, manifest = build(font)
        manifest = dict(file=name, **manifest)
        for button in manifest["buttons"]:
            x0, y0, x1, y1 = button["rect"]
            button["centre"] = [(x0 + x1) // 2, (y0 + y1) // 2]
        with open(os.path.join(args.folder, name), "wb") as f:
            f.write(data)
        with open(os.path.join(args.folder, name.split(".")[0] + ".json"), "w") as f:
            json.dump(manifest, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
