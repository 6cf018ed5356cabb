"""Images every treatment level shares: heads-up buttons, hand pointer,
ticks, close button, the level-complete frame, the desk, the hit marker."""

import math

import artlib as A
from artlib import Entry

HUD_W, HUD_H = 84, 90


def _hud(color, glyph):
    def draw(ctx, w, h):
        x, y, fw, fh = A.glossy_rect_button(ctx, 4, 3, w - 8, h - 9, color, r=24, depth=8)
        glyph(ctx, x + fw / 2, y + fh / 2 + 1, fh * 0.56)
    return draw


def _gear(ctx, cx, cy, s):
    A.icon_fill(ctx, lambda c: A.gear_path(c, cx, cy, s))


def _home(ctx, cx, cy, s):
    A.icon_fill(ctx, lambda c: A.home_path(c, cx, cy, s))
    A.rounded_rect(ctx, cx + s * 0.16, cy - s * 0.44, s * 0.13, s * 0.25, 2)
    A.set_paint(ctx, "white")
    ctx.fill()


def _note(ctx, cx, cy, s):
    A.icon_fill(ctx, lambda c: A.note_path(c, cx + s * 0.05, cy, s))


def _note_off(ctx, cx, cy, s):
    _note(ctx, cx, cy, s)
    ctx.new_path()
    ctx.move_to(cx - s * 0.5, cy - s * 0.5)
    ctx.line_to(cx + s * 0.5, cy + s * 0.5)
    A.stroke(ctx, "outline", s * 0.2)
    ctx.new_path()
    ctx.move_to(cx - s * 0.5, cy - s * 0.5)
    ctx.line_to(cx + s * 0.5, cy + s * 0.5)
    A.stroke(ctx, "red", s * 0.12)


def _refresh(ctx, cx, cy, s):
    A.icon_fill(ctx, lambda c: A.refresh_path(c, cx, cy, s))


def left_hand(ctx, w, h):
    # fingertip at the bottom centre: the hand hovers above a desk tool
    A.pointing_hand(ctx, w / 2 + 5, h - 6, s=(h - 12) / 122.0, angle=0.0, sleeve="blue")


def right_btn(ctx, w, h):
    s = w * 0.92
    cx, cy = w / 2, h / 2
    A.shape_fill(ctx, lambda c: A.check_path(c, cx, cy, s), A.vgrad(0, h, "green_light", "green_dark"),
                 shadow=True, shadow_kw=dict(dy=3, blur=3, alpha_=0.3))
    A.shine(ctx, cx + s * 0.18, cy - s * 0.2, s * 0.12, s * 0.06, -0.9, 0.7)


def popup_close(ctx, w, h):
    cx, cy, r = A.glossy_round_button(ctx, w / 2, h / 2 - 1, w / 2 - 5, "red", depth=6)
    A.icon_fill(ctx, lambda c: A.cross_path(c, cx, cy, r * 1.0, 0.27))


def dott_sprite(ctx, w, h):
    A.circle(ctx, w / 2, h / 2, w / 2 - 0.5)
    A.set_paint(ctx, "red")
    ctx.fill()


LC_W, LC_H = 560, 470
LC_BTN_Y = LC_H / 2 + 102       # the button sits 102 design units below the frame centre


def lc_frame(ctx, w, h):
    A.panel(ctx, 10, 44, w - 20, h - 56, r=40, face="cream", rim="teal", rim_w=16)
    # ribbon with the title
    rw, ry = w - 60, 18
    for side in (-1, 1):
        x0 = w / 2 + side * (rw / 2 - 6)
        ctx.new_path()
        ctx.move_to(x0, ry + 18)
        ctx.line_to(x0 + side * 44, ry + 18)
        ctx.line_to(x0 + side * 30, ry + 46)
        ctx.line_to(x0 + side * 44, ry + 74)
        ctx.line_to(x0, ry + 74)
        ctx.close_path()
        A.fill_stroke(ctx, A.darken("red", 0.15))
    A.shape_fill(ctx, lambda c: A.rounded_rect(c, w / 2 - rw / 2 + 10, ry, rw - 20, 66, 16),
                 A.vgrad(ry, ry + 66, "red_light", "red"), shadow=True)
    A.gloss(ctx, lambda c: A.rounded_rect(c, w / 2 - rw / 2 + 10, ry, rw - 20, 66, 16),
            w / 2 - rw / 2 + 10, ry, rw - 20, 66, 0.4)
    A.text(ctx, "Well Done!", w / 2, ry + 33, 44, "white", max_w=rw - 80)
    # three stars, the middle one raised
    for i, (dx, dy, r) in enumerate(((-120, 150, 46), (0, 128, 60), (120, 150, 46))):
        A.star_badge(ctx, w / 2 + dx, dy + 16, r)
    A.text(ctx, "The foot is all better!", w / 2, 252, 30, "teal_dark", outline="white", outline_w=4,
           max_w=w - 110, shadow=False)
    # soft well under the button
    A.rounded_rect(ctx, w / 2 - 140, LC_BTN_Y - 52, 280, 104, 36)
    ctx.set_source_rgba(*A.alpha("teal", 0.18))
    ctx.fill()
    for (sx, sy, s) in ((60, 96, 10), (w - 62, 100, 12), (48, 300, 8), (w - 52, 290, 9)):
        A.sparkle(ctx, sx, sy, s * 1.6, "yellow", 1.0)


def lc_lvl_btn(ctx, w, h):
    x, y, fw, fh = A.glossy_rect_button(ctx, 4, 3, w - 8, h - 8, "green", r=30, depth=8)
    A.text(ctx, "Continue", x + fw / 2 - 18, y + fh / 2, 38, "white", outline_w=4.5, max_w=fw - 80)
    # play triangle
    cx, cy = x + fw - 36, y + fh / 2
    A.icon_fill(ctx, lambda c: _tri(c, cx, cy, 16))


def _tri(c, cx, cy, r):
    c.new_sub_path()
    c.move_to(cx + r, cy)
    c.line_to(cx - r * 0.6, cy - r)
    c.line_to(cx - r * 0.6, cy + r)
    c.close_path()


DESK_W, DESK_H = 768, 212


def desk_pnl(ctx, w, h):
    """Wooden tool tray along the bottom; five slots at the desk icons' x."""
    top = 14
    A.soft_shadow(ctx, lambda c: A.rounded_rect(c, -20, top, w + 40, h, 26), dy=-4, blur=8, alpha_=0.3)
    A.rounded_rect(ctx, -20, top, w + 40, h, 26)
    A.fill_stroke(ctx, A.vgrad(top, h, "wood_light", "wood_dark"))
    # wood grain
    for i, yy in enumerate((60, 96, 140, 176)):
        ctx.new_path()
        A.smooth_open(ctx, [(0, yy), (200, yy + 6 - i * 2), (420, yy - 4), (768, yy + 5)])
        A.stroke(ctx, A.alpha("wood_dark", 0.35), 2.5)
    # rim highlight
    A.rounded_rect(ctx, 10, top + 6, w - 20, 8, 4)
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.fill()
    # inset tray where the tools lie
    def tray(c):
        A.rounded_rect(c, 12, 40, w - 24, h - 50, 24)
    A.rounded_rect(ctx, 12, 40, w - 24, h - 50, 24)
    A.fill_stroke(ctx, A.vgrad(40, h, "cream", A.mix("cream", "wood_light", 0.5)), width=A.OUTLINE_W * 0.8)
    A.inner_shade(ctx, tray, A.alpha("shadow", 0.3), 8, dy=8)
    # soft round slot under each tool (desk icon x: 65, 211, 348, 517, 686)
    for x in (65, 211, 348, 517, 686):
        A.ellipse(ctx, x, 182, 54, 11)
        ctx.set_source(A.rad(x, 182, 54, [(0, A.alpha("wood_dark", 0.28)), (1, A.alpha("wood_dark", 0.0))]))
        ctx.fill()


ENTRIES = [
    Entry("setting.png", HUD_W, HUD_H, "heads-up settings button: blue candy tile with a gear",
          _hud("blue", _gear), fit="HUD at (54, 812), 100 apart: under 100 px tall"),
    Entry("home.png", HUD_W, HUD_H, "home button: orange candy tile with a house (HUD and level selection)",
          _hud("orange", _home), fit="HUD (54, 712); level selection (65, 830)"),
    Entry("music_on.png", HUD_W, HUD_H, "music button, on: green tile with a double note",
          _hud("green", _note), fit="HUD (54, 612)"),
    Entry("music_off.png", HUD_W, HUD_H, "music button, off: grey tile, note struck through",
          _hud("grey", _note_off), fit="HUD (54, 612)"),
    Entry("Refresh.png", HUD_W, HUD_H, "restart button: purple tile with a circular arrow",
          _hud("purple", _refresh), fit="HUD (54, 512)"),
    Entry("Left_Hand.png", 76, 112, "cartoon hand pointing down (fingertip at the bottom centre)",
          left_hand, fit="at (60..670, 250) over desk tools at y ~100: fingertip lands at y ~194, just above the icons"),
    Entry("right_btn.png", 70, 70, "green tick", right_btn,
          fit="ticks at (484, 772/633/493/354/213) land on the tool list's tick boxes"),
    Entry("popup_close.png", 76, 76, "red round close button with a white X", popup_close,
          fit="on the tool list's top-right corner (618, 865) and the chooser's (640, 265)"),
    Entry("LC_Frame.png", LC_W, LC_H, "level-complete frame: teal card, 'Well Done!' ribbon, three stars",
          lc_frame, fit="shown at (384, 512); its button well is 102 below the centre, where LC_lvl_btn.png lands"),
    Entry("LC_lvl_btn.png", 250, 96, "green candy button 'Continue' with a play arrow", lc_lvl_btn,
          fit="at (384, 410) inside LC_Frame.png"),
    Entry("desk_pnl.png", DESK_W, DESK_H, "wooden tool tray along the bottom with five slots", desk_pnl,
          fit="at (384, 105.67): spans y 0..212; slots under the desk icons at x 65, 211, 348, 517, 686"),
    Entry("dott_sprite.png", 10, 10, "small red dot: every invisible hit marker", dott_sprite,
          fit="10x10 design units at the finger; the germ remover's is scaled 3x (30x30)"),
]

FIT_NOTES = """Shared level images: heads-up buttons 84x90 (100 design units apart at
x 54); the hand's fingertip is its bottom centre, so at y 250 it points at
y ~194, the top of the desk icons; the tool list ticks are 70x70, the close
button 76x76 sits on panel corners; LC_lvl_btn.png is drawn to land in the
well of LC_Frame.png 102 units below its centre; dott_sprite.png is 10x10."""
