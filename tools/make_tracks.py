#!/usr/bin/env python3
"""Writes data/tracks/<scene>.json for every track of the season list (src/game/race/SeasonTracks.inc).

Each track is described below as a turtle path over the ground plane (straights, arcs, loops, a closing
curve back to the start), a height profile along that path, a width, a banking rule and its pieces. From
that this script samples the centre line, frames it (banked, or turned through a loop), and writes what
the game loads: per piece the two rails as Bezier control points, the cross-section profile and the
racing lines; and for the track the finish line, grid, tutorial marks, death zones, ice and scenery.

A new track is a description function here, registered in DESCRIPTIONS under its scene name, plus its
line in the season list, which also gives the name shown to the player.

Run from the repository root:  python3 tools/make_tracks.py  [--preview DIR]
Your own track (raced one-off, never in the season) is a description file of its own, a Python file
that defines describe(m), where m is this module; build it with --description:

    python3 tools/make_tracks.py --description my_track.py --out DIR

which writes DIR/<scene>.json and says its length and pieces. Check it with the game, then drop it in the
"tracks" folder of the game's data folder (~/.local/share/frostwake/tracks/) to race it:

    frostwake --check-track DIR/<scene>.json
    frostwake --race <scene>                 or the hub's "Free race"

In describe(m), give the centre line as a turtle path: m.Path(start=(x, z), heading=degrees) then
.straight(length), .arc(radius, degrees) (right turns positive) and .loop(radius, offset), closing back
where it started, heading the same way. Then return m.build(scene, path, heights, width, lip, pieces, water,
...) with
    scene    the scene name, which --race takes and the file is named after (letters, digits, _)
    heights  [(distance along the path, height)], smoothly joined round the lap
    width    the surface's width; lip the height of its raised edges
    pieces   [(from, to)] distances along the path, one pair per piece, covering the lap in order
    water    the sea's height, below the whole course
and, optional: title= the name shown, look= the sky, sun, fog, sea and ground colours (the keys of
"look" in data/tracks/README.md; left out: daylight), max_bank= degrees and bank_radius= (turns of that
radius or tighter bank fully), scenery=f(course, rnd) -> {"objects": [...]}, ice=f(course, rnd) -> [...],
start= the distance along the path of the finish line. data/tracks/examples/Fjord.py is a worked example.
"""
import json
import math
import os
import random
import re
import struct
import sys
import zlib

# ---------------------------------------------------------------------------------------------- vectors


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):  # left-handed engine convention: cross(forward, right) = up
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def length(a):
    return math.sqrt(dot(a, a))


def norm(a):
    m = length(a)
    return mul(a, 1.0 / m) if m > 1e-9 else (0.0, 0.0, 0.0)


def lerp(a, b, t):
    return add(a, mul(sub(b, a), t))


UP = (0.0, 1.0, 0.0)

# ------------------------------------------------------------------------------------------ turtle path


class Path:
    """Dense samples of the centre line: ground position, local lift (loops), height parameter, up."""

    def __init__(self, start=(0.0, 0.0), heading=0.0):
        self.x, self.z = start
        self.psi = math.radians(heading)  # 0 looks along +z, growing clockwise seen from above
        self.start = (self.x, self.z, self.psi)
        self.hs = 0.0
        self.samples = [(self.x, self.z, 0.0, 0.0, None)]  # x, z, hs, lift, explicit up
        self.loops = []  # hs of each loop

    def _dir(self, psi=None):
        psi = self.psi if psi is None else psi
        return (math.sin(psi), math.cos(psi))

    def straight(self, l, step=1.0):
        n = max(1, int(round(l / step)))
        dx, dz = self._dir()
        x0, z0, h0 = self.x, self.z, self.hs
        for i in range(1, n + 1):
            t = l * i / n
            self.samples.append((x0 + dx * t, z0 + dz * t, h0 + t, 0.0, None))
        self.x, self.z, self.hs = x0 + dx * l, z0 + dz * l, h0 + l
        return self

    def arc(self, r, deg, step=1.0):
        """Turns right for positive degrees."""
        ang = math.radians(deg)
        l = abs(ang) * r
        n = max(2, int(round(l / step)))
        side = 1.0 if deg > 0 else -1.0
        # centre of the turn lies on the right (or left) of the heading
        rx, rz = math.cos(self.psi), -math.sin(self.psi)  # right vector on the ground
        cx, cz = self.x + rx * r * side, self.z + rz * r * side
        psi0, h0 = self.psi, self.hs
        for i in range(1, n + 1):
            psi = psi0 + ang * i / n
            rx, rz = math.cos(psi), -math.sin(psi)
            self.samples.append((cx - rx * r * side, cz - rz * r * side, h0 + l * i / n, 0.0, None))
        self.psi = psi0 + ang
        rx, rz = math.cos(self.psi), -math.sin(self.psi)
        self.x, self.z, self.hs = cx - rx * r * side, cz - rz * r * side, h0 + l
        return self

    def loop(self, r, offset, step=1.0):
        """A vertical loop that comes down `offset` to the right of where it went up."""
        n = max(8, int(round(2 * math.pi * r / step)))
        fx, fz = self._dir()
        rx, rz = math.cos(self.psi), -math.sin(self.psi)
        x0, z0 = self.x, self.z
        self.loops.append(self.hs)
        for i in range(1, n + 1):
            th = 2 * math.pi * i / n
            lat = offset * (th - math.sin(th)) / (2 * math.pi)
            fwd = r * math.sin(th)
            lift = r * (1 - math.cos(th))
            # inward normal of the loop, in world axes
            up = (-fx * math.sin(th), math.cos(th), -fz * math.sin(th))
            self.samples.append((x0 + fx * fwd + rx * lat, z0 + fz * fwd + rz * lat, self.hs, lift,
                                 up if i < n else None))
        self.x, self.z = x0 + rx * offset, z0 + rz * offset
        return self

    def close(self, tension=1.0, step=1.0):
        """A Hermite curve from here back to the start, leaving and arriving along the headings."""
        p0 = (self.x, self.z)
        sx, sz, spsi = self.start
        p1 = (sx, sz)
        d = math.hypot(p1[0] - p0[0], p1[1] - p0[1])
        m0 = (math.sin(self.psi) * d * tension, math.cos(self.psi) * d * tension)
        m1 = (math.sin(spsi) * d * tension, math.cos(spsi) * d * tension)

        def h(t):
            t2, t3 = t * t, t * t * t
            a, b, c, e = 2 * t3 - 3 * t2 + 1, t3 - 2 * t2 + t, -2 * t3 + 3 * t2, t3 - t2
            return (a * p0[0] + b * m0[0] + c * p1[0] + e * m1[0], a * p0[1] + b * m0[1] + c * p1[1] + e * m1[1])

        fine = [h(i / 4000.0) for i in range(4001)]
        total = sum(math.hypot(fine[i + 1][0] - fine[i][0], fine[i + 1][1] - fine[i][1]) for i in range(4000))
        n = max(2, int(round(total / step)))
        acc, j, h0 = 0.0, 0, self.hs
        seg = [math.hypot(fine[i + 1][0] - fine[i][0], fine[i + 1][1] - fine[i][1]) for i in range(4000)]
        for i in range(1, n):
            target = total * i / n
            while j < 3999 and acc + seg[j] < target:
                acc += seg[j]
                j += 1
            f = (target - acc) / seg[j] if seg[j] > 0 else 0
            x = fine[j][0] + (fine[j + 1][0] - fine[j][0]) * f
            z = fine[j][1] + (fine[j + 1][1] - fine[j][1]) * f
            self.samples.append((x, z, h0 + target, 0.0, None))
        self.hs = h0 + total
        self.x, self.z, self.psi = sx, sz, spsi
        return self


def cosine_profile(knots, period):
    """Height through (hs, y) knots, flat at each knot, repeating every `period`."""
    ks = sorted(knots)

    def f(hs):
        hs = hs % period
        if hs < ks[0][0]:
            hs += period  # between the last knot and the first, round the end of the lap
        for i in range(len(ks)):
            a = ks[i]
            b = ks[(i + 1) % len(ks)]
            bh = b[0] if i + 1 < len(ks) else b[0] + period
            if a[0] <= hs <= bh or (i == len(ks) - 1):
                span = bh - a[0]
                t = (hs - a[0]) / span if span > 0 else 0.0
                t = min(max(t, 0.0), 1.0)
                return a[1] + (b[1] - a[1]) * (1 - math.cos(math.pi * t)) / 2
        return ks[0][1]

    return f

# ------------------------------------------------------------------------------------------ the course


class Course:
    """The closed, framed centre line, evenly resampled by length."""

    def __init__(self, path, heights, width, max_bank=0.0, bank_radius=400.0, bank_smooth=120.0, spacing=2.0):
        period = path.hs
        loops = path.loops
        hf = cosine_profile(heights, period)
        raw = []
        for (x, z, hs, lift, up) in path.samples[:-1]:  # the last sample repeats the first
            raw.append(((x, hf(hs) + lift, z), up, hs))
        # resample by length, closed
        cum = [0.0]
        for i in range(1, len(raw) + 1):
            cum.append(cum[-1] + length(sub(raw[i % len(raw)][0], raw[i - 1][0])))
        self.length = cum[-1]
        n = int(round(self.length / spacing))
        self.n = n
        self.ds = self.length / n
        pts, ups, hss = [], [], []
        j = 0
        for i in range(n):
            s = self.length * i / n
            while cum[j + 1] < s:
                j += 1
            f = (s - cum[j]) / (cum[j + 1] - cum[j])
            a, b = raw[j], raw[(j + 1) % len(raw)]
            pts.append(lerp(a[0], b[0], f))
            ua, ub = a[1], b[1]
            ups.append(norm(lerp(ua, ub, f)) if (ua is not None and ub is not None) else (ua or ub))
            hss.append(a[2])
        self.hs = hss
        self.hs_period = period
        self.pos = pts
        tang = [norm(sub(pts[(i + 1) % n], pts[i - 1])) for i in range(n)]
        self.tangent = tang
        # signed curvature on the ground (positive turning right), smoothed, gives the bank
        curv = []
        for i in range(n):
            a, b = tang[i - 1], tang[(i + 1) % n]
            ha = math.atan2(a[0], a[2])
            hb = math.atan2(b[0], b[2])
            d = (hb - ha + math.pi) % (2 * math.pi) - math.pi
            flat = math.hypot(a[0], a[2]) > 0.5 and math.hypot(b[0], b[2]) > 0.5
            curv.append(d / (2 * self.ds) if flat and ups[i] is None else 0.0)
        w = max(1, int(bank_smooth / self.ds))
        pref = [0.0]
        for c in curv + curv + curv:
            pref.append(pref[-1] + c)
        sm = [(pref[n + i + w + 1] - pref[n + i - w]) / (2 * w + 1) for i in range(n)]
        self.curvature = sm
        self.raw_curvature = curv
        self.bank = [max(-1.0, min(1.0, k * bank_radius)) * max_bank for k in sm]
        self.up, self.right = [], []
        for i in range(n):
            t = tang[i]
            if ups[i] is not None:
                u = norm(sub(ups[i], mul(t, dot(ups[i], t))))
            else:
                u0 = norm(sub(UP, mul(t, dot(UP, t))))
                r0 = norm(cross(u0, t))
                b = math.radians(self.bank[i])
                u = norm(add(mul(u0, math.cos(b)), mul(r0, math.sin(b))))
            self.up.append(u)
            self.right.append(norm(cross(u, t)))
        self.width = width
        # hs to s, for placing pieces by the height parameter
        self._hs_to_i = sorted((hss[i], i) for i in range(n))

    def index_at_hs(self, hs):
        hs = hs % self.hs_period
        best, bi = None, 0
        for i in range(self.n):
            d = abs(self.hs[i] - hs)
            if best is None or d < best:
                best, bi = d, i
        return bi

    def at(self, s):
        """Position, tangent, up and right at length s (wrapping)."""
        s = s % self.length
        f = s / self.ds
        i = int(math.floor(f)) % self.n
        j = (i + 1) % self.n
        t = f - math.floor(f)
        return (lerp(self.pos[i], self.pos[j], t), norm(lerp(self.tangent[i], self.tangent[j], t)),
                norm(lerp(self.up[i], self.up[j], t)), norm(lerp(self.right[i], self.right[j], t)))

    def max_curv(self, s0, s1):
        i0 = int(math.floor(s0 / self.ds))
        i1 = int(math.ceil(s1 / self.ds))
        return max(abs(self.raw_curvature[i % self.n]) for i in range(i0, i1 + 1))

    def curv_at(self, s):
        i = int(round((s % self.length) / self.ds)) % self.n
        return self.curvature[i]

# ------------------------------------------------------------------------------------------ writing


def r3(v):
    return [round(v[0], 3), round(v[1], 3), round(v[2], 3)]


def quat_look(fwd, up):
    """Engine LookRotation as (x, y, z, w): columns right, up, forward."""
    f = norm(fwd)
    r = norm(cross(up, f))
    u = cross(f, r)
    m00, m01, m02 = r[0], u[0], f[0]
    m10, m11, m12 = r[1], u[1], f[1]
    m20, m21, m22 = r[2], u[2], f[2]
    tr = m00 + m11 + m22
    if tr > 0:
        s = math.sqrt(tr + 1.0) * 2
        w, x, y, z = 0.25 * s, (m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s
    elif m00 > m11 and m00 > m22:
        s = math.sqrt(1.0 + m00 - m11 - m22) * 2
        w, x, y, z = (m21 - m12) / s, 0.25 * s, (m01 + m10) / s, (m02 + m20) / s
    elif m11 > m22:
        s = math.sqrt(1.0 + m11 - m00 - m22) * 2
        w, x, y, z = (m02 - m20) / s, (m01 + m10) / s, 0.25 * s, (m12 + m21) / s
    else:
        s = math.sqrt(1.0 + m22 - m00 - m11) * 2
        w, x, y, z = (m10 - m01) / s, (m02 + m20) / s, (m12 + m21) / s, 0.25 * s
    return [round(x, 5), round(y, 5), round(z, 5), round(w, 5)]


def rail_points(course, s0, s1, side, spacing, lip):
    """Bezier control points of one rail between lengths s0 and s1 (side -1 left, +1 right).

    The rails carry the profile by its ends, so they run `lip` above the middle of the surface."""
    l = s1 - s0
    n = max(2, int(round(l / spacing)))
    step = l / n
    half = course.width / 2

    def rail(s):
        p, t, u, r = course.at(s)
        return add(add(p, mul(r, side * half)), mul(u, lip))

    out = []
    for k in range(n + 1):
        s = s0 + step * k
        p = rail(s)
        e = min(1.0, step / 4)
        d = mul(sub(rail(s + e), rail(s - e)), 1.0 / (2 * e))
        _, _, u, _ = course.at(s)
        out.append({"p": r3(p), "h0": r3(sub(p, mul(d, step / 3))), "h1": r3(add(p, mul(d, step / 3))),
                    "up": r3(u)})
    return out


def profile_points(width, lip):
    """The cross-section, left to right, in world units: flat middle, edges raised by `lip`."""
    xs = [0.0, 0.1, 0.25, 0.5, 0.75, 0.9, 1.0]
    ys = [lip, lip * 0.3, lip * 0.04, 0.0, lip * 0.04, lip * 0.3, lip]
    pts = [(x * width, y, 0.0) for x, y in zip(xs, ys)]
    out = []
    for i, p in enumerate(pts):
        a = pts[max(i - 1, 0)]
        b = pts[min(i + 1, len(pts) - 1)]
        d = mul(sub(b, a), 1.0 / (2 if 0 < i < len(pts) - 1 else 1))
        seg = (pts[min(i + 1, len(pts) - 1)][0] - pts[max(i - 1, 0)][0]) / (2 if 0 < i < len(pts) - 1 else 1)
        d = mul(norm(d), seg / 3)
        out.append({"p": r3(p), "h0": r3(sub(p, d)), "h1": r3(add(p, d)), "up": [0, 1, 0]})
    return out


def racing_lines(course, s0, s1):
    l = s1 - s0
    k = max(4, int(round(l / 100)))
    centre, fast = [], []
    for i in range(k + 1):
        v = i / k
        s = s0 + v * l
        # The lines' edges are where the computer racers' lanes end: keep them a fifth of the width
        # in from the road's edges, room enough to come back from a jump or a squeeze.
        centre.append({"u": 0.5, "v": round(v, 5), "left": 0.3, "right": 0.3})
        # cut towards the inside of the bends, looking a little ahead
        c = sum(course.curv_at(s + a) for a in (0, 40, 80, 120)) / 4
        u = 0.5 + 0.24 * max(-1.0, min(1.0, c * 250))
        fast.append({"u": round(u, 4), "v": round(v, 5), "left": round(max(0.02, u - 0.2), 4),
                     "right": round(max(0.02, 0.8 - u), 4)})
    return [{"name": "Centre", "color": [1, 0, 0], "points": centre},
            {"name": "Racing", "color": [1, 0.8, 0], "points": fast}]


def box(center, fwd, up, size):
    return {"center": r3(center), "rotation": quat_look(fwd, up), "size": r3(size)}


def death_boxes(course, ranges, clearance=8.0, reach=40.0, above=4.0, below=18.0):
    """Trigger boxes beside each piece: a racer sliding off the edge falls into one."""
    out = []
    half = course.width / 2
    for (s0, s1) in ranges:
        s = s0
        while s < s1 - 1:
            k = course.max_curv(s - 10, s + 130)
            r_in = max(1.0 / k - half - clearance if k > 1e-6 else 1e9, 20.0)
            blen = max(16.0, min(110.0, 2 * math.sqrt(r_in * clearance * 0.5)))
            blen = min(blen, s1 - s)
            mid = s + blen / 2
            p, t, u, r = course.at(mid)
            for side in (-1.0, 1.0):
                c = add(add(p, mul(r, side * (half + clearance + reach / 2))), mul(u, (above - below) / 2))
                out.append(box(c, t, u, (reach, above + below, blen * 1.08)))
            s += blen
    return out


def bounds(course, margin):
    xs = [p[0] for p in course.pos]
    zs = [p[2] for p in course.pos]
    return min(xs) - margin, max(xs) + margin, min(zs) - margin, max(zs) + margin


def on_surface(piece, u, v):
    return {"piece": piece, "u": round(u, 4), "v": round(v, 5)}


def far_from_course(course, x, z, clear, step=6):
    c2 = clear * clear
    for i in range(0, course.n, step):
        p = course.pos[i]
        dx, dz = p[0] - x, p[2] - z
        if dx * dx + dz * dz < c2:
            return False
    return True


def nearest_height(course, x, z, step=4):
    best, y = None, 0.0
    for i in range(0, course.n, step):
        p = course.pos[i]
        d = (p[0] - x) ** 2 + (p[2] - z) ** 2
        if best is None or d < best:
            best, y = d, p[1]
    return y, math.sqrt(best)


def terrain(course, water, cell, falloff, sink, margin):
    """A height field under the course: embankments that fall away from the road on every side."""
    x0, x1, z0, z1 = bounds(course, margin)
    cols = int((x1 - x0) / cell) + 2
    rows = int((z1 - z0) / cell) + 2
    # only road that lies the right way up holds ground under it (not the top of a loop)
    road = [course.pos[i] for i in range(0, course.n, 8) if course.up[i][1] > 0.7]
    half = course.width / 2
    hs = []
    for j in range(rows):
        z = z0 + j * cell
        for i in range(cols):
            x = x0 + i * cell
            h = water - 30.0
            for p in road:
                d = math.hypot(p[0] - x, p[2] - z)
                hh = p[1] - sink - falloff * max(0.0, d - half - 10)
                if hh > h:
                    h = hh
            # and never rises through a road above it
            for p in road:
                if math.hypot(p[0] - x, p[2] - z) < half + cell:
                    h = min(h, p[1] - sink)
            hs.append(round(h, 2))
    return {"origin": [round(x0, 2), round(z0, 2)], "cell": cell, "columns": cols, "rows": rows, "heights": hs}


def shift_start(path, heights, start):
    """Moves the start (the finish line) `start` along the path; heights stay where they were."""
    period = path.hs
    samples = path.samples[:-1]
    k = next(i for i, smp in enumerate(samples) if smp[2] >= start)
    rot = samples[k:] + samples[:k]
    path.samples = [(x, z, (hs - start) % period, lift, up) for (x, z, hs, lift, up) in rot]
    path.samples.append(path.samples[0][:2] + (period,) + path.samples[0][3:])
    path.loops = [(l - start) % period for l in path.loops]
    return [((h - start) % period, y) for (h, y) in heights]


def build(name, path, heights, width, lip, pieces_hs, water, max_bank=0.0, bank_radius=400.0,
          tutorial=False, scenery=None, ice=None, seed=1, rail_spacing=60.0, row_spacing=16.0, columns=11,
          start=0.0, title=None, look=None):
    if start:
        heights = shift_start(path, heights, start)
    # flat ground round every loop so that it starts and ends level
    hts = list(heights)
    for lh in path.loops:
        y = cosine_profile(heights, path.hs)(lh)
        hts = [k for k in hts if abs(k[0] - lh) > 160]
        hts += [(lh - 120, y), (lh + 120, y)]
    course = Course(path, hts, width, max_bank, bank_radius)
    # piece ranges in lengths along the course
    ranges = []
    for (h0, h1) in pieces_hs:
        i0 = course.index_at_hs(h0)
        i1 = course.index_at_hs(h1) if h1 < path.hs - 1e-6 else course.n
        if i1 <= i0:
            i1 += course.n
        ranges.append((i0 * course.ds, i1 * course.ds))
    pieces = []
    for idx, (s0, s1) in enumerate(ranges):
        l = s1 - s0
        pieces.append({
            "index": idx,
            "rows": int(round(l / row_spacing)) + 1,
            "columns": columns,
            "outside": rail_points(course, s0, s1, -1.0, rail_spacing, lip),
            "inside": rail_points(course, s0, s1, 1.0, rail_spacing, lip),
            "profile": profile_points(width, lip),
            "lines": racing_lines(course, s0, s1),
        })
    l0 = ranges[0][1] - ranges[0][0]
    finish_v = 6.0 / l0
    # grid: two staggered rows of five just past the line, clear of its trigger (which reaches 18
    # into piece 0), so the first time a racer crosses the line it has raced a whole lap
    grid = []
    for row in range(2):
        for col in range(5):
            ahead = 60.0 - row * 22.0 - (col % 2) * 8.0
            u = 0.16 + col * 0.17 + row * 0.03
            grid.append(on_surface(0, u, ahead / l0))
    tut = [on_surface(0, 0.42, 66.0 / l0), on_surface(0, 0.58, 66.0 / l0)]
    deaths = death_boxes(course, ranges)
    x0, x1, z0, z1 = bounds(course, 600)
    sea = {"center": [round((x0 + x1) / 2, 2), round(water - 40, 2), round((z0 + z1) / 2, 2)],
           "rotation": [0, 0, 0, 1], "size": [round(x1 - x0, 2), 80.0, round(z1 - z0, 2)]}
    rnd = random.Random(seed)
    data = {
        "scene": name,
        "title": title or TITLES.get(name, name),
        "length": round(course.length, 1),
        "width": width,
        "water_height": water,
        "tutorial": tutorial,
        "look": LOOKS.get(name, {}) if look is None else look,
        "pieces": pieces,
        "finish": {"piece": 0, "u": 0.5, "v": round(finish_v, 5), "size": [width + 24.0, 24.0, 24.0]},
        "grid": grid,
        "tutorial_marks": tut,
        "death": deaths + [sea],
        "ice": (ice(course, rnd) if ice else []),
        "scenery": (scenery(course, rnd) if scenery else {}),
    }
    return data, course, ranges

# ------------------------------------------------------------------------------------------ the tracks

WIDTH = 72.0


def oval():
    p = Path((0, 0), 0).straight(600).arc(480, 180).straight(1200).arc(480, 180).straight(600)

    def scenery(course, rnd):
        buoys = []
        for i in range(0, course.n, 40):
            pos, t, u, r = course.at(i * course.ds)
            for side in (-1, 1):
                c = add(pos, mul(r, side * (course.width / 2 + 26)))
                buoys.append({"kind": "buoy", "center": r3((c[0], 0.0, c[2])), "size": [3, 6, 3]})
        return {"objects": buoys}

    def ice(course, rnd):
        out = []
        while len(out) < 14:
            x, z = rnd.uniform(-1400, 1900), rnd.uniform(-900, 2200)
            if far_from_course(course, x, z, course.width / 2 + 160):
                s = rnd.uniform(20, 60)
                out.append({"center": [round(x, 1), 4.0, round(z, 1)], "rotation": [0, 0, 0, 1],
                            "size": [round(s, 1), round(s * 0.4, 1), round(s * 1.2, 1)]})
        return out

    return build("Oval", p, [(0, 5.0)], 96.0, 6.0, [(0, p.hs)], 0.0, tutorial=True,
                 scenery=scenery, ice=ice)


def infinity():
    a = 1150.0
    p = Path((a, 0.0), 180.0)
    # lemniscate of Gerono, sampled as a chain of short straights so the turtle keeps the headings
    pts = []
    n = 6000
    for i in range(n + 1):
        t = math.pi / 2 + 2 * math.pi * i / n
        pts.append((a * math.sin(t), a * 0.55 * math.sin(2 * t)))
    p = Path(pts[0], 0.0)
    p.samples = [(pts[0][0], pts[0][1], 0.0, 0.0, None)]
    hs = 0.0
    for i in range(1, n + 1):
        hs += math.hypot(pts[i][0] - pts[i - 1][0], pts[i][1] - pts[i - 1][1])
        p.samples.append((pts[i][0], pts[i][1], hs, 0.0, None))
    p.hs = hs
    L = hs
    heights = [(0, 20.0), (0.52 * L, 20.0), (0.75 * L, 74.0), (0.98 * L, 20.0)]

    def scenery(course, rnd):
        piers = []
        for i in range(0, course.n, 45):
            pos = course.pos[i]
            if pos[1] > 16:
                piers.append({"kind": "pier", "center": r3((pos[0], (pos[1] - 3) / 2, pos[2])),
                              "size": [10, round(pos[1] - 3, 2), 10]})
        return {"objects": piers}

    return build("Infinity", p, heights, WIDTH, 2.5,
                 [(0, 0.3 * L), (0.3 * L, 0.55 * L), (0.55 * L, 0.8 * L), (0.8 * L, L)], 0.0,
                 max_bank=22.0, bank_radius=700.0, scenery=scenery, start=0.21 * L)


def oval_up():
    p = Path((0, 0), 0).straight(800).arc(450, 180).straight(1600).arc(450, 180).straight(800)
    L = p.hs
    y = 460.0
    heights = [(0, y), (0.2 * L, y + 12), (0.45 * L, y - 10), (0.7 * L, y + 14), (0.9 * L, y - 6)]

    def scenery(course, rnd):
        towers = []
        for i in range(0, course.n, 150):
            pos = course.pos[i]
            towers.append({"kind": "tower", "center": r3((pos[0], (pos[1] - 8) / 2, pos[2])),
                           "size": [14, round(pos[1] - 8, 2), 14]})
        clouds = []
        for _ in range(24):
            clouds.append({"kind": "cloud", "center": [round(rnd.uniform(-1500, 2400), 1),
                                                       round(rnd.uniform(180, 380), 1),
                                                       round(rnd.uniform(-900, 2600), 1)],
                           "size": [round(rnd.uniform(120, 300), 1), 30, round(rnd.uniform(80, 200), 1)]})
        return {"objects": towers + clouds}

    return build("OvalUp", p, heights, WIDTH, 2.0,
                 [(0, 0.34 * L), (0.34 * L, 0.67 * L), (0.67 * L, L)], 0.0,
                 max_bank=32.0, bank_radius=450.0, scenery=scenery)


def loop_forest():
    p = (Path((0, 0), 0).straight(450).loop(95, 180).straight(350).arc(420, 110).straight(250)
         .arc(300, -70).arc(380, 140).straight(500).arc(520, 60).straight(300).arc(300, -50).close(0.9))
    L = p.hs
    heights = [(0, 40.0), (0.08 * L, 40.0), (0.2 * L, 95.0), (0.3 * L, 55.0), (0.4 * L, 120.0), (0.5 * L, 70.0),
               (0.6 * L, 130.0), (0.72 * L, 60.0), (0.84 * L, 100.0), (0.93 * L, 45.0)]

    def ice(course, rnd):
        out = []
        x0, x1, z0, z1 = bounds(course, 260)
        tries = 0
        while len(out) < 320 and tries < 40000:
            tries += 1
            x, z = rnd.uniform(x0, x1), rnd.uniform(z0, z1)
            r = rnd.uniform(6, 14)
            if not far_from_course(course, x, z, course.width / 2 + 30 + r, step=3):
                continue
            y, d = nearest_height(course, x, z)
            if d > course.width / 2 + 200:
                continue
            if any((o["center"][0] - x) ** 2 + (o["center"][2] - z) ** 2 < (2.5 * r) ** 2 for o in out):
                continue
            h = rnd.uniform(50, 170)
            base = y - 40
            out.append({"center": [round(x, 1), round(base + h / 2, 1), round(z, 1)],
                        "rotation": quat_look((math.sin(tries), 0, math.cos(tries)), UP),
                        "size": [round(2 * r, 1), round(h, 1), round(2 * r, 1)]})
        return out

    def scenery(course, rnd):
        return {"terrain": terrain(course, 0.0, 60.0, 0.55, 14.0, 400)}

    return build("LoopForest", p, heights, WIDTH, 2.5,
                 [(0, 0.22 * L), (0.22 * L, 0.5 * L), (0.5 * L, 0.76 * L), (0.76 * L, L)], 0.0,
                 max_bank=18.0, bank_radius=350.0, scenery=scenery, ice=ice)


def cliff():
    # the bend after the first jump is a gentle one: racers land at full speed and cannot steer in the air
    p = (Path((0, 0), 90).straight(900).arc(2800, -6).arc(2800, 6).straight(1150)
         .arc(260, -180).straight(1500).arc(1600, 8).straight(400).arc(500, -8).straight(643.8)
         .arc(328.65, -180).close())
    L = p.hs
    heights = [(0, 170.0), (300, 170.0),
               (500, 165.0), (516, 157.0), (700, 150.0),          # drop
               (950, 150.0), (1000, 140.0), (1400, 118.0),        # jump over a cove
               (1500, 116.0), (1516, 108.0), (1700, 100.0),       # drop
               (2000, 98.0), (2050, 88.0), (2450, 70.0),          # jump over a cove
               (2650, 66.0), (2650 + 820, 120.0), (0.75 * L, 165.0), (0.9 * L, 185.0)]
    # the finish sits 200 along the first straight, so the pieces below count from there; the ledge's
    # gaps fix the first four, and the long run home is cut to pieces of about the same length, so
    # that gate carriers spread by piece stand about evenly apart
    pieces = [(0, 300), (316, 750), (800, 1300), (1316, 1800)]
    for (a, b, n) in ((1850, 0.55 * L, 5), (0.55 * L, L, 7)):
        pieces += [(a + (b - a) * i / n, a + (b - a) * (i + 1) / n) for i in range(n)]

    def scenery(course, rnd):
        walls = []
        # the cliff face rising behind the ledge, on the inland side of the outbound run
        for i in range(0, int(course.n * 0.38), 30):
            pos, t, u, r = course.at(i * course.ds)
            c = add(pos, mul(r, -(course.width / 2 + 70)))
            walls.append({"kind": "cliff", "center": r3((c[0], (pos[1] + 120) / 2, c[2])),
                          "size": [110, round(pos[1] + 120, 1), 80], "yaw": round(math.degrees(math.atan2(t[0], t[2])), 2)})
        return {"objects": walls, "terrain": terrain(course, 0.0, 80.0, 1.4, 30.0, 300)}

    def ice(course, rnd):
        out = []
        for i in range(0, course.n, 70):
            pos, t, u, r = course.at(i * course.ds)
            if rnd.random() < 0.5:
                c = add(pos, mul(r, -(course.width / 2 + 24)))
                out.append({"center": r3((c[0], pos[1] + 6, c[2])), "rotation": quat_look(t, UP),
                            "size": [10, 16, 18]})
        return out

    return build("Cliff", p, heights, WIDTH, 2.5, pieces, 0.0,
                 max_bank=16.0, bank_radius=300.0, scenery=scenery, ice=ice, start=200.0)


def peak():
    p = (Path((0, 0), 0).straight(400).arc(300, 90).straight(800).arc(115, -180).straight(800)
         .arc(115, 180).straight(800).arc(115, -180).straight(1200).arc(450, -90).straight(1100)
         .arc(275, -180).close(1.0))
    L = p.hs
    hs_leg1 = 400 + math.pi * 150
    leg, turn = 800.0, math.pi * 115
    heights = [(0, 20.0), (hs_leg1, 30.0), (hs_leg1 + leg, 150.0), (hs_leg1 + leg + turn, 165.0),
               (hs_leg1 + 2 * leg + turn, 285.0), (hs_leg1 + 2 * leg + 2 * turn, 300.0),
               (hs_leg1 + 3 * leg + 2 * turn, 420.0), (hs_leg1 + 3 * leg + 3 * turn, 440.0),
               (hs_leg1 + 3 * leg + 3 * turn + 200, 440.0), (0.93 * L, 25.0)]

    def scenery(course, rnd):
        return {"terrain": terrain(course, 0.0, 60.0, 1.3, 14.0, 300)}

    def ice(course, rnd):
        out = []
        x0, x1, z0, z1 = bounds(course, 200)
        tries = 0
        while len(out) < 40 and tries < 8000:
            tries += 1
            x, z = rnd.uniform(x0, x1), rnd.uniform(z0, z1)
            if not far_from_course(course, x, z, course.width / 2 + 40, step=3):
                continue
            y, d = nearest_height(course, x, z)
            if d > course.width / 2 + 120:
                continue
            out.append({"center": [round(x, 1), round(y - 10, 1), round(z, 1)], "rotation": [0, 0, 0, 1],
                        "size": [round(rnd.uniform(12, 30), 1), round(rnd.uniform(20, 50), 1),
                                 round(rnd.uniform(12, 30), 1)]})
        return out

    pieces = [(0, 0.2 * L), (0.2 * L, 0.42 * L), (0.42 * L, 0.62 * L), (0.62 * L, 0.8 * L), (0.8 * L, L)]
    return build("Peak", p, heights, WIDTH, 3.0, pieces, 0.0,
                 max_bank=35.0, bank_radius=160.0, scenery=scenery, ice=ice, start=150.0)


# ------------------------------------------------------------------------------------------ the looks

# Each track its own hour and weather: clear noon on the Oval, high thin air over the Sky Oval,
# sunset over Infinity's piers, a cold green-grey overcast in the Loop's forest, a storm at the Cliff,
# crisp alpine light on the Peak. Written into each file as "look"; any key left out takes the game's
# plain daylight.
LOOK_KEYS = ("sky_zenith", "sky_horizon", "sun_color", "sun_pitch", "sun_yaw", "sun_intensity", "ambient",
             "cloud_cover", "sea_color", "wave_height", "fog_start", "fog_end", "surface_tint", "edge_color",
             "ground_snow", "ground_rock")


def look(*values):
    return dict(zip(LOOK_KEYS, [list(v) if isinstance(v, tuple) else v for v in values]))


LOOKS = {
    "Oval": look((0.16, 0.40, 0.82), (0.66, 0.82, 0.95), (1.0, 0.96, 0.86), 55.0, -30.0, 0.72,
                 (0.42, 0.47, 0.55), 0.30, (0.03, 0.22, 0.36), 0.55, 180.0, 1100.0, (1.0, 1.0, 1.0),
                 (0.90, 0.16, 0.12), (0.92, 0.95, 1.0), (0.45, 0.42, 0.40)),
    "OvalUp": look((0.10, 0.22, 0.62), (0.82, 0.88, 0.98), (1.0, 0.98, 0.92), 62.0, 20.0, 0.75,
                   (0.46, 0.50, 0.60), 0.55, (0.05, 0.18, 0.42), 0.45, 250.0, 1500.0, (0.97, 0.98, 1.0),
                   (0.95, 0.70, 0.10), (0.95, 0.97, 1.0), (0.55, 0.55, 0.60)),
    "Infinity": look((0.24, 0.22, 0.52), (0.98, 0.62, 0.40), (1.0, 0.62, 0.32), 16.0, 70.0, 0.8,
                     (0.42, 0.36, 0.44), 0.35, (0.10, 0.12, 0.26), 0.7, 160.0, 950.0, (1.0, 0.93, 0.88),
                     (0.85, 0.15, 0.55), (1.0, 0.90, 0.86), (0.40, 0.30, 0.30)),
    "LoopForest": look((0.30, 0.45, 0.52), (0.70, 0.80, 0.78), (0.90, 0.96, 0.95), 42.0, -120.0, 0.62,
                       (0.46, 0.54, 0.56), 0.72, (0.04, 0.22, 0.24), 0.6, 120.0, 800.0, (0.93, 0.98, 0.98),
                       (0.10, 0.62, 0.36), (0.88, 0.94, 0.94), (0.28, 0.36, 0.34)),
    "Cliff": look((0.30, 0.34, 0.42), (0.62, 0.66, 0.72), (0.92, 0.90, 0.86), 38.0, 150.0, 0.6,
                  (0.40, 0.42, 0.46), 0.82, (0.04, 0.12, 0.18), 1.1, 110.0, 750.0, (0.95, 0.96, 0.98),
                  (0.95, 0.78, 0.10), (0.85, 0.88, 0.92), (0.36, 0.32, 0.30)),
    "Peak": look((0.05, 0.18, 0.55), (0.60, 0.76, 0.96), (1.0, 0.98, 0.94), 35.0, -60.0, 0.8,
                 (0.40, 0.46, 0.58), 0.18, (0.02, 0.16, 0.38), 0.5, 250.0, 1600.0, (1.0, 1.0, 1.0),
                 (0.45, 0.20, 0.85), (0.96, 0.98, 1.0), (0.32, 0.30, 0.34)),
}


DESCRIPTIONS = {"Oval": oval, "Infinity": infinity, "OvalUp": oval_up, "LoopForest": loop_forest,
                "Cliff": cliff, "Peak": peak}


def read_season_tracks(root):
    """The season list the game is built with: [(scene, title)] in schedule order."""
    with open(os.path.join(root, "src", "game", "race", "SeasonTracks.inc")) as f:
        return re.findall(r'^FROSTWAKE_TRACK\("([^"]+)",\s*"([^"]+)"\)', f.read(), re.M)


TITLES = {}

# ------------------------------------------------------------------------------------------ preview


def write_png(path, w, h, rgb):
    raw = b"".join(b"\x00" + bytes(rgb[y * w * 3:(y + 1) * w * 3]) for y in range(h))

    def chunk(t, d):
        c = struct.pack(">I", len(d)) + t + d
        return c + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def preview(course, ranges, path, size=700):
    x0, x1, z0, z1 = bounds(course, 150)
    sc = size / max(x1 - x0, z1 - z0)
    img = bytearray([20, 40, 70] * size * size)
    ymin = min(p[1] for p in course.pos)
    ymax = max(p[1] for p in course.pos) + 1e-3

    def put(x, z, c):
        px, py = int((x - x0) * sc), size - 1 - int((z - z0) * sc)
        if 0 <= px < size and 0 <= py < size:
            img[(py * size + px) * 3:(py * size + px) * 3 + 3] = bytes(c)

    for (s0, s1) in ranges:
        s = s0
        while s < s1:
            p, t, u, r = course.at(s)
            k = (p[1] - ymin) / (ymax - ymin)
            col = (int(120 + 135 * k), int(120 + 100 * k), int(200 - 150 * k))
            for a in range(-int(course.width / 2), int(course.width / 2) + 1, 4):
                q = add(p, mul(r, a))
                put(q[0], q[2], col)
            s += 2
    write_png(path, size, size, img)


def write_track(data, course, ranges, out_dir, prev):
    with open(os.path.join(out_dir, data["scene"] + ".json"), "w") as f:
        json.dump(data, f, separators=(",", ":"))
        f.write("\n")
    ys = [p[1] for p in course.pos]
    print("%-10s length %7.1f  pieces %d  height %6.1f..%6.1f  width %.0f" %
          (data["scene"], course.length, len(ranges), min(ys), max(ys), course.width))
    if prev:
        os.makedirs(prev, exist_ok=True)
        preview(course, ranges, os.path.join(prev, data["scene"] + ".png"))


def build_description(path, out_dir, prev):
    """Builds the track a description file describes (see the top of this file)."""
    import importlib.util
    spec = importlib.util.spec_from_file_location("track_description", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    if not hasattr(module, "describe"):
        sys.exit("make_tracks: %s defines no describe(m)" % path)
    data, course, ranges = module.describe(sys.modules[__name__])
    if not re.fullmatch(r"[A-Za-z0-9_]{1,64}", data["scene"]):
        sys.exit("make_tracks: the scene name %r is not 1 to 64 letters, digits or underscores" % data["scene"])
    os.makedirs(out_dir, exist_ok=True)
    write_track(data, course, ranges, out_dir, prev)


def main():
    import argparse
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--preview", metavar="DIR", help="also write a quick PNG of each track's plan to DIR")
    parser.add_argument("--description", metavar="FILE", help="build the one track this description file describes")
    parser.add_argument("--out", metavar="DIR", help="with --description: where its file goes (default: .)")
    args = parser.parse_args()
    if args.description:
        build_description(args.description, args.out or ".", args.preview)
        return
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = os.path.join(root, "data", "tracks")
    prev = args.preview
    os.makedirs(out_dir, exist_ok=True)
    tracks = read_season_tracks(root)
    missing = [scene for scene, _ in tracks if scene not in DESCRIPTIONS]
    if not tracks or missing:
        sys.exit("make_tracks: no description for " + ", ".join(missing) if missing else
                 "make_tracks: the season list is empty")
    TITLES.update(tracks)
    for scene, _ in tracks:
        data, course, ranges = DESCRIPTIONS[scene]()
        write_track(data, course, ranges, out_dir, prev)


if __name__ == "__main__":
    main()
