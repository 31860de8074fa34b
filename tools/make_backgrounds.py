#!/usr/bin/python3
"""Paint the five built-in background pictures of Velmora ScreenSaver.

Written in Python 3 with Pillow and NumPy because all three are Debian
packages, Pillow draws antialiased shapes and DejaVu text well, and NumPy
makes the gradients, noise fields and glows quick to compute. Each picture
draws from its own random generator seeded with a constant, so a run gives
the same pixels every time.

The pictures are wrapped around the inside of a sphere, so noise, glows and
shapes repeat across the left and right edges to hide the seam.

Usage:
    make_backgrounds.py OUTDIR            write the five JPEG files into OUTDIR
    make_backgrounds.py --check ASSETDIR  repaint and compare with ASSETDIR
"""

import math
import sys
import tempfile
import time
from pathlib import Path

import numpy as np
from PIL import Image, ImageDraw, ImageFont, ImageOps

FONT_DIR = Path("/usr/share/fonts/truetype/dejavu")
JPEG_QUALITY = 90
F32 = np.float32

# Decoded pixels may differ slightly between Pillow/FreeType versions, but a
# repainted picture must stay this close to the stored one.
CHECK_MEAN_TOLERANCE = 1.0
CHECK_MAX_TOLERANCE = 64


# ---------------------------------------------------------------------------
# Shared helpers


def font(name, size):
    return ImageFont.truetype(str(FONT_DIR / name), int(round(size)))


def pixel_grid(w, h):
    ys, xs = np.mgrid[0:h, 0:w].astype(F32)
    return xs + 0.5, ys + 0.5


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


def mix(a, b, t):
    """Blend colours; a per-pixel weight applies to all three channels."""
    t = np.asarray(t, F32)
    if t.ndim:
        t = t[..., None]
    return a + (b - a) * t


def colour(rgb):
    return np.asarray(rgb, F32)


def ramp(t, stops):
    """Colour gradient through (position, rgb) stops, smoothed between stops
    so the joins do not show as bands."""
    pos = np.array([p for p, _ in stops], F32)
    cols = np.array([c for _, c in stops], F32)
    t = np.clip(t, pos[0], pos[-1])
    i = np.clip(np.searchsorted(pos, t, side="right") - 1, 0, len(pos) - 2)
    f = (t - pos[i]) / (pos[i + 1] - pos[i])
    f = f * f * (3.0 - 2.0 * f)
    return cols[i] + (cols[i + 1] - cols[i]) * f[..., None]


def gradient_noise(x, y, gx, gy):
    """Perlin gradient noise; the lattice wraps at the table size."""
    rows, cols = gx.shape
    x0 = np.floor(x)
    y0 = np.floor(y)
    fx = (x - x0).astype(F32)
    fy = (y - y0).astype(F32)
    ix = x0.astype(np.int64) % cols
    iy = y0.astype(np.int64) % rows
    ix1 = (ix + 1) % cols
    iy1 = (iy + 1) % rows

    def corner(iy_, ix_, dx, dy):
        return gx[iy_, ix_] * dx + gy[iy_, ix_] * dy

    n00 = corner(iy, ix, fx, fy)
    n10 = corner(iy, ix1, fx - 1.0, fy)
    n01 = corner(iy1, ix, fx, fy - 1.0)
    n11 = corner(iy1, ix1, fx - 1.0, fy - 1.0)
    u = fx * fx * fx * (fx * (fx * 6.0 - 15.0) + 10.0)
    v = fy * fy * fy * (fy * (fy * 6.0 - 15.0) + 10.0)
    a = n00 + (n10 - n00) * u
    b = n01 + (n11 - n01) * u
    return a + (b - a) * v


class Noise:
    """Fractal gradient noise, periodic with `period` lattice cells in both
    directions. Pass x = u * period (u = column / width) for a field that
    wraps around the picture."""

    def __init__(self, rng, period, octaves, gain=0.5):
        self.period = period
        self.octaves = []
        amp = 1.0
        for k in range(octaves):
            n = period * 2 ** k
            ang = rng.uniform(0.0, 2.0 * math.pi, (n, n))
            self.octaves.append((2 ** k, np.cos(ang).astype(F32), np.sin(ang).astype(F32), amp))
            amp *= gain
        self.norm = sum(o[3] for o in self.octaves)

    def __call__(self, x, y):
        total = np.zeros(np.broadcast(x, y).shape, F32)
        for scale, gx, gy, amp in self.octaves:
            total += amp * gradient_noise(x * scale, y * scale, gx, gy)
        # Perlin noise rarely leaves +-0.7; stretch it to about +-1.
        return total * (1.4 / self.norm)

    def wrapped(self, u, v):
        """Sample with u, v in picture widths; u wraps at 1."""
        return self(u * self.period, v * self.period)


def blur(a, sigma, edge=False):
    """Gaussian blur that wraps across the width, as the picture does around
    the sphere; top and bottom are padded with black or the edge rows."""
    if sigma <= 0:
        return a
    h = a.shape[0]
    pad = int(3 * sigma) + 2
    widths = [(pad, pad), (0, 0)] + [(0, 0)] * (a.ndim - 2)
    b = np.pad(a, widths, mode="edge" if edge else "constant")
    fy = np.fft.fftfreq(b.shape[0]).astype(F32)[:, None]
    fx = np.fft.rfftfreq(b.shape[1]).astype(F32)[None, :]
    g = np.exp(-2.0 * (math.pi * sigma) ** 2 * (fy * fy + fx * fx))
    if a.ndim == 3:
        g = g[..., None]
    out = np.fft.irfft2(np.fft.rfft2(b, axes=(0, 1)) * g, s=b.shape[:2], axes=(0, 1))
    return out[pad:pad + h].astype(F32)


def soft_clip(x, knee=0.8):
    """Compress highlights above the knee instead of clipping them flat."""
    room = 1.0 - knee
    over = np.maximum(x - knee, 0.0)
    return np.where(x < knee, x, knee + room * (1.0 - np.exp(-over / room))).astype(F32)


def dither_to_bytes(img, rng):
    """Quantise to 8 bits with triangular dither so gradients do not band."""
    noise = rng.random(img.shape, F32) - rng.random(img.shape, F32)
    return np.clip(np.rint(img * 255.0 + noise), 0, 255).astype(np.uint8)


class Layer:
    """Grey-level drawing layer painted at `ss` times the picture size and
    averaged down, which antialiases lines and text. Everything is drawn three
    times, one picture width apart, so shapes cross the seam intact."""

    def __init__(self, w, h, ss=2, wrap=True):
        self.w, self.h, self.ss = w, h, ss
        self.img = Image.new("L", (w * ss, h * ss), 0)
        self.draw = ImageDraw.Draw(self.img)
        self.shifts = (-w, 0, w) if wrap else (0,)

    def _v(self, value):
        return int(round(max(0.0, min(1.0, value)) * 255))

    def line(self, pts, width, value=1.0):
        s = self.ss
        wpx = max(1, int(round(width * s)))
        for dx in self.shifts:
            self.draw.line([((x + dx) * s, y * s) for x, y in pts],
                           fill=self._v(value), width=wpx, joint="curve")

    def ellipse(self, cx, cy, rx, ry, value=1.0):
        s = self.ss
        for dx in self.shifts:
            self.draw.ellipse([((cx + dx - rx) * s, (cy - ry) * s),
                               ((cx + dx + rx) * s, (cy + ry) * s)], fill=self._v(value))

    def text(self, xy, s, fnt_name, size, value=1.0, anchor="la", outline=0.0):
        fnt = font(fnt_name, size * self.ss)
        k = self.ss
        for dx in self.shifts:
            pos = ((xy[0] + dx) * k, xy[1] * k)
            if outline > 0:
                sw = max(1, int(round(outline * k)))
                self.draw.text(pos, s, font=fnt, fill=self._v(value), anchor=anchor,
                               stroke_width=sw, stroke_fill=self._v(value))
                self.draw.text(pos, s, font=fnt, fill=0, anchor=anchor)
            else:
                self.draw.text(pos, s, font=fnt, fill=self._v(value), anchor=anchor)

    def array(self):
        img = self.img
        if self.ss > 1:
            img = img.reduce(self.ss)
        return np.asarray(img, F32) / 255.0


def add_glow(img, layer, tint, sigmas_and_gains, core_tint=None):
    """Add a drawn layer as light: a sharp core plus blurred halos."""
    if core_tint is not None:
        img += layer[..., None] * colour(core_tint)
    for sigma, gain in sigmas_and_gains:
        img += blur(layer, sigma)[..., None] * (colour(tint) * gain)
    return img


# ---------------------------------------------------------------------------
# 1. Computing: wire-frame rings over dark clouds, with faded formulas, text
# and large digits.


def rot_x(a):
    c, s = math.cos(a), math.sin(a)
    return np.array([[1, 0, 0], [0, c, -s], [0, s, c]], F32)


def rot_y(a):
    c, s = math.cos(a), math.sin(a)
    return np.array([[c, 0, s], [0, 1, 0], [-s, 0, c]], F32)


def rot_z(a):
    c, s = math.cos(a), math.sin(a)
    return np.array([[c, -s, 0], [s, c, 0], [0, 0, 1]], F32)


def project(p, rot, cx, cy, scale, dist=4.0):
    """Rotate 3D points (N, 3) and project them in perspective; returns
    screen points and depth (positive is nearer the viewer)."""
    q = p @ rot.T
    k = dist / (dist - q[:, 2])
    return np.stack([cx + scale * q[:, 0] * k, cy - scale * q[:, 1] * k], 1), q[:, 2]


def draw_polyline_depth(layer, pts, depth, width, lo, hi):
    """Draw segment by segment, brighter where the wire comes nearer."""
    d = (depth - depth.min()) / max(1e-6, float(depth.max() - depth.min()))
    for i in range(len(pts) - 1):
        v = lo + (hi - lo) * 0.5 * (d[i] + d[i + 1])
        layer.line([tuple(pts[i]), tuple(pts[i + 1])], width, v)


def wire_torus(layer, rot, cx, cy, scale, minor, n_mer, n_par, width, lo, hi):
    steps = 96
    t = np.linspace(0.0, 2.0 * math.pi, steps + 1, dtype=F32)
    for k in range(n_mer):
        a = 2.0 * math.pi * k / n_mer
        ring = np.stack([(1 + minor * np.cos(t)) * math.cos(a),
                         (1 + minor * np.cos(t)) * math.sin(a),
                         minor * np.sin(t)], 1)
        pts, z = project(ring, rot, cx, cy, scale)
        draw_polyline_depth(layer, pts[::4], z[::4], width, lo, hi)
    for k in range(n_par):
        b = 2.0 * math.pi * k / n_par
        ring = np.stack([(1 + minor * math.cos(b)) * np.cos(t),
                         (1 + minor * math.cos(b)) * np.sin(t),
                         np.full_like(t, minor * math.sin(b))], 1)
        pts, z = project(ring, rot, cx, cy, scale)
        draw_polyline_depth(layer, pts, z, width, lo, hi)


def wire_orbit(layer, rng, rot, cx, cy, scale, radius, width, value, dashes):
    """A tilted circle drawn as dashed arcs with tick marks."""
    steps = 240
    t = np.linspace(0.0, 2.0 * math.pi, steps + 1, dtype=F32)
    ring = np.stack([radius * np.cos(t), radius * np.sin(t), np.zeros_like(t)], 1)
    pts, z = project(ring, rot, cx, cy, scale)
    d = (z - z.min()) / max(1e-6, float(z.max() - z.min()))
    on = np.ones(steps, bool)
    if dashes:
        for _ in range(dashes):
            start = int(rng.integers(0, steps))
            on[np.arange(start, start + int(rng.integers(6, 30))) % steps] = False
    for i in range(steps):
        if on[i]:
            v = value * (0.35 + 0.65 * 0.5 * (d[i] + d[i + 1]))
            layer.line([tuple(pts[i]), tuple(pts[i + 1])], width, v)
    ticks = np.stack([radius * 1.06 * np.cos(t), radius * 1.06 * np.sin(t), np.zeros_like(t)], 1)
    tp, _ = project(ticks, rot, cx, cy, scale)
    for i in range(0, steps, 10):
        if on[i]:
            v = value * (0.35 + 0.65 * d[i])
            layer.line([tuple(pts[i]), tuple(tp[i])], width, v)


def flat_arcs(layer, rng, cx, cy, r0, count, width, value):
    """Concentric partial circles, like instrument dials."""
    for i in range(count):
        r = r0 * (1.0 + 0.18 * i)
        a0 = rng.uniform(0, 360)
        span = rng.uniform(40, 220)
        n = max(8, int(span / 3))
        a = np.radians(np.linspace(a0, a0 + span, n))
        pts = list(zip(cx + r * np.cos(a), cy + r * np.sin(a)))
        layer.line(pts, width, value * rng.uniform(0.5, 1.0))


FORMULAS = [
    "∇ × E = −∂B/∂t",
    "∫ e^(−x²) dx = √π",
    "Σ 1/n² = π²/6",
    "det(A − λI) = 0",
    "x = (−b ± √(b² − 4ac)) / 2a",
    "F = G·m₁m₂ / r²",
    "H = −Σ pᵢ log₂ pᵢ",
    "zₙ₊₁ = zₙ² + c",
    "∂u/∂t = α ∇²u",
    "∮ B · dl = μ₀ I",
    "e^(iπ) + 1 = 0",
    "f(x) = Σ aₙ xⁿ",
    "λ = h / p",
    "E = mc²",
]

CODE_LINES = [
    "for (k = 0; k < n; ++k) s += a[k] * b[k];",
    "while (!done) { step(dt); draw(); }",
    "LOAD  R1, [R2 + 8]",
    "ADD   R1, R3",
    "JNZ   0x7F3A",
    "0x7F3A: 4C 8B 05 12 9E 00 3F",
    "01001011 01100101 01111001",
    "10110010 00111101 11000110",
    "if (x*x + y*y > 4.0) break;",
    "return (a << 3) ^ (b >> 5);",
    "matrix[i][j] = dot(row(i), col(j));",
    "PUSH  BP ; MOV BP, SP",
    "ready.",
    "> run",
    "sum = 0.000000  err = 1.2e-07",
]


def paint_computing():
    w, h = 625, 450
    rng = np.random.default_rng(625450)
    xs, ys = pixel_grid(w, h)
    u, v = xs / w, ys / w

    # Dark clouds: domain-warped noise tinted between violet and blue.
    warp_a = Noise(rng, 3, 5)
    warp_b = Noise(rng, 3, 5)
    clouds = Noise(rng, 4, 6)
    tint_n = Noise(rng, 2, 3)
    qa = warp_a.wrapped(u, v)
    qb = warp_b.wrapped(u, v)
    c = clouds.wrapped(u + 0.10 * qa, v + 0.10 * qb)
    dens = smoothstep(-0.35, 0.85, c)
    t = 0.5 + 0.5 * tint_n.wrapped(u, v)
    base = ramp(ys / h, [(0.0, (0.010, 0.010, 0.040)), (0.45, (0.030, 0.025, 0.100)),
                         (1.0, (0.012, 0.010, 0.050))])
    tint = mix(colour((0.20, 0.09, 0.42)), colour((0.06, 0.14, 0.46)), t)
    img = base + dens[..., None] ** 1.6 * tint * 0.75

    # A soft light behind the main ring and a dimmer one across the seam.
    for gx, gy, r, col, gain in ((0.47, 0.47, 0.30, (0.30, 0.18, 0.75), 0.55),
                                 (0.0, 0.40, 0.22, (0.12, 0.20, 0.70), 0.35)):
        dx = np.abs(u - gx)
        dx = np.minimum(dx, 1.0 - dx)
        d2 = (dx ** 2 + (v - gy * h / w) ** 2) / (r * r)
        img += np.exp(-d2)[..., None] * colour(col) * gain * (0.45 + 0.75 * dens[..., None])

    # Faded text first so the rings glow over it.
    txt = Layer(w, h, ss=2)
    big = Layer(w, h, ss=2)
    digit_fonts = ["DejaVuSans-Bold.ttf", "DejaVuSansMono-Bold.ttf", "DejaVuSerif-Bold.ttf"]
    for i in range(7):
        s = "".join(str(int(d)) for d in rng.integers(0, 10, int(rng.integers(1, 4))))
        x = (i + rng.uniform(0.0, 0.7)) * w / 7
        y = rng.uniform(0.15, 0.85) * h
        size = rng.uniform(90, 190)
        big.text((x, y), s, digit_fonts[i % 3], size, rng.uniform(0.45, 0.9), "mm", outline=1.2)
    formula_fonts = ["DejaVuSans-Oblique.ttf", "DejaVuSerif-Italic.ttf"]
    # One formula per row so they never sit on each other.
    order = rng.permutation(len(FORMULAS))
    rows = rng.permutation(11)
    for i, k in enumerate(order[:11]):
        f = formula_fonts[i % 2]
        s = FORMULAS[k]
        if "∮" in s:
            f = formula_fonts[0]  # the serif italic lacks it
        x = (i + rng.uniform(0.0, 0.5)) * w / 11
        y = (rows[i] + 0.5) * h / 11
        txt.text((x, y), s, f, rng.uniform(13, 24), rng.uniform(0.28, 0.6), "lm")
    for block in range(4):
        x0 = (block + rng.uniform(0.1, 0.5)) * w / 4
        y0 = rng.uniform(0.05, 0.6) * h
        size = rng.uniform(8.5, 11.0)
        for j in range(int(rng.integers(5, 10))):
            s = CODE_LINES[int(rng.integers(0, len(CODE_LINES)))]
            txt.text((x0, y0 + j * size * 1.35), s, "DejaVuSansMono.ttf", size,
                     rng.uniform(0.3, 0.6))
    # The sphere shows its picture mirrored, seen from inside: store the text
    # mirrored so that it reads the right way round on the screen.
    big_a = big.array()[:, ::-1]
    txt_a = txt.array()[:, ::-1]
    img = add_glow(img, blur(big_a, 1.2), (0.35, 0.30, 0.95), [(4, 0.12)], core_tint=(0.13, 0.13, 0.34))
    img = add_glow(img, txt_a, (0.50, 0.45, 1.00), [(3, 0.10)], core_tint=(0.26, 0.25, 0.45))

    # Wire-frame rings and arcs as glowing light.
    wires = Layer(w, h, ss=3)
    rot = rot_z(0.35) @ rot_x(1.12) @ rot_y(0.18)
    wire_torus(wires, rot, 0.47 * w, 0.47 * h, 150, 0.22, 40, 10, 0.7, 0.18, 1.0)
    for rad, tilt, spin, dash in ((1.45, 1.20, 0.25, 7), (1.75, 0.95, -0.45, 4), (2.05, 1.35, 0.9, 9)):
        r = rot_z(spin) @ rot_x(tilt)
        wire_orbit(wires, rng, r, 0.47 * w, 0.47 * h, 150, rad, 0.6, 0.75, dash)
    # A smaller ring across the seam, where the view rests.
    rot2 = rot_z(-0.5) @ rot_x(1.25) @ rot_y(-0.3)
    wire_torus(wires, rot2, 0.0, 0.40 * h, 70, 0.28, 28, 7, 0.6, 0.15, 0.85)
    wire_orbit(wires, rng, rot_z(0.3) @ rot_x(1.0), 0.0, 0.40 * h, 70, 1.6, 0.55, 0.6, 5)
    flat_arcs(wires, rng, 0.80 * w, 0.78 * h, 34, 5, 0.55, 0.7)
    flat_arcs(wires, rng, 0.20 * w, 0.80 * h, 26, 4, 0.55, 0.6)
    flat_arcs(wires, rng, 0.78 * w, 0.20 * h, 22, 4, 0.55, 0.55)
    wa = wires.array()
    img = add_glow(img, wa, (0.45, 0.35, 1.00), [(1.5, 0.9), (5, 0.7), (16, 0.6)],
                   core_tint=(0.75, 0.80, 1.00))

    img = soft_clip(img)
    return dither_to_bytes(img, rng)


# ---------------------------------------------------------------------------
# 2. Inferno: lightning from a purple-pink evening sky onto a dark plain.


def bolt_path(rng, x0, y0, x1, y1, rough):
    """Jagged path between two points by midpoint displacement."""
    pts = [(x0, y0), (x1, y1)]
    seg = math.hypot(x1 - x0, y1 - y0)
    amp = rough * seg
    while seg > 3.0:
        out = [pts[0]]
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            mx, my = (ax + bx) / 2, (ay + by) / 2
            dx, dy = bx - ax, by - ay
            n = math.hypot(dx, dy) or 1.0
            off = rng.normal(0.0, amp)
            out += [(mx - dy / n * off, my + dx / n * off), (bx, by)]
        pts = out
        seg /= 2
        amp *= 0.52
    return pts


def draw_bolt(layer, rng, x0, y0, x1, y1, width, value, depth=0):
    pts = bolt_path(rng, x0, y0, x1, y1, 0.15)
    layer.line(pts, width, value)
    if depth > 2:
        return
    n_branch = int(rng.integers(2, 5)) if depth == 0 else int(rng.integers(0, 2))
    for _ in range(n_branch):
        i = int(rng.integers(len(pts) // 10, max(len(pts) // 10 + 1, len(pts) * 7 // 10)))
        bx, by = pts[i]
        remain = y1 - by
        if remain < 20:
            continue
        length = remain * rng.uniform(0.25, 0.6)
        ang = math.radians(rng.uniform(15, 55)) * (1 if rng.random() < 0.5 else -1)
        ex = bx + math.sin(ang) * length
        ey = by + math.cos(ang) * length
        draw_bolt(layer, rng, bx, by, ex, ey, width * 0.55, value * 0.7, depth + 1)


def paint_inferno():
    w, h = 1280, 1024
    rng = np.random.default_rng(12801024)
    yh = int(0.60 * h)  # horizon row
    xs, ys = pixel_grid(w, h)
    u = xs / w
    theta = 2.0 * math.pi * u

    # Sky gradient, deepest at the zenith and glowing pink at the horizon.
    e = np.clip((yh - ys) / yh, 0.0, 1.0)  # 0 at horizon, 1 at top
    sky = ramp(e, [(0.0, (1.00, 0.62, 0.58)), (0.05, (0.92, 0.36, 0.50)),
                   (0.18, (0.62, 0.16, 0.44)), (0.42, (0.30, 0.07, 0.32)),
                   (0.75, (0.11, 0.03, 0.17)), (1.0, (0.04, 0.01, 0.08))])

    # Cloud decks flatten towards the horizon: the noise is stretched by
    # perspective in height only, and wraps across the width.
    period = 16
    cn = Noise(rng, period, 6, gain=0.55)
    wn = Noise(rng, period, 4)
    cu = u * period
    cv = 5.5 / (e + 0.25)
    q = wn(cu, cv)
    cl = cn(cu + 0.8 * q, cv - 0.5 * q)
    cover = 0.25 + 0.75 * smoothstep(0.0, 0.6, e)
    dens = smoothstep(-0.15, 0.45, cl + 0.5 * cover - 0.35) * cover
    dens = np.clip(dens + 0.5 * smoothstep(0.6, 1.0, e), 0.0, 1.0)
    cloud_col = ramp(e, [(0.0, (0.40, 0.14, 0.32)), (0.2, (0.20, 0.06, 0.22)),
                         (1.0, (0.05, 0.015, 0.08))])
    # Cloud edges facing the horizon catch the last light.
    rim = np.clip(dens - blur(dens, 3, edge=True), 0.0, 1.0)
    img = mix(sky, cloud_col, dens * 0.92)
    img += rim[..., None] * colour((0.9, 0.4, 0.6)) * (1.0 - e[..., None]) * 0.6

    # Ground: a dark plain with faint furrows shrinking towards the horizon.
    d = np.maximum(ys - yh, 0.0)
    gr = 40.0 / (d / h * 6.0 + 0.04)
    gx, gy = gr * np.cos(theta), gr * np.sin(theta)
    gn = Noise(rng, 64, 5)
    gtex = gn(gx * 0.5, gy * 0.5)
    ground = ramp(d / (h - yh), [(0.0, (0.10, 0.04, 0.09)), (0.06, (0.045, 0.02, 0.05)),
                                 (1.0, (0.015, 0.008, 0.02))])
    ground *= (1.0 + 0.35 * gtex)[..., None]
    below = (ys >= yh)[..., None]
    img = np.where(below, ground, img)
    # Blend the horizon over one pixel so it stays crisp but not jagged.
    img[yh - 1] = 0.6 * img[yh - 1] + 0.4 * img[yh]

    # Lightning strikes, each on its own layer so faint ones add up.
    light = np.zeros((h, w), F32)
    flashes = np.zeros((h, w), F32)
    ground_hits = np.zeros((h, w), F32)
    strikes = 12
    slots = rng.permutation(strikes)
    for k in range(strikes):
        near = rng.random()
        x0 = (slots[k] + rng.uniform(0.1, 0.9)) * w / strikes
        y0 = rng.uniform(0.10, 0.32) * h
        x1 = x0 + rng.uniform(-0.12, 0.12) * w
        y1 = yh + near * near * 0.05 * h
        width = 0.8 + 2.2 * near
        lay = Layer(w, h, ss=2)
        draw_bolt(lay, rng, x0, y0, x1, y1, width, 1.0)
        power = 0.45 + 0.8 * near
        light += lay.array() * power
        for dx in (-w, 0, w):
            fx, fy = x0 + dx, y0
            flashes += np.exp(-((xs - fx) ** 2 + (ys - fy) ** 2) / (2 * 70.0 ** 2)) * power
            hx = x1 + dx
            ground_hits += np.exp(-((xs - hx) ** 2 / (2 * 60.0 ** 2) + (ys - y1) ** 2 / (2 * 8.0 ** 2))) * power

    # Cloud flashes light the clouds they sit in; glows light the sky.
    img += (flashes * (0.15 + 0.85 * dens))[..., None] * colour((0.55, 0.30, 0.70)) * 0.6
    img += ground_hits[..., None] * colour((0.50, 0.28, 0.60)) * 0.5
    img = add_glow(img, light, (0.85, 0.45, 1.0), [(2, 0.9), (7, 0.5), (30, 0.4), (90, 0.3)],
                   core_tint=(1.0, 0.92, 1.0))

    # Towns on the horizon: dark blocks with lit windows and a warm haze.
    sil = np.zeros((h, w), F32)
    windows = np.zeros((h, w), F32)
    haze = np.zeros((h, w), F32)
    for town in range(5):
        tx = (town + rng.uniform(0.1, 0.7)) * w / 5
        x = tx
        for _ in range(int(rng.integers(4, 11))):
            bw = int(rng.integers(5, 16))
            bh = int(rng.integers(4, 30))
            x0 = int(x) % w
            cols = np.arange(x0, x0 + bw) % w
            sil[yh - bh:yh + 1, cols] = 1.0
            for wy in range(yh - bh + 2, yh - 1, 3):
                for wx in range(bw // 2):
                    if rng.random() < 0.35:
                        c = (x0 + 1 + 2 * wx) % w
                        windows[wy, c] = rng.uniform(0.5, 1.0)
            if bh > 24 and rng.random() < 0.6:
                windows[yh - bh - 1, (x0 + bw // 2) % w] = 2.0
            x += bw + int(rng.integers(0, 5))
        for dx in (-w, 0, w):
            cx = (tx + x) / 2 + dx
            haze += np.exp(-((xs - cx) ** 2 / (2 * ((x - tx) * 0.7) ** 2) + (ys - yh) ** 2 / (2 * 14.0 ** 2)))
    img += haze[..., None] * colour((0.40, 0.20, 0.10)) * 0.25
    img = mix(img, colour((0.02, 0.012, 0.025)), sil * 0.95)
    win_col = colour((1.0, 0.78, 0.40))
    beacon = (windows > 1.5).astype(F32)
    img += (windows * (1 - beacon))[..., None] * win_col * 0.9
    img += beacon[..., None] * colour((1.0, 0.15, 0.1))
    img = add_glow(img, windows, (1.0, 0.6, 0.3), [(2.0, 0.6)])

    # The wet plain mirrors the sky faintly, broken into streaks that get
    # finer towards the horizon.
    depth = h - yh
    src = img[yh - 1::-1][:depth]
    src = blur(src, 2.5, edge=True)
    rows = np.arange(depth, dtype=F32)[:, None]
    sn = Noise(rng, 32, 4)
    sv = 30.0 / (rows / depth * 8.0 + 0.3)
    streak = smoothstep(-0.3, 0.6, sn(u[:depth] * 32, sv))
    refl = src * (0.05 + 0.30 * streak * np.exp(-rows / 90.0))[..., None]
    img[yh:] += refl[: h - yh]

    img = soft_clip(img)
    return dither_to_bytes(img, rng)


# ---------------------------------------------------------------------------
# 3. Chemistry: a tube of red atoms joined by white bonds, seen from inside.


def ball_sprite(radius, fog):
    """A shaded red ball as RGBA, lit from near the viewer."""
    n = int(math.ceil(radius)) + 1
    ys, xs = np.mgrid[-n:n + 1, -n:n + 1].astype(F32)
    dist = np.sqrt(xs * xs + ys * ys)
    alpha = np.clip(radius - dist + 0.5, 0.0, 1.0)
    nx, ny = xs / radius, ys / radius
    nz = np.sqrt(np.clip(1.0 - nx * nx - ny * ny, 0.0, 1.0))
    lx, ly, lz = -0.35, -0.45, 0.82
    diff = np.clip(nx * lx + ny * ly + nz * lz, 0.0, 1.0)
    hx, hy, hz = lx, ly, lz + 1.0
    hn = math.sqrt(hx * hx + hy * hy + hz * hz)
    shine = np.clip((nx * hx + ny * hy + nz * hz) / hn, 0.0, 1.0) ** 40
    rgb = colour((0.85, 0.06, 0.04)) * (0.12 + 0.88 * diff)[..., None]
    rgb += shine[..., None] * 0.9
    rgb *= fog
    out = np.dstack([np.clip(rgb, 0, 1) * 255, alpha * 255])
    return Image.fromarray(np.rint(out).astype(np.uint8), "RGBA"), n


def paint_chemistry():
    size = 200
    ss = 4
    big = size * ss
    rng = np.random.default_rng(200200)

    # A zigzag nanotube: rings of n atoms, alternately twisted by half a step.
    n = 12
    bond = 1.0
    radius = n * math.sqrt(3) * bond / (2 * math.pi)
    ring_z, ring_off = [], []
    z = 0.0
    phase = [0.0, 0.5, 0.5, 0.0]
    gaps = [0.5, 1.0, 0.5, 1.0]
    for i in range(260):
        ring_z.append(z)
        ring_off.append(phase[i % 4])
        z += gaps[i % 4] * bond

    # The camera sits a little off the axis and looks slightly askew, so the
    # tunnel bends gently instead of looking like a target.
    cam = np.array([0.22 * radius, -0.15 * radius, -1.0 * radius], F32)
    rot = rot_y(0.05) @ rot_x(-0.04)
    focal = 0.80 * big

    def to_screen(p):
        q = (p - cam) @ rot.T
        return (big / 2 + focal * q[..., 0] / q[..., 2],
                big / 2 + focal * q[..., 1] / q[..., 2], q[..., 2])

    atoms = np.zeros((len(ring_z), n, 3), F32)
    for i, (zz, off) in enumerate(zip(ring_z, ring_off)):
        a = 2 * math.pi * (np.arange(n) + off) / n + 0.13
        atoms[i, :, 0] = radius * np.cos(a)
        atoms[i, :, 1] = radius * np.sin(a)
        atoms[i, :, 2] = zz
    sx, sy, sz = to_screen(atoms)

    def fog(zc):
        near = smoothstep(1.0 * radius, 2.2 * radius, zc)
        return near * np.exp(-zc / (22.0 * radius))

    items = []  # (depth, kind, data)
    for i in range(len(ring_z)):
        for j in range(n):
            items.append((sz[i, j], 1, (i, j)))
        if i + 1 < len(ring_z):
            a_off, b_off = ring_off[i], ring_off[i + 1]
            for j in range(n):
                if a_off == b_off:
                    pairs = [(j, j)]
                elif a_off == 0.0:
                    pairs = [(j, j), (j, (j - 1) % n)]
                else:
                    pairs = [(j, j), (j, (j + 1) % n)]
                for ja, jb in pairs:
                    items.append((0.5 * (sz[i, ja] + sz[i + 1, jb]), 0, (i, ja, i + 1, jb)))
    items.sort(key=lambda it: -it[0])

    canvas = Image.new("RGB", (big, big), (0, 0, 0))
    draw = ImageDraw.Draw(canvas)
    ball_r = 0.30 * bond
    stick_r = 0.075 * bond
    for depth, kind, data in items:
        if depth <= 0.3 * radius:
            continue
        f = float(fog(depth))
        if f < 0.004:
            continue
        if kind == 1:
            i, j = data
            rpx = focal * ball_r / sz[i, j]
            if rpx < 0.6:
                continue
            spr, off = ball_sprite(rpx, f)
            canvas.paste(spr, (int(round(sx[i, j])) - off, int(round(sy[i, j])) - off), spr)
        else:
            i, ja, k, jb = data
            p0 = (float(sx[i, ja]), float(sy[i, ja]))
            p1 = (float(sx[k, jb]), float(sy[k, jb]))
            wpx = focal * 2 * stick_r / depth
            if wpx < 0.5:
                continue
            # Three passes: dark edge, body, highlight, for a round look.
            for frac, shade in ((1.0, 0.45), (0.7, 0.78), (0.3, 1.0)):
                g = int(round(255 * shade * f))
                draw.line([p0, p1], fill=(g, g, g), width=max(1, int(round(wpx * frac))))

    img = np.asarray(canvas.reduce(ss), F32) / 255.0
    # A faint reddish glow from the far end gives the tunnel some depth.
    xs, ys = pixel_grid(size, size)
    vx, vy, _ = to_screen(np.array([0.0, 0.0, 400.0 * radius], F32))
    d2 = ((xs - vx / ss) ** 2 + (ys - vy / ss) ** 2) / (size * 0.22) ** 2
    img += np.exp(-d2)[..., None] * colour((0.10, 0.015, 0.02))
    # Fade to black at the rim so the picture's edges meet in darkness.
    rim = np.hypot(xs - size / 2, ys - size / 2) / (size / 2)
    img *= (1.0 - smoothstep(0.72, 1.0, rim))[..., None]
    img = soft_clip(img)
    return dither_to_bytes(img, rng)


# ---------------------------------------------------------------------------
# 4. Space: the Earth's rim with its atmosphere, meteors in a starry sky.


def paint_space():
    w, h = 640, 480
    rng = np.random.default_rng(640480)
    xs, ys = pixel_grid(w, h)
    u = xs / w
    theta = 2.0 * math.pi * u

    # The rim is a circular arc, flattened into a rounded dip at the seam so
    # both ends meet at the same height and slope.
    seam = np.minimum(xs, w - xs)
    k = 40.0
    bend = seam - k * (1.0 - np.exp(-seam / k))
    bend *= (w / 2) / float(w / 2 - k * (1.0 - math.exp(-w / 2 / k)))
    top, edge = 0.53 * h, 0.71 * h
    rr = ((w / 2) ** 2 + (edge - top) ** 2) / (2 * (edge - top))
    limb = top + rr - np.sqrt(rr * rr - (w / 2 - bend) ** 2)
    d = ys - limb  # pixels below the rim

    # Stars, spread evenly over the sphere (fewer per row near the poles).
    img = np.zeros((h, w, 3), F32)
    lat = np.arcsin(rng.uniform(-1.0, 1.0, 5000))
    sy_ = (0.5 - lat / math.pi) * h
    sx_ = rng.uniform(0.0, w, sy_.size)
    mag = rng.pareto(2.2, sy_.size) * 0.08 + 0.02
    temp = rng.uniform(0.0, 1.0, sy_.size)
    stars = np.zeros((h, w, 3), F32)
    tints = mix(colour((1.0, 0.82, 0.65)), colour((0.70, 0.82, 1.0)), temp)
    ix = np.clip(sx_.astype(int), 0, w - 1)
    iy = np.clip(sy_.astype(int), 0, h - 1)
    np.add.at(stars, (iy, ix), tints * np.minimum(mag, 3.0)[:, None])
    # A faint band of the galaxy: dust and extra dim stars along a great circle.
    band_y = 0.30 * h + 0.12 * h * np.sin(theta + 1.0)
    mw = Noise(rng, 8, 6)
    band = np.exp(-((ys - band_y) / (0.08 * h)) ** 2) * smoothstep(-0.4, 0.8, mw.wrapped(u, ys / w))
    img += band[..., None] * colour((0.10, 0.10, 0.16))
    dust = mw.wrapped(u * 1.0 + 0.5, ys / w * 1.0 + 0.3)
    img *= (1.0 - 0.5 * smoothstep(0.2, 0.7, dust) * np.exp(-((ys - band_y) / (0.05 * h)) ** 2))[..., None]
    dim = rng.random((h, w)) < 0.02 * band
    img += (dim * rng.uniform(0.05, 0.25, (h, w)))[..., None] * colour((0.8, 0.85, 1.0))
    img += stars + blur(stars, 1.2) * 1.6

    # Meteors from a common radiant, each a tapering streak with a bright head.
    met = Layer(w, h, ss=4)
    heads = []
    rad_x, rad_y = 0.62 * w, 0.02 * h
    for k in range(8):
        ang = rng.uniform(-1.25, 1.25) + math.pi / 2
        dist0 = rng.uniform(0.12, 0.38) * h
        length = rng.uniform(40, 130)
        x0 = rad_x + math.cos(ang) * dist0 * 1.6
        y0 = rad_y + math.sin(ang) * dist0
        x1 = x0 + math.cos(ang) * length * 1.6 / math.hypot(1.6, 1.0) * 1.2
        y1 = y0 + math.sin(ang) * length / math.hypot(1.6, 1.0) * 1.2
        bright = rng.uniform(0.5, 1.0)
        steps = 40
        for s in range(steps):
            a, b = s / steps, (s + 1) / steps
            p0 = (x0 + (x1 - x0) * a, y0 + (y1 - y0) * a)
            p1 = (x0 + (x1 - x0) * b, y0 + (y1 - y0) * b)
            met.line([p0, p1], 0.3 + 1.5 * b * b, bright * b ** 1.5)
        heads.append((x1, y1, bright))
    trail = met.array()
    img = add_glow(img, trail, (1.0, 0.55, 0.25), [(1.5, 0.7), (5, 0.35)], core_tint=(1.0, 0.9, 0.75))
    head = Layer(w, h, ss=4)
    for x1, y1, bright in heads:
        head.ellipse(x1, y1, 1.6, 1.6, bright)
    ha = head.array()
    img = add_glow(img, ha, (0.7, 1.0, 0.8), [(2.0, 1.2), (7, 0.7)], core_tint=(1.0, 1.0, 0.95))

    # The Earth's surface, a cloudy ocean on a plane curving away to the rim:
    # polar coordinates keep it seamless and squeeze it towards the rim.
    below = smoothstep(-0.7, 0.7, d)
    dd = np.maximum(d, 0.0)
    r = 5.0 / (dd / h * 4.0 + 0.1)
    px, py = r * np.cos(theta), r * np.sin(theta)
    land_n = Noise(rng, 64, 6, gain=0.55)
    cloud_n = Noise(rng, 64, 6, gain=0.55)
    warp_n = Noise(rng, 64, 4)
    tone_n = Noise(rng, 64, 5)
    q = warp_n(px * 0.3, py * 0.3)
    land = smoothstep(0.11, 0.14, land_n(px * 0.22 + 11, py * 0.22 + 5))
    cl = cloud_n(px * 0.8 + 0.9 * q, py * 0.8 - 0.9 * q)
    cloud = smoothstep(-0.1, 0.5, cl) ** 1.3
    tone = 0.5 + 0.5 * tone_n(px * 1.2, py * 1.2)
    ocean = ramp(np.clip(dd / (h * 0.4), 0, 1), [(0.0, (0.04, 0.13, 0.32)), (1.0, (0.01, 0.06, 0.20))])
    ocean *= (0.85 + 0.3 * tone)[..., None]
    ridge = 1.0 - np.abs(tone_n(px * 3.0 + 5, py * 3.0 + 9))
    ground = ramp(tone, [(0.0, (0.05, 0.13, 0.05)), (0.45, (0.14, 0.16, 0.07)),
                         (0.7, (0.27, 0.22, 0.12)), (1.0, (0.36, 0.30, 0.20))])
    ground *= (0.7 + 0.45 * ridge ** 3)[..., None]
    surf = mix(ocean, ground, land * 0.95)
    cloud_col = mix(colour((0.45, 0.50, 0.60)), colour((0.92, 0.94, 0.97)), smoothstep(0.2, 0.8, cl))
    surf = mix(surf, cloud_col, cloud * 0.95)
    # Sunlight grazes from the right, leaving the left in dusk.
    sun = 0.35 + 0.65 * smoothstep(-0.8, 0.9, np.sin(theta - 0.4))
    surf *= sun[..., None]
    # Looking through more air near the rim turns everything hazy blue.
    haze = np.exp(-dd / 14.0)
    surf = mix(surf, colour((0.35, 0.60, 1.0)) * sun[..., None], haze * 0.75)
    img = mix(img, surf, below)

    # The thin atmosphere: a bright line hugging the rim, blue fading outwards.
    up = np.maximum(-d, 0.0)
    atm = np.exp(-up / 2.2)[..., None] * colour((0.55, 0.78, 1.0)) * 1.1
    atm = atm + (np.exp(-up / 9.0) * 0.5)[..., None] * colour((0.10, 0.30, 0.95))
    atm = atm + (np.exp(-up / 28.0) * 0.15)[..., None] * colour((0.05, 0.12, 0.5))
    atm *= (1.0 - below)[..., None] * (0.35 + 0.65 * sun)[..., None]
    img += atm
    img += (np.exp(-np.abs(d) / 1.3) * 0.35 * sun)[..., None] * colour((0.8, 0.9, 1.0))

    img = soft_clip(img)
    return dither_to_bytes(img, rng)


# ---------------------------------------------------------------------------
# 5. Matrix: dark glyph columns on bright green, mirror-symmetric.

GLYPHS = "0123456789ABCDEFHKLMNPRTUVXZЖЗИЛПФЦЧШЭЮЯΞΨΣΩλ+=<:*"
SYMMETRIC_GLYPHS = "08AHMTUVXЖПФШΞΨ+=:*"


def glyph_sprites(size, glyphs, font_name="DejaVuSansMono.ttf"):
    """Each glyph mirrored, so the familiar shapes read as foreign script."""
    fnt = font(font_name, size * 2)
    cell_w = int(round(size * 0.72))
    cell_h = int(round(size * 1.1))
    sprites = []
    for ch in glyphs:
        im = Image.new("L", (cell_w * 2, cell_h * 2), 0)
        ImageDraw.Draw(im).text((cell_w, cell_h), ch, font=fnt, fill=255, anchor="mm")
        im = ImageOps.mirror(im).reduce(2)
        sprites.append(np.asarray(im, F32) / 255.0)
    return sprites, cell_w, cell_h


def glyph_column(layer, rng, xi, sprites, cell_h):
    """One column of glyphs down the whole height, darkened along a few
    falling trails, darkest at their heads."""
    h, w = layer.shape
    trails = [(rng.uniform(0.1, 1.3) * h, rng.uniform(0.25, 0.9) * h)
              for _ in range(int(rng.integers(1, 3)))]
    y = rng.uniform(-cell_h, 0)
    while y < h:
        yc = y + cell_h / 2
        a = 0.12
        for head, length in trails:
            if head - length <= yc <= head:
                a = max(a, 0.15 + 0.85 * (1.0 - (head - yc) / length) ** 1.5)
        spr = sprites[int(rng.integers(0, len(sprites)))]
        yi = int(round(y))
        y0, y1 = max(0, yi), min(h, yi + spr.shape[0])
        x1 = min(w, xi + spr.shape[1])
        if y1 > y0:
            region = spr[y0 - yi:y1 - yi, :x1 - xi] * a
            np.maximum(layer[y0:y1, xi:x1], region, out=layer[y0:y1, xi:x1])
        y += cell_h


def paint_matrix():
    w, h = 602, 464
    half = w // 2
    rng = np.random.default_rng(602464)
    xs, ys = pixel_grid(half, h)

    # Bright green, with soft vertical streaks and a lighter middle.
    streak_n = Noise(rng, 8, 4)
    s = streak_n(xs / half * 8 * 0.5, ys / h * 0.6)
    fine = Noise(rng, 32, 3)
    f = fine(xs / half * 32 * 0.5, ys / h * 2.0)
    t = 0.5 + 0.5 * s
    field = ramp(t, [(0.0, (0.20, 0.72, 0.22)), (0.5, (0.36, 0.92, 0.34)), (1.0, (0.55, 1.0, 0.50))])
    field *= (1.0 + 0.04 * f)[..., None]
    vert = np.exp(-((ys / h - 0.5) / 0.55) ** 2)
    field *= (0.80 + 0.22 * vert)[..., None]

    # Glyph columns in three depths: far ones small, pale and soft. Columns
    # keep clear of the middle, where a column of symmetric glyphs sits on
    # the mirror line so it is not doubled.
    dark = np.zeros((h, half), F32)
    for size, spacing, strength, soft in ((9, 9, 0.35, 0.7), (13, 13, 0.6, 0.3), (18, 19, 0.92, 0.0)):
        sprites, cw, chh = glyph_sprites(size, GLYPHS)
        layer = np.zeros((h, half), F32)
        x = rng.uniform(0, spacing)
        while x + 2 * cw <= half:
            if rng.random() < 0.45:
                glyph_column(layer, rng, int(x), sprites, chh)
            x += spacing
        if strength > 0.9:
            centre, cw, chh = glyph_sprites(size, SYMMETRIC_GLYPHS)
            glyph_column(layer, rng, half - cw // 2, centre, chh)
        if soft:
            layer = gaussian_rows_cols(layer, soft)
        dark = 1.0 - (1.0 - dark) * (1.0 - layer * strength)

    # A soft shadow gives the glyphs a little lift off the field.
    shadow = gaussian_rows_cols(dark, 2.0)
    img = field * (1.0 - 0.25 * shadow)[..., None]
    ink = colour((0.0, 0.13, 0.04))
    img = mix(img, ink, dark)
    img = soft_clip(img)
    left = dither_to_bytes(img, rng)
    full = np.concatenate([left, left[:, ::-1]], axis=1)
    if not np.array_equal(full, full[:, ::-1]):
        raise AssertionError("Matrix picture lost its mirror symmetry")
    return full


def gaussian_rows_cols(a, sigma):
    """Plain separable blur for a half picture (it must not wrap)."""
    r = int(3 * sigma) + 1
    k = np.exp(-0.5 * (np.arange(-r, r + 1) / sigma) ** 2).astype(F32)
    k /= k.sum()
    p = np.pad(a, r, mode="edge")
    p = np.apply_along_axis(lambda c: np.convolve(c, k, mode="valid"), 0, p)
    p = np.apply_along_axis(lambda c: np.convolve(c, k, mode="valid"), 1, p)
    return p.astype(F32)


# ---------------------------------------------------------------------------

PICTURES = [
    ("computing.jpg", (625, 450), paint_computing),
    ("inferno.jpg", (1280, 1024), paint_inferno),
    ("chemistry.jpg", (200, 200), paint_chemistry),
    ("space.jpg", (640, 480), paint_space),
    ("matrix.jpg", (602, 464), paint_matrix),
]


def write_all(outdir):
    outdir = Path(outdir)
    outdir.mkdir(parents=True, exist_ok=True)
    for name, (w, h), paint in PICTURES:
        start = time.monotonic()
        pixels = paint()
        if pixels.shape != (h, w, 3):
            raise AssertionError(f"{name}: painted {pixels.shape}, expected {(h, w, 3)}")
        Image.fromarray(pixels, "RGB").save(outdir / name, "JPEG", quality=JPEG_QUALITY,
                                            subsampling=0, optimize=True, progressive=False)
        print(f"{name}: {w}x{h}, {(outdir / name).stat().st_size} bytes, "
              f"{time.monotonic() - start:.1f} s")


def is_baseline_jpeg(path):
    """True if the file's frame header is SOF0 (baseline DCT)."""
    data = Path(path).read_bytes()
    i = 2
    while i + 4 <= len(data) and data[i] == 0xFF:
        marker = data[i + 1]
        if marker == 0xC0:
            return True
        if 0xC1 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            return False
        i += 2 + int.from_bytes(data[i + 2:i + 4], "big")
    return False


def check(assetdir):
    assetdir = Path(assetdir)
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        write_all(tmp)
        for name, (w, h), _ in PICTURES:
            stored = assetdir / name
            if not stored.is_file():
                failures.append(f"{stored}: missing")
                continue
            if not is_baseline_jpeg(stored):
                failures.append(f"{stored}: not a baseline JPEG")
            with Image.open(stored) as im:
                a = np.asarray(im.convert("RGB"), np.int16)
            with Image.open(Path(tmp) / name) as im:
                b = np.asarray(im.convert("RGB"), np.int16)
            if a.shape != b.shape:
                failures.append(f"{stored}: size {a.shape[1]}x{a.shape[0]}, "
                                f"repainted {b.shape[1]}x{b.shape[0]}")
                continue
            diff = np.abs(a - b)
            mean = diff.reshape(-1, 3).mean(axis=0)
            worst = int(diff.max())
            print(f"{name}: mean difference per channel {np.round(mean, 3).tolist()}, max {worst}")
            if mean.max() >= CHECK_MEAN_TOLERANCE or worst > CHECK_MAX_TOLERANCE:
                failures.append(f"{stored}: differs from the repainted picture "
                                f"(mean {mean.max():.3f}, max {worst}); rerun "
                                f"tools/make_backgrounds.py {assetdir}")
    for f in failures:
        print("MISMATCH:", f, file=sys.stderr)
    return 1 if failures else 0


def main(argv):
    if len(argv) == 3 and argv[1] == "--check":
        return check(argv[2])
    if len(argv) == 2 and not argv[1].startswith("-"):
        write_all(argv[1])
        return 0
    print("usage:" + __doc__.split("Usage:")[1].rstrip(), file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
