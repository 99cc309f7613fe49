#!/usr/bin/env python3
"""Writes the menu's icons as white-on-transparent PNG files (tinted by the images that show them):
sound on and off, vibration on and off, the settings button, the three upgrades and the video buttons' play mark. The same
command always writes the same bytes.

    tools/icons/make_icons.py [FOLDER]      # assets/sprites by default
"""
import math
import os
import struct
import sys
import zlib

SIZE = 96
SAMPLES = 4  # per axis, for smooth edges


def polygon(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i in range(len(points)):
            (xi, yi), (xj, yj) = points[i], points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def ring(cx, cy, r0, r1, a0=-math.pi, a1=math.pi):
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        a = math.atan2(y - cy, x - cx)
        return r0 <= d <= r1 and a0 <= a <= a1
    return inside


def line(x0, y0, x1, y1, width):
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= width / 2
    return inside


def shapes_of(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def cut(shape, hole):
    return lambda x, y: shape(x, y) and not hole(x, y)


SPEAKER = shapes_of(rect(14, 36, 30, 60), polygon([(30, 36), (50, 18), (50, 78), (30, 60)]))
PHONE = cut(rect(32, 14, 64, 82), rect(37, 22, 59, 70))
ICONS = {
    "SoundOn": shapes_of(SPEAKER, ring(50, 48, 14, 20, -0.9, 0.9), ring(50, 48, 26, 32, -0.9, 0.9)),
    "SoundOff": shapes_of(SPEAKER, line(60, 34, 82, 62, 7), line(82, 34, 60, 62, 7)),
    "VibrationOn": shapes_of(PHONE, rect(20, 32, 25, 64), rect(71, 32, 76, 64), rect(10, 40, 14, 56), rect(82, 40, 86, 56)),
    "VibrationOff": shapes_of(PHONE, line(14, 84, 82, 12, 7)),
    "Settings": shapes_of(rect(16, 22, 80, 32), rect(16, 43, 80, 53), rect(16, 64, 80, 74)),
    "FirePower": polygon([(54, 8), (22, 54), (44, 54), (36, 88), (74, 38), (51, 38), (62, 8)]),
    "FireRate": shapes_of(polygon([(14, 20), (34, 20), (60, 48), (34, 76), (14, 76), (40, 48)]),
                          polygon([(42, 20), (62, 20), (88, 48), (62, 76), (42, 76), (68, 48)])),
    "CoinIncome": cut(ring(48, 48, 0, 38), shapes_of(ring(48, 48, 30, 33), rect(44, 28, 52, 68), rect(34, 44, 62, 52))),
    "Coin": cut(ring(48, 48, 0, 40), ring(48, 48, 30, 33)),
    "Play": polygon([(30, 16), (30, 80), (80, 48)]),
}


def png(path, shape):
    rows = []
    for py in range(SIZE):
        row = bytearray([0])
        for px in range(SIZE):
            covered = sum(shape(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                          for sx in range(SAMPLES) for sy in range(SAMPLES))
            row += bytes([255, 255, 255, round(255 * covered / (SAMPLES * SAMPLES))])
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(b"".join(rows), 9)))
        out.write(chunk(b"IEND", b""))
    print(path)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")
    os.makedirs(folder, exist_ok=True)
    for name, shape in ICONS.items():
        png(os.path.join(folder, name + ".png"), shape)


if __name__ == "__main__":
    main()
