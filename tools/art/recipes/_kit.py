"""Drawing pieces shared by the level recipes (and the host placards): the
tool list panel and hint cards of every level (with their manifest
entries), the foot view of foot_character_01/02, the clinic backgrounds and
the tools and injuries those levels use.

Not a recipe module itself (the leading underscore keeps it out of the
manifest). Everything here is drawn with artlib's palette, outline weight,
shadow and font."""

import math
import random

import artlib as A
from artlib import Entry

W, H = 768, 1024

# ------------------------------------------------------------ geometry ---


def px(x, y):
    """Design point of a full-screen image centred at (384, 512) -> pixel."""
    return x, H - y


def work_at(ctx, x, y, r, covered=True):
    """The disc of radius r round (x, y), where a held tool does its work
    (tips, bristles, nozzle, pad): generate.py keeps the part of it the
    tool covers as the image's working end (all of it with covered False)."""
    A.work_end(ctx, lambda c: A.circle(c, x, y, r), covered)


def rel(w, h, dx, dy):
    """Offset from an image's centre in design units (y up) -> pixel."""
    return w / 2.0 + dx, h / 2.0 - dy


# ---------------------------------------------------------- tool lists ---

# Words a player must read on a 390-px-wide phone in the fit layout: 12 CSS px
# there are 12 * 768 / 390 = 23.6 design units, and Quicksand's capitals stand
# 0.70 of the type's size, so a word set at MIN_TEXT design units or more has
# letters at least that high.
MIN_TEXT = 34


# Same board as level 1's list: 540x790 shown at (384, 512), so it spans
# x 114..654, y 117..907 and the close button (618, 865) sits on its top
# right corner.
LIST_W, LIST_H = 540, 790
LIST_X0, LIST_TOP = 384 - LIST_W / 2, 512 + LIST_H / 2
ROW_COLOURS = ["teal", "pink", "green", "orange", "blue", "purple", "yellow_dark", "red", "teal_dark"]


# The five-step levels tick straight under level 1's ticks.
FIVE_TICKS = [(484, 772), (484, 633), (484, 493), (484, 354), (484, 213)]
LIST_FIT = "as L1_tools_list.png: tick boxes under (484, 772/633/493/354/213), close (618, 865)"


def list_px(x, y):
    """Shown design point of a tick -> pixel of the tool list image."""
    return x - LIST_X0, LIST_TOP - y


def mini(draw, w, h, s):
    """Draw another recipe scaled by s, centred on (cx, cy)."""
    def f(ctx, cx, cy):
        ctx.save()
        ctx.translate(cx - w * s / 2, cy - h * s / 2)
        ctx.scale(s, s)
        with A.no_work_ends():
            draw(ctx, w, h)
        ctx.restore()
    return f


def _ink_box(pic):
    """The box (x0, y0, x1, y1) a row's picture covers, drawn at (0, 0)."""
    surf, c = A.canvas(400, 400)
    with A.no_work_ends():
        pic(c, 200, 200)
    alpha = A.surface_to_rgba(surf)[:, :, 3]
    ys, xs = (alpha > 24).nonzero()
    return xs.min() - 200, ys.min() - 200, xs.max() - 199, ys.max() - 199


def fitted_picture(ctx, pic, cx, cy, max_w, max_h):
    """A row's picture centred on (cx, cy), made smaller if it would be wider
    or taller than the room it has, so it never touches its name."""
    x0, y0, x1, y1 = _ink_box(pic)
    k = min(1.0, max_w / float(x1 - x0), max_h / float(y1 - y0))
    ctx.save()
    ctx.translate(cx - (x0 + x1) / 2.0 * k, cy - (y0 + y1) / 2.0 * k)
    ctx.scale(k, k)
    pic(ctx, 0, 0)
    ctx.restore()


def name_text(ctx, name, x, y, max_w, align="left"):
    """A row's name in ink at MIN_TEXT; a name that will not fit its room at
    that size is a layout fault, not a reason to shrink it."""
    size = A.text(ctx, name, x, y, MIN_TEXT, "ink", outline=None, align=align, max_w=max_w, shadow=False)
    assert size >= MIN_TEXT, "%r does not fit its %d units at %d" % (name, max_w, MIN_TEXT)


def tools_list(rows, ticks, title="Treatment Plan", columns=1, target_dx=84, name_gap=10, clip_targets=True):
    """rows: (name, picture, target) per step in order, picture and target
    drawing at (cx, cy) or None; ticks: the shown design points of the
    ticks, one per row. One column is level 1's layout: number, picture,
    name, tick box, and what the step treats on a round skin patch target_dx
    right of the tick (clipped to the patch unless clip_targets is off);
    names end name_gap before the tick box. Two columns (level 2's): the
    picture beside the tick box, the name across the row under both (a last
    row alone has its name beside its tick box). Every word is MIN_TEXT."""
    def draw(ctx, w, h):
        x0, y0, x1, y1 = 12, 14, w - 12, h - 12
        A.panel(ctx, x0, y0, x1 - x0, y1 - y0, r=36, face="paper", rim="wood", rim_w=18)
        A.shape_fill(ctx, lambda c: A.rounded_rect(c, w / 2 - 70, 2, 140, 40, 12),
                     A.vgrad(2, 42, "steel_light", "steel_dark"), shadow=True)
        A.rounded_rect(ctx, w / 2 - 20, 10, 40, 14, 7)
        A.fill_stroke(ctx, "grey_dark", width=2)
        # the title clear of the clip above it and the close button at the top right
        size = A.text(ctx, title, w / 2 - 20, 57, MIN_TEXT, "teal_dark", outline=None, max_w=300, shadow=False)
        assert size >= MIN_TEXT, title
        ctx.new_path()
        for i in range(13):
            ctx.line_to(w / 2 - 130 + i * 18, 76 + (3 if i % 2 else -1))
        A.stroke(ctx, "yellow_dark", 3)
        box = 66
        face_right = x1 - 24
        for i, ((name, pic, target), (tx, ty)) in enumerate(zip(rows, ticks)):
            bx, by = list_px(tx, ty)
            c = ROW_COLOURS[i % len(ROW_COLOURS)]
            alone = columns == 2 and i == len(rows) - 1 and len(rows) % 2 == 1
            if columns == 1:
                rx0, rx1, top, bottom = 38, w - 38, by - 52, by + 52
            elif alone:
                rx0, rx1, top, bottom = 32, face_right, by - 46, by + 46
            elif bx < w / 2:
                rx0, rx1, top, bottom = 32, bx + box / 2 + 12, by - 46, by + 74
            else:
                rx0, rx1, top, bottom = bx - 164, face_right, by - 46, by + 74
            A.rounded_rect(ctx, rx0, top, rx1 - rx0, bottom - top, 28)
            A.fill_stroke(ctx, A.lighten(c, 0.7), outline=A.lighten(c, 0.2), width=3)
            if columns == 1:
                # the number on the row's corner, the picture between it and the name
                nx, ny = rx0 + 2, by - 44
                if pic:
                    fitted_picture(ctx, pic, 80, by + 12, 48, 66)
                name_text(ctx, name, 116, by, bx - box / 2 - name_gap - 116)
                if target:
                    sx = bx + target_dx
                    A.circle(ctx, sx, by, 34)
                    A.fill_stroke(ctx, A.rad(sx - 8, by - 10, 40, [(0, "skin_light"), (1, "skin")]), width=3)
                    ctx.save()
                    if clip_targets:
                        A.circle(ctx, sx, by, 32)
                        ctx.clip()
                    target(ctx, sx, by)
                    ctx.restore()
            else:
                nx, ny = rx0 + 26, by - 20
                left = nx + 22 + 6
                if pic:
                    fitted_picture(ctx, pic, (left + bx - box / 2 - 6) / 2, by - 4, bx - box / 2 - 6 - left, 76)
                if alone:
                    name_text(ctx, name, bx + box / 2 + 16, by, rx1 - 12 - (bx + box / 2 + 16))
                else:
                    # under the tick box and its tick (70 tall), clear of both
                    name_text(ctx, name, (rx0 + rx1) / 2, by + 55, rx1 - rx0 - 10, align="center")
            A.circle(ctx, nx, ny, 22)
            A.fill_stroke(ctx, A.vgrad(ny - 22, ny + 22, A.lighten(c, 0.3), c), width=3)
            size = A.text(ctx, str(i + 1), nx, ny + 1, MIN_TEXT, "white", outline_w=3, shadow=False)
            assert size >= MIN_TEXT
            A.check_box(ctx, bx, by, box)
    return draw


# ---------------------------------------------------------------- hints ---

# Hint cards: the sprite sits at (65, 400) and swells between 1.0 and 0.9. Its
# card lies low on the left, over x 10..170 and y 216..404 (design, y up):
# under the restart button (512) and above the desk's tools (215), clear of
# level 1's germ (211, 371) and scratch (175, 472) and level 5's insects
# (160, 441) and (228, 337). The image round it is transparent. Its word is
# set at HINT_WORD, so at the smallest swell it is still MIN_TEXT.
HINT_W, HINT_H = 220, 380
HINT_CARD_DESIGN = (10, 216, 170, 404)
_HINT_CARD = (55, 186, 160, 188)        # x, y, w, h in the image
HINT_WORD = 38
_HINT_BAND = 56
_HINT_DRAW = (120, 150)                 # the pictures' composing size


def hint_frame(ctx, w, h, word, colour, picture_h=94):
    """Card with the word on a coloured band, drawn at the image's own size
    whatever the picture's transform (the card is HINT_W x HINT_H's, not the
    composing size's). Returns with the picture area (picture_h tall in the
    composing units, above the band) clipped: the caller restores."""
    x, y, cw, ch = _HINT_CARD
    ctx.save()
    ctx.identity_matrix()

    def card(c):
        A.rounded_rect(c, x, y, cw, ch - 8, 22)
    A.shape_fill(ctx, card, A.vgrad(y, y + ch, "white", "cream"), shadow=True)
    by = y + ch - 8 - 6 - _HINT_BAND
    A.rounded_rect(ctx, x + 6, by, cw - 12, _HINT_BAND, 18)
    A.fill_stroke(ctx, A.vgrad(by, by + _HINT_BAND, A.lighten(colour, 0.2), colour))
    size = A.text(ctx, word, x + cw / 2, by + _HINT_BAND / 2, HINT_WORD, "white", outline_w=4, max_w=cw - 20)
    assert size >= HINT_WORD, "%r is too long for its hint card at %d" % (word, HINT_WORD)
    ctx.restore()
    ctx.save()
    A.rounded_rect(ctx, 8, 8, w - 16, picture_h, 18)
    ctx.clip()


def scaled_hint(picture):
    """picture(ctx, w, h), composed at 120x150 with its picture area from y 8
    down, drawn into the card's picture area above the word."""
    def draw(ctx, w, h):
        x, y, cw, ch = _HINT_CARD
        area_w, area_h = cw - 12, ch - 8 - 6 - _HINT_BAND - 12
        s = min(area_w / float(_HINT_DRAW[0] - 16), area_h / 95.0)
        ctx.translate(x + cw / 2 - _HINT_DRAW[0] / 2.0 * s, y + 6 - 8 * s)
        ctx.scale(s, s)
        picture(ctx, *_HINT_DRAW)
    draw.__qualname__ = picture.__qualname__  # generate.py --list names the picture
    return draw


def hint_card(word, colour, tool, target=None, gesture="drag"):
    """Hint picture in level 1's style: a card with the tool working on its
    target, the gesture as an arrow and one word on a coloured band."""
    def picture(ctx, w, h):
        hint_frame(ctx, w, h, word, colour)
        if target:
            A.blob(ctx, 64, 74, 36, n=8, wobble=0.1, seed=9, ry=28)
            A.fill_stroke(ctx, A.rad(54, 64, 44, [(0, "skin_light"), (1, "skin")]), width=3)
            target(ctx, 64, 76)
        if gesture == "rub":
            pts = [(22 + i * 11, 84 + (-9 if i % 2 else 9)) for i in range(8)]
            A.outlined_curve(ctx, pts, "yellow", 6, 11)
        elif gesture == "tap":
            for r in (13, 22):
                A.circle(ctx, 64, 76, r)
                A.stroke(ctx, A.alpha("yellow_dark", 0.9), 4)
        elif gesture == "drag":
            A.curved_arrow(ctx, [(20, 30), (24, 62), (44, 76)], "yellow", 8, 16)
        elif gesture == "swipe":
            A.curved_arrow(ctx, [(30, 96), (64, 84), (100, 92)], "yellow", 8, 16)
        tool(ctx, 66, 44)
        ctx.restore()
    return scaled_hint(picture)


HINT_FIT = "at (65, 400): the card over x 10..170, y 216..404, under the restart button (512), above the desk"


def list_entry(file, what, names_pics, hints=None, ticks=FIVE_TICKS, fit=LIST_FIT, columns=1):
    """Entry of a level's tool list: names_pics are (name, picture) per
    row; hints, if given, the same steps' (word, tool, target, gesture),
    whose targets go beside the ticks."""
    targets = [hint[2] for hint in hints] if hints else [None] * len(names_pics)
    rows = [(n, p, t) for (n, p), t in zip(names_pics, targets)]
    return Entry(file, LIST_W, LIST_H, what, tools_list(rows, ticks, columns=columns), fit=fit)


def hint_entries(pattern, hints, what=lambda i: "hint for step %d" % (i + 1)):
    """One card per (word, tool, target, gesture), named pattern % (i + 1),
    in the step's row colour."""
    return [Entry(pattern % (i + 1), HINT_W, HINT_H, what(i),
                  hint_card(word, ROW_COLOURS[i % len(ROW_COLOURS)], tool, target, gesture), fit=HINT_FIT)
            for i, (word, tool, target, gesture) in enumerate(hints)]


# ------------------------------------------------------------- the foot ---

# Foot view of foot_character_01/02 (full screen, pixel coordinates):
# a big right foot seen from above, toes up, big toe on the left; its nail
# is at design (332, 766), pixel (332, 258).
FOOT_BODY = [(262, 330), (248, 420), (244, 500), (252, 580), (264, 660), (276, 740), (280, 820),
             (276, 920), (270, 1030), (514, 1030), (508, 920), (506, 820), (514, 740), (536, 660),
             (578, 570), (622, 470), (648, 400), (652, 362), (620, 330), (560, 300), (480, 290),
             (400, 300), (330, 318)]
# (cx, cy, rx, ry, angle) of the toes in pixels, big toe first; their lower
# parts sink into the foot and are painted over by the skin below MERGE
FOOT_TOES = [(334, 289, 66, 91, -0.05), (440, 255, 40, 65, 0.04), (513, 272, 35, 58, 0.12),
             (574, 301, 30, 49, 0.24), (624, 340, 25, 40, 0.38)]
MERGE = [(230, 342), (334, 336), (398, 318), (440, 290), (476, 298), (513, 303), (545, 316), (574, 328),
         (600, 344), (624, 362), (672, 380)]
# nail (cx, cy, w, h) per toe
FOOT_NAILS = [(332, 258, 78, 66), (440, 224, 46, 40), (513, 247, 40, 34), (574, 282, 34, 30), (624, 328, 28, 24)]


def _skin(skin="skin"):
    return A.skin_cols(skin)


# The desk panel is drawn before the foot layers in every level that shows
# them, so the leg stops at the desk's rim (as level 1's foot does).
DESK_TOP = 198


def foot_view_base(ctx, w, h, skin="skin"):
    """foot_character_01: leg and foot with toes, no nails."""
    ctx.save()
    ctx.rectangle(0, 0, w, H - DESK_TOP)
    ctx.clip()
    _foot_view_base(ctx, w, h, skin)
    ctx.restore()
    # soft contact shade where the leg meets the tray rim
    A.rounded_rect(ctx, 262, H - DESK_TOP - 10, 260, 10, 5)
    ctx.set_source(A.vgrad(H - DESK_TOP - 10, H - DESK_TOP, A.alpha("shadow", 0.0), A.alpha("shadow", 0.18)))
    ctx.fill()


def _foot_view_base(ctx, w, h, skin):
    sk, sl, sd = _skin(skin)
    body_fill = A.lin(240, 0, 650, 0, [(0, sd), (0.22, sk), (0.58, sl), (0.88, sk), (1, sd)])

    def body(c):
        A.smooth_closed(c, FOOT_BODY, 0.9)

    def allp(c):
        body(c)
        for tx, ty, rx, ry, a in FOOT_TOES:
            A.ellipse(c, tx, ty, rx, ry, a)

    def below_merge(c):
        c.new_sub_path()
        c.move_to(MERGE[0][0], MERGE[0][1])
        A.smooth_open(c, MERGE)
        c.line_to(700, 1040)
        c.line_to(200, 1040)
        c.close_path()
    A.soft_shadow(ctx, allp, dx=6, dy=12, blur=14, alpha_=0.28)
    ctx.new_path()
    body(ctx)
    A.fill_stroke(ctx, body_fill)
    # toes from the little one to the big one, each over its neighbour
    for tx, ty, rx, ry, a in reversed(FOOT_TOES):
        ctx.new_path()
        A.ellipse(ctx, tx, ty, rx, ry, a)
        A.fill_stroke(ctx, A.rad(tx - rx * 0.3, ty - ry * 0.5, ry * 1.3, [(0, sl), (0.75, sk), (1, sd)]))
    # skin over the toes' roots so they grow out of the foot
    ctx.save()
    ctx.new_path()
    body(ctx)
    ctx.clip()
    ctx.new_path()
    below_merge(ctx)
    A.set_paint(ctx, body_fill)
    ctx.fill()
    ctx.restore()
    # the foot's outline again where the root patch covered it
    ctx.save()
    ctx.new_path()
    below_merge(ctx)
    ctx.clip()
    ctx.new_path()
    body(ctx)
    A.stroke(ctx)
    ctx.restore()
    ctx.save()
    ctx.new_path()
    body(ctx)
    ctx.clip()
    A.inner_shade(ctx, body, A.alpha(sd, 0.5), 16, dx=10, dy=-4)
    ctx.restore()
    # knuckle creases where the toes meet the foot
    for tx, ty, rx, ry, a in FOOT_TOES:
        ctx.new_path()
        ctx.arc(tx, ty + ry * 0.2, rx * 0.62, math.pi * 0.3, math.pi * 0.7)
        A.stroke(ctx, A.alpha(sd, 0.55), 3)
    # ankle bones and tendons
    for (x, y, rx, ry) in ((292, 820, 16, 26), (492, 800, 14, 24)):
        A.ellipse(ctx, x, y, rx, ry)
        ctx.set_source(A.rad(x, y, ry, [(0, A.alpha(sd, 0.5)), (1, A.alpha(sd, 0.0))]))
        ctx.fill()
    for pts in ([(360, 760), (352, 640), (336, 520), (318, 400)], [(420, 760), (428, 620), (452, 500), (490, 400)]):
        ctx.new_path()
        A.smooth_open(ctx, pts)
        A.stroke(ctx, A.alpha(sd, 0.2), 10)
    # ball of the foot and toe pads catch the light
    A.shine(ctx, 560, 450, 90, 34, -0.9, 0.25)
    A.shine(ctx, 470, 370, 70, 22, -0.2, 0.28)
    for tx, ty, rx, ry, a in FOOT_TOES:
        A.shine(ctx, tx - rx * 0.45, ty + ry * 0.05, rx * 0.22, ry * 0.3, 0.1, 0.35)


def foot_view_top(ctx, w, h, cloth="blue"):
    """foot_character_02: the toenails and the trouser cuff, drawn over
    whatever lies on the skin (injuries, dust). `cloth` is the patient's:
    patient 1's blue trousers, patient 2's purple dress."""
    for i, (cx, cy, nw, nh) in enumerate(FOOT_NAILS):
        A.toenail(ctx, cx, cy, nw, nh, FOOT_TOES[i][4])
    # rolled-up trouser cuff just above the desk's rim
    top = 742
    bottom = H - DESK_TOP

    def cuff(c):
        c.new_sub_path()
        c.move_to(246, top + 20)
        c.curve_to(320, top - 6, 460, top - 6, 540, top + 20)
        c.line_to(548, bottom)
        c.line_to(238, bottom)
        c.close_path()
    ctx.save()
    ctx.rectangle(0, 0, w, bottom)
    ctx.clip()
    A.shape_fill(ctx, cuff, A.vgrad(top, bottom, cloth + "_light", cloth), shadow=True,
                 shadow_kw=dict(dy=-6, blur=8, alpha_=0.25))
    ctx.new_path()
    A.smooth_open(ctx, [(244, top + 44), (392, top + 22), (542, top + 44)])
    A.stroke(ctx, A.alpha(cloth + "_dark", 0.6), 4)
    A.shine(ctx, 330, top + 24, 70, 9, -0.05, 0.5)
    ctx.restore()


# -------------------------------------------------------- backgrounds ---


def clinic_room(ctx, w, h, wall="wall", wall2="wall_dark", motif="plus", wains="teal_light",
                curtain="pink", props="shelf", floor_col="floor", seed=5):
    """A clinic room behind the foot: wall with motif, window, panelling,
    floor. The foot covers the middle, so the props stay at the sides."""
    A.rounded_rect(ctx, -10, -10, w + 20, h + 20, 0)
    A.set_paint(ctx, A.vgrad(0, h, A.lighten(wall, 0.2), wall2))
    ctx.fill()
    A.wallpaper(ctx, w, 640, top=wall, bottom=wall2, motif=motif, seed=seed)
    A.wainscot(ctx, w, 560, 760, wains)
    A.floor(ctx, w, 760, h, floor_col)
    A.window(ctx, 470, 90, 250, 250, curtain=curtain)
    if props == "shelf":
        A.shelf(ctx, 30, 330, 200)
        A.jar(ctx, 80, 330, 56, 64, lid="pink")
        A.medicine_bottle(ctx, 150, 330, 44, 96, "blue")
        A.medicine_bottle(ctx, 200, 330, 30, 64, "green")
    # right of the settings button (84x90 at pixel (54, 212)), on 3:4 and 9:16 alike
    elif props == "clock":
        A.wall_clock(ctx, 184, 200, 50, rim="orange")
    elif props == "sign":
        A.first_aid_sign(ctx, 176, 214, 94)
    A.potted_plant(ctx, 690, 900, 0.9, pot="orange", seed=seed)


def wall_frame(ctx, x, y, w, h, colour="wood", angle=0.0):
    """Picture frame on the wall; returns with the inside clipped and the
    origin at its top left corner: draw the picture, then ctx.restore()."""
    ctx.save()
    ctx.translate(x + w / 2, y + h / 2)
    ctx.rotate(angle)
    ctx.translate(-w / 2, -h / 2)
    A.shape_fill(ctx, lambda c: A.rounded_rect(c, 0, 0, w, h, 10), A.vgrad(0, h, A.lighten(colour, 0.3), colour),
                 shadow=True)
    A.rounded_rect(ctx, 10, 10, w - 20, h - 20, 6)
    A.fill_stroke(ctx, "paper", width=3)
    A.rounded_rect(ctx, 10, 10, w - 20, h - 20, 6)
    ctx.clip()
    ctx.translate(10, 10)


def tiles(ctx, w, y0, y1, colour="white", grout="pink_light", size=48):
    """Bathroom tiles over a band of the wall."""
    ctx.save()
    ctx.rectangle(0, y0, w, y1 - y0)
    ctx.clip()
    ctx.rectangle(0, y0, w, y1 - y0)
    A.set_paint(ctx, grout)
    ctx.fill()
    for j, y in enumerate(range(int(y0), int(y1), size)):
        for i, x in enumerate(range(-size // 2 * (j % 2), w + size, size)):
            A.rounded_rect(ctx, x + 2, y + 2, size - 4, size - 4, 6)
            ctx.set_source(A.vgrad(y, y + size, A.lighten(colour, 0.4), colour))
            ctx.fill()
    ctx.restore()


def snowflake(ctx, cx, cy, r, colour="white", a=0.8):
    for k in range(3):
        ang = k * math.pi / 3
        ctx.new_path()
        ctx.move_to(cx - math.cos(ang) * r, cy - math.sin(ang) * r)
        ctx.line_to(cx + math.cos(ang) * r, cy + math.sin(ang) * r)
        A.stroke(ctx, A.alpha(colour, a), max(2.0, r * 0.18))
    A.circle(ctx, cx, cy, r * 0.2)
    A.set_paint(ctx, A.alpha(colour, a))
    ctx.fill()


def blurred(draw, w, h, radius, scale=1.0, centre=None):
    """Run another background recipe, zoom it by scale about its pixel
    centre (moved to centre) and blur it: the room seen through a lens."""
    from PIL import ImageFilter, Image
    src, sc = A.canvas(w, h)
    draw(sc, w, h)
    img = Image.fromarray(A.surface_to_rgba(src), "RGBA")
    img = img.filter(ImageFilter.GaussianBlur(radius))
    out = A.rgba_to_surface(__import__("numpy").asarray(img))

    def paint(ctx):
        ctx.save()
        cx, cy = centre or (w / 2, h / 2)
        ctx.translate(cx, cy)
        ctx.scale(scale, scale)
        ctx.translate(-w / 2, -h / 2)
        ctx.set_source_surface(out, 0, 0)
        ctx.paint()
        ctx.restore()
    return paint


# --------------------------------------------------------------- pieces ---


def grime(ctx, cx, cy, rx, ry, colour="brown", seed=1, n=14, a=0.85, size=(0.18, 0.34)):
    """Patchy dirt: overlapping soft blobs with darker specks."""
    rnd = random.Random(seed)
    c = A.col(colour)
    for i in range(n):
        ang = rnd.uniform(0, 2 * math.pi)
        d = rnd.uniform(0, 0.72)
        x = cx + math.cos(ang) * rx * d
        y = cy + math.sin(ang) * ry * d
        r = min(rx, ry) * rnd.uniform(*size)
        A.blob(ctx, x, y, r, n=8, wobble=0.25, seed=seed * 31 + i)
        ctx.set_source(A.rad(x, y, r * 1.1, [(0, A.alpha(c, a)), (0.7, A.alpha(c, a * 0.8)), (1, A.alpha(c, 0.0))]))
        ctx.fill()
    for i in range(n * 2):
        ang = rnd.uniform(0, 2 * math.pi)
        d = rnd.uniform(0, 0.8)
        A.circle(ctx, cx + math.cos(ang) * rx * d, cy + math.sin(ang) * ry * d, rnd.uniform(1.5, 4.0))
        ctx.set_source_rgba(*A.alpha(A.darken(c, 0.35), 0.8))
        ctx.fill()


def sore(ctx, cx, cy, rx, ry, seed=1, colour="red"):
    """Red, swollen sore skin with a darker centre."""
    c = A.col(colour)
    A.blob(ctx, cx, cy, rx, n=10, wobble=0.12, seed=seed, ry=ry)
    ctx.set_source(A.rad(cx, cy, max(rx, ry), [(0, A.alpha(A.darken(c, 0.15), 0.85)), (0.6, A.alpha(c, 0.55)),
                                                 (1, A.alpha(c, 0.0))]))
    ctx.fill()
    A.blob(ctx, cx, cy, rx * 0.45, n=8, wobble=0.2, seed=seed + 7, ry=ry * 0.45)
    A.fill_stroke(ctx, A.rad(cx, cy, rx * 0.5, [(0, "blood"), (1, A.alpha("red", 0.7))]),
                  outline=A.alpha("blood_dark", 0.5), width=2)


def pimple(ctx, cx, cy, r, seed=1, head="yellow_light"):
    """Swollen red bump with a yellowish head and a glint."""
    A.ellipse(ctx, cx, cy + r * 0.1, r * 1.28, r * 1.1)
    ctx.set_source(A.rad(cx, cy + r * 0.1, r * 1.28, [(0, A.alpha("red", 0.65)), (0.6, A.alpha("skin_blush", 0.35)),
                                                     (1, A.alpha("skin_blush", 0.0))]))
    ctx.fill()

    def dome(c):
        c.new_sub_path()
        c.move_to(cx - r * 1.0, cy + r * 0.5)
        c.curve_to(cx - r * 1.05, cy - r * 1.15, cx + r * 1.05, cy - r * 1.15, cx + r * 1.0, cy + r * 0.5)
        c.curve_to(cx + r * 0.5, cy + r * 0.72, cx - r * 0.5, cy + r * 0.72, cx - r * 1.0, cy + r * 0.5)
        c.close_path()
    A.shape_fill(ctx, dome, A.rad(cx - r * 0.25, cy - r * 0.3, r * 1.3, [(0, "pink_light"), (0.45, "red_light"),
                                                                          (1, "red")]),
                 outline="blood_dark", width=A.OUTLINE_W * 0.6, shadow=True, shadow_kw=dict(dy=2, blur=2, alpha_=0.2))
    A.ellipse(ctx, cx + r * 0.04, cy - r * 0.28, r * 0.36, r * 0.3)
    A.fill_stroke(ctx, A.rad(cx - r * 0.05, cy - r * 0.36, r * 0.38, [(0, "white"), (0.5, head), (1, "yellow")]),
                  outline="yellow_dark", width=1.5)
    A.shine(ctx, cx - r * 0.52, cy - r * 0.2, r * 0.24, r * 0.13, -0.7, 0.8)
    del seed


def cream_dab(ctx, cx, cy, r, colour="white", seed=1, swirl=True):
    """Soft-serve blob of cream with a curl on top."""
    tint = A.mix(colour, "sky_light", 0.25)
    A.shape_fill(ctx, lambda c: A.blob(c, cx, cy + r * 0.1, r, n=9, wobble=0.12, seed=seed, ry=r * 0.78),
                 A.rad(cx - r * 0.3, cy - r * 0.3, r * 1.3, [(0, "white"), (0.7, colour), (1, tint)]),
                 width=A.OUTLINE_W * 0.7, shadow=True, shadow_kw=dict(dy=3, blur=3, alpha_=0.22))
    if swirl:
        ctx.new_path()
        ctx.arc(cx, cy - r * 0.05, r * 0.45, math.pi * 1.1, math.pi * 2.1)
        A.stroke(ctx, A.alpha(A.darken(tint, 0.12), 0.9), max(2.0, r * 0.09))
        A.shine(ctx, cx - r * 0.4, cy - r * 0.3, r * 0.34, r * 0.16, -0.5, 0.9)


def water_drop(ctx, cx, cy, s, seed=1):
    """Blue drop with a glint; (cx, cy) its centre."""
    def drop(c):
        c.new_sub_path()
        c.move_to(cx, cy - s * 0.62)
        c.curve_to(cx + s * 0.18, cy - s * 0.3, cx + s * 0.45, cy - s * 0.02, cx + s * 0.45, cy + s * 0.2)
        c.curve_to(cx + s * 0.45, cy + s * 0.48, cx + s * 0.24, cy + s * 0.62, cx, cy + s * 0.62)
        c.curve_to(cx - s * 0.24, cy + s * 0.62, cx - s * 0.45, cy + s * 0.48, cx - s * 0.45, cy + s * 0.2)
        c.curve_to(cx - s * 0.45, cy - s * 0.02, cx - s * 0.18, cy - s * 0.3, cx, cy - s * 0.62)
        c.close_path()
    A.shape_fill(ctx, drop, A.rad(cx - s * 0.15, cy, s * 0.7, [(0, A.alpha("sky_light", 0.95)), (0.6, "blue_light"),
                                                              (1, "blue")]),
                 outline="blue_dark", width=A.OUTLINE_W * 0.7, shadow=True, shadow_kw=dict(dy=2, blur=2, alpha_=0.2))
    A.shine(ctx, cx - s * 0.18, cy + s * 0.1, s * 0.14, s * 0.3, 0.3, 0.85)
    A.circle(ctx, cx + s * 0.18, cy + s * 0.38, s * 0.05)
    ctx.set_source_rgba(1, 1, 1, 0.8)
    ctx.fill()


def scratch_lines(ctx, cx, cy, L, n=3, angle=-0.5, seed=1, colour="blood", width=6.0):
    """A few parallel red scratch strokes."""
    rnd = random.Random(seed)
    ca, sa = math.cos(angle), math.sin(angle)
    for i in range(n):
        off = (i - (n - 1) / 2.0) * width * 2.6
        ll = L * rnd.uniform(0.7, 1.0)
        x0, y0 = cx - ca * ll / 2 - sa * off, cy - sa * ll / 2 + ca * off
        x1, y1 = cx + ca * ll / 2 - sa * off, cy + sa * ll / 2 + ca * off
        mx, my = (x0 + x1) / 2 + sa * rnd.uniform(-4, 4), (y0 + y1) / 2 - ca * rnd.uniform(-4, 4)
        for wdt, colr in ((width + 5, A.alpha("red", 0.35)), (width, colour), (width * 0.35, A.alpha("red_light", 0.9))):
            ctx.new_path()
            ctx.move_to(x0, y0)
            ctx.curve_to(mx, my, mx, my, x1, y1)
            A.stroke(ctx, colr, wdt)


def steel_grad(x0, y0, x1, y1):
    return A.lin(x0, y0, x1, y1, [(0, "steel_light"), (0.45, "steel"), (0.55, "steel_dark"), (1, "steel")])


def rotated(ctx, cx, cy, angle):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)


# A straight tool is drawn along its own axis: tip at local (0, 0) and the
# body running towards +y (down), then rotated so the tip points where the
# layout puts the tool's working end.


def aim(ctx, tip, tail):
    """Transform so local (0,0) is tip and +y runs towards tail; returns the length."""
    (tx, ty), (bx, by) = tip, tail
    a = math.atan2(by - ty, bx - tx) - math.pi / 2
    ctx.save()
    ctx.translate(tx, ty)
    ctx.rotate(a)
    return math.hypot(bx - tx, by - ty)


def cream_tube_up(ctx, tip, tail, colour="teal", squeezed=False):
    """Cream tube with the nozzle at tip (image px) and the crimped end at tail."""
    L = aim(ctx, tip, tail)
    wd = L * 0.36
    c = A.col(colour)
    cap_h = L * 0.16

    def body(cx_):
        pinch = 0.82 if squeezed else 1.0
        cx_.new_sub_path()
        cx_.move_to(-wd * 0.22, cap_h)
        cx_.curve_to(-wd * 0.5 * pinch, cap_h + L * 0.06, -wd * 0.5 * pinch, cap_h + L * 0.1, -wd * 0.5 * pinch,
                     cap_h + L * 0.16)
        cx_.line_to(-wd * 0.56, L - L * 0.06)
        cx_.line_to(wd * 0.56, L - L * 0.06)
        cx_.line_to(wd * 0.5 * pinch, cap_h + L * 0.16)
        cx_.curve_to(wd * 0.5 * pinch, cap_h + L * 0.1, wd * 0.5 * pinch, cap_h + L * 0.06, wd * 0.22, cap_h)
        cx_.close_path()
    A.soft_shadow(ctx, body, dy=4, blur=4, alpha_=0.25)
    # nozzle
    ctx.new_path()
    A.rounded_rect(ctx, -wd * 0.14, 2, wd * 0.28, cap_h, 4)
    A.fill_stroke(ctx, A.lin(-wd * 0.14, 0, wd * 0.14, 0, [(0, "grey_light"), (0.5, "white"), (1, "grey")]))
    ctx.new_path()
    body(ctx)
    A.fill_stroke(ctx, A.lin(-wd * 0.56, 0, wd * 0.56, 0, [(0, A.darken(c, 0.12)), (0.35, A.lighten(c, 0.45)),
                                                          (1, c)]))
    # crimped end
    ctx.new_path()
    A.rounded_rect(ctx, -wd * 0.6, L - L * 0.09, wd * 1.2, L * 0.09, 3)
    A.fill_stroke(ctx, A.darken(c, 0.15))
    for k in range(5):
        ctx.new_path()
        xx = -wd * 0.45 + k * wd * 0.225
        ctx.move_to(xx, L - L * 0.085)
        ctx.line_to(xx, L - L * 0.01)
        A.stroke(ctx, A.alpha("outline", 0.5), 1.5)
    # label with a red cross
    ctx.new_path()
    A.rounded_rect(ctx, -wd * 0.34, L * 0.42, wd * 0.68, L * 0.3, 6)
    A.fill_stroke(ctx, "white", width=A.OUTLINE_W * 0.6)
    A.plus_path(ctx, 0, L * 0.57, wd * 0.4)
    A.set_paint(ctx, "red")
    ctx.fill()
    A.shine(ctx, -wd * 0.28, L * 0.38, wd * 0.1, L * 0.12, 0.0, 0.7)
    if squeezed:
        for k in (-1, 1):
            ctx.new_path()
            ctx.move_to(k * wd * 0.5, L * 0.34)
            ctx.line_to(k * wd * 0.3, L * 0.36)
            A.stroke(ctx, A.alpha("outline", 0.6), 2)
        # a curl of cream coming out of the nozzle
        ctx.new_path()
        A.blob(ctx, 0, -6, 10, n=7, wobble=0.15, seed=4, ry=9)
        A.fill_stroke(ctx, A.rad(-3, -9, 12, [(0, "white"), (1, "cream")]), width=A.OUTLINE_W * 0.6)
    ctx.restore()


def syringe(ctx, tip, tail, push=0.0):
    """Syringe, needle tip at tip, plunger at tail; push 0..1 empties it."""
    L = aim(ctx, tip, tail)
    needle = L * 0.24
    barrel0, barrel1 = needle + L * 0.05, L * 0.74
    bw = L * 0.2
    # needle
    ctx.new_path()
    ctx.move_to(0, 0)
    ctx.line_to(2.6, needle * 0.2)
    ctx.line_to(2.6, needle)
    ctx.line_to(-2.6, needle)
    ctx.line_to(-2.6, needle * 0.1)
    ctx.close_path()
    A.fill_stroke(ctx, steel_grad(-3, 0, 3, 0), width=2)
    # hub
    ctx.new_path()
    A.rounded_rect(ctx, -bw * 0.22, needle - 2, bw * 0.44, L * 0.06, 3)
    A.fill_stroke(ctx, A.vgrad(needle, needle + L * 0.06, "teal_light", "teal"))
    # barrel with liquid
    def barrel(c):
        A.rounded_rect(c, -bw / 2, barrel0, bw, barrel1 - barrel0, 6)
    A.soft_shadow(ctx, barrel, dy=3, blur=3, alpha_=0.22)
    ctx.new_path()
    barrel(ctx)
    A.fill_stroke(ctx, A.alpha("sky_light", 0.9))
    liquid_bottom = barrel1 - 8 - (barrel1 - barrel0 - 18) * push
    if liquid_bottom > barrel0 + 10:
        ctx.new_path()
        A.rounded_rect(ctx, -bw / 2 + 4, barrel0 + 4, bw - 8, liquid_bottom - barrel0 - 4, 4)
        A.set_paint(ctx, A.vgrad(barrel0, barrel1, "green_light", "green"))
        ctx.fill()
    for k in range(5):
        yy = barrel0 + (barrel1 - barrel0) * (0.15 + k * 0.17)
        ctx.new_path()
        ctx.move_to(-bw / 2, yy)
        ctx.line_to(-bw / 2 + bw * 0.3, yy)
        A.stroke(ctx, A.alpha("outline", 0.7), 2)
    # plunger: the rubber sits where the liquid ends, the rod keeps its length
    rubber = max(barrel0 + 10, liquid_bottom)
    ctx.new_path()
    A.rounded_rect(ctx, -bw * 0.42, rubber, bw * 0.84, 10, 3)
    A.fill_stroke(ctx, "grey_dark", width=2)
    rod_end = rubber + (L - 12) - (barrel1 - 8)
    ctx.new_path()
    A.rounded_rect(ctx, -bw * 0.12, rubber + 8, bw * 0.24, max(8, rod_end - rubber - 8), 3)
    A.fill_stroke(ctx, "white", width=2.5)
    # finger flange on the barrel and thumb rest
    ctx.new_path()
    A.rounded_rect(ctx, -bw * 0.95, barrel1 - 8, bw * 1.9, 12, 5)
    A.fill_stroke(ctx, A.vgrad(barrel1 - 8, barrel1 + 4, "white", "grey_light"))
    ctx.new_path()
    A.rounded_rect(ctx, -bw * 0.6, rod_end - 2, bw * 1.2, 12, 5)
    A.fill_stroke(ctx, A.vgrad(rod_end, rod_end + 12, "teal_light", "teal"))
    A.shine(ctx, -bw * 0.25, barrel0 + (barrel1 - barrel0) * 0.3, bw * 0.14, (barrel1 - barrel0) * 0.35, 0, 0.7)
    ctx.restore()


def spray_can(ctx, nozzle, base, colour="red", label="drop", pressed=False, mist=0):
    """Aerosol can; nozzle is the spout (image px), base the bottom centre."""
    L = aim(ctx, nozzle, base)
    wd = L * 0.42
    c = A.col(colour)
    head_h = L * 0.2
    # actuator cap with the spout at (0, 0) on its side
    capy = L * 0.06
    ctx.new_path()
    A.rounded_rect(ctx, -wd * 0.3, capy - (2 if pressed else 0), wd * 0.6, head_h, 7)
    A.fill_stroke(ctx, A.vgrad(capy, capy + head_h, "white", "grey_light"))
    ctx.new_path()
    A.rounded_rect(ctx, -6, 0, 12, capy + 10, 4)
    A.fill_stroke(ctx, "grey")

    def can(cx_):
        A.rounded_rect(cx_, -wd / 2, capy + head_h - 4, wd, L - capy - head_h + 4, wd * 0.2)
    A.soft_shadow(ctx, can, dy=4, blur=4, alpha_=0.25)
    ctx.new_path()
    A.rounded_rect(ctx, -wd * 0.36, capy + head_h - 10, wd * 0.72, 14, 5)
    A.fill_stroke(ctx, steel_grad(-wd * 0.36, 0, wd * 0.36, 0))
    ctx.new_path()
    can(ctx)
    A.fill_stroke(ctx, A.lin(-wd / 2, 0, wd / 2, 0, [(0, A.darken(c, 0.15)), (0.35, A.lighten(c, 0.4)), (1, c)]))
    ly = capy + head_h + (L - capy - head_h) * 0.22
    lh = (L - capy - head_h) * 0.5
    ctx.new_path()
    A.rounded_rect(ctx, -wd * 0.38, ly, wd * 0.76, lh, 8)
    A.fill_stroke(ctx, "white", width=A.OUTLINE_W * 0.6)
    if label == "drop":
        water_drop(ctx, 0, ly + lh * 0.5, lh * 0.6)
    elif label == "plus":
        A.plus_path(ctx, 0, ly + lh * 0.5, lh * 0.55)
        A.set_paint(ctx, "red")
        ctx.fill()
    elif label == "snow":
        for k in range(3):
            ctx.new_path()
            a = k * math.pi / 3
            ctx.move_to(math.cos(a) * lh * 0.3, ly + lh * 0.5 + math.sin(a) * lh * 0.3)
            ctx.line_to(-math.cos(a) * lh * 0.3, ly + lh * 0.5 - math.sin(a) * lh * 0.3)
            A.stroke(ctx, "blue", 4)
    A.shine(ctx, -wd * 0.26, capy + head_h + L * 0.1, wd * 0.12, L * 0.2, 0, 0.7)
    ctx.restore()
    if mist:
        rnd = random.Random(mist)
        nx, ny = nozzle
        (bx, by) = base
        a = math.atan2(ny - by, nx - bx)
        for i in range(7):
            d = 8 + i * 5
            x = nx + math.cos(a) * d + rnd.uniform(-5, 5)
            y = ny + math.sin(a) * d + rnd.uniform(-5, 5)
            A.circle(ctx, x, y, rnd.uniform(3, 7) * (1 + i * 0.08))
            ctx.set_source_rgba(*A.alpha("white", 0.85 - i * 0.08))
            ctx.fill()


def tweezers_pair(ctx, tip, grip, closed=False, band="teal"):
    A.tweezers(ctx, tip, grip, closed=closed, band=band)


def cotton_ball(ctx, cx, cy, r, tint="white", seed=3):
    A.shape_fill(ctx, lambda c: A.blob(c, cx, cy, r, n=10, wobble=0.14, seed=seed),
                 A.rad(cx - r * 0.3, cy - r * 0.3, r * 1.3, [(0, "white"), (1, A.mix(tint, "grey_light", 0.5))]),
                 width=A.OUTLINE_W * 0.75, shadow=True, shadow_kw=dict(dy=2, blur=2, alpha_=0.2))
    for k in range(3):
        ctx.new_path()
        ctx.arc(cx + (k - 1) * r * 0.35, cy + r * 0.1, r * 0.3, math.pi * 1.1, math.pi * 1.8)
        A.stroke(ctx, A.alpha("grey", 0.6), 2)


def insect(ctx, cx, cy, s, kind="bug", angle=0.0, seed=2):
    """kind 'bug' (ladybird-like beetle) or 'ant' (a three-part ant)."""
    if kind == "bug":
        ctx.save()
        A.bug(ctx, cx, cy, s, angle=angle, color="red", seed=seed)
        ctx.restore()
        return
    rotated(ctx, cx, cy, angle)
    for side in (-1, 1):
        for k in (-0.1, 0.12, 0.34):
            ctx.new_path()
            ctx.move_to(side * s * 0.08, k * s)
            ctx.curve_to(side * s * 0.3, k * s - s * 0.08, side * s * 0.42, k * s + s * 0.05, side * s * 0.5,
                         k * s + s * 0.18)
            A.stroke(ctx, "ink", max(2.0, s * 0.05))
        ctx.new_path()
        ctx.move_to(side * s * 0.06, -s * 0.46)
        ctx.curve_to(side * s * 0.2, -s * 0.62, side * s * 0.28, -s * 0.6, side * s * 0.32, -s * 0.7)
        A.stroke(ctx, "ink", max(2.0, s * 0.04))
    body = A.rad(-s * 0.05, -s * 0.05, s * 0.4, [(0, "brown_light"), (1, "brown_dark")])
    for (y, rx, ry) in ((s * 0.36, s * 0.2, s * 0.26), (s * 0.08, s * 0.12, s * 0.13), (-s * 0.3, s * 0.16, s * 0.15)):
        A.ellipse(ctx, 0, y, rx, ry)
        A.fill_stroke(ctx, body, width=A.OUTLINE_W * 0.7)
    for side in (-1, 1):
        A.circle(ctx, side * s * 0.07, -s * 0.34, s * 0.05)
        A.fill_stroke(ctx, "white", width=1.5)
        A.circle(ctx, side * s * 0.07, -s * 0.335, s * 0.025)
        A.set_paint(ctx, "ink")
        ctx.fill()
    A.shine(ctx, -s * 0.06, s * 0.28, s * 0.08, s * 0.12, 0.2, 0.6)
    ctx.restore()


def ribbon_text(ctx, s, cx, cy, size, colour="teal", max_w=None):
    return A.text(ctx, s, cx, cy, size, "white", outline=A.darken(colour, 0.35), max_w=max_w)
