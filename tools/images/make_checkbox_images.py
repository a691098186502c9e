#!/usr/bin/env python3
"""Draws the log console's two check-mark images (200 x 200 RGBA PNG).

Usage: make_checkbox_images.py [output folder]   (default: assets/resources/Image)

Writes checkbox_false.png (an empty rounded box) and checkbox_true.png (the same box with a
tick). Only the standard library is used, so the images can be rebuilt anywhere.
"""
import math
import os
import struct
import sys
import zlib

SIZE = 200
INSET = 16          # gap between the image edge and the box
BORDER = 14         # box outline thickness
CORNER = 28         # outer corner radius of the box
TICK_WIDTH = 26     # stroke width of the tick
BOX = (240, 240, 240)
FILL = (60, 60, 60)
TICK = (90, 220, 110)


def coverage(distance):
    """Anti-aliased coverage of a pixel whose centre is `distance` outside a shape's edge."""
    return max(0.0, min(1.0, 0.5 - distance))


def rounded_box_distance(x, y, half, radius):
    """Signed distance from (x, y) (relative to the centre) to a rounded square."""
    qx = abs(x) - (half - radius)
    qy = abs(y) - (half - radius)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    inside = min(max(qx, qy), 0.0)
    return outside + inside - radius


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)
    t = max(0.0, min(1.0, t))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def over(dst, src, alpha):
    """Paints colour `src` with `alpha` over the (straight-alpha) RGBA pixel `dst`."""
    r, g, b, a = dst
    out_a = alpha + a * (1 - alpha)
    if out_a <= 0:
        return (0, 0, 0, 0.0)
    mix = lambda s, d: (s * alpha + d * a * (1 - alpha)) / out_a
    return (mix(src[0], r), mix(src[1], g), mix(src[2], b), out_a)


def draw(checked):
    half = SIZE / 2 - INSET
    tick = [(52, 104), (86, 140), (150, 62)]
    rows = []
    for y in range(SIZE):
        row = bytearray([0])  # filter type 0 for every row
        for x in range(SIZE):
            cx, cy = x + 0.5 - SIZE / 2, y + 0.5 - SIZE / 2
            d = rounded_box_distance(cx, cy, half, CORNER)
            pixel = (0, 0, 0, 0.0)
            pixel = over(pixel, FILL, coverage(d) * 0.85)
            ring = max(d, -(d + BORDER))
            pixel = over(pixel, BOX, coverage(ring))
            if checked:
                px, py = x + 0.5, y + 0.5
                dist = min(segment_distance(px, py, *tick[0], *tick[1]),
                           segment_distance(px, py, *tick[1], *tick[2]))
                pixel = over(pixel, TICK, coverage(dist - TICK_WIDTH / 2))
            r, g, b, a = pixel
            row += bytes((round(r), round(g), round(b), round(a * 255)))
        rows.append(bytes(row))
    return b"".join(rows)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(raw):
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA, no interlace
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(here, "..", "..", "assets", "resources", "Image")
    folder = sys.argv[1] if len(sys.argv) > 1 else default
    os.makedirs(folder, exist_ok=True)
    for name, checked in (("checkbox_false.png", False), ("checkbox_true.png", True)):
        path = os.path.join(folder, name)
        with open(path, "wb") as out:
            out.write(png(draw(checked)))
        print(os.path.normpath(path))


if __name__ == "__main__":
    main()
