"""A contact sheet of every bitmap, each labelled with its resource number.

The screens themselves come from the real program: build it and run
`build/default/bench/bolvane_screens FOLDER` for every screen and overlay as
the game presents it, with its hit boxes outlined.
"""
import os

from PIL import Image

from art_font import REGULAR

BACKGROUND = (96, 100, 112)


def contact_sheet(asset_folder, scale=2, width=1600):
    cells = []
    for name in sorted(os.listdir(asset_folder)):
        if not name.endswith(".bmp"):
            continue
        img = Image.open(os.path.join(asset_folder, name)).convert("RGB")
        cells.append((name[:-4], img.resize((img.width * scale, img.height * scale), Image.NEAREST)))
    x = y = 8
    row_h = 0
    placed = []
    for label, img in cells:
        if x + img.width + 8 > width:
            x = 8
            y += row_h + 20
            row_h = 0
        placed.append((label, img, x, y))
        x += img.width + 12
        row_h = max(row_h, img.height)
    sheet = Image.new("RGB", (width, y + row_h + 28), BACKGROUND)
    for label, img, px, py in placed:
        sheet.paste(img, (px, py + 12))
        lab = Image.new("RGB", (REGULAR.width(label) + 2, 9), BACKGROUND)
        for gx, gy in REGULAR.pixels(label, 1, 1):
            lab.putpixel((gx, gy), (255, 255, 255))
        sheet.paste(lab, (px, py))
    return sheet


def write_previews(folder, asset_folder):
    os.makedirs(folder, exist_ok=True)
    contact_sheet(asset_folder).save(os.path.join(folder, "contact-sheet.png"))
