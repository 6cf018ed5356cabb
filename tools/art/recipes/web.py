"""Art of the browser page: the installed app's icons, the title's happy
foot with its bandaged toe, as the window's icon shows it."""

import artlib as A
from artlib import Entry

FRAME = 128  # the mascot is drawn in the window icon's 128 px frame, then scaled


def _mascot(ctx):
    s = 0.165
    hx, hy = FRAME / 2 + 4, FRAME - 20
    A.foot_sole(ctx, hx, hy, s, "skin", shadow=False)
    big = A.FOOT_SOLE_TOES[0]
    A.adhesive_bandage(ctx, hx + big[0] * s, hy - big[1] * s, 26, 11, -0.6, design=1, shadow=False)
    ex, ey = hx - 4, hy - 300 * s
    for side in (-1, 1):
        A.ellipse(ctx, ex + side * 11, ey, 6.5, 8.5)
        A.fill_stroke(ctx, "white", width=2)
        A.circle(ctx, ex + side * 11 + 1, ey + 1.5, 4)
        A.set_paint(ctx, "ink")
        ctx.fill()
    ctx.new_path()
    ctx.move_to(ex - 9, ey + 13)
    ctx.curve_to(ex - 5, ey + 24, ex + 5, ey + 24, ex + 9, ey + 13)
    ctx.close_path()
    A.fill_stroke(ctx, "red_dark", width=2)


def icon(ctx, w, h):
    """On a rounded teal tile with room for the shadow, as launchers show
    an icon they do not mask."""
    ctx.scale(w / FRAME, h / FRAME)

    def tile(c):
        A.rounded_rect(c, 6, 6, FRAME - 12, FRAME - 12, 34)
    A.shape_fill(ctx, tile, A.vgrad(6, FRAME - 6, "teal_light", "teal"), shadow=True)
    A.gloss(ctx, tile, 6, 6, FRAME - 12, FRAME - 12, 0.4)
    _mascot(ctx)


# A launcher may cut a maskable icon to a circle of 40 % of its size around
# the centre: the teal goes to every edge and the mascot stays inside that.
MASK_K = 0.85


def maskable(ctx, w, h):
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(A.vgrad(0, h, "teal_light", "teal"))
    ctx.fill()
    ctx.translate(w * (1 - MASK_K) / 2, h * (1 - MASK_K) / 2)
    ctx.scale(MASK_K * w / FRAME, MASK_K * h / FRAME)
    _mascot(ctx)


ENTRIES = [
    Entry("web_icon_192.png", 192, 192, "the installed page's icon: the happy foot on a teal tile", icon,
          fit="the web app manifest's 192 px icon"),
    Entry("web_icon_512.png", 512, 512, "the installed page's icon, large", icon,
          fit="the web app manifest's 512 px icon and splash screen"),
    Entry("web_icon_maskable.png", 512, 512, "the installed page's maskable icon: teal to the edges", maskable,
          fit="the manifest's maskable icon: the foot inside the central circle of 40 % radius"),
]

FIT_NOTES = """Web art: the page's app icons, not drawn in the game; 192 and 512 px square, the
maskable one with its mascot inside the safe circle."""
