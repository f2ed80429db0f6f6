#!/usr/bin/env python3
"""Draws the program's icon, a calculator with a "%" display and a gold coin, and writes it
as zendral.ico: 32x32 and 16x16 images, 16 colours each (the standard VGA palette).

    python3 res/make_icon.py [output.ico] [--preview preview.png]
"""
import struct
import sys
import zlib

PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
BLACK, DARK_RED, DARK_GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GREY, RED, LIME, YELLOW, BLUE, MAGENTA, CYAN, WHITE = range(8, 16)
CLEAR = None


class Canvas:
    def __init__(self, size):
        self.size = size
        self.pixels = [[CLEAR] * size for _ in range(size)]

    def set(self, x, y, colour):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.pixels[y][x] = colour

    def rect(self, x0, y0, x1, y1, fill, outline=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                self.set(x, y, outline if edge and outline is not None else fill)

    def disc(self, cx, cy, r, fill, outline):
        for y in range(self.size):
            for x in range(self.size):
                d = (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2
                if d <= r * r:
                    self.set(x, y, outline if d > (r - 1.2) ** 2 else fill)

    def glyph(self, x0, y0, rows, colour):
        for dy, row in enumerate(rows):
            for dx, c in enumerate(row):
                if c == "#":
                    self.set(x0 + dx, y0 + dy, colour)


PERCENT_5x5 = ["##..#", "##.#.", "..#..", ".#.##", "#..##"]
PERCENT_3x3 = ["#.#", ".#.", "#.#"]


def draw_large():
    c = Canvas(32)
    # Calculator body with a shadow.
    c.rect(4, 2, 21, 29, GREY)
    c.rect(3, 1, 20, 28, SILVER, BLACK)
    # Display with a "%" reading.
    c.rect(5, 3, 18, 10, DARK_GREEN, BLACK)
    c.glyph(12, 4, PERCENT_5x5, LIME)
    # Keys: three rows of three, the last column blue.
    for row in range(3):
        for col in range(3):
            x, y = 5 + col * 5, 13 + row * 5
            c.rect(x, y, x + 3, y + 3, BLUE if col == 2 else WHITE, BLACK)
    # A gold coin with a "%" stamp, over the calculator's corner.
    c.disc(24.0, 23.0, 7.5, YELLOW, OLIVE)
    c.glyph(22, 21, PERCENT_5x5, OLIVE)
    return c


def draw_small():
    c = Canvas(16)
    c.rect(1, 0, 10, 14, SILVER, BLACK)
    c.rect(2, 1, 9, 5, DARK_GREEN, BLACK)
    c.glyph(5, 2, PERCENT_3x3, LIME)
    for row in range(2):
        for col in range(3):
            x, y = 2 + col * 3, 7 + row * 3
            c.rect(x, y, x + 1, y + 1, BLUE if col == 2 else WHITE)
    c.disc(12.0, 11.5, 4.2, YELLOW, OLIVE)
    return c


def dib(canvas):
    """A 4-bit icon image: BITMAPINFOHEADER, palette, colour rows, mask rows, bottom-up."""
    n = canvas.size
    header = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    colour_stride = ((n * 4 + 31) // 32) * 4
    mask_stride = ((n + 31) // 32) * 4
    colour, mask = b"", b""
    for y in reversed(range(n)):
        row = [canvas.pixels[y][x] for x in range(n)]
        nibbles = [0 if p is CLEAR else p for p in row]
        packed = bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, n, 2))
        colour += packed.ljust(colour_stride, b"\0")
        bits = 0
        for x, p in enumerate(row):
            if p is CLEAR:
                bits |= 1 << (n - 1 - x)
        mask += bits.to_bytes(n // 8, "big").ljust(mask_stride, b"\0")
    return header + palette + colour + mask


def ico(canvases):
    images = [dib(c) for c in canvases]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for c, data in zip(canvases, images):
        out += struct.pack("<BBBBHHII", c.size, c.size, 16, 0, 1, 4, len(data), offset)
        offset += len(data)
    return out + b"".join(images)


def preview_png(canvases, scale=8):
    """Both images side by side, enlarged, on a light background: for looking, not shipping."""
    width = sum(c.size for c in canvases) * scale + scale * 4
    height = max(c.size for c in canvases) * scale
    rows = []
    for y in range(height):
        row = bytearray(b"\0")
        for c in canvases:
            for x in range(c.size * scale):
                sy = y // scale
                p = c.pixels[sy][x // scale] if sy < c.size else CLEAR
                row += bytes((0xE8, 0xE8, 0xF0) if p is CLEAR else PALETTE[p])
            row += bytes((0xE8, 0xE8, 0xF0)) * (scale * 2)
        rows.append(bytes(row[: 1 + width * 3].ljust(1 + width * 3, b"\xe8")))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(
            ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(b"".join(rows))) + chunk(b"IEND", b""))


def main(argv):
    args = [a for a in argv if not a.startswith("--")]
    output = args[0] if args else "zendral.ico"
    canvases = [draw_large(), draw_small()]
    with open(output, "wb") as f:
        f.write(ico(canvases))
    if "--preview" in argv:
        with open(argv[argv.index("--preview") + 1], "wb") as f:
            f.write(preview_png(canvases))


if __name__ == "__main__":
    main(sys.argv[1:])
