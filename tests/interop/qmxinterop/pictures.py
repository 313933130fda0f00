"""Picture files for the programs' previews, made with the build's cjpeg."""
import os

from .build import built, run_wine, winpath

CJPEG = built("tests", "jpeg", "cjpeg.exe")


def ppm(rows):
    """A binary PPM of rows of (red, green, blue) pixels."""
    height, width = len(rows), len(rows[0])
    return b"P6\n%d %d\n255\n" % (width, height) + b"".join(bytes(p) for row in rows for p in row)


def quarters(width, height, colours):
    """Rows of a picture cut in four blocks, each of one of four colours
    (top left, top right, bottom left, bottom right)."""
    return [[colours[(2 if y >= height // 2 else 0) + (1 if x >= width // 2 else 0)] for x in range(width)]
            for y in range(height)]


def jpeg(folder, name, rows, quality=90):
    """rows as a JPEG file name in folder, through cjpeg; its bytes."""
    source = os.path.join(folder, name + ".ppm")
    target = os.path.join(folder, name)
    with open(source, "wb") as f:
        f.write(ppm(rows))
    done = run_wine(CJPEG, "-quality", str(quality), "-outfile", winpath(target), winpath(source))
    os.remove(source)
    if done.returncode != 0:
        raise RuntimeError("cjpeg failed: " + done.stderr.decode(errors="replace")[-2000:])
    with open(target, "rb") as f:
        return f.read()
