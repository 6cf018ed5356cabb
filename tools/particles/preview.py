#!/usr/bin/python3
"""Contact sheet of the particle effects, for tuning them by eye.

    python3 tools/particles/preview.py OUT.png [--dir assets] [--time T]

Reads every .plist in the folder (texture beside it), runs the emitter with
the loader's rules at 60 steps a second from a fixed seed, and draws one
frame of each on a dark tile with its name. Endless effects are shown once
they have filled up; finite ones about 0.6 s in, mid-burst. A grey outline
marks what the effect sits on in the game (button, frame, screen).
"""

import argparse
import glob
import math
import os
import plistlib
import random

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
TILE = 256
LABEL = 18

# per-effect view: points per pixel scale, and an outline (w, h, drawn over?)
VIEW = {
    "bg_star_flow.plist": (0.25, (768, 1024, False)),
    "Back_Stars.plist": (0.25, (768, 1024, False)),
    "levelSparkle2.plist": (1.0, (150, 150, False)),
    "Clean_Stars_part.plist": (0.3, (768, 1024, False)),
    "lc_back_part.plist": (0.25, (560, 470, True)),
    "Green_Fire_Part.plist": (3.0, None),
    "Sprey_Small_Part.plist": (2.0, None),
}


def num(d, k, default=0.0):
    v = d.get(k, default)
    if isinstance(v, bool):
        return 1.0 if v else 0.0
    return float(v)


def rnd(rng):
    return rng.uniform(-1.0, 1.0)


def clamp01(x):
    return 0.0 if x < 0 else 1.0 if x > 1 else x


class Emitter:
    CH = ("Red", "Green", "Blue", "Alpha")

    def __init__(self, d, seed):
        self.d = d
        self.rng = random.Random(seed)
        self.max = int(num(d, "maxParticles"))
        self.life = num(d, "particleLifespan")
        self.rate = self.max / self.life if self.life > 0 else 0.0
        self.duration = num(d, "duration", -1)
        self.elapsed = 0.0
        self.acc = 0.0
        self.parts = []

    def v(self, key):
        return num(self.d, key) + num(self.d, key + "Variance") * rnd(self.rng)

    def spawn(self):
        d, r = self.d, self.rng
        life = max(0.0, num(d, "particleLifespan") + num(d, "particleLifespanVariance") * rnd(r))
        if life <= 0:
            return
        p = {"t": 0.0, "life": life}
        # spawn around the node: the file's own source position is ignored here
        p["x"] = num(d, "sourcePositionVariancex") * rnd(r)
        p["y"] = num(d, "sourcePositionVariancey") * rnd(r)
        p["sx"], p["sy"] = p["x"], p["y"]
        s0 = max(0.0, num(d, "startParticleSize") + num(d, "startParticleSizeVariance") * rnd(r))
        fs = num(d, "finishParticleSize", -1)
        s1 = s0 if fs == -1 else max(0.0, fs + num(d, "finishParticleSizeVariance") * rnd(r))
        p["s0"], p["s1"] = s0, s1
        p["r0"] = num(d, "rotationStart") + num(d, "rotationStartVariance") * rnd(r)
        p["r1"] = num(d, "rotationEnd") + num(d, "rotationEndVariance") * rnd(r)
        p["c0"] = [clamp01(num(d, "startColor" + c) + num(d, "startColorVariance" + c) * rnd(r)) for c in self.CH]
        p["c1"] = [clamp01(num(d, "finishColor" + c) + num(d, "finishColorVariance" + c) * rnd(r)) for c in self.CH]
        ang = math.radians(num(d, "angle") + num(d, "angleVariance") * rnd(r))
        if int(num(d, "emitterType")) == 0:
            sp = num(d, "speed") + num(d, "speedVariance") * rnd(r)
            p["vx"], p["vy"] = sp * math.cos(ang), sp * math.sin(ang)
            p["ra"] = num(d, "radialAcceleration") + num(d, "radialAccelVariance") * rnd(r)
            p["ta"] = num(d, "tangentialAcceleration") + num(d, "tangentialAccelVariance") * rnd(r)
        else:
            r0 = num(d, "maxRadius") + num(d, "maxRadiusVariance") * rnd(r)
            mr = num(d, "minRadius", -1)
            r1 = r0 if mr == -1 else mr + num(d, "minRadiusVariance") * rnd(r)
            p["ang"], p["rad"], p["drad"] = ang, r0, (r1 - r0) / life
            p["dps"] = math.radians(num(d, "rotatePerSecond") + num(d, "rotatePerSecondVariance") * rnd(r))
            p["x"], p["y"] = r0 * math.cos(ang), r0 * math.sin(ang)
        self.parts.append(p)

    def step(self, dt):
        d = self.d
        emitting = self.duration == -1 or self.elapsed < self.duration
        if emitting and self.rate > 0 and len(self.parts) < self.max:
            self.acc += dt
            per = 1.0 / self.rate
            while len(self.parts) < self.max and self.acc >= per:
                self.spawn()
                self.acc -= per
        self.elapsed += dt
        gx, gy = num(d, "gravityx"), num(d, "gravityy")
        radial_mode = int(num(d, "emitterType")) == 1
        alive = []
        for p in self.parts:
            p["t"] += dt
            if p["t"] >= p["life"]:
                continue
            if radial_mode:
                p["ang"] += p["dps"] * dt
                p["rad"] += p["drad"] * dt
                p["x"], p["y"] = p["rad"] * math.cos(p["ang"]), p["rad"] * math.sin(p["ang"])
            else:
                dist = math.hypot(p["x"], p["y"])
                nx, ny = (p["x"] / dist, p["y"] / dist) if dist > 0 else (0.0, 0.0)
                ax = gx + nx * p["ra"] - ny * p["ta"]
                ay = gy + ny * p["ra"] + nx * p["ta"]
                p["vx"] += ax * dt
                p["vy"] += ay * dt
                p["x"] += p["vx"] * dt
                p["y"] += p["vy"] * dt
            alive.append(p)
        self.parts = alive


def draw_tile(cr, x0, y0, name, d, tex, t_show, seed):
    scale, outline = VIEW.get(name, (1.0, None))
    cr.save()
    cr.rectangle(x0, y0, TILE, TILE)
    cr.clip()
    cr.set_source_rgb(0.09, 0.1, 0.14)
    cr.paint()
    cx, cy = x0 + TILE / 2, y0 + (TILE + LABEL) / 2

    def box(w, h):
        cr.set_source_rgba(0.6, 0.6, 0.65, 0.8)
        cr.set_line_width(1)
        cr.rectangle(cx - w * scale / 2, cy - h * scale / 2, w * scale, h * scale)
        cr.stroke()

    if outline and not outline[2]:
        box(outline[0], outline[1])
    em = Emitter(d, seed)
    steps = int(round(t_show * 60))
    for _ in range(steps):
        em.step(1 / 60)
    additive = int(num(d, "blendFuncDestination")) == 1
    cr.set_operator(cairo.OPERATOR_ADD if additive else cairo.OPERATOR_OVER)
    tw = tex.get_width() if tex else 1
    for p in em.parts:
        k = p["t"] / p["life"]
        size = (p["s0"] + (p["s1"] - p["s0"]) * k) * scale
        rot = p["r0"] + (p["r1"] - p["r0"]) * k
        col = [a + (b - a) * k for a, b in zip(p["c0"], p["c1"])]
        if size <= 0.2 or col[3] <= 0.003:
            continue
        cr.save()
        cr.translate(cx + p["x"] * scale, cy - p["y"] * scale)  # y up
        cr.rotate(math.radians(rot))  # clockwise on screen
        cr.scale(size / tw, size / tw)
        cr.translate(-tw / 2, -tw / 2)
        cr.set_source_rgba(*col)
        if tex:
            cr.mask_surface(tex, 0, 0)
        else:
            cr.rectangle(0, 0, tw, tw)
            cr.fill()
        cr.restore()
    cr.set_operator(cairo.OPERATOR_OVER)
    if outline and outline[2]:
        cr.set_source_rgba(0.25, 0.2, 0.3, 1)
        w, h = outline[0] * scale, outline[1] * scale
        cr.rectangle(cx - w / 2, cy - h / 2, w, h)
        cr.fill()
        box(outline[0], outline[1])
    cr.set_source_rgb(0.0, 0.0, 0.0)
    cr.rectangle(x0, y0, TILE, LABEL)
    cr.fill()
    cr.set_source_rgb(0.9, 0.9, 0.9)
    cr.select_font_face("sans-serif")
    cr.set_font_size(11)
    cr.move_to(x0 + 4, y0 + 13)
    blend = "add" if additive else "alpha"
    cr.show_text(f"{name}  t={t_show:.1f}s  n={len(em.parts)}  {blend}  x{scale:g}")
    cr.restore()


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("out")
    ap.add_argument("--dir", default=os.path.normpath(os.path.join(HERE, "..", "..", "assets")))
    ap.add_argument("--time", type=float, help="show every effect at this time instead")
    ap.add_argument("--seed", type=int, default=1)
    args = ap.parse_args()
    files = sorted(glob.glob(os.path.join(args.dir, "*.plist")), key=lambda p: os.path.basename(p).lower())
    if not files:
        raise SystemExit(f"preview: no .plist files in {args.dir}")
    cols = 4
    rows = (len(files) + cols - 1) // cols
    sheet = cairo.ImageSurface(cairo.FORMAT_RGB24, cols * TILE + (cols - 1) * 4, rows * TILE + (rows - 1) * 4)
    cr = cairo.Context(sheet)
    cr.set_source_rgb(0.3, 0.3, 0.3)
    cr.paint()
    for i, path in enumerate(files):
        with open(path, "rb") as f:
            d = plistlib.load(f)
        tex_path = os.path.join(os.path.dirname(path), d.get("textureFileName", ""))
        tex = cairo.ImageSurface.create_from_png(tex_path) if os.path.isfile(tex_path) else None
        dur = num(d, "duration", -1)
        life = num(d, "particleLifespan") + num(d, "particleLifespanVariance")
        t = args.time if args.time is not None else (0.6 if dur != -1 else max(1.0, life))
        name = os.path.basename(path)
        draw_tile(cr, (i % cols) * (TILE + 4), (i // cols) * (TILE + 4), name, d, tex, t, args.seed)
    sheet.write_to_png(args.out)
    print(f"wrote {args.out}: {len(files)} effects")


if __name__ == "__main__":
    main()
