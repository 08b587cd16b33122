"""A small PNG plot of the difficulty curve (no plotting library needed): the
target win rate per level as a line with its band, the measured win rate as
dots, hard levels marked."""

import struct
import zlib

# 3x5 digits for the axis labels.
DIGITS = {
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
    "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001001001001",
    "8": "111101111101111", "9": "111101111001111", "%": "101001010100101",
}


class Canvas:
    def __init__(self, w, h, bg=(255, 255, 255)):
        self.w, self.h = w, h
        self.px = bytearray(bytes(bg) * (w * h))

    def dot(self, x, y, c):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.w and 0 <= y < self.h:
            k = 3 * (y * self.w + x)
            self.px[k:k + 3] = bytes(c)

    def rect(self, x0, y0, x1, y1, c):
        for y in range(int(min(y0, y1)), int(max(y0, y1)) + 1):
            for x in range(int(min(x0, x1)), int(max(x0, x1)) + 1):
                self.dot(x, y, c)

    def line(self, x0, y0, x1, y1, c, width=1):
        n = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for k in range(n + 1):
            t = k / n
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            self.rect(x - width // 2, y - width // 2, x + width // 2, y + width // 2, c)

    def text(self, x, y, s, c, scale=2):
        for ch in s:
            glyph = DIGITS.get(ch)
            if glyph:
                for k, bit in enumerate(glyph):
                    if bit == "1":
                        gx, gy = k % 3, k // 3
                        self.rect(x + gx * scale, y + gy * scale, x + gx * scale + scale - 1,
                                  y + gy * scale + scale - 1, c)
            x += 4 * scale

    def png(self, path):
        raw = b"".join(b"\x00" + bytes(self.px[3 * y * self.w:3 * (y + 1) * self.w]) for y in range(self.h))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
            f.write(chunk(b"IEND", b""))


def plot(path, levels, target, measured, band, hard):
    """levels: level numbers; target(n) and measured[n] win rates 0..1; hard(n) marks hard levels."""
    W, H, L, R, T, B = 1600, 520, 60, 20, 20, 50
    c = Canvas(W, H)
    first, last = min(levels), max(levels)

    def X(n):
        return L + (n - first) / max(1, last - first) * (W - L - R)

    def Y(v):
        return T + (1 - v) * (H - T - B)

    for v in range(0, 101, 10):
        c.line(L, Y(v / 100), W - R, Y(v / 100), (225, 225, 225))
        c.text(8, Y(v / 100) - 5, f"{v}%", (90, 90, 90))
    step = 50 if last - first > 200 else 10
    for n in range(first - first % step, last + 1, step):
        if n >= first:
            c.line(X(n), T, X(n), H - B, (235, 235, 235))
            c.text(X(n) - 6, H - B + 10, str(n), (90, 90, 90))
    # The band, then the target line.
    for n in levels:
        c.line(X(n), Y(min(1, target(n) + band)), X(n), Y(max(0, target(n) - band)), (215, 230, 250), 3)
    prev = None
    for n in levels:
        p = (X(n), Y(target(n)))
        if prev:
            c.line(prev[0], prev[1], p[0], p[1], (40, 90, 200), 1)
        prev = p
    for n in levels:
        if n in measured:
            v = measured[n]
            far = abs(v - target(n)) > band
            colour = (210, 40, 40) if far else ((240, 140, 0) if hard(n) else (20, 150, 60))
            c.rect(X(n) - 1, Y(v) - 1, X(n) + 1, Y(v) + 1, colour)
    c.line(L, H - B, W - R, H - B, (0, 0, 0))
    c.line(L, T, L, H - B, (0, 0, 0))
    c.png(path)
