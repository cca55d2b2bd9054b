"""Dice: resting faces and the tumbling views, drawn as small 3D cubes.

Each picture is drawn four times larger, shrunk with a box filter, and then
given a hard silhouette (a pixel is die or transparent pink, nothing between)
with a dark one-pixel rim, so the dice stay crisp over any background.
"""
import math

from PIL import Image, ImageDraw

from art_bmp import PINK, remap

SS = 4
DIE_DARK = (22, 26, 52)
DIE_RIM = (40, 44, 76)
PIP = (24, 30, 64)
BODY_TOP = (255, 255, 255)
EDGE = (150, 156, 184)

# Pip layouts on a face in [-1, 1] coordinates.
PIPS = {
    1: [(0, 0)],
    2: [(-0.5, -0.5), (0.5, 0.5)],
    3: [(-0.5, -0.5), (0, 0), (0.5, 0.5)],
    4: [(-0.5, -0.5), (0.5, -0.5), (-0.5, 0.5), (0.5, 0.5)],
    5: [(-0.5, -0.5), (0.5, -0.5), (0, 0), (-0.5, 0.5), (0.5, 0.5)],
    6: [(-0.5, -0.55), (0.5, -0.55), (-0.5, 0), (0.5, 0), (-0.5, 0.55), (0.5, 0.55)],
}


def dice_palette():
    """Pink plus one smooth ramp from the pip colour to white: every shade a
    die can take lies on it."""
    pal = [PINK, DIE_DARK, DIE_RIM]
    n = 96
    for i in range(n):
        t = i / (n - 1)
        pal.append(tuple(round(PIP[k] + (255 - PIP[k]) * t) for k in range(3)))
    return pal


def _lerp(a, b, t):
    return tuple(round(a[k] + (b[k] - a[k]) * t) for k in range(3))


def _finish(big, mask, w, h, rim=True):
    """Shrinks the big drawing, cuts a hard silhouette and adds the rim."""
    small = big.resize((w, h), Image.BOX)
    cover = mask.resize((w, h), Image.BOX)
    out = Image.new("RGB", (w, h), PINK)
    sp, cp, op = small.load(), cover.load(), out.load()
    inside = set()
    for y in range(h):
        for x in range(w):
            if cp[x, y] >= 128:
                inside.add((x, y))
                c = sp[x, y]
                a = cp[x, y] / 255.0
                # Undo the blend with the black drawing ground at the edges.
                op[x, y] = tuple(min(255, round(c[k] / a)) for k in range(3))
    if rim:
        for (x, y) in inside:
            for n in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
                if n not in inside:
                    op[x, y] = DIE_RIM
                    break
    return remap(out, dice_palette())


def _disc(draw, cx, cy, r, colour):
    draw.ellipse([cx - r, cy - r, cx + r, cy + r], fill=colour)


def resting_face(face):
    """A die seen from above, its front edge showing below: 36 x 41."""
    w, h = 36, 41
    big = Image.new("RGB", (w * SS, h * SS), (0, 0, 0))
    mask = Image.new("L", (w * SS, h * SS), 0)
    d = ImageDraw.Draw(big)
    m = ImageDraw.Draw(mask)
    r = 7 * SS
    # The front side: darker, below the top face.
    side = [0, 5 * SS, w * SS - 1, h * SS - 1]
    m.rounded_rectangle(side, r, fill=255)
    for y in range(5 * SS, h * SS):
        t = (y - 5 * SS) / (h * SS - 5 * SS)
        d.line([(0, y), (w * SS, y)], fill=_lerp((176, 184, 210), (120, 128, 162), t))
    # Keep only the rounded side; the shrink divides by coverage later.
    clipped = Image.new("RGB", big.size, (0, 0, 0))
    clipped.paste(big, (0, 0), mask)
    big = clipped
    # The top face, a soft light from the upper left.
    top = [0, 0, w * SS - 1, 35 * SS - 1]
    face_mask = Image.new("L", big.size, 0)
    ImageDraw.Draw(face_mask).rounded_rectangle(top, r, fill=255)
    shade = Image.new("RGB", big.size)
    sd = ImageDraw.Draw(shade)
    for y in range(big.size[1]):
        t = min(1.0, y / (35 * SS))
        sd.line([(0, y), (w * SS, y)], fill=_lerp(BODY_TOP, (226, 230, 242), t))
    big.paste(shade, (0, 0), face_mask)
    m.rounded_rectangle(top, r, fill=255)
    # The edge between top face and side.
    edge = Image.new("L", big.size, 0)
    ed = ImageDraw.Draw(edge)
    ed.rounded_rectangle([0, 0, w * SS - 1, 35 * SS + SS - 1], r, fill=255)
    ed.rounded_rectangle(top, r, fill=0)
    big.paste((150, 158, 188), (0, 0), edge)
    d = ImageDraw.Draw(big)
    cx0, cy0, half = 18 * SS, 17.5 * SS, 17.5 * SS
    for (u, v) in PIPS[face + 1]:
        px, py = cx0 + u * half * 1.05, cy0 + v * half * 1.05
        _disc(d, px, py, 3.6 * SS, PIP)
        _disc(d, px + 0.6 * SS, py + 0.7 * SS, 1.3 * SS, (70, 78, 112))
        _disc(d, px, py, 2.7 * SS, PIP)
    return _finish(big, mask, w, h)


def _rot(ax, ay, az):
    cx, sx = math.cos(ax), math.sin(ax)
    cy, sy = math.cos(ay), math.sin(ay)
    cz, sz = math.cos(az), math.sin(az)
    rx = ((1, 0, 0), (0, cx, -sx), (0, sx, cx))
    ry = ((cy, 0, sy), (0, 1, 0), (-sy, 0, cy))
    rz = ((cz, -sz, 0), (sz, cz, 0), (0, 0, 1))

    def mul(a, b):
        return tuple(tuple(sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3))
                     for i in range(3))
    return mul(rz, mul(rx, ry))


def _apply(m, v):
    return tuple(sum(m[i][k] * v[k] for k in range(3)) for i in range(3))


# Faces of the cube: outward normal, the two in-face axes, and its pips.
# Opposite faces add up to seven, as on a real die.
CUBE = [
    ((0, 0, 1), (1, 0, 0), (0, 1, 0), 1),
    ((0, 0, -1), (-1, 0, 0), (0, 1, 0), 6),
    ((1, 0, 0), (0, 0, -1), (0, 1, 0), 2),
    ((-1, 0, 0), (0, 0, 1), (0, 1, 0), 5),
    ((0, -1, 0), (1, 0, 0), (0, 0, 1), 3),
    ((0, 1, 0), (1, 0, 0), (0, 0, -1), 4),
]


def cube(w, h, size, ax, ay, az, centre=None, light=(-0.45, -0.7, 0.55)):
    """A cube of the given edge (pixels) turned by the three angles, drawn
    into a w x h picture, or into (picture, mask) pairs at 4x when asked."""
    big, mask = cube_big(w, h, size, ax, ay, az, centre, light)
    return _finish(big, mask, w, h)


def cube_big(w, h, size, ax, ay, az, centre=None, light=(-0.45, -0.7, 0.55),
             ss=SS, body=BODY_TOP, pip=PIP):
    m = _rot(ax, ay, az)
    half = size * ss / 2.0
    cx, cy = (w * ss / 2.0, h * ss / 2.0) if centre is None else (centre[0] * ss, centre[1] * ss)
    ln = math.sqrt(sum(c * c for c in light))
    light = tuple(c / ln for c in light)
    big = Image.new("RGB", (w * ss, h * ss), (0, 0, 0))
    mask = Image.new("L", (w * ss, h * ss), 0)
    d = ImageDraw.Draw(big)
    md = ImageDraw.Draw(mask)
    faces = []
    for normal, ua, va, pips in CUBE:
        n = _apply(m, normal)
        if n[2] <= 0.02:
            continue
        u = _apply(m, ua)
        v = _apply(m, va)
        c = _apply(m, normal)
        faces.append((n[2], n, u, v, c, pips))
    faces.sort()

    def proj(p):
        # A touch of perspective: nearer points spread a little.
        k = 1.0 + 0.12 * p[2] / half if half else 1.0
        return (cx + p[0] * k, cy + p[1] * k)

    # The sharp hull first, in a dark edge colour, so the rounded faces never
    # leave a hole where three of them meet.
    for _, n, u, v, c, pips in faces:
        centre3 = tuple(c[i] * half for i in range(3))
        quad = [proj(tuple(centre3[i] + (sx * u[i] + sy * v[i]) * half for i in range(3)))
                for sx, sy in ((-1, -1), (1, -1), (1, 1), (-1, 1))]
        d.polygon(quad, fill=EDGE)
        md.polygon(quad, fill=255)
    for _, n, u, v, c, pips in faces:
        centre3 = tuple(c[i] * half for i in range(3))
        corners = []
        rr = 0.82
        # A rounded square: corners cut by a small arc.
        for (sx, sy) in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            for t in range(7):
                a = math.radians({(-1, -1): 180, (1, -1): 270, (1, 1): 0, (-1, 1): 90}[(sx, sy)] + t * 15)
                px = sx * rr + (1 - rr) * math.cos(a)
                py = sy * rr + (1 - rr) * math.sin(a)
                corners.append(proj(tuple(centre3[i] + (px * u[i] + py * v[i]) * half
                                          for i in range(3))))
        lit = max(0.0, sum(n[i] * light[i] for i in range(3)))
        tone = 0.72 + 0.28 * lit
        base = tuple(round(body[k] * tone + 40 * (1 - tone)) for k in range(3))
        d.polygon(corners, fill=base)
        md.polygon(corners, fill=255)
        for (pu, pv) in PIPS[pips]:
            pts = []
            for t in range(20):
                a = 2 * math.pi * t / 20
                qu = pu + 0.2 * math.cos(a)
                qv = pv + 0.2 * math.sin(a)
                pts.append(proj(tuple(centre3[i] + (qu * u[i] + qv * v[i]) * half
                                      for i in range(3))))
            d.polygon(pts, fill=_lerp(pip, base, 0.15 * (1 - tone)))
    return big, mask


def tumbling(k):
    """View k (0..6) of a die rolling to the right: a quarter turn spread over
    the seven views, so the cycle closes, with a small wobble."""
    t = k / 7.0
    ay = -t * math.pi / 2 + 0.35
    ax = 0.55 + 0.18 * math.sin(2 * math.pi * t)
    az = 0.25 * math.sin(2 * math.pi * t + 0.8)
    return cube(50, 60, 31, ax, ay, az, centre=(25, 31))
