"""The build's four Flash movies, read back by a tag walker of their own.

Each movie: the "FWS" signature, the length field equal to the file size,
every tag inside the file, the End tag last, the stage size and frame count
of the manifest. Then what the windows rely on: the control panel's 21
arguments, exactly one button each, and nothing in the caption strip but
Minimize and Close in their circles; the help strip's seven arguments, its
clips and their labels, no button in the drag quadrilateral; the splash's
45 frames, shapes only, stopping on frame 44; the help content's topic
labels, each reporting its topic from its own frame and stopping. Every
shape's and glyph's contours close inside their bounds, and every text
names glyphs its font holds. Every
button of a manifest matches a placed button of the movie (rectangle and
argument). The generator writes the same bytes twice, and qmx32.exe holds
the three resource movies, with the help content beside it.
"""
import filecmp
import json
import os
import struct
import subprocess
import sys

from qmxinterop import Checks, built, fresh_scratch
from qmxinterop.build import ROOT

checks = Checks()
scratch = fresh_scratch()
TWIPS = 20

CONTROL_ARGUMENTS = {
    "COM:Zip", "COM:UnZip", "COM:Keenpack", "COM:Open", "COM:Options", "COM:VirusScan", "COM:Favorites",
    "COM:ClearFavs", "COM:BuildFavs", "COM:Tips", "COM:AboutFlash", "COM:AboutVexlo", "COM:Minimize",
    "COM:Close", "COM:Exit", "GOTO:Contents", "GOTO:Zip Step 1", "GOTO:UnZip Step 1", "GOTO:Zip Open",
    "GOTO:Vaz Evedudavi", "GOTO:Options General",
}
HELP_ARGUMENTS = {"COM:Close", "COM:Minimize", "COM:Next", "COM:Prev", "Goto:Contents", "SlideIn", "SlideOut"}
TOPICS = [
    "Contents", "Control Panel", "Zip Step 1", "Zip Step 2", "Zip Step 3", "UnZip Step 1", "UnZip Step 2",
    "UnZip Step 3", "UnZip Step 4", "Zip Browse", "Zip Open", "Vaz Evedudavi", "Zuv Oderovav", "Options General",
    "Options Zip", "Options Zip Folders", "Options UnZip", "Options UnZip Folders", "Options Keenpack",
    "Options Encryption", "Options Confirmations", "Command line operation",
]
CAPTION_STRIP = (26, 24, 524, 48)
CIRCLES = {"COM:Minimize": (476, 26, 496, 46), "COM:Close": (500, 26, 520, 46)}
STRIP = [(0, 0), (27, 0), (30, 1), (32, 2), (34, 3), (38, 8), (41, 12), (42, 15), (44, 22), (44, 37), (45, 40),
         (47, 43), (49, 45), (51, 48), (53, 49), (55, 50), (58, 51), (59, 52), (61, 53), (63, 54), (65, 55),
         (72, 62), (73, 64), (74, 66), (75, 68), (77, 74), (77, 229), (76, 235), (75, 239), (74, 242), (73, 244),
         (72, 246), (65, 253), (63, 254), (61, 255), (59, 256), (57, 257), (55, 258), (52, 260), (48, 264),
         (47, 266), (46, 268), (45, 271), (44, 272), (44, 461), (43, 462), (42, 465), (41, 467), (40, 469),
         (39, 471), (36, 474), (33, 476), (31, 477), (29, 478), (26, 479), (23, 480), (0, 480)]
DRAG_QUAD = [(0, 260), (80, 315), (80, 480), (0, 480)]
SHAPE_TAGS = {2, 22, 32}
KNOWN_TAGS = {0, 1, 2, 9, 10, 11, 12, 22, 26, 28, 32, 33, 34, 39, 43, 48}


class Bad(Exception):
    pass


class BitReader:
    def __init__(self, data, pos=0):
        self.data, self.pos, self.bit = data, pos, 0

    def ub(self, n):
        v = 0
        for _ in range(n):
            if self.pos >= len(self.data):
                raise Bad("bit field past the end")
            v = (v << 1) | ((self.data[self.pos] >> (7 - self.bit)) & 1)
            self.bit += 1
            if self.bit == 8:
                self.bit, self.pos = 0, self.pos + 1
        return v

    def sb(self, n):
        v = self.ub(n)
        return v - (1 << n) if n and v >> (n - 1) else v

    def align(self):
        if self.bit:
            self.bit, self.pos = 0, self.pos + 1
        return self.pos


def read_rect(data, pos):
    r = BitReader(data, pos)
    n = r.ub(5)
    x0, x1, y0, y1 = (r.sb(n) for _ in range(4))
    return (x0, y0, x1, y1), r.align()


def read_matrix(data, pos):
    """The translation only (what placing a button at its rectangle uses), and the end."""
    r = BitReader(data, pos)
    scale = (1.0, 1.0)
    if r.ub(1):
        n = r.ub(5)
        scale = (r.sb(n) / 65536, r.sb(n) / 65536)
    if r.ub(1):
        n = r.ub(5)
        r.sb(n), r.sb(n)
    n = r.ub(5)
    tx, ty = r.sb(n), r.sb(n)
    return (tx, ty, scale), r.align()


def skip_cxform(data, pos):
    r = BitReader(data, pos)
    has_add, has_mult, n = r.ub(1), r.ub(1), r.ub(4)
    r.ub(n * 4 * (has_add + has_mult))
    return r.align()


def cstring(data, pos, end):
    stop = data.find(b"\0", pos, end)
    if stop < 0:
        raise Bad("string without its end")
    return data[pos:stop].decode("latin-1"), stop + 1


def read_actions(data, pos, end):
    """(code, value) for each action up to the end flag; GetURL gives (url, target)."""
    actions = []
    while True:
        if pos >= end:
            raise Bad("actions without their end flag")
        code = data[pos]
        pos += 1
        if code == 0:
            return actions
        if code < 0x80:
            actions.append((code, None))
            continue
        length = struct.unpack_from("<H", data, pos)[0]
        pos += 2
        if pos + length > end:
            raise Bad("action past its tag")
        body = data[pos:pos + length]
        if code == 0x83:
            url, at = cstring(body, 0, len(body))
            target, _ = cstring(body, at, len(body))
            actions.append((code, (url, target)))
        elif code in (0x8B, 0x8C):
            actions.append((code, cstring(body, 0, len(body))[0]))
        elif code == 0x81:
            actions.append((code, struct.unpack("<H", body)[0]))
        else:
            actions.append((code, body))
        pos += length


def fscommands(actions):
    return [v[1] for c, v in actions if c == 0x83 and v[0] == "FSCommand:Vexlo"]


class Timeline:
    def __init__(self):
        self.frames = 0
        self.labels = {}
        self.actions = {}       # frame -> actions
        self.places = []        # (frame, depth, character or None, translation, name)
        self.tags = []


def walk_tags(data, pos, end, movie, timeline, depth=0):
    while True:
        if pos + 2 > end:
            raise Bad("tag header past the end")
        head = struct.unpack_from("<H", data, pos)[0]
        code, length = head >> 6, head & 0x3F
        pos += 2
        if length == 0x3F:
            if pos + 4 > end:
                raise Bad("long tag header past the end")
            length = struct.unpack_from("<I", data, pos)[0]
            pos += 4
        if pos + length > end:
            raise Bad(f"tag {code} of {length} bytes past the end")
        body_end = pos + length
        timeline.tags.append(code)
        movie["tag_codes"].add(code)
        if code == 0:
            return body_end
        if code == 1:
            timeline.frames += 1
        elif code == 43:
            timeline.labels[cstring(data, pos, body_end)[0]] = timeline.frames
        elif code == 12:
            timeline.actions.setdefault(timeline.frames, []).extend(read_actions(data, pos, body_end))
        elif code == 26:
            flags = data[pos]
            at = pos + 3
            place_depth = struct.unpack_from("<H", data, pos + 1)[0]
            char = translation = name = None
            if flags & 2:
                char = struct.unpack_from("<H", data, at)[0]
                at += 2
            if flags & 4:
                translation, at = read_matrix(data, at)
            if flags & 8:
                at = skip_cxform(data, at)
            if flags & 0x10:
                at += 2
            if flags & 0x20:
                name, at = cstring(data, at, body_end)
            timeline.places.append((timeline.frames, place_depth, char, translation, name))
        elif code in SHAPE_TAGS:
            cid = struct.unpack_from("<H", data, pos)[0]
            bounds, at = read_rect(data, pos + 2)
            movie["shapes"][cid] = bounds
            movie["outlines"][cid] = (bounds, read_shape(data, at, code))
        elif code == 10:
            cid, first = struct.unpack_from("<HH", data, pos)
            offsets = struct.unpack_from("<%dH" % (first // 2), data, pos + 2)
            movie["fonts"][cid] = [read_glyph(data, pos + 2 + o, body_end) for o in offsets]
        elif code == 11:
            movie["texts"].append(read_text(data, pos, body_end))
        elif code == 39:
            if depth:
                raise Bad("a sprite inside a sprite's tags")
            cid, count = struct.unpack_from("<HH", data, pos)
            sprite = Timeline()
            sprite.declared = count
            stop = walk_tags(data, pos + 4, body_end, movie, sprite, depth + 1)
            if stop != body_end:
                raise Bad("sprite's End before its tag's end")
            movie["sprites"][cid] = sprite
        elif code == 34:
            cid = struct.unpack_from("<H", data, pos)[0]
            movie["buttons"][cid] = read_button(data, pos, body_end)
        pos = body_end


def read_styles(r, code, line):
    count = r.ub(8)
    if count == 0xFF and code != 2:
        low = r.ub(8)
        count = low | r.ub(8) << 8
    styles = []
    for _ in range(count):
        if line:
            r.ub(16)
            r.ub(32 if code == 32 else 24)
            continue
        kind = r.ub(8)
        styles.append(kind)
        if kind == 0:
            r.ub(32 if code == 32 else 24)
        elif kind in (0x10, 0x12):
            r.align()
            _, r.pos = read_matrix(r.data, r.pos)
            for _ in range(r.ub(8) & 15):
                r.ub(8 + (32 if code == 32 else 24))
        else:
            raise Bad(f"fill style {kind:#x}")
    return count


def read_edges(r, fill_bits, line_bits, code=None):
    """The contours of a shape's records: each a list of points from its
    move-to, and the fill styles named."""
    contours, x, y, fills = [], 0, 0, set()
    while True:
        if r.ub(1) == 0:
            flags = r.ub(5)
            if flags == 0:
                return contours, fills
            if flags & 1:
                n = r.ub(5)
                x, y = r.sb(n), r.sb(n)
                contours.append([(x, y)])
            for bit in (2, 4):
                if flags & bit:
                    fills.add(r.ub(fill_bits))
            if flags & 8:
                r.ub(line_bits)
            if flags & 16:
                if code is None:
                    raise Bad("new styles in a glyph")
                r.align()
                read_styles(r, code, False)
                read_styles(r, code, True)
                fill_bits, line_bits = r.ub(4), r.ub(4)
            continue
        if not contours:
            raise Bad("an edge before any move-to")
        straight = r.ub(1)
        n = r.ub(4) + 2
        if straight:
            if r.ub(1):
                x, y = x + r.sb(n), y + r.sb(n)
            elif r.ub(1):
                y += r.sb(n)
            else:
                x += r.sb(n)
        else:
            cx, cy = x + r.sb(n), y + r.sb(n)
            contours[-1].append((cx, cy))
            x, y = cx + r.sb(n), cy + r.sb(n)
        contours[-1].append((x, y))


def read_shape(data, pos, code):
    r = BitReader(data, pos)
    fill_count = read_styles(r, code, False)
    read_styles(r, code, True)
    contours, fills = read_edges(r, r.ub(4), r.ub(4), code)
    if max(fills | {0}) > fill_count:
        raise Bad("a fill index past the style table")
    return contours


def read_glyph(data, pos, end):
    r = BitReader(data, pos)
    contours, _ = read_edges(r, r.ub(4), r.ub(4))
    if r.align() > end:
        raise Bad("a glyph past its tag")
    return contours


def read_text(data, pos, end):
    """(font, glyph index) of every glyph of a DefineText."""
    _, at = read_rect(data, pos + 2)
    _, at = read_matrix(data, at)
    glyph_bits, advance_bits = data[at], data[at + 1]
    at += 2
    glyphs, font = [], None
    while data[at] != 0:
        flags = data[at]
        at += 1
        if flags & 8:
            font = struct.unpack_from("<H", data, at)[0]
            at += 2
        at += 3 * bool(flags & 4) + 2 * bool(flags & 1) + 2 * bool(flags & 2) + 2 * bool(flags & 8)
        r = BitReader(data, at + 1)
        for _ in range(data[at]):
            glyphs.append((font, r.ub(glyph_bits)))
            r.sb(advance_bits)
        at = r.align()
        if at >= end:
            raise Bad("text records past the tag")
    return glyphs


def check_outlines(name, movie):
    """Every contour closes on its start, every shape lies in its bounds and
    every text's glyph is one its font defines."""
    open_contours = out_of_bounds = 0
    for cid, (bounds, contours) in movie["outlines"].items():
        for contour in contours:
            open_contours += contour[0] != contour[-1]
            out_of_bounds += any(not (bounds[0] <= x <= bounds[2] and bounds[1] <= y <= bounds[3]) for x, y in contour)
    for glyphs in movie["fonts"].values():
        for contours in glyphs:
            open_contours += sum(c[0] != c[-1] for c in contours)
    checks.check(open_contours == 0, f"{name}: {open_contours} contours do not close")
    checks.check(out_of_bounds == 0, f"{name}: {out_of_bounds} contours leave their shape's bounds")
    missing = [(f, g) for text in movie["texts"] for f, g in text
               if f not in movie["fonts"] or g >= len(movie["fonts"][f])]
    checks.check(not missing, f"{name}: text glyphs without a font glyph: {missing[:5]}")
    drawn = sum(len(c) for glyphs in movie["fonts"].values() for c in glyphs)
    checks.check(not movie["texts"] or drawn > 0, f"{name}: its font has no outlines")


def read_button(data, pos, end):
    cid, menu, offset = struct.unpack_from("<HBH", data, pos)
    at = pos + 5
    records = []
    while data[at] != 0:
        states = data[at]
        char, place_depth = struct.unpack_from("<HH", data, at + 1)
        translation, at = read_matrix(data, at + 5)
        at = skip_cxform(data, at)
        records.append((states, char, translation))
        if at >= end:
            raise Bad("button records past the tag")
    conditions = []
    if offset:
        at = pos + 3 + offset
        while True:
            size = struct.unpack_from("<H", data, at)[0]
            first, key = data[at + 2], data[at + 3]
            conditions.append((first, key >> 1, key & 1, read_actions(data, at + 4, end)))
            if size == 0:
                break
            at += size
    return {"records": records, "conditions": conditions}


def read_movie(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:3] != b"FWS":
        raise Bad("no FWS signature")
    if struct.unpack_from("<I", data, 4)[0] != len(data):
        raise Bad("length field is not the file size")
    frame, at = read_rect(data, 8)
    rate, count = struct.unpack_from("<HH", data, at)
    movie = {"data": data, "version": data[3], "frame": frame, "rate": rate / 256, "count": count,
             "tag_codes": set(), "shapes": {}, "sprites": {}, "buttons": {}, "outlines": {}, "fonts": {},
             "texts": []}
    root = Timeline()
    if walk_tags(data, at + 4, len(data), movie, root) != len(data):
        raise Bad("bytes after the End tag")
    movie["root"] = root
    return movie


def placed_buttons(movie):
    """Every button placed on the root or in a sprite: its argument list,
    rectangle in pixels (translation plus hit shape), key codes, and where."""
    found = []
    names = {p[2]: p[4] for p in movie["root"].places if p[4]}
    timelines = [("", None, movie["root"])]
    timelines += [(names.get(cid, "?"), cid, s) for cid, s in movie["sprites"].items()]
    for name, _, timeline in timelines:
        for frame, _, char, translation, _ in timeline.places:
            if char not in movie["buttons"]:
                continue
            button = movie["buttons"][char]
            hits = [r for r in button["records"] if r[0] & 8]
            x0, y0, x1, y1 = movie["shapes"].get(hits[0][1], (0, 0, 0, 0)) if hits else (0, 0, 0, 0)
            tx, ty = (translation or (0, 0, None))[:2]
            label = next((lbl for lbl, f in timeline.labels.items() if f == frame), None)
            found.append({
                "clip": name or None, "clip_label": label if name else None, "frame": frame,
                "rect": ((tx + x0) / TWIPS, (ty + y0) / TWIPS, (tx + x1) / TWIPS, (ty + y1) / TWIPS),
                "arguments": [a for c in button["conditions"] for a in fscommands(c[3])],
                "keys": [c[1] for c in button["conditions"] if c[1]],
                "gotos": [v for c in button["conditions"] for code, v in c[3] if code == 0x8C],
            })
    return found


def near(rect, expected, slack=1.5):
    """The hit shape's bounds hold its border line: within a pixel and a half."""
    return all(abs(a - b) <= slack for a, b in zip(rect, expected))


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def inside_polygon(x, y, points):
    inside = False
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            inside = not inside
    return inside


def stops_between(timeline, start, end):
    return [f for f in range(start, end) if any(c == 0x07 for c, _ in timeline.actions.get(f, []))]


def check_common(name, movie, manifest):
    root = movie["root"]
    w, h = manifest["width"], manifest["height"]
    checks.check(movie["frame"] == (0, 0, w * TWIPS, h * TWIPS), f"{name}: stage {movie['frame']}, manifest {w} x {h}")
    checks.check(movie["count"] == root.frames == manifest["frames"],
                 f"{name}: frames {movie['count']} declared, {root.frames} shown, {manifest['frames']} in the manifest")
    checks.check(root.labels == manifest["labels"], f"{name}: labels {root.labels}")
    checks.check(movie["tag_codes"] <= KNOWN_TAGS, f"{name}: tags {sorted(movie['tag_codes'] - KNOWN_TAGS)}")
    check_outlines(name, movie)
    for cid, sprite in movie["sprites"].items():
        checks.check(sprite.frames == sprite.declared, f"{name}: sprite {cid} shows {sprite.frames} frames")
    buttons = placed_buttons(movie)
    # Each manifest button is a placed button at its rectangle sending its argument.
    for entry in manifest["buttons"]:
        if "argument" in entry:
            match = [b for b in buttons if entry["argument"] in b["arguments"] and b["clip"] == entry.get("clip")
                     and b["clip_label"] == entry.get("clip_label") and near(b["rect"], entry["rect"])]
        else:
            match = [b for b in buttons if entry["goto"] in b["gotos"] and near(b["rect"], entry["rect"])]
        checks.check(len(match) == 1, f"{name}: manifest button {entry} matches {len(match)} placed buttons")
    sent = sorted(a for b in buttons for a in b["arguments"])
    listed = sorted(e["argument"] for e in manifest["buttons"] if "argument" in e)
    checks.check(sent == listed, f"{name}: the buttons send {sent}, the manifest lists {listed}")
    return buttons


def check_control(movie, manifest):
    buttons = check_common("CONTROLSWF", movie, manifest)
    args = [a for b in buttons for a in b["arguments"]]
    checks.check(sorted(args) == sorted(CONTROL_ARGUMENTS), f"CONTROLSWF: arguments {sorted(args)}")
    checks.check(movie["rate"] == 12, f"CONTROLSWF: frame rate {movie['rate']}")
    root = movie["root"]
    panel = root.labels.get("Panel")
    checks.check(panel is not None and panel > 0 and stops_between(root, 0, root.frames) == [panel],
                 f"CONTROLSWF: an opening, then one stop on the panel ({root.labels})")
    for b in buttons:
        (arg,) = b["arguments"]
        in_strip = overlaps(b["rect"], CAPTION_STRIP)
        if arg in CIRCLES:
            checks.check(near(b["rect"], CIRCLES[arg]), f"CONTROLSWF: {arg} at {b['rect']}, not its circle")
        else:
            checks.check(not in_strip, f"CONTROLSWF: {arg} at {b['rect']} is in the caption strip")
        checks.check(0 <= b["rect"][0] and b["rect"][2] <= 550 and 0 <= b["rect"][1] and b["rect"][3] <= 342,
                     f"CONTROLSWF: {arg} off the stage")
    checks.check(any(96 in b["keys"] for b in buttons), "CONTROLSWF: no button answers the key 96")


def check_help(movie, manifest):
    buttons = check_common("HELPSWF", movie, manifest)
    args = {a for b in buttons for a in b["arguments"]}
    checks.check(args == HELP_ARGUMENTS, f"HELPSWF: arguments {sorted(args)}")
    root = movie["root"]
    named = {p[4]: p[2] for p in root.places if p[4]}
    expected = {"PButton": ["DISABLED", "ENABLED"], "NButton": ["DISABLED", "ENABLED"],
                "SlideButton": ["SlideOut", "SlideIn"]}
    sends = {("PButton", "ENABLED"): "COM:Prev", ("NButton", "ENABLED"): "COM:Next",
             ("SlideButton", "SlideOut"): "SlideOut", ("SlideButton", "SlideIn"): "SlideIn"}
    for clip, labels in expected.items():
        sprite = movie["sprites"].get(named.get(clip))
        if not checks.check(sprite is not None, f"HELPSWF: no clip named {clip}"):
            continue
        checks.check(set(sprite.labels) == set(labels) and sprite.labels[labels[0]] == 0,
                     f"HELPSWF: {clip} labels {sprite.labels}, starting on {labels[0]}")
        for label in labels:
            frame = sprite.labels.get(label)
            got = [a for b in buttons if b["clip"] == clip and b["frame"] == frame for a in b["arguments"]]
            want = [sends[(clip, label)]] if (clip, label) in sends else []
            checks.check(got == want, f"HELPSWF: {clip}:{label} sends {got}")
            checks.check(stops_between(sprite, frame, frame + 1) == [frame], f"HELPSWF: {clip}:{label} does not stop")
    for b in buttons:
        x0, y0, x1, y1 = b["rect"][0] + 1, b["rect"][1] + 1, b["rect"][2] - 1, b["rect"][3] - 1  # its border line
        corners = [(x0, y0), (x1, y0), (x0, y1), (x1, y1)]
        checks.check(all(inside_polygon(x, y, STRIP) for x, y in corners),
                     f"HELPSWF: {b['arguments']} outside the strip")
        checks.check(not any(inside_polygon(x, y, DRAG_QUAD) for x, y in corners) and y1 < 260,
                     f"HELPSWF: {b['arguments']} in the drag quadrilateral")


def check_splash(movie, manifest):
    check_common("SPLASHSWF", movie, manifest)
    root = movie["root"]
    checks.check(movie["count"] == 45, f"SPLASHSWF: {movie['count']} frames")
    checks.check(stops_between(root, 0, root.frames) == [44], "SPLASHSWF: does not stop on frame 44 alone")
    checks.check(movie["tag_codes"] <= {0, 1, 2, 12, 22, 26, 28, 32},
                 f"SPLASHSWF: more than shapes: tags {sorted(movie['tag_codes'])}")
    checks.check((movie["frame"][2], movie["frame"][3]) == (398 * TWIPS, 286 * TWIPS), "SPLASHSWF: not 398 x 286")


def check_content(movie, manifest):
    buttons = check_common("QMXHELP", movie, manifest)
    root = movie["root"]
    checks.check((movie["frame"][2], movie["frame"][3]) == (400 * TWIPS, 480 * TWIPS), "QMXHELP: not 400 x 480")
    checks.check(stops_between(root, 0, 1) == [0] and not fscommands(root.actions.get(0, [])),
                 "QMXHELP: the first frame does not stop quietly")
    starts = sorted(root.labels.values()) + [root.frames]
    for label in ["Slide Out", "Copyright"] + TOPICS:
        frame = root.labels.get(label)
        if not checks.check(frame is not None, f"QMXHELP: no label {label!r}"):
            continue
        end = starts[starts.index(frame) + 1]
        prefix = "TopicS:" if label == "Contents" else "Topic:"
        report = [] if label in ("Slide Out", "Copyright") else [prefix + label]
        checks.check(fscommands(root.actions.get(frame, [])) == report, f"QMXHELP: {label!r} reports "
                     f"{fscommands(root.actions.get(frame, []))}")
        quiet = all(not fscommands(root.actions.get(f, [])) for f in range(frame + 1, end))
        stops = stops_between(root, frame, end)
        checks.check(quiet and len(stops) == 1 and stops[0] > frame,
                     f"QMXHELP: {label!r} does not play a short animation and stop ({stops})")
    contents = root.labels.get("Contents")
    gotos = {g for b in buttons if b["frame"] == contents for g in b["gotos"]}
    checks.check(gotos == set(TOPICS) - {"Contents"}, f"QMXHELP: the Contents page's buttons go to {sorted(gotos)}")
    checks.check(set(manifest["topics"]) == set(TOPICS), f"QMXHELP: manifest topics {sorted(manifest['topics'])}")


def main():
    res = built("res")
    movies = [("CONTROLSWF.swf", check_control), ("HELPSWF.swf", check_help),
              ("SPLASHSWF.swf", check_splash), ("QMXHELP.SWF", check_content)]
    for name, check in movies:
        stem = name.split(".")[0]
        try:
            movie = read_movie(os.path.join(res, name))
        except Bad as e:
            checks.check(False, f"{name}: {e}")
            continue
        with open(os.path.join(res, stem + ".json")) as f:
            manifest = json.load(f)
        checks.check(manifest["file"] == name, f"{name}: manifest names {manifest['file']}")
        check(movie, manifest)

    # The walker itself: a movie cut short or with a tag running past its
    # end is refused, so the checks above read whole movies.
    with open(os.path.join(res, "HELPSWF.swf"), "rb") as f:
        whole = f.read()
    cut = whole[:len(whole) // 2]
    long_end = whole[:-2] + struct.pack("<H", 5)  # the End tag claims five bytes
    for what, data in (("cut short", cut), ("a tag past the end", long_end)):
        path = os.path.join(scratch, "bad.swf")
        with open(path, "wb") as f:
            f.write(data[:4] + struct.pack("<I", len(data)) + data[8:])
        try:
            read_movie(path)
            refused = False
        except Bad:
            refused = True
        checks.check(refused, f"the walker reads a movie {what}")

    # The same bytes from two runs, and the build's own.
    tool = os.path.join(ROOT, "tools", "make_swf.py")
    for run in ("a", "b"):
        subprocess.run([sys.executable, tool, os.path.join(scratch, run)], check=True)
    for name, _ in movies:
        for stem in (name, name.split(".")[0] + ".json"):
            a, b = os.path.join(scratch, "a", stem), os.path.join(scratch, "b", stem)
            checks.check(filecmp.cmp(a, b, shallow=False), f"{stem}: two runs differ")
            checks.check(filecmp.cmp(a, os.path.join(res, stem), shallow=False), f"{stem}: differs from the build's")

    # The program carries three movies and finds the fourth beside it.
    with open(built("app", "qmx32.exe"), "rb") as f:
        exe = f.read()
    for name, _ in movies[:3]:
        with open(os.path.join(res, name), "rb") as f:
            checks.check(f.read() in exe, f"qmx32.exe does not hold {name}")
    beside = built("app", "QMXHELP.SWF")
    checks.check(os.path.exists(beside) and filecmp.cmp(beside, os.path.join(res, "QMXHELP.SWF"), shallow=False),
                 "QMXHELP.SWF is not beside qmx32.exe")
    checks.finish()


main()
