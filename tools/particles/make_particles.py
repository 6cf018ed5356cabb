#!/usr/bin/python3
"""Writes the game's particle effects: one .plist and one texture per effect.

    python3 tools/particles/make_particles.py          # into assets/
    python3 tools/particles/make_particles.py --out D  # somewhere else

Each effect below is a table of the keys our particle loader reads; every
file gets the full key set (both emitter modes), so nothing falls back to a
loader default. Textures are small white-on-transparent shapes drawn with
cairo and tinted by the particle colours; their names start with "part_" so
they never clash with the game's own images. Output is deterministic.
"""

import argparse
import math
import os
import random

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))

ADDITIVE = (770, 1)
ALPHA = (770, 771)


# ---------------------------------------------------------------- textures

def surface(size):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    return s, cairo.Context(s)


def white(g, stops):
    """Gradient g in white, with (offset, alpha) stops; the colours come from
    the particles' tint."""
    for at, a in stops:
        g.add_color_stop_rgba(at, 1, 1, 1, a)
    return g


def radial_glow(cr, cx, cy, r, stops):
    cr.set_source(white(cairo.RadialGradient(cx, cy, 0, cx, cy, r), stops))
    cr.arc(cx, cy, r, 0, 2 * math.pi)
    cr.fill()


def star_path(cr, cx, cy, points, r_out, r_in, turn=-math.pi / 2):
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = turn + i * math.pi / points
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        if i == 0:
            cr.move_to(x, y)
        else:
            cr.line_to(x, y)
    cr.close_path()


def tex_glow_star(size=64):
    """Five-point star with a soft halo: twinkles when drawn additively."""
    s, cr = surface(size)
    c = size / 2
    radial_glow(cr, c, c, c, [(0, 0.55), (0.35, 0.25), (1, 0)])
    star_path(cr, c, c, 5, c * 0.78, c * 0.33)
    cr.set_source_rgba(1, 1, 1, 1)
    cr.fill()
    return s


def tex_twinkle(size=64):
    """Four-point twinkle with a round core, softer than the five-point star."""
    s, cr = surface(size)
    c = size / 2
    radial_glow(cr, c, c, c * 0.9, [(0, 0.9), (0.25, 0.45), (1, 0)])
    star_path(cr, c, c, 4, c * 0.95, c * 0.16)
    cr.set_source(white(cairo.RadialGradient(c, c, 0, c, c, c * 0.95), [(0, 1), (1, 0.1)]))
    cr.fill()
    return s


def tex_sparkle(size=64):
    """Thin cross of light rays with a hot centre: a lens-style glint."""
    s, cr = surface(size)
    c = size / 2
    radial_glow(cr, c, c, c * 0.55, [(0, 1), (0.3, 0.5), (1, 0)])
    for angle, length, width in ((0, 1.0, 0.09), (math.pi / 2, 1.0, 0.09),
                                 (math.pi / 4, 0.55, 0.05), (-math.pi / 4, 0.55, 0.05)):
        cr.save()
        cr.translate(c, c)
        cr.rotate(angle)
        cr.set_source(white(cairo.LinearGradient(-c * length, 0, c * length, 0), [(0, 0), (0.5, 1), (1, 0)]))
        w = c * width
        cr.move_to(-c * length, 0)
        cr.curve_to(-c * 0.3, -w, -w, -w, 0, -w * 1.4)
        cr.curve_to(w, -w, c * 0.3, -w, c * length, 0)
        cr.curve_to(c * 0.3, w, w, w, 0, w * 1.4)
        cr.curve_to(-w, w, -c * 0.3, w, -c * length, 0)
        cr.fill()
        cr.restore()
    return s


def tex_solid_star(size=64):
    """Chunky five-point star with a grey rim, so tinted stars read on light art."""
    s, cr = surface(size)
    c = size / 2
    star_path(cr, c, c + 2, 5, c * 0.92, c * 0.42)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.set_source_rgba(0.62, 0.62, 0.62, 1)
    cr.set_line_width(size * 0.09)
    cr.stroke_preserve()
    cr.set_source_rgba(1, 1, 1, 1)
    cr.fill()
    star_path(cr, c - 2, c - 1, 5, c * 0.45, c * 0.2)
    cr.set_source_rgba(1, 1, 1, 1)
    cr.fill()
    return s


def tex_sunburst(size=64):
    """Soft glow with eight faint rays; round enough that spin direction never shows."""
    s, cr = surface(size)
    c = size / 2
    radial_glow(cr, c, c, c, [(0, 0.9), (0.3, 0.45), (0.7, 0.12), (1, 0)])
    for i in range(8):
        cr.save()
        cr.translate(c, c)
        cr.rotate(i * math.pi / 4)
        cr.set_source(white(cairo.LinearGradient(0, 0, c, 0), [(0, 0.5), (1, 0)]))
        cr.move_to(0, -c * 0.06)
        cr.line_to(c, 0)
        cr.line_to(0, c * 0.06)
        cr.close_path()
        cr.fill()
        cr.restore()
    return s


def tex_mist(size, seed, droplets, core):
    """Very soft cloud dot with a few fine droplets in it."""
    s, cr = surface(size)
    c = size / 2
    radial_glow(cr, c, c, c, [(0, core), (0.5, core * 0.45), (1, 0)])
    rng = random.Random(seed)
    for _ in range(droplets):
        a = rng.uniform(0, 2 * math.pi)
        r = c * 0.75 * math.sqrt(rng.random())
        d = size * rng.uniform(0.025, 0.06)
        radial_glow(cr, c + r * math.cos(a), c + r * math.sin(a), d, [(0, 0.9), (1, 0)])
    return s


def tex_puff(size=64, seed=7):
    """Lumpy cloud: overlapping soft balls, denser in the middle."""
    s, cr = surface(size)
    c = size / 2
    rng = random.Random(seed)
    for _ in range(9):
        a = rng.uniform(0, 2 * math.pi)
        r = c * 0.35 * rng.random()
        rad = c * rng.uniform(0.35, 0.55)
        radial_glow(cr, c + r * math.cos(a), c + r * math.sin(a), rad, [(0, 0.45), (0.6, 0.25), (1, 0)])
    return s


def tex_hot_air(size=64):
    """Wavy wisp of warm air: soft S-shaped smears (stacked strokes fake a blur)."""
    s, cr = surface(size)
    c = size / 2
    radial_glow(cr, c, c, c, [(0, 0.4), (1, 0)])
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    for dx, alpha in ((-c * 0.3, 0.5), (c * 0.3, 0.4)):
        for width, a in ((0.30, 0.12), (0.20, 0.2), (0.11, 0.35)):
            cr.move_to(c + dx, size * 0.85)
            cr.curve_to(c + dx + c * 0.3, size * 0.62, c + dx - c * 0.3, size * 0.38, c + dx, size * 0.15)
            cr.set_source_rgba(1, 1, 1, alpha * a * 2)
            cr.set_line_width(size * width)
            cr.stroke()
    return s


def tex_flame(size=64):
    """Soft tongue of fire, taller than wide and hottest low down; blobs of it
    merge into one flame when drawn additively."""
    s, cr = surface(size)
    c = size / 2
    cr.save()
    cr.translate(c, size * 0.58)
    cr.scale(0.62, 1.0)
    cr.set_source(white(cairo.RadialGradient(0, size * 0.08, 0, 0, 0, size * 0.42), [(0, 1), (0.45, 0.6), (1, 0)]))
    cr.arc(0, 0, size * 0.42, 0, 2 * math.pi)
    cr.fill()
    cr.restore()
    return s


# ---------------------------------------------------------------- effects

BASE = {
    "maxParticles": 50, "duration": -1.0, "emitterType": 0,
    "sourcePositionx": 0.0, "sourcePositiony": 0.0,
    "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
    "angle": 90.0, "angleVariance": 0.0,
    "particleLifespan": 1.0, "particleLifespanVariance": 0.0,
    "gravityx": 0.0, "gravityy": 0.0, "speed": 0.0, "speedVariance": 0.0,
    "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
    "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
    "rotationIsDir": 0,
    "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0, "minRadiusVariance": 0.0,
    "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
    "startParticleSize": 32.0, "startParticleSizeVariance": 0.0,
    "finishParticleSize": -1.0, "finishParticleSizeVariance": 0.0,
    "rotationStart": 0.0, "rotationStartVariance": 0.0,
    "rotationEnd": 0.0, "rotationEndVariance": 0.0,
    "start": (1, 1, 1, 1), "startVar": (0, 0, 0, 0),
    "finish": (1, 1, 1, 0), "finishVar": (0, 0, 0, 0),
    "blend": ALPHA,
}

INTEGER_KEYS = {"maxParticles", "emitterType", "rotationIsDir", "blendFuncSource", "blendFuncDestination"}

# name -> (texture file, texture maker, settings). Sizes are design points:
# the menus scale effects with the screen, the levels by designScaleY (~1).
EFFECTS = {
    # Title and patient choice: slow stars drifting up over the whole 768x1024
    # background, each born small and bright, growing as it fades.
    "bg_star_flow.plist": ("part_title_star.png", tex_glow_star, dict(
        maxParticles=70, particleLifespan=5.0, particleLifespanVariance=1.5,
        sourcePositionVariancex=400.0, sourcePositionVariancey=530.0,
        angle=90.0, angleVariance=20.0, speed=22.0, speedVariance=10.0,
        startParticleSize=14.0, startParticleSizeVariance=8.0,
        finishParticleSize=34.0, finishParticleSizeVariance=10.0,
        rotationStart=0.0, rotationStartVariance=180.0, rotationEnd=90.0, rotationEndVariance=90.0,
        start=(1.0, 0.95, 0.75, 0.9), startVar=(0.0, 0.05, 0.25, 0.1),
        finish=(1.0, 0.85, 0.6, 0.0), blend=ADDITIVE)),
    # Level selection: softer twinkles sinking slowly, cooler in colour.
    "Back_Stars.plist": ("part_level_star.png", tex_twinkle, dict(
        maxParticles=60, particleLifespan=4.0, particleLifespanVariance=1.5,
        sourcePositionVariancex=400.0, sourcePositionVariancey=530.0,
        angle=270.0, angleVariance=25.0, speed=14.0, speedVariance=8.0,
        startParticleSize=10.0, startParticleSizeVariance=6.0,
        finishParticleSize=30.0, finishParticleSizeVariance=12.0,
        rotationStart=0.0, rotationStartVariance=45.0, rotationEnd=0.0, rotationEndVariance=45.0,
        start=(0.85, 0.95, 1.0, 0.9), startVar=(0.15, 0.05, 0.0, 0.1),
        finish=(0.7, 0.85, 1.0, 0.0), blend=ADDITIVE)),
    # Glints popping over a 96 px level button, kept on screen over level 1 at the bottom edge.
    "levelSparkle2.plist": ("part_sparkle.png", tex_sparkle, dict(
        maxParticles=24, particleLifespan=0.9, particleLifespanVariance=0.3,
        sourcePositionVariancex=50.0, sourcePositionVariancey=40.0,
        angle=90.0, angleVariance=180.0, speed=12.0, speedVariance=8.0,
        startParticleSize=44.0, startParticleSizeVariance=16.0,
        finishParticleSize=4.0, finishParticleSizeVariance=2.0,
        rotationStart=0.0, rotationStartVariance=30.0, rotationEnd=120.0, rotationEndVariance=40.0,
        start=(1.0, 1.0, 0.8, 1.0), startVar=(0.0, 0.0, 0.2, 0.0),
        finish=(1.0, 0.8, 0.4, 0.2), blend=ADDITIVE)),
    # Celebration: a short burst of coloured stars thrown out from the centre,
    # falling and spinning as they fade; gone by the time the tool list that
    # follows has slid in (1 s), so none lies over its text.
    "Clean_Stars_part.plist": ("part_clean_star.png", tex_solid_star, dict(
        maxParticles=90, duration=0.35, particleLifespan=0.65, particleLifespanVariance=0.1,
        sourcePositionVariancex=20.0, sourcePositionVariancey=20.0,
        angle=90.0, angleVariance=180.0, speed=560.0, speedVariance=160.0,
        gravityy=-700.0, radialAcceleration=-120.0, radialAccelVariance=40.0,
        startParticleSize=46.0, startParticleSizeVariance=14.0,
        finishParticleSize=18.0, finishParticleSizeVariance=6.0,
        rotationStart=0.0, rotationStartVariance=180.0, rotationEnd=360.0, rotationEndVariance=270.0,
        start=(1.0, 0.78, 0.5, 1.0), startVar=(0.0, 0.22, 0.5, 0.0),
        finish=(1.0, 0.85, 0.55, 0.0), finishVar=(0.0, 0.15, 0.45, 0.0), blend=ALPHA)),
    # Golden aura turning slowly around the level-complete frame, reaching
    # out past its edges.
    "lc_back_part.plist": ("part_sunburst.png", tex_sunburst, dict(
        maxParticles=80, emitterType=1, particleLifespan=2.6, particleLifespanVariance=0.6,
        angle=90.0, angleVariance=180.0,
        maxRadius=250.0, maxRadiusVariance=70.0, minRadius=390.0, minRadiusVariance=50.0,
        rotatePerSecond=18.0, rotatePerSecondVariance=8.0,
        startParticleSize=170.0, startParticleSizeVariance=50.0,
        finishParticleSize=260.0, finishParticleSizeVariance=60.0,
        rotationStart=0.0, rotationStartVariance=180.0, rotationEnd=40.0, rotationEndVariance=40.0,
        start=(1.0, 0.85, 0.35, 0.55), startVar=(0.0, 0.1, 0.15, 0.1),
        finish=(1.0, 0.6, 0.2, 0.0), blend=ADDITIVE)),
    # Level 3 spray: a cloud of fine white-blue water mist around the point
    # it hits.
    "sprey_part.plist": ("part_mist_white.png", lambda: tex_mist(64, 11, 14, 0.7), dict(
        maxParticles=70, particleLifespan=0.8, particleLifespanVariance=0.25,
        sourcePositionVariancex=12.0, sourcePositionVariancey=12.0,
        angle=90.0, angleVariance=180.0, speed=70.0, speedVariance=35.0,
        gravityy=-30.0, radialAcceleration=-40.0,
        startParticleSize=26.0, startParticleSizeVariance=10.0,
        finishParticleSize=80.0, finishParticleSizeVariance=20.0,
        rotationStart=0.0, rotationStartVariance=180.0, rotationEnd=0.0, rotationEndVariance=180.0,
        start=(0.92, 0.97, 1.0, 0.7), startVar=(0.05, 0.03, 0.0, 0.1),
        finish=(0.8, 0.92, 1.0, 0.0), blend=ALPHA)),
    # Level 5 spray on the full-body view: the same mist, smaller.
    "Sprey_Small_Part.plist": ("part_mist_small.png", lambda: tex_mist(32, 12, 6, 0.75), dict(
        maxParticles=45, particleLifespan=0.6, particleLifespanVariance=0.2,
        sourcePositionVariancex=6.0, sourcePositionVariancey=6.0,
        angle=90.0, angleVariance=180.0, speed=45.0, speedVariance=20.0,
        gravityy=-20.0, radialAcceleration=-30.0,
        startParticleSize=14.0, startParticleSizeVariance=5.0,
        finishParticleSize=42.0, finishParticleSizeVariance=10.0,
        rotationStart=0.0, rotationStartVariance=180.0, rotationEnd=0.0, rotationEndVariance=180.0,
        start=(0.92, 0.97, 1.0, 0.75), startVar=(0.05, 0.03, 0.0, 0.1),
        finish=(0.8, 0.92, 1.0, 0.0), blend=ALPHA)),
    # Level 6: one short blue spray per hit (made anew each time and left in
    # the layer, so it must stop by itself).
    "blue1_sprey_part.plist": ("part_mist_blue.png", lambda: tex_mist(64, 13, 12, 0.75), dict(
        maxParticles=60, duration=1.6, particleLifespan=0.7, particleLifespanVariance=0.2,
        sourcePositionVariancex=10.0, sourcePositionVariancey=10.0,
        angle=90.0, angleVariance=180.0, speed=65.0, speedVariance=30.0,
        gravityy=-30.0, radialAcceleration=-40.0,
        startParticleSize=24.0, startParticleSizeVariance=8.0,
        finishParticleSize=70.0, finishParticleSizeVariance=16.0,
        rotationStart=0.0, rotationStartVariance=180.0, rotationEnd=0.0, rotationEndVariance=180.0,
        start=(0.55, 0.8, 1.0, 0.8), startVar=(0.1, 0.08, 0.0, 0.1),
        finish=(0.45, 0.7, 1.0, 0.0), blend=ALPHA)),
    # Level 3 puffs: a small grey-green cloud churning in place; the fan
    # blows it away by moving the node.
    "tool2_part.plist": ("part_puff.png", tex_puff, dict(
        maxParticles=40, particleLifespan=1.6, particleLifespanVariance=0.4,
        sourcePositionVariancex=18.0, sourcePositionVariancey=15.0,
        angle=90.0, angleVariance=180.0, speed=14.0, speedVariance=8.0,
        tangentialAcceleration=30.0, tangentialAccelVariance=10.0, radialAcceleration=-12.0,
        startParticleSize=36.0, startParticleSizeVariance=8.0,
        finishParticleSize=62.0, finishParticleSizeVariance=10.0,
        rotationStart=0.0, rotationStartVariance=180.0, rotationEnd=0.0, rotationEndVariance=120.0,
        start=(0.58, 0.66, 0.46, 0.9), startVar=(0.05, 0.05, 0.05, 0.1),
        finish=(0.74, 0.78, 0.62, 0.0), blend=ALPHA)),
    # Level 4 dryer: warm wisps pouring up and out around the hit point.
    "drayer_part.plist": ("part_hot_air.png", tex_hot_air, dict(
        maxParticles=50, particleLifespan=0.8, particleLifespanVariance=0.2,
        sourcePositionVariancex=14.0, sourcePositionVariancey=6.0,
        angle=90.0, angleVariance=35.0, speed=110.0, speedVariance=35.0,
        gravityy=30.0, tangentialAcceleration=0.0, tangentialAccelVariance=60.0,
        startParticleSize=24.0, startParticleSizeVariance=8.0,
        finishParticleSize=72.0, finishParticleSizeVariance=16.0,
        rotationStart=0.0, rotationStartVariance=25.0, rotationEnd=0.0, rotationEndVariance=40.0,
        start=(1.0, 0.78, 0.5, 0.55), startVar=(0.0, 0.08, 0.1, 0.1),
        finish=(1.0, 0.92, 0.8, 0.0), blend=ALPHA)),
    # Level 5: a small green flame, about 45 points tall on the full-body view.
    "Green_Fire_Part.plist": ("part_flame.png", tex_flame, dict(
        maxParticles=40, particleLifespan=0.6, particleLifespanVariance=0.15,
        sourcePositionVariancex=8.0, sourcePositionVariancey=2.0,
        angle=90.0, angleVariance=6.0, speed=58.0, speedVariance=14.0,
        gravityy=20.0, radialAcceleration=0.0, tangentialAccelVariance=4.0,
        startParticleSize=26.0, startParticleSizeVariance=5.0,
        finishParticleSize=6.0, finishParticleSizeVariance=2.0,
        rotationStart=0.0, rotationStartVariance=6.0, rotationEnd=0.0, rotationEndVariance=10.0,
        start=(0.35, 0.95, 0.25, 0.5), startVar=(0.08, 0.05, 0.08, 0.1),
        finish=(0.05, 0.45, 0.08, 0.0), blend=ADDITIVE)),
}


def keys_for(texture, settings):
    cfg = dict(BASE)
    cfg.update(settings)
    out = []
    for k, v in cfg.items():
        if k in ("start", "startVar", "finish", "finishVar", "blend"):
            continue
        out.append((k, v))
    for prefix, key in (("startColor", "start"), ("startColorVariance", "startVar"),
                        ("finishColor", "finish"), ("finishColorVariance", "finishVar")):
        for channel, v in zip(("Red", "Green", "Blue", "Alpha"), cfg[key]):
            out.append((prefix + channel, float(v)))
    out.append(("blendFuncSource", cfg["blend"][0]))
    out.append(("blendFuncDestination", cfg["blend"][1]))
    out.append(("textureFileName", texture))
    return out


def plist_text(pairs):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', "<dict>"]
    for k, v in pairs:
        lines.append(f"\t<key>{k}</key>")
        if isinstance(v, str):
            lines.append(f"\t<string>{v}</string>")
        elif k in INTEGER_KEYS:
            lines.append(f"\t<integer>{int(v)}</integer>")
        else:
            lines.append(f"\t<real>{round(float(v), 6)!r}</real>")
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


def check(name, pairs):
    d = dict(pairs)
    if not 0 < d["maxParticles"] <= 200:
        raise ValueError(f"{name}: maxParticles {d['maxParticles']} out of range")
    if d["particleLifespan"] - d["particleLifespanVariance"] <= 0:
        raise ValueError(f"{name}: particles could be born dead")
    if not d["textureFileName"].startswith("part_"):
        raise ValueError(f"{name}: texture name must start with part_")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=DEFAULT_OUT, help="folder for plists and textures (default: assets/)")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    seen = set()
    for name, (texture, draw, settings) in EFFECTS.items():
        if texture in seen:
            raise ValueError(f"{texture} used twice")
        seen.add(texture)
        pairs = keys_for(texture, settings)
        check(name, pairs)
        with open(os.path.join(args.out, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(plist_text(pairs))
        draw().write_to_png(os.path.join(args.out, texture))
        print(f"{name:24s} {texture}")


if __name__ == "__main__":
    main()
