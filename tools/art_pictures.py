"""Every picture of the game but the dice.

Coordinates here are the ones the program draws and tests the stylus at, so
a change to a position must be made in the program and here together.
"""
import math

from PIL import Image, ImageDraw

import art_dice
from art_bmp import PINK, remap
from art_draw import (BLACK, BLUE, BLUE_DK, BLUE_LT, BOX_BLUE, GOLD, GOLD_DK, GRID,
                      KEY_FACE, KEY_SHADE, NAVY, NAVY_DK, NAVY_LT, ORANGE,
                      ORANGE_LT, PAPER, WHITE_2, ZEBRA_2, RED, RED_DK, TINT_B, TINT_R, TINT_Y, WHITE,
                      ZEBRA, button, fill, frame, hline,
                      new, outline_of, put, rounded, text, text_centre, vline)
from art_font import BOLD, REGULAR, STRIP_CHARS

# ---------------------------------------------------------------------------
# Shared pieces


def big_glyph_run(s, x, y, gap=2):
    """Bold text at twice the size, each glyph rounded on its own and the
    glyphs gap pixels apart.  Returns (width, pixels)."""
    from art_draw import scale2x
    pixels = []
    cx = 0
    for i, ch in enumerate(s):
        g = BOLD.glyph(ch)
        if g is None:
            cx += 2 * BOLD.space + gap
            continue
        w, ink = g
        pixels.extend((x + cx + px, y + py) for px, py in scale2x(ink))
        cx += 2 * w + (gap if i + 1 < len(s) else 0)
    return cx, pixels


def big_text(img, s, x, y, face, edge=None, shade=None, gap=2, deep=None, thick=1):
    _, ink = big_glyph_run(s, x, y, gap)
    ink_set = set(ink)
    if deep is not None:
        drop = set()
        for d in range(1, 3):
            drop |= set((px + d, py + d) for px, py in ink if (px + d, py + d) not in ink_set)
        if edge is not None:
            put(img, outline_of(sorted(ink_set | drop), thick), edge)
        put(img, sorted(drop), deep)
    elif edge is not None:
        put(img, outline_of(ink, thick), edge)
    put(img, ink, face)
    if shade is not None:
        ys = [py for _, py in ink]
        mid = (min(ys) + max(ys)) // 2
        put(img, [(px, py) for px, py in ink if py > mid + 1], shade)


def title_bar(img, title, height=28):
    """The navy heading band of the full screens, title in gold."""
    fill(img, 0, 0, img.width - 1, height - 1, NAVY)
    hline(img, 0, img.width - 1, height - 1, NAVY_DK)
    w, _ = big_glyph_run(title, 0, 0)
    big_text(img, title, (img.width - w) // 2, (height - 1 - 14) // 2, GOLD,
             edge=NAVY_DK, shade=GOLD_DK)


def glyph_cell_text(img, s, x, y, colour, advance):
    """Text placed as the program places it: each character's 17 x 13 cell at
    x + i * advance, the ink 5 pixels right and 3 down inside it."""
    for i, ch in enumerate(s):
        g = BOLD.glyph(ch)
        if g is None or ch not in STRIP_CHARS:
            continue
        put(img, strip_glyph_pixels(ch, x + i * advance, y), colour)


def strip_glyph_pixels(ch, x, y):
    """Ink of a strip glyph for a cell whose top-left corner is (x, y)."""
    w, ink = BOLD.glyph(ch)
    ox = 5 + (7 - w) // 2
    return [(x + ox + gx, y + 3 + gy) for gx, gy in ink]


def arrow_shape(cx, cy, direction, size):
    """A solid triangle pointing up/down/left/right, size rows deep."""
    pts = []
    for i in range(size):
        for j in range(-i, i + 1):
            if direction == "down":
                pts.append((cx + j, cy - size // 2 + (size - 1 - i)))
            elif direction == "up":
                pts.append((cx + j, cy - size // 2 + i))
            elif direction == "left":
                pts.append((cx - size // 2 + i, cy + j))
            else:
                pts.append((cx - size // 2 + (size - 1 - i), cy + j))
    return pts


# ---------------------------------------------------------------------------
# The glyph strip: the game's font for every number and name.

def glyph_strip():
    img = new(775, 15, PINK)
    hline(img, 0, 774, 0, BLACK)
    hline(img, 0, 774, 14, BLACK)
    for k in range(44):
        vline(img, min(18 * k, 774), 0, 14, BLACK)
    for k, ch in enumerate(STRIP_CHARS):
        put(img, strip_glyph_pixels(ch, 18 * k + 1, 1), BLACK)
    return img


# ---------------------------------------------------------------------------
# The board

CARD_RIGHT = 176
COL_X = (71, 106, 141, 176)          # lines between the score columns
ROW_LINES_THIN = (60, 74, 88, 102, 116, 144, 172, 186, 200, 214, 228, 242, 270)
ROW_LINES_STRONG = (46, 130, 158, 256, 284, 298)
UPPER_LABELS = ["Aces", "Twos", "Threes", "Fours", "Fives", "Sixes"]
LOWER_LABELS = ["3 of a kind", "4 of a kind", "Full house", "Sm. straight",
                "Lg. straight", "Quintaro", "Chance"]


def mini_die(img, x, y, pips, body=WHITE, pip=NAVY, edge=NAVY_LT):
    """A 9 x 9 die icon for the upper rows."""
    rounded(img, x, y, x + 8, y + 8, edge, r=1)
    rounded(img, x + 1, y + 1, x + 7, y + 7, body, r=1)
    spots = {
        1: [(4, 4)], 2: [(2, 2), (6, 6)], 3: [(2, 2), (4, 4), (6, 6)],
        4: [(2, 2), (6, 2), (2, 6), (6, 6)], 5: [(2, 2), (6, 2), (4, 4), (2, 6), (6, 6)],
        6: [(2, 2), (6, 2), (2, 4), (6, 4), (2, 6), (6, 6)],
    }[pips]
    put(img, [(x + a, y + b) for a, b in spots], pip)


def board():
    img = new(240, 320, PAPER)
    # Title banner.
    fill(img, 0, 0, 239, 27, NAVY)
    tall = []
    cx = 0
    for ch in "BOLVANE":
        w, ink = BOLD.glyph(ch)
        for gx, gy in ink:
            tall.append((6 + cx + gx, 6 + 2 * gy))
            tall.append((6 + cx + gx, 7 + 2 * gy))
        cx += w + 2
    put(img, outline_of(tall), NAVY_DK)
    put(img, [(x + 1, y + 1) for x, y in tall], NAVY_DK)
    put(img, tall, GOLD)
    put(img, [(x, y) for x, y in tall if y >= 14], GOLD_DK)
    # The score card: label column, three tinted columns.
    fill(img, 0, 28, CARD_RIGHT - 1, 298, PAPER)
    tints = (TINT_Y, TINT_B, TINT_R)
    tab_ink = (GOLD_DK, BLUE, RED)
    for c in range(3):
        x0, x1 = COL_X[c] + 1, COL_X[c + 1] - 1
        fill(img, x0, 28, x1, 283, tints[c])
        # The column's tab in the banner, with its multiplier.
        rounded(img, x0 - 1, 8, x1 + 1, 27, NAVY_DK, r=3)
        rounded(img, x0, 9, x1, 28, tints[c], r=3)
        label = "x%d" % (c + 1)
        w, _ = big_glyph_run(label, 0, 0)
        big_text(img, label, (x0 + x1 + 1 - w) // 2, 12, tab_ink[c])
    # Rows.
    for y in ROW_LINES_THIN:
        hline(img, 0, CARD_RIGHT, y, GRID)
    for y in ROW_LINES_STRONG:
        hline(img, 0, CARD_RIGHT, y, NAVY)
    for x in COL_X[:3]:
        vline(img, x, 28, 283, GRID)
    vline(img, COL_X[0], 284, 298, GRID)
    vline(img, CARD_RIGHT, 8, 298, NAVY)
    # Grand total row: one merged cell.
    fill(img, COL_X[0] + 1, 285, CARD_RIGHT - 1, 297, WHITE)
    # Labels of the upper rows, each with a small die.
    for i, name in enumerate(UPPER_LABELS):
        top = 47 + 14 * i
        text(img, name, 4, top + 3, NAVY, REGULAR)
        mini_die(img, 59, top + 2, i + 1)
    # Bonus and the totals: navy label cells.
    for top, name in ((131, "Bonus"), (145, "TOTAL"), (257, "TOTAL"),
                      (271, "SUB TOTAL"), (285, "GRAND TOTAL")):
        bottom = top + 12
        fill(img, 0, top, COL_X[0] - 1, bottom, NAVY)
        text(img, name, 4, top + 3, WHITE if name != "GRAND TOTAL" else GOLD, REGULAR)
    for i, name in enumerate(LOWER_LABELS):
        top = 159 + 14 * i
        text(img, name, 4, top + 3, NAVY, REGULAR)
    hline(img, 0, CARD_RIGHT, 158, NAVY)
    # The dice panel.
    fill(img, CARD_RIGHT + 1, 28, 239, 299, NAVY)
    vline(img, CARD_RIGHT + 1, 28, 299, NAVY_DK)
    hline(img, CARD_RIGHT + 1, 239, 28, NAVY_DK)
    # Bottom bar with MENU and SB.
    fill(img, 0, 299, 239, 319, NAVY_DK)
    hline(img, 0, 239, 299, NAVY)
    button(img, 0, 300, 50, 319, "MENU")
    sb_button(img, 219, 305, False)
    # The Roll button face; its label is drawn by the program.
    button(img, 179, 270, 237, 301, None)
    return img


def sb_button(img, x, y, pressed):
    button(img, x, y, x + 18, y + 13, "SB", pressed=pressed)


def sb_pressed():
    img = new(19, 14, NAVY_DK)
    sb_button(img, 0, 0, True)
    return img


def roll_pressed():
    img = new(59, 32, BLUE)
    button(img, 0, 0, 58, 31, None, pressed=True)
    return img


# ---------------------------------------------------------------------------
# Dice column pieces

def hold_marker():
    img = new(7, 35, PINK)
    rounded(img, 0, 0, 6, 34, BLACK, r=3)
    rounded(img, 1, 1, 5, 33, (60, 160, 255), r=2)
    vline(img, 2, 3, 31, (170, 220, 255))
    vline(img, 4, 3, 31, (30, 110, 220))
    return img


def arrow():
    img = new(9, 15, NAVY)
    shaft = [(x, y) for x in range(3, 6) for y in range(0, 7)]
    head = []
    for i in range(5):
        for j in range(-(4 - i), 5 - i):
            head.append((4 + j, 7 + i))
    shape = shaft + head
    put(img, shape, GOLD)
    put(img, [(x, y) for x, y in shape if x >= 5 and (x, y) not in
              [(4 + j, 7) for j in range(-4, 5)]], GOLD_DK)
    return img


def turn_button():
    img = new(52, 199, NAVY)
    # Roll'em Dice: columns 0 to 21.
    rounded(img, 0, 1, 21, 197, BLACK, r=4)
    rounded(img, 1, 2, 20, 196, BLUE_LT, r=3)
    rounded(img, 2, 3, 20, 196, BLUE_DK, r=3)
    rounded(img, 2, 3, 19, 195, BLUE, r=3)
    stack(img, "ROLL'EM DICE", 0, 21, 12, WHITE, BLUE_DK)
    # Next Player: columns 23 to 51, kept clear of the arrow below it.
    rounded(img, 23, 1, 51, 195, BLACK, r=4)
    rounded(img, 24, 2, 50, 194, WHITE, r=3)
    rounded(img, 25, 3, 50, 194, GOLD_DK, r=3)
    rounded(img, 25, 3, 49, 193, GOLD, r=3)
    stack(img, "NEXT PLAYER", 23, 51, 12, NAVY, GOLD_DK)
    return img


def stack(img, s, x0, x1, y_first, colour, shadow):
    """Letters one above the other, each twice the bold size."""
    heights = []
    for ch in s:
        heights.append(6 if ch == " " else 8 if ch == "'" else 16)
    total = sum(heights) - 2
    y = y_first if total > 199 else (199 - total) // 2
    for ch, h in zip(s, heights):
        if ch not in " '":
            w, ink = big_glyph_run(ch, 0, 0)
            x = (x0 + x1 + 1 - w) // 2
            pts = [(x + px, y + py) for px, py in ink]
            put(img, [(px + 1, py + 1) for px, py in pts], shadow)
            put(img, pts, colour)
        elif ch == "'":
            x = (x0 + x1 + 1) // 2 - 2
            put(img, [(x + a + 1, y + b + 1) for a in range(4) for b in range(4)], shadow)
            put(img, [(x + a, y + b) for a in range(4) for b in range(4)], colour)
        y += h


def game_over(red):
    """GAME OVER in letters twice as wide and three times as tall as the bold
    face.  Only the top-left 138 x 28 is ever shown."""
    img = new(141, 33, PINK)
    face, light, edge, deep = ((RED, (255, 140, 110), RED_DK, (90, 0, 20)) if red else
                               (BLUE, BLUE_LT, NAVY_DK, NAVY))
    w, ink = big_glyph_run("GAME OVER", 0, 0)
    x, y = (138 - w) // 2, 1
    tall = set()
    for px_, py_ in ink:
        for r in range(py_ * 3 // 2, (py_ + 1) * 3 // 2):
            tall.add((x + px_, y + r))
    drop = set((px_ + 1, py_ + d) for px_, py_ in tall for d in (1, 2)) - tall
    put(img, outline_of(sorted(tall | drop), 1), edge)
    put(img, sorted(drop), deep)
    put(img, sorted(tall), face)
    put(img, [(px_, py_) for px_, py_ in tall if py_ <= y + 6], light)
    return img


def quintaro_banner():
    img = new(132, 23, PINK)
    rounded(img, 0, 1, 131, 21, BLACK, r=4)
    rounded(img, 1, 2, 130, 20, GOLD_DK, r=3)
    rounded(img, 2, 3, 129, 19, GOLD, r=3)
    hline(img, 4, 127, 3, (255, 240, 170))
    w, _ = big_glyph_run("QUINTARO!", 0, 0)
    x = (132 - w) // 2
    _, ink = big_glyph_run("QUINTARO!", x, 4)
    put(img, outline_of(ink), RED_DK)
    put(img, ink, RED)
    put(img, [(px, py) for px, py in ink if py <= 7], (255, 110, 90))
    return img


# ---------------------------------------------------------------------------
# Menu and box

MENU_ROWS = [("New", 5), ("Undo", 19), ("Options", 34), ("Scores", 49),
             ("Rules", 64), ("About", 83), ("Quit", 100)]


def menu():
    img = new(76, 115, PINK)
    # Hard shadow on the right, then the body.
    fill(img, 73, 3, 75, 114, NAVY_DK)
    fill(img, 0, 0, 72, 114, BLACK)
    fill(img, 1, 1, 71, 114, BLUE_LT)
    fill(img, 2, 2, 71, 114, BLUE_DK)
    fill(img, 2, 2, 70, 114, BLUE)
    for name, sy in MENU_ROWS:
        text(img, name, 10, sy + 3, WHITE)
    hline(img, 6, 66, 80, BLUE_DK)
    hline(img, 6, 66, 81, BLUE_LT)
    hline(img, 6, 66, 98, BLUE_DK)
    hline(img, 6, 66, 99, BLUE_LT)
    return img


def box():
    img = new(240, 102, PINK)
    rounded(img, 0, 0, 239, 101, BLACK, r=4)
    rounded(img, 1, 1, 238, 100, RED, r=3)
    hline(img, 4, 235, 1, (255, 120, 110))
    rounded(img, 3, 3, 236, 98, RED_DK, r=2)
    rounded(img, 4, 4, 235, 97, BOX_BLUE, r=1)
    hline(img, 5, 234, 4, NAVY_LT)
    return img


def push_button(label, pressed):
    img = new(51, 26, BLUE)
    button(img, 0, 0, 50, 25, label, pressed=pressed)
    return img


def check_mark():
    """A red tick whose short arm sits in the box and whose long arm leaves it
    at the top right, ending two pixels short of the label beside it."""
    img = new(16, 16, PINK)
    spine = []
    for i in range(5):
        spine.append((1 + i, 8 + i))
    for i in range(10):
        spine.append((5 + i * 8 // 9, 12 - i * 10 // 9))
    stroke = set()
    for x, y in spine:
        stroke |= {(x, y), (x + 1, y), (x, y + 1)}
    stroke = sorted((x, y) for x, y in stroke if 0 <= x <= 13 and 0 <= y <= 15)
    put(img, [p for p in outline_of(stroke, 1, diagonal=False)
              if 0 <= p[0] <= 14], RED_DK)
    put(img, stroke, RED)
    put(img, [(x, y) for x, y in stroke if (x, y - 1) not in stroke], (255, 140, 120))
    return img


# ---------------------------------------------------------------------------
# Keyboard

KEY_ROWS = [
    list("1234567890") + ["bksp"],
    list("ABCDEFGHIJ") + [":"],
    list("KLMNOPQRST") + ["enter"],
    list("UVWXYZ<>?") + ["enter", "enter"],
    ["=", ";", "space", "space", "space", "space", "space", "down", "up", "left", "right"],
]


def key_face(img, x0, y0, x1, y1):
    fill(img, x0, y0, x1, y1, KEY_FACE)
    hline(img, x0, x1, y0, WHITE)
    vline(img, x0, y0, y1, WHITE)
    hline(img, x0, x1, y1, KEY_SHADE)
    vline(img, x1, y0, y1, KEY_SHADE)
    for cx, cy in ((x0, y0), (x1, y0), (x0, y1), (x1, y1)):
        put(img, [(cx, cy)], PINK)


def keyboard():
    img = new(197, 70, PINK)
    for j, row in enumerate(KEY_ROWS):
        for k, key in enumerate(row):
            if key in ("enter", "space"):
                continue
            key_face(img, 18 * k, 14 * j, 18 * k + 16, 14 * j + 12)
            cx, cy = 18 * k + 8, 14 * j + 6
            if len(key) == 1:
                w, ink = BOLD.glyph(key)
                put(img, [(18 * k + (17 - w) // 2 + gx, 14 * j + 3 + gy) for gx, gy in ink],
                    BLACK)
            elif key == "bksp":
                shape = [(cx - 5 + i, cy + j2) for i in range(4) for j2 in range(-i, i + 1)]
                shape += [(x, y) for x in range(cx - 1, cx + 6) for y in range(cy - 3, cy + 4)]
                put(img, shape, BLACK)
                put(img, [(cx + 1 + d, cy - 2 + d) for d in range(5)] +
                    [(cx + 1 + d, cy + 2 - d) for d in range(5)], KEY_FACE)
            elif key in ("down", "up", "left", "right"):
                put(img, arrow_shape(cx, cy, key, 5), BLACK)
                if key in ("down", "up"):
                    sy = cy + (-4 if key == "down" else 2)
                    put(img, [(cx, sy), (cx, sy + 1), (cx, sy + 2)][:2], BLACK)
                else:
                    sx = cx + (2 if key == "left" else -4)
                    put(img, [(sx, cy), (sx + 1, cy)], BLACK)
    # Enter: an L of three cells.
    fill(img, 162, 42, 196, 54, KEY_FACE)
    fill(img, 180, 28, 196, 54, KEY_FACE)
    hline(img, 180, 196, 28, WHITE)
    vline(img, 180, 28, 42, WHITE)
    hline(img, 162, 180, 42, WHITE)
    vline(img, 162, 42, 54, WHITE)
    hline(img, 162, 196, 54, KEY_SHADE)
    vline(img, 196, 28, 54, KEY_SHADE)
    put(img, [(180, 28), (196, 28), (162, 42), (162, 54), (196, 54)], PINK)
    # The return sign: down from the top right, then left to an arrow head.
    ret = [(188, y) for y in range(33, 49)] + [(189, y) for y in range(33, 49)]
    ret += [(x, 47) for x in range(172, 190)] + [(x, 48) for x in range(172, 190)]
    ret += [(170 + i, 47 + d) for i in range(4) for d in range(-i, i + 2)]
    put(img, ret, BLACK)
    # Space bar: five cells in one.
    fill(img, 36, 56, 125, 68, KEY_FACE)
    hline(img, 36, 125, 56, WHITE)
    vline(img, 36, 56, 68, WHITE)
    hline(img, 36, 125, 68, KEY_SHADE)
    vline(img, 125, 56, 68, KEY_SHADE)
    put(img, [(36, 56), (125, 56), (36, 68), (125, 68)], PINK)
    put(img, [(x, 64) for x in range(62, 100)] + [(62, 62), (62, 63), (99, 62), (99, 63)], BLACK)
    return img


# ---------------------------------------------------------------------------
# Players screen

def computer_label():
    img = new(160, 11, PAPER)
    fill(img, 1, 0, 156, 10, ORANGE)
    fill(img, 2, 1, 155, 9, ORANGE_LT)
    w = BOLD.width("COMPUTER")
    text(img, "COMPUTER", (158 - w) // 2, 2, ORANGE)
    return img


def small_button(img, x0, y0, x1, y1, label=None, direction=None):
    button(img, x0, y0, x1, y1, None)
    if label:
        text_centre(img, label, (x0, x1), y0 + 2, WHITE, REGULAR)
    if direction:
        cx = (x0 + x1) // 2
        cy = (y0 + y1) // 2
        put(img, arrow_shape(cx, cy, direction, 5), WHITE)


def players():
    img = new(240, 320, PAPER)
    title_bar(img, "PLAYERS")
    text(img, "Type each name on the keyboard.", 6, 32, NAVY, REGULAR)
    text(img, "NAME", 65, 46, NAVY, REGULAR)
    text_centre(img, "CPU", (222, 234), 46, NAVY, REGULAR)
    for i in range(8):
        y = 57 + 14 * i
        text(img, "Player %d" % (i + 1), 6, y + 3, NAVY, REGULAR)
        for c in range(13):
            x = 64 + 12 * c
            frame(img, x, y + 1, x + 11, y + 11, GRID)
            fill(img, x + 1, y + 2, x + 10, y + 10, WHITE)
        frame(img, 223, y + 1, 233, y + 11, NAVY)
        fill(img, 224, y + 2, 232, y + 10, WHITE)
    # Slot selector, LOAD and SAVE.
    text(img, "Slot", 96, 175, NAVY, REGULAR)
    small_button(img, 124, 173, 138, 183, direction="left")
    frame(img, 139, 173, 151, 183, GRID)
    fill(img, 140, 174, 150, 182, WHITE)
    small_button(img, 152, 173, 165, 183, direction="right")
    small_button(img, 168, 173, 194, 183, "LOAD")
    small_button(img, 198, 173, 224, 183, "SAVE")
    # The keyboard sits in a dark tray.
    rounded(img, 17, 195, 222, 274, NAVY_DK, r=3)
    fill(img, 19, 197, 220, 272, NAVY)
    text(img, "Tick CPU for a computer", 6, 284, NAVY, REGULAR)
    text(img, "player, then tap OK.", 6, 295, NAVY, REGULAR)
    return img


# ---------------------------------------------------------------------------
# Options screen

OPTION_LABELS = ["Play Sound Effects", "Show Animation", "Show Number of Turns",
                 "Default hold to ON", "Strong computer players", "Speak the game"]
# The computer players' pace: a label and, on the line below, its three
# choices, the chosen one framed by the program.
PACE_LABEL = "Computer pace"
PACE_CHOICES = [("As now", 66), ("Fast", 121), ("Instant", 161)]


def options():
    img = new(240, 320, PAPER)
    title_bar(img, "OPTIONS")
    # The panel reaches right past the fifth label, the longest, and down past the pace's choices.
    rounded(img, 38, 56, 221, 213, GRID, r=3)
    rounded(img, 39, 57, 220, 212, WHITE, r=2)
    for i, label in enumerate(OPTION_LABELS):
        top = 71 + 18 * i
        frame(img, 49, top, 59, top + 10, NAVY)
        fill(img, 50, top + 1, 58, top + 9, WHITE)
        hline(img, 50, 58, top + 1, ZEBRA)
        vline(img, 50, top + 1, top + 9, ZEBRA)
        text(img, label, 66, top + 2, NAVY, BOLD)
    top = 71 + 18 * len(OPTION_LABELS)
    text(img, PACE_LABEL, 66, top + 2, NAVY, BOLD)
    for word, x in PACE_CHOICES:
        text(img, word, x, top + 17, NAVY_LT, BOLD)
    text_centre(img, "Tap a line to switch it on or off,", (0, 239), 220, NAVY, REGULAR)
    text_centre(img, "or the pace to the next choice.", (0, 239), 231, NAVY, REGULAR)
    text(img, "OK keeps your choice", 8, 304, NAVY, REGULAR)
    # Three dice as a small ornament.
    for n, x in enumerate((84, 108, 132)):
        mini_die_big(img, x, 250, (3, 5, 6)[n])
    return img


def mini_die_big(img, x, y, pips):
    rounded(img, x, y, x + 20, y + 20, NAVY, r=3)
    rounded(img, x + 1, y + 1, x + 19, y + 19, WHITE, r=2)
    hline(img, x + 3, x + 17, y + 19, GRID)
    spots = {3: [(5, 5), (10, 10), (15, 15)], 5: [(5, 5), (15, 5), (10, 10), (5, 15), (15, 15)],
             6: [(5, 5), (15, 5), (5, 10), (15, 10), (5, 15), (15, 15)]}[pips]
    for a, b in spots:
        fill(img, x + a - 1, y + b - 1, x + a + 1, y + b + 1, NAVY)


# ---------------------------------------------------------------------------
# Score Board

UPPER_COLS = [(67, "1"), (84, "2"), (101, "3"), (118, "4"), (135, "5"), (153, "6"),
              (178, "B"), (202, "TTL")]
LOWER_COLS = [(67, "3K"), (84, "4K"), (101, "FH"), (118, "SS"), (135, "LS"),
              (160, "Q"), (185, "C"), (202, "GT")]


def score_table(img, band_top, first_line, heading, cols):
    """A heading band and eight lines.  The figure columns stand only 17
    pixels apart, so every other column is shaded to keep the figures of
    neighbouring columns from reading as one number."""
    edges = [x + 4 for x, _ in cols] + [240]
    fill(img, 0, band_top, 239, first_line - 1, NAVY)
    for k in range(len(cols)):
        if k % 2 == 1:
            fill(img, edges[k], band_top, edges[k + 1] - 1, first_line - 1, NAVY_LT)
    text(img, heading, 3, band_top + 3, GOLD, REGULAR)
    for x, label in cols:
        text(img, label, x + 5, band_top + 3, WHITE, BOLD)
    for i in range(8):
        y = first_line + 13 * i
        light, dark = (WHITE, WHITE_2) if i % 2 == 0 else (ZEBRA, ZEBRA_2)
        fill(img, 0, y, 239, y + 12, light)
        for k in range(len(cols)):
            if k % 2 == 1:
                fill(img, edges[k], y, edges[k + 1] - 1, y + 12, dark)
    hline(img, 0, 239, first_line + 13 * 8, NAVY)


def score_board():
    img = new(240, 320, PAPER)
    title_bar(img, "SCORE BOARD")
    text_centre(img, "Each figure adds the three columns", (0, 239), 30, NAVY, REGULAR)
    score_table(img, 40, 53, "UPPER SCORE", UPPER_COLS)
    score_table(img, 165, 178, "LOWER SCORE", LOWER_COLS)
    text(img, "B bonus, TTL upper total,", 4, 287, NAVY, REGULAR)
    text(img, "GT grand total", 4, 298, NAVY, REGULAR)
    return img


# ---------------------------------------------------------------------------
# High Scores panel (placed at 7, 38 on the screen)

def high_scores():
    img = new(228, 250, PINK)
    rounded(img, 0, 0, 227, 249, BLACK, r=5)
    rounded(img, 1, 1, 226, 248, NAVY, r=4)
    rounded(img, 3, 30, 224, 246, PAPER, r=2)
    w, _ = big_glyph_run("HIGH SCORES", 0, 0)
    big_text(img, "HIGH SCORES", (228 - w) // 2, 7, GOLD, edge=NAVY_DK, shade=GOLD_DK)
    # Screen x 35 and 165 are where the names and scores start.
    text(img, "NAME", 28, 32, NAVY, REGULAR)
    text(img, "SCORE", 158, 32, NAVY, REGULAR)
    for i in range(10):
        y = 42 + 13 * i
        fill(img, 3, y, 224, y + 12, WHITE if i % 2 == 0 else ZEBRA)
        label = "%d" % (i + 1)
        text(img, label, 22 - REGULAR.width(label), y + 3, NAVY_LT, REGULAR)
    hline(img, 3, 224, 172, GRID)
    text_centre(img, "The ten best grand totals", (0, 227), 182, NAVY, REGULAR)
    text_centre(img, "of every game played", (0, 227), 193, NAVY, REGULAR)
    return img


# ---------------------------------------------------------------------------
# Rules screen

RULES = [
    ("h", "Objective of the Game"),
    ("p", "Score as many points as you can. Each player has a score card "
          "with three columns, x1, x2 and x3, of thirteen boxes each. Every "
          "turn you fill one box, so a game lasts 39 turns for each player."),
    ("p", "At the end your grand total counts the x1 column once, the x2 "
          "column twice and the x3 column three times. The highest grand "
          "total wins, and the ten best are kept in the High Scores."),
    ("h", "Rolling the Dice"),
    ("p", "Tap Roll to throw the five dice. You may roll up to three times "
          "in a turn."),
    ("p", "Between rolls, tap a die to hold it: a blue bar appears beside "
          "it and it keeps its face when you roll again. Tap it once more "
          "to let it roll."),
    ("p", "After any roll, tap an empty box of your card to score the dice "
          "there. The red figures show what the dice would score in each "
          "empty box. A box that scores nothing is scratched with 0."),
    ("p", "When you have scored, the next player taps Roll. Computer players "
          "roll and score by themselves. SB shows everybody's scores."),
    ("p", "Changed your mind? Undo in the MENU takes your last score back: "
          "the dice and the rolls you had left return, and you may score "
          "again."),
    ("h", "Scoring"),
    ("p", "Aces to Sixes: the sum of the dice showing that number."),
    ("p", "Bonus: when the six upper boxes of a column reach 63 or more, "
          "that column earns 35 more."),
    ("p", "3 of a kind: three dice alike score the sum of all five dice."),
    ("p", "4 of a kind: four dice alike score the sum of all five dice."),
    ("p", "Full house: three of one number and two of another: 25."),
    ("p", "Small straight: four numbers in a row: 30."),
    ("p", "Large straight: five numbers in a row: 40."),
    ("p", "Quintaro: all five dice alike: 50."),
    ("p", "Chance: any five dice: their sum."),
    ("p", "Quintaro bonus: once all three Quintaro boxes hold 50, every "
          "further Quintaro adds 100 to the Quintaro box of the column "
          "you score it in."),
    ("p", "Joker: such a Quintaro also counts as a Full house (25), Small "
          "straight (30) or Large straight (40) in a column whose upper box "
          "for its number is already filled. A Quintaro box scratched with "
          "0 ends the bonus and the joker for that player."),
    ("p", "Each column's total is its thirteen boxes plus its bonus."),
    ("p", "Hint: tap your name or press H. Tougher computers: tick Strong "
          "computer players in Options. Quit keeps your game. Good luck!"),
]


def wrap(s, width, font):
    words = s.split(" ")
    lines = []
    cur = ""
    for w in words:
        trial = w if not cur else cur + " " + w
        if font.width(trial) <= width:
            cur = trial
        else:
            lines.append(cur)
            cur = w
    if cur:
        lines.append(cur)
    return lines


def rules_paragraphs():
    """Each heading and paragraph of the Rules picture with the row it starts on."""
    out = []
    y = 8
    for kind, s in RULES:
        if kind == "h":
            if y > 8:
                y += 8
            out.append((y, s))
            y += 16
        else:
            out.append((y, s))
            y += 12 * len(wrap(s, 218, REGULAR)) + 5
    return out


def rules_text():
    img = new(232, 900, WHITE)
    y = 8
    left, width = 7, 218
    for kind, s in RULES:
        if kind == "h":
            if y > 8:
                y += 8
            text(img, s, left, y, BLACK, BOLD)
            hline(img, left, left + BOLD.width(s), y + 10, BLACK)
            y += 16
        else:
            for line in wrap(s, width, REGULAR):
                text(img, line, left, y, BLACK, REGULAR)
                y += 12
            y += 5
    # Rows 894 and below never scroll into view.
    if y > 890:
        raise SystemExit("rules text too long: %d rows" % y)
    return img


def scroll_bar():
    img = new(8, 294, NAVY_DK)
    vline(img, 3, 52, 241, NAVY_LT)
    vline(img, 4, 52, 241, NAVY_LT)
    for y0, y1, direction in ((0, 50, "up"), (243, 293, "down")):
        fill(img, 0, y0, 7, y1, BLACK)
        fill(img, 1, y0 + 1, 6, y1 - 1, BLUE_LT)
        fill(img, 2, y0 + 2, 6, y1 - 1, BLUE_DK)
        fill(img, 2, y0 + 2, 5, y1 - 2, BLUE)
        cy = (y0 + y1) // 2
        for off in (-5, 3):
            put(img, arrow_shape(4, cy + off, direction, 4), WHITE)
    return img


def rules_banner():
    img = Image.new("RGB", (189, 26))
    px = img.load()
    for y in range(26):
        t = y / 25
        c = tuple(round(NAVY[k] + (NAVY_DK[k] - NAVY[k]) * t) for k in range(3))
        for x in range(189):
            px[x, y] = c
    hline(img, 0, 188, 0, NAVY_LT)
    big_text(img, "RULES", 6, 6, GOLD, edge=NAVY_DK, shade=GOLD_DK)
    text(img, "Hold the top or", 90, 3, WHITE, REGULAR)
    text(img, "bottom to scroll", 90, 14, WHITE, REGULAR)
    return img


# ---------------------------------------------------------------------------
# Title picture

def sky(g):
    """The title's night blue, from the dark rim (0) to the glow (1)."""
    return (round(10 + 44 * g), round(14 + 66 * g), round(44 + 140 * g))


def title():
    w, h = 240, 320
    img = Image.new("RGB", (w, h))
    px = img.load()
    bayer = (0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5)
    for y in range(h):
        for x in range(w):
            dx, dy = (x - 120) / 160.0, (y - 140) / 200.0
            g = max(0.0, 1.0 - math.sqrt(dx * dx + dy * dy))
            # An ordered dither of one ramp step hides the bands.
            g += (bayer[(y % 4) * 4 + x % 4] / 16.0 - 0.47) / 79.0
            px[x, y] = sky(min(1.0, max(0.0, g)))
    # Five dice showing a Quintaro of fives, in a gentle arc.
    for cx, cy, ang in ((40, 142, -0.5), (80, 128, -0.25), (120, 123, 0.0),
                        (160, 128, 0.25), (200, 142, 0.5)):
        big, mask = art_dice.cube_big(60, 60, 27, 0.42, math.pi / 2 + 0.3 * ang,
                                      0.35 * ang, centre=(30, 30), ss=4)
        small = big.resize((60, 60), Image.BOX)
        cover = mask.resize((60, 60), Image.BOX)
        sp, cp = small.load(), cover.load()
        for yy in range(60):
            for xx in range(60):
                a = cp[xx, yy] / 255.0
                if a <= 0:
                    continue
                X, Y = cx - 30 + xx, cy - 30 + yy
                c = tuple(min(255.0, sp[xx, yy][k] / a) for k in range(3))
                if a < 1.0:
                    c = tuple(v * 0.5 for v in c)      # a dark rim at the edge
                under = px[X, Y]
                px[X, Y] = tuple(int(under[k] * (1 - a) + c[k] * a) for k in range(3))
    # The name, four times the bold face, golden with a deep drop.
    from art_draw import scale2x
    base = []
    cx = 0
    for ch in "BOLVANE":
        gw, ink = BOLD.glyph(ch)
        base.extend((cx + gx, gy) for gx, gy in ink)
        cx += gw + 1
    ink = scale2x(scale2x(base))
    lw = max(x for x, _ in ink) + 1
    ox, oy = (w - lw) // 2, 34
    ink = [(ox + x, oy + y) for x, y in ink]
    s = set(ink)
    drop = set()
    for d in range(1, 5):
        drop |= set((x + d, y + d) for x, y in ink)
    drop -= s
    put(img, outline_of(sorted(s | drop), 2), (8, 10, 30))
    for x, y in drop:
        px[x, y] = (150, 70, 10)
    for x, y in ink:
        t = (y - oy) / 27.0
        px[x, y] = (255, int(236 - 90 * t), int(120 - 100 * t))
    text_centre(img, "a triple five-dice game", (0, 239), 74, (230, 236, 255), REGULAR)
    # The three columns with their multipliers.
    for i, (tint, ink_c) in enumerate(((TINT_Y, GOLD_DK), (TINT_B, BLUE), (TINT_R, RED))):
        x0 = 46 + 52 * i
        rounded(img, x0 - 1, 181, x0 + 44, 222, (8, 10, 30), r=4)
        rounded(img, x0, 182, x0 + 43, 221, tint, r=3)
        label = "x%d" % (i + 1)
        lw2, _ = big_glyph_run(label, 0, 0)
        big_text(img, label, x0 + (44 - lw2) // 2, 195, ink_c)
    text_centre(img, "Roll, hold and score: 39 turns", (0, 239), 232, (230, 236, 255), REGULAR)
    text_centre(img, "for one to eight players", (0, 239), 243, (230, 236, 255), REGULAR)
    # The version is drawn by the program, from the version it was built as.
    return remap(img, title_palette())


def title_palette():
    pal = set()
    # The sky ramp, a gold ramp for the name, greys for the dice, and the few
    # flat colours of the text and columns.
    for i in range(80):
        pal.add(sky(i / 79))
    for i in range(40):
        t = i / 39
        pal.add((255, round(146 + 90 * (1 - t)), round(20 + 100 * (1 - t))))
    for i in range(80):
        t = i / 79
        pal.add((round(20 + 235 * t), round(24 + 231 * t), round(48 + 207 * t)))
    for i in range(16):
        t = i / 15
        pal.add((round(60 + 90 * t), round(26 + 44 * t), round(4 + 6 * t)))
    pal |= {TINT_Y, TINT_B, TINT_R, GOLD_DK, BLUE, RED, WHITE, (230, 236, 255),
            (150, 164, 210), (8, 10, 30), (150, 70, 10), BLACK}
    pal = sorted(pal)
    assert len(pal) <= 256, len(pal)
    return pal


# ---------------------------------------------------------------------------
# Icons

def icon_art(size, ss=8):
    """The icon: a white die showing five, over the three column colours.
    Drawn large and returned as an RGBA picture of size x size."""
    n = size * ss
    img = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    u = n / 32.0
    # Three tilted cards behind: yellow, blue, red.
    for i, col in enumerate((GOLD, BLUE, RED)):
        x0 = (2 + 9 * i) * u
        d.rounded_rectangle([x0, 2 * u, x0 + 11 * u, 20 * u], radius=2 * u,
                            fill=col + (255,), outline=NAVY_DK + (255,), width=max(1, int(u)))
    # The die.
    d.rounded_rectangle([6 * u, 9 * u, 27 * u, 30 * u], radius=5 * u,
                        fill=NAVY_DK + (255,))
    d.rounded_rectangle([7 * u, 10 * u, 26 * u, 29 * u], radius=4 * u,
                        fill=(255, 255, 255, 255))
    for (a, b) in ((11.5, 14.5), (21.5, 14.5), (16.5, 19.5), (11.5, 24.5), (21.5, 24.5)):
        r = 2.1 * u
        d.ellipse([a * u - r, b * u - r, a * u + r, b * u + r], fill=NAVY + (255,))
    return img.resize((size, size), Image.BOX)


def icon32():
    """The window icon: the same design with a hard edge against pink."""
    rgba = icon_art(32)
    out = Image.new("RGB", (32, 32), PINK)
    sp, op = rgba.load(), out.load()
    for y in range(32):
        for x in range(32):
            r, g, b, a = sp[x, y]
            if a >= 128:
                op[x, y] = (min(255, round(r * 255 / a)), min(255, round(g * 255 / a)),
                            min(255, round(b * 255 / a)))
    pal = icon_palette()
    return remap_keep_pink(out, pal)


def icon_palette():
    pal = {PINK}
    for base in (GOLD, BLUE, RED, NAVY, NAVY_DK, WHITE):
        for i in range(24):
            t = i / 23
            pal.add(tuple(round(base[k] * (1 - t) + NAVY_DK[k] * t) for k in range(3)))
            pal.add(tuple(round(base[k] * (1 - t) + 255 * t) for k in range(3)))
    return sorted(pal)


def remap_keep_pink(img, pal):
    others = [c for c in pal if c != PINK]
    out = remap(img, others)
    sp, op = img.load(), out.load()
    for y in range(img.height):
        for x in range(img.width):
            if sp[x, y] == PINK:
                op[x, y] = PINK
    return out


def desktop_icon(size):
    rgba = icon_art(size)
    # Fully clear or fully solid edges at the smallest sizes stay sharp;
    # the larger ones keep their smooth edge.
    if size <= 24:
        px = rgba.load()
        for y in range(size):
            for x in range(size):
                r, g, b, a = px[x, y]
                px[x, y] = (r, g, b, 255 if a >= 128 else 0) if a < 255 else (r, g, b, a)
    return rgba


# ---------------------------------------------------------------------------
# Statistics and Review screens: the program draws the names, figures, the
# chart, the bars and the small dice into the white fields left here.

def arrow_row(img, top):
    """A name field between a left and a right arrow button, 17 rows high."""
    small_button(img, 4, top, 24, top + 16, direction="left")
    frame(img, 28, top, 211, top + 16, GRID)
    fill(img, 29, top + 1, 210, top + 15, WHITE)
    small_button(img, 215, top, 235, top + 16, direction="right")


def white_panel(img, x0, y0, x1, y1):
    rounded(img, x0, y0, x1, y1, GRID, r=2)
    rounded(img, x0 + 1, y0 + 1, x1 - 1, y1 - 1, WHITE, r=1)


STAT_LABELS_LEFT = ["Games", "Wins", "Mean", "Best"]
STAT_LABELS_RIGHT = ["Worst", "Bonus %", "Quintaros"]


def statistics():
    img = new(240, 320, PAPER)
    title_bar(img, "STATISTICS")
    arrow_row(img, 31)
    # The figures: labels here, values by the program at x 58 and x 180.
    white_panel(img, 4, 62, 235, 117)
    for i, label in enumerate(STAT_LABELS_LEFT):
        y = 64 + 13 * i
        if i % 2 == 1:
            fill(img, 6, y, 233, y + 12, ZEBRA)
        text(img, label, 9, y + 3, NAVY, REGULAR)
    for i, label in enumerate(STAT_LABELS_RIGHT):
        text(img, label, 124, 64 + 13 * i + 3, NAVY, REGULAR)
    vline(img, 119, 63, 116, GRID)
    # The last totals as a line; the gold line is the mean.
    text(img, "Last games", 6, 121, NAVY, BOLD)
    hline(img, 150, 162, 124, GOLD_DK)
    hline(img, 150, 162, 125, GOLD_DK)
    text(img, "mean", 166, 121, NAVY, REGULAR)
    white_panel(img, 4, 131, 235, 194)
    # The spread of totals, twelve bars.
    text(img, "Spread of totals", 6, 198, NAVY, BOLD)
    white_panel(img, 4, 208, 235, 267)
    text(img, "Clear: one player, All: everyone", 4, 281, NAVY, REGULAR)
    return img


def review():
    img = new(240, 320, PAPER)
    title_bar(img, "REVIEW")
    arrow_row(img, 31)
    arrow_row(img, 50)
    text(img, "Expected points lost", 6, 73, NAVY, BOLD)
    hline(img, 4, 235, 84, GRID)
    text(img, "The costliest decisions", 6, 88, NAVY, REGULAR)
    for k in range(3):
        top = 99 + 62 * k
        white_panel(img, 4, top, 235, top + 57)
        fill(img, 6, top + 2, 233, top + 15, ZEBRA)
        text(img, "You", 9, top + 22, NAVY, BOLD)
        text(img, "Best", 9, top + 42, NAVY_LT, BOLD)
    return img
