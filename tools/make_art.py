#!/usr/bin/python3
"""Makes every bitmap of Bolvane from this source: assets/<id>.bmp and the
desktop icons in assets/desktop/.

    /usr/bin/python3 tools/make_art.py              write assets/
    /usr/bin/python3 tools/make_art.py --check      remake into a temporary
                                                    folder, compare, exit 1 on
                                                    any difference
    /usr/bin/python3 tools/make_art.py --preview D  also write a contact sheet
                                                    of the bitmaps into D

The screens as the game shows them come from the real program:
build/default/bench/bolvane_screens D writes each one, with its hit boxes.

Needs Debian's python3-pil.  The output is the same byte for byte on every run.
"""
import argparse
import filecmp
import os
import sys
import tempfile

# Keep the source tree free of byte-code folders.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art_dice  # noqa: E402
import art_pictures as pic  # noqa: E402
from art_bmp import bmp_bytes, check_colours  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# id: (maker, width, height, bits, transparent pink)
ASSETS = {
    101: (pic.icon32, 32, 32, 8, True),
    104: (pic.board, 240, 320, 4, False),
    126: (pic.hold_marker, 7, 35, 8, True),
    127: (pic.menu, 76, 115, 4, True),
    128: (lambda: pic.game_over(False), 141, 33, 4, True),
    129: (lambda: pic.game_over(True), 141, 33, 4, True),
    130: (pic.glyph_strip, 775, 15, 4, True),
    131: (pic.keyboard, 197, 70, 4, True),
    132: (lambda: pic.push_button("OK", False), 51, 26, 4, False),
    133: (lambda: pic.push_button("OK", True), 51, 26, 4, False),
    134: (pic.high_scores, 228, 250, 4, True),
    135: (pic.title, 240, 320, 8, False),
    136: (pic.players, 240, 320, 4, False),
    139: (pic.roll_pressed, 59, 32, 8, False),
    140: (pic.rules_text, 232, 900, 1, False),
    141: (pic.scroll_bar, 8, 294, 4, False),
    142: (pic.rules_banner, 189, 26, 8, False),
    144: (pic.arrow, 9, 15, 8, False),
    145: (pic.turn_button, 52, 199, 4, False),
    147: (pic.score_board, 240, 320, 4, False),
    148: (pic.sb_pressed, 19, 14, 4, False),
    152: (pic.options, 240, 320, 4, False),
    153: (pic.check_mark, 16, 16, 4, True),
    155: (lambda: pic.push_button("No", False), 51, 26, 4, False),
    156: (lambda: pic.push_button("No", True), 51, 26, 4, False),
    157: (lambda: pic.push_button("Yes", False), 51, 26, 4, False),
    158: (lambda: pic.push_button("Yes", True), 51, 26, 4, False),
    159: (pic.box, 240, 102, 4, True),
    162: (pic.quintaro_banner, 132, 23, 4, True),
    166: (lambda: pic.push_button("Clear", True), 51, 26, 4, False),
    168: (lambda: pic.push_button("Clear", False), 51, 26, 4, False),
    169: (pic.computer_label, 160, 11, 4, False),
    170: (pic.statistics, 240, 320, 4, False),
    171: (pic.review, 240, 320, 4, False),
    172: (lambda: pic.push_button("Stats", False), 51, 26, 4, False),
    173: (lambda: pic.push_button("Stats", True), 51, 26, 4, False),
    174: (lambda: pic.push_button("All", False), 51, 26, 4, False),
    175: (lambda: pic.push_button("All", True), 51, 26, 4, False),
    176: (lambda: pic.push_button("Games", False), 51, 26, 4, False),
    177: (lambda: pic.push_button("Games", True), 51, 26, 4, False),
    178: (lambda: pic.push_button("Back", False), 51, 26, 4, False),
    179: (lambda: pic.push_button("Back", True), 51, 26, 4, False),
}
for _k in range(7):
    ASSETS[111 + _k] = ((lambda k=_k: art_dice.tumbling(k)), 50, 60, 8, True)
for _f in range(6):
    ASSETS[118 + _f] = ((lambda f=_f: art_dice.resting_face(f)), 36, 41, 8, True)

DESKTOP_SIZES = (16, 24, 32, 48, 64, 128)


def make_images():
    """Every picture by id, checked against its size and colour limits."""
    images = {}
    for rid in sorted(ASSETS):
        maker, w, h, bits, pink = ASSETS[rid]
        img = maker()
        if img.size != (w, h):
            raise SystemExit(f"{rid}: made {img.size}, wanted {(w, h)}")
        if img.mode != "RGB":
            img = img.convert("RGB")
        check_colours(str(rid), img, bits, pink)
        images[rid] = img
    return images


def write_all(folder, images=None):
    if images is None:
        images = make_images()
    os.makedirs(folder, exist_ok=True)
    for rid, img in images.items():
        bits = ASSETS[rid][3]
        palette = None
        if bits == 1:
            palette = [(0, 0, 0), (255, 255, 255)]
        with open(os.path.join(folder, f"{rid}.bmp"), "wb") as f:
            f.write(bmp_bytes(img, bits, palette))
    # The Rules picture's words, for the narrator: a C++ initialiser list.
    with open(os.path.join(folder, "rules_text.inc"), "w") as f:
        f.write("// Made by tools/make_art.py with the Rules picture (140): each heading\n"
                "// and paragraph with the picture row it starts on.\n")
        for top, words in pic.rules_paragraphs():
            quoted = words.replace("\\", "\\\\").replace('"', '\\"')
            f.write(f'{{{top}, "{quoted}"}},\n')
    desk = os.path.join(folder, "desktop")
    os.makedirs(desk, exist_ok=True)
    for size in DESKTOP_SIZES:
        icon = pic.desktop_icon(size)
        # Written without time stamps or other chunks that would change.
        icon.save(os.path.join(desk, f"bolvane-{size}.png"), optimize=False,
                  compress_level=9)
    return images


def compare(a, b):
    """Names of files that differ between the two asset folders."""
    diffs = []
    for sub in ("", "desktop"):
        da, db = os.path.join(a, sub), os.path.join(b, sub)
        na = sorted(n for n in os.listdir(da) if n.endswith((".bmp", ".png", ".inc")))
        nb = sorted(n for n in os.listdir(db) if n.endswith((".bmp", ".png", ".inc"))) \
            if os.path.isdir(db) else []
        for n in sorted(set(na) | set(nb)):
            pa, pb = os.path.join(da, n), os.path.join(db, n)
            if not (os.path.exists(pa) and os.path.exists(pb)) or \
                    not filecmp.cmp(pa, pb, shallow=False):
                diffs.append(os.path.join(sub, n))
    return diffs


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--check", action="store_true",
                    help="remake into a temporary folder and compare with assets/")
    ap.add_argument("--preview", metavar="DIR",
                    help="also write a contact sheet of the bitmaps")
    ap.add_argument("--out", default=os.path.join(ROOT, "assets"),
                    help="asset folder (default: assets/ of the repository)")
    args = ap.parse_args()
    if args.check:
        with tempfile.TemporaryDirectory() as tmp:
            write_all(tmp)
            diffs = compare(tmp, args.out)
        if diffs:
            print("assets differ from their source: " + ", ".join(diffs))
            return 1
        print("assets match their source")
        return 0
    images = write_all(args.out)
    if args.preview:
        import art_contact_sheet
        art_contact_sheet.write_previews(args.preview, args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
