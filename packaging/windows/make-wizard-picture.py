#!/usr/bin/env python3
"""Draws the installer's wizard picture, the strip at the left of its first
and last pages, from Korvel's own icon (app/icons/make-icons.py): the icon
on a pale blue gradient, 164 x 314 pixels, written as the 24-bit BMP that
NSIS's Modern UI takes (MUI_WELCOMEFINISHPAGE_BITMAP).

Usage: make-wizard-picture.py OUT.bmp
"""
import os
import runpy
import struct
import sys
import types

WIDTH, HEIGHT = 164, 314
ICON = 128
ICON_TOP = 64


def load_icons():
    here = os.path.dirname(os.path.abspath(__file__))
    path = os.path.join(here, "..", "..", "app", "icons", "make-icons.py")
    # Its drawing functions, without running it as a program.
    return types.SimpleNamespace(**runpy.run_path(path, run_name="make_icons"))


def background(y):
    """From near white at the top to a light blue at the bottom."""
    t = y / (HEIGHT - 1)
    return (0.93 - 0.13 * t, 0.96 - 0.10 * t, 1.0 - 0.04 * t)


def picture(icons):
    # The icon's RGBA pixels, as make-icons.py renders them for its PNGs.
    pixels = icons.render(ICON)
    stride = ICON * 4 + 1  # each PNG row begins with its filter byte
    left = (WIDTH - ICON) // 2
    rows = []
    for y in range(HEIGHT):
        row = bytearray()
        for x in range(WIDTH):
            rgb = background(y)
            ix, iy = x - left, y - ICON_TOP
            if 0 <= ix < ICON and 0 <= iy < ICON:
                at = iy * stride + 1 + ix * 4
                r, g, b, a = (pixels[at + i] / 255.0 for i in range(4))
                rgb = tuple(c * a + bg * (1.0 - a) for c, bg in zip((r, g, b), rgb))
            row += bytes(min(255, round(c * 255)) for c in reversed(rgb))  # BGR
        row += b"\0" * (-len(row) % 4)
        rows.append(bytes(row))
    return b"".join(reversed(rows))  # bottom-up


def bmp(data):
    header = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    offset = 14 + len(header)
    return b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset) + header + data


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "wb") as out:
        out.write(bmp(picture(load_icons())))


if __name__ == "__main__":
    main()
