"""Previews of the art as the program will show it.

The bitmaps are read back from the written BMP files, packed to the
program's 16-bit pixels, and drawn with the same keyed, solid and two-tone
copies and the same text placement the program uses, so a mock-up that looks
right here looks right in the game.  Each screen is also written with its
stylus rectangles drawn over it, to prove that art and hit boxes agree.
"""
import os

from PIL import Image, ImageDraw

from art_bmp import PINK, pack565, unpack565
from art_font import REGULAR

KEY = pack565(PINK)
NOKEY = 0xFFFF
WHITE = pack565((255, 255, 255))
BLACK = pack565((0, 0, 0))
RED = pack565((255, 0, 0))
NAVY = pack565((0, 0, 128))
DKGREEN = pack565((0, 128, 0))
BLUE = pack565((0, 0, 255))
RULES_BLUE = pack565((5, 7, 255))


class Surface:
    def __init__(self, path):
        img = Image.open(path).convert("RGB")
        self.width, self.height = img.size
        self.pixels = [pack565(c) for c in img.getdata()]


class Screen:
    def __init__(self):
        self.width, self.height = 240, 320
        self.pixels = [0] * (240 * 320)

    def image(self, scale=2):
        img = Image.new("RGB", (self.width, self.height))
        img.putdata([unpack565(v) for v in self.pixels])
        return img.resize((self.width * scale, self.height * scale), Image.NEAREST)


def blit(dst, x, y, w, h, src, sx, sy, key=NOKEY, mode="copy", colour=0,
         match=0, match_colour=0):
    """The program's copy rule: the source rectangle must lie inside the
    source; the destination is clipped."""
    if src is None or w <= 0 or h <= 0 or sx < 0 or sy < 0:
        return 0
    if sx + w > src.width or sy + h > src.height:
        return 0
    if x > dst.width or y > dst.height:
        return 1
    if x < 0:
        w += x
        sx -= x
        x = 0
    if y < 0:
        h += y
        sy -= y
        y = 0
    w = min(w, dst.width - x)
    h = min(h, dst.height - y)
    for j in range(h):
        for i in range(w):
            s = src.pixels[(sy + j) * src.width + sx + i]
            if key != NOKEY and s == key:
                continue
            if mode == "copy":
                v = s
            elif mode == "solid":
                v = colour
            else:
                v = match_colour if s == match else colour
            dst.pixels[(y + j) * dst.width + x + i] = v
    return 1


def outline(dst, x, y, w, h, colour):
    for i in range(x, x + w + 1):
        dst.pixels[y * 240 + i] = colour
        dst.pixels[(y + h) * 240 + i] = colour
    for j in range(y, y + h + 1):
        dst.pixels[j * 240 + x] = colour
        dst.pixels[j * 240 + x + w] = colour


def draw_text(dst, strip, s, x, y, colour, advance):
    for i, ch in enumerate(s):
        c = ord(ch)
        if 48 <= c <= 91:
            blit(dst, x + i * advance, y, 17, 13, strip, 18 * (c - 48) + 1, 1, KEY,
                 "solid", colour)


class Art:
    def __init__(self, folder):
        self.s = {}
        for n in os.listdir(folder):
            if n.endswith(".bmp"):
                self.s[int(n[:-4])] = Surface(os.path.join(folder, n))

    def __getitem__(self, rid):
        return self.s[rid]

    def keyed(self, dst, rid, x, y, w=None, h=None, sx=0, sy=0):
        src = self.s[rid]
        blit(dst, x, y, src.width if w is None else w, src.height if h is None else h,
             src, sx, sy, KEY)


# ---------------------------------------------------------------------------
# Sample content


CARD = {
    # category: (column values) ; None = empty (shows the red potential)
    0: (3, None, 2), 1: (8, 6, None), 2: (9, None, None), 3: (None, 16, 12),
    4: (15, None, 20), 5: (18, 24, None), 6: (None, 22, None), 7: (24, None, None),
    8: (25, None, 25), 9: (None, 30, None), 10: (40, None, None), 11: (50, None, 150),
    12: (None, 21, 23),
}
POTENTIAL = [2, 4, 6, 0, 5, 6, 23, 0, 0, 30, 0, 0, 23]
UPPER_Y = [47, 61, 75, 89, 103, 117]
LOWER_Y = [159, 173, 187, 201, 215, 229, 243]


def draw_card(scr, art):
    strip = art[130]
    grand = 0
    for c in range(3):
        x = 69 + 35 * c
        upper = 0
        lower = 0
        for cat in range(13):
            v = CARD[cat][c]
            y = UPPER_Y[cat] if cat < 6 else LOWER_Y[cat - 6]
            if v is None:
                draw_text(scr, strip, "%d" % POTENTIAL[cat], x, y, RED, 9)
            else:
                draw_text(scr, strip, "%d" % v, x, y, NAVY, 9)
                if cat < 6:
                    upper += v
                else:
                    lower += v
        bonus = 35 if upper >= 63 else 0
        draw_text(scr, strip, "%d" % bonus, x, 131, NAVY, 9)
        draw_text(scr, strip, "%d" % (upper + bonus), x, 145, NAVY, 9)
        draw_text(scr, strip, "%d" % lower, x, 257, NAVY, 9)
        draw_text(scr, strip, "%d" % (upper + bonus + lower), x, 271, NAVY, 9)
        grand += (c + 1) * (upper + bonus + lower)
    draw_text(scr, strip, "%d" % grand, 69, 285, DKGREEN, 9)


def board_base(art, name="PLAYER 1"):
    scr = Screen()
    blit(scr, 0, 0, 240, 320, art[104], 0, 0)
    draw_text(scr, art[130], " TURNS:12", 125, 305, WHITE, 8)
    return scr


def board_playing(art, pressed=False):
    scr = board_base(art)
    if pressed:
        art.keyed(scr, 139, 179, 270)
    draw_text(scr, art[130], "ROLL 2", 182 if pressed else 180, 280, WHITE, 8)
    draw_card(scr, art)
    outline(scr, 71 + 35 * 1, 60 + 14 * 9, 35, 14, WHITE)
    draw_text(scr, art[130], "PLAYER 1", 10, 30, BLUE, 9)
    faces = [4, 4, 1, 4, 5]
    held = [1, 1, 0, 1, 0]
    for i in range(5):
        art.keyed(scr, 118 + faces[i], 192, 42 + 45 * i)
        if held[i]:
            art.keyed(scr, 126, 182, 46 + 45 * i)
    return scr


def board_start(art):
    """The board before any game: resting dice, flying dice, Game Over."""
    scr = board_base(art)
    draw_text(scr, art[130], " ROLL", 180, 280, WHITE, 8)
    for c in range(3):
        x = 69 + 35 * c
        for y in UPPER_Y + [131, 145] + LOWER_Y + [257, 271]:
            draw_text(scr, art[130], "0", x, y, RED if y not in (131, 145, 257, 271) else NAVY, 9)
    draw_text(scr, art[130], "0", 69, 285, DKGREEN, 9)
    for i in range(5):
        art.keyed(scr, 118 + i, 192, 42 + 45 * i)
    art.keyed(scr, 113, 60, 33)
    art.keyed(scr, 116, 150, 87)
    art.keyed(scr, 128, 47, 134, 138, 28)
    art.keyed(scr, 129, 52, 133, 138, 28)
    return scr


def board_rolling(art):
    scr = board_base(art)
    draw_text(scr, art[130], "ROLL 1", 180, 280, WHITE, 8)
    draw_card(scr, art)
    draw_text(scr, art[130], "CPU 2", 10, 30, BLUE, 9)
    ys = [33, 78, 123, 168, 211]
    for i, y in enumerate(ys):
        if i in (1, 3):
            art.keyed(scr, 118 + 2, 192, 42 + 45 * i)
            art.keyed(scr, 126, 182, 46 + 45 * i)
        else:
            art.keyed(scr, 111 + (i * 2) % 7, 40 + 30 * i, y)
    return scr


def board_between(art, next_player=True):
    scr = board_base(art)
    draw_text(scr, art[130], " ROLL", 180, 280, WHITE, 8)
    draw_card(scr, art)
    draw_text(scr, art[130], "ANNA MARIA", 10, 30, BLUE, 9)
    if next_player:
        art.keyed(scr, 145, 192, 54, 29, 199, 23, 0)
    else:
        art.keyed(scr, 145, 198, 44, 22, 199, 0, 0)
    art.keyed(scr, 144, 201, 250)
    art.keyed(scr, 162, 41, 134)
    return scr


def with_menu(art, hover=3):
    scr = board_playing(art)
    menu = art[127]
    blit(scr, 0, 187, menu.width, menu.height, menu, 0, 0, KEY)
    rows = [(192, 5), (206, 19), (221, 34), (236, 49), (250, 64), (269, 83), (286, 100)]
    if hover:
        sy_screen, sy = rows[hover - 1]
        blit(scr, 5, sy_screen, 65, 14, menu, 5, sy, KEY, "two", WHITE, WHITE, BLACK)
    return scr


BOXES = {
    2: ("ARE YOU SURE YOU WANT TO", 5, "UNDO?", 95, "yesno"),
    3: ("DO YOU WANT TO PLAY AGAIN", 3, " WITH THE SAME PLAYERS?", 8, "yesno"),
    8: ("ARE YOU SURE YOU WANT TO", 5, "CLEAR THE HIGHSCORES?", 16, "yesno"),
    9: ("CANT UNDO THE COMPUTERS", 10, "PLAY", 95, "ok"),
    10: ("", 0, "SAVED", 90, "ok"),
}


def with_box(art, kind, scr=None, yes_pressed=False):
    if scr is None:
        scr = board_playing(art)
    art.keyed(scr, 159, 0, 100)
    l1, x1, l2, x2, buttons = BOXES[kind]
    draw_text(scr, art[130], l1, x1, 120, WHITE, 9)
    draw_text(scr, art[130], l2, x2, 135, WHITE, 9)
    if buttons == "yesno":
        art.keyed(scr, 158 if yes_pressed else 157, 55, 165)
        art.keyed(scr, 155, 140, 165)
    else:
        art.keyed(scr, 133 if yes_pressed else 132, 95, 170)
    return scr


def players_screen(art, pressed=(4, 1), ok_pressed=False):
    scr = Screen()
    art.keyed(scr, 136, 0, 0)
    art.keyed(scr, 133 if ok_pressed else 132, 185, 280)
    names = ["ANNA", "BERT", "", "DORA MAE", "ELI", "", "", ""]
    computers = [2, 5]
    for i in computers:
        art.keyed(scr, 169, 63, 58 + 14 * i)
        art.keyed(scr, 153, 224, 53 + 14 * i)
    draw_text(scr, art[130], "3", 138, 172, BLACK, 12)
    for i, n in enumerate(names):
        draw_text(scr, art[130], n, 61, 57 + 14 * i, BLUE, 12)
    art.keyed(scr, 131, 22, 200)
    kb = art[131]
    if pressed:
        k, j = pressed
        if (k, j) in ((9, 3), (10, 2), (10, 3)):
            rects = [(162, 42, 35, 13), (180, 28, 17, 14)]
        elif j == 4 and 2 <= k <= 6:
            rects = [(36, 56, 90, 13)]
        else:
            rects = [(18 * k, 14 * j, 17, 13)]
        for (rx, ry, rw, rh) in rects:
            blit(scr, 22 + rx, 200 + ry, rw, rh, kb, rx, ry, KEY, "two", BLACK, BLACK, WHITE)
    outline(scr, 64 + 12 * 4, 58 + 14 * 4, 11, 10, BLUE)
    return scr


def options_screen(art):
    scr = Screen()
    art.keyed(scr, 152, 0, 0)
    art.keyed(scr, 132, 189, 294)
    for i, on in enumerate((1, 1, 0, 1)):
        if on:
            art.keyed(scr, 153, 50, (66, 84, 102, 120)[i])
    return scr


SB_PLAYERS = [
    ("ANNA", [3, 8, 9, 16, 15, 18], 35, [24, 24, 25, 30, 40, 50, 21]),
    ("BERT", [2, 6, 12, 12, 20, 24], 0, [18, 0, 25, 30, 0, 0, 22]),
    ("CPU 1", [3, 6, 9, 12, 15, 18], 35, [20, 16, 0, 30, 40, 150, 19]),
    ("DORA MAE", [1, 4, 9, 8, 10, 12], 0, [12, 0, 25, 0, 0, 0, 17]),
    ("ELIZABETHAN", [4, 8, 12, 16, 20, 30], 70, [26, 27, 50, 60, 80, 100, 25]),
    ("CPU 2", [0, 0, 0, 0, 0, 0], 0, [0, 0, 0, 0, 0, 0, 0]),
    ("GUS", [5, 10, 15, 20, 25, 30], 105, [30, 30, 75, 90, 120, 150, 30]),
    ("HAL", [3, 6, 9, 12, 15, 18], 35, [9, 9, 9, 9, 9, 9, 9]),
]


def score_board_screen(art):
    scr = Screen()
    art.keyed(scr, 147, 0, 0)
    strip = art[130]
    for i, (name, up, bonus, low) in enumerate(SB_PLAYERS):
        y = 53 + 13 * i
        draw_text(scr, strip, name[:8], 0, y, BLACK, 8)
        for x, v in zip((67, 84, 101, 118, 135, 153), up):
            draw_text(scr, strip, "%d" % v, x, y, BLACK, 8)
        draw_text(scr, strip, "%d" % bonus, 178, y, BLACK, 8)
        draw_text(scr, strip, "%d" % (sum(up) + bonus), 202, y, BLACK, 8)
        y = 178 + 13 * i
        draw_text(scr, strip, name[:10], 0, y, BLACK, 8)
        for x, v in zip((67, 84, 101, 118, 135, 160, 185), low):
            draw_text(scr, strip, "%d" % v, x, y, BLACK, 8)
        gt = 2 * (sum(up) + bonus + sum(low))
        draw_text(scr, strip, "%d" % gt, 202, y, BLACK, 8)
    art.keyed(scr, 132, 189, 294)
    return scr


HIGH = [("QUINTARO! III", 9), ("=============", 8), ("   WRITTEN   ", 7),
        ("     BY      ", 6), ("  ANNA MARIA ", 1234), ("=============", 4),
        ("GUS", 987), ("=============", 2), ("ELIZABETHAN", 412), ("CPU 3", 1)]


def high_scores_screen(art):
    scr = board_playing(art)
    art.keyed(scr, 134, 7, 38)
    art.keyed(scr, 132, 175, 252)
    art.keyed(scr, 168, 16, 252)
    for i, (name, score) in enumerate(HIGH):
        draw_text(scr, art[130], name, 30, 80 + 13 * i, BLUE, 9)
        draw_text(scr, art[130], "%d" % score, 160, 80 + 13 * i, BLUE, 9)
    return scr


def rules_screen(art, offset):
    scr = board_playing(art)
    blit(scr, 0, 0, 232, 294, art[140], 0, offset, KEY, "two", RULES_BLUE, BLACK, WHITE)
    art.keyed(scr, 142, 0, 294)
    art.keyed(scr, 141, 232, 0)
    art.keyed(scr, 132, 189, 294)
    return scr


def title_screen(art, about):
    scr = Screen()
    art.keyed(scr, 135, 0, 0)
    if about:
        art.keyed(scr, 132, 185, 255)
    return scr


# ---------------------------------------------------------------------------
# Hit boxes (inclusive rectangles: x0, y0, x1, y1)

HIT_BOARD = ([(179, 270, 237, 301), (219, 305, 237, 318), (0, 300, 50, 320)] +
             [(180, 42, 232, 84), (180, 87, 232, 130), (180, 132, 232, 176),
              (180, 177, 232, 221), (180, 222, 232, 268)] +
             [(72 + 35 * c, y0, 106 + 35 * c, y1) for c in range(3) for y0, y1 in
              ((47, 60), (61, 74), (75, 88), (89, 102), (103, 116), (117, 130),
               (160, 172), (173, 186), (187, 200), (201, 214), (215, 228),
               (229, 242), (243, 256))])
HIT_MENU = [(0, y0, 64, y1) for y0, y1 in ((190, 204), (205, 219), (220, 234), (235, 249),
                                           (250, 264), (265, 282), (283, 299))]
HIT_BOX_YESNO = [(55, 165, 106, 191), (140, 165, 191, 191)]
HIT_BOX_OK = [(95, 170, 146, 196)]
HIT_PLAYERS = ([(22 + 18 * k, 200 + 14 * j, 40 + 18 * k, 214 + 14 * j)
                for j in range(5) for k in range(11)] +
               [(223, 58 + 14 * i, 233, 68 + 14 * i) for i in range(8)] +
               [(0, 57 + 14 * i, 215, 67 + 14 * i) for i in range(8)] +
               [(124, 173, 138, 183), (152, 173, 165, 183), (168, 173, 194, 183),
                (198, 173, 224, 183), (186, 281, 234, 304)])
HIT_OPTIONS = [(48, y0, 200, y1) for y0, y1 in ((65, 82), (83, 100), (101, 118),
                                               (119, 136))] + [(189, 294, 240, 320)]
HIT_FULL_OK = [(189, 294, 240, 320)]
HIT_HIGH = [(175, 255, 220, 275), (16, 255, 61, 275)]
HIT_RULES = [(0, 0, 240, 50), (0, 243, 240, 293), (189, 294, 240, 320)]
HIT_ABOUT = [(185, 255, 235, 280)]

OVERLAY_COLOURS = [(0, 255, 0), (255, 0, 255), (0, 255, 255), (255, 255, 0), (255, 128, 0)]


def overlay(img, rects, scale=2):
    """Hit rectangles drawn faintly over a mock-up, alternating colours."""
    base = img.convert("RGBA")
    layer = Image.new("RGBA", base.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    for i, (x0, y0, x1, y1) in enumerate(rects):
        c = OVERLAY_COLOURS[i % len(OVERLAY_COLOURS)]
        x1 = min(x1, 239)
        y1 = min(y1, 319)
        d.rectangle([x0 * scale, y0 * scale, (x1 + 1) * scale - 1, (y1 + 1) * scale - 1],
                    fill=c + (40,), outline=c + (200,))
    return Image.alpha_composite(base, layer).convert("RGB")


# ---------------------------------------------------------------------------


def contact_sheet(art, scale=2):
    ids = sorted(art.s)
    cells = []
    for rid in ids:
        s = art[rid]
        img = Image.new("RGB", (s.width, s.height))
        img.putdata([unpack565(v) for v in s.pixels])
        cells.append((rid, img.resize((s.width * scale, s.height * scale), Image.NEAREST)))
    width = 1600
    x = y = 8
    row_h = 0
    placed = []
    for rid, img in cells:
        if x + img.width + 8 > width:
            x = 8
            y += row_h + 20
            row_h = 0
        placed.append((rid, img, x, y))
        x += img.width + 12
        row_h = max(row_h, img.height)
    sheet = Image.new("RGB", (width, y + row_h + 28), (96, 100, 112))
    for rid, img, px, py in placed:
        sheet.paste(img, (px, py + 12))
        label = str(rid)
        lab = Image.new("RGB", (REGULAR.width(label) + 2, 9), (96, 100, 112))
        for gx, gy in REGULAR.pixels(label, 1, 1):
            lab.putpixel((gx, gy), (255, 255, 255))
        sheet.paste(lab, (px, py))
    return sheet


def write_previews(folder, asset_folder, images=None):
    os.makedirs(folder, exist_ok=True)
    art = Art(asset_folder)
    contact_sheet(art).save(os.path.join(folder, "contact-sheet.png"))
    shots = {
        "board-playing": (board_playing(art), HIT_BOARD),
        "board-roll-pressed": (board_playing(art, pressed=True), HIT_BOARD),
        "board-start": (board_start(art), HIT_BOARD),
        "board-rolling": (board_rolling(art), HIT_BOARD),
        "board-next-player": (board_between(art, True), HIT_BOARD),
        "board-rollem": (board_between(art, False), HIT_BOARD),
        "menu": (with_menu(art, 3), HIT_MENU),
        "menu-quit": (with_menu(art, 7), HIT_MENU),
        "box-play-again": (with_box(art, 3), HIT_BOX_YESNO),
        "box-clear": (with_box(art, 8, yes_pressed=True), HIT_BOX_YESNO),
        "box-cant-undo": (with_box(art, 9), HIT_BOX_OK),
        "players": (players_screen(art), HIT_PLAYERS),
        "players-enter": (players_screen(art, (10, 3), True), HIT_PLAYERS),
        "players-space": (players_screen(art, (4, 4)), HIT_PLAYERS),
        "players-saved": (with_box(art, 10, players_screen(art, None)), HIT_BOX_OK),
        "options": (options_screen(art), HIT_OPTIONS),
        "score-board": (score_board_screen(art), HIT_FULL_OK),
        "high-scores": (high_scores_screen(art), HIT_HIGH),
        "rules-top": (rules_screen(art, 0), HIT_RULES),
        "rules-end": (rules_screen(art, 600), HIT_RULES),
        "title": (title_screen(art, False), []),
        "about": (title_screen(art, True), HIT_ABOUT),
    }
    for name, (scr, rects) in shots.items():
        img = scr.image(2)
        img.save(os.path.join(folder, name + ".png"))
        overlay(img, rects).save(os.path.join(folder, name + "-hits.png"))
    # One row of all screens at 1x, to judge the game at its real size.
    names = list(shots)
    strip = Image.new("RGB", (248 * 6, 328 * ((len(names) + 5) // 6)), (60, 60, 70))
    for i, name in enumerate(names):
        strip.paste(shots[name][0].image(1), (4 + 248 * (i % 6), 4 + 328 * (i // 6)))
    strip.save(os.path.join(folder, "all-1x.png"))
