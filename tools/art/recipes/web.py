"""Art of the browser page: the installed app's icons, the title's happy
foot with its bandaged toe, as the window's icon shows it."""

import artlib as A
from artlib import Entry

FRAME = A.ICON_FRAME  # the mascot is drawn in the window icon's frame, then scaled


def icon(ctx, w, h):
    """On a rounded teal tile with room for the shadow, as launchers show
    an icon they do not mask."""
    ctx.scale(w / FRAME, h / FRAME)

    def tile(c):
        A.rounded_rect(c, 6, 6, FRAME - 12, FRAME - 12, 34)
    A.shape_fill(ctx, tile, A.vgrad(6, FRAME - 6, "teal_light", "teal"), shadow=True)
    A.gloss(ctx, tile, 6, 6, FRAME - 12, FRAME - 12, 0.4)
    A.icon_mascot(ctx)


# A launcher may cut a maskable icon to a circle of 40 % of its size around
# the centre: the teal goes to every edge and the mascot stays inside that.
MASK_K = 0.85


def maskable(ctx, w, h):
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(A.vgrad(0, h, "teal_light", "teal"))
    ctx.fill()
    ctx.translate(w * (1 - MASK_K) / 2, h * (1 - MASK_K) / 2)
    ctx.scale(MASK_K * w / FRAME, MASK_K * h / FRAME)
    A.icon_mascot(ctx)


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
