"""Shared drawing kit for the game's images.

Every image of the pack is drawn with these helpers so that the whole game
shares one palette, one outline weight, one shadow and one font. Coordinates
are image pixels with y pointing down (cairo's convention); the game places
images by their centre, so recipes usually think in offsets from (w/2, h/2).

Nothing here may depend on time, randomness without a fixed seed, or the
machine: the same recipe must give the same bytes on every run.
"""

import math
import random

import cairo
import numpy as np
from PIL import Image, ImageFilter

# ---------------------------------------------------------------- palette ---

def rgb(hexstr, a=1.0):
    """'#rrggbb' -> (r, g, b, a) floats."""
    h = hexstr.lstrip("#")
    return (int(h[0:2], 16) / 255.0, int(h[2:4], 16) / 255.0,
            int(h[4:6], 16) / 255.0, a)


# One palette for the whole game. Recipes pick from here instead of inventing
# colours, so levels drawn by different hands still look like one game.
P = {
    "outline": rgb("#5b3a2e"),       # warm dark brown, every outline
    "ink": rgb("#4a2f25"),           # text and fine details
    "white": rgb("#ffffff"),
    "cream": rgb("#fff7e8"),
    "paper": rgb("#fffdf7"),
    "shadow": rgb("#3b2418"),

    "skin": rgb("#f6c9a0"), "skin_light": rgb("#fddcbd"), "skin_dark": rgb("#e3a47c"),
    "skin_blush": rgb("#f29a8a"),
    "skin2": rgb("#d9a074"), "skin2_light": rgb("#e9b88f"), "skin2_dark": rgb("#bb7d53"),
    "nail": rgb("#fbe3dc"), "nail_dark": rgb("#e9b8ac"),

    "red": rgb("#ef4b4b"), "red_dark": rgb("#c22f3a"), "red_light": rgb("#ff8a80"),
    "blood": rgb("#d3263a"), "blood_dark": rgb("#8f1626"),
    "orange": rgb("#ff9a3c"), "orange_dark": rgb("#e06d16"),
    "yellow": rgb("#ffd54a"), "yellow_dark": rgb("#f0a81e"), "yellow_light": rgb("#fff0a8"),
    "green": rgb("#5cc44f"), "green_dark": rgb("#2f9a3e"), "green_light": rgb("#a7e58b"),
    "germ": rgb("#7fd03a"), "germ_dark": rgb("#3e9a1f"),
    "teal": rgb("#3cc6b8"), "teal_dark": rgb("#1f958c"), "teal_light": rgb("#a8ece2"),
    "blue": rgb("#3d9bf0"), "blue_dark": rgb("#1f6cc4"), "blue_light": rgb("#9fd4ff"),
    "sky": rgb("#bfe8ff"), "sky_light": rgb("#e8f7ff"),
    "purple": rgb("#9b6cf0"), "purple_dark": rgb("#6b43c4"), "purple_light": rgb("#cdb6ff"),
    "pink": rgb("#ff7fb0"), "pink_dark": rgb("#e04d88"), "pink_light": rgb("#ffc7dc"),
    "brown": rgb("#a8683e"), "brown_dark": rgb("#7a4526"), "brown_light": rgb("#d39a66"),
    "wood": rgb("#d9a066"), "wood_dark": rgb("#b57a43"), "wood_light": rgb("#f0c48e"),
    "grey": rgb("#aeb8c2"), "grey_dark": rgb("#74808c"), "grey_light": rgb("#e3e9ee"),
    "steel": rgb("#cfd8df"), "steel_dark": rgb("#8795a1"), "steel_light": rgb("#f4f8fb"),
    "wall": rgb("#dff3ee"), "wall_dark": rgb("#b9e2d9"), "floor": rgb("#e8c08f"),
    "floor_dark": rgb("#cf9f6a"), "hair_brown": rgb("#7b4a2a"), "hair_dark": rgb("#4b2e1e"),
    "hair_red": rgb("#c8602e"),
}

OUTLINE_W = 4.0          # the one outline weight of the game (px at design scale)
FONT = "Quicksand"       # rounded, bold; Comfortaa is the fallback face
FONT_ALT = "Comfortaa"
SHADOW = dict(dx=0, dy=6, blur=7, alpha=0.28)   # the one soft drop shadow


def col(c):
    """Accept a palette key, '#hex' or an (r,g,b[,a]) tuple."""
    if isinstance(c, str):
        return P[c] if c in P else rgb(c)
    if len(c) == 3:
        return (c[0], c[1], c[2], 1.0)
    return tuple(c)


def mix(a, b, t):
    a, b = col(a), col(b)
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def lighten(c, t=0.35):
    return mix(c, "white", t)


def darken(c, t=0.25):
    return mix(c, (0, 0, 0, col(c)[3]), t)


def alpha(c, a):
    c = col(c)
    return (c[0], c[1], c[2], a)


# ---------------------------------------------------------------- canvas ---

def canvas(w, h):
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    ctx = cairo.Context(surf)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    fo = cairo.FontOptions()
    fo.set_hint_style(cairo.HINT_STYLE_NONE)
    fo.set_hint_metrics(cairo.HINT_METRICS_OFF)
    fo.set_antialias(cairo.ANTIALIAS_GRAY)
    ctx.set_font_options(fo)
    return surf, ctx


def surface_to_rgba(surf):
    """Cairo premultiplied BGRA -> straight RGBA numpy array (h, w, 4) uint8."""
    surf.flush()
    w, h, stride = surf.get_width(), surf.get_height(), surf.get_stride()
    buf = np.frombuffer(surf.get_data(), dtype=np.uint8).reshape(h, stride)[:, :w * 4]
    bgra = buf.reshape(h, w, 4).astype(np.float32)
    a = bgra[:, :, 3:4]
    safe = np.where(a > 0, a, 1.0)
    rgb_ = np.where(a > 0, bgra[:, :, :3] * 255.0 / safe, 0.0)
    out = np.empty((h, w, 4), dtype=np.uint8)
    out[:, :, 0] = np.clip(rgb_[:, :, 2] + 0.5, 0, 255)
    out[:, :, 1] = np.clip(rgb_[:, :, 1] + 0.5, 0, 255)
    out[:, :, 2] = np.clip(rgb_[:, :, 0] + 0.5, 0, 255)
    out[:, :, 3] = bgra[:, :, 3].astype(np.uint8)
    return out


def rgba_to_surface(arr):
    """Straight RGBA uint8 (h, w, 4) -> new cairo ARGB32 surface."""
    h, w = arr.shape[:2]
    a = arr[:, :, 3:4].astype(np.float32) / 255.0
    pre = (arr[:, :, :3].astype(np.float32) * a + 0.5).astype(np.uint8)
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    stride = surf.get_stride()
    data = np.zeros((h, stride), dtype=np.uint8)
    px = data[:, :w * 4].reshape(h, w, 4)
    px[:, :, 0] = pre[:, :, 2]
    px[:, :, 1] = pre[:, :, 1]
    px[:, :, 2] = pre[:, :, 0]
    px[:, :, 3] = arr[:, :, 3]
    surf.get_data()[:] = data.tobytes()
    surf.mark_dirty()
    return surf


def alpha_mask(w, h, draw):
    """Run draw(ctx) on a scratch surface and return its alpha as float array."""
    s, c = canvas(w, h)
    c.set_source_rgba(0, 0, 0, 1)
    draw(c)
    s.flush()
    stride = s.get_stride()
    buf = np.frombuffer(s.get_data(), dtype=np.uint8).reshape(h, stride)[:, :w * 4]
    return buf.reshape(h, w, 4)[:, :, 3].astype(np.float32) / 255.0


def shape_mask(ctx, shape, dx=0, dy=0):
    """Alpha of shape(c) (builds a path; it is filled here) on a scratch
    surface of ctx's target size, under ctx's transform moved by (dx, dy)
    device pixels."""
    tgt = ctx.get_target()
    w, h = tgt.get_width(), tgt.get_height()
    m = ctx.get_matrix()

    def draw(c):
        c.set_matrix(cairo.Matrix(m.xx, m.yx, m.xy, m.yy, m.x0 + dx, m.y0 + dy))
        shape(c)
        c.fill()
    return alpha_mask(w, h, draw)


# Working ends of held tools (tips, bristles, nozzle, pad): recorded as masks while an image is
# drawn, so the game's hit markers can be checked against what the player sees.
_work_ends = None


def record_work_ends(on):
    """Start (True) or stop (False) recording; stopping returns the marks
    made since the start as (mask, covered) pairs."""
    global _work_ends
    marks, _work_ends = _work_ends, ([] if on else None)
    return [] if on else (marks or [])


class no_work_ends:
    """A recipe drawn small inside another (a list row, a hint) marks nothing."""

    def __enter__(self):
        global _work_ends
        self.saved, _work_ends = _work_ends, None

    def __exit__(self, *exc):
        global _work_ends
        _work_ends = self.saved


def work_end(ctx, shape, covered=True):
    """Mark shape(c), a path under ctx's transform, as the tool's working end:
    where the finished image covers it, or all of it with covered False (the
    gap between open tweezers' tips, a lens of glass one sees through)."""
    if _work_ends is not None:
        _work_ends.append((shape_mask(ctx, shape), covered))


def blur_array(a, radius):
    """Gaussian blur of a float (0..1) 2D array via PIL (deterministic)."""
    if radius <= 0:
        return a
    img = Image.fromarray(np.clip(a * 255.0 + 0.5, 0, 255).astype(np.uint8), "L")
    img = img.filter(ImageFilter.GaussianBlur(radius))
    return np.asarray(img, dtype=np.float32) / 255.0


def paint_mask(ctx, mask, color):
    """Paint a float alpha mask (same size as the target) in one colour."""
    h, w = mask.shape
    c = col(color)
    arr = np.zeros((h, w, 4), dtype=np.uint8)
    arr[:, :, 0] = int(c[0] * 255 + 0.5)
    arr[:, :, 1] = int(c[1] * 255 + 0.5)
    arr[:, :, 2] = int(c[2] * 255 + 0.5)
    arr[:, :, 3] = np.clip(mask * c[3] * 255.0 + 0.5, 0, 255).astype(np.uint8)
    src = rgba_to_surface(arr)
    ctx.save()
    ctx.identity_matrix()
    ctx.set_source_surface(src, 0, 0)
    ctx.paint()
    ctx.restore()


def soft_shadow(ctx, shape, dx=None, dy=None, blur=None, alpha_=None, color="shadow"):
    """Blurred drop shadow of shape(ctx) (a function that builds and fills a
    path) painted under whatever is drawn next. Uses the current transform."""
    dx = SHADOW["dx"] if dx is None else dx
    dy = SHADOW["dy"] if dy is None else dy
    blur = SHADOW["blur"] if blur is None else blur
    alpha_ = SHADOW["alpha"] if alpha_ is None else alpha_
    mask = blur_array(shape_mask(ctx, shape, dx, dy), blur)
    paint_mask(ctx, mask, alpha(color, alpha_))


def glow(ctx, shape, color, blur=10, strength=1.0):
    """Soft coloured halo around shape(ctx)."""
    mask = np.clip(blur_array(shape_mask(ctx, shape), blur) * strength, 0, 1)
    paint_mask(ctx, mask, color)


def save_png(surf, path):
    """Write straight-alpha RGBA PNG (no metadata, fixed settings)."""
    arr = surface_to_rgba(surf)
    Image.fromarray(arr, "RGBA").save(path, format="PNG", optimize=False, compress_level=9)


# ----------------------------------------------------------------- paths ---

def rounded_rect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry, angle=0.0):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    ctx.scale(rx, ry)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)


def smooth_closed(ctx, pts, tension=1.0):
    """Closed Catmull-Rom spline through pts, as cubic Beziers."""
    n = len(pts)
    ctx.new_sub_path()
    ctx.move_to(*pts[0])
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        t = tension / 6.0
        c1 = (p1[0] + (p2[0] - p0[0]) * t, p1[1] + (p2[1] - p0[1]) * t)
        c2 = (p2[0] - (p3[0] - p1[0]) * t, p2[1] - (p3[1] - p1[1]) * t)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    ctx.close_path()


def smooth_open(ctx, pts, tension=1.0):
    """Open Catmull-Rom spline through pts (for strokes: hair, creases...)."""
    n = len(pts)
    ctx.move_to(*pts[0])
    for i in range(n - 1):
        p0 = pts[max(i - 1, 0)]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[min(i + 2, n - 1)]
        t = tension / 6.0
        c1 = (p1[0] + (p2[0] - p0[0]) * t, p1[1] + (p2[1] - p0[1]) * t)
        c2 = (p2[0] - (p3[0] - p1[0]) * t, p2[1] - (p3[1] - p1[1]) * t)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])


def blob_points(cx, cy, r, n=9, wobble=0.18, seed=1, ry=None):
    """Points of an irregular round blob; the seed fixes its shape."""
    rnd = random.Random(seed)
    ry = r if ry is None else ry
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n + rnd.uniform(-0.15, 0.15)
        k = 1.0 + rnd.uniform(-wobble, wobble)
        pts.append((cx + math.cos(a) * r * k, cy + math.sin(a) * ry * k))
    return pts


def blob(ctx, cx, cy, r, n=9, wobble=0.18, seed=1, ry=None):
    smooth_closed(ctx, blob_points(cx, cy, r, n, wobble, seed, ry))


def star_path(ctx, cx, cy, r_out, r_in=None, points=5, angle=-math.pi / 2, round_=0.0):
    r_in = r_out * 0.5 if r_in is None else r_in
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = angle + math.pi * i / points
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    if round_ > 0:
        smooth_closed(ctx, pts, tension=round_)
    else:
        ctx.new_sub_path()
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        ctx.close_path()


def capsule(ctx, x0, y0, x1, y1, r):
    """Stadium shape between two centre points."""
    a = math.atan2(y1 - y0, x1 - x0)
    ctx.new_sub_path()
    ctx.arc(x1, y1, r, a - math.pi / 2, a + math.pi / 2)
    ctx.arc(x0, y0, r, a + math.pi / 2, a + 3 * math.pi / 2)
    ctx.close_path()


# ---------------------------------------------------------------- paints ---

def lin(x0, y0, x1, y1, stops):
    """Linear gradient; stops = [(offset, colour), ...]."""
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for off, c in stops:
        g.add_color_stop_rgba(off, *col(c))
    return g


def vgrad(y0, y1, top, bottom, mid=None):
    stops = [(0, top), (1, bottom)] if mid is None else [(0, top), (0.5, mid), (1, bottom)]
    return lin(0, y0, 0, y1, stops)


def rad(cx, cy, r, stops, fx=None, fy=None, r0=0.0):
    g = cairo.RadialGradient(cx if fx is None else fx, cy if fy is None else fy, r0, cx, cy, r)
    for off, c in stops:
        g.add_color_stop_rgba(off, *col(c))
    return g


def set_paint(ctx, paint):
    if isinstance(paint, cairo.Pattern):
        ctx.set_source(paint)
    else:
        ctx.set_source_rgba(*col(paint))


def fill_stroke(ctx, fill, outline="outline", width=None):
    """Fill the current path, then stroke it with the game's outline."""
    if fill is not None:
        set_paint(ctx, fill)
        if outline is None:
            ctx.fill()
            return
        ctx.fill_preserve()
    if outline is None:
        ctx.new_path()
        return
    set_paint(ctx, outline)
    ctx.set_line_width(OUTLINE_W if width is None else width)
    ctx.stroke()


def stroke(ctx, color="outline", width=None):
    set_paint(ctx, color)
    ctx.set_line_width(OUTLINE_W if width is None else width)
    ctx.stroke()


def outlined_curve(ctx, pts, color, width, outline_w):
    """Smooth open line through pts in color, with the outline round it
    (outline_w is the full width of the outline pass)."""
    for paint, w in (("outline", outline_w), (color, width)):
        ctx.new_path()
        smooth_open(ctx, pts)
        stroke(ctx, paint, w)


def shape_fill(ctx, shape, fill, outline="outline", width=None, shadow=False, shadow_kw=None):
    """shape(ctx) builds a path; draws optional soft shadow, fill and outline."""
    if shadow:
        soft_shadow(ctx, shape, **(shadow_kw or {}))
    ctx.new_path()
    shape(ctx)
    fill_stroke(ctx, fill, outline, width)


def gloss(ctx, shape, x, y, w, h, strength=0.55):
    """White highlight over the upper part of shape (clipped to it)."""
    ctx.save()
    ctx.new_path()
    shape(ctx)
    ctx.clip()
    ctx.new_path()
    ellipse(ctx, x + w * 0.5, y + h * 0.18, w * 0.62, h * 0.42)
    ctx.set_source(lin(0, y, 0, y + h * 0.6, [(0, alpha("white", strength)), (1, alpha("white", 0.0))]))
    ctx.fill()
    ctx.restore()


def shine(ctx, x, y, w, h, angle=-0.5, a=0.8):
    """A small white highlight stroke (the glint on glossy things)."""
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    ellipse(ctx, 0, 0, w / 2.0, h / 2.0)
    ctx.set_source_rgba(1, 1, 1, a)
    ctx.fill()
    ctx.restore()


def inner_shade(ctx, shape, color, blur, dx=0, dy=0, strength=1.0):
    """Soft shading inside shape from its edge (rim darkening/lighting)."""
    a_in = shape_mask(ctx, shape)
    a_sh = blur_array(shape_mask(ctx, shape, dx, dy), blur)
    mask = np.clip(a_in * (1.0 - a_sh) * strength, 0, 1)
    paint_mask(ctx, mask, color)


# ------------------------------------------------------------------ text ---

def _font(ctx, size, face=FONT):
    ctx.select_font_face(face, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(size)


def text_width(ctx, s, size, face=FONT):
    _font(ctx, size, face)
    return ctx.text_extents(s).x_advance


def fit_size(ctx, s, size, max_w, face=FONT):
    """Largest size <= size at which s fits in max_w."""
    w = text_width(ctx, s, size, face)
    return size if w <= max_w else size * max_w / w


def text(ctx, s, x, y, size, fill="white", outline="outline", outline_w=None,
         align="center", face=FONT, max_w=None, shadow=True, valign="middle"):
    """Bold rounded text with a thick outline. (x, y) is the anchor: align
    'left'/'center'/'right', valign 'middle' centres on the cap height."""
    if max_w:
        size = fit_size(ctx, s, size, max_w, face)
    _font(ctx, size, face)
    ext = ctx.text_extents(s)
    fe = ctx.font_extents()
    if align == "center":
        tx = x - ext.x_advance / 2.0
    elif align == "right":
        tx = x - ext.x_advance
    else:
        tx = x
    cap = size * 0.70
    ty = y + cap / 2.0 if valign == "middle" else y
    ow = max(3.0, size * 0.16) if outline_w is None else outline_w

    def path(c):
        _font(c, size, face)
        c.move_to(tx, ty)
        c.text_path(s)
    if shadow and outline is not None:
        def sh(c):
            path(c)
            c.set_line_width(ow * 2)
            c.stroke_preserve()
        soft_shadow(ctx, sh, dy=max(2, size * 0.07), blur=max(1.5, size * 0.06), alpha_=0.25)
    ctx.new_path()
    path(ctx)
    if outline is not None:
        set_paint(ctx, outline)
        ctx.set_line_width(ow * 2)
        ctx.stroke_preserve()
    set_paint(ctx, fill)
    ctx.fill()
    del fe
    return size


# ---------------------------------------------------------- ui elements ---

def panel(ctx, x, y, w, h, r=28, face="cream", rim="wood", shadow=True, rim_w=14):
    """Framed card: coloured rim, light face, soft shadow (pop-ups, lists)."""
    def outer(c):
        rounded_rect(c, x, y, w, h, r)
    if shadow:
        soft_shadow(ctx, outer, dy=8, blur=9, alpha_=0.32)
    ctx.new_path()
    outer(ctx)
    fill_stroke(ctx, vgrad(y, y + h, lighten(rim, 0.25), darken(rim, 0.12)))
    # face
    def inner(c):
        rounded_rect(c, x + rim_w, y + rim_w, w - 2 * rim_w, h - 2 * rim_w, max(4, r - rim_w * 0.6))
    ctx.new_path()
    inner(ctx)
    fill_stroke(ctx, vgrad(y, y + h, lighten(face, 0.4), face), width=OUTLINE_W * 0.6)
    inner_shade(ctx, inner, alpha("shadow", 0.18), 6, dy=5)
    # glint along the top of the rim
    ctx.new_path()
    rounded_rect(ctx, x + r * 0.6, y + 5, w - r * 1.2, max(4, rim_w * 0.35), rim_w * 0.2)
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.fill()


def glossy_rect_button(ctx, x, y, w, h, color, r=None, depth=7, shadow=True):
    """Candy button: darker base for depth, gradient face, white gloss."""
    r = h * 0.3 if r is None else r
    base = darken(color, 0.3)

    def face_path(c):
        rounded_rect(c, x, y, w, h - depth, r)

    def base_path(c):
        rounded_rect(c, x, y + depth, w, h - depth, r)
    if shadow:
        soft_shadow(ctx, base_path, dy=4, blur=4, alpha_=0.3)
    ctx.new_path()
    base_path(ctx)
    fill_stroke(ctx, base)
    ctx.new_path()
    face_path(ctx)
    fill_stroke(ctx, vgrad(y, y + h - depth, lighten(color, 0.3), color))
    gloss(ctx, face_path, x, y, w, h - depth, 0.6)
    shine(ctx, x + w * 0.2, y + (h - depth) * 0.22, w * 0.12, h * 0.1, -0.3, 0.85)
    return (x, y, w, h - depth)


def glossy_round_button(ctx, cx, cy, r, color, depth=6, shadow=True):
    """Round candy button; returns the face circle (cx, cy, r)."""
    base = darken(color, 0.3)
    if shadow:
        soft_shadow(ctx, lambda c: circle(c, cx, cy + depth * 0.5, r), dy=4, blur=4, alpha_=0.3)
    ctx.new_path()
    circle(ctx, cx, cy + depth * 0.5, r - depth * 0.5)
    fill_stroke(ctx, base)
    fy = cy - depth * 0.5
    fr = r - depth * 0.5
    ctx.new_path()
    circle(ctx, cx, fy, fr)
    fill_stroke(ctx, rad(cx, fy - fr * 0.3, fr * 1.3, [(0, lighten(color, 0.35)), (1, color)]))
    gloss(ctx, lambda c: circle(c, cx, fy, fr), cx - fr, fy - fr, fr * 2, fr * 2, 0.55)
    shine(ctx, cx - fr * 0.45, fy - fr * 0.5, fr * 0.35, fr * 0.2, -0.7, 0.85)
    return (cx, fy, fr)


def icon_fill(ctx, shape, color="white", outline=None):
    """White icon glyph with a soft dark edge, for buttons."""
    ctx.new_path()
    shape(ctx)
    c = col(outline) if outline else darken("outline", 0.0)
    set_paint(ctx, alpha(c, 0.55))
    ctx.set_line_width(OUTLINE_W * 1.2)
    ctx.stroke_preserve()
    set_paint(ctx, color)
    ctx.fill()


# icon glyph paths (centred at cx, cy, size s = overall height)

def gear_path(ctx, cx, cy, s, teeth=8):
    r_out, r_in, r_hole = s * 0.5, s * 0.38, s * 0.16
    ctx.new_sub_path()
    n = teeth * 4
    for i in range(n + 1):
        a = 2 * math.pi * i / n
        k = i % 4
        r = r_out if k in (1, 2) else r_in
        ctx.line_to(cx + math.cos(a) * r, cy + math.sin(a) * r)
    ctx.close_path()
    ctx.new_sub_path()
    ctx.arc_negative(cx, cy, r_hole, 2 * math.pi, 0)
    ctx.close_path()


def home_path(ctx, cx, cy, s):
    w = s * 0.9
    ctx.new_sub_path()
    ctx.move_to(cx, cy - s * 0.5)
    ctx.line_to(cx + w * 0.55, cy - s * 0.02)
    ctx.line_to(cx + w * 0.38, cy - s * 0.02)
    ctx.line_to(cx + w * 0.38, cy + s * 0.45)
    ctx.line_to(cx + w * 0.12, cy + s * 0.45)
    ctx.line_to(cx + w * 0.12, cy + s * 0.15)
    ctx.line_to(cx - w * 0.12, cy + s * 0.15)
    ctx.line_to(cx - w * 0.12, cy + s * 0.45)
    ctx.line_to(cx - w * 0.38, cy + s * 0.45)
    ctx.line_to(cx - w * 0.38, cy - s * 0.02)
    ctx.line_to(cx - w * 0.55, cy - s * 0.02)
    ctx.close_path()


def note_path(ctx, cx, cy, s):
    """Double music note."""
    x0, x1 = cx - s * 0.32, cx + s * 0.3
    top0, top1 = cy - s * 0.42, cy - s * 0.5
    ellipse(ctx, x0 - s * 0.1, cy + s * 0.3, s * 0.17, s * 0.13, -0.35)
    ellipse(ctx, x1 - s * 0.1, cy + s * 0.22, s * 0.17, s * 0.13, -0.35)
    t = s * 0.08
    ctx.new_sub_path()
    ctx.move_to(x0 + s * 0.04, cy + s * 0.3)
    ctx.line_to(x0 + s * 0.04, top0)
    ctx.line_to(x1 + s * 0.04, top1)
    ctx.line_to(x1 + s * 0.04, cy + s * 0.22)
    ctx.line_to(x1 + s * 0.04 - t, cy + s * 0.22)
    ctx.line_to(x1 + s * 0.04 - t, top1 + s * 0.2)
    ctx.line_to(x0 + s * 0.04 - 0 + t - t, top0 + s * 0.2)
    ctx.line_to(x0 + s * 0.04 - 0, top0 + s * 0.2)
    ctx.line_to(x0 + s * 0.04 - t + t, cy + s * 0.3)
    ctx.close_path()
    ctx.new_sub_path()
    ctx.rectangle(x0 + s * 0.04 - t, top0, t, cy + s * 0.3 - top0)


def refresh_path(ctx, cx, cy, s):
    """Circular arrow."""
    r_out, r_in = s * 0.46, s * 0.28
    a0, a1 = math.radians(-60), math.radians(230)
    ctx.new_sub_path()
    ctx.arc(cx, cy, r_out, a0, a1)
    ctx.arc_negative(cx, cy, r_in, a1, a0)
    ctx.close_path()
    # arrow head at a0
    rm = (r_out + r_in) / 2
    ax, ay = cx + math.cos(a0) * rm, cy + math.sin(a0) * rm
    tx, ty = -math.sin(a0), math.cos(a0)     # tangent (direction of increasing angle)
    nx, ny = math.cos(a0), math.sin(a0)
    hw = s * 0.24
    ctx.new_sub_path()
    ctx.move_to(ax + nx * hw, ay + ny * hw)
    ctx.line_to(ax - nx * hw, ay - ny * hw)
    ctx.line_to(ax - tx * s * 0.26, ay - ty * s * 0.26)
    ctx.close_path()


def check_path(ctx, cx, cy, s):
    """Tick mark as a fat polygon."""
    pts = [(-0.46, 0.02), (-0.26, -0.16), (-0.1, 0.02), (0.3, -0.42), (0.5, -0.24), (-0.1, 0.42)]
    ctx.new_sub_path()
    for i, (px, py) in enumerate(pts):
        (ctx.move_to if i == 0 else ctx.line_to)(cx + px * s, cy + py * s)
    ctx.close_path()


def cross_path(ctx, cx, cy, s, t=0.24):
    """Diagonal X."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(math.pi / 4)
    plus_path(ctx, 0, 0, s * 1.1, t)
    ctx.restore()


def plus_path(ctx, cx, cy, s, t=0.32):
    h, a = s / 2.0, s * t / 2.0
    rr = a * 0.5
    ctx.new_sub_path()
    pts = [(-a, -h), (a, -h), (a, -a), (h, -a), (h, a), (a, a), (a, h), (-a, h), (-a, a), (-h, a), (-h, -a), (-a, -a)]
    for i, (px, py) in enumerate(pts):
        (ctx.move_to if i == 0 else ctx.line_to)(cx + px, cy + py)
    ctx.close_path()
    del rr


def lock_path(ctx, cx, cy, s):
    bw, bh = s * 0.7, s * 0.5
    rounded_rect(ctx, cx - bw / 2, cy - s * 0.05, bw, bh, s * 0.1)
    ctx.new_sub_path()
    r_o, r_i = s * 0.26, s * 0.15
    yy = cy - s * 0.05
    ctx.arc(cx, yy - s * 0.12, r_o, math.pi, 2 * math.pi)
    ctx.line_to(cx + r_o, yy)
    ctx.line_to(cx + r_i, yy)
    ctx.arc_negative(cx, yy - s * 0.12, r_i, 2 * math.pi, math.pi)
    ctx.line_to(cx - r_i, yy)
    ctx.line_to(cx - r_o, yy)
    ctx.close_path()


def heart_path(ctx, cx, cy, s):
    ctx.new_sub_path()
    ctx.move_to(cx, cy + s * 0.45)
    ctx.curve_to(cx - s * 0.7, cy - s * 0.05, cx - s * 0.35, cy - s * 0.6, cx, cy - s * 0.22)
    ctx.curve_to(cx + s * 0.35, cy - s * 0.6, cx + s * 0.7, cy - s * 0.05, cx, cy + s * 0.45)
    ctx.close_path()


def arrow_path(ctx, x0, y0, x1, y1, width=16, head=30):
    """Fat straight arrow from (x0,y0) to the point (x1,y1)."""
    a = math.atan2(y1 - y0, x1 - x0)
    L = math.hypot(x1 - x0, y1 - y0)
    ctx.save()
    ctx.translate(x0, y0)
    ctx.rotate(a)
    hw = width / 2.0
    ctx.new_sub_path()
    ctx.move_to(0, -hw)
    ctx.line_to(L - head, -hw)
    ctx.line_to(L - head, -head * 0.7)
    ctx.line_to(L, 0)
    ctx.line_to(L - head, head * 0.7)
    ctx.line_to(L - head, hw)
    ctx.line_to(0, hw)
    ctx.arc(0, 0, hw, math.pi / 2, 3 * math.pi / 2)
    ctx.close_path()
    ctx.restore()


def gesture_arrow(ctx, x0, y0, x1, y1, color="yellow", width=14, head=26):
    """Outlined gesture arrow used by hints."""
    shape_fill(ctx, lambda c: arrow_path(c, x0, y0, x1, y1, width, head), color,
               shadow=True, shadow_kw=dict(dy=3, blur=3, alpha_=0.3))


def curved_arrow(ctx, pts, color="yellow", width=12, head=24):
    """Arrow along a smooth polyline; the head at the last point."""
    (xa, ya), (xb, yb) = pts[-2], pts[-1]
    a = math.atan2(yb - ya, xb - xa)
    bx, by = xb - math.cos(a) * head * 0.8, yb - math.sin(a) * head * 0.8
    body = list(pts[:-1]) + [(bx, by)]

    def shaft(c, w):
        c.new_path()
        smooth_open(c, body)
        c.set_line_width(w)
    def headp(c):
        c.new_sub_path()
        c.move_to(xb, yb)
        c.line_to(bx - math.sin(a) * head * 0.7, by + math.cos(a) * head * 0.7)
        c.line_to(bx + math.sin(a) * head * 0.7, by - math.cos(a) * head * 0.7)
        c.close_path()
    def both(c):
        shaft(c, width + 2)
        c.stroke()
        headp(c)
    soft_shadow(ctx, both, dy=3, blur=3, alpha_=0.3)
    shaft(ctx, width + OUTLINE_W * 2)
    set_paint(ctx, "outline")
    ctx.stroke()
    ctx.new_path()
    headp(ctx)
    fill_stroke(ctx, color)
    shaft(ctx, width)
    set_paint(ctx, color)
    ctx.stroke()


def sparkle(ctx, cx, cy, s, color="white", a=1.0):
    """Four-point twinkle."""
    ctx.new_path()
    star_path(ctx, cx, cy, s, s * 0.22, points=4)
    ctx.set_source_rgba(*alpha(color, a))
    ctx.fill()


def check_box(ctx, cx, cy, s, face="white"):
    """Empty rounded tick box that a tick sprite lands on."""
    def bx(c):
        rounded_rect(c, cx - s / 2, cy - s / 2, s, s, s * 0.25)
    ctx.new_path()
    bx(ctx)
    fill_stroke(ctx, face)
    inner_shade(ctx, bx, alpha("shadow", 0.22), 4, dy=3)


# ------------------------------------------------------------- creatures ---

def face(ctx, cx, cy, s, expr="open", look=(0.0, 0.0), blush=True, brows=True, mouth=True):
    """Cartoon face features only (eyes, brows, mouth, blush), no skin, so
    the same overlay fits any head. s ~ distance between the eyes.
    expr: 'open', 'closed', 'pain', 'happy', 'sad'."""
    ex = s * 0.5
    ey = cy
    er = s * 0.27
    for side in (-1, 1):
        x = cx + side * ex
        if expr in ("open", "sad"):
            ellipse(ctx, x, ey, er * 0.82, er)
            fill_stroke(ctx, "white", width=OUTLINE_W * 0.8)
            px, py = x + look[0] * er * 0.3, ey + look[1] * er * 0.3 + er * 0.1
            ellipse(ctx, px, py, er * 0.55, er * 0.66)
            set_paint(ctx, "ink")
            ctx.fill()
            circle(ctx, px - er * 0.2, py - er * 0.28, er * 0.2)
            ctx.set_source_rgba(1, 1, 1, 1)
            ctx.fill()
            circle(ctx, px + er * 0.18, py + er * 0.2, er * 0.09)
            ctx.set_source_rgba(1, 1, 1, 0.9)
            ctx.fill()
        elif expr == "closed" or expr == "happy":
            ctx.new_path()
            if expr == "closed":
                ctx.arc_negative(x, ey - er * 0.35, er * 0.75, math.pi * 0.85, math.pi * 0.15)
            else:
                ctx.arc(x, ey + er * 0.35, er * 0.7, math.pi * 1.15, math.pi * 1.85)
            stroke(ctx, "ink", OUTLINE_W * 1.2)
            # lashes
            if expr == "closed":
                for k in (-1, 1):
                    ctx.new_path()
                    ctx.move_to(x + k * er * 0.6, ey + er * 0.05)
                    ctx.line_to(x + k * er * 0.85, ey + er * 0.35)
                    stroke(ctx, "ink", OUTLINE_W * 0.7)
        elif expr == "pain":
            # squeezed shut: > <
            ctx.new_path()
            ctx.move_to(x - side * er * 0.7, ey - er * 0.55)
            ctx.line_to(x + side * er * 0.55, ey)
            ctx.line_to(x - side * er * 0.7, ey + er * 0.55)
            stroke(ctx, "ink", OUTLINE_W * 1.2)
        if brows:
            ctx.new_path()
            by = ey - er * 1.45
            if expr == "pain" or expr == "sad":
                ctx.move_to(x - side * er * 0.9, by - er * 0.05 + (0 if expr == "sad" else 0))
                ctx.line_to(x + side * er * 0.6, by + (er * 0.35 if expr == "pain" else -er * 0.3))
            else:
                ctx.arc(x, by + er * 0.6, er * 0.85, math.pi * 1.25, math.pi * 1.75)
            stroke(ctx, "hair_dark", OUTLINE_W * 1.1)
    if blush:
        for side in (-1, 1):
            ellipse(ctx, cx + side * ex * 1.45, ey + er * 1.5, er * 0.7, er * 0.42)
            ctx.set_source_rgba(*alpha("skin_blush", 0.55))
            ctx.fill()
    if mouth:
        my = ey + s * 0.62
        mw = s * 0.36
        ctx.new_path()
        if expr in ("open", "closed", "happy"):
            ctx.move_to(cx - mw, my - s * 0.06)
            ctx.curve_to(cx - mw * 0.5, my + s * 0.28, cx + mw * 0.5, my + s * 0.28, cx + mw, my - s * 0.06)
            ctx.close_path()
            fill_stroke(ctx, "red_dark", width=OUTLINE_W * 0.8)
            ctx.new_path()
            ellipse(ctx, cx, my + s * 0.12, mw * 0.45, s * 0.06)
            set_paint(ctx, "pink")
            ctx.fill()
        elif expr == "pain":
            # wobbly open "ouch" mouth
            ellipse(ctx, cx, my + s * 0.05, mw * 0.55, s * 0.17)
            fill_stroke(ctx, "red_dark", width=OUTLINE_W * 0.8)
            ellipse(ctx, cx, my + s * 0.13, mw * 0.35, s * 0.07)
            set_paint(ctx, "pink")
            ctx.fill()
            ctx.new_path()
            rounded_rect(ctx, cx - mw * 0.35, my - s * 0.1, mw * 0.7, s * 0.07, s * 0.03)
            set_paint(ctx, "white")
            ctx.fill()
        elif expr == "sad":
            ctx.arc(cx, my + s * 0.2, mw * 0.7, math.pi * 1.2, math.pi * 1.8)
            stroke(ctx, "ink", OUTLINE_W)


def germ(ctx, cx, cy, r, color="germ", seed=1, expr="grin", spikes=9):
    """Cute-nasty germ blob with knobbly spikes and a face."""
    c = col(color)
    dark = darken(c, 0.35)
    lw = OUTLINE_W * min(1.0, r / 18.0)    # small germs keep their colour
    rnd = random.Random(seed)
    # spikes first so the body outline covers their roots
    for i in range(spikes):
        a = 2 * math.pi * i / spikes + rnd.uniform(-0.2, 0.2)
        L = r * rnd.uniform(1.2, 1.38)
        x1, y1 = cx + math.cos(a) * L, cy + math.sin(a) * L
        ctx.new_path()
        ctx.move_to(cx + math.cos(a) * r * 0.8, cy + math.sin(a) * r * 0.8)
        ctx.line_to(x1, y1)
        stroke(ctx, "outline", lw * 2.2)
        ctx.new_path()
        ctx.move_to(cx + math.cos(a) * r * 0.8, cy + math.sin(a) * r * 0.8)
        ctx.line_to(x1, y1)
        stroke(ctx, dark, lw * 0.9)
        circle(ctx, x1, y1, r * 0.16)
        fill_stroke(ctx, c, width=lw * 0.7)
    pts = blob_points(cx, cy, r, n=10, wobble=0.1, seed=seed)
    ctx.new_path()
    smooth_closed(ctx, pts)
    fill_stroke(ctx, rad(cx - r * 0.3, cy - r * 0.3, r * 1.4, [(0, lighten(c, 0.45)), (0.6, c), (1, dark)]), width=lw)
    # spots
    for k in range(3):
        a = rnd.uniform(0, 2 * math.pi)
        d = r * rnd.uniform(0.45, 0.65)
        circle(ctx, cx + math.cos(a) * d, cy + math.sin(a) * d * 0.8 + r * 0.2, r * rnd.uniform(0.08, 0.14))
        set_paint(ctx, alpha(dark, 0.6))
        ctx.fill()
    # face
    s = r * 0.75
    for side in (-1, 1):
        x = cx + side * s * 0.42
        ellipse(ctx, x, cy - r * 0.12, s * 0.22, s * 0.27)
        fill_stroke(ctx, "white", width=lw * 0.6)
        circle(ctx, x + side * s * 0.04, cy - r * 0.08, s * 0.12)
        set_paint(ctx, "ink")
        ctx.fill()
        # angry brow
        ctx.new_path()
        ctx.move_to(x - side * s * 0.28, cy - r * 0.5)
        ctx.line_to(x + side * s * 0.2, cy - r * 0.38)
        stroke(ctx, "ink", lw * 0.9)
    ctx.new_path()
    my = cy + r * 0.32
    ctx.move_to(cx - s * 0.45, my)
    ctx.curve_to(cx - s * 0.2, my + s * 0.45, cx + s * 0.2, my + s * 0.45, cx + s * 0.45, my)
    ctx.close_path()
    fill_stroke(ctx, "ink", width=lw * 0.6)
    for k in (-1, 1):
        ctx.new_path()
        ctx.move_to(cx + k * s * 0.22 - s * 0.06, my + s * 0.03)
        ctx.line_to(cx + k * s * 0.22, my + s * 0.16)
        ctx.line_to(cx + k * s * 0.22 + s * 0.06, my + s * 0.05)
        ctx.close_path()
        set_paint(ctx, "white")
        ctx.fill()
    shine(ctx, cx - r * 0.45, cy - r * 0.5, r * 0.3, r * 0.16, -0.7, 0.7)


# -------------------------------------------------------------- the foot ---

# Sole of a right foot, toes up, big toe on the right, in a local box about
# 300 wide and 560 high with the origin at the heel's bottom centre
# (x right, y down: the toes are at negative y).
FOOT_SOLE_OUTLINE = [
    (0, 0), (60, 8), (100, 40), (118, 90), (120, 150), (112, 210), (116, 270), (128, 330),
    (146, 390), (148, 430), (128, 458), (70, 470), (0, 468), (-60, 458), (-110, 440),
    (-146, 405), (-156, 350), (-150, 290), (-132, 220), (-112, 150), (-98, 90), (-78, 36), (-42, 6),
]
# (cx, cy, rx, ry) of the toe pads, big toe first
FOOT_SOLE_TOES = [
    (100, 492, 44, 54), (36, 522, 31, 38), (-20, 524, 27, 34), (-72, 512, 24, 30), (-116, 484, 21, 26),
]


def _flip_y(pts):
    return [(x, -y) for x, y in pts]


def _skin_shades(skin):
    """(base, light, dark) of a skin: a palette key's own _light and _dark
    where it has them, else the colour lightened and darkened."""
    named = isinstance(skin, str)
    sl = col(skin + "_light") if named and skin + "_light" in P else lighten(skin, 0.3)
    sd = col(skin + "_dark") if named and skin + "_dark" in P else darken(skin, 0.15)
    return col(skin), sl, sd


def _foot_frame(ctx, x, y, scale, mirror, angle):
    """Saves ctx and moves it to a foot's own frame; the caller restores."""
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    ctx.scale(-scale if mirror else scale, scale)


def _with_toes(body, toes):
    """Shape of body(c) with the toe ellipses (cx, cy, rx, ry) added."""
    def shape(c):
        body(c)
        for tx, ty, rx, ry in toes:
            ellipse(c, tx, ty, rx, ry)
    return shape


def foot_sole(ctx, x, y, scale=1.0, skin="skin", mirror=False, angle=0.0, shadow=True):
    """Cartoon foot seen from below (sole), toes up. (x, y) is the bottom
    centre of the heel in image pixels; scale 1 makes it ~300x560 px."""
    sk, sl, sd = _skin_shades(skin)
    _foot_frame(ctx, x, y, scale, mirror, angle)
    outline_pts = _flip_y(FOOT_SOLE_OUTLINE)
    toes = [(tx, -ty, rx, ry) for tx, ty, rx, ry in FOOT_SOLE_TOES]

    def body(c):
        smooth_closed(c, outline_pts)
    if shadow:
        soft_shadow(ctx, _with_toes(body, toes), dx=0, dy=10, blur=10, alpha_=0.25)
    for i, (tx, ty, rx, ry) in enumerate(toes):
        ctx.new_path()
        ellipse(ctx, tx, ty, rx, ry, 0.08 * (i - 2))
        fill_stroke(ctx, rad(tx - rx * 0.3, ty - ry * 0.4, ry * 1.3, [(0, sl), (1, sk)]), width=OUTLINE_W / scale)
    ctx.new_path()
    body(ctx)
    fill_stroke(ctx, rad(0, -300, 360, [(0, sl), (0.7, sk), (1, sd)]), width=OUTLINE_W / scale)
    inner_shade(ctx, body, alpha(sd, 0.55), 14 / 1.0, dx=-10, dy=-6)
    # the arch does not touch the ground: a soft shade on the inner side
    ellipse(ctx, 92, -250, 34, 110)
    ctx.set_source(rad(100, -250, 110, [(0, alpha(sd, 0.45)), (1, alpha(sd, 0.0))]))
    ctx.fill()
    # pads: ball, heel, outer edge - soft lighter areas
    for (px, py, rx, ry) in ((0, -405, 112, 44), (0, -90, 80, 62), (-112, -260, 24, 90)):
        ellipse(ctx, px, py, rx, ry)
        ctx.set_source(rad(px, py, max(rx, ry), [(0, alpha(sl, 0.75)), (1, alpha(sl, 0.0))]))
        ctx.fill()
    # creases under the toes and at the arch
    ctx.new_path()
    smooth_open(ctx, [(-104, -428), (-40, -448), (30, -452), (100, -442)])
    stroke(ctx, alpha(sd, 0.8), OUTLINE_W * 0.7 / scale)
    ctx.new_path()
    smooth_open(ctx, [(100, -310), (106, -250), (98, -190)])
    stroke(ctx, alpha(sd, 0.7), OUTLINE_W * 0.6 / scale)
    # toe pad shines
    for tx, ty, rx, ry in toes:
        shine(ctx, tx - rx * 0.3, ty - ry * 0.35, rx * 0.5, ry * 0.3, -0.5, 0.45)
    shine(ctx, -70, -320, 36, 96, 0.12, 0.22)
    ctx.restore()


def toenail(ctx, cx, cy, w, h, angle=0.0, color="nail"):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    def nail(c):
        rounded_rect(c, -w / 2, -h / 2, w, h, min(w, h) * 0.45)
    ctx.new_path()
    nail(ctx)
    fill_stroke(ctx, vgrad(-h / 2, h / 2, lighten(color, 0.5), color), width=OUTLINE_W * 0.75)
    shine(ctx, -w * 0.18, -h * 0.2, w * 0.35, h * 0.22, -0.4, 0.7)
    ctx.restore()


def foot_top(ctx, x, y, scale=1.0, skin="skin", mirror=False, angle=0.0, shadow=True, nails=True):
    """Cartoon right foot seen from above, toes up, leg going down; (x, y)
    is the bottom centre of the ankle, scale 1 ~ 300x520 px. Returns the
    list of nail centres (image px) so recipes can decorate the big nail."""
    sk, sl, sd = _skin_shades(skin)
    body_pts = [(-70, 0), (-78, -90), (-96, -200), (-124, -300), (-138, -380), (-130, -420),
                (-60, -440), (40, -445), (120, -430), (140, -380), (118, -290), (80, -190), (70, -90), (70, 0)]
    toes = [(96, -468, 46, 56), (30, -492, 32, 42), (-24, -490, 28, 36), (-72, -474, 25, 31), (-112, -444, 21, 26)]
    _foot_frame(ctx, x, y, scale, mirror, angle)

    def body(c):
        smooth_closed(c, body_pts)
    if shadow:
        soft_shadow(ctx, _with_toes(body, toes), dy=10, blur=10, alpha_=0.25)
    ctx.new_path()
    body(ctx)
    fill_stroke(ctx, lin(-140, 0, 140, 0, [(0, sd), (0.35, sk), (0.7, sl), (1, sk)]), width=OUTLINE_W / scale)
    nail_pts = []
    for i, (tx, ty, rx, ry) in enumerate(toes):
        ctx.new_path()
        ellipse(ctx, tx, ty, rx, ry, 0.06 * (i - 2))
        fill_stroke(ctx, rad(tx - rx * 0.3, ty - ry * 0.4, ry * 1.3, [(0, sl), (1, sk)]), width=OUTLINE_W / scale)
        if nails:
            toenail(ctx, tx, ty - ry * 0.3, rx * 1.05, ry * 0.8, 0.06 * (i - 2))
        nail_pts.append(ctx.user_to_device(tx, ty - ry * 0.3))
    # ankle bone and tendon hints
    ctx.new_path()
    smooth_open(ctx, [(-40, -60), (-30, -150), (-10, -250)])
    stroke(ctx, alpha(sd, 0.6), OUTLINE_W * 0.6 / scale)
    ellipse(ctx, 62, -70, 12, 20)
    set_paint(ctx, alpha(sd, 0.45))
    ctx.fill()
    ctx.restore()
    return nail_pts


def leg(ctx, x0, y0, x1, y1, w0, w1, skin="skin"):
    """Tapered limb from (x0,y0) width w0 to (x1,y1) width w1."""
    sk, sl, sd = _skin_shades(skin)
    a = math.atan2(y1 - y0, x1 - x0)
    nx, ny = -math.sin(a), math.cos(a)
    pts = [(x0 + nx * w0 / 2, y0 + ny * w0 / 2), (x1 + nx * w1 / 2, y1 + ny * w1 / 2),
           (x1 - nx * w1 / 2, y1 - ny * w1 / 2), (x0 - nx * w0 / 2, y0 - ny * w0 / 2)]
    ctx.new_path()
    ctx.move_to(*pts[0])
    ctx.line_to(*pts[1])
    ctx.line_to(*pts[2])
    ctx.line_to(*pts[3])
    ctx.close_path()
    fill_stroke(ctx, lin(pts[0][0], pts[0][1], pts[3][0], pts[3][1], [(0, sd), (0.4, sk), (0.75, sl), (1, sk)]))


def skin_cols(skin):
    """(base, light, dark) of a palette skin key."""
    return col(skin), col(skin + "_light"), col(skin + "_dark")


# ----------------------------------------------------------------- tools ---

def tweezers(ctx, tip, grip, closed=False, color="steel", band="teal", width=1.0):
    """Tweezers from their grip end to the tip (both image points). Open
    tweezers show a gap at the tip; closed ones touch."""
    (tx, ty), (gx, gy) = tip, grip
    a = math.atan2(ty - gy, tx - gx)
    L = math.hypot(tx - gx, ty - gy)
    ctx.save()
    ctx.translate(gx, gy)
    ctx.rotate(a)
    gap = 3 if closed else 22
    w = 14 * width
    st = col(color)
    # the tips and the gap they close on
    work_end(ctx, lambda c: rounded_rect(c, L - 14, -gap / 2.0 - 4, 18, gap + 8, 4), covered=False)
    for side in (-1, 1):
        # each arm: from the joined back end (0, 0) to the tip, bowed out
        tipy = side * (gap / 2.0)
        mid = side * (gap / 2.0 + 12 * width) if not closed else side * (5 + 6 * width)
        ctx.new_path()
        smooth_closed(ctx, [
            (-6, side * 1.0), (L * 0.35, mid + side * w * 0.5), (L * 0.85, tipy + side * w * 0.28),
            (L, tipy + side * 1.5), (L * 0.85, tipy - side * w * 0.12), (L * 0.35, mid - side * w * 0.5),
            (4, side * 0.2)])
        fill_stroke(ctx, lin(0, mid - w, 0, mid + w, [(0, lighten(st, 0.6)), (0.5, st), (1, darken(st, 0.25))]))
        # grip band with ridges
        ctx.save()
        ctx.new_path()
        rounded_rect(ctx, L * 0.18, mid - w * 0.42 if side > 0 else mid - w * 0.42, L * 0.34, w * 0.84, w * 0.3)
        fill_stroke(ctx, vgrad(mid - w, mid + w, lighten(band, 0.3), band), width=OUTLINE_W * 0.6)
        for k in range(5):
            xx = L * 0.22 + k * L * 0.065
            ctx.new_path()
            ctx.move_to(xx, mid - w * 0.3)
            ctx.line_to(xx, mid + w * 0.3)
            stroke(ctx, alpha(darken(band, 0.3), 0.7), 2)
        ctx.restore()
    # joined back end
    ctx.new_path()
    ellipse(ctx, -4, 0, 9 * width, 7 * width)
    fill_stroke(ctx, lighten(st, 0.2))
    ctx.restore()


def scrub_brush(ctx, head, grip, color="teal", head_r=22, sponge="yellow"):
    """Sponge scrubber on a handle: the germ remover type of tool.
    head = centre of the sponge (the working end), grip = end of the handle."""
    (hx, hy), (gx, gy) = head, grip
    a = math.atan2(hy - gy, hx - gx)
    L = math.hypot(hx - gx, hy - gy)
    ctx.save()
    ctx.translate(gx, gy)
    ctx.rotate(a)
    c = col(color)
    # handle
    ctx.new_path()
    capsule(ctx, 0, 0, L - head_r * 0.6, 0, 11)
    fill_stroke(ctx, vgrad(-11, 11, lighten(c, 0.45), darken(c, 0.15)))
    ctx.new_path()
    capsule(ctx, 8, -3, L * 0.45, -3, 4)
    set_paint(ctx, alpha("white", 0.5))
    ctx.fill()
    circle(ctx, 10, 0, 4)
    fill_stroke(ctx, darken(c, 0.3), width=2)
    # collar holding the sponge
    ctx.new_path()
    rounded_rect(ctx, L - head_r * 1.25, -head_r * 0.75, head_r * 0.5, head_r * 1.5, 4)
    fill_stroke(ctx, vgrad(-head_r, head_r, "steel_light", "steel_dark"))
    # the sponge: a soft block across the handle, full of pores
    sw, sh = head_r * 1.35, head_r * 2.1

    def spongep(c_):
        rounded_rect(c_, L - sw * 0.55, -sh / 2, sw, sh, head_r * 0.45)
    ctx.new_path()
    spongep(ctx)
    fill_stroke(ctx, lin(L - sw * 0.5, 0, L + sw * 0.5, 0, [(0, darken(sponge, 0.08)), (0.5, lighten(sponge, 0.35)), (1, sponge)]))
    rnd = random.Random(7)
    ctx.save()
    spongep(ctx)
    ctx.clip()
    for k in range(9):
        px_ = L - sw * 0.4 + rnd.uniform(0, sw * 0.8)
        py_ = -sh * 0.42 + rnd.uniform(0, sh * 0.84)
        ellipse(ctx, px_, py_, rnd.uniform(1.6, 3.0), rnd.uniform(1.2, 2.2))
        set_paint(ctx, alpha(darken(sponge, 0.35), 0.7))
        ctx.fill()
    ctx.restore()
    # foam on the working face
    for k, (dy, r) in enumerate(((-0.6, 0.34), (-0.1, 0.42), (0.45, 0.36))):
        circle(ctx, L + sw * 0.48, dy * head_r, r * head_r)
        fill_stroke(ctx, rad(L + sw * 0.4, dy * head_r - r * head_r * 0.4, r * head_r * 1.4,
                             [(0, "white"), (1, "sky_light")]), outline=alpha("blue", 0.55), width=1.5)
    ctx.restore()


def cotton_swab(ctx, tip, grip, r=16, stick="white", cotton="white", dip=None):
    """Cotton-tipped stick; dip colours the cotton (antiseptic)."""
    (tx, ty), (gx, gy) = tip, grip
    a = math.atan2(ty - gy, tx - gx)
    L = math.hypot(tx - gx, ty - gy)
    ctx.save()
    ctx.translate(gx, gy)
    ctx.rotate(a)
    ctx.new_path()
    capsule(ctx, 0, 0, L - r, 0, 5)
    fill_stroke(ctx, vgrad(-5, 5, "white", "grey_light"))
    ctx.new_path()
    blob(ctx, L - r * 0.9, 0, r * 1.05, n=9, wobble=0.08, seed=3, ry=r * 0.9)
    fill_stroke(ctx, rad(L - r * 1.2, -r * 0.4, r * 1.5, [(0, "white"), (1, dip or "grey_light")]))
    ctx.restore()


def adhesive_bandage(ctx, cx, cy, w, h, angle=0.0, design=0, shadow=True):
    """Band-aid strip with a pad. design 0..7 picks one of eight looks."""
    designs = [
        ("#f3c89c", "#fbe3c8", None),           # classic tan
        ("pink_light", "white", "hearts"),
        ("blue_light", "white", "stars"),
        ("green_light", "white", "dots"),
        ("yellow_light", "white", "smile"),
        ("purple_light", "white", "stripes"),
        ("orange", "yellow_light", "dots"),
        ("teal_light", "white", "crosses"),
    ]
    base, pad, pattern = designs[design % 8]
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)

    def strip(c):
        rounded_rect(c, -w / 2, -h / 2, w, h, h * 0.48)
    if shadow:
        soft_shadow(ctx, strip, dy=4, blur=4, alpha_=0.25)
    ctx.new_path()
    strip(ctx)
    fill_stroke(ctx, vgrad(-h / 2, h / 2, lighten(base, 0.3), base))
    ctx.save()
    ctx.new_path()
    strip(ctx)
    ctx.clip()
    rnd = random.Random(design + 11)
    pc = darken(base, 0.3)
    if pattern == "hearts":
        for i in range(6):
            heart_path(ctx, -w * 0.42 + i * w * 0.17, (h * 0.25 if i % 2 else -h * 0.22), h * 0.28)
            set_paint(ctx, "pink")
            ctx.fill()
    elif pattern == "stars":
        for i in range(6):
            star_path(ctx, -w * 0.42 + i * w * 0.17, (h * 0.22 if i % 2 else -h * 0.2), h * 0.17, round_=0.5)
            set_paint(ctx, "yellow")
            ctx.fill()
    elif pattern == "dots":
        for i in range(14):
            circle(ctx, rnd.uniform(-w / 2, w / 2), rnd.uniform(-h / 2, h / 2), h * 0.08)
            set_paint(ctx, alpha(pc, 0.7))
            ctx.fill()
    elif pattern == "stripes":
        for i in range(-6, 7):
            ctx.new_path()
            ctx.move_to(i * h * 0.5, -h)
            ctx.line_to(i * h * 0.5 + h, h)
            stroke(ctx, alpha("white", 0.8), h * 0.14)
    elif pattern == "crosses":
        for i in range(6):
            plus_path(ctx, -w * 0.42 + i * w * 0.17, (h * 0.22 if i % 2 else -h * 0.2), h * 0.24)
            set_paint(ctx, "red")
            ctx.fill()
    elif pattern == "smile":
        for i in (-1, 1):
            circle(ctx, i * w * 0.36, 0, h * 0.2)
            fill_stroke(ctx, "yellow", width=1.5)
    # breathing holes
    for i in range(-3, 4):
        if abs(i) < 2:
            continue
        for j in (-1, 1):
            circle(ctx, i * w * 0.07, j * h * 0.28, 1.4)
            set_paint(ctx, alpha(pc, 0.5))
            ctx.fill()
    ctx.restore()
    # pad
    pw, ph = w * 0.34, h * 0.62

    def padp(c):
        rounded_rect(c, -pw / 2, -ph / 2, pw, ph, ph * 0.25)
    ctx.new_path()
    padp(ctx)
    fill_stroke(ctx, vgrad(-ph / 2, ph / 2, "white", pad), width=OUTLINE_W * 0.6)
    if pattern == "smile":
        face(ctx, 0, -ph * 0.05, ph * 0.55, "happy", blush=True, brows=False)
    shine(ctx, -w * 0.3, -h * 0.22, w * 0.16, h * 0.12, 0, 0.6)
    ctx.restore()


def tape_roll(ctx, cx, cy, r, color="white", band="sky", core="steel"):
    """Roll of medical tape seen face on."""
    def outer(c):
        circle(c, cx, cy, r)
    soft_shadow(ctx, outer, dy=4, blur=4, alpha_=0.25)
    ctx.new_path()
    outer(ctx)
    fill_stroke(ctx, rad(cx - r * 0.3, cy - r * 0.3, r * 1.3, [(0, "white"), (1, band)]))
    for k in (0.8, 0.65):
        ctx.new_path()
        circle(ctx, cx, cy, r * k)
        stroke(ctx, alpha(darken(band, 0.2), 0.6), 2)
    ctx.new_path()
    circle(ctx, cx, cy, r * 0.48)
    fill_stroke(ctx, rad(cx, cy, r * 0.5, [(0, darken(core, 0.3)), (1, core)]))
    ctx.new_path()
    circle(ctx, cx, cy, r * 0.3)
    fill_stroke(ctx, "cream")


def spray_bottle(ctx, cx, cy, w, h, color="blue", label="plus"):
    """Pump spray bottle, (cx, cy) the centre of the body; nozzle points left
    from the top."""
    c = col(color)
    bx, by, bw, bh = cx - w / 2, cy - h * 0.2, w, h * 0.7

    def body(c_):
        rounded_rect(c_, bx, by, bw, bh, w * 0.25)
    soft_shadow(ctx, body, dy=4, blur=4, alpha_=0.25)
    # neck and pump head
    ctx.new_path()
    rounded_rect(ctx, cx - w * 0.2, by - h * 0.12, w * 0.4, h * 0.14, 4)
    fill_stroke(ctx, vgrad(by - h * 0.12, by, "steel_light", "steel_dark"))
    ctx.new_path()
    rounded_rect(ctx, cx - w * 0.28, by - h * 0.3, w * 0.56, h * 0.2, w * 0.1)
    fill_stroke(ctx, vgrad(by - h * 0.3, by - h * 0.1, lighten("white", 0), "grey_light"))
    ctx.new_path()
    rounded_rect(ctx, cx - w * 0.62, by - h * 0.27, w * 0.4, h * 0.08, 4)
    fill_stroke(ctx, "grey_light")
    ctx.new_path()
    body(ctx)
    fill_stroke(ctx, lin(bx, 0, bx + bw, 0, [(0, darken(c, 0.15)), (0.35, lighten(c, 0.35)), (1, c)]))
    # label
    ctx.new_path()
    rounded_rect(ctx, bx + bw * 0.14, by + bh * 0.25, bw * 0.72, bh * 0.42, 8)
    fill_stroke(ctx, "white", width=OUTLINE_W * 0.6)
    if label == "plus":
        plus_path(ctx, cx, by + bh * 0.46, bw * 0.36)
        set_paint(ctx, "red")
        ctx.fill()
    shine(ctx, bx + bw * 0.22, by + bh * 0.15, bw * 0.12, bh * 0.16, 0, 0.7)


def cream_tube(ctx, cx, cy, L, w, angle=0.0, color="teal", cap="white"):
    """Squeeze tube, cap pointing along +x after rotation."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    c = col(color)

    def body(c_):
        c_.new_sub_path()
        c_.move_to(-L / 2, -w * 0.55)
        c_.line_to(L * 0.3, -w / 2)
        c_.curve_to(L * 0.38, -w / 2, L * 0.38, -w * 0.25, L * 0.42, -w * 0.22)
        c_.line_to(L * 0.42, w * 0.22)
        c_.curve_to(L * 0.38, w * 0.25, L * 0.38, w / 2, L * 0.3, w / 2)
        c_.line_to(-L / 2, w * 0.55)
        c_.close_path()
    soft_shadow(ctx, body, dy=4, blur=4, alpha_=0.25)
    ctx.new_path()
    rounded_rect(ctx, L * 0.4, -w * 0.25, L * 0.14, w * 0.5, 4)
    fill_stroke(ctx, vgrad(-w * 0.25, w * 0.25, "white", "grey_light"))
    ctx.new_path()
    body(ctx)
    fill_stroke(ctx, vgrad(-w / 2, w / 2, lighten(c, 0.45), darken(c, 0.1)))
    ctx.new_path()
    rounded_rect(ctx, -L / 2 - 4, -w * 0.6, 12, w * 1.2, 3)
    fill_stroke(ctx, darken(c, 0.15))
    ctx.new_path()
    rounded_rect(ctx, -L * 0.22, -w * 0.28, L * 0.4, w * 0.56, 6)
    fill_stroke(ctx, "white", width=OUTLINE_W * 0.6)
    plus_path(ctx, -L * 0.02, 0, w * 0.36)
    set_paint(ctx, "red")
    ctx.fill()
    ctx.restore()


def star_badge(ctx, cx, cy, r, color="yellow"):
    """Glossy gold star (ratings, rewards)."""
    def s(c):
        star_path(c, cx, cy, r, r * 0.5, round_=0.35)
    soft_shadow(ctx, s, dy=4, blur=4, alpha_=0.3)
    ctx.new_path()
    s(ctx)
    fill_stroke(ctx, rad(cx - r * 0.3, cy - r * 0.4, r * 1.3, [(0, lighten(color, 0.6)), (0.6, color), (1, darken(color, 0.15))]))
    gloss(ctx, s, cx - r, cy - r, 2 * r, 2 * r, 0.4)


def pointing_hand(ctx, tip_x, tip_y, s=1.0, angle=0.0, sleeve="blue"):
    """Cartoon pointing hand seen from the back; (tip_x, tip_y) is the
    fingertip, the finger points along angle (0 = down). About 64x122 at s=1."""
    ctx.save()
    ctx.translate(tip_x, tip_y)
    ctx.rotate(angle)
    ctx.scale(s, s)
    sk, sl, sd = skin_cols("skin")
    lw = OUTLINE_W / s

    def finger(c):
        capsule(c, -6, -12, -6, -60, 12)

    def palm(c):
        smooth_closed(c, [(-22, -96), (14, -100), (30, -82), (32, -58), (22, -42), (0, -40), (-20, -46), (-28, -70)])

    def allp(c):
        finger(c)
        palm(c)
        rounded_rect(c, -26, -122, 56, 30, 10)
    soft_shadow(ctx, allp, dx=4, dy=6, blur=5, alpha_=0.3)
    # sleeve cuff
    ctx.new_path()
    rounded_rect(ctx, -26, -122, 56, 30, 10)
    fill_stroke(ctx, vgrad(-122, -92, lighten(sleeve, 0.35), sleeve), width=lw)
    ctx.new_path()
    rounded_rect(ctx, -18, -116, 40, 6, 3)
    set_paint(ctx, alpha("white", 0.5))
    ctx.fill()
    ctx.new_path()
    palm(ctx)
    fill_stroke(ctx, lin(-28, 0, 32, 0, [(0, sd), (0.45, sk), (1, sl)]), width=lw)
    # curled fingers: three knuckles along the bottom of the palm
    for i, kx in enumerate((10, 21, 28)):
        ctx.new_path()
        ellipse(ctx, kx - 2, -46 - i * 5, 8, 9)
        fill_stroke(ctx, sk, width=lw * 0.75)
    ctx.new_path()
    finger(ctx)
    fill_stroke(ctx, lin(-18, 0, 6, 0, [(0, sd), (0.45, sk), (1, sl)]), width=lw)
    # nail and a knuckle crease on the pointing finger
    ctx.new_path()
    rounded_rect(ctx, -12, -24, 12, 11, 5)
    fill_stroke(ctx, vgrad(-24, -13, "white", "nail"), outline=alpha(sd, 0.9), width=lw * 0.5)
    ctx.new_path()
    ctx.move_to(-12, -42)
    ctx.line_to(-2, -42)
    stroke(ctx, alpha(sd, 0.9), lw * 0.6)
    # thumb along the left side
    ctx.new_path()
    smooth_closed(ctx, [(-26, -84), (-20, -70), (-24, -52), (-34, -48), (-38, -62), (-34, -78)])
    fill_stroke(ctx, lin(-38, 0, -20, 0, [(0, sd), (1, sk)]), width=lw * 0.9)
    shine(ctx, 12, -84, 14, 7, -0.4, 0.55)
    ctx.restore()


# -------------------------------------------------------------- manifest ---

class Entry:
    """One image of the pack: exact file name, pixel size, what it shows,
    the recipe draw(ctx, w, h) and, for gameplay images, the design points
    its size was fitted to."""

    def __init__(self, file, w, h, depicts, draw, fit=""):
        self.file, self.w, self.h = file, int(w), int(h)
        self.depicts, self.draw, self.fit = depicts, draw, fit

    def __repr__(self):
        return "Entry(%s %dx%d)" % (self.file, self.w, self.h)


# -------------------------------------------------------------- patients ---

# The two patients, kept clearly apart: a boy in a red cap and blue shirt,
# a girl with dark pigtails, pink bows and a purple dress.
KIDS = {
    "boy": dict(skin="skin", hair="hair_brown", shirt="blue", bottom="teal", shoe="red", cap="red"),
    "girl": dict(skin="skin2", hair="hair_dark", shirt="purple", bottom="purple", shoe="pink", bow="pink"),
}


def kid(ctx, cx, cy, scale=1.0, kind="boy", pose="stand", expr="open", features=True, wave=False,
        legs=(-1, 1)):
    """A patient. (cx, cy) is the centre of the head in image px; at scale 1
    the head radius is 80 and a standing kid spans about y -105..+355 around
    it. features=False leaves the face blank for a separate face overlay
    (eyes and mouth are then at cy-18 and cy+22). pose 'stand', 'sit' or
    'bust' (head and shoulders). legs: which seated legs hang down (-1 the
    viewer's left, 1 the right), for a patient whose other leg is drawn apart.
    The cap and the fringe stop above the brows (y -42) so a face overlay
    never lies on them."""
    k = KIDS[kind]
    sk, sl, sd = skin_cols(k["skin"])
    shirt = col(k["shirt"])
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(scale, scale)
    lw = OUTLINE_W / scale

    def fs(fill, w=1.0):
        fill_stroke(ctx, fill, width=lw * w)

    def allbody(c):
        circle(c, 0, 0, 84)
        rounded_rect(c, -70, 60, 140, 150 if pose != "bust" else 60, 40)
        if pose == "stand":
            rounded_rect(c, -56, 190, 112, 165, 20)
    soft_shadow(ctx, allbody, dy=8, blur=8, alpha_=0.22)
    if pose == "stand":
        # legs and shoes
        for side in (-1, 1):
            ctx.new_path()
            rounded_rect(ctx, side * 30 - 15, 230, 30, 100, 12)
            fs(lin(side * 30 - 15, 0, side * 30 + 15, 0, [(0, sd), (0.5, sk), (1, sl)]))
            ctx.new_path()
            ellipse(ctx, side * 36, 338, 32, 18)
            fs(vgrad(320, 356, lighten(k["shoe"], 0.3), k["shoe"]))
            shine(ctx, side * 36 - 10, 332, 14, 6, 0, 0.7)
    if pose == "sit":
        # knees towards the viewer, shins going down out of sight
        for side in legs:
            ctx.new_path()
            rounded_rect(ctx, side * 36 - 19, 236, 38, 210, 16)
            fs(lin(side * 36 - 19, 0, side * 36 + 19, 0, [(0, sd), (0.5, sk), (1, sl)]))
            ctx.new_path()
            ellipse(ctx, side * 36, 246, 27, 24)
            fs(rad(side * 36 - 6, 238, 30, [(0, sl), (1, sk)]))
            shine(ctx, side * 36 - 8, 238, 12, 7, -0.3, 0.5)
    # girl's pigtails behind the head
    if kind == "girl":
        for side in (-1, 1):
            ctx.new_path()
            smooth_closed(ctx, [(side * 70, -40), (side * 120, -20), (side * 138, 40), (side * 124, 100),
                                (side * 100, 120), (side * 96, 70), (side * 80, 10)])
            fs(rad(side * 110, 20, 90, [(0, lighten(k["hair"], 0.25)), (1, k["hair"])]))
            ctx.new_path()
            smooth_open(ctx, [(side * 96, -4), (side * 120, 40), (side * 112, 96)])
            stroke(ctx, alpha(lighten(k["hair"], 0.4), 0.6), lw * 0.8)
    # body
    if kind == "girl":
        def torso(c):
            c.new_sub_path()
            c.move_to(-50, 66)
            c.curve_to(-60, 110, -70, 170, -92, 236 if pose != "bust" else 130)
            c.line_to(92, 236 if pose != "bust" else 130)
            c.curve_to(70, 170, 60, 110, 50, 66)
            c.close_path()
    else:
        def torso(c):
            rounded_rect(c, -62, 64, 124, 150 if pose != "bust" else 70, 34)
    if pose != "bust" and kind == "boy":
        ctx.new_path()
        rounded_rect(ctx, -58, 176, 116, 62, 16)
        fs(vgrad(176, 238, lighten(k["bottom"], 0.25), k["bottom"]))
    # neck
    ctx.new_path()
    rounded_rect(ctx, -18, 50, 36, 30, 8)
    fs(sd)
    ctx.new_path()
    torso(ctx)
    fs(lin(-90, 0, 90, 0, [(0, darken(shirt, 0.1)), (0.4, lighten(shirt, 0.25)), (1, shirt)]))
    if kind == "boy":
        # star on the shirt and a collar
        star_path(ctx, 0, 125, 24, 11, round_=0.4)
        fs("yellow", 0.8)
        ctx.new_path()
        ctx.move_to(-24, 66)
        ctx.curve_to(-12, 84, 12, 84, 24, 66)
        stroke(ctx, darken(shirt, 0.25), lw)
    else:
        # white collar and a heart
        for side in (-1, 1):
            ctx.new_path()
            ellipse(ctx, side * 16, 72, 20, 11, side * 0.3)
            fs("white", 0.8)
        heart_path(ctx, 0, 130, 36)
        fs("pink_light", 0.8)
        ctx.new_path()
        smooth_open(ctx, [(-80, 212), (-40, 222), (0, 214), (40, 222), (80, 212)])
        stroke(ctx, alpha("white", 0.7), lw * 1.4)
    # arms
    for side in (-1, 1):
        if wave and side == 1:
            ctx.new_path()
            capsule(ctx, 58, 88, 128, 30, 15)
            fs(lin(0, 0, 0, 1, [(0, sk), (1, sk)]))
            ctx.new_path()
            circle(ctx, 134, 22, 20)
            fs(sk)
            ctx.new_path()
            ellipse(ctx, 66, 92, 24, 22)
            fs(shirt)
            continue
        if pose == "bust":
            ctx.new_path()
            ellipse(ctx, side * 62, 96, 28, 28)
            fs(lighten(shirt, 0.1))
            continue
        ctx.new_path()
        capsule(ctx, side * 62, 86, side * 80, 176, 15)
        fs(lin(side * 60, 0, side * 95, 0, [(0, sl), (1, sd)]))
        ctx.new_path()
        circle(ctx, side * 82, 186, 19)
        fs(sk)
        ctx.new_path()
        ellipse(ctx, side * 62, 92, 26, 24)
        fs(lighten(shirt, 0.1))
    # head: ears, face, hair
    for side in (-1, 1):
        ctx.new_path()
        ellipse(ctx, side * 80, 6, 16, 20)
        fs(sk)
        ellipse(ctx, side * 80, 6, 8, 11)
        set_paint(ctx, alpha(sd, 0.7))
        ctx.fill()

    def head(c):
        ellipse(c, 0, 0, 82, 78)
    ctx.new_path()
    head(ctx)
    fs(rad(-20, -24, 100, [(0, sl), (0.75, sk), (1, sd)]))
    inner_shade(ctx, head, alpha(sd, 0.5), 8 / scale * 0 + 8, dx=0, dy=-6)
    # nose
    ctx.new_path()
    ellipse(ctx, 0, 6, 8, 6)
    set_paint(ctx, alpha(sd, 0.8))
    ctx.fill()
    if kind == "boy":
        # hair tufts under the cap, cap with a visor
        ctx.new_path()
        smooth_closed(ctx, [(-84, -4), (-80, -46), (0, -66), (80, -46), (84, -4), (72, -26), (56, -46),
                            (28, -52), (0, -56), (-28, -52), (-56, -46), (-72, -26)])
        fs(k["hair"])
        ctx.new_path()
        ctx.move_to(-80, -44)
        ctx.curve_to(-86, -126, 86, -126, 80, -44)
        ctx.curve_to(40, -58, -40, -58, -80, -44)
        ctx.close_path()
        fs(rad(-20, -92, 100, [(0, lighten(k["cap"], 0.35)), (1, k["cap"])]))
        ctx.new_path()
        smooth_closed(ctx, [(-10, -62), (70, -68), (128, -58), (120, -46), (60, -52), (0, -56)])
        fs(darken(k["cap"], 0.1))
        circle(ctx, 0, -108, 9)
        fs(darken(k["cap"], 0.05))
        ctx.new_path()
        rounded_rect(ctx, -20, -96, 40, 26, 8)
        fs("white", 0.8)
        plus_path(ctx, 0, -83, 18)
        set_paint(ctx, "red")
        ctx.fill()
        shine(ctx, -40, -92, 26, 10, -0.5, 0.6)
    else:
        ctx.new_path()
        smooth_closed(ctx, [(-86, 10), (-84, -48), (-40, -84), (20, -86), (72, -60), (88, 4),
                            (72, -26), (50, -50), (22, -52), (0, -60), (-24, -52), (-52, -50), (-72, -26)])
        fs(rad(-10, -60, 110, [(0, lighten(k["hair"], 0.3)), (1, k["hair"])]))
        ctx.new_path()
        smooth_open(ctx, [(-50, -66), (-10, -78), (40, -72)])
        stroke(ctx, alpha("white", 0.35), lw * 1.5)
        for side in (-1, 1):
            bx, by = side * 82, -46
            for d in (-1, 1):
                ctx.new_path()
                ctx.move_to(bx, by)
                ctx.curve_to(bx + d * 30, by - 26, bx + d * 36, by + 20, bx, by)
                fs(vgrad(by - 20, by + 20, "pink_light", k["bow"]))
            circle(ctx, bx, by, 8)
            fs(k["bow"])
    if features:
        face(ctx, 0, -14, 60, expr, blush=True, brows=True)
    ctx.restore()


# -------------------------------------------------------------- scenery ---

def wallpaper(ctx, w, h, top="wall", bottom="wall_dark", motif="plus", step=64, seed=5):
    """Clinic wall: soft vertical gradient with faint repeated motifs."""
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(vgrad(0, h, lighten(top, 0.35), bottom))
    ctx.fill()
    for j, y in enumerate(range(step // 2, int(h), step)):
        for i, x in enumerate(range(step // 2 + (step // 2 if j % 2 else 0), int(w) + step, step)):
            if motif == "plus":
                plus_path(ctx, x, y, step * 0.2, 0.34)
            elif motif == "dot":
                circle(ctx, x, y, step * 0.05)
            elif motif == "heart":
                heart_path(ctx, x, y, step * 0.2)
            ctx.set_source_rgba(1, 1, 1, 0.45)
            ctx.fill()
    # vertical stripes
    for x in range(0, int(w), step * 2):
        ctx.rectangle(x, 0, step * 0.5, h)
        ctx.set_source_rgba(1, 1, 1, 0.12)
        ctx.fill()


def wainscot(ctx, w, y0, y1, color="teal_light"):
    """Panelled lower wall with a rail, from y0 to y1."""
    ctx.rectangle(0, y0, w, y1 - y0)
    ctx.set_source(vgrad(y0, y1, color, darken(color, 0.08)))
    ctx.fill()
    n = 4
    pw = w / n
    for i in range(n):
        rounded_rect(ctx, i * pw + 16, y0 + 30, pw - 32, (y1 - y0) - 56, 14)
        fill_stroke(ctx, alpha("white", 0.18), outline=alpha(darken(color, 0.2), 0.8), width=3)
    ctx.rectangle(0, y0 - 10, w, 20)
    fill_stroke(ctx, vgrad(y0 - 10, y0 + 10, "white", "grey_light"), width=3)


def floor(ctx, w, y0, h, color="floor"):
    """Wooden plank floor in perspective from y0 to h."""
    ctx.rectangle(0, y0, w, h - y0)
    ctx.set_source(vgrad(y0, h, lighten(color, 0.1), darken(color, 0.1)))
    ctx.fill()
    cx = w / 2
    for i in range(-8, 9):
        ctx.new_path()
        ctx.move_to(cx + i * 60, y0)
        ctx.line_to(cx + i * 150, h)
        stroke(ctx, alpha(darken(color, 0.25), 0.5), 2)
    yy = y0
    k = 0
    while yy < h:
        yy += 24 + k * 10
        k += 1
        ctx.new_path()
        ctx.move_to(0, yy)
        ctx.line_to(w, yy)
        stroke(ctx, alpha(darken(color, 0.2), 0.35), 2)


def cloud(ctx, cx, cy, s, a=1.0):
    def sh(c):
        for dx, dy, r in ((-0.5, 0.1, 0.32), (-0.15, -0.15, 0.42), (0.3, -0.05, 0.36), (0.58, 0.15, 0.25), (0.0, 0.18, 0.35)):
            circle(c, cx + dx * s, cy + dy * s, r * s)
    ctx.push_group()
    sh(ctx)
    ctx.set_source(vgrad(cy - s * 0.5, cy + s * 0.5, "white", "sky_light"))
    ctx.fill()
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(a)


def window(ctx, x, y, w, h, curtain="pink", sky_top="blue_light", sun=True):
    """Window with sky, clouds, hills and curtains."""
    def frame(c):
        rounded_rect(c, x, y, w, h, 14)
    soft_shadow(ctx, frame)
    ctx.new_path()
    frame(ctx)
    fill_stroke(ctx, "white")
    ix, iy, iw, ih = x + 16, y + 16, w - 32, h - 32
    ctx.save()
    rounded_rect(ctx, ix, iy, iw, ih, 8)
    ctx.clip()
    ctx.rectangle(ix, iy, iw, ih)
    ctx.set_source(vgrad(iy, iy + ih, sky_top, "sky_light"))
    ctx.fill()
    if sun:
        glow(ctx, lambda c: circle(c, ix + iw * 0.75, iy + ih * 0.25, iw * 0.1), alpha("yellow_light", 0.9), blur=14)
        circle(ctx, ix + iw * 0.75, iy + ih * 0.25, iw * 0.11)
        set_paint(ctx, "yellow")
        ctx.fill()
    cloud(ctx, ix + iw * 0.3, iy + ih * 0.3, iw * 0.25)
    cloud(ctx, ix + iw * 0.75, iy + ih * 0.55, iw * 0.18)
    ctx.new_path()
    ctx.move_to(ix, iy + ih * 0.8)
    ctx.curve_to(ix + iw * 0.3, iy + ih * 0.62, ix + iw * 0.6, iy + ih * 0.75, ix + iw, iy + ih * 0.68)
    ctx.line_to(ix + iw, iy + ih)
    ctx.line_to(ix, iy + ih)
    ctx.close_path()
    ctx.set_source(vgrad(iy + ih * 0.6, iy + ih, "green_light", "green"))
    ctx.fill()
    ctx.restore()
    rounded_rect(ctx, ix, iy, iw, ih, 8)
    stroke(ctx, "outline", 3)
    # mullions
    for rect in ((x + w / 2 - 6, y + 10, 12, h - 20), (x + 10, y + h * 0.48, w - 20, 12)):
        ctx.rectangle(*rect)
        fill_stroke(ctx, "white", width=3)
    # rod and curtains
    ctx.new_path()
    rounded_rect(ctx, x - 40, y - 26, w + 80, 14, 7)
    fill_stroke(ctx, vgrad(y - 26, y - 12, "wood_light", "wood_dark"))
    for side in (-1, 1):
        x0 = x - 30 if side < 0 else x + w + 30
        x1 = x + w * 0.16 if side < 0 else x + w * 0.84
        ctx.new_path()
        ctx.move_to(x0, y - 16)
        ctx.line_to(x1, y - 16)
        ctx.curve_to(x1 - side * 20, y + h * 0.3, x1 - side * 50, y + h * 0.45, x1 - side * 46, y + h * 0.55)
        ctx.curve_to(x1 - side * 30, y + h * 0.7, x1 - side * 10, y + h * 0.9, x1 - side * 24, y + h + 40)
        ctx.line_to(x0, y + h + 50)
        ctx.close_path()
        fill_stroke(ctx, lin(x0, 0, x1, 0, [(0, darken(curtain, 0.08)), (0.5, lighten(curtain, 0.3)), (1, curtain)]))
        for k in (0.33, 0.66):
            xx = x0 + (x1 - x0) * k
            ctx.new_path()
            ctx.move_to(xx, y - 10)
            ctx.curve_to(xx - side * 10, y + h * 0.4, xx - side * 20, y + h * 0.7, xx - side * 8, y + h + 40)
            stroke(ctx, alpha(darken(curtain, 0.2), 0.6), 2.5)
        ctx.new_path()
        rounded_rect(ctx, x1 - side * 46 - 20, y + h * 0.53, 40, 16, 8)
        fill_stroke(ctx, "yellow")


def potted_plant(ctx, cx, base_y, s=1.0, pot="orange", seed=3):
    rnd = random.Random(seed)
    leaves = []
    for i in range(9):
        a = math.radians(-90 + (i - 4) * 17 + rnd.uniform(-6, 6))
        L = s * rnd.uniform(110, 160)
        leaves.append(a)
        ctx.new_path()
        x1, y1 = cx + math.cos(a) * L, base_y - s * 90 + math.sin(a) * L
        nx, ny = -math.sin(a) * s * 20, math.cos(a) * s * 20
        mx, my = (cx + x1) / 2, (base_y - s * 90 + y1) / 2
        ctx.move_to(cx, base_y - s * 90)
        ctx.curve_to(mx + nx, my + ny, x1 + nx * 0.3, y1 + ny * 0.3, x1, y1)
        ctx.curve_to(x1 - nx * 0.3, y1 - ny * 0.3, mx - nx, my - ny, cx, base_y - s * 90)
        fill_stroke(ctx, lin(cx, base_y, x1, y1, [(0, "green_dark"), (1, "green_light")]), width=3)
        ctx.new_path()
        ctx.move_to(cx, base_y - s * 90)
        ctx.line_to(mx, my)
        stroke(ctx, alpha("green_dark", 0.6), 2)

    def potp(c):
        c.new_sub_path()
        c.move_to(cx - s * 62, base_y - s * 110)
        c.line_to(cx + s * 62, base_y - s * 110)
        c.line_to(cx + s * 48, base_y)
        c.line_to(cx - s * 48, base_y)
        c.close_path()
    soft_shadow(ctx, potp)
    ctx.new_path()
    potp(ctx)
    fill_stroke(ctx, lin(cx - s * 60, 0, cx + s * 60, 0, [(0, darken(pot, 0.1)), (0.4, lighten(pot, 0.3)), (1, pot)]))
    ctx.new_path()
    rounded_rect(ctx, cx - s * 70, base_y - s * 122, s * 140, s * 26, 8)
    fill_stroke(ctx, vgrad(base_y - s * 122, base_y - s * 96, lighten(pot, 0.2), darken(pot, 0.05)))


def wall_clock(ctx, cx, cy, r, rim="orange"):
    soft_shadow(ctx, lambda c: circle(c, cx, cy, r))
    circle(ctx, cx, cy, r)
    fill_stroke(ctx, rad(cx, cy - r * 0.3, r * 1.2, [(0, lighten(rim, 0.3)), (1, rim)]))
    circle(ctx, cx, cy, r * 0.8)
    fill_stroke(ctx, "white", width=3)
    for i in range(12):
        a = i * math.pi / 6
        ctx.new_path()
        ctx.move_to(cx + math.cos(a) * r * 0.66, cy + math.sin(a) * r * 0.66)
        ctx.line_to(cx + math.cos(a) * r * 0.72, cy + math.sin(a) * r * 0.72)
        stroke(ctx, "ink", 3)
    for a, L, wd in ((-1.9, 0.45, 5), (-0.6, 0.6, 4)):
        ctx.new_path()
        ctx.move_to(cx, cy)
        ctx.line_to(cx + math.cos(a) * r * L, cy + math.sin(a) * r * L)
        stroke(ctx, "ink", wd)
    circle(ctx, cx, cy, 5)
    set_paint(ctx, "red")
    ctx.fill()


def shelf(ctx, x, y, w):
    soft_shadow(ctx, lambda c: rounded_rect(c, x, y, w, 18, 6))
    rounded_rect(ctx, x, y, w, 18, 6)
    fill_stroke(ctx, vgrad(y, y + 18, "wood_light", "wood_dark"))
    for bx in (x + 34, x + w - 40):
        ctx.new_path()
        ctx.move_to(bx, y + 18)
        ctx.line_to(bx + 12, y + 18)
        ctx.line_to(bx, y + 44)
        ctx.close_path()
        fill_stroke(ctx, "wood_dark", width=3)


def jar(ctx, cx, base_y, w, h, lid="pink", content="white"):
    def body(c):
        rounded_rect(c, cx - w / 2, base_y - h, w, h, w * 0.2)
    soft_shadow(ctx, body)
    ctx.new_path()
    body(ctx)
    fill_stroke(ctx, alpha("sky_light", 0.9))
    for i in range(5):
        circle(ctx, cx - w * 0.25 + (i % 3) * w * 0.25, base_y - h * 0.2 - (i // 3) * h * 0.3, w * 0.15)
        fill_stroke(ctx, content, width=2)
    ctx.new_path()
    rounded_rect(ctx, cx - w / 2 - 4, base_y - h - 14, w + 8, 20, 6)
    fill_stroke(ctx, vgrad(base_y - h - 14, base_y - h + 6, lighten(lid, 0.3), lid))
    shine(ctx, cx - w * 0.3, base_y - h * 0.6, w * 0.1, h * 0.35, 0, 0.6)


def medicine_bottle(ctx, cx, base_y, w, h, color="blue"):
    def body(c):
        c.new_sub_path()
        rounded_rect(c, cx - w / 2, base_y - h * 0.7, w, h * 0.7, w * 0.2)
    ctx.new_path()
    rounded_rect(ctx, cx - w * 0.22, base_y - h, w * 0.44, h * 0.34, 5)
    fill_stroke(ctx, "white")
    soft_shadow(ctx, body)
    ctx.new_path()
    body(ctx)
    fill_stroke(ctx, lin(cx - w / 2, 0, cx + w / 2, 0, [(0, darken(color, 0.1)), (0.35, lighten(color, 0.35)), (1, color)]))
    ctx.new_path()
    rounded_rect(ctx, cx - w * 0.35, base_y - h * 0.5, w * 0.7, h * 0.3, 6)
    fill_stroke(ctx, "white", width=3)
    plus_path(ctx, cx, base_y - h * 0.35, h * 0.2)
    set_paint(ctx, "red")
    ctx.fill()


def first_aid_sign(ctx, cx, cy, s):
    def box(c):
        rounded_rect(c, cx - s / 2, cy - s / 2, s, s, s * 0.2)
    soft_shadow(ctx, box)
    ctx.new_path()
    box(ctx)
    fill_stroke(ctx, vgrad(cy - s / 2, cy + s / 2, "white", "grey_light"))
    plus_path(ctx, cx, cy, s * 0.62)
    fill_stroke(ctx, vgrad(cy - s / 2, cy + s / 2, "red_light", "red"), width=3)


# --------------------------------------------------------- small props ---

def bug(ctx, cx, cy, s, angle=0.0, color="red", seed=2):
    """Ladybird-like beetle, head towards -y before rotation."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    for side in (-1, 1):
        for k in (-0.25, 0.1, 0.45):
            ctx.new_path()
            ctx.move_to(side * s * 0.3, k * s)
            ctx.line_to(side * s * 0.62, k * s + s * 0.12)
            stroke(ctx, "ink", max(2.0, s * 0.07))
    circle(ctx, 0, -s * 0.48, s * 0.26)
    fill_stroke(ctx, "ink")
    for side in (-1, 1):
        circle(ctx, side * s * 0.12, -s * 0.55, s * 0.07)
        set_paint(ctx, "white")
        ctx.fill()
    ellipse(ctx, 0, s * 0.08, s * 0.45, s * 0.5)
    fill_stroke(ctx, rad(-s * 0.15, -s * 0.1, s * 0.6, [(0, lighten(color, 0.35)), (1, color)]))
    ctx.new_path()
    ctx.move_to(0, -s * 0.4)
    ctx.line_to(0, s * 0.58)
    stroke(ctx, "ink", max(2.0, s * 0.06))
    rnd = random.Random(seed)
    for i in range(4):
        side = -1 if i % 2 else 1
        circle(ctx, side * s * rnd.uniform(0.16, 0.28), s * (-0.12 + 0.28 * (i // 2)), s * 0.09)
        set_paint(ctx, "ink")
        ctx.fill()
    shine(ctx, -s * 0.2, -s * 0.12, s * 0.14, s * 0.08, -0.6, 0.7)
    ctx.restore()


def flame(ctx, cx, cy, s):
    """Small cartoon flame; (cx, cy) its base centre."""
    def outer(c):
        c.new_sub_path()
        c.move_to(cx, cy)
        c.curve_to(cx - s * 0.55, cy, cx - s * 0.5, cy - s * 0.55, cx - s * 0.1, cy - s * 1.1)
        c.curve_to(cx - s * 0.05, cy - s * 0.7, cx + s * 0.15, cy - s * 0.75, cx + s * 0.15, cy - s * 0.95)
        c.curve_to(cx + s * 0.55, cy - s * 0.5, cx + s * 0.5, cy, cx, cy)
        c.close_path()
    glow(ctx, outer, alpha("yellow", 0.6), blur=max(2, s * 0.15))
    ctx.new_path()
    outer(ctx)
    fill_stroke(ctx, vgrad(cy - s, cy, "yellow", "orange"))
    ellipse(ctx, cx, cy - s * 0.28, s * 0.2, s * 0.26)
    set_paint(ctx, "yellow_light")
    ctx.fill()


def ice_cube(ctx, cx, cy, s, angle=0.0):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)

    def cube(c):
        rounded_rect(c, -s / 2, -s / 2, s, s, s * 0.22)
    soft_shadow(ctx, cube, dy=3, blur=3, alpha_=0.2)
    ctx.new_path()
    cube(ctx)
    fill_stroke(ctx, lin(-s / 2, -s / 2, s / 2, s / 2, [(0, "white"), (0.5, "sky"), (1, "blue_light")]))
    ctx.new_path()
    rounded_rect(ctx, -s * 0.34, -s * 0.34, s * 0.42, s * 0.16, s * 0.08)
    ctx.set_source_rgba(1, 1, 1, 0.85)
    ctx.fill()
    ctx.restore()


def nail_clipper(ctx, cx, cy, L, angle=0.0, color="steel"):
    """Nail clipper lying along +x (jaw at +x)."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    st = col(color)
    ctx.new_path()
    smooth_closed(ctx, [(-L / 2, 4), (L * 0.3, 10), (L / 2, 4), (L / 2, -6), (L * 0.3, -4), (-L / 2, -4)])
    fill_stroke(ctx, vgrad(-8, 12, lighten(st, 0.5), st))
    ctx.new_path()
    smooth_closed(ctx, [(-L / 2, -10), (L * 0.3, -20), (L / 2, -8), (L / 2, -12), (L * 0.25, -28), (-L / 2, -18)])
    fill_stroke(ctx, vgrad(-30, -8, lighten(st, 0.6), darken(st, 0.1)))
    circle(ctx, L * 0.28, -4, L * 0.06)
    fill_stroke(ctx, darken(st, 0.2), width=2)
    ctx.restore()


def magnifier(ctx, cx, cy, r, angle=0.8, handle="red"):
    """Magnifying glass; (cx, cy) the lens centre, handle towards +angle."""
    hx, hy = cx + math.cos(angle) * r * 2.2, cy + math.sin(angle) * r * 2.2
    ctx.new_path()
    capsule(ctx, cx + math.cos(angle) * r * 1.1, cy + math.sin(angle) * r * 1.1, hx, hy, r * 0.22)
    fill_stroke(ctx, lin(cx, cy, hx, hy, [(0, lighten(handle, 0.3)), (1, handle)]))
    circle(ctx, cx, cy, r)
    fill_stroke(ctx, alpha("sky_light", 0.55))
    circle(ctx, cx, cy, r)
    stroke(ctx, "steel_dark", r * 0.18)
    circle(ctx, cx, cy, r)
    stroke(ctx, "outline", 2)
    shine(ctx, cx - r * 0.35, cy - r * 0.35, r * 0.5, r * 0.22, -0.8, 0.8)


def polaroid(ctx, x, y, w, h, angle=0.0, pic=None, caption=None, tape="yellow"):
    """Photo card; pic(ctx, px, py, pw, ph) paints the picture (clipped)."""
    ctx.save()
    ctx.translate(x + w / 2, y + h / 2)
    ctx.rotate(angle)
    ctx.translate(-w / 2, -h / 2)

    def card(c):
        rounded_rect(c, 0, 0, w, h, 10)
    soft_shadow(ctx, card, dy=5, blur=5, alpha_=0.3)
    ctx.new_path()
    card(ctx)
    fill_stroke(ctx, "paper")
    m = 8
    ph = h - m - (26 if caption else m)
    ctx.save()
    rounded_rect(ctx, m, m, w - 2 * m, ph, 6)
    ctx.clip()
    if pic:
        pic(ctx, m, m, w - 2 * m, ph)
    ctx.restore()
    rounded_rect(ctx, m, m, w - 2 * m, ph, 6)
    stroke(ctx, "outline", 2.5)
    if caption:
        text(ctx, caption, w / 2, h - 15, 17, "ink", outline=None, shadow=False)
    # a strip of tape on top
    ctx.save()
    ctx.translate(w / 2, 2)
    ctx.rotate(-0.08)
    rounded_rect(ctx, -22, -9, 44, 18, 3)
    ctx.set_source_rgba(*alpha(tape, 0.75))
    ctx.fill()
    ctx.restore()
    ctx.restore()


ICON_FRAME = 128


def icon_mascot(ctx):
    """The title's happy foot with its bandaged toe, as the window's and the
    page's icons show it, in a square frame of ICON_FRAME px."""
    s = 0.165
    hx, hy = ICON_FRAME / 2 + 4, ICON_FRAME - 20
    foot_sole(ctx, hx, hy, s, "skin", shadow=False)
    big = FOOT_SOLE_TOES[0]
    adhesive_bandage(ctx, hx + big[0] * s, hy - big[1] * s, 26, 11, -0.6, design=1, shadow=False)
    ex, ey = hx - 4, hy - 300 * s
    for side in (-1, 1):
        ellipse(ctx, ex + side * 11, ey, 6.5, 8.5)
        fill_stroke(ctx, "white", width=2)
        circle(ctx, ex + side * 11 + 1, ey + 1.5, 4)
        set_paint(ctx, "ink")
        ctx.fill()
    ctx.new_path()
    ctx.move_to(ex - 9, ey + 13)
    ctx.curve_to(ex - 5, ey + 24, ex + 5, ey + 24, ex + 9, ey + 13)
    ctx.close_path()
    fill_stroke(ctx, "red_dark", width=2)
