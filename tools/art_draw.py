"""Drawing helpers shared by every picture: the colour set, hard-edged shapes,
pixel text and the doubling of letters for headings."""
from PIL import Image

from art_bmp import PINK
from art_font import BOLD

# The colour set of the whole game.  Each picture picks its few colours from
# here, so the screens agree with each other.
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
NAVY = (28, 40, 100)
NAVY_DK = (14, 20, 56)
NAVY_LT = (64, 84, 160)
GOLD = (255, 204, 51)
GOLD_DK = (200, 120, 24)
PAPER = (246, 243, 232)
GRID = (156, 164, 196)
TINT_Y = (255, 238, 150)
TINT_B = (192, 216, 255)
TINT_R = (255, 210, 202)
BLUE = (40, 100, 230)
BLUE_LT = (140, 180, 255)
BLUE_DK = (16, 48, 140)
RED = (224, 40, 40)
RED_DK = (128, 16, 24)
ORANGE = (255, 136, 0)
ORANGE_LT = (255, 232, 200)
ZEBRA = (226, 233, 250)
WHITE_2 = (216, 227, 250)
ZEBRA_2 = (196, 210, 243)
KEY_FACE = (224, 229, 240)
KEY_SHADE = (150, 160, 190)
BOX_BLUE = (24, 60, 176)


def new(w, h, colour=PINK):
    return Image.new("RGB", (w, h), colour)


def fill(img, x0, y0, x1, y1, colour):
    """Fills the rectangle with both corners included."""
    if x1 < x0 or y1 < y0:
        return
    img.paste(colour, (x0, y0, x1 + 1, y1 + 1))


def hline(img, x0, x1, y, colour):
    fill(img, x0, y, x1, y, colour)


def vline(img, x, y0, y1, colour):
    fill(img, x, y0, x, y1, colour)


def frame(img, x0, y0, x1, y1, colour):
    hline(img, x0, x1, y0, colour)
    hline(img, x0, x1, y1, colour)
    vline(img, x0, y0, y1, colour)
    vline(img, x1, y0, y1, colour)


def put(img, pixels, colour):
    px = img.load()
    w, h = img.size
    for x, y in pixels:
        if 0 <= x < w and 0 <= y < h:
            px[x, y] = colour


def rounded(img, x0, y0, x1, y1, colour, r=2):
    """A filled rectangle with its corners cut by r pixels (a hard staircase)."""
    for y in range(y0, y1 + 1):
        d = min(y - y0, y1 - y)
        cut = 0
        if d < r:
            cut = r - d
            if r >= 3 and d == r - 1:
                cut = 1
        fill(img, x0 + cut, y, x1 - cut, y, colour)


def text(img, s, x, y, colour, font=BOLD):
    """Text whose first capital's top-left corner is at (x, y)."""
    put(img, font.pixels(s, x, y), colour)


def text_width(s, font=BOLD):
    return font.width(s)


def text_centre(img, s, cx, y, colour, font=BOLD):
    """Text centred on column cx (the middle of cx0..cx1 when given as a pair)."""
    if isinstance(cx, tuple):
        x = (cx[0] + cx[1] + 1 - font.width(s)) // 2
    else:
        x = cx - font.width(s) // 2
    text(img, s, x, y, colour, font)


def scale2x(pixels):
    """Scale2x of a set of ink pixels: double size with the stairs rounded."""
    ink = set(pixels)
    if not ink:
        return set()
    xs = [p[0] for p in ink]
    ys = [p[1] for p in ink]
    out = set()
    for y in range(min(ys) - 1, max(ys) + 2):
        for x in range(min(xs) - 1, max(xs) + 2):
            e = (x, y) in ink
            b = (x, y - 1) in ink
            d = (x - 1, y) in ink
            f = (x + 1, y) in ink
            h = (x, y + 1) in ink
            if b != h and d != f:
                e0 = d if d == b else e
                e1 = f if b == f else e
                e2 = d if d == h else e
                e3 = f if h == f else e
            else:
                e0 = e1 = e2 = e3 = e
            for dx, dy, on in ((0, 0, e0), (1, 0, e1), (0, 1, e2), (1, 1, e3)):
                if on:
                    out.add((2 * x + dx, 2 * y + dy))
    return out


def outline_of(pixels, thick=1, diagonal=True):
    """Pixels around a shape, thick pixels wide."""
    ink = set(pixels)
    ring = set()
    edge = set(ink)
    for _ in range(thick):
        grown = set()
        for (x, y) in edge:
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    if not diagonal and dx and dy:
                        continue
                    n = (x + dx, y + dy)
                    if n not in ink and n not in ring:
                        grown.add(n)
        ring |= grown
        edge = grown
    return sorted(ring)


def button(img, x0, y0, x1, y1, label, pressed=False, face=BLUE, light=BLUE_LT,
           dark=BLUE_DK, ink=WHITE, font=BOLD, label_y=None):
    """A bevelled push button; pressed it sinks: darker face, inverted bevel,
    label one pixel down and right."""
    fill(img, x0, y0, x1, y1, BLACK)
    if pressed:
        fill(img, x0 + 1, y0 + 1, x1 - 1, y1 - 1, dark)
        fill(img, x0 + 2, y0 + 2, x1 - 1, y1 - 1, face)
        hline(img, x0 + 2, x1 - 1, y0 + 2, dark)
    else:
        fill(img, x0 + 1, y0 + 1, x1 - 1, y1 - 1, dark)
        fill(img, x0 + 1, y0 + 1, x1 - 2, y1 - 2, light)
        fill(img, x0 + 2, y0 + 2, x1 - 2, y1 - 2, face)
    if label:
        shift = 1 if pressed else 0
        ty = (y0 + y1 + 1 - 7) // 2 if label_y is None else label_y
        text_centre(img, label, (x0 + shift, x1 + shift), ty + shift, ink, font)
