#!/usr/bin/python3
"""Draws the gallery's placeholder assets: every cover picture, the button pictures, the title wallpaper,
the envelope, the hand cursor, the window icon, and copies the bundled font with its licence.

Everything is drawn from fixed tables and fixed seeds, so every run writes the same bytes.

    tools/assets/make_assets.py            write everything into assets/, then check it
    tools/assets/make_assets.py --check    only check what is in assets/
    tools/assets/make_assets.py --out DIR  write into DIR instead

Needs Debian's python3-pil and the fonts of fonts-noto-extra and fonts-dejavu.
"""

import argparse
import io
import random
import shutil
import struct
import sys
import zlib
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

REPO = Path(__file__).resolve().parents[2]

NOTO = Path("/usr/share/fonts/truetype/noto")
DEJAVU = Path("/usr/share/fonts/truetype/dejavu")
NOTO_COPYRIGHT = Path("/usr/share/doc/fonts-noto-extra/copyright")

F_BLACK = NOTO / "NotoSans-Black.ttf"
F_XBOLD = NOTO / "NotoSans-ExtraBold.ttf"
F_COND_BLACK = NOTO / "NotoSans-CondensedBlack.ttf"
F_COND_BOLD = NOTO / "NotoSans-CondensedBold.ttf"
F_COND_SEMI = NOTO / "NotoSans-CondensedSemiBold.ttf"
F_COND = NOTO / "NotoSans-Condensed.ttf"
F_SERIF_BLACK = NOTO / "NotoSerif-Black.ttf"
F_SERIF_ITALIC = NOTO / "NotoSerif-CondensedMediumItalic.ttf"
F_MONO = NOTO / "NotoSansMono-SemiBold.ttf"
F_SANS = DEJAVU / "DejaVuSans.ttf"

# Pictures are drawn this many times larger and scaled down, which smooths every edge.
SCALE = 2
JPEG_QUALITY = 85

# ---------------------------------------------------------------------------------------------------------------
# Content: acts, records, editions

ACTS = {
    "DOVALUNE": {"colour": (255, 0, 0), "prefix": "DVL", "label": "DISCHI DOVALUNE"},
    "RENZO ALTIERI": {"colour": (0, 0, 255), "prefix": "RAL", "label": "DISCHI DOVALUNE"},
    "LE ORBITE": {"colour": (255, 0, 255), "prefix": "ORB", "label": "ORBITA RECORDS"},
    "MARE NOSTRO": {"colour": (255, 128, 0), "prefix": "MNS", "label": "PORTO DISCHI"},
    "NEON TRAMONTO": {"colour": (0, 192, 0), "prefix": "NTR", "label": "TRAMONTO MUSIC"},
    "VARIE": {"colour": (0, 0, 0), "prefix": "VAR", "label": "ARTISTI VARI"},
}

# Page number -> (year, record title, act); the titles of the page captions.
RECORDS = {
    1: (1980, "Notte di Vetro", "RENZO ALTIERI"),
    2: (1983, "Luna Park", "DOVALUNE"),
    3: (1984, "Sabbia Rossa", "DOVALUNE"),
    4: (1984, "Danza Lontana", "DOVALUNE"),
    5: (1984, "Fuoco", "DOVALUNE"),
    6: (1984, "Ghiaccio", "DOVALUNE"),
    7: (1984, "Pilota Automatico", "DOVALUNE"),
    8: (1984, "Tanz Zeit", "DOVALUNE"),
    9: (1985, "Dorme la Citta", "DOVALUNE"),
    10: (1985, "Ultimo Treno", "DOVALUNE"),
    11: (1986, "Inno alla Sera", "DOVALUNE"),
    12: (1987, "Bambole di Carta", "DOVALUNE"),
    13: (1987, "Polvere di Stelle", "DOVALUNE"),
    14: (1987, "Specchi", "DOVALUNE"),
    15: (1987, "Yes Tomorrow", "LE ORBITE"),
    16: (1988, "Cuore di Latta", "DOVALUNE"),
    17: (1989, "Orizzonte", "DOVALUNE"),
    18: (1990, "Vento del Nord", "DOVALUNE"),
    19: (1990, "Sound of Rain", "MARE NOSTRO"),
    20: (1991, "Marea", "MARE NOSTRO"),
    21: (1992, "Cometa", "DOVALUNE"),
    22: (1993, "Neon", "NEON TRAMONTO"),
    23: (1997, "Klever", "RENZO ALTIERI"),
    24: (1998, "Solo Andata", "RENZO ALTIERI"),
    25: (2001, "Antologia 1980-2001", "DOVALUNE"),
    26: (2001, "Antologia 1980-2001", "DOVALUNE"),
    27: (2001, "Antologia 1980-2001", "DOVALUNE"),
    28: (2002, "Ritorno", "DOVALUNE"),
    29: (2003, "Stelle Cadenti", "DOVALUNE"),
    30: (2003, "Ancora Noi", "DOVALUNE"),
    31: (2003, "Lampi", "DOVALUNE"),
    32: (2005, "Diario", "RENZO ALTIERI"),
}

# The various covers of the last page: name -> (year, title, edition).
VARIOUS = {
    "ggs": (1999, "Omaggio ai Dovalune", "CD"),
    "Picture16": (2004, "Fan Club", "DOVALUNE.EXAMPLE.COM"),
    "Picture6": (1984, "Estate 84", "COMPILATION LP"),
    "Picture11": (1986, "Disco Mix Vol. 2", '12" PROMO'),
}

# The edition a sleeve shows when its page has no edition selector.
STANDARD_EDITION = "ORIGINALE"


def bordered(width_twips, height_twips):
    """Picture size inside a box with a one-pixel border on every side."""
    assert width_twips % 15 == 0 and height_twips % 15 == 0, (width_twips, height_twips)
    return (width_twips // 15 - 2, height_twips // 15 - 2)


def borderless(width_twips, height_twips):
    assert width_twips % 15 == 0 and height_twips % 15 == 0, (width_twips, height_twips)
    return (width_twips // 15, height_twips // 15)


# Two-sided sleeves: index -> (page, edition or None, front box, back box), boxes in twips.
TWO_SIDED = {
    0: (4, "12 MIX ORIG.", (4560, 4530), (4485, 4545)),
    1: (19, 'GIAPPONE CD 12"', (4080, 4065), (4080, 3810)),
    2: (19, 'ITALIA 12"', (5805, 5610), (5760, 5610)),
    3: (31, None, (5235, 5160), (5040, 4410)),
    4: (20, None, (5775, 5610), (5760, 5610)),
    5: (10, None, (5790, 5760), (5655, 5610)),
    6: (15, "45 GIRI", (5325, 5370), (5295, 5370)),
    7: (16, None, (5220, 5250), (5220, 5235)),
    8: (17, None, (5280, 5265), (5295, 5265)),
    9: (3, None, (4455, 4365), (4695, 4650)),
    10: (24, None, (4500, 4485), (4500, 4470)),
    11: (7, "45 GIRI", (5595, 5550), (5520, 5550)),
    12: (26, "DOPPIO LP", (4605, 4605), (4605, 4605)),
    13: (26, "CD", (4605, 4605), (4605, 4605)),
    14: (28, None, (5280, 5280), (6270, 4905)),
    15: (29, None, (5190, 5205), (6030, 5160)),
    16: (18, None, (5760, 5400), (5550, 5445)),
    17: (9, "45 GIRI", (4410, 4515), (4590, 4545)),
    18: (14, None, (5805, 5385), (5475, 5370)),
    19: (8, '12" GERMANIA', (5685, 5610), (5850, 5670)),
    20: (5, None, (5160, 5325), (4800, 4110)),
    21: (30, None, (5700, 5670), (6570, 5565)),
}

# Three-sided sleeves: index -> (page, edition or None, front box, back box, inside box).
THREE_SIDED = {
    0: (25, "BOX 2 CD", (5340, 5325), (6195, 5325), (5610, 5625)),
    1: (12, "LP", (5430, 5490), (5805, 5610), (5550, 5520)),
    2: (22, None, (5025, 4980), (5790, 4875), (5055, 4950)),
    3: (21, None, (4170, 4125), (5025, 4275), (4365, 4260)),
}

# Single pictures of the edition selectors: file stem -> (page, edition, pixel size, extension).
SELECTOR_PICTURES = {
    "G_1": (1, "ORIGINALE", bordered(5115, 5115), "jpg"),
    "Picture12": (1, "RELEASE 81", borderless(5190, 4365), "jpg"),
    "Q454": (2, "45 GIRI", (300, 300), "jpg"),  # stretched to its image box
    "MIX4": (2, "12 MIX", bordered(4515, 4530), "jpg"),
    "Image8": (2, "ORIG. ROSSA", bordered(4275, 4305), "jpg"),
    "Picture7": (2, "GIALLA", bordered(6000, 4365), "jpg"),
    "Q45_1": (4, "45 GIRI ORIG.", bordered(4530, 4575), "jpg"),
    "MIX_1": (4, '12" OLANDA', bordered(5115, 5115), "jpg"),
    "gg1_1": (4, "45G BRASILE", bordered(3945, 3900), "jpg"),
    "gg1_2": (4, "LP ORIG.", bordered(4260, 4245), "jpg"),
    "gg1_0": (4, "LP VARIE", bordered(4335, 4230), "jpg"),
    "gg1_4": (4, '12" INGLESE', bordered(4530, 4530), "jpg"),
    "gg1_3": (4, "45G REVERSE", bordered(4530, 4575), "jpg"),
    "Picture14": (7, "12 MIX", bordered(4035, 3585), "jpg"),
    "Picture15": (7, "12 MIX2", bordered(4365, 6000), "jpg"),
    "VOKE": (8, '12" ORIG.', bordered(5775, 5595), "jpg"),
    "qbax": (8, "VARIE", bordered(4020, 3960), "jpg"),
    "osgar_0": (11, "45 GIRI", bordered(5970, 6030), "jpg"),
    "osgar_1": (11, "12 MIX", bordered(6435, 6435), "bmp"),
    "Picture10": (15, "12 MIX", bordered(5715, 4230), "jpg"),
    "Picture3": (15, "COMPILATION EXTRA", bordered(6030, 5940), "jpg"),
    "est": (9, "12 MIX", bordered(6030, 5100), "jpg"),
    "Picture34": (12, "45 GIRI", bordered(6030, 5985), "jpg"),
    "KLEVg1": (23, "CD", borderless(6000, 4500), "jpg"),
    "KLEVg2": (23, "12 MIX", borderless(6375, 6375), "jpg"),
}

# Plain pictures of the record pages: file stem -> (page, edition, what it shows, pixel size, extension).
PLAIN_PICTURES = {
    "fds_25": (6, "LP", "front", bordered(5760, 4335), "jpg"),
    "Picture5": (6, "45 GIRI", "front", bordered(3810, 3420), "jpg"),
    "Picture13": (13, STANDARD_EDITION, "front", bordered(6000, 6030), "jpg"),
    "Image5": (25, "BOX 2 CD", "logo", (133, 64), "gif"),
    "Image7": (25, "CD", "mini", bordered(1230, 720), "jpg"),
    "Picture8": (25, "BOX 2 CD", "spine", bordered(2055, 465), "jpg"),
    "Image3": (25, "BOX 2 CD", "photo", (170, 113), "jpg"),  # stretched to its image box
    "G_14": (27, "PROMO", "front", bordered(5655, 5670), "jpg"),
    "G_19": (32, STANDARD_EDITION, "front", bordered(4530, 4455), "jpg"),
}

# Page 33.
VARIOUS_SIZES = {
    "ggs": bordered(1830, 1830),
    "Picture16": bordered(2490, 2655),
    "Picture6": bordered(4590, 6030),
    "Picture11": bordered(3630, 4590),
}

BUTTON_SIZE = (172, 153)
WALLPAPER_SIZE = (795, 554)
ENVELOPE_SIZE = bordered(525, 345)

# What the checker expects of every picture: PIL format and mode.
FORMATS = {"jpg": ("JPEG", "RGB"), "gif": ("GIF", "P"), "bmp": ("BMP", "RGB")}


class Job:
    """One picture to draw: where it goes, its size and the function that draws it."""

    def __init__(self, stem, ext, size, draw, note):
        self.stem, self.ext, self.size, self.draw, self.note = stem, ext, size, draw, note

    @property
    def path(self):
        return f"pictures/{self.stem}.{self.ext}"


# ---------------------------------------------------------------------------------------------------------------
# Drawing helpers

_fonts = {}


def font(path, size):
    size = max(4, int(round(size)))
    key = (str(path), size)
    if key not in _fonts:
        _fonts[key] = ImageFont.truetype(str(path), size)
    return _fonts[key]


def seeded(*parts):
    key = "/".join(str(p) for p in parts)
    return random.Random(zlib.crc32(key.encode("utf-8")))


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def luminance(c):
    return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]


def ink_on(c):
    return (0, 0, 0) if luminance(c) > 140 else (255, 255, 255)


def text_size(text, f):
    l, t, r, b = f.getbbox(text)
    return r - l, b - t


def fit(text, path, max_w, max_h, limit=None):
    """The largest font of this face whose rendering of text fits max_w x max_h."""
    lo, hi = 4, int(max(5, limit if limit else max_h * 1.6))
    while lo < hi:
        mid = (lo + hi + 1) // 2
        w, h = text_size(text, font(path, mid))
        if w <= max_w and h <= max_h:
            lo = mid
        else:
            hi = mid - 1
    return font(path, lo)


def put(d, text, f, box, fill, align="centre"):
    """Draws text inside box, centred vertically on its ink, aligned left, centre or right."""
    x0, y0, x1, y1 = box
    l, t, r, b = d.textbbox((0, 0), text, font=f)
    if align == "left":
        x = x0 - l
    elif align == "right":
        x = x1 - r
    else:
        x = (x0 + x1) / 2 - (l + r) / 2
    y = (y0 + y1) / 2 - (t + b) / 2
    d.text((x, y), text, font=f, fill=fill)


def put_fitted(d, text, path, box, fill, align="centre", limit=None):
    f = fit(text, path, box[2] - box[0], box[3] - box[1], limit)
    put(d, text, f, box, fill, align)
    return f


def split_two(text):
    words = text.split()
    if len(words) < 2:
        return None
    best = None
    for i in range(1, len(words)):
        a, b = " ".join(words[:i]), " ".join(words[i:])
        score = abs(len(a) - len(b))
        if best is None or score < best[0]:
            best = (score, a, b)
    return best[1], best[2]


def put_title(d, text, path, box, fill, align="centre"):
    """Title on one line or, where that gives a larger type, on two."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    one = fit(text, path, w, h * 0.8)
    lines = split_two(text)
    if lines:
        gap = h * 0.08
        two = min(fit(lines[0], path, w, (h - gap) / 2).size, fit(lines[1], path, w, (h - gap) / 2).size)
        if two > one.size * 1.25:
            f = font(path, two)
            _, line_h = text_size("ÀGgy", f)
            mid = (y0 + y1) / 2
            put(d, lines[0], f, (x0, mid - gap / 2 - line_h, x1, mid - gap / 2), fill, align)
            put(d, lines[1], f, (x0, mid + gap / 2, x1, mid + gap / 2 + line_h), fill, align)
            return
    put(d, text, one, box, fill, align)


def finish(canvas, size):
    return canvas.resize(size, Image.LANCZOS) if canvas.size != size else canvas


def disc(d, cx, cy, r, label):
    """A black record with grooves, its label and the centre hole."""
    d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=(12, 12, 14))
    for i in range(3, 12):
        rr = r * (0.4 + 0.055 * i)
        if rr < r * 0.98:
            d.ellipse((cx - rr, cy - rr, cx + rr, cy + rr), outline=(40, 40, 46), width=max(1, int(r / 90)))
    lr = r * 0.34
    d.ellipse((cx - lr, cy - lr, cx + lr, cy + lr), fill=label)
    hr = max(1.5, r * 0.04)
    d.ellipse((cx - hr, cy - hr, cx + hr, cy + hr), fill=(235, 235, 235))


SIDE_COLOURS = {"FRONT": (255, 255, 0), "BACK": (0, 230, 0), "INSIDE": (0, 255, 255)}


def sticker(d, side, right, top, height):
    """The side sticker in the top-right corner, coloured like the flip button of that side."""
    f = font(F_BLACK, height * 0.62)
    w, _ = text_size(side, f)
    pad = height * 0.35
    box = (right - w - 2 * pad, top, right, top + height)
    d.rectangle(box, fill=SIDE_COLOURS[side], outline=(0, 0, 0), width=max(1, int(height / 12)))
    put(d, side, f, box, (0, 0, 0))


PALETTES = [
    # dark, light, first colour, second colour
    ((20, 24, 48), (240, 232, 210), (255, 200, 40), (40, 160, 200)),
    ((34, 12, 44), (250, 240, 230), (255, 120, 160), (120, 220, 200)),
    ((10, 40, 42), (235, 245, 235), (250, 220, 90), (230, 90, 60)),
    ((44, 32, 22), (245, 235, 215), (230, 170, 60), (90, 140, 200)),
    ((18, 18, 18), (240, 240, 236), (210, 210, 210), (255, 210, 0)),
    ((25, 35, 72), (230, 236, 250), (250, 250, 250), (255, 150, 60)),
    ((62, 20, 30), (250, 235, 225), (250, 200, 120), (90, 200, 160)),
    ((20, 50, 30), (240, 245, 225), (240, 240, 120), (200, 80, 140)),
    ((40, 40, 60), (245, 240, 250), (160, 200, 255), (255, 90, 90)),
    ((5, 5, 25), (225, 230, 240), (120, 255, 220), (255, 60, 200)),
]


class Look:
    """The colours of one sleeve: its palette and the act's colour."""

    def __init__(self, rng, act):
        dark, light, c1, c2 = PALETTES[rng.randrange(len(PALETTES))]
        self.dark, self.light, self.c1, self.c2 = dark, light, c1, c2
        self.act_colour = ACTS[act]["colour"]
        # Black is the act colour of the various covers; their bands are near-black and the art keeps colour.
        self.accent = self.act_colour if self.act_colour != (0, 0, 0) else (22, 22, 22)
        self.art_accent = self.act_colour if self.act_colour != (0, 0, 0) else c2


# ---------------------------------------------------------------------------------------------------------------
# Cover art of the fronts


def art_rings(img, d, rng, lk, box):
    x0, y0, x1, y1 = box
    d.rectangle(box, fill=lk.dark)
    cx = rng.uniform(x0 + (x1 - x0) * 0.3, x1 - (x1 - x0) * 0.2)
    cy = rng.uniform(y0 + (y1 - y0) * 0.35, y1)
    colours = [lk.art_accent, lk.c1, lk.dark, lk.c2, lk.light, lk.art_accent, lk.dark]
    r = max(x1 - x0, y1 - y0) * rng.uniform(0.8, 1.05)
    step = r / rng.randint(6, 9)
    i = 0
    while r > step * 0.5:
        d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=colours[i % len(colours)])
        r -= step
        i += 1


def art_stripes(img, d, rng, lk, box):
    x0, y0, x1, y1 = box
    d.rectangle(box, fill=lk.light)
    w, h = x1 - x0, y1 - y0
    n = rng.randint(4, 7)
    band = (w + h) / (n * 2)
    colours = [lk.art_accent, lk.dark, lk.c1, lk.c2]
    for i in range(n):
        off = x0 - h + i * band * 2 + band * rng.uniform(0, 0.6)
        d.polygon([(off, y1), (off + band, y1), (off + band + h, y0), (off + h, y0)],
                  fill=colours[i % len(colours)])


def art_blocks(img, d, rng, lk, box):
    x0, y0, x1, y1 = box
    cols = 3 if (x1 - x0) >= (y1 - y0) * 0.8 else 2
    rows = max(2, int(round(cols * (y1 - y0) / (x1 - x0))))
    cw, ch = (x1 - x0) / cols, (y1 - y0) / rows
    colours = [lk.art_accent, lk.c1, lk.c2, lk.dark, lk.light]
    for r in range(rows):
        for c in range(cols):
            bx, by = x0 + c * cw, y0 + r * ch
            bg = colours[rng.randrange(len(colours))]
            fg = rng.choice([k for k in colours if k != bg])
            d.rectangle((bx, by, bx + cw, by + ch), fill=bg)
            shape = rng.randrange(5)
            if shape == 0:
                d.ellipse((bx + cw * 0.1, by + ch * 0.1, bx + cw * 0.9, by + ch * 0.9), fill=fg)
            elif shape == 1:
                d.pieslice((bx, by, bx + cw * 2, by + ch * 2), 180, 270, fill=fg)
            elif shape == 2:
                d.polygon([(bx, by + ch), (bx + cw / 2, by), (bx + cw, by + ch)], fill=fg)
            elif shape == 3:
                d.rectangle((bx + cw * 0.25, by + ch * 0.25, bx + cw * 0.75, by + ch * 0.75), fill=fg)
            else:
                d.pieslice((bx - cw, by - ch, bx + cw, by + ch), 0, 90, fill=fg)


def art_sun(img, d, rng, lk, box):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    horizon = y0 + h * rng.uniform(0.55, 0.68)
    steps = 10
    for i in range(steps):
        c = mix(lk.dark, lk.art_accent, i / (steps - 1) * 0.75)
        d.rectangle((x0, y0 + (horizon - y0) * i / steps, x1, y0 + (horizon - y0) * (i + 1) / steps), fill=c)
    r = min(w, h) * rng.uniform(0.22, 0.3)
    cx = x0 + w * rng.uniform(0.35, 0.65)
    d.ellipse((cx - r, horizon - r * 1.2, cx + r, horizon + r * 0.8), fill=lk.c1)
    for i in range(5):
        yy = horizon - r * 0.9 + i * r * 0.32
        d.rectangle((cx - r, yy, cx + r, yy + r * 0.06 * (i + 1)), fill=mix(lk.dark, lk.art_accent, 0.5))
    d.rectangle((x0, horizon, x1, y1), fill=lk.dark)
    lines = 9
    for i in range(1, lines):
        yy = horizon + (y1 - horizon) * (i / lines) ** 1.7
        d.line((x0, yy, x1, yy), fill=lk.c2, width=max(1, int(h / 200)))
    for i in range(-8, 9):
        d.line((cx + i * w * 0.03, horizon, cx + i * w * 0.22, y1), fill=lk.c2, width=max(1, int(h / 200)))


def art_letter(img, d, rng, lk, box, title):
    x0, y0, x1, y1 = box
    d.rectangle(box, fill=lk.art_accent)
    letter = title.strip()[0].upper()
    f = fit(letter, F_SERIF_BLACK, (x1 - x0) * 1.1, (y1 - y0) * 1.05)
    put(d, letter, f, (x0 + (x1 - x0) * 0.1, y0, x1 + (x1 - x0) * 0.1, y1 + (y1 - y0) * 0.05),
        mix(lk.art_accent, lk.dark, 0.45))
    r = min(x1 - x0, y1 - y0) * 0.16
    cx, cy = x0 + (x1 - x0) * 0.22, y0 + (y1 - y0) * 0.3
    d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=lk.c1)


def art_record(img, d, rng, lk, box):
    x0, y0, x1, y1 = box
    d.rectangle(box, fill=lk.c2 if rng.random() < 0.5 else lk.light)
    w, h = x1 - x0, y1 - y0
    for i in range(rng.randint(2, 3)):
        r = min(w, h) * rng.uniform(0.3, 0.45)
        cx = x0 + w * rng.uniform(0.2, 0.8)
        cy = y0 + h * rng.uniform(0.3, 0.75)
        disc(d, cx, cy, r, rng.choice([lk.art_accent, lk.c1, lk.light]))


def art_figures(img, d, rng, lk, box):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    steps = 8
    for i in range(steps):
        d.rectangle((x0, y0 + h * i / steps, x1, y0 + h * (i + 1) / steps),
                    fill=mix(lk.art_accent, lk.c1, i / steps * 0.8))
    n = rng.randint(2, 4)
    for i in range(n):
        cx = x0 + w * (i + 0.5 + rng.uniform(-0.15, 0.15)) / n
        head = h * rng.uniform(0.09, 0.12)
        top = y0 + h * rng.uniform(0.25, 0.4)
        d.ellipse((cx - head, top, cx + head, top + head * 2), fill=lk.dark)
        d.rounded_rectangle((cx - head * 2, top + head * 2.2, cx + head * 2, y1 + head), radius=head,
                            fill=lk.dark)


FRONT_ART = [art_rings, art_stripes, art_blocks, art_sun, art_letter, art_record, art_figures]


def front_art(img, d, rng, lk, box, title, choice):
    art = FRONT_ART[choice % len(FRONT_ART)]
    if art is art_letter:
        art_letter(img, d, rng, lk, box, title)
    else:
        art(img, d, rng, lk, box)


# ---------------------------------------------------------------------------------------------------------------
# Sleeve sides

# Nouns with their article; adjectives in their masculine, feminine and feminine plural forms.
NOUNS = [("Notte", "la"), ("Vetro", "il"), ("Luna", "la"), ("Sabbia", "la"), ("Fuoco", "il"), ("Treno", "il"),
         ("Sera", "la"), ("Stelle", "le"), ("Vento", "il"), ("Marea", "la"), ("Cometa", "la"), ("Strada", "la"),
         ("Cielo", "il"), ("Cuore", "il"), ("Mare", "il"), ("Onda", "l'f"), ("Sogno", "il"), ("Porto", "il"),
         ("Estate", "l'f"), ("Inverno", "l'm"), ("Pioggia", "la"), ("Silenzio", "il"), ("Luce", "la"),
         ("Ombra", "l'f"), ("Radio", "la"), ("Danza", "la"), ("Corsa", "la"), ("Fiume", "il"), ("Tempo", "il"),
         ("Specchio", "lo"), ("Neve", "la"), ("Città", "la")]
ADJECTIVES = [("Lontano", "Lontana", "Lontane"), ("Rosso", "Rossa", "Rosse"), ("Blu", "Blu", "Blu"),
              ("Elettrico", "Elettrica", "Elettriche"), ("Freddo", "Fredda", "Fredde"), ("Nuovo", "Nuova", "Nuove"),
              ("Ultimo", "Ultima", "Ultime"), ("Segreto", "Segreta", "Segrete"), ("Veloce", "Veloce", "Veloci"),
              ("Lento", "Lenta", "Lente"), ("Perduto", "Perduta", "Perdute"), ("Dorato", "Dorata", "Dorate"),
              ("Notturno", "Notturna", "Notturne"), ("Vuoto", "Vuota", "Vuote"), ("Chiaro", "Chiara", "Chiare"),
              ("Infinito", "Infinita", "Infinite")]
VERBS = ["corro", "ritorno", "guardo", "sento", "aspetto", "canto", "brucia", "cade", "vola", "resta", "chiama",
         "passa", "aspetta", "torna", "balla", "dorme"]
SMALL = ["e", "nel", "sul", "di", "che", "non", "mai", "ancora", "sempre", "qui", "tu", "io"]
MIX_SUFFIXES = ["(Extended Mix)", "(Dub)", "(Strumentale)", "(Club Mix)", "(Remix)"]


def with_article(noun, lower=False):
    word, art = noun
    if art.startswith("l'"):
        text = f"L'{word}"
    else:
        text = f"{art.capitalize()} {word}"
    return text[0].lower() + text[1:] if lower else text


def agree(noun, adjective):
    art = noun[1]
    if art == "le":
        return adjective[2]
    return adjective[1] if art in ("la", "l'f") else adjective[0]


def song_title(rng):
    n1, n2, a = rng.choice(NOUNS), rng.choice(NOUNS), rng.choice(ADJECTIVES)
    return rng.choice([f"{n1[0]} {agree(n1, a)}", f"{n1[0]} di {n2[0]}", with_article(n1), a[1],
                       f"Oltre {with_article(n1, lower=True)}", n1[0], f"{n1[0]} e {n2[0]}",
                       f"{with_article(n1)} {agree(n1, a)}"])


def lyric_line(rng):
    words = []
    for _ in range(rng.randint(3, 6)):
        n = rng.choice(NOUNS)
        words.append(rng.choice([with_article(n, lower=True).replace(n[0], n[0].lower()), rng.choice(VERBS),
                                 rng.choice(SMALL), agree(n, rng.choice(ADJECTIVES)).lower()]))
    line = " ".join(words)
    return line[0].upper() + line[1:]


def track_list(rng, title, edition):
    """Side A and side B of the record, as (title, length) pairs."""
    ed = edition.upper()
    if "45" in ed:
        per_side = 1
    elif "12" in ed or "MIX" in ed:
        per_side = 2
    else:
        per_side = rng.randint(4, 5)
    long_play = per_side > 2
    sides = []
    for s in range(2):
        tracks = []
        for t in range(per_side):
            if s == 0 and t == 0:
                name = title
            else:
                name = song_title(rng)
            if not long_play and ("12" in ed or "MIX" in ed) and rng.random() < 0.7:
                name = f"{name} {rng.choice(MIX_SUFFIXES)}"
            secs = rng.randint(330, 470) if ("MIX" in ed or "12" in ed) else rng.randint(170, 290)
            tracks.append((name, f"{secs // 60}:{secs % 60:02d}"))
        sides.append(tracks)
    return sides


def side_heading(edition, side, first, count):
    if "BOX" in edition:
        return f"CD {side + 1}"
    if "CD" in edition:
        return f"TRACCE {first}-{first + count - 1}"
    return f"LATO {'AB'[side]}"


STUDIOS = ["Studio Luna, Bologna", "Sala Nove, Milano", "Studio del Porto, Genova", "Casa Altieri, Rimini",
           "Studio Orbita, Torino"]


def credits(sl):
    rng = seeded("credits", sl.seed_key)
    act = sl.act.title() if sl.act != "VARIE" else "Artisti vari"
    return [
        f"Musica e testi: {act}",
        f"Prodotto da {act} e {rng.choice(['Paolo Neri', 'Anna Costa', 'Gino Villa', 'Sara Conti'])}",
        f"Registrato a {rng.choice(STUDIOS)}, {sl.year}",
        f"Copertina: {rng.choice(['Studio Grafico Vela', 'Marta Sole', 'Ufficio Immagine DVL'])}",
        f"Edizione: {sl.edition.title()}",
        "Tutti i diritti riservati. Vietata la copia.",
    ]


def catalogue(act, year, page, edition_no):
    base = f"{ACTS[act]['prefix']} {year % 100:02d}{page:02d}"
    return base if edition_no == 0 else f"{base}-{edition_no}"


class Sleeve:
    """What every side of one sleeve names."""

    def __init__(self, act, year, title, edition, page, edition_no, seed_key):
        self.act, self.year, self.title, self.edition = act, year, title.upper(), edition.upper()
        self.plain_title = title
        # Neighbouring pages and the editions of one page get different cover art.
        self.art = page * 3 + edition_no if page != 33 else zlib.crc32(seed_key.encode("utf-8"))
        self.page, self.edition_no = page, edition_no
        self.seed_key = seed_key
        self.look = Look(seeded("look", seed_key), act)
        self.cat = catalogue(act, year, page, edition_no) if act != "VARIE" else f"VAR {year % 100:02d}{page:02d}"


def draw_front(size, sl, side_rng):
    W, H = size[0] * SCALE, size[1] * SCALE
    lk = sl.look
    img = Image.new("RGB", (W, H), lk.dark)
    d = ImageDraw.Draw(img)
    band = H * 0.14
    foot = H * 0.25
    front_art(img, d, side_rng, lk, (0, band, W, H - foot), sl.title, sl.art)
    # Act band
    d.rectangle((0, 0, W, band), fill=lk.accent)
    put_fitted(d, sl.act, F_BLACK, (W * 0.05, band * 0.18, W * 0.95, band * 0.82), ink_on(lk.accent))
    # Title block
    plate = lk.light if side_rng.random() < 0.6 else (12, 12, 12)
    ink = ink_on(plate)
    d.rectangle((0, H - foot, W, H), fill=plate)
    d.rectangle((0, H - foot, W, H - foot + max(2, H * 0.012)), fill=lk.accent)
    put_title(d, sl.title, F_COND_BLACK, (W * 0.05, H - foot + foot * 0.1, W * 0.95, H - foot * 0.36), ink)
    info = f"{sl.year}  ·  {sl.edition}"
    info_ink = lk.accent if abs(luminance(lk.accent) - luminance(plate)) > 90 else ink
    put_fitted(d, info, F_COND_BOLD, (W * 0.06, H - foot * 0.3, W * 0.94, H - foot * 0.08), info_ink,
               limit=H * 0.07)
    sticker(d, "FRONT", W - W * 0.03, band + H * 0.025, max(H * 0.07, 12 * SCALE))
    return finish(img, size)


def draw_back(size, sl, side_rng):
    W, H = size[0] * SCALE, size[1] * SCALE
    lk = sl.look
    paper = mix(lk.light, (255, 255, 255), 0.3)
    img = Image.new("RGB", (W, H), paper)
    d = ImageDraw.Draw(img)
    m = W * 0.05
    head = H * 0.12
    d.rectangle((0, 0, W, head), fill=lk.accent)
    put_fitted(d, sl.act, F_BLACK, (m, head * 0.2, W * 0.62, head * 0.8), ink_on(lk.accent), align="left")
    put_fitted(d, str(sl.year), F_BLACK, (W * 0.66, head * 0.25, W - m, head * 0.75), ink_on(lk.accent),
               align="right")
    dark = (25, 25, 30)
    put_fitted(d, sl.title, F_COND_BLACK, (m, head + H * 0.02, W * 0.7, head + H * 0.1), dark, align="left")
    sticker(d, "BACK", W - m * 0.6, head + H * 0.02, max(H * 0.07, 12 * SCALE))
    foot = H * 0.17
    top = head + H * 0.13
    bottom = H - foot - H * 0.02
    d.line((m, top - H * 0.015, W - m, top - H * 0.015), fill=lk.art_accent, width=max(2, int(H / 150)))
    sides = track_list(seeded("tracks", sl.seed_key), sl.plain_title, sl.edition)
    size_px = min(max(H / 24, 10 * SCALE), 16 * SCALE)
    f_track = font(F_COND_SEMI, size_px)
    f_head = font(F_COND_BLACK, size_px * 1.1)
    line_h = size_px * 1.3
    two_columns = W > H * 0.9 and max(len(s) for s in sides) > 2
    col_w = (W - 2 * m - m) / 2 if two_columns else W - 2 * m
    heading_ink = lk.art_accent if luminance(lk.art_accent) < 200 else dark
    y = top
    number = 1
    for s, tracks in enumerate(sides):
        if two_columns:
            x, y = m + s * (col_w + m), top
        else:
            x = m
        if y + line_h * 2 > bottom:
            break
        put(d, side_heading(sl.edition, s, number, len(tracks)), f_head, (x, y, x + col_w, y + line_h),
            heading_ink, align="left")
        y += line_h * 1.05
        for n, (name, length) in enumerate(tracks, start=1):
            if y + line_h > bottom:
                break
            label = f"{number if 'CD' in sl.edition else n}. {name}"
            number += 1
            lw = col_w * 0.8
            f = f_track
            while text_size(label, f)[0] > lw and f.size > 6 * SCALE:
                f = font(F_COND_SEMI, f.size - 1)
            put(d, label, f, (x, y, x + lw, y + line_h), dark, align="left")
            put(d, length, f_track, (x + lw, y, x + col_w, y + line_h), (90, 90, 90), align="right")
            y += line_h
        y += line_h * 0.5
    # Credits in the space the tracks leave.
    f_credit = font(F_COND, size_px * 0.9)
    credit_h = size_px * 1.15
    y = max(y, top) if not two_columns else top + line_h * (2.55 + max(len(t) for t in sides))
    lines = credits(sl)
    if y + credit_h * 2 <= bottom:
        d.line((m, y, m + (W - 2 * m) * 0.3, y), fill=(150, 150, 150), width=max(1, SCALE))
        y += credit_h * 0.4
    for line in lines:
        if y + credit_h > bottom:
            break
        put(d, line, f_credit, (m, y, W - m, y + credit_h), (80, 80, 85), align="left")
        y += credit_h
    # Footer: label, catalogue number, edition, bar code
    d.rectangle((0, H - foot, W, H), fill=(20, 20, 22))
    fy = H - foot
    put_fitted(d, f"{sl.edition}  ·  STEREO", F_COND_BOLD, (m, fy + foot * 0.1, W * 0.62, fy + foot * 0.42),
               (255, 255, 255), align="left", limit=size_px * 1.1)
    put_fitted(d, f"℗ {sl.year} {ACTS[sl.act]['label']}", F_COND, (m, fy + foot * 0.55, W * 0.62,
                                                                       fy + foot * 0.85),
               (200, 200, 200), align="left", limit=size_px)
    put_fitted(d, sl.cat, F_MONO, (W * 0.64, fy + foot * 0.1, W - m, fy + foot * 0.42), (255, 255, 255),
               align="right", limit=size_px * 1.1)
    bar_x0, bar_x1 = W * 0.7, W - m
    bar_y0, bar_y1 = fy + foot * 0.52, fy + foot * 0.88
    d.rectangle((bar_x0 - 3, bar_y0 - 2, bar_x1 + 3, bar_y1 + 2), fill=(255, 255, 255))
    brng = seeded("bars", sl.cat)
    x = bar_x0
    while x < bar_x1:
        bw = brng.choice([1, 1, 2, 3]) * SCALE
        if brng.random() < 0.55:
            d.rectangle((x, bar_y0, min(bar_x1, x + bw - 1), bar_y1), fill=(0, 0, 0))
        x += bw
    return finish(img, size)


def photo(size, rng, tone_a, tone_b, figure, people=None):
    """A print of the band: a toned backdrop with a few silhouettes, in a white frame."""
    w, h = int(size[0]), int(size[1])
    im = Image.new("RGB", (w, h), (250, 250, 246))
    d = ImageDraw.Draw(im)
    frame = max(2, int(min(w, h) * 0.05))
    steps = 8
    for i in range(steps):
        d.rectangle((frame, frame + (h - 2 * frame) * i / steps, w - frame,
                     frame + (h - 2 * frame) * (i + 1) / steps), fill=mix(tone_a, tone_b, i / steps))
    n = people if people else rng.randint(1, 4)
    inner_w, inner_h = w - 2 * frame, h - 2 * frame
    for i in range(n):
        cx = frame + inner_w * (i + 0.5 + rng.uniform(-0.12, 0.12)) / n
        head = inner_h * rng.uniform(0.08, 0.12)
        top = frame + inner_h * rng.uniform(0.22, 0.42)
        d.ellipse((cx - head, top, cx + head, top + head * 2.1), fill=figure)
        d.rounded_rectangle((cx - head * 1.9, top + head * 2.3, cx + head * 1.9, h - frame), radius=head * 0.8,
                            fill=figure)
    d.rectangle((frame, h - frame - 1, w - frame, h - frame), fill=figure)
    return im


def draw_inside(size, sl, side_rng):
    W, H = size[0] * SCALE, size[1] * SCALE
    lk = sl.look
    img = Image.new("RGB", (W, H), (16, 16, 20))
    d = ImageDraw.Draw(img)
    head = H * 0.1
    d.rectangle((0, 0, W, head), fill=lk.accent)
    put_fitted(d, f"{sl.act}  ·  {sl.title}  ·  {sl.year}", F_BLACK, (W * 0.04, head * 0.22, W * 0.96, head * 0.78),
               ink_on(lk.accent))
    foot = H * 0.08
    # Collage of photographs on the left, lyric sheet on the right.
    split = W * 0.5
    area = (W * 0.03, head + H * 0.1, split - W * 0.02, H - foot - H * 0.02)
    tones = [(lk.art_accent, lk.c1), (lk.c2, lk.light), (lk.dark, lk.art_accent), (lk.c1, lk.c2)]
    prng = seeded("photos", sl.seed_key)
    count = 4
    aw, ah = area[2] - area[0], area[3] - area[1]
    for i in range(count):
        pw = aw * prng.uniform(0.55, 0.7)
        ph = ah * prng.uniform(0.32, 0.42)
        tone = tones[i % len(tones)]
        pic = photo((pw, ph), prng, tone[0], tone[1], (20, 20, 24))
        rot = pic.convert("RGBA").rotate(prng.uniform(-9, 9), resample=Image.BICUBIC, expand=True)
        px = area[0] + (aw - rot.size[0]) * (0.05 if i % 2 == 0 else 0.95)
        py = area[1] + (ah - rot.size[1]) * (i / (count - 1))
        img.paste(rot, (int(px), int(py)), rot)
    d = ImageDraw.Draw(img)
    sheet = (split + W * 0.01, head + H * 0.1, W - W * 0.03, H - foot - H * 0.02)
    d.rectangle(sheet, fill=(246, 240, 222))
    size_px = min(max(H / 30, 9 * SCALE), 14 * SCALE)
    f_head = font(F_COND_BLACK, size_px * 1.2)
    f_line = font(F_SERIF_ITALIC, size_px)
    sx0, sy0, sx1, sy1 = sheet
    pad = (sx1 - sx0) * 0.07
    y = sy0 + pad
    lrng = seeded("lyrics", sl.seed_key)
    put_fitted(d, "TESTI", F_COND_BLACK, (sx0 + pad, y, sx1 - pad, y + size_px * 1.3), lk.art_accent
               if luminance(lk.art_accent) < 200 else (30, 30, 30), align="left", limit=size_px * 1.3)
    y += size_px * 1.6
    song = sl.plain_title
    while y + size_px * (1.45 + 2 * 1.2) < sy1 - pad:
        put(d, song, f_head if f_head.getbbox(song)[2] < sx1 - sx0 - 2 * pad else
            fit(song, F_COND_BLACK, sx1 - sx0 - 2 * pad, size_px * 1.2), (sx0 + pad, y, sx1 - pad,
                                                                         y + size_px * 1.3),
            (30, 30, 30), align="left")
        y += size_px * 1.45
        for _ in range(lrng.randint(3, 5)):
            if y + size_px * 1.2 > sy1 - pad:
                break
            line = lyric_line(lrng)
            while line and text_size(line, f_line)[0] > sx1 - sx0 - 2 * pad:
                line = line.rsplit(" ", 1)[0]
            put(d, line, f_line, (sx0 + pad, y, sx1 - pad, y + size_px * 1.2), (60, 55, 50), align="left")
            y += size_px * 1.2
        y += size_px * 0.6
        song = song_title(lrng)
    sticker(d, "INSIDE", W - W * 0.03, head + H * 0.02, max(H * 0.07, 12 * SCALE))
    d.rectangle((0, H - foot, W, H), fill=(0, 0, 0))
    put_fitted(d, f"{sl.edition}  ·  {sl.cat}", F_COND_BOLD, (W * 0.04, H - foot * 0.85, W * 0.96, H - foot * 0.15),
               (255, 255, 255), limit=size_px * 1.2)
    return finish(img, size)


SIDES = {"FRONT": draw_front, "BACK": draw_back, "INSIDE": draw_inside}


def sleeve_job(stem, ext, size, sleeve, side):
    def draw(sz, sl=sleeve, sd=side, key=stem):
        return SIDES[sd](sz, sl, seeded("side", key, sd))

    return Job(stem, ext, size, draw, f"{sleeve.act}, {sleeve.year} {sleeve.title}, {sleeve.edition}, {side}")


# ---------------------------------------------------------------------------------------------------------------
# The small pictures of the anthology page


def draw_logo(size, sl):
    W, H = size[0] * SCALE, size[1] * SCALE
    img = Image.new("RGB", (W, H), sl.look.accent)
    d = ImageDraw.Draw(img)
    d.rectangle((SCALE, SCALE, W - SCALE - 1, H - SCALE - 1), outline=(255, 255, 255), width=SCALE)
    put_fitted(d, sl.act, F_BLACK, (W * 0.07, H * 0.1, W * 0.93, H * 0.55), (255, 255, 255))
    put_fitted(d, "ANTOLOGIA 1980-2001", F_COND_BLACK, (W * 0.07, H * 0.58, W * 0.93, H * 0.9), (255, 235, 0))
    return finish(img, size)


def draw_mini(size, sl):
    """The anthology's single CD in miniature: its case, the edge of its disc and the year."""
    W, H = size[0] * SCALE, size[1] * SCALE
    img = Image.new("RGB", (W, H), (20, 20, 24))
    d = ImageDraw.Draw(img)
    s = H
    disc(d, s * 0.78, H / 2, H * 0.46, (255, 235, 0))
    d.rectangle((0, 0, s, H), fill=sl.look.accent)
    put_fitted(d, "DVL", F_BLACK, (s * 0.1, H * 0.08, s * 0.9, H * 0.5), (255, 255, 255))
    put_fitted(d, "CD", F_BLACK, (s * 0.15, H * 0.55, s * 0.85, H * 0.9), (255, 235, 0))
    put_fitted(d, "2001", F_COND_BLACK, (s * 1.3, H * 0.15, W * 0.97, H * 0.5), (255, 255, 255))
    put_fitted(d, "ANTOL.", F_COND_BOLD, (s * 1.3, H * 0.58, W * 0.97, H * 0.86), (255, 235, 0))
    return finish(img, size)


def draw_spine(size, sl):
    W, H = size[0] * SCALE, size[1] * SCALE
    img = Image.new("RGB", (W, H), (15, 15, 15))
    d = ImageDraw.Draw(img)
    d.rectangle((0, 0, H * 1.4, H), fill=sl.look.accent)
    put_fitted(d, "DVL", F_BLACK, (H * 0.1, H * 0.15, H * 1.3, H * 0.85), (255, 255, 255))
    put_fitted(d, "DOVALUNE", F_BLACK, (H * 1.6, H * 0.06, W * 0.97, H * 0.5), (255, 255, 255), align="left")
    put_fitted(d, "ANTOLOGIA 1980-2001", F_COND_BOLD, (H * 1.6, H * 0.55, W * 0.97, H * 0.95), (255, 220, 0),
               align="left")
    return finish(img, size)


def draw_band_photo(size, sl):
    W, H = size[0] * SCALE, size[1] * SCALE
    rng = seeded("band photo", sl.seed_key)
    lk = sl.look
    img = photo((W, H), rng, (40, 40, 70), lk.accent, (12, 12, 16), people=4)
    d = ImageDraw.Draw(img)
    cap = H * 0.2
    d.rectangle((W * 0.05, H - cap - H * 0.05, W * 0.95, H - H * 0.05), fill=(250, 250, 246))
    put_fitted(d, "DOVALUNE  ·  2001", F_COND_BLACK, (W * 0.08, H - cap - H * 0.03, W * 0.92, H - H * 0.07),
               (20, 20, 20))
    return finish(img, size)


PLAIN_KINDS = {"logo": draw_logo, "mini": draw_mini, "spine": draw_spine, "photo": draw_band_photo}


# ---------------------------------------------------------------------------------------------------------------
# Title screen: buttons, hover picture, wallpaper, envelope

BAR_RED = (220, 0, 0)


def red_bar(d, W, H, bar, word):
    d.rectangle((0, H - bar, W, H), fill=BAR_RED)
    d.line((0, H - bar, W, H - bar), fill=(255, 255, 255), width=SCALE)
    put_fitted(d, word, F_BLACK, (W * 0.06, H - bar + bar * 0.18, W * 0.94, H - bar * 0.18), (255, 255, 255))


def draw_gallery_button(size):
    W, H = size[0] * SCALE, size[1] * SCALE
    img = Image.new("RGB", (W, H), (255, 250, 205))
    d = ImageDraw.Draw(img)
    bar = H * 0.25
    top = H - bar
    # A sleeve with its record sliding out to the right.
    s = top * 0.82
    sx, sy = W * 0.12, top * 0.09
    disc(d, sx + s * 0.92, sy + s / 2, s * 0.47, (255, 220, 0))
    d.rectangle((sx + SCALE * 3, sy + SCALE * 3, sx + s + SCALE * 3, sy + s + SCALE * 3), fill=(150, 140, 110))
    d.rectangle((sx, sy, sx + s, sy + s), fill=(255, 0, 0))
    for i, c in enumerate([(255, 255, 255), (255, 0, 0), (255, 220, 0), (255, 0, 0)]):
        r = s * (0.36 - i * 0.08)
        d.ellipse((sx + s * 0.5 - r, sy + s * 0.45 - r, sx + s * 0.5 + r, sy + s * 0.45 + r), fill=c)
    d.rectangle((sx, sy + s * 0.8, sx + s, sy + s), fill=(0, 0, 0))
    put_fitted(d, "DOVALUNE", F_BLACK, (sx + s * 0.08, sy + s * 0.83, sx + s * 0.92, sy + s * 0.97),
               (255, 255, 255))
    red_bar(d, W, H, bar, "COPERTINE")
    return finish(img, size)


def scene(d, W, H, night):
    """The bay under the moon (night) or at sunset: sky, sun or moon, hills and the sea."""
    horizon = H * 0.5
    steps = 12
    sky_top, sky_low = ((12, 16, 50), (40, 50, 110)) if night else ((255, 150, 60), (255, 225, 130))
    for i in range(steps):
        d.rectangle((0, horizon * i / steps, W, horizon * (i + 1) / steps + 1),
                    fill=mix(sky_top, sky_low, i / (steps - 1)))
    if night:
        srng = seeded("stars")
        for _ in range(40):
            x, y = srng.uniform(0, W), srng.uniform(0, horizon * 0.9)
            r = srng.choice([1, 1, 2]) * SCALE * 0.6
            d.ellipse((x - r, y - r, x + r, y + r), fill=(255, 255, 230))
        mx, my, mr = W * 0.72, H * 0.17, H * 0.1
        d.ellipse((mx - mr, my - mr, mx + mr, my + mr), fill=(250, 245, 210))
        d.ellipse((mx - mr * 0.55, my - mr * 1.05, mx + mr * 1.45, my + mr * 0.95), fill=mix(sky_top, sky_low, 0.3))
    else:
        sx, sr = W * 0.35, H * 0.13
        d.ellipse((sx - sr, horizon - sr * 1.1, sx + sr, horizon + sr * 0.9), fill=(255, 90, 40))
    hill = (20, 40, 60) if night else (120, 60, 80)
    d.polygon([(0, horizon), (0, horizon * 0.72), (W * 0.18, horizon * 0.6), (W * 0.38, horizon * 0.85),
               (W * 0.5, horizon)], fill=hill)
    d.polygon([(W * 0.55, horizon), (W * 0.8, horizon * 0.75), (W, horizon * 0.82), (W, horizon)],
              fill=mix(hill, (0, 0, 0), 0.2))
    sea_top, sea_low = ((20, 30, 80), (5, 10, 35)) if night else ((230, 120, 90), (90, 50, 110))
    for i in range(steps):
        d.rectangle((0, horizon + (H - horizon) * i / steps, W, horizon + (H - horizon) * (i + 1) / steps + 1),
                    fill=mix(sea_top, sea_low, i / (steps - 1)))
    glint_x = W * 0.72 if night else W * 0.35
    glint = (250, 245, 210) if night else (255, 200, 90)
    for i in range(7):
        y = horizon + (H - horizon) * (0.08 + i * 0.13)
        half = W * (0.02 + i * 0.012)
        d.rectangle((glint_x - half, y, glint_x + half, y + SCALE * 1.5), fill=glint)


def draw_info_button(size, night):
    W, H = size[0] * SCALE, size[1] * SCALE
    img = Image.new("RGB", (W, H), (0, 0, 0))
    d = ImageDraw.Draw(img)
    bar = H * 0.25
    scene(d, W, H - bar, night)
    red_bar(d, W, H, bar, "VARIE")
    return finish(img, size)


def draw_envelope(size):
    W, H = size[0] * SCALE * 2, size[1] * SCALE * 2
    img = Image.new("RGB", (W, H), (255, 255, 255))
    d = ImageDraw.Draw(img)
    lw = SCALE * 2
    d.rectangle((0, 0, W - 1, H - 1), fill=(255, 255, 255), outline=(0, 0, 0), width=lw)
    d.line((0, 0, W / 2, H * 0.58), fill=(0, 0, 0), width=lw)
    d.line((W, 0, W / 2, H * 0.58), fill=(0, 0, 0), width=lw)
    d.line((0, H, W * 0.38, H * 0.42), fill=(120, 120, 120), width=lw)
    d.line((W, H, W * 0.62, H * 0.42), fill=(120, 120, 120), width=lw)
    d.rectangle((W * 0.72, H * 0.1, W * 0.9, H * 0.36), fill=(255, 0, 0))
    return img.resize(size, Image.LANCZOS)


def draw_wallpaper(size):
    W, H = size[0] * SCALE, size[1] * SCALE
    night, deep = (18, 22, 64), (10, 12, 38)
    img = Image.new("RGB", (W, H), night)
    d = ImageDraw.Draw(img)
    s = SCALE
    # Stars over the upper part, kept off the two buttons (136,144 and 448,144, 209x177 each).
    rng = seeded("wallpaper stars")
    buttons = [(130, 138, 351, 327), (442, 138, 663, 327)]
    for _ in range(220):
        x, y = rng.uniform(0, 795), rng.uniform(0, 505)
        if any(bx0 <= x <= bx1 and by0 <= y <= by1 for bx0, by0, bx1, by1 in buttons):
            continue
        r = rng.choice([0.6, 0.8, 1.0, 1.4])
        c = mix((255, 255, 235), night, rng.uniform(0, 0.6))
        d.ellipse(((x - r) * s, (y - r) * s, (x + r) * s, (y + r) * s), fill=c)
    # The moons: phases along the right edge and one full moon between the buttons.
    for i, (cx, cy, r, phase) in enumerate([(730, 190, 34, 0.0), (735, 290, 26, 0.35), (738, 370, 20, 0.6),
                                            (740, 435, 14, 0.8)]):
        d.ellipse(((cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s), fill=(250, 244, 210))
        if phase:
            off = r * 2 * (1 - phase)
            d.ellipse(((cx - r + off) * s, (cy - r) * s, (cx + r + off) * s, (cy + r) * s), fill=night)
    cx, cy, r = 397, 232, 30
    d.ellipse(((cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s), fill=(250, 244, 210))
    d.ellipse(((cx - r * 0.35) * s, (cy - r * 0.5) * s, (cx - r * 0.05) * s, (cy - r * 0.2) * s),
              fill=(230, 222, 185))
    d.ellipse(((cx + r * 0.15) * s, (cy + r * 0.1) * s, (cx + r * 0.55) * s, (cy + r * 0.5) * s),
              fill=(230, 222, 185))
    # A record rising at the left edge.
    disc(d, -40 * s, 300 * s, 150 * s, (255, 0, 0))
    # Name of the group, with a red shadow.
    title_box = (40 * s, 16 * s, 755 * s, 118 * s)
    f = fit("DOVALUNE", F_BLACK, title_box[2] - title_box[0], title_box[3] - title_box[1])
    put(d, "DOVALUNE", f, (title_box[0] + 6 * s, title_box[1] + 6 * s, title_box[2] + 6 * s, title_box[3] + 6 * s),
        (220, 0, 0))
    put(d, "DOVALUNE", f, title_box, (255, 255, 255))
    d.rectangle((40 * s, 128 * s, 755 * s, 132 * s), fill=(220, 0, 0))
    # Under the buttons: the word of the gallery and its line.
    put_fitted(d, "COPERTINE", F_BLACK, (120 * s, 338 * s, 675 * s, 430 * s), (255, 222, 0))
    put_fitted(d, "LE COPERTINE DEI DOVALUNE E DEI LORO GRUPPI  ·  1980-2005", F_COND_BOLD,
               (130 * s, 446 * s, 665 * s, 470 * s), (225, 230, 255))
    # Calm band where the INDIETRO bar lies (y 520..553).
    d.rectangle((0, 505 * s, W, H), fill=deep)
    d.rectangle((0, 505 * s, W, 507 * s), fill=(220, 0, 0))
    return finish(img, size)


# ---------------------------------------------------------------------------------------------------------------
# The list of pictures


def edition_no(page, edition):
    """Editions of one page are numbered in the order of the tables, the first being 0."""
    order = []
    for _, (p, ed, *_rest) in sorted(TWO_SIDED.items()):
        if p == page:
            order.append((ed or STANDARD_EDITION).upper())
    for _, (p, ed, *_rest) in sorted(THREE_SIDED.items()):
        if p == page:
            order.append((ed or STANDARD_EDITION).upper())
    for _, (p, ed, *_rest) in SELECTOR_PICTURES.items():
        if p == page:
            order.append(ed.upper())
    for _, (p, ed, *_rest) in PLAIN_PICTURES.items():
        if p == page:
            order.append(ed.upper())
    seen = []
    for e in order:
        if e not in seen:
            seen.append(e)
    return seen.index(edition.upper())


def record_sleeve(page, edition):
    year, title, act = RECORDS[page]
    edition = edition or STANDARD_EDITION
    return Sleeve(act, year, title, edition, page, edition_no(page, edition), f"{page}/{edition.upper()}")


def jobs():
    out = []
    for k, (page, ed, front, back) in sorted(TWO_SIDED.items()):
        sl = record_sleeve(page, ed)
        out.append(sleeve_job(f"fronte_{k}", "jpg", bordered(*front), sl, "FRONT"))
        out.append(sleeve_job(f"retro_{k}", "jpg", bordered(*back), sl, "BACK"))
    for k, (page, ed, front, back, inside) in sorted(THREE_SIDED.items()):
        sl = record_sleeve(page, ed)
        out.append(sleeve_job(f"frontebis_{k}", "jpg", bordered(*front), sl, "FRONT"))
        out.append(sleeve_job(f"retrobis_{k}", "jpg", bordered(*back), sl, "BACK"))
        out.append(sleeve_job(f"inside_{k}", "jpg", bordered(*inside), sl, "INSIDE"))
    for stem, (page, ed, size, ext) in SELECTOR_PICTURES.items():
        out.append(sleeve_job(stem, ext, size, record_sleeve(page, ed), "FRONT"))
    for stem, (page, ed, kind, size, ext) in PLAIN_PICTURES.items():
        sl = record_sleeve(page, ed)
        if kind == "front":
            out.append(sleeve_job(stem, ext, size, sl, "FRONT"))
        else:
            out.append(Job(stem, ext, size, lambda sz, s=sl, f=PLAIN_KINDS[kind]: f(sz, s),
                           f"{sl.act}, {sl.year} {sl.title}, {sl.edition}, {kind}"))
    for stem, size in VARIOUS_SIZES.items():
        year, title, ed = VARIOUS[stem]
        sl = Sleeve("VARIE", year, title, ed, 33, 0, f"33/{stem}")
        out.append(sleeve_job(stem, "jpg", size, sl, "FRONT"))
    out.append(Job("Command6", "bmp", BUTTON_SIZE, draw_gallery_button, "gallery button: sleeve, COPERTINE"))
    out.append(Job("Command2", "bmp", BUTTON_SIZE, lambda sz: draw_info_button(sz, night=False),
                   "info button: bay at sunset, VARIE"))
    out.append(Job("mov1", "bmp", BUTTON_SIZE, lambda sz: draw_info_button(sz, night=True),
                   "info button hover: bay by night, VARIE"))
    out.append(Job("Picture25", "bmp", ENVELOPE_SIZE, draw_envelope, "envelope"))
    out.append(Job("Picture32", "gif", WALLPAPER_SIZE, draw_wallpaper, "title wallpaper: DOVALUNE, COPERTINE"))
    return out


def encode(im, ext):
    buf = io.BytesIO()
    im = im.convert("RGB")
    if ext == "jpg":
        im.save(buf, "JPEG", quality=JPEG_QUALITY, subsampling=0, optimize=True)
    elif ext == "bmp":
        im.save(buf, "BMP")
    elif ext == "gif":
        im.quantize(colors=256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE).save(buf, "GIF")
    else:
        raise ValueError(ext)
    return buf.getvalue()


# ---------------------------------------------------------------------------------------------------------------
# Hand cursor

# 16-colour palette (R, G, B); the cursor uses black, white and navy.
PALETTE16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
             (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
             (255, 0, 255), (0, 255, 255), (255, 255, 255)]
HAND_COLOURS = {"K": 0, "W": 15, "B": 4}
HOT_SPOT = (12, 1)

# '.' transparent, 'K' outline, 'W' hand, 'B' cuff. The fingertip is the outline pixel at 12,1.
HAND = [
    "................................",
    "...........KKK..................",
    "..........KWWWK.................",
    "..........KWWWK.................",
    "..........KWWWK.................",
    "..........KWWWK.................",
    "..........KWWWK.................",
    "..........KWWWKKK...............",
    "..........KWWWKWWKKK............",
    "..........KWWWKWWKWWKKK.........",
    "..........KWWWKWWKWWKWWK........",
    "..........KWWWKWWKWWKWWK........",
    "......KKK.KWWWKWWKWWKWWK........",
    "......KWWKKWWWWWWWWWWWWK........",
    "......KWWWKWWWWWWWWWWWWK........",
    ".......KWWWWWWWWWWWWWWWK........",
    ".......KWWWWWWWWWWWWWWWK........",
    "........KWWWWWWWWWWWWWWK........",
    "........KWWWWWWWWWWWWWK.........",
    ".........KWWWWWWWWWWWWK.........",
    ".........KWWWWWWWWWWWWK.........",
    "..........KWWWWWWWWWWK..........",
    "..........KWWWWWWWWWWK..........",
    "..........KKKKKKKKKKKK..........",
    "..........KBBBBBBBBBBK..........",
    "..........KBBBBBBBBBBK..........",
    "..........KBBBBBBBBBBK..........",
    "..........KKKKKKKKKKKK..........",
    "................................",
    "................................",
    "................................",
    "................................",
]


def dib_rows_4bpp(indices):
    rows = []
    for y in range(31, -1, -1):
        row = bytearray()
        for x in range(0, 32, 2):
            row.append((indices[y][x] << 4) | indices[y][x + 1])
        rows.append(bytes(row))
    return b"".join(rows)


def dib_mask(transparent):
    rows = []
    for y in range(31, -1, -1):
        bits = 0
        for x in range(32):
            bits = (bits << 1) | (1 if transparent[y][x] else 0)
        rows.append(bits.to_bytes(4, "big"))
    return b"".join(rows)


def cursor_bytes():
    assert len(HAND) == 32 and all(len(r) == 32 for r in HAND)
    assert HAND[HOT_SPOT[1]][HOT_SPOT[0]] == "K" and HAND[HOT_SPOT[1] - 1][HOT_SPOT[0]] == "."
    indices = [[HAND_COLOURS.get(c, 0) for c in row] for row in HAND]
    transparent = [[c == "." for c in row] for row in HAND]
    xor = dib_rows_4bpp(indices)
    mask = dib_mask(transparent)
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE16)
    header = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 4, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = header + palette + xor + mask
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", 32, 32, 16, 0, HOT_SPOT[0], HOT_SPOT[1], len(image), 22)
    return directory + entry + image


# ---------------------------------------------------------------------------------------------------------------
# Window icon


def draw_icon(size):
    """A red sleeve with a crescent moon and its record half out, on a transparent ground."""
    k = 8
    W = size * k
    img = Image.new("RGBA", (W, W), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    u = W / 32.0
    # Record behind the sleeve
    cx, cy, r = 21.5 * u, 14.5 * u, 10.2 * u
    d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=(15, 15, 18, 255))
    for rr in (8.8, 7.4, 6.0):
        d.ellipse((cx - rr * u, cy - rr * u, cx + rr * u, cy + rr * u), outline=(70, 70, 80, 255),
                  width=max(1, int(0.5 * u)))
    lr = 3.3 * u
    d.ellipse((cx - lr, cy - lr, cx + lr, cy + lr), fill=(255, 215, 0, 255))
    hr = 0.8 * u
    d.ellipse((cx - hr, cy - hr, cx + hr, cy + hr), fill=(15, 15, 18, 255))
    # Sleeve
    x0, y0, x1, y1 = 1 * u, 6 * u, 21 * u, 30 * u
    d.rectangle((x0, y0, x1, y1), fill=(110, 0, 0, 255))
    d.rectangle((x0 + 0.9 * u, y0 + 0.9 * u, x1 - 0.9 * u, y1 - 0.9 * u), fill=(235, 20, 20, 255))
    mx, my, mr = 11 * u, 15 * u, 5.6 * u
    d.ellipse((mx - mr, my - mr, mx + mr, my + mr), fill=(255, 245, 200, 255))
    d.ellipse((mx - mr + 2.6 * u, my - mr - 0.8 * u, mx + mr + 2.6 * u, my + mr - 0.8 * u),
              fill=(235, 20, 20, 255))
    d.rectangle((x0 + 0.9 * u, 24.5 * u, x1 - 0.9 * u, y1 - 0.9 * u), fill=(20, 20, 20, 255))
    if size >= 64:
        put_fitted(d, "DOVALUNE", F_BLACK, (x0 + 1.6 * u, 25.0 * u, x1 - 1.6 * u, y1 - 1.5 * u),
                   (255, 255, 255, 255))
    else:
        d.rectangle((x0 + 3 * u, 26.6 * u, x1 - 3 * u, 27.8 * u), fill=(255, 255, 255, 255))
    return img.resize((size, size), Image.LANCZOS)


def icon_parts():
    """The 32x32 icon as 256 palette colours, its transparency and the same image as RGBA."""
    rgba = draw_icon(32)
    alpha = rgba.getchannel("A")
    opaque = rgba.convert("RGB")
    pal_img = opaque.quantize(colors=256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    palette = pal_img.getpalette()[: 256 * 3]
    palette += [0] * (256 * 3 - len(palette))
    indices = list(pal_img.getdata())
    transparent = [a < 128 for a in alpha.getdata()]
    shown = Image.new("RGBA", (32, 32))
    shown.putdata([(palette[i * 3], palette[i * 3 + 1], palette[i * 3 + 2], 0 if t else 255)
                   for i, t in zip(indices, transparent)])
    return palette, indices, transparent, shown


def icon_bytes():
    palette, indices, transparent, _ = icon_parts()
    pixels = b"".join(bytes(0 if transparent[y * 32 + x] else indices[y * 32 + x] for x in range(32))
                      for y in range(31, -1, -1))
    mask = dib_mask([[transparent[y * 32 + x] for x in range(32)] for y in range(32)])
    pal = b"".join(bytes((palette[i * 3 + 2], palette[i * 3 + 1], palette[i * 3], 0)) for i in range(256))
    header = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 8, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    image = header + pal + pixels + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", 32, 32, 0, 0, 1, 8, len(image), 22)
    return directory + entry + image


def png_bytes(im):
    buf = io.BytesIO()
    im.save(buf, "PNG", optimize=True)
    return buf.getvalue()


# ---------------------------------------------------------------------------------------------------------------
# Font and licence


def ofl_text():
    """The OFL 1.1 text as Debian ships it with the Noto fonts, with the fonts' copyright lines above it."""
    lines = NOTO_COPYRIGHT.read_text(encoding="utf-8").splitlines()
    # The licence text is the stand-alone "License: OFL-1.1" paragraph, the one whose body follows indented.
    start = next(i for i, line in enumerate(lines[:-1])
                 if line == "License: OFL-1.1" and lines[i + 1].startswith(" "))
    body = []
    for line in lines[start + 1:]:
        if not line.startswith(" "):
            break
        body.append("" if line.strip() == "." else line[1:])
    head = [
        "Noto Sans Black (NotoSans-Black.ttf)",
        "Copyright 2010, 2012-2020 Google Inc.",
        "Copyright 2015-2020 Google LLC.",
        "",
        "This Font Software is licensed under the SIL Open Font License, Version 1.1.",
        "This license is copied below.",
        "",
        "-----------------------------------------------------------",
        "SIL OPEN FONT LICENSE Version 1.1 - 26 February 2007",
        "-----------------------------------------------------------",
        "",
    ]
    return "\n".join(head + body) + "\n"


FONT_README = ("NotoSans-Black.ttf is Noto Sans Black from Debian's fonts-noto-extra package "
               "(SIL Open Font License 1.1, see OFL.txt).\n")


# ---------------------------------------------------------------------------------------------------------------
# Writing and checking


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


def build(out):
    for job in jobs():
        im = job.draw(job.size)
        assert im.size == job.size, (job.stem, im.size, job.size)
        write(out / job.path, encode(im, job.ext))
    write(out / "cursors/hand.cur", cursor_bytes())
    write(out / "icons/copertine.ico", icon_bytes())
    write(out / "icons/copertine.png", png_bytes(icon_parts()[3]))
    write(out / "icons/copertine-256.png", png_bytes(draw_icon(256)))
    (out / "fonts").mkdir(parents=True, exist_ok=True)
    shutil.copyfile(F_BLACK, out / "fonts/NotoSans-Black.ttf")
    write(out / "fonts/OFL.txt", ofl_text().encode("utf-8"))
    write(out / "fonts/README.md", FONT_README.encode("utf-8"))


def check_bmp_depth(data):
    return data[:2] == b"BM" and struct.unpack_from("<H", data, 28)[0] == 24


def check(out):
    """Opens every output and compares it with the tables; returns a list of problems."""
    problems = []
    rows = []
    table = jobs()
    if len(table) != 99:
        problems.append(f"expected 99 pictures, the table has {len(table)}")
    counts = {"jpg": 0, "gif": 0, "bmp": 0}
    for job in table:
        counts[job.ext] += 1
    if counts != {"jpg": 92, "gif": 2, "bmp": 5}:
        problems.append(f"picture formats {counts}")
    names = [j.path for j in table]
    if len(set(names)) != len(names):
        problems.append("a picture name is used twice")
    expected = set(names)
    present = {f"pictures/{p.name}" for p in (out / "pictures").glob("*")} if (out / "pictures").exists() else set()
    for extra in sorted(present - expected):
        problems.append(f"{extra}: not made by this tool")
    total = 0
    for job in table:
        path = out / job.path
        if not path.exists():
            problems.append(f"{job.path}: missing")
            continue
        data = path.read_bytes()
        total += len(data)
        fmt, mode = FORMATS[job.ext]
        with Image.open(io.BytesIO(data)) as im:
            if im.format != fmt or im.mode != mode or im.size != job.size:
                problems.append(f"{job.path}: {im.format} {im.mode} {im.size}, want {fmt} {mode} {job.size}")
        if job.ext == "bmp" and not check_bmp_depth(data):
            problems.append(f"{job.path}: not 24 bits a pixel")
        rows.append((job.path, fmt, f"{job.size[0]}x{job.size[1]}", len(data), job.note))
    # Cursor
    cur = (out / "cursors/hand.cur").read_bytes() if (out / "cursors/hand.cur").exists() else b""
    if len(cur) < 22:
        problems.append("cursors/hand.cur: missing or short")
    else:
        reserved, kind, count = struct.unpack_from("<HHH", cur, 0)
        w, h, colours, _, hx, hy, size, offset = struct.unpack_from("<BBBBHHII", cur, 6)
        bi = struct.unpack_from("<IiiHHI", cur, offset)
        if (reserved, kind, count) != (0, 2, 1) or (w, h, colours) != (32, 32, 16) or (hx, hy) != HOT_SPOT:
            problems.append(f"cursors/hand.cur: directory {reserved, kind, count, w, h, colours, hx, hy}")
        if bi != (40, 32, 64, 1, 4, 0) or offset + size != len(cur) or size != 40 + 64 + 512 + 128:
            problems.append(f"cursors/hand.cur: image header {bi}, {size} bytes at {offset}")
        with Image.open(io.BytesIO(cur)) as im:
            if im.format != "CUR" or im.size != (32, 32):
                problems.append(f"cursors/hand.cur: reads as {im.format} {im.size}")
        rows.append(("cursors/hand.cur", "CUR", "32x32", len(cur), f"4 bits, hot spot {hx},{hy}"))
    # Icon
    ico = (out / "icons/copertine.ico").read_bytes() if (out / "icons/copertine.ico").exists() else b""
    if len(ico) != 2238:
        problems.append(f"icons/copertine.ico: {len(ico)} bytes, want 2238")
    if len(ico) >= 62:
        reserved, kind, count = struct.unpack_from("<HHH", ico, 0)
        w, h, colours, _, planes, bits, size, offset = struct.unpack_from("<BBBBHHII", ico, 6)
        bi = struct.unpack_from("<IiiHHI", ico, offset)
        if (reserved, kind, count, w, h, colours, planes, bits, offset) != (0, 1, 1, 32, 32, 0, 1, 8, 22):
            problems.append("icons/copertine.ico: directory")
        if bi != (40, 32, 64, 1, 8, 0):
            problems.append(f"icons/copertine.ico: image header {bi}")
        with Image.open(io.BytesIO(ico)) as im:
            if im.format != "ICO" or im.size != (32, 32):
                problems.append(f"icons/copertine.ico: reads as {im.format} {im.size}")
        rows.append(("icons/copertine.ico", "ICO", "32x32", len(ico), "8 bits, AND mask"))
    for name, want in (("icons/copertine.png", (32, 32)), ("icons/copertine-256.png", (256, 256))):
        p = out / name
        if not p.exists():
            problems.append(f"{name}: missing")
            continue
        with Image.open(p) as im:
            if im.format != "PNG" or im.mode != "RGBA" or im.size != want:
                problems.append(f"{name}: {im.format} {im.mode} {im.size}")
        rows.append((name, "PNG", f"{want[0]}x{want[1]}", p.stat().st_size, "RGBA"))
    # Font
    f = out / "fonts/NotoSans-Black.ttf"
    if not f.exists() or f.read_bytes() != F_BLACK.read_bytes():
        problems.append("fonts/NotoSans-Black.ttf: missing or not the Debian file")
    else:
        rows.append(("fonts/NotoSans-Black.ttf", "TTF", "-", f.stat().st_size, "copy"))
    for name in ("fonts/OFL.txt", "fonts/README.md"):
        if not (out / name).exists():
            problems.append(f"{name}: missing")
    if (out / "fonts/OFL.txt").exists() and "PERMISSION & CONDITIONS" not in (out / "fonts/OFL.txt").read_text():
        problems.append("fonts/OFL.txt: no licence text")
    return problems, rows, total


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=REPO / "assets", help="assets folder to write")
    parser.add_argument("--check", action="store_true", help="only check the assets folder")
    parser.add_argument("--list", action="store_true", help="print every file with its format and size")
    args = parser.parse_args()
    if not args.check:
        build(args.out)
    problems, rows, total = check(args.out)
    if args.list:
        for path, fmt, size, length, note in rows:
            print(f"{path:32} {fmt:5} {size:>8} {length:>8}  {note}")
        print(f"pictures: {total} bytes")
    for p in problems:
        print("problem:", p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
