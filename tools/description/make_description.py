#!/usr/bin/python3
"""Writes the gallery's window description, assets/form1.json, from the tables below.

    tools/description/make_description.py           write assets/form1.json, then check it
    tools/description/make_description.py --check   only check the committed file
    tools/description/make_description.py --out F   write to F instead

Every run writes the same bytes: records keep one key order, children are listed in stacking order (first on
top) and tab positions are handed out in document order. The check reads the file back and verifies the
tallies of the window (controls by class, cursors, tab positions, pictures and their sizes) against the
assets in assets/. Python's standard library only.
"""

import argparse
import json
import struct
import sys
from collections import Counter
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
ASSETS = REPO / "assets"
DEFAULT_OUT = ASSETS / "form1.json"

# ---------------------------------------------------------------------------------------------------------------
# Shared values

HAND = "cursors/hand.cur"
MOVIE = "movie/intro.swf"
ICON = "icons/copertine.ico"

RED = "0x000000FF"
BLUE = "0x00FF0000"
YELLOW = "0x0000FFFF"
WHITE = "0x00FFFFFF"
BLACK = "0x00000000"
CYAN = "0x00FFFF00"
GREY = "0x00A0A0A0"
DARK_GREY = "0x00404040"
PAGE_GREY = "0x00E0E0E0"
STRIP = "0x0080FFFF"
WINDOW_BACKGROUND = "0x80000005"
WINDOW_TEXT = "0x80000008"

PAGE_HEIGHT = 6735
PANEL_TOP = -120
PANEL_HEIGHT = 6855
LABEL_HEIGHT = 375
LABEL_STEP = 360
FLIP_HEIGHT = 495


def font(size, bold):
    return {"face": "Arial Black", "size": size, "bold": bold}


# Extensions of the pictures that are no JPEG; the key is the asset stem.
PICTURE_EXTENSIONS = {
    "Picture32": "gif",
    "Image5": "gif",
    "Command6": "bmp",
    "Command2": "bmp",
    "mov1": "bmp",
    "Picture25": "bmp",
    "osgar_1": "bmp",
}


def picture_of(name, index=None):
    stem = name if index is None else f"{name}_{index}"
    return f"pictures/{stem}.{PICTURE_EXTENSIONS.get(stem, 'jpg')}"


# ---------------------------------------------------------------------------------------------------------------
# Record builders


def record(name, cls, place=None, index=None, **fields):
    r = {"name": name, "class": cls}
    if index is not None:
        r["index"] = index
    if place is not None:
        r["place"] = list(place)
    r.update(fields)
    return r


def hand(r, pointer=True):
    """Gives a record the hand cursor; without pointer it holds the cursor but shows the ordinary pointer."""
    if pointer:
        r["mousePointer"] = 99
    r["mouseIcon"] = HAND
    return r


def picture_box(name, place, index=None, auto_size=True, border=True, visible=True, window_colours=False,
                cursor=False, **extra):
    """A picture box with its own picture; cursor gives it the hand cursor without the custom pointer."""
    r = record(name, "PictureBox", place, index, picture=picture_of(name, index))
    if auto_size:
        r["autoSize"] = True
    if not border:
        r["borderStyle"] = 0
    if window_colours:
        r["backColor"] = WINDOW_BACKGROUND
        r["foreColor"] = WINDOW_TEXT
    if cursor:
        hand(r, pointer=False)
    if not visible:
        r["visible"] = False
    r.update(extra)
    return r


def image(name, place, index=None, border=False, stretch=False, cursor=False):
    r = record(name, "Image", place, index, picture=picture_of(name, index))
    if stretch:
        r["stretch"] = True
    if border:
        r["borderStyle"] = 1
    if cursor:
        hand(r, pointer=False)
    return r


def label(name, place, caption, index=None, fore=None, back=None, size=9.75, bold=True, alignment=0, border=False,
          events=None, cursor=False):
    r = record(name, "Label", place, index, caption=caption)
    if back is not None:
        r["backColor"] = back
    if fore is not None:
        r["foreColor"] = fore
    r["font"] = font(size, bold)
    if border:
        r["borderStyle"] = 1
    if alignment:
        r["alignment"] = alignment
    if cursor:
        hand(r)
    if events:
        r["events"] = list(events)
    return r


def button(name, place, caption=None, index=None, back=None, size=9.75, bold=True, picture=None, events=("Click",),
           cursor=True, pointer_only=False):
    r = record(name, "CommandButton", place, index)
    if caption is not None:
        r["caption"] = caption
        r["font"] = font(size, bold)
    if back is not None:
        r["backColor"] = back
    if picture is not None:
        r["picture"] = picture
    r["style"] = 1
    if cursor:
        hand(r)
    elif pointer_only:
        r["mousePointer"] = 99
    r["events"] = list(events)
    return r


def frame(name, place, children, index=None, back=PAGE_GREY, border=True, caption=None, visible=True, **extra):
    r = record(name, "Frame", place, index)
    if caption is not None:
        r["caption"] = caption
    if back is not None:
        r["backColor"] = back
    if not border:
        r["borderStyle"] = 0
    if not visible:
        r["visible"] = False
    r.update(extra)
    r["children"] = children
    return r


# ---------------------------------------------------------------------------------------------------------------
# Cover viewers: index -> (flip button, front, back[, inside]), each (left, top, width[, height]).

TWO_SIDED = {
    0: ((1800, 5520, 1935), (480, 840, 4560, 4530), (480, 840, 4485, 4545)),
    1: ((2160, 5160, 1935), (1080, 960, 4080, 4065), (1080, 1200, 4080, 3810)),
    2: ((2160, 6120, 1935), (240, 360, 5805, 5610), (240, 360, 5760, 5610)),
    3: ((4920, 5640, 2055), (3360, 360, 5235, 5160), (3480, 1080, 5040, 4410)),
    4: ((5040, 6000, 1935), (3120, 240, 5775, 5610), (3120, 240, 5760, 5610)),
    5: ((5040, 6000, 1935), (3120, 120, 5790, 5760), (3240, 240, 5655, 5610)),
    6: ((2160, 6120, 1935), (600, 600, 5325, 5370), (600, 600, 5295, 5370)),
    7: ((5040, 5880, 1815), (3360, 480, 5220, 5250), (3360, 480, 5220, 5235)),
    8: ((5040, 5880, 1815), (3240, 480, 5280, 5265), (3240, 480, 5295, 5265)),
    9: ((4920, 5400, 2055), (3720, 840, 4455, 4365), (3600, 600, 4695, 4650)),
    10: ((5160, 5640, 1695), (3720, 840, 4500, 4485), (3720, 840, 4500, 4470)),
    11: ((2280, 6120, 1935), (480, 360, 5595, 5550), (480, 360, 5520, 5550)),
    12: ((2280, 5640, 1935), (960, 720, 4605, 4605), (960, 720, 4605, 4605)),
    13: ((7680, 5640, 1935), (6360, 720, 4605, 4605), (6360, 720, 4605, 4605)),
    14: ((4920, 5760, 2055), (3240, 360, 5280, 5280), (2760, 720, 6270, 4905)),
    15: ((5040, 5760, 1815), (3360, 360, 5190, 5205), (2880, 360, 6030, 5160)),
    16: ((5040, 5880, 1815), (3000, 360, 5760, 5400), (3120, 360, 5550, 5445)),
    17: ((2280, 5520, 1935), (1080, 840, 4410, 4515), (960, 840, 4590, 4545)),
    18: ((4920, 5880, 1935), (3000, 360, 5805, 5385), (3120, 360, 5475, 5370)),
    19: ((2160, 6180, 1935), (360, 400, 5685, 5610), (240, 360, 5850, 5670)),
    20: ((4920, 5880, 2055), (3360, 360, 5160, 5325), (3600, 1560, 4800, 4110)),
    21: ((4920, 6000, 2055), (3120, 120, 5700, 5670), (2640, 240, 6570, 5565)),
}

THREE_SIDED = {
    0: ((5040, 5880, 1695), (3240, 360, 5340, 5325), (2760, 360, 6195, 5325), (3120, 120, 5610, 5625)),
    1: ((2280, 6000, 1935), (480, 360, 5430, 5490), (240, 240, 5805, 5610), (420, 360, 5550, 5520)),
    2: ((4920, 5760, 1935), (3360, 600, 5025, 4980), (3000, 720, 5790, 4875), (3360, 720, 5055, 4950)),
    3: ((4920, 5280, 1935), (3840, 960, 4170, 4125), (3360, 840, 5025, 4275), (3720, 840, 4365, 4260)),
}

# The flip buttons that hold the hand cursor in the description; the others receive it at start.
FLIP_BUTTONS_WITH_CURSOR = {3, 16, 21}


def flip_button(name, k, at):
    left, top, width = at
    return button(name, (left, top, width, FLIP_HEIGHT), "FRONT", index=k, back=YELLOW,
                  cursor=(name == "pulsanteBIS" or k in FLIP_BUTTONS_WITH_CURSOR), pointer_only=True)


def two_sided(k):
    at, front, back = TWO_SIDED[k]
    return [
        flip_button("pulsante", k, at),
        picture_box("fronte", front, index=k),
        picture_box("retro", back, index=k, visible=False),
    ]


def three_sided(k):
    at, front, back, inside = THREE_SIDED[k]
    return [
        flip_button("pulsanteBIS", k, at),
        picture_box("frontebis", front, index=k),
        picture_box("retrobis", back, index=k, visible=False),
        picture_box("inside", inside, index=k, visible=False),
    ]


# ---------------------------------------------------------------------------------------------------------------
# Edition selectors


def selector_labels(name, left, top0, width, order, captions, chosen, chosen_back, event, fonts=None,
                    fore_at_start=None):
    """The labels of one group in the page's stacking order; index 0 stands at top0 unless tops say otherwise."""
    fonts = fonts or {}
    fore_at_start = fore_at_start or {}
    result = []
    for i in order:
        top = top0[i] if isinstance(top0, dict) else top0 + LABEL_STEP * i
        if i == chosen:
            back, fore = chosen_back, YELLOW
        else:
            back, fore = GREY, fore_at_start.get(i)
        result.append(label(name, (left, top, width, LABEL_HEIGHT), captions[i], index=i, fore=fore, back=back,
                            size=fonts.get(i, 14.25), bold=False, events=(event,), cursor=True))
    return result


def panel(name, place, children, index=None, visible=True):
    return frame(name, place, children, index=index, visible=visible)


def click_group(name, left, top0, width, order, captions, chosen, **extra):
    return selector_labels(name, left, top0, width, order, captions, chosen, BLUE, "Click", **extra)


def pointing_group(name, left, tops, width, order, captions, chosen):
    return selector_labels(name, left, tops, width, order, captions, chosen, RED, "MouseMove")


def panel_place(left, width):
    return (left, PANEL_TOP, width, PANEL_HEIGHT)


# ---------------------------------------------------------------------------------------------------------------
# Pages: index of F -> its children in stacking order


def page_0():
    at = panel_place(3000, 5895)
    return click_group("kova", 360, 2640, 2295, [1, 0], {0: " ORIGINALE", 1: " RELEASE 81"}, 0,
                       fore_at_start={1: DARK_GREY}) + [
        panel("tordel", at, [picture_box("G", (360, 840, 5115, 5115), index=1)], index=0),
        panel("tordel", at, [picture_box("Picture12", (360, 1200, 5190, 4365), border=False)], index=1,
              visible=False),
    ]


def page_1():
    at = panel_place(2760, 6255)
    return click_group("VL", 360, 2040, 2055, [3, 2, 1, 0],
                       {0: " 45 GIRI", 1: " 12 MIX", 2: " Orig. Rossa", 3: " Gialla"}, 0) + [
        panel("VALP", at, [image("Q454", (960, 1200, 4470, 4530), border=True, stretch=True)], index=0),
        panel("VALP", at, [picture_box("MIX4", (960, 1200, 4515, 4530))], index=1),
        panel("VALP", at, [image("Image8", (960, 1320, 4275, 4305), border=True)], index=2, visible=False),
        panel("VALP", at, [picture_box("Picture7", (120, 1440, 6000, 4365))], index=3, visible=False),
    ]


def page_3():
    at = panel_place(3360, 5415)
    captions = {
        0: " 12 MIX ORIG.",
        1: " 45 GIRI ORIG.",
        2: ' 12" OLANDA',
        3: " 45G BRASILE",
        4: " LP ORIG.",
        5: " LP VARIE",
        6: ' 12" INGLESE',
        7: " 45G REVERSE",
    }
    contents = {
        0: two_sided(0),
        1: [image("Q45", (480, 960, 4530, 4575), index=1, border=True)],
        2: [picture_box("MIX", (120, 720, 5115, 5115), index=1)],
        3: [picture_box("gg1", (720, 1200, 3945, 3900), index=1, cursor=True)],
        4: [picture_box("gg1", (600, 1080, 4260, 4245), index=2, cursor=True)],
        5: [picture_box("gg1", (480, 1080, 4335, 4230), index=0, cursor=True)],
        6: [picture_box("gg1", (480, 960, 4530, 4530), index=4, cursor=True)],
        7: [picture_box("gg1", (480, 960, 4530, 4575), index=3, cursor=True)],
    }
    shown = {0, 6}  # din(6) lies wholly under din(0) at start
    return click_group("dnlab", 240, 1440, 2655, list(range(7, -1, -1)), captions, 0) + [
        panel("din", at, contents[i], index=i, visible=i in shown) for i in range(8)
    ]


def page_6():
    at = panel_place(2640, 6735)
    return click_group("pilo", 240, 2280, 2055, [1, 0, 2], {0: " 45 GIRI", 1: " 12 MIX", 2: " 12 MIX2"}, 0) + [
        panel("brask", at, two_sided(11), index=0),
        panel("brask", at, [picture_box("Picture14", (1440, 1200, 4035, 3585))], index=1, visible=False),
        panel("brask", at, [picture_box("Picture15", (1440, 480, 4365, 6000))], index=2, visible=False),
    ]


def page_7():
    at = panel_place(2880, 6255)
    return click_group("TZ", 120, 1680, 2535, [1, 2, 0], {0: ' 12" ORIG.', 1: ' 12" GERMANIA', 2: " VARIE"}, 0) + [
        panel("tan", at, [picture_box("VOKE", (240, 720, 5775, 5595))], index=0),
        panel("tan", at, two_sided(19), index=1, visible=False),
        panel("tan", at, [picture_box("qbax", (1080, 1320, 4020, 3960))], index=2, visible=False),
    ]


def page_8():
    at = panel_place(2760, 6495)
    return pointing_group("dorn", 240, {0: 2280, 1: 2640}, 2295, [0, 1], {0: " 12 MIX", 1: " 45 Giri"}, 1) + [
        panel("dornel2", at, [picture_box("est", (240, 840, 6030, 5100), window_colours=True)], visible=False),
        panel("dornel1", at, two_sided(17)),
    ]


def page_10():
    # The indices are crossed: inn(0) shows osgar(1), inn(1) shows osgar(0).
    return click_group("inn", 240, 2040, 2175, [0, 1], {0: " 12 MIX", 1: " 45 Giri"}, 1) + [
        picture_box("osgar", (3000, 360, 5970, 6030), index=0),
        picture_box("osgar", (2760, 120, 6435, 6435), index=1, visible=False),
    ]


def page_11():
    at = panel_place(2880, 6255)
    return pointing_group("ban", 240, {0: 1800, 1: 2160}, 2295, [1, 0], {0: " LP", 1: " 45 Giri"}, 0) + [
        panel("bam2", at, three_sided(1)),
        panel("bam1", at, [picture_box("Picture34", (120, 480, 6030, 5985), window_colours=True)], visible=False),
    ]


def page_14():
    at = panel_place(2760, 6495)
    return click_group("yes", 120, 1800, 2415, [2, 1, 0],
                       {0: " 45 Giri", 1: " 12 MIX", 2: " COMPILATION EXTRA"}, 0, fonts={2: 9.75}) + [
        panel("yesK", at, two_sided(6), index=0),
        panel("yesK", at, [picture_box("Picture10", (360, 1200, 5715, 4230))], index=1, visible=False),
        panel("yesK", at, [picture_box("Picture3", (240, 480, 6030, 5940))], index=2, visible=False),
    ]


def page_18():
    at = panel_place(2880, 6255)
    return pointing_group("SOU", 120, {0: 2040, 1: 2400}, 2535, [1, 0],
                          {0: ' ITALIA 12"', 1: ' GIAPPONE CD 12"'}, 0) + [
        panel("Frame5", at, two_sided(2)),
        panel("Frame6", at, two_sided(1), visible=False),
    ]


def page_22():
    return pointing_group("KLEV", 240, {0: 2280, 1: 1920}, 2055, [1, 0], {0: " CD", 1: " 12 MIX"}, 0) + [
        picture_box("KLEVg1", (3000, 1080, 6000, 4500), border=False, window_colours=True),
        picture_box("KLEVg2", (2760, 120, 6375, 6375), border=False, window_colours=True, visible=False),
    ]


def plain(name, place, index=None, **extra):
    return picture_box(name, place, index=index, window_colours=True, **extra)


def page_24():
    return three_sided(0) + [
        image("Image5", (9480, 480, 1995, 960), cursor=True),
        image("Image7", (9840, 2040, 1230, 720), border=True, cursor=True),
        plain("Picture8", (9480, 3360, 2055, 465)),
        image("Image3", (9480, 4440, 2115, 1215), border=True, stretch=True, cursor=True),
    ]


def page_32():
    return [
        plain("ggs", (600, 840, 1830, 1830)),
        plain("Picture16", (240, 3360, 2490, 2655), toolTip="IMMAGINE PRESA DA DOVALUNE.EXAMPLE.COM"),
        plain("Picture6", (3120, 360, 4590, 6030)),
        plain("Picture11", (8040, 1320, 3630, 4590)),
    ]


PAGES = {
    0: page_0,
    1: page_1,
    2: lambda: two_sided(9),
    3: page_3,
    4: lambda: two_sided(20),
    5: lambda: [plain("fds", (720, 1200, 5760, 4335), index=25), plain("Picture5", (7320, 1680, 3810, 3420))],
    6: page_6,
    7: page_7,
    8: page_8,
    9: lambda: two_sided(5),
    10: page_10,
    11: page_11,
    12: lambda: [plain("Picture13", (3000, 240, 6000, 6030))],
    13: lambda: two_sided(18),
    14: page_14,
    15: lambda: two_sided(7),
    16: lambda: two_sided(8),
    17: lambda: two_sided(16),
    18: page_18,
    19: lambda: two_sided(4),
    20: lambda: three_sided(3),
    21: lambda: three_sided(2),
    22: page_22,
    23: lambda: two_sided(10),
    24: page_24,
    25: lambda: two_sided(12) + two_sided(13),
    26: lambda: [plain("G", (3120, 480, 5655, 5670), index=14)],
    27: lambda: two_sided(14),
    28: lambda: two_sided(15),
    29: lambda: two_sided(21),
    30: lambda: two_sided(3),
    31: lambda: [plain("G", (3720, 1080, 4530, 4455), index=19)],
    32: page_32,
}

PAGE_WIDTHS = {21: 12015, 27: 12015, 11: 12120, 26: 11880}


def page(k):
    extra = {"mousePointer": 99} if k == 8 else {}
    return frame("F", (0, 0, PAGE_WIDTHS.get(k, 12000), PAGE_HEIGHT), PAGES[k](), index=k, border=False,
                 visible=(k == 0), **extra)


# ---------------------------------------------------------------------------------------------------------------
# Screens, page strip, picture holders


def intro_screen():
    movie = record("BaseVerde2", "ShockwaveFlashObjectsCtl.ShockwaveFlash", (0, 0, 11895, 7575), ocx={
        "movie": MOVIE,
        "playing": True,
        "loop": True,
        "windowMode": "Window",
        "quality": "High",
        "scale": "ShowAll",
        "menu": True,
    })
    entra = label("Label11", (0, 7560, 11895, 735), "ENTRA", fore=YELLOW, back=RED, size=24, alignment=2,
                  events=("Click",), cursor=True)
    return frame("Frame72", (0, 0, 11895, 8295), [movie, entra], border=False)


def title_screen():
    r = picture_box("Picture32", (0, 0, 11925, 8310), border=False)
    r["events"] = ["MouseMove"]
    r["children"] = [
        button("Command6", (2040, 2160, 3135, 2655), back=CYAN, picture=picture_of("Command6")),
        button("Command2", (6720, 2160, 3135, 2655), back=CYAN, picture=picture_of("Command2"),
               events=("Click", "MouseMove")),
        label("Label111", (0, 7800, 11895, 495), "INDIETRO", fore=WHITE, back=RED, size=18, alignment=2,
              events=("Click",), cursor=True),
    ]
    return r


# Colour legend: index, top, back colour, caption.
LEGEND = [
    (3, 480, RED, " DOVALUNE"),
    (4, 960, BLUE, " RENZO ALTIERI"),
    (0, 1440, "0x00FF00FF", " LE ORBITE"),
    (5, 1920, "0x000080FF", " MARE NOSTRO"),
    (14, 2400, "0x0000C000", " NEON TRAMONTO"),
]

# Web-link buttons, top of the list first: name, top, caption.
WEB_BUTTONS = [
    ("Command9", 2160, "WWW.EXAMPLE.NET"),
    ("Command8", 1680, "COPERTINE.EXAMPLE.ORG"),
    ("Command7", 1200, "DOVALUNE.EXAMPLE.COM"),
]


def info_screen():
    envelope = picture_box("Picture25", (10440, 0, 525, 345))
    hand(envelope)
    envelope["events"] = ["Click"]
    credits = {
        "name": "Text1",
        "class": "TextBox",
        "place": [6720, 1200, 4215, 1455],
        "text": "ANNA BIANCHI\r\nLUCA FERRARI\r\nPAOLA RIVA\r\n",
        "backColor": BLUE,
        "foreColor": YELLOW,
        "font": font(9.75, True),
        "toolTip": "RINGRAZIAMENTI (IN ORDINE ALFABETICO)",
        "multiLine": True,
        "locked": True,
    }
    legend = frame("Frame2", (2640, 3720, 6615, 3255), [
        label("Label1", (240, top, 5775, LABEL_HEIGHT), caption, index=i, fore=WHITE, back=back, size=12,
              bold=False, border=True) for i, top, back, caption in LEGEND
    ], back="0x00F9F9F9", caption="COLORE ETICHETTE", font=font(9.75, True))
    children = [envelope, credits, legend]
    children += [button(name, (960, top, 4455, 495), caption, back=CYAN) for name, top, caption in WEB_BUTTONS]
    children.append(label("Label4", (0, 7800, 11895, 480), "INDIETRO", fore=WHITE, back="0x000040C0", size=18,
                          alignment=2, events=("Click",), cursor=True))
    children.append(label("Label3", (0, 0, 10965, 345),
                          " PROGRAMMA FREEWARE DI MARCO TESTA - COPERTINE DEI DOVALUNE E DEI LORO GRUPPI",
                          fore=WHITE, back=BLUE))
    return frame("Frame4", (0, 0, 11895, 8655), children, back="0x00C0FFFF", border=False, visible=False)


def page_strip():
    scroll = record("hscroll1", "HScrollBar", (2400, 360, 7095, 495),
                    scroll={"min": 0, "max": 32, "smallChange": 1, "largeChange": 1, "value": 0})
    hand(scroll)
    scroll["events"] = ["Change"]
    return frame("Frame1", (0, 6720, 12120, 1335), [
        button("CommandButton1", (10080, 360, 1455, 495), "INDIETRO", back="0x008000FF"),
        scroll,
        label("Label5", (2400, 840, 7095, 375), "  1980: Notte di Vetro", fore=WHITE, back=BLUE, size=12),
        label("Label2", (960, 360, 735, 495), "1", fore=WHITE, back=BLACK, size=18, alignment=2),
    ], back=STRIP, border=False, caption="Frame1")


PAGES_ABOVE_STRIP = [16, 17, 2, 27, 28, 31, 30, 13, 12, 22, 10, 20, 9, 11, 14]
PAGES_BELOW_STRIP = [4, 5, 6, 3, 21, 29, 8, 7, 23, 24, 1, 19, 18, 15, 32, 0, 26, 25]


def window():
    holders = [
        picture_box("mov1", (95805, 0, 1695, 1215), auto_size=False),
        record("mov2", "PictureBox", (1680, 245745, 851, 735)),
    ]
    children = [intro_screen(), title_screen(), info_screen()] + holders
    children += [page(k) for k in PAGES_ABOVE_STRIP]
    children.append(page_strip())
    children += [page(k) for k in PAGES_BELOW_STRIP]
    form = {
        "name": "Form1",
        "class": "Form",
        "caption": "Copertine dei Dovalune e dei loro gruppi(13/01/2006).",
        "backColor": STRIP,
        "font": {"face": "MS Sans Serif", "size": 9.75, "bold": False},
        "icon": ICON,
        "borderStyle": 1,
        "maxButton": False,
        "clientSize": [11880, 8280],
        "events": ["Load"],
        "children": children,
    }
    assign_tab_positions(form)
    return normalise(form)


# ---------------------------------------------------------------------------------------------------------------
# Output

KEY_ORDER = [
    "name", "index", "class", "place", "clientSize", "caption", "text", "backColor", "foreColor", "font",
    "picture", "icon", "autoSize", "stretch", "borderStyle", "alignment", "style", "maxButton", "minButton",
    "mousePointer", "mouseIcon", "toolTip", "multiLine", "locked", "scroll", "ocx", "visible", "tabIndex",
    "events", "children",
]


def walk(r):
    yield r
    for child in r.get("children", []):
        yield from walk(child)


def assign_tab_positions(root):
    position = 0
    for r in walk(root):
        if r["class"] in ("Form", "Image"):
            continue
        r["tabIndex"] = position
        position += 1


def normalise(r):
    unknown = set(r) - set(KEY_ORDER)
    assert not unknown, (r["name"], unknown)
    out = {key: r[key] for key in KEY_ORDER if key in r}
    if "children" in out:
        out["children"] = [normalise(c) for c in out["children"]]
    return out


def encode(value, indent=0):
    """JSON with 2-space indentation; lists of plain values and short records of them stay on one line."""
    pad = "  " * indent
    inner = "  " * (indent + 1)
    if isinstance(value, dict):
        if all(not isinstance(v, (dict, list)) for v in value.values()) and indent > 0:
            line = "{" + ", ".join(f"{json.dumps(k)}: {json.dumps(v)}" for k, v in value.items()) + "}"
            if len(pad) + len(line) <= 100:
                return line
        items = [f"{inner}{json.dumps(k)}: {encode(v, indent + 1)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if all(not isinstance(v, (dict, list)) for v in value):
            return "[" + ", ".join(json.dumps(v) for v in value) + "]"
        items = [inner + encode(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(value)


# ---------------------------------------------------------------------------------------------------------------
# Check


def picture_size(path):
    """Pixel size of a JPEG, GIF or BMP file, read from its header."""
    data = path.read_bytes()
    if data[:3] == b"GIF":
        return struct.unpack("<HH", data[6:10])
    if data[:2] == b"BM":
        width, height = struct.unpack("<ii", data[18:26])
        return width, abs(height)
    if data[:2] == b"\xff\xd8":
        i = 2
        while i < len(data):
            marker = data[i + 1]
            length = struct.unpack(">H", data[i + 2:i + 4])[0]
            if marker in (0xC0, 0xC1, 0xC2, 0xC3, 0xC5, 0xC6, 0xC7, 0xC9, 0xCA, 0xCB, 0xCD, 0xCE, 0xCF):
                height, width = struct.unpack(">HH", data[i + 5:i + 9])
                return width, height
            i += 2 + length
    raise ValueError(f"{path}: not a JPEG, GIF or BMP file")


def label_of(r):
    return r["name"] if "index" not in r else f"{r['name']}({r['index']})"


def check(path):
    root = json.loads(path.read_text(encoding="utf-8"))
    faults = []
    records = [r for r in walk(root) if r["class"] != "Form"]

    def expect(what, got, wanted):
        if got != wanted:
            faults.append(f"{what}: {got}, expected {wanted}")

    classes = Counter(r["class"] for r in records)
    for cls, count in [("Frame", 66), ("PictureBox", 92), ("Image", 6), ("Label", 44), ("CommandButton", 32),
                       ("TextBox", 1), ("HScrollBar", 1), ("ShockwaveFlashObjectsCtl.ShockwaveFlash", 1)]:
        expect(f"{cls} records", classes[cls], count)
    expect("controls", len(records), 243)

    cursor = [r for r in records if r.get("mouseIcon") == HAND]
    expect("records holding the hand cursor", len(cursor), 59)
    expect("records with the cursor and MousePointer 99", sum(r.get("mousePointer") == 99 for r in cursor), 51)
    expect("records with the cursor but the ordinary pointer",
           sorted(label_of(r) for r in cursor if "mousePointer" not in r),
           sorted(["gg1(0)", "gg1(1)", "gg1(2)", "gg1(3)", "gg1(4)", "Image3", "Image5", "Image7"]))
    bare = [label_of(r) for r in records if r.get("mousePointer") == 99 and "mouseIcon" not in r]
    expect("records with MousePointer 99 and no cursor", len(bare), 20)
    expect("flip buttons without a cursor",
           sorted(bare), sorted([f"pulsante({k})" for k in range(22) if k not in FLIP_BUTTONS_WITH_CURSOR] + ["F(8)"]))

    tabs = [r["tabIndex"] for r in records if "tabIndex" in r]
    expect("tab positions", sorted(tabs), list(range(237)))
    expect("images with a tab position", [label_of(r) for r in records if r["class"] == "Image" and "tabIndex" in r],
           [])

    names = Counter((r["name"], r.get("index")) for r in records)
    expect("duplicate records", [n for n, c in names.items() if c > 1], [])

    pictures = [r for r in records if "picture" in r]
    expect("pictures", len(pictures), 99)
    expect("JPEG pictures", sum(r["picture"].endswith(".jpg") for r in pictures), 92)
    expect("distinct pictures", len({r["picture"] for r in pictures}), 99)
    for r in pictures:
        file = ASSETS / r["picture"]
        if not file.is_file():
            faults.append(f"{label_of(r)}: {r['picture']} is missing")
            continue
        width, height = picture_size(file)
        border = 2 if r.get("borderStyle", 1 if r["class"] == "PictureBox" else 0) == 1 else 0
        if r.get("autoSize") or (r["class"] == "Image" and not r.get("stretch")):
            expect(f"{label_of(r)} size", r["place"][2:], [(width + border) * 15, (height + border) * 15])
    for asset in [HAND, ICON]:
        if not (ASSETS / asset).is_file():
            faults.append(f"{asset} is missing")

    handled = {label_of(r): r["events"] for r in walk(root) if "events" in r}
    click_selectors = {"kova": 2, "VL": 4, "dnlab": 8, "pilo": 3, "TZ": 3, "inn": 2, "yes": 3}
    pointing_selectors = ["dorn", "ban", "SOU", "KLEV"]
    wanted = {"Form1": ["Load"], "hscroll1": ["Change"], "Command2": ["Click", "MouseMove"],
              "Picture32": ["MouseMove"]}
    for name in ["Label11", "Label111", "Label4", "Command6", "Command7", "Command8", "Command9", "Picture25",
                 "CommandButton1"]:
        wanted[name] = ["Click"]
    wanted.update({f"pulsante({k})": ["Click"] for k in range(22)})
    wanted.update({f"pulsanteBIS({k})": ["Click"] for k in range(4)})
    for name, count in click_selectors.items():
        wanted.update({f"{name}({i})": ["Click"] for i in range(count)})
    for name in pointing_selectors:
        wanted.update({f"{name}({i})": ["MouseMove"] for i in range(2)})
    expect("handled events", handled, wanted)

    hidden_pages = sorted(r["index"] for r in records if r["name"] == "F" and r.get("visible") is False)
    expect("hidden pages", hidden_pages, list(range(1, 33)))
    order = [label_of(c) for c in root["children"]]
    expect("top-level stacking", order,
           ["Frame72", "Picture32", "Frame4", "mov1", "mov2"] + [f"F({k})" for k in PAGES_ABOVE_STRIP] +
           ["Frame1"] + [f"F({k})" for k in PAGES_BELOW_STRIP])

    for r in records:
        if r["class"] in ("Label", "CommandButton", "TextBox") and ("caption" in r or "text" in r):
            if "font" not in r:
                faults.append(f"{label_of(r)}: has text but no font")
    return faults, classes, len(records)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="only check the written description")
    parser.add_argument("--out", type=Path, default=DEFAULT_OUT, help="where to write the description")
    args = parser.parse_args()
    if not args.check:
        args.out.write_text(encode(window()) + "\n", encoding="utf-8")
    faults, classes, total = check(args.out)
    if faults:
        for fault in faults:
            print(fault, file=sys.stderr)
        return 1
    summary = ", ".join(f"{count} {cls}" for cls, count in sorted(classes.items()))
    print(f"{args.out.name}: {total} controls ({summary}); every check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
