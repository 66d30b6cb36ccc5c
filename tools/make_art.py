#!/usr/bin/env python3
"""Draws every sprite picture of data/resources/images from code: flat shapes with a
dark outline and one bright accent, written as PNG (RGBA, 8 bit) with zlib and struct
only, so that every run writes the same bytes. The pictures are made for this project
and dedicated to the public domain (CC0 1.0).

    python3 tools/make_art.py [--data DIR] [--jobs N]   # writes the pictures
    python3 tools/make_art.py --check [--data DIR]      # every sprite the code names has a picture
    python3 tools/make_art.py --sheet FILE              # a contact sheet of every picture

A sprite draws from the picture of its name anywhere under data/ (the window's sprite
cache); the files land beside the sprite manifests that list them. Panels, buttons,
rows and pills stretch: their nine-slice borders (pixels of the picture, left, top,
right, bottom) are in data/resources/images/ui/manifest.json.

Race sprites (data/resources/images/race/), size in pixels and pivot (x, y from the
top-left, as fractions of the size):

    race_skier_suit         128 x 160  pivot 0.5, 1.0  skiing pose, the suit in white and
                                       light greys so that a nation's colour tints it
    race_skier_gear         128 x 160  pivot 0.5, 1.0  skis, poles, rifle, boots, helmet in
                                       dark colours; the suit's canvas and pose, drawn over it
    race_skier_suit_shoot   128 x 160  pivot 0.5, 1.0  standing at the range, rifle aimed
    race_skier_gear_shoot   128 x 160  pivot 0.5, 1.0  the gear of that pose
    race_tree               96 x 160   pivot 0.5, 1.0  a snowy spruce
    race_tree_small         64 x 96    pivot 0.5, 1.0
    race_range_mat          160 x 24   pivot 0.5, 1.0  a shooting mat on the snow
    race_target_stand       240 x 96   pivot 0.5, 1.0  five black targets on their stand
    race_target_hit         32 x 32    pivot 0.5, 0.5  a white disc over a hit target
    race_penalty_loop       96 x 128   pivot 0.5, 1.0  the penalty loop's sign on a post
    race_start_arch         256 x 192  pivot 0.5, 1.0  the start gate, open in the middle
    race_finish_arch        256 x 192  pivot 0.5, 1.0  the finish gate, chequered banner
    race_flag_marker        48 x 96    pivot 0.5, 1.0  a course flag on a pole
    race_background_sky     512 x 256  pivot 0.5, 0.5  sky, stretched over the view
    race_background_hills   1024 x 256 pivot 0.5, 1.0  far hills, tiles horizontally
    race_snow_tile          256 x 64   pivot 0.5, 0.0  the snow's surface, tiles horizontally
"""
import argparse
import glob
import hashlib
import json
import math
import multiprocessing
import os
import re
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# --- colours -----------------------------------------------------------------------------

def hexc(h, a=1.0):
    h = h.lstrip("#")
    return (int(h[0:2], 16) / 255.0, int(h[2:4], 16) / 255.0, int(h[4:6], 16) / 255.0, a)


def shade(c, k):
    """Darker (k < 1) or lighter (k > 1, towards white) of a colour."""
    if k <= 1.0:
        return (c[0] * k, c[1] * k, c[2] * k, c[3])
    t = min(1.0, k - 1.0)
    return (c[0] + (1 - c[0]) * t, c[1] + (1 - c[1]) * t, c[2] + (1 - c[2]) * t, c[3])


def alpha(c, a):
    return (c[0], c[1], c[2], a)


OUTLINE = hexc("22263A")
# The edge of what stretches under a text (panels, buttons, rows, pills): a mid blue-grey,
# so that a dark caption stays the darkest thing in its rectangle.
UI_LINE = hexc("98A4B8")
WHITE = hexc("FFFFFF")
SNOW = hexc("F4F8FC")
ICE = hexc("DCE8F4")
GREY = hexc("9AA4B0")
LIGHT_GREY = hexc("D5DAE1")
GOLD = hexc("F7C531")
GOLD_DARK = hexc("C88A10")
SILVER = hexc("C9D1DB")
BRONZE = hexc("D98C4A")
DIAMOND = hexc("3FC8F5")
DIAMOND_DARK = hexc("1C7FC4")
RED = hexc("E5484D")
GREEN = hexc("3DBE5A")
BLUE = hexc("3E7BE6")
ORANGE = hexc("F59331")
PURPLE = hexc("9B5DE5")
YELLOW = hexc("FFD23F")
WOOD = hexc("B07A45")
SKY_TOP = hexc("8EC3F0")
SKY_LOW = hexc("E6F2FB")

# The rarity tints the cards use everywhere (the loadout's equipment colours by rarity):
# none, Amateur, Professional, Champion, Legendary.
RARITY = [hexc("C9CFD8"), hexc("A2F7FF"), hexc("006D21"), hexc("F000E5"), hexc("B8A400")]

# --- pictures and shapes -----------------------------------------------------------------


class Picture:
    """RGBA floats, premultiplied, drawn into with coverage from signed distances."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [0.0] * (w * h * 4)

    def blend(self, i, c, cov):
        a = c[3] * cov
        if a <= 0.0:
            return
        p = self.px
        k = 1.0 - a
        p[i] = c[0] * a + p[i] * k
        p[i + 1] = c[1] * a + p[i + 1] * k
        p[i + 2] = c[2] * a + p[i + 2] * k
        p[i + 3] = a + p[i + 3] * k

    def shape(self, s, fill, line=OUTLINE, width=0.0):
        """Fills shape `s` (a signed distance and its bounds) with `fill` (a colour or a
        function of x, y giving one), inside an outline of `width` pixels."""
        dist, (x0, y0, x1, y1) = s
        if not callable(fill) and fill[3] <= 0.0 and width > 0.0:
            # An outline alone: the band just inside the shape's edge.
            inner = dist
            dist = lambda x, y: max(inner(x, y), -inner(x, y) - width)
            fill, width = line, 0.0
        x0 = max(0, int(math.floor(x0 - width - 1)))
        y0 = max(0, int(math.floor(y0 - width - 1)))
        x1 = min(self.w, int(math.ceil(x1 + width + 1)))
        y1 = min(self.h, int(math.ceil(y1 + width + 1)))
        flat = not callable(fill)
        for y in range(y0, y1):
            py = y + 0.5
            for x in range(x0, x1):
                d = dist(x + 0.5, py)
                if d >= 0.5:
                    continue
                i = (y * self.w + x) * 4
                if width > 0.0:
                    cov = 0.5 - d if d > -0.5 else 1.0
                    self.blend(i, line, cov)
                    d += width
                    if d >= 0.5:
                        continue
                cov = 0.5 - d if d > -0.5 else 1.0
                self.blend(i, fill if flat else fill(x + 0.5, py), cov)

    def png(self):
        rows = []
        p = self.px
        for y in range(self.h):
            row = bytearray(1 + self.w * 4)
            for x in range(self.w):
                i = (y * self.w + x) * 4
                a = p[i + 3]
                o = 1 + x * 4
                if a > 0.0:
                    row[o] = min(255, int(round(p[i] / a * 255)))
                    row[o + 1] = min(255, int(round(p[i + 1] / a * 255)))
                    row[o + 2] = min(255, int(round(p[i + 2] / a * 255)))
                    row[o + 3] = min(255, int(round(a * 255)))
            rows.append(bytes(row))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) +
                chunk(b"IEND", b""))


def circle(cx, cy, r):
    return (lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def ellipse(cx, cy, rx, ry):
    m = min(rx, ry)
    return (lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * m, (cx - rx, cy - ry, cx + rx, cy + ry))


def rrect(x0, y0, x1, y1, r):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2
    r = min(r, hx, hy)

    def d(x, y):
        qx = abs(x - cx) - hx + r
        qy = abs(y - cy) - hy + r
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r

    return (d, (x0, y0, x1, y1))


def capsule(ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy or 1e-9

    def d(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / ll))
        return math.hypot(x - ax - dx * t, y - ay - dy * t) - r

    return (d, (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r))


def poly(points):
    pts = list(points)
    n = len(pts)

    def d(x, y):
        best = float("inf")
        inside = False
        j = n - 1
        for i in range(n):
            xi, yi = pts[i]
            xj, yj = pts[j]
            ex, ey = xj - xi, yj - yi
            wx, wy = x - xi, y - yi
            ll = ex * ex + ey * ey or 1e-9
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / ll))
            bx, by = wx - ex * t, wy - ey * t
            dd = bx * bx + by * by
            if dd < best:
                best = dd
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                inside = not inside
            j = i
        s = math.sqrt(best)
        return -s if inside else s

    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return (d, (min(xs), min(ys), max(xs), max(ys)))


def terrain(w, h, heights):
    """The ground under a line through evenly spaced heights across the width."""
    n = len(heights) - 1
    step = w / n

    def d(x, y):
        k = min(n - 1, max(0, int(x / step)))
        t = (x - k * step) / step
        return heights[k] + (heights[k + 1] - heights[k]) * t - y

    return (d, (0, min(heights), w, h))


def union(*shapes):
    ds = [s[0] for s in shapes]
    b = shapes[0][1]
    for s in shapes[1:]:
        b = (min(b[0], s[1][0]), min(b[1], s[1][1]), max(b[2], s[1][2]), max(b[3], s[1][3]))
    return (lambda x, y: min(f(x, y) for f in ds), b)


def cut(a, b):
    da, db = a[0], b[0]
    return (lambda x, y: max(da(x, y), -db(x, y)), a[1])


def ring(cx, cy, r, w):
    return (lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - w / 2, (cx - r - w, cy - r - w, cx + r + w, cy + r + w))


def star_points(cx, cy, r1, r2, n=5, turn=-math.pi / 2):
    pts = []
    for k in range(n * 2):
        r = r1 if k % 2 == 0 else r2
        a = turn + k * math.pi / n
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return pts


def star(cx, cy, r, inner=0.45):
    return poly(star_points(cx, cy, r, r * inner))


def regular(cx, cy, r, n, turn=-math.pi / 2):
    return poly([(cx + math.cos(turn + 2 * math.pi * k / n) * r, cy + math.sin(turn + 2 * math.pi * k / n) * r)
                 for k in range(n)])


def vgrad(y0, y1, top, bottom):
    def f(x, y):
        t = max(0.0, min(1.0, (y - y0) / ((y1 - y0) or 1)))
        return tuple(top[i] + (bottom[i] - top[i]) * t for i in range(4))

    return f


def strokes(pic, segs, color, r, line=OUTLINE, width=0.0):
    """Polylines as round-ended strokes, outlined as one shape."""
    parts = []
    for seg in segs:
        for (ax, ay), (bx, by) in zip(seg, seg[1:]):
            parts.append(capsule(ax, ay, bx, by, r))
    pic.shape(union(*parts), color, line, width)


# Digits as strokes on a unit cell 0..1 x 0..1.6.
DIGITS = {
    "0": [[(0, 0), (1, 0), (1, 1.6), (0, 1.6), (0, 0)]],
    "1": [[(0.25, 0.3), (0.6, 0), (0.6, 1.6)], [(0.2, 1.6), (1.0, 1.6)]],
    "2": [[(0, 0), (1, 0), (1, 0.8), (0, 0.8), (0, 1.6), (1, 1.6)]],
    "3": [[(0, 0), (1, 0), (1, 1.6), (0, 1.6)], [(0.25, 0.8), (1, 0.8)]],
    "4": [[(0, 0), (0, 0.8), (1, 0.8)], [(1, 0), (1, 1.6)]],
    "5": [[(1, 0), (0, 0), (0, 0.8), (1, 0.8), (1, 1.6), (0, 1.6)]],
    "6": [[(1, 0), (0, 0), (0, 1.6), (1, 1.6), (1, 0.8), (0, 0.8)]],
    "7": [[(0, 0), (1, 0), (0.4, 1.6)]],
    "8": [[(0, 0), (1, 0), (1, 1.6), (0, 1.6), (0, 0)], [(0, 0.8), (1, 0.8)]],
    "9": [[(0, 1.6), (1, 1.6), (1, 0), (0, 0), (0, 0.8), (1, 0.8)]],
    "?": [[(0, 0.3), (0.2, 0), (1, 0), (1, 0.7), (0.5, 0.85), (0.5, 1.1)], [(0.5, 1.55), (0.5, 1.56)]],
    "!": [[(0.5, 0), (0.5, 1.05)], [(0.5, 1.55), (0.5, 1.56)]],
    "+": [[(0, 0.8), (1, 0.8)], [(0.5, 0.3), (0.5, 1.3)]],
}


def text(pic, s, cx, cy, h, color, line=OUTLINE, width=0.0):
    """A few digits or signs, centred, `h` pixels tall."""
    cw = h / 1.6
    gap = cw * 0.45
    total = len(s) * cw + (len(s) - 1) * gap
    x = cx - total / 2
    segs = []
    r = h * 0.11
    for ch in s:
        for seg in DIGITS[ch]:
            segs.append([(x + px * cw, cy - h / 2 + py * h / 1.6) for px, py in seg])
        x += cw + gap
    strokes(pic, segs, color, r, line, width)


def tick(pic, cx, cy, s, color, width):
    strokes(pic, [[(cx - s * 0.5, cy), (cx - s * 0.15, cy + s * 0.35), (cx + s * 0.55, cy - s * 0.4)]], color,
            s * 0.13, OUTLINE, width)


def cross(pic, cx, cy, s, color, width):
    strokes(pic, [[(cx - s / 2, cy - s / 2), (cx + s / 2, cy + s / 2)], [(cx + s / 2, cy - s / 2), (cx - s / 2, cy + s / 2)]],
            color, s * 0.14, OUTLINE, width)


def highlight(pic, cx, cy, rx, ry):
    pic.shape(ellipse(cx, cy, rx, ry), alpha(WHITE, 0.55))


# --- icons -------------------------------------------------------------------------------


def coin(pic, cx, cy, r, ow=None):
    ow = ow if ow is not None else max(1.5, r * 0.09)
    pic.shape(circle(cx, cy, r), GOLD_DARK, OUTLINE, ow)
    pic.shape(circle(cx, cy - r * 0.06, r * 0.86), GOLD)
    pic.shape(ring(cx, cy - r * 0.06, r * 0.64, r * 0.08), GOLD_DARK)
    pic.shape(star(cx, cy - r * 0.06, r * 0.4), shade(GOLD, 1.45))
    highlight(pic, cx - r * 0.42, cy - r * 0.45, r * 0.22, r * 0.12)


def gem(pic, cx, cy, r, color=DIAMOND, dark=DIAMOND_DARK):
    ow = max(1.5, r * 0.09)
    top, mid, bot = cy - r * 0.62, cy - r * 0.15, cy + r * 0.85
    outline = [(cx - r * 0.55, top), (cx + r * 0.55, top), (cx + r, mid), (cx, bot), (cx - r, mid)]
    pic.shape(poly(outline), color, OUTLINE, ow)
    pic.shape(poly([(cx - r * 0.55, top), (cx - r * 0.2, mid), (cx - r, mid)]), shade(color, 1.4))
    pic.shape(poly([(cx + r * 0.55, top), (cx + r, mid), (cx + r * 0.2, mid)]), dark)
    pic.shape(poly([(cx - r * 0.2, mid), (cx + r * 0.2, mid), (cx, bot)]), shade(color, 1.25))
    pic.shape(poly([(cx + r * 0.2, mid), (cx + r, mid), (cx, bot)]), dark)
    pic.shape(poly([(cx - r * 0.35, top + r * 0.08), (cx - r * 0.05, top + r * 0.08), (cx - r * 0.25, mid - r * 0.05)]),
              alpha(WHITE, 0.8))


def draw_star(pic, cx, cy, r, color=YELLOW):
    pic.shape(star(cx, cy, r), color, OUTLINE, max(1.5, r * 0.1))
    pic.shape(star(cx - r * 0.08, cy - r * 0.1, r * 0.45), shade(color, 1.45))


def medal_disc(pic, cx, cy, r, color, digit=None):
    pic.shape(circle(cx, cy, r), shade(color, 0.8), OUTLINE, max(1.5, r * 0.1))
    pic.shape(circle(cx, cy - r * 0.05, r * 0.8), color)
    highlight(pic, cx - r * 0.4, cy - r * 0.45, r * 0.25, r * 0.14)
    if digit:
        text(pic, digit, cx, cy, r * 0.95, WHITE, OUTLINE, max(1.0, r * 0.07))


def trophy(pic, w, h, color=GOLD):
    s = min(w, h)
    cx = w / 2
    ow = s * 0.05
    pic.shape(union(ring(cx - s * 0.3, s * 0.36, s * 0.13, s * 0.07), ring(cx + s * 0.3, s * 0.36, s * 0.13, s * 0.07)),
              shade(color, 0.8), OUTLINE, ow)
    bowl = union(rrect(cx - s * 0.3, s * 0.14, cx + s * 0.3, s * 0.3, 4), ellipse(cx, s * 0.3, s * 0.3, s * 0.26))
    pic.shape(union(bowl, rrect(cx - s * 0.06, s * 0.5, cx + s * 0.06, s * 0.74, 2),
                    rrect(cx - s * 0.25, s * 0.74, cx + s * 0.25, s * 0.88, s * 0.03)), color, OUTLINE, ow)
    pic.shape(rrect(cx - s * 0.17, s * 0.76, cx + s * 0.17, s * 0.8, 1), shade(color, 0.8))
    pic.shape(star(cx, s * 0.33, s * 0.12), shade(color, 1.5))
    highlight(pic, cx - s * 0.17, s * 0.27, s * 0.05, s * 0.09)


def heart(pic, cx, cy, r, color=RED):
    shp = union(circle(cx - r * 0.45, cy - r * 0.25, r * 0.52), circle(cx + r * 0.45, cy - r * 0.25, r * 0.52),
                poly([(cx - r * 0.93, cy - r * 0.1), (cx + r * 0.93, cy - r * 0.1), (cx, cy + r * 0.9)]))
    pic.shape(shp, color, OUTLINE, max(1.5, r * 0.1))
    highlight(pic, cx - r * 0.5, cy - r * 0.4, r * 0.2, r * 0.13)


def padlock(pic, cx, cy, s, body=GREY):
    ow = s * 0.06
    pic.shape(ring(cx, cy - s * 0.12, s * 0.22, s * 0.09), LIGHT_GREY, OUTLINE, ow)
    pic.shape(rrect(cx - s * 0.34, cy - s * 0.1, cx + s * 0.34, cy + s * 0.38, s * 0.08), body, OUTLINE, ow)
    pic.shape(union(circle(cx, cy + s * 0.08, s * 0.07), rrect(cx - s * 0.03, cy + s * 0.08, cx + s * 0.03, cy + s * 0.24, 1)),
              OUTLINE)
    pic.shape(rrect(cx - s * 0.28, cy - s * 0.06, cx + s * 0.28, cy - s * 0.02, 1), YELLOW)


def hexagon(pic, cx, cy, r, fill, line=OUTLINE):
    pic.shape(regular(cx, cy, r, 6, 0), fill, line, max(1.5, r * 0.1))


# Equipment glyphs on a box of size s (the slots: 1 skis, 2 suit, 3 boots, 4 poles, 5 rifle).
def equipment(pic, slot, x0, y0, s, main, accent, ow=None):
    ow = ow if ow is not None else max(1.5, s * 0.035)
    cx, cy = x0 + s / 2, y0 + s / 2
    if slot == 1:
        for dx in (-0.16, 0.16):
            x = cx + dx * s
            pic.shape(union(rrect(x - s * 0.07, y0 + s * 0.12, x + s * 0.07, y0 + s * 0.92, s * 0.06),
                            ellipse(x, y0 + s * 0.14, s * 0.07, s * 0.08)), main, OUTLINE, ow)
            pic.shape(rrect(x - s * 0.07, y0 + s * 0.48, x + s * 0.07, y0 + s * 0.6, 1), accent)
    elif slot == 2:
        body = union(rrect(cx - s * 0.22, y0 + s * 0.18, cx + s * 0.22, y0 + s * 0.6, s * 0.06),
                     poly([(cx - s * 0.22, y0 + s * 0.2), (cx - s * 0.42, y0 + s * 0.5), (cx - s * 0.32, y0 + s * 0.56),
                           (cx - s * 0.2, y0 + s * 0.38)]),
                     poly([(cx + s * 0.22, y0 + s * 0.2), (cx + s * 0.42, y0 + s * 0.5), (cx + s * 0.32, y0 + s * 0.56),
                           (cx + s * 0.2, y0 + s * 0.38)]),
                     rrect(cx - s * 0.2, y0 + s * 0.55, cx - s * 0.03, y0 + s * 0.9, s * 0.04),
                     rrect(cx + s * 0.03, y0 + s * 0.55, cx + s * 0.2, y0 + s * 0.9, s * 0.04))
        pic.shape(body, main, OUTLINE, ow)
        pic.shape(rrect(cx - s * 0.22, y0 + s * 0.33, cx + s * 0.22, y0 + s * 0.41, 1), accent)
        pic.shape(circle(cx, y0 + s * 0.16, s * 0.05), shade(main, 0.8))
    elif slot == 3:
        boot = union(rrect(cx - s * 0.16, y0 + s * 0.15, cx + s * 0.12, y0 + s * 0.7, s * 0.05),
                     rrect(cx - s * 0.16, y0 + s * 0.55, cx + s * 0.36, y0 + s * 0.78, s * 0.08))
        pic.shape(boot, main, OUTLINE, ow)
        pic.shape(rrect(cx - s * 0.2, y0 + s * 0.76, cx + s * 0.4, y0 + s * 0.84, s * 0.03), OUTLINE)
        pic.shape(rrect(cx - s * 0.16, y0 + s * 0.3, cx + s * 0.12, y0 + s * 0.36, 1), accent)
        pic.shape(rrect(cx - s * 0.16, y0 + s * 0.44, cx + s * 0.12, y0 + s * 0.5, 1), accent)
    elif slot == 4:
        for dx, lean in ((-0.14, -0.05), (0.14, 0.05)):
            x = cx + dx * s
            pic.shape(capsule(x - lean * s, y0 + s * 0.14, x + lean * s, y0 + s * 0.9, s * 0.025), main, OUTLINE, ow)
            pic.shape(rrect(x - lean * s - s * 0.04, y0 + s * 0.1, x - lean * s + s * 0.04, y0 + s * 0.28, s * 0.03),
                      accent, OUTLINE, ow)
            pic.shape(circle(x + lean * s * 0.85, y0 + s * 0.82, s * 0.06), shade(main, 0.8), OUTLINE, ow * 0.7)
    else:
        gun = union(poly([(x0 + s * 0.1, cy + s * 0.02), (x0 + s * 0.34, cy - s * 0.06), (x0 + s * 0.62, cy - s * 0.06),
                          (x0 + s * 0.62, cy + s * 0.06), (x0 + s * 0.36, cy + s * 0.08), (x0 + s * 0.14, cy + s * 0.2)]),
                    rrect(x0 + s * 0.55, cy - s * 0.05, x0 + s * 0.92, cy + s * 0.0, 1))
        pic.shape(gun, main, OUTLINE, ow)
        pic.shape(rrect(x0 + s * 0.4, cy - s * 0.12, x0 + s * 0.58, cy - s * 0.07, 1), accent, OUTLINE, ow * 0.7)
        pic.shape(rrect(x0 + s * 0.42, cy + s * 0.06, x0 + s * 0.47, cy + s * 0.18, 1), OUTLINE)


# --- nine-slice pieces -------------------------------------------------------------------

SLICES = {}


def panel(name, w, h, r, face, line=UI_LINE, ow=3.0, top=None, shadow=True, border=None):
    """A round-cornered panel that stretches by its nine slices."""

    def draw():
        pic = Picture(w, h)
        m = ow + 1
        if shadow:
            pic.shape(rrect(m, m + 3, w - m, h - m + 2, r), alpha(UI_LINE, 0.35))
        pic.shape(rrect(m, m, w - m, h - m - (2 if shadow else 0), r), face, line, ow)
        if top is not None:
            pic.shape(rrect(m + ow, m + ow, w - m - ow, m + ow + r * 0.6, r * 0.5), top)
        return pic

    SLICES[name] = border if border else [int(r + m_pad(ow))] * 4
    return draw


def m_pad(ow):
    return ow + 4


def button(name, face, w=96, h=64, r=18):
    def draw():
        pic = Picture(w, h)
        ow = 3.0
        pic.shape(rrect(2, 5, w - 2, h - 2, r), shade(face, 0.8), UI_LINE, ow)
        pic.shape(rrect(2 + ow, 2 + ow, w - 2 - ow, h - 8, r - 2), vgrad(4, h - 8, shade(face, 1.18), face))
        pic.shape(rrect(10, 7, w - 10, 13, 3), alpha(WHITE, 0.45))
        return pic

    SLICES[name] = [r + 4, r + 4, r + 4, r + 6]
    return draw


def pill(name, face, w=96, h=48, line=UI_LINE, ow=3.0, gloss=True):
    r = h / 2 - 2

    def draw():
        pic = Picture(w, h)
        pic.shape(rrect(2, 2, w - 2, h - 2, r), face, line, ow)
        if gloss:
            pic.shape(rrect(r * 0.6, 2 + ow + 1, w - r * 0.6, h * 0.38, h * 0.1), alpha(WHITE, 0.35))
        return pic

    SLICES[name] = [int(r + 3), h // 2 - 1, int(r + 3), h // 2 - 1]
    return draw


def fill_bar(color):
    """A bar that fills from the left: flat bands, so a cut or a stretch keeps its look."""

    def draw():
        pic = Picture(64, 32)
        pic.shape(rrect(0, 0, 64, 32, 0), color)
        pic.shape(rrect(0, 3, 64, 11, 0), alpha(WHITE, 0.35))
        pic.shape(rrect(0, 25, 64, 32, 0), alpha(shade(color, 0.6), 0.8))
        return pic

    return draw


# --- the pictures, by name ---------------------------------------------------------------

ART = {}  # name -> (folder, draw function)


def art(folder, name, fn):
    ART[name] = (folder, fn)


def icon(size=128):
    def wrap(f):
        def draw():
            pic = Picture(size, size)
            f(pic, size)
            return pic

        return draw

    return wrap


def icons():
    F = "icons"
    art(F, "CoinIcon", icon()(lambda p, s: coin(p, s / 2, s / 2, s * 0.44)))
    art(F, "DiamondIcon", icon()(lambda p, s: gem(p, s / 2, s / 2, s * 0.45)))

    def pile(positions):
        def f(p, s):
            for x, y, r in positions:
                coin(p, x * s, y * s, r * s)
        return icon(192)(f)

    art(F, "shop_coins_0", pile([(0.4, 0.58, 0.2), (0.62, 0.6, 0.2), (0.5, 0.42, 0.2)]))
    art(F, "shop_coins_1", pile([(0.26, 0.66, 0.17), (0.5, 0.7, 0.17), (0.74, 0.66, 0.17), (0.38, 0.48, 0.17),
                                 (0.62, 0.48, 0.17), (0.5, 0.3, 0.17)]))
    art(F, "shop_coins_2", pile([(0.18, 0.72, 0.14), (0.39, 0.75, 0.14), (0.61, 0.75, 0.14), (0.82, 0.72, 0.14),
                                 (0.28, 0.56, 0.14), (0.5, 0.58, 0.14), (0.72, 0.56, 0.14), (0.39, 0.4, 0.14),
                                 (0.61, 0.4, 0.14), (0.5, 0.24, 0.14)]))
    art(F, "CoinsGained", pile([(0.32, 0.64, 0.2), (0.68, 0.64, 0.2), (0.5, 0.4, 0.22)]))

    def gems(p, s):
        gem(p, s * 0.3, s * 0.62, s * 0.2)
        gem(p, s * 0.7, s * 0.62, s * 0.2)
        gem(p, s * 0.5, s * 0.4, s * 0.24)
    art(F, "DiamondsGained", icon(192)(gems))
    art(F, "TrophyIcon", icon()(lambda p, s: trophy(p, s, s)))
    for i, c in enumerate((GOLD, SILVER, BRONZE), start=1):
        def medal(p, s, c=c, i=i):
            p.shape(poly([(s * 0.28, 0), (s * 0.46, 0), (s * 0.56, s * 0.45), (s * 0.4, s * 0.45)]), BLUE, OUTLINE, 4)
            p.shape(poly([(s * 0.54, 0), (s * 0.72, 0), (s * 0.6, s * 0.45), (s * 0.44, s * 0.45)]), RED, OUTLINE, 4)
            medal_disc(p, s / 2, s * 0.64, s * 0.32, c, str(i))
        art(F, "Medal%d" % i, icon()(medal))
        art(F, "Rank%d" % i, icon()(lambda p, s, c=c, i=i: medal_disc(p, s / 2, s / 2, s * 0.44, c, str(i))))
    art(F, "Medal", icon()(lambda p, s: (
        p.shape(poly([(s * 0.28, 0), (s * 0.46, 0), (s * 0.56, s * 0.45), (s * 0.4, s * 0.45)]), BLUE, OUTLINE, 4),
        p.shape(poly([(s * 0.54, 0), (s * 0.72, 0), (s * 0.6, s * 0.45), (s * 0.44, s * 0.45)]), RED, OUTLINE, 4),
        medal_disc(p, s / 2, s * 0.64, s * 0.32, GOLD))))
    art(F, "StarIcon", icon()(lambda p, s: draw_star(p, s / 2, s * 0.53, s * 0.45)))
    art(F, "BoxStarGold", icon(64)(lambda p, s: draw_star(p, s / 2, s * 0.53, s * 0.45)))
    art(F, "BoxStarGrey", icon(64)(lambda p, s: draw_star(p, s / 2, s * 0.53, s * 0.45, LIGHT_GREY)))
    art(F, "StarParticle", icon(64)(lambda p, s: (
        p.shape(star(s / 2, s / 2, s * 0.48, 0.3), alpha(WHITE, 0.9)),
        p.shape(circle(s / 2, s / 2, s * 0.12), YELLOW))))
    for n in range(5):
        def stars(p, s, n=n, total=4, h=40):
            step = p.w / total
            for k in range(total):
                draw_star(p, step * (k + 0.5), h * 0.53, h * 0.42, YELLOW if k < n else LIGHT_GREY)
        art("cards", "card_stars_%d" % n, lambda stars=stars: _sized(160, 40, stars))
    for n in range(6):
        art(F, "sorted_stars_%d" % n, icon(64)(lambda p, s, n=n: (
            draw_star(p, s / 2, s * 0.53, s * 0.45, YELLOW if n > 0 else LIGHT_GREY),
            text(p, str(n), s / 2, s * 0.56, s * 0.3, OUTLINE) if n > 1 else None)))
    art(F, "HeartIcon", icon()(lambda p, s: heart(p, s / 2, s * 0.52, s * 0.44)))
    art(F, "Checkmark", icon()(lambda p, s: tick(p, s / 2, s / 2, s * 0.8, GREEN, 5)))
    art(F, "ClaimedMark", icon()(lambda p, s: (p.shape(circle(s / 2, s / 2, s * 0.44), GREEN, OUTLINE, 5),
                                             tick(p, s / 2, s / 2, s * 0.52, WHITE, 4))))

    def warning(p, s):
        p.shape(poly([(s / 2, s * 0.08), (s * 0.95, s * 0.9), (s * 0.05, s * 0.9)]), YELLOW, OUTLINE, 6)
        text(p, "!", s / 2, s * 0.6, s * 0.42, OUTLINE)
    art(F, "Warning", icon()(warning))
    art(F, "Lock", icon()(lambda p, s: padlock(p, s / 2, s / 2, s)))

    def video(p, s):
        p.shape(rrect(s * 0.08, s * 0.2, s * 0.92, s * 0.8, s * 0.14), BLUE, OUTLINE, 5)
        p.shape(poly([(s * 0.4, s * 0.34), (s * 0.68, s * 0.5), (s * 0.4, s * 0.66)]), WHITE)
    art(F, "VideoIcon", icon()(video))

    def crown(p, s):
        pts = [(s * 0.12, s * 0.75), (s * 0.08, s * 0.3), (s * 0.32, s * 0.5), (s * 0.5, s * 0.2), (s * 0.68, s * 0.5),
               (s * 0.92, s * 0.3), (s * 0.88, s * 0.75)]
        p.shape(poly(pts), GOLD, OUTLINE, 5)
        p.shape(rrect(s * 0.12, s * 0.68, s * 0.88, s * 0.82, 3), GOLD_DARK, OUTLINE, 4)
        p.shape(circle(s * 0.5, s * 0.52, s * 0.07), RED)
    art("", "CaptainIcon", icon()(crown))

    def shield(p, s):
        pts = [(s * 0.15, s * 0.15), (s * 0.85, s * 0.15), (s * 0.85, s * 0.5), (s * 0.5, s * 0.9), (s * 0.15, s * 0.5)]
        p.shape(poly(pts), SILVER, OUTLINE, 5)
        p.shape(star(s * 0.5, s * 0.44, s * 0.2), BLUE)
    art("", "AssistantIcon", icon()(shield))
    art(F, "ContributionIcon", icon()(lambda p, s: (p.shape(circle(s / 2, s / 2, s * 0.44), GREEN, OUTLINE, 5),
                                                  text(p, "+", s / 2, s * 0.5, s * 0.5, WHITE))))

    def arrow(p, s, color=WHITE, up=False):
        if up:
            pts = [(s * 0.5, s * 0.1), (s * 0.9, s * 0.5), (s * 0.66, s * 0.5), (s * 0.66, s * 0.9), (s * 0.34, s * 0.9),
                   (s * 0.34, s * 0.5), (s * 0.1, s * 0.5)]
        else:
            pts = [(s * 0.9, s * 0.5), (s * 0.5, s * 0.1), (s * 0.5, s * 0.32), (s * 0.1, s * 0.32), (s * 0.1, s * 0.68),
                   (s * 0.5, s * 0.68), (s * 0.5, s * 0.9)]
        p.shape(poly(pts), color, OUTLINE, s * 0.06)
    art(F, "Arrow", icon()(lambda p, s: arrow(p, s, ORANGE)))
    art(F, "UpgradeArrow", icon(64)(lambda p, s: arrow(p, s, GREEN, True)))
    art(F, "HitMark", icon(64)(lambda p, s: p.shape(circle(s / 2, s / 2, s * 0.4), WHITE, OUTLINE, 4)))
    art(F, "MissMarker", icon(64)(lambda p, s: cross(p, s / 2, s / 2, s * 0.6, RED, 3)))
    art(F, "LossMark", icon(64)(lambda p, s: (p.shape(circle(s / 2, s / 2, s * 0.42), RED, OUTLINE, 3),
                                            cross(p, s / 2, s / 2, s * 0.4, WHITE, 0))))
    art(F, "LossSlot", icon(64)(lambda p, s: p.shape(ring(s / 2, s / 2, s * 0.38, s * 0.1), LIGHT_GREY, OUTLINE, 2)))
    art(F, "PenaltyMarker", icon(64)(lambda p, s: p.shape(circle(s / 2, s / 2, s * 0.4), RED, OUTLINE, 4)))
    art(F, "PenaltyFill", icon()(lambda p, s: (p.shape(circle(s / 2, s / 2, s * 0.46), RED, OUTLINE, 5),
                                             p.shape(ring(s / 2, s / 2, s * 0.3, s * 0.08), WHITE))))

    def bullet(p, s):
        w, h = p.w, p.h
        p.shape(union(rrect(w * 0.2, h * 0.3, w * 0.8, h * 0.92, 3), ellipse(w / 2, h * 0.3, w * 0.3, h * 0.22)),
                hexc("D9A441"), OUTLINE, 3)
        p.shape(rrect(w * 0.2, h * 0.34, w * 0.8, h * 0.4, 1), hexc("A8782A"))
        highlight(p, w * 0.38, h * 0.22, w * 0.08, h * 0.07)
    art(F, "Bullet", lambda: _sized(32, 80, bullet))
    for name, small in (("StandingBigTarget", False), ("ProneBigTarget", True), ("StandingSmallTarget", False),
                        ("ProneSmallTarget", True)):
        def target(p, s, small=small):
            p.shape(circle(s / 2, s / 2, s * 0.46), WHITE, OUTLINE, s * 0.035)
            if small:
                p.shape(ring(s / 2, s / 2, s * 0.3, s * 0.02), GREY)
                p.shape(circle(s / 2, s / 2, s * 0.15), OUTLINE)
            else:
                p.shape(circle(s / 2, s / 2, s * 0.33), OUTLINE)
                p.shape(ring(s / 2, s / 2, s * 0.2, s * 0.015), GREY)
        art(F, name, icon(192 if "Big" in name else 64)(target))

    def range_icon(p, s, prone):
        p.shape(rrect(s * 0.06, s * 0.28, s * 0.94, s * 0.72, s * 0.1), WHITE, OUTLINE, 4)
        for k in range(5):
            x = s * (0.18 + k * 0.16)
            p.shape(circle(x, s / 2, s * (0.05 if prone else 0.065)), OUTLINE)
        if prone:
            p.shape(rrect(s * 0.2, s * 0.8, s * 0.8, s * 0.88, 3), BLUE, OUTLINE, 3)
        else:
            p.shape(rrect(s * 0.46, s * 0.72, s * 0.54, s * 0.95, 2), BLUE, OUTLINE, 3)
    art(F, "icon_target_prone", icon()(lambda p, s: range_icon(p, s, True)))
    art(F, "icon_target_stand", icon()(lambda p, s: range_icon(p, s, False)))
    art(F, "NotificationBadge", icon(64)(lambda p, s: (p.shape(circle(s / 2, s / 2, s * 0.42), RED, WHITE, 4),
                                                     text(p, "!", s / 2, s * 0.5, s * 0.4, WHITE))))
    for name, fill, done in (("Hexagon", LIGHT_GREY, False), ("BigHexagon", LIGHT_GREY, False),
                             ("HexagonCollected", GOLD, False), ("BigHexagonCollected", GOLD, False),
                             ("HexagonGold", GOLD, False), ("HexagonComplete", GREEN, True)):
        def hx(p, s, fill=fill, done=done):
            hexagon(p, s / 2, s / 2, s * 0.44, fill)
            p.shape(regular(s / 2, s / 2, s * 0.28, 6, 0), shade(fill, 1.3))
            if done:
                tick(p, s / 2, s / 2, s * 0.4, WHITE, 3)
        art(F, name, icon()(hx))
    art(F, "MilestoneSelector", lambda: _sized(96, 64, lambda p, s: p.shape(
        poly([(10, 8), (86, 8), (48, 58)]), ORANGE, OUTLINE, 4)))

    def hand(p, s):
        p.shape(union(rrect(s * 0.42, s * 0.06, s * 0.56, s * 0.6, s * 0.07),
                      rrect(s * 0.3, s * 0.42, s * 0.78, s * 0.88, s * 0.14)), hexc("FFD9B8"), OUTLINE, 5)
        p.shape(rrect(s * 0.42, s * 0.74, s * 0.7, s * 0.8, 2), hexc("E8B894"))
    art(F, "PointingHand", icon()(hand))

    def coach(p, s):
        w, h = p.w, p.h
        p.shape(union(rrect(w * 0.2, h * 0.38, w * 0.8, h * 1.1, w * 0.2)), BLUE, OUTLINE, 6)
        p.shape(rrect(w * 0.2, h * 0.55, w * 0.8, h * 0.6, 1), YELLOW)
        p.shape(circle(w / 2, h * 0.24, w * 0.2), hexc("FFD9B8"), OUTLINE, 6)
        p.shape(union(ellipse(w / 2, h * 0.1, w * 0.2, h * 0.06), circle(w / 2, h * 0.03, w * 0.05)), RED, OUTLINE, 5)
        p.shape(circle(w * 0.43, h * 0.24, w * 0.02), OUTLINE)
        p.shape(circle(w * 0.57, h * 0.24, w * 0.02), OUTLINE)
        p.shape(capsule(w * 0.44, h * 0.3, w * 0.56, h * 0.3, w * 0.012), OUTLINE)
    art(F, "Coach", lambda: _sized(160, 240, coach))
    # Icons of the equipment slots, dark on a light disc.
    for slot in range(1, 6):
        art(F, "SlotIcon%d" % slot, icon()(lambda p, s, slot=slot: (
            p.shape(circle(s / 2, s / 2, s * 0.46), SNOW, OUTLINE, 4),
            equipment(p, slot, s * 0.18, s * 0.18, s * 0.64, GREY, BLUE))))
    # The attributes of a card: speed, strength, aerodynamics, stamina, boost, ...
    glyphs = {
        0: lambda p, s: p.shape(circle(s / 2, s / 2, s * 0.2), GREY),
        1: lambda p, s: p.shape(poly([(s * 0.15, s * 0.3), (s * 0.55, s * 0.3), (s * 0.85, s * 0.5), (s * 0.55, s * 0.7),
                                      (s * 0.15, s * 0.7), (s * 0.4, s * 0.5)]), BLUE, OUTLINE, 4),
        2: lambda p, s: p.shape(union(rrect(s * 0.1, s * 0.42, s * 0.9, s * 0.58, 4),
                                      rrect(s * 0.16, s * 0.26, s * 0.3, s * 0.74, 4),
                                      rrect(s * 0.7, s * 0.26, s * 0.84, s * 0.74, 4)), GREY, OUTLINE, 4),
        3: lambda p, s: strokes(p, [[(s * 0.15, s * 0.35), (s * 0.7, s * 0.35), (s * 0.8, s * 0.25)],
                                    [(s * 0.15, s * 0.55), (s * 0.85, s * 0.55)],
                                    [(s * 0.25, s * 0.75), (s * 0.65, s * 0.75), (s * 0.72, s * 0.82)]], DIAMOND,
                                s * 0.05, OUTLINE, 3),
        4: lambda p, s: heart(p, s / 2, s * 0.52, s * 0.36, GREEN),
        5: lambda p, s: p.shape(poly([(s * 0.58, s * 0.08), (s * 0.22, s * 0.56), (s * 0.48, s * 0.56), (s * 0.4, s * 0.92),
                                      (s * 0.78, s * 0.42), (s * 0.52, s * 0.42)]), YELLOW, OUTLINE, 4),
        6: lambda p, s: (p.shape(circle(s / 2, s / 2, s * 0.36), WHITE, OUTLINE, 4),
                         p.shape(circle(s / 2, s / 2, s * 0.16), OUTLINE)),
        7: lambda p, s: (p.shape(circle(s / 2, s / 2, s * 0.38), SNOW, OUTLINE, 4),
                         strokes(p, [[(s / 2, s / 2), (s / 2, s * 0.26)], [(s / 2, s / 2), (s * 0.68, s * 0.6)]], OUTLINE,
                                 s * 0.04)),
        8: lambda p, s: (p.shape(circle(s / 2, s / 2, s * 0.36), WHITE, OUTLINE, 4),
                         p.shape(circle(s / 2, s / 2, s * 0.24), OUTLINE)),
        9: lambda p, s: (p.shape(circle(s / 2, s / 2, s * 0.36), WHITE, OUTLINE, 4),
                         p.shape(circle(s / 2, s / 2, s * 0.1), OUTLINE)),
        10: lambda p, s: heart(p, s / 2, s * 0.52, s * 0.36, RED),
        11: lambda p, s: p.shape(union(circle(s * 0.36, s * 0.5, s * 0.2), circle(s * 0.64, s * 0.5, s * 0.2)),
                                 DIAMOND, OUTLINE, 4),
    }
    for k in range(12):
        art(F, "attribute_icon_%d" % k, icon()(lambda p, s, k=k: (
            p.shape(rrect(s * 0.04, s * 0.04, s * 0.96, s * 0.96, s * 0.2), SNOW, OUTLINE, 4), glyphs[k](p, s))))

    # The disciplines: none, Individual (a clock), Sprint (a bolt), Pursuit (chevrons), Mass start (a pack).
    def discipline(p, s, k, selected):
        face = ORANGE if selected else SNOW
        p.shape(circle(s / 2, s / 2, s * 0.45), face, OUTLINE, 5)
        ink = WHITE if selected else BLUE
        if k == 1:
            p.shape(ring(s / 2, s / 2, s * 0.25, s * 0.07), ink, OUTLINE, 3)
            strokes(p, [[(s / 2, s / 2), (s / 2, s * 0.34)], [(s / 2, s / 2), (s * 0.62, s * 0.56)]], ink, s * 0.035,
                    OUTLINE, 2)
        elif k == 2:
            p.shape(poly([(s * 0.58, s * 0.14), (s * 0.28, s * 0.54), (s * 0.48, s * 0.54), (s * 0.4, s * 0.88),
                          (s * 0.74, s * 0.44), (s * 0.54, s * 0.44)]), ink, OUTLINE, 3)
        elif k == 3:
            strokes(p, [[(s * 0.28, s * 0.3), (s * 0.46, s * 0.5), (s * 0.28, s * 0.7)],
                        [(s * 0.52, s * 0.3), (s * 0.7, s * 0.5), (s * 0.52, s * 0.7)]], ink, s * 0.06, OUTLINE, 3)
        elif k == 4:
            for x, y in ((0.32, 0.6), (0.5, 0.6), (0.68, 0.6), (0.41, 0.4), (0.59, 0.4)):
                p.shape(circle(s * x, s * y, s * 0.08), ink, OUTLINE, 3)
        else:
            p.shape(circle(s / 2, s / 2, s * 0.1), ink)
    for k in range(5):
        art(F, "discipline_icon_%d" % k, icon()(lambda p, s, k=k: discipline(p, s, k, False)))
        art(F, "discipline_icon_selected_%d" % k, icon()(lambda p, s, k=k: discipline(p, s, k, True)))

    # The equipment sets: none, Viking Spirit, Woodpecker, Salty Pretzel, Swiss Cheese.
    def set_icon(p, s, k):
        pts = [(s * 0.12, s * 0.1), (s * 0.88, s * 0.1), (s * 0.88, s * 0.5), (s * 0.5, s * 0.92), (s * 0.12, s * 0.5)]
        p.shape(poly(pts), [LIGHT_GREY, BLUE, GREEN, ORANGE, YELLOW][k], OUTLINE, 5)
        if k == 1:
            p.shape(union(ellipse(s / 2, s * 0.5, s * 0.2, s * 0.16), rrect(s * 0.3, s * 0.48, s * 0.7, s * 0.6, 2)),
                    SILVER, OUTLINE, 3)
            p.shape(poly([(s * 0.32, s * 0.44), (s * 0.18, s * 0.2), (s * 0.38, s * 0.36)]), WHITE, OUTLINE, 3)
            p.shape(poly([(s * 0.68, s * 0.44), (s * 0.82, s * 0.2), (s * 0.62, s * 0.36)]), WHITE, OUTLINE, 3)
        elif k == 2:
            p.shape(circle(s * 0.44, s * 0.44, s * 0.16), RED, OUTLINE, 3)
            p.shape(poly([(s * 0.58, s * 0.38), (s * 0.82, s * 0.46), (s * 0.58, s * 0.5)]), YELLOW, OUTLINE, 3)
            p.shape(circle(s * 0.46, s * 0.4, s * 0.03), OUTLINE)
        elif k == 3:
            p.shape(union(ring(s * 0.38, s * 0.42, s * 0.12, s * 0.07), ring(s * 0.62, s * 0.42, s * 0.12, s * 0.07),
                          ring(s * 0.5, s * 0.56, s * 0.14, s * 0.07)), WOOD, OUTLINE, 3)
        elif k == 4:
            p.shape(poly([(s * 0.22, s * 0.62), (s * 0.78, s * 0.62), (s * 0.78, s * 0.38), (s * 0.22, s * 0.52)]),
                    hexc("FFE58A"), OUTLINE, 3)
            for x, y in ((0.4, 0.56), (0.62, 0.5)):
                p.shape(circle(s * x, s * y, s * 0.04), GOLD_DARK)
    for k in range(5):
        art(F, "equipment_set_icon_%d" % k, icon()(lambda p, s, k=k: set_icon(p, s, k)))


def _sized(w, h, f):
    pic = Picture(w, h)
    f(pic, min(w, h))
    return pic


def cards():
    F = "cards"
    for r, c in enumerate(RARITY):
        def face(p, s, c=c, big=True):
            w, h = p.w, p.h
            p.shape(rrect(3, 3, w - 3, h - 3, 16), vgrad(0, h, shade(c, 1.55), shade(c, 1.15)), OUTLINE, 4)
            p.shape(rrect(10, 10, w - 10, h - 10, 11), alpha(WHITE, 0.0), shade(c, 0.75), 3)
            p.shape(poly([(w * 0.55, 8), (w - 8, 8), (w - 8, h * 0.35)]), alpha(WHITE, 0.35))
        art(F, "card_background_%d" % r, lambda face=face: _sized(160, 224, face))
        art(F, "card_background_small_%d" % r, lambda face=face: _sized(110, 150, face))
        art(F, "rarity_background_%d" % r, lambda face=face: _sized(110, 150, face))
        art(F, "card_rarity_icon_%d" % r, icon(64)(lambda p, s, c=c: gem(p, s / 2, s / 2, s * 0.42, c, shade(c, 0.6))))

    def frame(p, s):
        w, h = p.w, p.h
        p.shape(rrect(3, 3, w - 3, h - 3, 16), alpha(WHITE, 0.0), OUTLINE, 5)
        p.shape(rrect(8, 8, w - 8, h - 8, 12), alpha(WHITE, 0.0), alpha(WHITE, 0.8), 2)
    art(F, "CardFrame", lambda: _sized(160, 224, frame))
    art(F, "RarityCard", lambda: _sized(160, 224, lambda p, s: (
        p.shape(rrect(3, 3, p.w - 3, p.h - 3, 16), vgrad(0, p.h, WHITE, LIGHT_GREY), OUTLINE, 4),
        p.shape(star(p.w / 2, p.h / 2, p.w * 0.25), alpha(WHITE, 0.9), shade(LIGHT_GREY, 0.8), 3))))
    art(F, "CardLocked", lambda: _sized(160, 224, lambda p, s: (
        p.shape(rrect(3, 3, p.w - 3, p.h - 3, 16), hexc("B8C0CC"), OUTLINE, 4),
        padlock(p, p.w / 2, p.h / 2, p.w * 0.6))))
    art(F, "CardNotFound", lambda: _sized(160, 224, lambda p, s: (
        p.shape(rrect(3, 3, p.w - 3, p.h - 3, 16), hexc("E4E8EE"), GREY, 4),
        text(p, "?", p.w / 2, p.h / 2, p.h * 0.35, GREY))))
    for slot, name in enumerate(("skis", "suit", "boots", "poles", "rifle"), start=1):
        art("_loadouts/placeholder_equipment", "placeholder_" + name, lambda slot=slot: _sized(
            128, 160, lambda p, s: equipment(p, slot, 0, 16, 128, LIGHT_GREY, GREY, 4)))
    # Card pictures: the item of its slot in one of a run of colourways.
    colourways = [(RED, WHITE), (BLUE, YELLOW), (GREEN, WHITE), (ORANGE, OUTLINE), (PURPLE, YELLOW),
                  (hexc("2B2F3A"), RED), (YELLOW, BLUE), (hexc("17A398"), WHITE), (SILVER, RED), (hexc("E86AA0"), WHITE)]
    for n in range(1, 201):
        slot = (n - 1) % 5 + 1
        main, accent = colourways[((n - 1) // 5) % len(colourways)]
        art("_loadouts/equipment200x250", "equipment_%d" % n, lambda slot=slot, main=main, accent=accent: _sized(
            128, 160, lambda p, s: equipment(p, slot, 0, 16, 128, main, accent, 4)))


def boxes():
    # Box sizes from small (wood) to the largest (royal purple), by size 0..17.
    ramp = [WOOD, hexc("C28A50"), hexc("8FA3B8"), hexc("A9B7C6"), SILVER, hexc("5AA7E6"), BLUE, hexc("4EC27A"), GREEN,
            GOLD, hexc("F2A93B"), ORANGE, RED, PURPLE, hexc("7B4FD6"), hexc("E052A0"), hexc("2FC1C9"), hexc("3A3F55")]
    for size, c in enumerate(ramp):
        bands = 1 + size % 3
        wide = 0.62 + 0.02 * (size % 6)

        def body(p, s, c=c, bands=bands, wide=wide, opened=False):
            x0, x1 = s * (0.5 - wide / 2), s * (0.5 + wide / 2)
            top, bottom = s * 0.44, s * 0.88
            if opened:
                p.shape(ellipse(s / 2, top, s * 0.4, s * 0.26), alpha(YELLOW, 0.5))
                p.shape(ellipse(s / 2, top, s * 0.28, s * 0.18), alpha(WHITE, 0.8))
            p.shape(rrect(x0, top, x1, bottom, s * 0.05), c, OUTLINE, s * 0.03)
            p.shape(rrect(x0 + s * 0.03, bottom - s * 0.08, x1 - s * 0.03, bottom - s * 0.03, 2), shade(c, 0.75))
            for k in range(bands):
                x = s / 2 + (k - (bands - 1) / 2) * s * 0.16
                p.shape(rrect(x - s * 0.03, top, x + s * 0.03, bottom, 1), GOLD if size < 9 else WHITE, OUTLINE, 2)
            if opened:
                lid = poly([(x0 - s * 0.04, top - s * 0.22), (x1 - s * 0.02, top - s * 0.36), (x1 + s * 0.01, top - s * 0.26),
                            (x0 - s * 0.01, top - s * 0.12)])
                p.shape(lid, shade(c, 1.15), OUTLINE, s * 0.03)
                for k in range(3):
                    a = -math.pi / 2 + (k - 1) * 0.5
                    p.shape(star(s / 2 + math.cos(a) * s * 0.26, top - s * 0.02 + math.sin(a) * s * 0.22, s * 0.06),
                            YELLOW, OUTLINE, 2)
            else:
                p.shape(rrect(x0 - s * 0.04, top - s * 0.12, x1 + s * 0.04, top + s * 0.04, s * 0.04), shade(c, 1.15),
                        OUTLINE, s * 0.03)
                p.shape(rrect(s * 0.45, top - s * 0.02, s * 0.55, top + s * 0.1, s * 0.02), YELLOW, OUTLINE, 2)
                highlight(p, x0 + s * 0.1, top - s * 0.07, s * 0.06, s * 0.025)

        art("BoxesSetClosed", "box_closed_%d" % size, icon(192)(lambda p, s, body=body: body(p, s)))
        art("BoxesSetOpen", "box_open_%d" % size, icon(192)(lambda p, s, body=body: body(p, s, opened=True)))
        if size == 13:
            art("icons", "BoxClosed13", icon(192)(lambda p, s, body=body: body(p, s)))
    art("icons", "FreeBox", icon()(lambda p, s: (
        p.shape(rrect(s * 0.18, s * 0.42, s * 0.82, s * 0.86, 6), WOOD, OUTLINE, 5),
        p.shape(rrect(s * 0.14, s * 0.3, s * 0.86, s * 0.46, 6), shade(WOOD, 1.2), OUTLINE, 5),
        p.shape(rrect(s * 0.44, s * 0.3, s * 0.56, s * 0.86, 2), GREEN, OUTLINE, 3))))


def avatars_and_logos():
    skins = [hexc("FFD9B8"), hexc("F1C27D"), hexc("C68642"), hexc("8D5524"), hexc("FFE0C4")]
    hats = [RED, BLUE, GREEN, ORANGE, PURPLE, YELLOW, hexc("17A398"), hexc("E86AA0")]
    for n in range(31):
        skin = skins[n % len(skins)]
        hat = hats[(n * 3) % len(hats)]
        bg = shade(hats[(n * 5 + 2) % len(hats)], 1.6)

        def av(p, s, skin=skin, hat=hat, bg=bg, n=n):
            p.shape(rrect(4, 4, s - 4, s - 4, s * 0.18), bg, OUTLINE, 5)
            p.shape(union(ellipse(s / 2, s * 0.98, s * 0.36, s * 0.26)), hat, OUTLINE, 5)
            p.shape(circle(s / 2, s * 0.5, s * 0.24), skin, OUTLINE, 5)
            # A knitted hat with a bobble, or goggles pushed up, by the number.
            p.shape(union(ellipse(s / 2, s * 0.38, s * 0.26, s * 0.16), rrect(s * 0.24, s * 0.36, s * 0.76, s * 0.44, 3)),
                    hat, OUTLINE, 5)
            if n % 2 == 0:
                p.shape(circle(s / 2, s * 0.2, s * 0.07), WHITE, OUTLINE, 4)
            else:
                p.shape(rrect(s * 0.28, s * 0.32, s * 0.72, s * 0.4, 4), DIAMOND, OUTLINE, 3)
            p.shape(circle(s * 0.42, s * 0.54, s * 0.025), OUTLINE)
            p.shape(circle(s * 0.58, s * 0.54, s * 0.025), OUTLINE)
            p.shape(capsule(s * 0.44, s * 0.63, s * 0.56, s * 0.63, s * 0.015), OUTLINE)
        art("Avatars", "avatar_%d" % n, icon()(av))
    shapes = ["shield", "circle", "hex", "diamond"]
    marks = ["star", "bolt", "peak", "chevron", "snow", "ring"]
    for n in range(31):
        c1 = hats[n % len(hats)]
        c2 = [WHITE, YELLOW, OUTLINE, SNOW][(n // 8) % 4]
        form = shapes[n % 4]
        mark = marks[(n // 2) % len(marks)]

        def logo(p, s, c1=c1, c2=c2, form=form, mark=mark):
            cx = cy = s / 2
            if form == "shield":
                outer = poly([(s * 0.12, s * 0.08), (s * 0.88, s * 0.08), (s * 0.88, s * 0.5), (s * 0.5, s * 0.94),
                              (s * 0.12, s * 0.5)])
            elif form == "circle":
                outer = circle(cx, cy, s * 0.44)
            elif form == "hex":
                outer = regular(cx, cy, s * 0.46, 6, 0)
            else:
                outer = regular(cx, cy, s * 0.47, 4)
            p.shape(outer, c1, OUTLINE, 5)
            ink = c2 if c2 != c1 else WHITE
            if mark == "star":
                p.shape(star(cx, cy * 0.95, s * 0.24), ink, OUTLINE, 3)
            elif mark == "bolt":
                p.shape(poly([(s * 0.56, s * 0.2), (s * 0.32, s * 0.54), (s * 0.48, s * 0.54), (s * 0.42, s * 0.8),
                              (s * 0.68, s * 0.44), (s * 0.52, s * 0.44)]), ink, OUTLINE, 3)
            elif mark == "peak":
                p.shape(poly([(s * 0.22, s * 0.66), (s * 0.42, s * 0.3), (s * 0.54, s * 0.5), (s * 0.62, s * 0.4),
                              (s * 0.78, s * 0.66)]), ink, OUTLINE, 3)
            elif mark == "chevron":
                strokes(p, [[(s * 0.3, s * 0.36), (s * 0.5, s * 0.54), (s * 0.7, s * 0.36)],
                            [(s * 0.3, s * 0.5), (s * 0.5, s * 0.68), (s * 0.7, s * 0.5)]], ink, s * 0.05, OUTLINE, 3)
            elif mark == "snow":
                segs = []
                for k in range(3):
                    a = k * math.pi / 3
                    segs.append([(cx - math.cos(a) * s * 0.22, cy - math.sin(a) * s * 0.22),
                                 (cx + math.cos(a) * s * 0.22, cy + math.sin(a) * s * 0.22)])
                strokes(p, segs, ink, s * 0.04, OUTLINE, 3)
            else:
                p.shape(ring(cx, cy, s * 0.2, s * 0.08), ink, OUTLINE, 3)
        art("_teams/LogoTeam", "team_logo_%d" % n, icon()(logo))
    # Stage emblems: a medallion whose colour climbs with the stage, with its number.
    stage_ramp = [WOOD, hexc("C28A50"), SILVER, hexc("A9B7C6"), GOLD, hexc("F2A93B"), DIAMOND, BLUE, GREEN, PURPLE,
                  RED, ORANGE]
    for n in range(23):
        c = stage_ramp[n % len(stage_ramp)]

        def stage(p, s, c=c, n=n):
            p.shape(star(s / 2, s / 2, s * 0.47, 0.82) if n % 2 else regular(s / 2, s / 2, s * 0.46, 8, math.pi / 8),
                    shade(c, 0.8), OUTLINE, 6)
            p.shape(circle(s / 2, s / 2, s * 0.32), c, OUTLINE, 4)
            p.shape(poly([(s * 0.3, s * 0.6), (s * 0.44, s * 0.38), (s * 0.52, s * 0.5), (s * 0.58, s * 0.42),
                          (s * 0.7, s * 0.6)]), WHITE, OUTLINE, 3)
            text(p, str(n + 1), s / 2, s * 0.76, s * 0.14, WHITE, OUTLINE, 3)
        art("_areny/stages_logo", "stage_logo_%d" % n, icon(192)(stage))


def flags():
    """A mark per nation: two or three colours in one of a few patterns, picked from the
    nation's code, so that every nation looks its own and stays the same each run."""
    names = json.load(open(os.path.join(ROOT, "data/resources/images/flag/manifest.json")))["sprites"]
    extra = set()
    for f in glob.glob(os.path.join(ROOT, "data", "**", "*.json"), recursive=True):
        for m in re.finditer(r'"arenaCountryFlag"\s*:\s*"([^"]+)"', open(f).read()):
            extra.add(m.group(1))
    palette = [hexc("D52B1E"), hexc("FFFFFF"), hexc("0B3D91"), hexc("FFCD00"), hexc("009246"), hexc("000000"),
               hexc("6CACE4"), hexc("F77F00"), hexc("7A1F3D"), hexc("00966E")]
    for name in list(names) + sorted(extra - set(names)):
        h = hashlib.md5(name.encode()).digest()
        cols = [palette[h[0] % 10]]
        for k in (1, 2):
            c = palette[h[k] % 10]
            while c in cols:
                c = palette[(palette.index(c) + 1) % 10]
            cols.append(c)
        pattern = h[3] % 6

        def fl(p, s, cols=cols, pattern=pattern):
            w, hh = p.w, p.h
            a, b, c = cols
            if pattern == 0:
                for k, col in enumerate(cols):
                    p.shape(rrect(0, hh * k / 3, w, hh * (k + 1) / 3 + 0.5, 0), col)
            elif pattern == 1:
                for k, col in enumerate(cols):
                    p.shape(rrect(w * k / 3, 0, w * (k + 1) / 3 + 0.5, hh, 0), col)
            elif pattern == 2:
                p.shape(rrect(0, 0, w, hh, 0), a)
                p.shape(union(rrect(w * 0.28, 0, w * 0.42, hh, 0), rrect(0, hh * 0.4, w, hh * 0.6, 0)), b)
            elif pattern == 3:
                p.shape(rrect(0, 0, w, hh, 0), a)
                p.shape(circle(w / 2, hh / 2, hh * 0.28), b)
            elif pattern == 4:
                p.shape(rrect(0, 0, w, hh / 2, 0), a)
                p.shape(rrect(0, hh / 2, w, hh, 0), b)
                p.shape(poly([(0, 0), (w * 0.45, hh / 2), (0, hh)]), c)
            else:
                p.shape(rrect(0, 0, w, hh, 0), a)
                p.shape(star(w / 2, hh / 2, hh * 0.3), b)
            p.shape(rrect(0.5, 0.5, w - 0.5, hh - 0.5, 3), alpha(WHITE, 0.0), OUTLINE, 2)

        art("flag", name, lambda fl=fl: _sized(64, 48, fl))


def ui():
    F = "ui"
    art(F, "DialogPanel", panel("DialogPanel", 96, 96, 26, SNOW, ow=4, top=alpha(WHITE, 0.9)))
    art(F, "PanelBackground", panel("PanelBackground", 96, 96, 22, hexc("FAFCFE"), ow=3))
    art(F, "TooltipPanel", panel("TooltipPanel", 80, 80, 18, hexc("FFF8E1"), ow=3))
    art(F, "MessagePanel", panel("MessagePanel", 80, 80, 18, hexc("EEF5FF"), ow=3))
    art(F, "BoxDetailPanel", panel("BoxDetailPanel", 80, 96, 20, hexc("F0F4FA"), ow=3))
    art(F, "OfferBackground", panel("OfferBackground", 96, 96, 22, hexc("FFFDF4"), ow=4, top=alpha(YELLOW, 0.6)))
    art(F, "MemberRowBackground", panel("MemberRowBackground", 64, 64, 14, hexc("FAFCFE"), ow=2, shadow=False))
    art(F, "ScoreRowBackground", panel("ScoreRowBackground", 48, 48, 12, WHITE, line=GREY, ow=2, shadow=False))
    art(F, "RowShade", panel("RowShade", 48, 48, 10, hexc("EEF2F7"), line=LIGHT_GREY, ow=2, shadow=False))
    art(F, "RowMe", panel("RowMe", 48, 48, 12, hexc("FFF3C4"), line=GOLD_DARK, ow=3, shadow=False))
    art(F, "TopThreeFrame", panel("TopThreeFrame", 96, 96, 24, hexc("FFF8E1"), line=GOLD_DARK, ow=4))
    art(F, "RankingHeader", panel("RankingHeader", 96, 64, 18, hexc("DDE9F8"), ow=3, top=alpha(WHITE, 0.7)))
    art(F, "ChatMessageBackground", panel("ChatMessageBackground", 64, 64, 16, WHITE, ow=2))
    art(F, "ChatMessageBackgroundMe", panel("ChatMessageBackgroundMe", 64, 64, 16, hexc("E3F0FF"), ow=2))
    art(F, "ChatMessageBackgroundGreen", panel("ChatMessageBackgroundGreen", 64, 64, 16, hexc("E4F7E8"), ow=2))
    art(F, "SpeechBubble", panel("SpeechBubble", 80, 80, 22, WHITE, ow=4))
    art(F, "InputBackground", panel("InputBackground", 64, 48, 12, WHITE, line=GREY, ow=3, shadow=False))
    art(F, "DropdownBackground", panel("DropdownBackground", 64, 48, 12, WHITE, line=GREY, ow=3, shadow=False))
    # Light, as every track a text may lie on (the level's "0/200").
    art(F, "BarBackground", pill("BarBackground", hexc("DCE2EA"), 64, 32, ow=2.5, gloss=False))
    art(F, "ButtonBackground", button("ButtonBackground", hexc("F2F5F9")))
    art(F, "SwitchBackground", pill("SwitchBackground", hexc("E6EBF1"), 96, 48))
    art(F, "UprgadeButtonSprite", button("UprgadeButtonSprite", hexc("7ED957")))
    art(F, "InfoButtonSprite", button("InfoButtonSprite", hexc("8CC8FF")))
    art(F, "ChallangeBoxButton", button("ChallangeBoxButton", hexc("FFD66B")))
    art("buttons", "btn-next", button("btn-next", hexc("7ED957")))
    art("buttons", "btn-shop", button("btn-shop", hexc("FFC44D")))
    art(F, "SelectedDiscipline", button("SelectedDiscipline", hexc("FFD66B")))
    art(F, "DesectedDiscipline", button("DesectedDiscipline", hexc("EEF2F6")))
    art(F, "TabSelected", panel("TabSelected", 64, 64, 16, WHITE, ow=3, shadow=False,
                                top=alpha(YELLOW, 0.9)))
    art(F, "TabDeselected", panel("TabDeselected", 64, 64, 16, hexc("D8DFE8"), line=GREY, ow=3, shadow=False))
    art(F, "TabMark", fill_bar(YELLOW))
    for name, c in (("TimeGreen", hexc("9BE3A8")), ("TimeRed", hexc("FFB3B0")), ("TimeSilver", hexc("E3E8EE")),
                    ("TimeQueue", hexc("FFE39A")), ("GreenDiff", hexc("9BE3A8")), ("RedDiff", hexc("FFB3B0")),
                    ("SplitTimeBackground", hexc("F4F7FA")), ("SplitLeaderBackground", hexc("FFE39A")),
                    ("NewTag", hexc("FF8A80")), ("Badge", hexc("FFD66B")), ("VenuesGreen", hexc("B9EBC3")),
                    ("VenuesGrey", hexc("E3E8EE"))):
        art(F, name, pill(name, c, 96, 48))
    for name, c in (("BaseBlue", hexc("BFD9FF")), ("BaseYellow", hexc("FFE7A3")), ("BaseGreen", hexc("C4F0CD"))):
        art(F, name, panel(name, 80, 96, 20, c, ow=3, top=alpha(WHITE, 0.7)))
    for name, c in (("ChallangeBoxTopNormal", hexc("E9EEF5")), ("ChallangeBoxTopGreen", hexc("C4F0CD")),
                    ("ChallangeBoxBottomNormal", hexc("DCE3EC")), ("ChallangeBoxBottomGreen", hexc("A9E6B6"))):
        art(F, name, panel(name, 80, 80, 18, c, ow=3))
    art(F, "CountdownBand", panel("CountdownBand", 96, 64, 24, alpha(hexc("22263A"), 0.55), line=alpha(WHITE, 0.6),
                                  ow=3, shadow=False))
    art(F, "IntroBanner", panel("IntroBanner", 96, 64, 24, alpha(WHITE, 0.9), ow=3))
    art(F, "NewsBackground", panel("NewsBackground", 48, 32, 8, alpha(hexc("FFF6D6"), 0.9), line=alpha(WHITE, 0.0),
                                   ow=0.01, shadow=False))
    art(F, "HeartRateLimit", fill_bar(RED))
    art(F, "Blocker", panel("Blocker", 32, 32, 1, WHITE, line=WHITE, ow=0.01, shadow=False, border=[4, 4, 4, 4]))
    for name, c in (("BarFill", GREEN), ("FillBar", GREEN), ("ProgressFill", hexc("4FB3E8")), ("TaskFill", GREEN),
                    ("ChallangeFill", PURPLE), ("CurrentFill", BLUE), ("BestFill", GOLD), ("SeasonBestFill", ORANGE),
                    ("ArenaFill", DIAMOND), ("TournamentProgress", ORANGE), ("BreathGauge", WHITE)):
        art(F, name, fill_bar(c))

    def bubble_tail(p, s, c):
        p.shape(poly([(s * 0.1, s * 0.1), (s * 0.9, s * 0.1), (s * 0.3, s * 0.9)]), c, OUTLINE, 4)
    art(F, "ZobacikMessage", icon(64)(lambda p, s: bubble_tail(p, s, WHITE)))
    art(F, "ZobacikRequest", icon(64)(lambda p, s: bubble_tail(p, s, hexc("E4F7E8"))))

    # Glows and rays, white so that their image's colour tints them.
    def rays(p, s, n, a):
        cx = cy = s / 2
        for k in range(n):
            t = 2 * math.pi * k / n
            p.shape(poly([(cx, cy), (cx + math.cos(t - 0.12) * s * 0.5, cy + math.sin(t - 0.12) * s * 0.5),
                          (cx + math.cos(t + 0.12) * s * 0.5, cy + math.sin(t + 0.12) * s * 0.5)]), alpha(WHITE, a))
        for r, aa in ((0.3, 0.2), (0.2, 0.3), (0.1, 0.5)):
            p.shape(circle(cx, cy, s * r), alpha(WHITE, aa))
    for name, n, a in (("Shine", 12, 0.35), ("ShineBack", 16, 0.25), ("ShineFront", 8, 0.4), ("BoxShine", 12, 0.35),
                       ("UpgradeEffect", 10, 0.35), ("UpgradeEffect2", 14, 0.3), ("BoxReadyEffect", 8, 0.4),
                       ("FullBoxEffect", 10, 0.35)):
        art("effects", name, icon(192)(lambda p, s, n=n, a=a: rays(p, s, n, a)))
    art("effects", "UpgradeEffect3", icon(192)(lambda p, s: [p.shape(ring(s / 2, s / 2, s * r, s * 0.03), alpha(WHITE, a))
                                                            for r, a in ((0.44, 0.3), (0.34, 0.5), (0.24, 0.7))]))
    art("effects", "BackUpgradeEffect", icon(192)(lambda p, s: [p.shape(circle(s / 2, s / 2, s * r), alpha(WHITE, a))
                                                               for r, a in ((0.48, 0.12), (0.38, 0.15), (0.26, 0.2))]))

    def up_arrows(p, s):
        for x, y in ((0.3, 0.55), (0.7, 0.45), (0.5, 0.3)):
            p.shape(poly([(s * x, s * (y - 0.12)), (s * (x + 0.08), s * y), (s * (x - 0.08), s * y)]), alpha(GREEN, 0.9),
                    OUTLINE, 2)
    art("effects", "ArrowsUpgradeEffect", icon(192)(up_arrows))

    def vignette():
        # Red at the edges, clear in the middle: the window shows through while the pulse is high.
        w, h = 192, 108
        pic = Picture(w, h)
        for y in range(h):
            for x in range(w):
                dx = (x + 0.5 - w / 2) / (w / 2)
                dy = (y + 0.5 - h / 2) / (h / 2)
                d = max(0.0, math.hypot(dx, dy) - 0.7) / 0.72
                a = min(1.0, d) ** 1.6 * 0.75
                if a > 0:
                    pic.blend((y * w + x) * 4, RED, a)
        return pic
    art("effects", "HighHeartRateVignette", vignette)


def scene_picture(w, h, sky_top, sky_low, hills, ground, seed, trees=True):
    """A pale winter landscape: sky, far hills, near snow and a few trees; light enough
    that dark text reads on it."""
    pic = Picture(w, h)
    pic.shape(rrect(0, 0, w, h, 0), vgrad(0, h * 0.7, sky_top, sky_low))
    rnd = seed
    for layer, (col, base, amp) in enumerate(hills):
        heights = []
        steps = 12
        for k in range(steps + 1):
            rnd = (rnd * 1103515245 + 12345) & 0x7FFFFFFF
            heights.append(h * base - h * amp * (0.5 + 0.5 * math.sin(k * 1.3 + layer * 2.1 + seed)) - (rnd % 7) * h * 0.004)
        pic.shape(terrain(w, h, heights), col)
    pic.shape(terrain(w, h, [h * 0.82, h * 0.76, h * 0.8, h * 0.84]), ground)
    if trees:
        for k in range(7):
            rnd = (rnd * 1103515245 + 12345) & 0x7FFFFFFF
            x = w * (0.05 + 0.9 * ((rnd % 1000) / 1000.0))
            base = h * (0.8 + (k % 3) * 0.015)
            s = h * (0.08 + (rnd % 5) * 0.01)
            pic.shape(poly([(x, base - s), (x + s * 0.35, base), (x - s * 0.35, base)]), alpha(hexc("5C8A78"), 0.55))
    return pic


def backgrounds():
    F = "backgrounds"
    pale = lambda c: shade(c, 1.8)
    looks = {
        "HomeBackground": (hexc("BFDDF7"), hexc("F4F9FE"), 1),
        "LoadoutBackground": (hexc("CFE0F0"), hexc("F5F8FC"), 2),
        "ShopBackground": (hexc("F7E3B5"), hexc("FFF9EC"), 3),
        "SettingsBackground": (hexc("D8DEE8"), hexc("F6F8FB"), 4),
        "PrematchBackground": (hexc("C6DDF5"), hexc("F4F9FE"), 5),
        "PostmatchBackground": (hexc("C9E8D2"), hexc("F4FBF6"), 6),
        "ChampionshipsBackground": (hexc("E2D3F3"), hexc("F8F4FD"), 7),
        "TournamentsBackground": (hexc("F5D9C4"), hexc("FDF6F1"), 8),
        "RankingsBackground": (hexc("D3E2F3"), hexc("F6F9FD"), 9),
        "TeamsBackground": (hexc("CDEBE5"), hexc("F3FBF9"), 10),
        "TeamScreenBackground": (hexc("DCEFEA"), hexc("F7FCFB"), 11),
        "ChallangeBoxScreenBackground": (hexc("F3DDEA"), hexc("FDF6FA"), 12),
        "SprintBG": (hexc("C3DCF4"), hexc("EEF6FD"), 13),
        "MassStartBG": (hexc("D6CFF2"), hexc("F5F3FD"), 14),
    }
    for name, (top, low, seed) in looks.items():
        hills = [(pale(hexc("8FB3D9")), 0.62, 0.12), (pale(hexc("A9C6E3")), 0.72, 0.08)]
        art(F, name, lambda top=top, low=low, seed=seed, hills=hills: scene_picture(480, 270, top, low, hills, SNOW,
                                                                                     seed))
    # The venues: one landscape each, by their number.
    for n in range(14):
        top = [hexc("8EC3F0"), hexc("F2B880"), hexc("A7B8E8"), hexc("9FD3E6"), hexc("F7C6A3"), hexc("B3C7F2"),
               hexc("8FD1C4")][n % 7]
        hills = [(hexc("7E9CC0"), 0.6, 0.18 + 0.02 * (n % 3)), (hexc("A5BED8"), 0.72, 0.1)]
        art("venues", "arena_%d" % n, lambda top=top, hills=hills, n=n: _framed(
            scene_picture(160, 160, top, SKY_LOW, hills, SNOW, n + 20)))


def _framed(pic):
    pic.shape(rrect(1, 1, pic.w - 1, pic.h - 1, 12), alpha(WHITE, 0.0), OUTLINE, 4)
    # Clear the corners outside the frame's rounding.
    r = 12
    for y in range(pic.h):
        for x in range(pic.w):
            cx = min(max(x + 0.5, r), pic.w - r)
            cy = min(max(y + 0.5, r), pic.h - r)
            if math.hypot(x + 0.5 - cx, y + 0.5 - cy) > r:
                i = (y * pic.w + x) * 4
                pic.px[i:i + 4] = [0.0, 0.0, 0.0, 0.0]
    return pic


# --- the race ----------------------------------------------------------------------------

SUIT = hexc("F4F6F8")
SUIT_SHADE = hexc("C9CFD8")
GEAR = hexc("2A2E3B")
GEAR_ACCENT = hexc("E5484D")


def skier(shoot, part):
    w, h = 128, 160

    def draw():
        p = Picture(w, h)
        ow = 3.0
        if not shoot:
            # Skating forward, leaning into the stride: pivot at the feet, bottom centre.
            hip = (60, 92)
            if part == "gear":
                p.shape(capsule(8, 154, 120, 150, 3), GEAR, OUTLINE, 1.5)          # skis
                p.shape(capsule(112, 150, 122, 144, 3), GEAR, OUTLINE, 1.5)        # ski tips
                p.shape(capsule(86, 72, 104, 152, 2), GEAR)                       # pole, front
                p.shape(capsule(70, 76, 30, 150, 2), shade(GEAR, 1.3))           # pole, back
                p.shape(capsule(46, 84, 64, 34, 3.5), GEAR, OUTLINE, 1.5)         # rifle on the back
                p.shape(rrect(44, 142, 62, 152, 3), GEAR)                         # boots
                p.shape(rrect(74, 140, 92, 150, 3), GEAR)
                p.shape(ellipse(78, 26, 15, 12), GEAR, OUTLINE, 1.5)              # helmet
                p.shape(rrect(82, 28, 96, 34, 2), GEAR_ACCENT)                    # goggles
            else:
                p.shape(capsule(hip[0], hip[1], 52, 118, 9), SUIT_SHADE, OUTLINE, ow)   # back leg
                p.shape(capsule(52, 118, 54, 144, 8), SUIT_SHADE, OUTLINE, ow)
                p.shape(capsule(hip[0], hip[1], 84, 116, 9), SUIT, OUTLINE, ow)         # front leg
                p.shape(capsule(84, 116, 84, 142, 8), SUIT, OUTLINE, ow)
                p.shape(capsule(hip[0], hip[1], 76, 46, 14), SUIT, OUTLINE, ow)         # body
                p.shape(capsule(70, 54, 62, 78, 6), SUIT_SHADE, OUTLINE, ow)           # back arm
                p.shape(capsule(78, 52, 94, 72, 6), SUIT, OUTLINE, ow)                 # front arm
                p.shape(circle(80, 30, 12), SUIT, OUTLINE, ow)                          # head
        else:
            # Standing at the range, rifle to the shoulder, facing right.
            if part == "gear":
                p.shape(capsule(10, 154, 118, 154, 3), GEAR, OUTLINE, 1.5)
                p.shape(rrect(48, 142, 66, 152, 3), GEAR)
                p.shape(rrect(68, 142, 86, 152, 3), GEAR)
                p.shape(union(capsule(58, 54, 122, 50, 4), rrect(52, 50, 76, 66, 4)), GEAR, OUTLINE, 1.5)
                p.shape(rrect(84, 44, 98, 50, 1), GEAR_ACCENT)
                p.shape(ellipse(66, 28, 15, 12), GEAR, OUTLINE, 1.5)
            else:
                p.shape(capsule(60, 92, 56, 144, 9), SUIT_SHADE, OUTLINE, ow)
                p.shape(capsule(66, 92, 76, 144, 9), SUIT, OUTLINE, ow)
                p.shape(capsule(62, 92, 64, 48, 15), SUIT, OUTLINE, ow)
                p.shape(capsule(60, 52, 84, 58, 6), SUIT_SHADE, OUTLINE, ow)
                p.shape(capsule(68, 50, 62, 62, 6), SUIT, OUTLINE, ow)
                p.shape(circle(68, 30, 12), SUIT, OUTLINE, ow)
        return p

    return draw


def race():
    F = "race"
    art(F, "race_skier_suit", skier(False, "suit"))
    art(F, "race_skier_gear", skier(False, "gear"))
    art(F, "race_skier_suit_shoot", skier(True, "suit"))
    art(F, "race_skier_gear_shoot", skier(True, "gear"))

    def tree(w, h):
        def draw():
            p = Picture(w, h)
            p.shape(rrect(w * 0.44, h * 0.78, w * 0.56, h, 2), WOOD, OUTLINE, 2)
            for k, (y0, y1, half) in enumerate(((0.02, 0.38, 0.26), (0.2, 0.6, 0.36), (0.42, 0.84, 0.46))):
                p.shape(poly([(w / 2, h * y0), (w / 2 + w * half, h * y1), (w / 2 - w * half, h * y1)]),
                        hexc("2F7A5A"), OUTLINE, 2.5)
                p.shape(poly([(w / 2, h * y0 + 3), (w / 2 + w * half * 0.5, h * (y0 + (y1 - y0) * 0.45)),
                              (w / 2 - w * half * 0.6, h * (y0 + (y1 - y0) * 0.5))]), SNOW)
            return p
        return draw
    art(F, "race_tree", tree(96, 160))
    art(F, "race_tree_small", tree(64, 96))
    art(F, "race_range_mat", lambda: _sized(160, 24, lambda p, s: (
        p.shape(rrect(4, 6, 156, 22, 4), hexc("3A6EA5"), OUTLINE, 2),
        p.shape(rrect(10, 9, 150, 12, 1), alpha(WHITE, 0.4)))))

    def stand(p, s):
        w, h = p.w, p.h
        p.shape(union(rrect(w * 0.1, h * 0.55, w * 0.16, h, 2), rrect(w * 0.84, h * 0.55, w * 0.9, h, 2)), GREY,
                OUTLINE, 2)
        p.shape(rrect(4, 6, w - 4, h * 0.62, 8), WHITE, OUTLINE, 3)
        for k in range(5):
            p.shape(circle(w * (0.14 + k * 0.18), h * 0.34, h * 0.17), OUTLINE)
    art(F, "race_target_stand", lambda: _sized(240, 96, stand))
    art(F, "race_target_hit", icon(32)(lambda p, s: p.shape(circle(16, 16, 14), WHITE)))

    def loop(p, s):
        w, h = p.w, p.h
        p.shape(rrect(w * 0.45, h * 0.5, w * 0.55, h, 2), GREY, OUTLINE, 2)
        p.shape(rrect(4, 4, w - 4, h * 0.58, 12), RED, OUTLINE, 3)
        p.shape(ring(w / 2, h * 0.3, w * 0.22, w * 0.08), WHITE)
        p.shape(poly([(w * 0.66, h * 0.14), (w * 0.84, h * 0.22), (w * 0.66, h * 0.3)]), WHITE)
    art(F, "race_penalty_loop", lambda: _sized(96, 128, loop))

    def arch(finish):
        def draw():
            w, h = 256, 192
            p = Picture(w, h)
            p.shape(union(rrect(14, 40, 36, h, 4), rrect(w - 36, 40, w - 14, h, 4)), GREY, OUTLINE, 3)
            p.shape(rrect(4, 8, w - 4, 64, 12), WHITE if finish else BLUE, OUTLINE, 4)
            if finish:
                for k in range(16):
                    for row in range(2):
                        if (k + row) % 2 == 0:
                            x = 14 + k * (w - 28) / 16
                            p.shape(rrect(x, 18 + row * 18, x + (w - 28) / 16, 36 + row * 18, 0), OUTLINE)
            else:
                p.shape(rrect(20, 22, w - 20, 30, 3), alpha(WHITE, 0.7))
                p.shape(rrect(20, 40, w - 20, 48, 3), alpha(WHITE, 0.7))
                p.shape(circle(w / 2, 36, 12), GREEN, OUTLINE, 3)
            return p
        return draw
    art(F, "race_start_arch", arch(False))
    art(F, "race_finish_arch", arch(True))
    art(F, "race_flag_marker", lambda: _sized(48, 96, lambda p, s: (
        p.shape(capsule(10, 8, 10, 94, 2), GREY, OUTLINE, 1.5),
        p.shape(poly([(12, 8), (44, 20), (12, 34)]), ORANGE, OUTLINE, 2))))
    art(F, "race_background_sky", lambda: _sized(512, 256, lambda p, s: p.shape(rrect(0, 0, 512, 256, 0),
                                                                                 vgrad(0, 256, SKY_TOP, SKY_LOW))))

    def hills(p, s):
        w, h = p.w, p.h
        # Periodic in x so that the strip tiles: whole sine periods over the width.
        for col, base, amps in ((hexc("B7CBE3"), 0.5, (0.16, 0.07)), (hexc("D3E1F0"), 0.7, (0.1, 0.05))):
            heights = [h * base - h * (amps[0] * math.sin(2 * math.pi * 2 * k / 64) +
                                       amps[1] * math.sin(2 * math.pi * 5 * k / 64 + 1)) for k in range(65)]
            p.shape(terrain(w, h, heights), col)
    art(F, "race_background_hills", lambda: _sized(1024, 256, hills))

    def snow(p, s):
        w, h = p.w, p.h
        p.shape(rrect(0, 0, w, h, 0), vgrad(0, h, WHITE, ICE))
        p.shape(rrect(0, 0, w, 4, 0), hexc("C4D6EA"))
        rnd = 7
        for k in range(40):
            rnd = (rnd * 1103515245 + 12345) & 0x7FFFFFFF
            x = rnd % w
            y = 8 + (rnd >> 8) % (h - 12)
            # Each speck drawn at x and x - w as well, so the tile wraps without a seam.
            for dx in (0, -w, w):
                p.shape(ellipse(x + dx, y, 6, 1.5), alpha(hexc("B9CDE3"), 0.6))
    art(F, "race_snow_tile", lambda: _sized(256, 64, snow))


def build_all():
    icons()
    cards()
    boxes()
    avatars_and_logos()
    flags()
    ui()
    backgrounds()
    race()


def render(name):
    folder, fn = ART[name]
    return name, fn().png()


def out_path(data, name):
    folder = ART[name][0]
    return os.path.join(data, "resources", "images", folder, name + ".png")


# --- checking the names ------------------------------------------------------------------


def named_sprites():
    """Every sprite name that the code and data name: string names in the screens'
    builders, the scene's sprite sets and named sprites, the manifests and the data."""
    names = set()
    src = os.path.join(ROOT, "src")
    for path in glob.glob(os.path.join(src, "**", "*.cpp"), recursive=True) + glob.glob(
            os.path.join(src, "**", "*.h"), recursive=True):
        if "/engine/" in path:
            continue
        text = open(path, encoding="utf-8").read()
        names.update(re.findall(r'MakeSprite\(\s*"([^"]+)"', text))
        for m in re.finditer(r'Picture\(\s*[^,;]+,\s*"[^"]*",\s*"([^"]*)"\s*[,)]', text):
            if m.group(1):
                names.add(m.group(1))
        for m in re.finditer(r'\{\s*"([A-Za-z0-9_]+)",\s*&PreloadedAssets::', text):
            names.add(m.group(1))
    images = os.path.join(ROOT, "data", "resources", "images")
    for manifest in glob.glob(os.path.join(images, "**", "manifest.json"), recursive=True):
        for e in json.load(open(manifest)).get("sprites", []):
            names.add(e if isinstance(e, str) else e["name"])
    scene = json.load(open(os.path.join(ROOT, "data", "resources", "scene_sprites.json")))
    set_names = set(scene.get("sets", {}))
    for entries in scene.get("sets", {}).values():
        names.update(n for n in entries if isinstance(n, str))
    for row in json.load(open(os.path.join(ROOT, "data", "resources", "attribute_info.json")))["AttributeInfo"]:
        if row.get("Icon"):
            names.add(row["Icon"])
    for path in glob.glob(os.path.join(ROOT, "data", "**", "*.json"), recursive=True):
        text = open(path, encoding="utf-8").read()
        for key in ("arenaIcon", "arenaCountryFlag", "proneTargetIcon", "standTargetIcon"):
            names.update(re.findall(r'"%s"\s*:\s*"([^"]+)"' % key, text))
    names -= set_names  # the sets' own names are keys, not pictures
    names -= {"images/Avatars", "images/BoxesSetClosed", "images/BoxesSetOpen", "images/_areny/stages_logo",
              "images/_teams/LogoTeam", "images/flag", "images/_loadouts/equipment200x250",
              "images/_loadouts/placeholder_equipment"}
    return names


def picture_index(data):
    """The names a picture under `data` answers to: its stem and every tail of its path."""
    found = set()
    for path in glob.glob(os.path.join(data, "**", "*.png"), recursive=True):
        rel = os.path.relpath(path, data)
        parts = os.path.splitext(rel)[0].split(os.sep)
        for k in range(len(parts)):
            found.add("/".join(parts[k:]))
    return found


def check(data):
    missing = sorted(n for n in named_sprites() if n not in picture_index(data))
    for n in missing:
        print("no picture for sprite " + n, file=sys.stderr)
    unmade = sorted(n for n in ART if not os.path.exists(out_path(data, n)))
    for n in unmade:
        print("not written yet: " + n, file=sys.stderr)
    return 1 if missing or unmade else 0


def sheet(data, path):
    """A contact sheet: every picture scaled into a 96 x 96 cell, on a mid grey."""
    import_names = sorted(ART)
    cell, cols = 96, 24
    rows = (len(import_names) + cols - 1) // cols
    w, h = cols * cell, rows * cell
    out = bytearray(w * h * 4)
    for k in range(0, len(out), 4):
        out[k:k + 4] = b"\x80\x88\x94\xff"
    for idx, name in enumerate(import_names):
        pw, ph, pixels = read_png(out_path(data, name))
        scale = min((cell - 8) / pw, (cell - 8) / ph)
        dw, dh = max(1, int(pw * scale)), max(1, int(ph * scale))
        ox = (idx % cols) * cell + (cell - dw) // 2
        oy = (idx // cols) * cell + (cell - dh) // 2
        for y in range(dh):
            sy = min(ph - 1, int(y / scale))
            for x in range(dw):
                sx = min(pw - 1, int(x / scale))
                r, g, b, a = pixels[(sy * pw + sx) * 4:(sy * pw + sx) * 4 + 4]
                o = ((oy + y) * w + ox + x) * 4
                for c, v in enumerate((r, g, b)):
                    out[o + c] = (v * a + out[o + c] * (255 - a)) // 255
    pic = Picture(1, 1)
    pic.w, pic.h = w, h
    rows_bytes = b"".join(b"\x00" + bytes(out[y * w * 4:(y + 1) * w * 4]) for y in range(h))

    def chunk(kind, d):
        return struct.pack(">I", len(d)) + kind + d + struct.pack(">I", zlib.crc32(kind + d) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows_bytes, 6)) + chunk(b"IEND", b""))


def read_png(path):
    """Reads the pictures this tool writes (8-bit RGBA, filter 0)."""
    data = open(path, "rb").read()
    pos, idat, w, h = 8, b"", 0, 0
    while pos < len(data):
        n = struct.unpack(">I", data[pos:pos + 4])[0]
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h = struct.unpack(">II", body[:8])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    pixels = bytearray()
    for y in range(h):
        pixels += raw[y * (w * 4 + 1) + 1:(y + 1) * (w * 4 + 1)]
    return w, h, pixels


def write_slices(data):
    path = os.path.join(data, "resources", "images", "ui", "manifest.json")
    rows = [{"name": n, "border": SLICES[n]} for n in sorted(SLICES)]
    text = json.dumps({"sprites": rows}, indent=1) + "\n"
    with open(path, "w") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--data", default=os.path.join(ROOT, "data"))
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--sheet")
    args = parser.parse_args()
    build_all()
    if args.check:
        return check(args.data)
    if args.sheet:
        sheet(args.data, args.sheet)
        return 0
    names = sorted(ART)
    with multiprocessing.Pool(args.jobs) as pool:
        for name, png in pool.imap_unordered(render, names, chunksize=4):
            path = out_path(args.data, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(png)
    write_slices(args.data)
    print("wrote %d pictures" % len(names))
    return check(args.data)


if __name__ == "__main__":
    sys.exit(main())
