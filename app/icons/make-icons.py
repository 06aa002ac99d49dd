#!/usr/bin/env python3
"""Draws the Korvel program icon at every size the desktop asks for.

A blue tile, a white report sheet with a turned corner, a face badge on the
sheet and a few text lines. Plain Python: shapes are signed distances,
each pixel is supersampled for smooth edges, and the PNG is written with
zlib. Run it from anywhere; it writes korvel-<size>.png beside itself.
"""
import math
import os
import struct
import zlib

SIZES = (16, 24, 32, 48, 128, 256)


def rounded_box(x, y, cx, cy, hw, hh, r):
    """Signed distance to a rounded rectangle centred at (cx, cy)."""
    qx = abs(x - cx) - hw + r
    qy = abs(y - cy) - hh + r
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - r


def circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def blend(dst, src, alpha):
    if alpha <= 0.0:
        return dst
    a = alpha * src[3]
    out_a = a + dst[3] * (1.0 - a)
    if out_a <= 0.0:
        return (0.0, 0.0, 0.0, 0.0)
    return tuple((src[i] * a + dst[i] * dst[3] * (1.0 - a)) / out_a for i in range(3)) + (out_a,)


def shade(x, y, size):
    """Colour of one sample; coordinates run 0..1 across the icon."""
    small = size <= 24
    colour = (0.0, 0.0, 0.0, 0.0)

    # Tile: a vertical gradient from light to deep blue.
    tile = rounded_box(x, y, 0.5, 0.5, 0.47, 0.47, 0.16)
    if tile <= 0.0:
        t = y
        colour = (0.16 - 0.08 * t, 0.47 - 0.17 * t, 0.82 - 0.22 * t, 1.0)

    # Report sheet with its top right corner turned over.
    fold = 0.14
    sheet = rounded_box(x, y, 0.5, 0.52, 0.29, 0.36, 0.03)
    cut = (x - 0.79 + fold) + (0.16 + fold - y) - fold
    if sheet <= 0.0 and cut <= 0.0:
        colour = blend(colour, (0.98, 0.98, 0.97, 1.0), 1.0)
    if sheet <= 0.0 and cut > 0.0 and x <= 0.79 and y >= 0.16:
        colour = blend(colour, (0.74, 0.80, 0.88, 1.0), 1.0)

    # Face badge: head and shoulders in a round frame; larger on small icons,
    # where detail would blur away.
    bx, by, br = (0.40, 0.40, 0.13) if not small else (0.42, 0.38, 0.17)
    badge = circle(x, y, bx, by, br)
    if badge <= 0.0:
        colour = blend(colour, (0.85, 0.91, 0.98, 1.0), 1.0)
        head = circle(x, y, bx, by - 0.23 * br, 0.35 * br)
        body = circle(x, y, bx, by + 0.77 * br, 0.62 * br)
        if head <= 0.0 or (body <= 0.0 and y <= by + br):
            colour = blend(colour, (0.16, 0.38, 0.70, 1.0), 1.0)

    # Text lines beside and below the badge.
    if not small:
        lines = [(0.60, 0.35, 0.11), (0.60, 0.43, 0.08), (0.50, 0.62, 0.20),
                 (0.50, 0.71, 0.20), (0.46, 0.80, 0.16)]
        thickness = 0.022
    else:
        lines = [(0.50, 0.66, 0.20), (0.46, 0.79, 0.16)]
        thickness = 0.045
    for cx, cy, hw in lines:
        if rounded_box(x, y, cx, cy, hw, thickness, thickness) <= 0.0:
            colour = blend(colour, (0.45, 0.53, 0.63, 1.0), 1.0)
    return colour


def render(size):
    grid = 6 if size <= 48 else 3
    rows = []
    for py in range(size):
        row = bytearray([0])  # PNG filter type: none
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(grid):
                for sx in range(grid):
                    x = (px + (sx + 0.5) / grid) / size
                    y = (py + (sy + 0.5) / grid) / size
                    r, g, b, a = shade(x, y, size)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = grid * grid
            alpha = acc[3] / n
            if alpha > 0.0:
                rgb = [min(255, round(acc[i] / acc[3] * 255)) for i in range(3)]
            else:
                rgb = [0, 0, 0]
            row += bytes(rgb + [min(255, round(alpha * 255))])
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b""))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for size in SIZES:
        with open(os.path.join(here, "korvel-%d.png" % size), "wb") as out:
            out.write(png(size, render(size)))


if __name__ == "__main__":
    main()
