"""Device-independent bitmaps for the resource generators: the 40-byte
BITMAPINFOHEADER, RGBQUAD palettes, rows padded to 4 bytes and stored
bottom-up, and the .bmp file around them. Every field is packed
little-endian, one by one.
"""
import struct

INFO_HEADER_SIZE = 40
FILE_HEADER_SIZE = 14


def stride(width, bits):
    """Bytes in one stored row: whole pixels padded to a multiple of 4."""
    return (width * bits + 31) // 32 * 4


def info_header(width, height, bits, image_size, colours=0):
    """A BITMAPINFOHEADER, uncompressed; colours is the palette's length
    (biClrUsed and biClrImportant). An icon's image passes twice its
    height, for the colour rows and the mask under them."""
    return struct.pack("<IiiHHIIiiII", INFO_HEADER_SIZE, width, height, 1, bits, 0, image_size, 0, 0,
                       colours, colours)


def palette(colours):
    """RGBQUADs of (red, green, blue) colours."""
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in colours)


def padded(row, width_bytes):
    """A row of pixel bytes padded to its stored length."""
    return row + b"\0" * (width_bytes - len(row))


def bottom_up(rows, width_bytes):
    """The pixel data of rows given top to bottom, each padded."""
    return b"".join(padded(row, width_bytes) for row in reversed(rows))


def bmp_file(width, height, bits, data, colours=()):
    """A whole .bmp file: the file header, the info header, the palette and
    the rows (already bottom-up and padded)."""
    info = info_header(width, height, bits, len(data), len(colours))
    table = palette(colours)
    offset = FILE_HEADER_SIZE + len(info) + len(table)
    return struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset) + info + table + data
