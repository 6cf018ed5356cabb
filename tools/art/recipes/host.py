"""Art of the desktop host: the placard of a level that is not playable yet,
the stand-in for the full-screen advertisement and the window's icon."""

import math

import artlib as A
from artlib import Entry


def ad_placard(ctx, w, h):
    def card(c):
        A.rounded_rect(c, 10, 10, w - 20, h - 24, 44)
    A.shape_fill(ctx, card, A.vgrad(10, h, "purple_light", "blue_light"), shadow=True)
    # sunburst behind the title
    cx, cy = w / 2, h * 0.36
    ctx.save()
    card(ctx)
    ctx.clip()
    for k in range(16):
        a0 = k * math.pi / 8
        ctx.new_path()
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, w, a0, a0 + math.pi / 16)
        ctx.close_path()
        ctx.set_source_rgba(1, 1, 1, 0.18)
        ctx.fill()
    ctx.restore()
    A.glossy_rect_button(ctx, w / 2 - 210, 60, 420, 96, "pink", r=40, depth=8)
    A.text(ctx, "Advertisement", w / 2, 104, 50, "white", max_w=370)
    A.star_badge(ctx, cx, cy + 30, 110, "yellow")
    A.text(ctx, "AD", cx, cy + 40, 64, "white", outline="orange_dark")
    A.text(ctx, "Your ad could be here!", w / 2, h * 0.62, 34, "purple_dark", outline="white", outline_w=4,
           max_w=w - 80, shadow=False)
    x, y, fw, fh = A.glossy_rect_button(ctx, w / 2 - 180, h * 0.72, 360, 100, "green", r=40, depth=8)
    A.text(ctx, "Tap to continue", x + fw / 2, y + fh / 2, 36, "white", max_w=fw - 40)
    A.text(ctx, "a stand-in for the real ad", w / 2, h - 46, 22, "ink", outline=None, shadow=False)
    for (sx, sy, s) in ((60, 200, 14), (w - 70, 220, 18), (80, h * 0.55, 10), (w - 80, h * 0.6, 12)):
        A.sparkle(ctx, sx, sy, s * 1.5, "white")


def icon(ctx, w, h):
    """The window's icon: the title's happy foot with its bandaged toe on a
    teal tile, readable at 32 px."""
    def tile(c):
        A.rounded_rect(c, 6, 6, w - 12, h - 12, 34)
    A.shape_fill(ctx, tile, A.vgrad(6, h - 6, "teal_light", "teal"), shadow=True)
    A.gloss(ctx, tile, 6, 6, w - 12, h - 12, 0.4)
    A.icon_mascot(ctx)


ENTRIES = [
    Entry("host_ad_placard.png", 600, 800, "placeholder full-window advertisement: 'Advertisement' / 'Tap to continue'",
          ad_placard, fit="fills most of the 768x1024 window in the desktop's stand-in interstitial"),
    Entry("host_icon.png", 128, 128, "window icon: the happy foot with a bandaged toe on a teal tile", icon,
          fit="the desktop window's icon; the system scales it down"),
]

FIT_NOTES = """Host art: not part of the game's design; the placard sized for the desktop window, the icon
128 px square."""
