#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Render a snowy winter village landscape procedurally.

Usage: python3 make_landscape.py OUT.ppm

Writes a 1024x768 binary PPM (P6). Python 3 standard library only; the output
is deterministic (fixed random seed).
"""

import math
import random
import sys

W, H = 1024, 768
SEED = 1931

rng = random.Random(SEED)

R = [0.0] * (W * H)
G = [0.0] * (W * H)
B = [0.0] * (W * H)


# ---------------------------------------------------------------- helpers --

def clamp01(v):
    return 0.0 if v < 0.0 else (1.0 if v > 1.0 else v)


def smooth(e0, e1, v):
    t = clamp01((v - e0) / (e1 - e0))
    return t * t * (3.0 - 2.0 * t)


def mix(c0, c1, t):
    return (c0[0] + (c1[0] - c0[0]) * t,
            c0[1] + (c1[1] - c0[1]) * t,
            c0[2] + (c1[2] - c0[2]) * t)


class ValueNoise:
    """Smooth 2-D / 1-D value noise on an integer lattice."""

    def __init__(self, seed):
        r = random.Random(seed)
        self.n = 256
        self.perm = list(range(256))
        r.shuffle(self.perm)
        self.perm += self.perm
        self.val = [r.random() for _ in range(256)]

    def lat(self, ix, iy):
        p = self.perm
        return self.val[p[(p[ix & 255] + iy) & 255]]

    def noise2(self, x, y):
        ix = math.floor(x)
        iy = math.floor(y)
        fx = x - ix
        fy = y - iy
        ux = fx * fx * (3.0 - 2.0 * fx)
        uy = fy * fy * (3.0 - 2.0 * fy)
        a = self.lat(ix, iy)
        b = self.lat(ix + 1, iy)
        c = self.lat(ix, iy + 1)
        d = self.lat(ix + 1, iy + 1)
        top = a + (b - a) * ux
        bot = c + (d - c) * ux
        return top + (bot - top) * uy

    def fbm2(self, x, y, octaves=5, lac=2.0, gain=0.5):
        s = 0.0
        amp = 0.5
        norm = 0.0
        for i in range(octaves):
            s += amp * self.noise2(x, y)
            norm += amp
            x = x * lac + 17.3
            y = y * lac + 5.1
            amp *= gain
        return s / norm

    def fbm1(self, x, octaves=5):
        return self.fbm2(x, 0.37, octaves)


NZ = ValueNoise(SEED)
NZ2 = ValueNoise(SEED + 1)
NZ3 = ValueNoise(SEED + 2)


class CoarseField:
    """A noise field sampled on a coarse grid and bilinearly upsampled."""

    def __init__(self, fn, step=8):
        self.step = step
        self.gw = W // step + 2
        self.gh = H // step + 2
        self.g = [[fn(i * step, j * step) for i in range(self.gw)]
                  for j in range(self.gh)]

    def at(self, x, y):
        s = self.step
        fx = x / s
        fy = y / s
        ix = int(fx)
        iy = int(fy)
        if ix > self.gw - 2:
            ix = self.gw - 2
        if iy > self.gh - 2:
            iy = self.gh - 2
        tx = fx - ix
        ty = fy - iy
        r0 = self.g[iy]
        r1 = self.g[iy + 1]
        a = r0[ix] + (r0[ix + 1] - r0[ix]) * tx
        b = r1[ix] + (r1[ix + 1] - r1[ix]) * tx
        return a + (b - a) * ty


def blend(idx, c, a):
    if a >= 0.999:
        R[idx] = c[0]
        G[idx] = c[1]
        B[idx] = c[2]
    else:
        ia = 1.0 - a
        R[idx] = R[idx] * ia + c[0] * a
        G[idx] = G[idx] * ia + c[1] * a
        B[idx] = B[idx] * ia + c[2] * a


def fill_span(y, xa, xb, shader, alpha=1.0):
    """Fill row y between real x positions xa..xb with edge coverage."""
    if y < 0 or y >= H or xb <= xa:
        return
    x0 = max(0, int(math.floor(xa)))
    x1 = min(W - 1, int(math.ceil(xb)) - 1)
    base = y * W
    for x in range(x0, x1 + 1):
        cov = min(x + 1.0, xb) - max(float(x), xa)
        if cov <= 0.0:
            continue
        if cov > 1.0:
            cov = 1.0
        c = shader(x, y)
        if c is None:
            continue
        a = alpha * cov
        if len(c) == 4:
            a *= c[3]
        blend(base + x, c, a)


def fill_poly(pts, shader, alpha=1.0):
    ys = [p[1] for p in pts]
    y0 = max(0, int(math.floor(min(ys))))
    y1 = min(H - 1, int(math.ceil(max(ys))))
    n = len(pts)
    for y in range(y0, y1 + 1):
        yc = y + 0.5
        xs = []
        for i in range(n):
            ax, ay = pts[i]
            bx, by = pts[(i + 1) % n]
            if (ay <= yc < by) or (by <= yc < ay):
                xs.append(ax + (yc - ay) * (bx - ax) / (by - ay))
        xs.sort()
        for k in range(0, len(xs) - 1, 2):
            fill_span(y, xs[k], xs[k + 1], shader, alpha)


def solid(c):
    return lambda x, y: c


# ------------------------------------------------------------ the scene --

SUN_X, SUN_Y = 800.0, 236.0
HORIZON = 470

SKY_TOP = (150, 174, 206)
SKY_MID = (196, 209, 226)
SKY_LOW = (236, 230, 224)
HAZE = (222, 224, 230)

SNOW_SUN = (250, 247, 240)
SNOW_SHADE = (178, 194, 224)

# Large scale fields (coarse grid, cheap).
CLOUDS = CoarseField(lambda x, y: NZ.fbm2(x / 260.0, y / 70.0, 5), 8)
TERRAIN = CoarseField(lambda x, y: NZ2.fbm2(x / 90.0, y / 40.0, 5), 4)
GROUNDF = CoarseField(lambda x, y: NZ2.fbm2(x / 240.0 + 9.0, y / 55.0, 4), 8)
SNOWTEX = CoarseField(lambda x, y: NZ3.fbm2(x / 60.0, y / 18.0, 4), 4)


def sky_color(x, y):
    t = y / float(HORIZON)
    if t < 0.6:
        c = mix(SKY_TOP, SKY_MID, smooth(0.0, 0.6, t))
    else:
        c = mix(SKY_MID, SKY_LOW, smooth(0.6, 1.0, t))
    dx = x - SUN_X
    dy = (y - SUN_Y) * 1.3
    d = math.sqrt(dx * dx + dy * dy)
    halo = math.exp(-d / 230.0) * 0.55 + math.exp(-d / 60.0) * 0.35
    c = mix(c, (255, 240, 214), clamp01(halo))
    disk = smooth(26.0, 15.0, d)
    c = mix(c, (255, 252, 240), disk)
    # thin stratus clouds, brighter near the sun
    n = CLOUDS.at(x, y)
    k = smooth(0.50, 0.78, n) * (0.75 - 0.5 * t)
    if k > 0.0:
        lit = clamp01(1.2 - d / 420.0)
        cc = mix((206, 212, 226), (255, 244, 226), lit)
        # cloud bellies slightly darker
        cc = mix(cc, (178, 186, 206), 0.35 * smooth(0.62, 0.9, n))
        c = mix(c, cc, k)
    return c


def draw_sky():
    for y in range(HORIZON + 40):
        base = y * W
        for x in range(W):
            c = sky_color(x, y)
            i = base + x
            R[i] = c[0]
            G[i] = c[1]
            B[i] = c[2]


def ridge_profile(noise, scale, yb, amp, ridged=False, oct=6):
    out = []
    for x in range(W + 1):
        v = noise.fbm1(x / scale, oct)
        if ridged:
            v = 1.0 - abs(2.0 * v - 1.0)
            v = v * v
        out.append(yb - amp * v)
    return out


def draw_mountains():
    # distant range: ridged peaks, faces lit from the right, hazy blue-white
    ridge = ridge_profile(NZ2, 200.0, 372.0, 135.0, ridged=True)
    sl = [0.0] * (W + 1)
    for x in range(W + 1):
        a = ridge[max(0, x - 5)]
        b = ridge[min(W, x + 5)]
        sl[x] = (b - a) / 10.0
    for x in range(W):
        top = ridge[x]
        yt = int(top)
        for y in range(max(0, yt), HORIZON + 40):
            d = y - top
            # gullies: follow the ridge slope a little sideways with depth
            wob = (NZ3.noise2(x / 18.0, y / 80.0) - 0.5) * (4.0 + d * 0.45)
            xs = int(x + wob + d * 0.3)
            xs = 0 if xs < 0 else (W if xs > W else xs)
            s = sl[xs]
            streak = NZ.noise2(x / 5.0, y / 45.0) - 0.5
            light = clamp01(0.58 + s * 1.5 + 0.35 * streak * smooth(0, 30, d))
            c = mix((150, 164, 196), (250, 246, 240), light)
            # bare rock on steep shaded faces
            rock = smooth(0.58, 0.7, NZ3.noise2(x / 6.0 + 50, y / 14.0)) * \
                smooth(0.4, 0.15, light) * smooth(3, 25, d) * 0.55
            c = mix(c, (108, 116, 140), rock)
            # haze, increasing into the valley
            depth = clamp01(d / 120.0)
            c = mix(c, HAZE, 0.38 + 0.45 * depth)
            a = clamp01(y + 1.0 - top)
            blend(y * W + x, c, a)
    # nearer rolling hills with more contrast
    ridge2 = ridge_profile(NZ, 330.0, 450.0, 70.0, oct=5)
    for x in range(W):
        top = ridge2[x]
        yt = int(top)
        for y in range(max(0, yt), HORIZON + 40):
            nx = TERRAIN.at(min(W - 1, x + 3), y + 60) - \
                TERRAIN.at(max(0, x - 3), y + 60)
            light = clamp01(0.62 + nx * 7.0)
            c = mix(SNOW_SHADE, SNOW_SUN, light)
            c = mix(c, HAZE, 0.28)
            a = clamp01(y + 1.0 - top)
            blend(y * W + x, c, a)
    return ridge2


def conifer_silhouette(cx, base, h, col, alpha, jag):
    """Simple distant fir tree: a jagged narrow triangle."""
    hw0 = h * 0.22
    top = base - h
    for y in range(int(top), int(base) + 1):
        t = (y - top) / h
        if t < 0:
            continue
        tier = (t * 5.0) % 1.0
        hw = hw0 * t * (0.7 + 0.3 * tier) + 0.4
        hw += (NZ3.noise2(cx * 0.3 + y * 0.9, 3.3) - 0.5) * jag
        fill_span(y, cx - hw, cx + hw, solid(col), alpha)


def draw_distant_forest(ridge2):
    r = random.Random(SEED + 7)
    # trees along the hill ridge
    x = 0.0
    while x < W:
        x += r.uniform(2.0, 9.0)
        if NZ.noise2(x / 70.0, 8.0) < 0.45:
            continue
        xi = int(min(W - 1, x))
        h = r.uniform(8.0, 20.0)
        base = ridge2[xi] + r.uniform(2.0, 14.0)
        conifer_silhouette(x, base, h, (70, 88, 96), 0.75, 1.0)
    # dense forest band behind the village
    for layer in range(3):
        x = -10.0
        yb = 486.0 + layer * 7
        while x < W + 10:
            x += r.uniform(3.0, 8.0)
            band = NZ2.noise2(x / 120.0, 2.0 + layer)
            if band < 0.32:
                continue
            h = r.uniform(16.0, 34.0) * (0.6 + band)
            col = mix((66, 84, 94), (40, 58, 60), layer / 2.0)
            conifer_silhouette(x, yb + r.uniform(-3, 3), h, col,
                               0.8 + 0.07 * layer, 1.4)
            # a dusting of snow on some branches
            if r.random() < 0.7:
                sy = yb - h * r.uniform(0.3, 0.8)
                fill_span(int(sy), x - 1.5, x + 2.0,
                          solid((215, 220, 230)), 0.6)


def ground_color(x, y):
    # gentle undulating snowfield, lit from the right, bluish in hollows
    n = GROUNDF.at(x, y)
    nx = GROUNDF.at(min(W - 1, x + 12), y) - GROUNDF.at(max(0, x - 12), y)
    ny = GROUNDF.at(x, min(H - 1, y + 12)) - GROUNDF.at(x, max(0, y - 12))
    light = clamp01(0.78 + nx * 3.0 - ny * 2.5 - (n - 0.5) * 0.25)
    depth = clamp01((y - HORIZON) / (H - HORIZON))
    light *= 1.0 - 0.22 * depth
    c = mix(SNOW_SHADE, SNOW_SUN, light)
    t = SNOWTEX.at(x, y)
    c = mix(c, (236, 238, 246), 0.2 * (t - 0.5))
    return c


def draw_ground():
    profile = [HORIZON + 22 + 10 * math.sin(x / 170.0) +
               8 * NZ.fbm1(x / 90.0 + 40.0, 4) for x in range(W + 1)]
    for x in range(W):
        top = profile[x]
        for y in range(int(top), H):
            a = clamp01(y + 1.0 - top)
            blend(y * W + x, ground_color(x, y), a)
    # faint sled / foot track through the snow
    for y in range(560, H):
        t = (y - 560) / (H - 560.0)
        cx = 470 + 160 * t * t + 18 * math.sin(t * 5.0)
        hw = 3 + 22 * t
        fill_span(y, cx - hw, cx + hw,
                  lambda x, yy: (160, 178, 212), 0.22 + 0.15 * t)
        fill_span(y, cx + hw * 0.7, cx + hw * 1.1,
                  lambda x, yy: (255, 252, 246), 0.3)


def shade_region(pts, strength):
    def sh(x, y):
        i = y * W + x
        return (R[i] * 0.72, G[i] * 0.80, B[i] * 0.95)
    fill_poly(pts, sh, strength)


def soft_shadow(pts, strength, layers=5):
    """Cast shadow with a soft edge: nested, shrinking polygons."""
    cx = sum(p[0] for p in pts) / len(pts)
    cy = sum(p[1] for p in pts) / len(pts)
    for k in range(layers):
        f = 1.0 - 0.06 * k
        q = [(cx + (p[0] - cx) * f, cy + (p[1] - cy) * f) for p in pts]
        shade_region(q, strength / layers * 1.6 if k else strength / layers)


# ---------------------------------------------------------------- houses --

def wall_shader(col, plank, light, x0, y0, kind):
    def f(x, y):
        c = col
        if kind == 'wood':
            # horizontal log/plank courses
            p = (y - y0) % plank
            k = 1.0 - 0.25 * smooth(plank - 2.5, plank - 0.5, p)
            g = NZ3.noise2(x / 30.0, y / 2.0) - 0.5
            v = light * (k + 0.16 * g)
        elif kind == 'plaster':
            g = NZ3.noise2(x / 6.0, y / 6.0) - 0.5
            v = light * (1.0 + 0.08 * g)
        else:  # vertical boards
            p = (x - x0) % plank
            k = 1.0 - 0.22 * smooth(plank - 2.0, plank - 0.3, p)
            g = NZ3.noise2(x / 2.0, y / 40.0) - 0.5
            v = light * (k + 0.14 * g)
        return (c[0] * v, c[1] * v, c[2] * v)
    return f


def snow_shader(lit, vert_from=None, vert_span=1.0):
    def f(x, y):
        t = SNOWTEX.at(x * 2.0 % W, y * 2.0 % H)
        l = lit + 0.10 * (t - 0.5)
        if vert_from is not None:
            l -= 0.18 * clamp01((y - vert_from) / vert_span)
        return mix(SNOW_SHADE, SNOW_SUN, clamp01(l))
    return f


def window(x, y, w, h, glow, frame=(236, 232, 222), skew=0.0):
    """Window with frame, cross bars and a sill with snow."""
    fr = 3.0

    def pane(px, py):
        u = (px - x) / w
        v = (py - y) / h
        if glow:
            k = 0.7 + 0.3 * (1.0 - v)
            return (235 * k, 170 * k, 90 * k)
        k = 0.4 * (1.0 - v) + 0.15 * u
        return (34 + 40 * k, 38 + 44 * k, 50 + 60 * k)

    def quad(xa, ya, xb, yb):
        return [(xa, ya + skew * (xa - x)), (xb, ya + skew * (xb - x)),
                (xb, yb + skew * (xb - x)), (xa, yb + skew * (xa - x))]

    fill_poly(quad(x - fr, y - fr, x + w + fr, y + h + fr), solid(frame))
    fill_poly(quad(x, y, x + w, y + h), pane)
    fill_poly(quad(x + w / 2 - 1, y, x + w / 2 + 1, y + h), solid(frame))
    fill_poly(quad(x, y + h * 0.45 - 1, x + w, y + h * 0.45 + 1), solid(frame))
    # snow on the sill
    fill_poly(quad(x - fr - 2, y + h + fr - 1, x + w + fr + 2, y + h + fr + 4),
              solid((244, 244, 246)))
    fill_poly(quad(x - fr - 1, y - fr - 3, x + w + fr + 1, y - fr),
              solid((238, 240, 246)), 0.9)


def snow_lip(x0, y0, x1, y1, thick, droop, seed, lit):
    """A thick rounded snow band from (x0,y0) to (x1,y1) (the roof edge)."""
    r = random.Random(seed)
    n = max(2, int(abs(x1 - x0) / 3))
    top = []
    bot = []
    ph = r.uniform(0, 10)
    for i in range(n + 1):
        t = i / n
        x = x0 + (x1 - x0) * t
        y = y0 + (y1 - y0) * t
        wob = NZ.noise2(ph + t * 9.0, 1.5) - 0.5
        top.append((x, y - thick * (0.55 + 0.5 * wob)))
        bot.append((x, y + droop * (0.6 + 0.8 * (NZ.noise2(ph + t * 14, 7.1)))))
    pts = top + bot[::-1]
    fill_poly(pts, snow_shader(lit, y0, thick + droop + 1))
    # blue-ish shadow under the lip
    sh = [(p[0], p[1]) for p in bot] + [(p[0], p[1] + 3.0) for p in bot[::-1]]
    shade_region(sh, 0.5)


def icicles(x0, x1, y, seed, skew=0.0):
    r = random.Random(seed)
    x = x0 + r.uniform(2, 8)
    while x < x1 - 3:
        L = r.uniform(3, 14)
        yy = y + skew * (x - x0)
        fill_poly([(x - 1.3, yy), (x + 1.3, yy), (x, yy + L)],
                  solid((214, 230, 246)), 0.85)
        x += r.uniform(5, 16)


def house(x0, base, fw, sw, wh, pitch, col, kind, seed, chimney=True,
          glow=(False, True, False)):
    """A gable-fronted house in three-quarter view (gable and right side)."""
    r = random.Random(seed)
    gh = fw * 0.5 * pitch            # gable height
    conv = 0.10                      # side wall narrows with distance
    xr = x0 + fw                     # front right corner
    xb = xr + sw                     # back right corner
    dyb = sw * 0.07                  # back bottom rises a little
    dyt = sw * conv                  # back top drops a little
    top_f = base - wh
    top_b = top_f + dyt
    base_b = base - dyb
    ax, ay = x0 + fw / 2.0, top_f - gh          # front apex
    bx, by = ax + sw, ay + dyt * 1.35           # back apex
    ov = 10.0                                     # eave overhang

    # cast shadow on the snow (sun to the right and behind)
    soft_shadow([(x0 - 4, base), (xb, base_b), (xb - 70, base + 30),
                 (x0 - 120, base + 34)], 0.5)

    # side wall (lit by the low sun)
    fill_poly([(xr, top_f), (xb, top_b), (xb, base_b), (xr, base)],
              wall_shader(col, 7, 1.02, xr, top_f, kind))
    # front gable wall (facing us, away from sun: a bit darker)
    fill_poly([(x0, base), (x0, top_f), (ax, ay), (xr, top_f), (xr, base)],
              wall_shader(col, 7, 0.78, x0, top_f, kind))
    # corner boards
    fill_poly([(xr - 2, top_f), (xr + 2, top_f), (xr + 2, base), (xr - 2, base)],
              solid((col[0] * 0.5, col[1] * 0.5, col[2] * 0.5)))

    # windows on the gable
    ww = fw * 0.17
    wy = top_f + wh * 0.28
    window(x0 + fw * 0.17, wy, ww, wh * 0.36, glow[0])
    window(xr - fw * 0.17 - ww, wy, ww, wh * 0.36, glow[1])
    window(ax - ww * 0.4, ay + gh * 0.48, ww * 0.8, gh * 0.3, False)
    # door or windows on side wall
    nwin = max(1, int(sw / 60))
    for k in range(nwin):
        t = (k + 0.5) / nwin
        wx = xr + sw * t - ww * 0.45
        wyy = top_f + wh * 0.3 + (dyt - dyb) * t * 0.5 + dyt * t * 0.3
        window(wx, wyy, ww * 0.9, wh * 0.34, glow[2] and k == 0,
               skew=-(dyb + dyt) / sw * 0.4)

    # dark fascia under the roof edges
    fas = (70, 48, 36)
    fl = (x0 - ov, top_f + ov * pitch)
    fr_ = (xr + ov, top_f + ov * pitch)
    fill_poly([fl, (ax, ay - 2), (ax, ay + 6), (fl[0] + 3, fl[1] + 6)],
              solid(fas))
    fill_poly([(ax, ay - 2), fr_, (fr_[0] - 3, fr_[1] + 6), (ax, ay + 6)],
              solid(fas))

    # the side roof plane, fully covered by a thick snow load
    rb = (xb + ov, top_b + ov * pitch * 0.9)
    thick = 16.0 + fw * 0.06

    def roof_snow(x, y):
        # lit by low sun, darker towards the ridge edge and with soft drifts
        t = SNOWTEX.at((x * 3) % W, (y * 3) % H)
        u = clamp01((y - ay) / (fr_[1] - ay + 1e-6))
        l = 0.9 - 0.12 * u + 0.14 * (t - 0.5)
        return mix(SNOW_SHADE, SNOW_SUN, clamp01(l))
    fill_poly([(ax, ay - thick), (bx, by - thick * 0.8), rb, fr_], roof_snow)
    # snow cornice along the eave (front to back), overhanging the wall
    snow_lip(fr_[0] - 2, fr_[1], rb[0], rb[1], thick * 0.5, 7.0,
             seed + 1, 0.82)
    icicles(fr_[0] + 4, rb[0] - 4, fr_[1] + 6, seed + 3,
            (rb[1] - fr_[1]) / (rb[0] - fr_[0]))

    # chimney on the roof plane
    if chimney:
        cx = ax + sw * r.uniform(0.45, 0.7)
        cyt = ay + dyt * 1.35 * ((cx - ax) / sw) + 14
        cw = 14 + fw * 0.04
        chh = 30 + fw * 0.08
        fill_poly([(cx, cyt - chh), (cx + cw, cyt - chh + 1),
                   (cx + cw, cyt + 12), (cx, cyt + 12)],
                  wall_shader((150, 80, 62), 5, 0.9, cx, cyt, 'wood'))
        fill_poly([(cx - cw * 0.3, cyt - chh), (cx, cyt - chh),
                   (cx, cyt + 12), (cx - cw * 0.3, cyt + 12)],
                  wall_shader((150, 80, 62), 5, 0.6, cx, cyt, 'wood'))
        # snow cap
        snow_lip(cx - cw * 0.35 - 2, cyt - chh + 1, cx + cw + 2,
                 cyt - chh + 1, 7.0, 2.0, seed + 5, 0.9)
        # snow heaped against the chimney base
        fill_poly([(cx - 10, cyt + 14), (cx - 2, cyt + 4), (cx + cw + 3, cyt + 5),
                   (cx + cw + 12, cyt + 15)], snow_shader(0.85))
        chimney_top = (cx + cw * 0.4, cyt - chh - 4)
    else:
        chimney_top = None

    # snow along the two gable edges (seen end-on: thick rounded bands)
    snow_lip(fl[0] - 3, fl[1] + 2, ax, ay - 1, thick, 5.0, seed + 7, 0.62)
    snow_lip(ax, ay - 1, fr_[0] + 3, fr_[1] + 2, thick, 5.0, seed + 9, 0.70)
    icicles(fl[0] + 2, fl[0] + 26, fl[1] + 7, seed + 11)

    # snow bank against the base of the house
    pts = []
    n = 30
    for i in range(n + 1):
        t = i / n
        x = x0 - 14 + (xb + 14 - (x0 - 14)) * t
        yb_ = base + (base_b - base) * clamp01((x - xr) / sw)
        pts.append((x, yb_ - 6 - 10 * NZ.noise2(seed + t * 6, 3.0)))
    pts += [(xb + 14, base + 8), (x0 - 14, base + 8)]
    fill_poly(pts, lambda x, y: ground_color(x, y))
    return chimney_top


def smoke(x0, y0, rise=110.0, drift=150.0):
    """Thin wood smoke drifting to the right."""
    for y in range(int(y0 - rise), int(y0) + 1):
        t = clamp01((y0 - y) / rise)
        cx = x0 + drift * t ** 1.4
        rad = 4.0 + 26.0 * t
        for x in range(int(cx - rad * 2), int(cx + rad * 2) + 1):
            if x < 0 or x >= W:
                continue
            q = (x - cx) / rad
            g = math.exp(-q * q * 1.6)
            n = NZ2.fbm2(x / 14.0 - t * 3.0, y / 10.0, 3)
            a = g * (1.0 - t) ** 1.2 * (0.35 + 1.2 * (n - 0.3))
            if a > 0.004:
                blend(y * W + x, mix((150, 150, 158), (214, 214, 222), t), clamp01(a))


# ----------------------------------------------------------------- trees --

def fir(cx, base, h, seed, snowy=0.55):
    r = random.Random(seed)
    tiers = r.randint(8, 11)
    # irregular tier boundaries and widths
    cuts = [0.0]
    for k in range(tiers):
        cuts.append(cuts[-1] + r.uniform(0.75, 1.25) * (0.7 + 0.6 * k / tiers))
    cuts = [c / cuts[-1] for c in cuts]
    widths = [r.uniform(0.85, 1.12) for _ in range(tiers)]
    shift = [r.uniform(-0.08, 0.08) for _ in range(tiers)]
    top = base - h
    hwmax = h * 0.26
    # trunk
    fill_poly([(cx - h * 0.025, base - h * 0.12), (cx + h * 0.025, base - h * 0.12),
               (cx + h * 0.03, base + 2), (cx - h * 0.03, base + 2)],
              solid((62, 44, 34)))
    ph = r.uniform(0, 50)
    tier = 0
    for y in range(int(top), int(base - h * 0.08)):
        t = (y - top) / (h * 0.92)
        while tier < tiers - 1 and t > cuts[tier + 1]:
            tier += 1
        u = clamp01((t - cuts[tier]) / (cuts[tier + 1] - cuts[tier]))
        env = hwmax * (0.10 + 0.90 * t) * widths[tier]
        # branches spread downwards, tips droop and round off
        hw = env * (0.30 + 0.70 * u ** 0.7) * (1.0 - 0.18 * smooth(0.8, 1.0, u))
        cxs = cx + shift[tier] * env
        jl = (NZ.noise2(ph + y * 0.45, 1.0) - 0.5) * env * 0.35
        jr = (NZ.noise2(ph + y * 0.45, 4.0) - 0.5) * env * 0.35
        xa = cxs - hw + jl
        xb = cxs + hw + jr

        def shader(x, yy, u=u, hw=hw, cxs=cxs, env=env):
            s = (x - cxs) / (hw + 1e-6)               # -1 .. 1
            # needles: dark green, lit slightly on the right
            lv = 0.75 + 0.35 * s + 0.4 * (NZ3.noise2(x / 3.0, yy / 2.0) - 0.5)
            g = (24 * lv + 6, 46 * lv + 8, 38 * lv + 10)
            # snow rests on the upper surface of each tier of branches
            ax = abs(x - cxs) / (env + 1e-6)
            ue = ((ax - 0.3) / 0.7) ** 1.43 if ax > 0.3 else 0.0
            dep = u - ue
            nsn = NZ2.noise2(x / 3.5 + ph, yy / 2.5) - 0.5
            snow = snowy * 0.5 - dep + 0.4 * nsn - 0.3 * smooth(0.7, 1.0, abs(s))
            if snow > 0.0:
                k = smooth(0.0, 0.08, snow)
                sc = mix(SNOW_SHADE, SNOW_SUN, clamp01(0.62 + 0.3 * s - 0.6 * dep))
                return mix(g, sc, k)
            return g
        fill_span(y, xa, xb, shader)
    # snowy cap on top
    fill_poly([(cx - 2, top + 6), (cx, top - 2), (cx + 2.5, top + 6)],
              solid((240, 240, 244)))
    # shadow at the foot
    soft_shadow([(cx - hwmax * 1.1, base + 2), (cx + hwmax * 0.6, base - 2),
                 (cx - hwmax * 0.6, base + 12), (cx - hwmax * 2.4, base + 14)],
                0.45)


def fence(xa, ya, xb, yb, seed):
    """A rustic wooden fence with snow on posts and rails."""
    r = random.Random(seed)
    n = int((xb - xa) / 30)
    wood = (88, 64, 48)
    sl = (yb - ya) / (xb - xa)
    for rail in (14.0, 28.0):
        fill_poly([(xa, ya - rail), (xb, yb - rail), (xb, yb - rail + 3.5),
                   (xa, ya - rail + 3.5)], wall_shader(wood, 40, 0.9, xa, ya, 'wood'))
        fill_poly([(xa, ya - rail - 2.5), (xb, yb - rail - 2.5), (xb, yb - rail),
                   (xa, ya - rail)], snow_shader(0.85), 0.9)
    for k in range(n + 1):
        x = xa + (xb - xa) * k / n + r.uniform(-2, 2)
        y = ya + sl * (x - xa)
        ph = r.uniform(36, 44)
        lean = r.uniform(-2, 2)
        fill_poly([(x - 2.5 + lean, y - ph), (x + 2.5 + lean, y - ph),
                   (x + 2.5, y + 4), (x - 2.5, y + 4)],
                  wall_shader(wood, 40, 1.0, x, y, 'boards'))
        fill_poly([(x - 3.5 + lean, y - ph + 1), (x - 2 + lean, y - ph - 4),
                   (x + 2 + lean, y - ph - 4.5), (x + 3.8 + lean, y - ph + 1)],
                  snow_shader(0.9))
    # snow drifted along the bottom of the fence
    pts = []
    for i in range(41):
        t = i / 40.0
        x = xa - 6 + (xb - xa + 12) * t
        pts.append((x, ya + sl * (x - xa) - 3 - 6 * NZ.noise2(seed + t * 8, 2.0)))
    pts += [(xb + 6, yb + 8), (xa - 6, ya + 8)]
    fill_poly(pts, lambda x, y: ground_color(x, y))


def draw_foreground():
    # soft drift in the bottom left, casting a blue shadow
    prof = []
    for x in range(0, 560):
        prof.append(702 + 80 * (x / 560.0) ** 2 - 22 * math.exp(-((x - 150) / 140.0) ** 2)
                    + 4 * (NZ.noise2(x / 30.0, 9.0) - 0.5))
    for x in range(0, 560):
        top = prof[x]
        for y in range(int(top), H):
            a = clamp01(y + 1.0 - top)
            d = y - top
            l = 0.97 - 0.16 * smooth(0, 40, d) + 0.08 * (SNOWTEX.at(x, y) - 0.5)
            c = mix(SNOW_SHADE, SNOW_SUN, clamp01(l))
            blend(y * W + x, c, a)


# ------------------------------------------------------------ post steps --

def blur_121():
    """Separable [1 2 1]/4 blur for a slightly photographic softness."""
    for ch in (R, G, B):
        for y in range(H):
            b = y * W
            row = ch[b:b + W]
            out = [row[0]] + [(row[x - 1] + 2 * row[x] + row[x + 1]) * 0.25
                              for x in range(1, W - 1)] + [row[W - 1]]
            ch[b:b + W] = out
        src = ch[:]
        for y in range(1, H - 1):
            b = y * W
            for x in range(W):
                i = b + x
                ch[i] = (src[i - W] + 2 * src[i] + src[i + W]) * 0.25


def finish(path):
    r = random.Random(SEED + 99)
    rnd = r.random
    cx, cy = W * 0.55, H * 0.45
    out = bytearray(W * H * 3)
    j = 0
    for y in range(H):
        dy = (y - cy) / H
        for x in range(W):
            i = y * W + x
            dx = (x - cx) / W
            v = 1.0 - 0.32 * (dx * dx + dy * dy) * 1.6
            n = (rnd() + rnd() - 1.0) * 5.0
            rr = R[i] * v + n
            gg = G[i] * v + n
            bb = B[i] * v + n * 1.1
            out[j] = 0 if rr < 0 else (255 if rr > 255 else int(rr))
            out[j + 1] = 0 if gg < 0 else (255 if gg > 255 else int(gg))
            out[j + 2] = 0 if bb < 0 else (255 if bb > 255 else int(bb))
            j += 3
    with open(path, 'wb') as f:
        f.write(b'P6\n%d %d\n255\n' % (W, H))
        f.write(out)


def main():
    if len(sys.argv) != 2:
        sys.stderr.write('usage: make_landscape.py OUT.ppm\n')
        return 2
    draw_sky()
    ridge2 = draw_mountains()
    draw_distant_forest(ridge2)
    draw_ground()
    # far-to-near: houses in the middle ground, trees in between
    fir(532, 548, 120, 4)
    fir(990, 560, 150, 5)
    house(835, 552, 110, 70, 60, 1.7, (196, 144, 62), 'plaster', 30,
          glow=(False, False, False))
    house(300, 565, 130, 90, 70, 1.6, (160, 52, 40), 'boards', 20,
          glow=(False, True, False))
    fir(470, 590, 170, 6)
    house(70, 606, 150, 110, 82, 1.55, (120, 78, 48), 'wood', 10,
          glow=(True, False, False))
    ct = house(590, 628, 170, 130, 92, 1.5, (136, 88, 52), 'wood', 40,
               glow=(False, True, True))
    smoke(ct[0], ct[1])
    fir(30, 640, 260, 7, 0.6)
    fir(975, 728, 300, 8, 0.6)
    fence(110, 668, 420, 690, 77)
    draw_foreground()
    blur_121()
    finish(sys.argv[1])
    return 0


if __name__ == '__main__':
    sys.exit(main())
