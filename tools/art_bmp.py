"""Palette BMP writing and colour bookkeeping for Bolvane's art.

Pillow saves every palette image as 8 bits, so 1- and 4-bit files are written
here by hand: file header, 40-byte info header, a full palette, then the rows
bottom-up, each padded to a multiple of 4 bytes.  Nothing here depends on the
clock or on dictionary order, so the same pictures give the same bytes.
"""
import struct

PINK = (255, 57, 198)


def pack565(c):
    """The program packs colours with five bits of green (bit 5 stays 0)."""
    r, g, b = c
    return ((r & 0xF8) << 8) | ((g & 0xF8) << 3) | (b >> 3)


def pack555(c):
    r, g, b = c
    return ((r & 0xF8) << 7) | ((g & 0xF8) << 2) | (b >> 3)


def unpack565(v):
    """A packed pixel as the screen shows it (top bits repeated below)."""
    r = (v >> 11) & 0x1F
    g = (v >> 6) & 0x1F
    b = v & 0x1F
    return ((r << 3) | (r >> 2), (g << 3) | (g >> 2), (b << 3) | (b >> 2))


def colours_of(img):
    """Distinct colours of an RGB image, sorted."""
    return sorted(set(c for _, c in img.getcolors(img.width * img.height)))


def nearest_colour(c, palette, cache):
    hit = cache.get(c)
    if hit is not None:
        return hit
    r, g, b = c
    best = None
    best_d = None
    for p in palette:
        # Weighted distance: green counts most, as the eye sees it.
        d = 3 * (r - p[0]) ** 2 + 4 * (g - p[1]) ** 2 + 2 * (b - p[2]) ** 2
        if best_d is None or d < best_d:
            best, best_d = p, d
    cache[c] = best
    return best


def remap(img, palette):
    """Every pixel of img replaced by the nearest colour of palette."""
    cache = {}
    out = img.copy()
    px = out.load()
    for y in range(out.height):
        for x in range(out.width):
            px[x, y] = nearest_colour(px[x, y], palette, cache)
    return out


def check_colours(name, img, bits, has_pink):
    """Refuses pictures that would not survive the program's colour packing."""
    cols = colours_of(img)
    if len(cols) > (1 << bits):
        raise SystemExit(f"{name}: {len(cols)} colours do not fit {bits} bits")
    key565, key555 = pack565(PINK), pack555(PINK)
    for c in cols:
        if c == PINK:
            continue
        if pack565(c) == key565 or pack555(c) == key555:
            raise SystemExit(f"{name}: colour {c} would turn transparent")
    if has_pink and PINK not in cols:
        raise SystemExit(f"{name}: has no transparent pink")
    if not has_pink and PINK in cols:
        raise SystemExit(f"{name}: must not use the transparent pink")
    return cols


def bmp_bytes(img, bits, palette=None):
    """A bottom-up BI_RGB palette BMP of an RGB image whose colours all lie in
    palette (default: the image's own colours, sorted)."""
    if palette is None:
        palette = colours_of(img)
    palette = list(palette)
    size = 1 << bits
    if len(palette) > size:
        raise ValueError("palette too large")
    index = {c: i for i, c in enumerate(palette)}
    palette = palette + [(0, 0, 0)] * (size - len(palette))
    w, h = img.size
    px = img.load()
    row_bytes = (w * bits + 31) // 32 * 4
    rows = []
    for y in range(h - 1, -1, -1):
        idx = [index[px[x, y]] for x in range(w)]
        row = bytearray(row_bytes)
        if bits == 8:
            row[:w] = bytes(idx)
        elif bits == 4:
            for x, i in enumerate(idx):
                row[x >> 1] |= i << (4 if x % 2 == 0 else 0)
        elif bits == 1:
            for x, i in enumerate(idx):
                if i:
                    row[x >> 3] |= 0x80 >> (x & 7)
        else:
            raise ValueError("bits must be 1, 4 or 8")
        rows.append(bytes(row))
    pixels = b"".join(rows)
    offset = 14 + 40 + 4 * size
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, bits, 0, len(pixels),
                       2835, 2835, size, 0)
    pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    return header + info + pal + pixels
