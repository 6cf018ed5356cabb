#!/usr/bin/python3
"""Builds the game's sound pack: the background tune and every effect.

Everything is synthesised here (numpy for notes and envelopes, sox for noise
and fixed filters, lame for mp3), so the pack can be rebuilt byte for byte:

    python3 tools/sound/make_sounds.py            # writes assets/*.mp3
    python3 tools/sound/make_sounds.py --wav DIR  # also keeps the raw takes

Looping sounds are rendered with their tail wrapped onto their head, so the
end flows into the start, and are encoded with a slice of wrap-around audio
on both sides that the mp3's own delay/padding header tells the decoder to
drop. A gapless decoder (mpg123 reads that header) then plays exactly one
period, and the frames at the seam were coded with their real neighbours.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import wave

import numpy as np

SR = 44100
HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))

# 64 kbit/s is the lowest constant rate whose first frame still holds the
# gapless header at 44.1 kHz. Mono, constant rate, no ID3 tag, and no
# replay-gain scan so nothing in the file depends on the run.
LAME_COMMON = ["--silent", "-m", "m", "--resample", "44.1", "-q", "2", "--noreplaygain", "--nohist"]

WORK = None  # temp dir for sox round trips


# ---------------------------------------------------------------- wav / sox

def write_wav(path, x):
    x = np.asarray(x, dtype=np.float64)
    if np.max(np.abs(x)) > 1.0:
        raise ValueError(f"{path}: signal clips (peak {np.max(np.abs(x)):.3f})")
    data = np.round(x * 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(data.tobytes())


def run(cmd):
    subprocess.run(cmd, check=True)


RAW = ["-t", "raw", "-e", "floating-point", "-b", "32", "-c", "1", "-r", str(SR)]


def sox_fx(x, *effects):
    """Pass x through a sox effect chain (raw float, so nothing clips between steps)."""
    src = os.path.join(WORK, "fx_in.f32")
    dst = os.path.join(WORK, "fx_out.f32")
    np.asarray(x, dtype="<f4").tofile(src)
    run(["sox", "-R", "-V1"] + RAW + [src] + RAW + [dst] + [str(e) for e in effects])
    return np.fromfile(dst, dtype="<f4").astype(np.float64)


_NOISE = {}


def noise(kind, seconds, offset=0.0):
    """A slice of a fixed sox noise take, so two layers can differ by offset."""
    if kind not in _NOISE:
        path = os.path.join(WORK, f"noise_{kind}.f32")
        run(["sox", "-R", "-V1", "-n"] + RAW + [path, "synth", "40", kind, "vol", "0.5"])
        x = np.fromfile(path, dtype="<f4").astype(np.float64)
        _NOISE[kind] = x / np.max(np.abs(x))
    bank = _NOISE[kind]
    a = int(offset * SR)
    n = int(round(seconds * SR))
    if a + n > len(bank):
        raise ValueError("noise slice past the end of the bank")
    return bank[a:a + n].copy()


# ---------------------------------------------------------------- helpers

def t_axis(seconds):
    return np.arange(int(round(seconds * SR))) / SR


def ms(x):
    return int(round(x * SR / 1000.0))


def midi_hz(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note(name):
    """'C5', 'F#4', 'Bb3' -> midi number."""
    base = NOTE[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        base += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        base -= 1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + base


def env_ar(n, attack, tau, release=0.0, hold=None):
    """Attack ramp, exponential decay; optional hold then release ramp to 0."""
    t = np.arange(n) / SR
    e = np.exp(-t / tau) if tau > 0 else np.ones(n)
    a = max(1, int(attack * SR))
    e[:a] *= np.linspace(0.0, 1.0, a, endpoint=False)
    if hold is not None:
        h = int(hold * SR)
        r = max(1, int(release * SR))
        tail = np.zeros(n)
        tail[:h] = 1.0
        end = min(n, h + r)
        tail[h:end] = np.linspace(1.0, 0.0, end - h, endpoint=False)
        e *= tail
    return e


def fade_edges(x, fin=0.002, fout=0.01):
    a, b = max(1, int(fin * SR)), max(1, int(fout * SR))
    x = x.copy()
    x[:a] *= np.linspace(0, 1, a)
    x[-b:] *= np.linspace(1, 0, b)
    return x


def normalise(x, peak):
    return x * (peak / np.max(np.abs(x)))


def svf_bandpass(x, freqs, q):
    """Resonant band-pass whose centre follows freqs (one value per sample)."""
    y = np.empty_like(x)
    low = band = 0.0
    damp = 1.0 / q
    for i in range(len(x)):
        f = 2.0 * np.sin(np.pi * min(freqs[i], SR / 6) / SR)
        high = x[i] - low - damp * band
        band += f * high
        low += f * band
        y[i] = band
    return y


def wrap_loop(x, period):
    """Fold everything past one period back onto the start (exact periodic sum)."""
    y = x[:period].copy()
    rest = x[period:]
    while len(rest):
        k = min(period, len(rest))
        y[:k] += rest[:k]
        rest = rest[period:]
    return y


def crossfade_loop(x, period):
    """For noise: blend the overrun into the head with an equal-power fade."""
    over = len(x) - period
    y = x[:period].copy()
    w = np.linspace(0.0, np.pi / 2, over)
    y[:over] = x[:over] * np.sin(w) + x[period:] * np.cos(w)
    return y


# ---------------------------------------------------------------- mp3

def crc16(data):
    c = 0
    for b in data:
        c ^= b
        for _ in range(8):
            c = (c >> 1) ^ 0xA001 if c & 1 else c >> 1
    return c


def lame_tag_offset(data):
    """Byte offset of the LAME extension in the first (Info) frame."""
    if data[0] != 0xFF or (data[1] & 0xE0) != 0xE0:
        raise ValueError("mp3 does not start with a frame")
    mpeg1 = ((data[1] >> 3) & 3) == 3
    mono = ((data[3] >> 6) & 3) == 3
    side = (17 if mono else 32) if mpeg1 else (9 if mono else 17)
    off = 4 + side + (0 if data[1] & 1 else 2)
    if data[off:off + 4] not in (b"Xing", b"Info"):
        raise ValueError("no Info header in the first frame")
    flags = int.from_bytes(data[off + 4:off + 8], "big")
    p = off + 8
    for bit, size in ((1, 4), (2, 4), (4, 100), (8, 4)):
        if flags & bit:
            p += size
    if data[p:p + 4] != b"LAME":
        raise ValueError("no LAME extension in the Info header")
    if crc16(data[:p + 34]) != int.from_bytes(data[p + 34:p + 36], "big"):
        raise ValueError("LAME header checksum does not match before patching")
    return p


def add_gapless_margin(data, extra):
    """Tell the decoder to drop `extra` more samples at each end."""
    data = bytearray(data)
    p = lame_tag_offset(data)
    v = int.from_bytes(data[p + 21:p + 24], "big")
    delay, pad = (v >> 12) + extra, (v & 0xFFF) + extra
    if delay > 0xFFF or pad > 0xFFF:
        raise ValueError("gapless margin too large for the header")
    data[p + 21:p + 24] = ((delay << 12) | pad).to_bytes(3, "big")
    data[p + 34:p + 36] = crc16(data[:p + 34]).to_bytes(2, "big")
    return bytes(data)


LOOP_MARGIN = 1152  # one frame of wrap-around audio each side of a loop


def encode(x, path, kbps, loop=False):
    if loop:
        m = LOOP_MARGIN
        x = np.concatenate([x[-m:], x, x[:m]])
    wav = os.path.join(WORK, "enc.wav")
    mp3 = os.path.join(WORK, "enc.mp3")
    write_wav(wav, x)
    run(["lame"] + LAME_COMMON + ["-b", str(kbps), wav, mp3])
    with open(mp3, "rb") as f:
        data = f.read()
    if loop:
        data = add_gapless_margin(data, LOOP_MARGIN)
    with open(path, "wb") as f:
        f.write(data)


# ---------------------------------------------------------------- music

BPM = 125.0
BEAT = 60.0 / BPM  # 0.48 s: 21168 samples, so the bar grid is sample-exact
BARS = 16

CHORDS = ["C", "Am", "F", "G",
          "C", "Am", "Dm", "G",
          "F", "G", "Em", "Am",
          "F", "G", "Dm", "G"]

TRIADS = {  # root (bass octave), chord tones (mid octave)
    "C": ("C3", ["C4", "E4", "G4"]),
    "Am": ("A2", ["A3", "C4", "E4"]),
    "F": ("F2", ["F3", "A3", "C4"]),
    "G": ("G2", ["G3", "B3", "D4"]),
    "Dm": ("D3", ["D4", "F4", "A4"]),
    "Em": ("E3", ["E4", "G4", "B4"]),
}

# (start beat in bar, length in beats, note) per bar
MELODY = [
    [(0, 1, "E5"), (1, 1, "G5"), (2, .5, "E5"), (2.5, .5, "D5"), (3, 1, "C5")],
    [(0, 1, "A4"), (1, 1, "C5"), (2, 2, "E5")],
    [(0, .5, "F5"), (.5, .5, "E5"), (1, 1, "D5"), (2, 1, "C5"), (3, 1, "A4")],
    [(0, 1, "B4"), (1, 1, "D5"), (2, 2, "G5")],
    [(0, 1, "E5"), (1, 1, "G5"), (2, 1, "C6"), (3, 1, "G5")],
    [(0, .5, "A5"), (.5, .5, "G5"), (1, 1, "E5"), (2, 1, "C5"), (3, 1, "E5")],
    [(0, 1, "F5"), (1, 1, "A5"), (2, .5, "G5"), (2.5, .5, "F5"), (3, 1, "D5")],
    [(0, 1, "G5"), (1, .5, "F5"), (1.5, .5, "E5"), (2, 2, "D5")],
    [(0, 1.5, "A5"), (1.5, .5, "G5"), (2, 1, "F5"), (3, 1, "A5")],
    [(0, 1.5, "G5"), (1.5, .5, "F5"), (2, 1, "D5"), (3, 1, "B4")],
    [(0, 1, "E5"), (1, 1, "G5"), (2, 1, "B5"), (3, 1, "G5")],
    [(0, 1.5, "C6"), (1.5, .5, "B5"), (2, 2, "A5")],
    [(0, .5, "A5"), (.5, .5, "G5"), (1, .5, "F5"), (1.5, .5, "A5"), (2, 1, "C6"), (3, 1, "A5")],
    [(0, .5, "B5"), (.5, .5, "A5"), (1, .5, "G5"), (1.5, .5, "B5"), (2, 2, "D6")],
    [(0, 1, "F5"), (1, .5, "E5"), (1.5, .5, "D5"), (2, 1, "A5"), (3, 1, "F5")],
    [(0, 1, "G5"), (1, .5, "D5"), (1.5, .5, "E5"), (2, .5, "F5"), (2.5, .5, "E5"), (3, 1, "D5")],
]


def mallet(f, length):
    """Marimba-like: round fundamental plus a quick woody overtone."""
    n = int((length + 1.2) * SR)
    t = np.arange(n) / SR
    body = np.sin(2 * np.pi * f * t) * env_ar(n, 0.003, 0.42, 0.25, hold=length + 0.4)
    wood = 0.30 * np.sin(2 * np.pi * 3.93 * f * t) * env_ar(n, 0.001, 0.05)
    oct2 = 0.12 * np.sin(2 * np.pi * 2 * f * t) * env_ar(n, 0.002, 0.18)
    return body + wood + oct2


def pluck(f, tau):
    n = int((tau * 6) * SR)
    t = np.arange(n) / SR
    return (np.sin(2 * np.pi * f * t) + 0.25 * np.sin(4 * np.pi * f * t)) * env_ar(n, 0.004, tau)


def bass(f, length):
    n = int((length + 0.3) * SR)
    t = np.arange(n) / SR
    tone = np.sin(2 * np.pi * f * t) + 0.35 * np.sin(4 * np.pi * f * t) + 0.1 * np.sin(6 * np.pi * f * t)
    return tone * env_ar(n, 0.006, 0.5, 0.08, hold=length * 0.9)


def pad(freqs, length):
    n = int((length + 0.6) * SR)
    t = np.arange(n) / SR
    x = np.zeros(n)
    for f in freqs:
        for det in (0.997, 1.003):
            x += np.sin(2 * np.pi * f * det * t)
    e = np.ones(n)
    a = int(0.25 * SR)
    e[:a] = np.linspace(0, 1, a)
    h = int(length * SR)
    e[h:] = np.linspace(1, 0, n - h)
    return x * e / (2 * len(freqs))


def phase_of(f):
    """Running phase (radians) of a per-sample frequency track in Hz."""
    return 2 * np.pi * np.cumsum(f) / SR


def rise(t, f0, span, tau):
    """Frequency gliding up from f0 towards f0 + span, time constant tau."""
    return f0 + span * (1 - np.exp(-t / tau))


def kick():
    n = ms(160)
    t = np.arange(n) / SR
    f = 50 + 70 * np.exp(-t / 0.03)
    return np.sin(phase_of(f)) * env_ar(n, 0.002, 0.06)


def shaker(offset):
    x = noise("whitenoise", 0.06, offset)
    return x * env_ar(len(x), 0.004, 0.014)


def music():
    bar = 4 * BEAT
    period = int(round(BARS * bar * SR))
    total = period + int(4.0 * SR)  # room for the last notes' ring and echo
    mel = np.zeros(total)
    acc = np.zeros(total)
    low = np.zeros(total)
    drums = np.zeros(total)
    shakers = np.zeros(total)

    def put(buf, sig, at, gain):
        i = int(round(at * SR))
        j = min(total, i + len(sig))
        buf[i:j] += gain * sig[:j - i]

    for b in range(BARS):
        t0 = b * bar
        for start, length, name in MELODY[b]:
            put(mel, mallet(midi_hz(note(name)), length * BEAT * 0.8), t0 + start * BEAT, 0.32)
        root, tones = TRIADS[CHORDS[b]]
        freqs = [midi_hz(note(n)) for n in tones]
        put(acc, pad(freqs, bar * 0.95), t0, 0.10)
        for k in range(4):  # off-beat chord plucks
            for f in freqs:
                put(acc, pluck(f, 0.12), t0 + (k + 0.5) * BEAT, 0.045)
        r = midi_hz(note(root))
        fifth = r * 1.5
        for start, length, f in ((0, 1, r), (1.5, .5, r), (2, 1, fifth), (3, .5, 2 * r), (3.5, .5, fifth)):
            put(low, bass(f, length * BEAT), t0 + start * BEAT, 0.24)
        for k in (0, 2):
            put(drums, kick(), t0 + k * BEAT, 0.30)
        for k in range(8):
            put(shakers, shaker(b * 0.5 + k * 0.06), t0 + k * BEAT / 2, 0.06 if k % 2 else 0.03)

    # a soft dotted echo on the mallet, the signature sound of the tune
    d = int(round(0.75 * BEAT * SR))
    echo = mel.copy()
    for k, g in ((1, 0.28), (2, 0.10)):
        echo[k * d:] += g * mel[:-k * d]
    mel = sox_fx(echo, "lowpass", 7000)
    acc = sox_fx(acc, "lowpass", 3000)
    shakers = sox_fx(shakers, "highpass", 5000, "lowpass", 10000)
    mix = mel + acc + low + drums + shakers
    mix = sox_fx(mix * 0.5, "reverb", 25, 50, 60, 100, 10, "highpass", 40) * 2
    loop = wrap_loop(mix, period)
    return normalise(loop, 0.6)


# ---------------------------------------------------------------- effects

def fx_button():
    """Soft round 'bloop' for menu buttons."""
    n = ms(170)
    t = np.arange(n) / SR
    ph = phase_of(rise(t, 620, 420, 0.025))
    x = (np.sin(ph) + 0.2 * np.sin(2 * ph)) * env_ar(n, 0.002, 0.045)
    click = noise("whitenoise", n / SR, 1.0) * env_ar(n, 0.0005, 0.003) * 0.25
    x = x + sox_fx(click, "bandpass", 3000, "1q")
    return normalise(fade_edges(x, 0.001, 0.02), 0.7)


def fx_tap():
    """Light wooden tap, shorter and brighter than the button."""
    n = ms(110)
    t = np.arange(n) / SR
    x = np.sin(2 * np.pi * 1480 * t) * env_ar(n, 0.001, 0.018)
    x += 0.5 * np.sin(2 * np.pi * 2350 * t) * env_ar(n, 0.001, 0.008)
    x += sox_fx(noise("whitenoise", n / SR, 2.0) * env_ar(n, 0.0003, 0.004), "bandpass", 4000, "1.5q") * 0.5
    return normalise(fade_edges(x, 0.0005, 0.015), 0.65)


def bell(f, n, tau):
    t = np.arange(n) / SR
    x = np.zeros(n)
    for ratio, g, k in ((1.0, 1.0, 1.0), (2.0, 0.35, 0.6), (3.01, 0.18, 0.4), (4.2, 0.08, 0.25)):
        x += g * np.sin(2 * np.pi * f * ratio * t) * np.exp(-t / (tau * k))
    a = ms(2)
    x[:a] *= np.linspace(0, 1, a)
    return x


def fx_complete():
    """Rising major arpeggio on bells with a shimmer on top: a happy 'ta-da'."""
    n = int(1.6 * SR)
    x = np.zeros(n)
    for i, name in enumerate(["C6", "E6", "G6", "C7"]):
        at = ms(85 * i)
        x[at:] += bell(midi_hz(note(name)), n - at, 0.5 if i < 3 else 0.8) * (0.8 if i < 3 else 1.0)
    sparkle = np.zeros(n)
    for i, name in enumerate(["G7", "E7", "C8", "G7", "C8"]):
        at = ms(300 + 60 * i)
        sparkle[at:] += 0.12 * bell(midi_hz(note(name)), n - at, 0.12)
    x += sparkle
    x = sox_fx(x * 0.3, "reverb", 40, 50, 70, 100, 0)
    return normalise(fade_edges(x[:n], 0.001, 0.2), 0.7)


def brass(f, length):
    """A bright horn note: stacked harmonics that open up after the attack, with a late vibrato."""
    n = int((length + 0.35) * SR)
    t = np.arange(n) / SR
    vib = 1.0 + 0.006 * np.sin(2 * np.pi * 5.5 * t) * np.clip((t - 0.12) / 0.2, 0.0, 1.0)
    ph = phase_of(f * vib)
    bright = np.clip(t / 0.05, 0.0, 1.0)
    x = np.zeros(n)
    for k in range(1, 8):
        x += np.sin(k * ph) * (0.9 ** k) * (1.0 if k < 3 else bright) / k ** 0.6
    return x * env_ar(n, 0.012, 0, 0.25, hold=length)


def fx_fanfare():
    """The level's finish: a short horn fanfare, two pick-up notes into a held major chord."""
    n = int(1.9 * SR)
    x = np.zeros(n)

    def put(sig, at, gain):
        i = ms(at)
        j = min(n, i + len(sig))
        x[i:j] += gain * sig[:j - i]

    for at, name in ((0, "G4"), (130, "G4")):
        put(brass(midi_hz(note(name)), 0.09), at, 0.5)
    for name, gain in (("C5", 0.5), ("E5", 0.38), ("G5", 0.32), ("C4", 0.3)):
        put(brass(midi_hz(note(name)), 1.05), 260, gain)
    # a snare-like roll under the pick-ups and a cymbal swell on the chord
    roll = sox_fx(noise("whitenoise", 0.26, 7.0), "bandpass", 2800, "0.9q")
    roll = roll * (0.55 + 0.45 * np.sin(2 * np.pi * 23 * t_axis(0.26)) ** 2) * np.linspace(0.4, 1.0, len(roll))
    put(roll / np.max(np.abs(roll)), 0, 0.12)
    cym = sox_fx(noise("whitenoise", 1.4, 9.0), "highpass", 6000)
    put(cym / np.max(np.abs(cym)) * env_ar(len(cym), 0.01, 0.35), 260, 0.16)
    x = sox_fx(x, "lowpass", 6500)
    x = sox_fx(x * 0.3, "reverb", 35, 50, 60, 100, 0)
    return normalise(fade_edges(x[:n], 0.001, 0.25), 0.7)


def fx_twizzer():
    """Tweezers: a bright metallic tink with a tiny pop under it."""
    n = ms(260)
    t = np.arange(n) / SR
    x = np.zeros(n)
    for ratio, g, tau in ((1.0, 1.0, 0.06), (2.76, 0.5, 0.03), (5.4, 0.25, 0.015)):
        x += g * np.sin(2 * np.pi * 2100 * ratio * t) * env_ar(n, 0.0005, tau)
    pop = np.sin(phase_of(rise(t, 300, 900, 0.012))) * env_ar(n, 0.001, 0.025)
    x = 0.6 * x + 0.7 * pop
    return normalise(fade_edges(x, 0.0005, 0.03), 0.65)


def fx_mask():
    """A soft press: a muffled thump with a short sticky squish."""
    n = ms(380)
    t = np.arange(n) / SR
    thump = np.sin(2 * np.pi * (90 + 80 * np.exp(-t / 0.04)) * t) * env_ar(n, 0.004, 0.07)
    sq = noise("pinknoise", n / SR, 3.0)
    freqs = 1800 * np.exp(-t / 0.12) + 500
    squish = svf_bandpass(sq, freqs, 3.0) * env_ar(n, 0.02, 0.09)
    x = 0.8 * thump + 0.9 * squish / np.max(np.abs(squish))
    x = sox_fx(x, "lowpass", 4000)
    return normalise(fade_edges(x, 0.002, 0.05), 0.6)


def fx_pimple():
    """Cartoon pop: a fast upward 'bloop' with a wet burst."""
    n = ms(260)
    t = np.arange(n) / SR
    ph = phase_of(rise(t, 260, 1100, 0.03))
    bloop = np.sin(ph) * env_ar(n, 0.002, 0.06)
    burst = sox_fx(noise("whitenoise", n / SR, 4.0), "bandpass", 2500, "0.8q") * env_ar(n, 0.0005, 0.012)
    x = bloop + 0.6 * burst / np.max(np.abs(burst))
    return normalise(fade_edges(x, 0.0005, 0.04), 0.7)


def fx_slide():
    """Whoosh: band-passed noise sweeping up then down, swelling and fading."""
    n = ms(650)
    t = np.arange(n) / SR
    u = t / t[-1]
    freqs = 350 + 2200 * np.sin(np.pi * u) ** 1.5
    x = svf_bandpass(noise("pinknoise", n / SR, 5.0), freqs, 1.6)
    amp = np.sin(np.pi * u ** 0.7) ** 2
    x = x * amp
    return normalise(fade_edges(x, 0.005, 0.03), 0.55)


def fx_camera():
    """Shutter: two crisp mechanical clicks, mirror up and down."""
    n = ms(340)
    x = np.zeros(n)
    for at, g, tone in ((0, 1.0, 2600), (ms(110), 0.8, 2100)):
        m = n - at
        tt = np.arange(m) / SR
        click = sox_fx(noise("whitenoise", m / SR, 6.0 + at / SR), "bandpass", tone, "1.2q")
        click = click / np.max(np.abs(click)) * env_ar(m, 0.0003, 0.008)
        clack = np.sin(2 * np.pi * 420 * tt) * env_ar(m, 0.001, 0.02) * 0.5
        x[at:] += g * (click + clack)
    x = sox_fx(x, "highpass", 150)
    return normalise(fade_edges(x, 0.0005, 0.03), 0.7)


def fx_shower(period_s=3.0):
    """Spray hiss: bright noise with a slow, periodic shimmer of droplets."""
    period = int(round(period_s * SR))
    over = int(0.4 * SR)
    x = noise("pinknoise", (period + over) / SR, 8.0)
    x = sox_fx(x, "highpass", 900, "lowpass", 9000)
    # periodic flutter so the loop doesn't sound like a flat tone of noise
    t = np.arange(len(x)) / SR
    flutter = 1.0 + 0.12 * np.sin(2 * np.pi * t * 3 / period_s) + 0.06 * np.sin(2 * np.pi * t * 7 / period_s)
    drops = sox_fx(noise("whitenoise", len(x) / SR, 12.0), "bandpass", 5200, "3q")
    y = x * flutter + 0.5 * drops / np.max(np.abs(drops))
    loop = crossfade_loop(y, period)
    return normalise(loop, 0.4)


def fx_towel(period_s=2.0):
    """Soft rubbing: muffled noise in four back-and-forth strokes per loop."""
    period = int(round(period_s * SR))
    over = int(0.3 * SR)
    x = noise("brownnoise", (period + over) / SR, 16.0)
    x = sox_fx(x, "highpass", 200, "lowpass", 2200)
    x2 = sox_fx(noise("pinknoise", (period + over) / SR, 20.0), "bandpass", 1500, "0.7q")
    x = x / np.max(np.abs(x)) + 0.35 * x2 / np.max(np.abs(x2))
    t = np.arange(len(x)) / SR
    strokes = 4
    phase = (t * strokes / period_s) % 1.0
    stroke = 0.25 + 0.75 * np.sin(np.pi * phase) ** 2  # period divides the loop exactly
    loop = crossfade_loop(x * stroke, period)
    return normalise(loop, 0.4)


# ---------------------------------------------------------------- main

SOUNDS = [
    # file name, maker, kbit/s, loops
    ("BG.mp3", music, 64, True),
    ("Button.mp3", fx_button, 64, False),
    ("Tap_Sound.mp3", fx_tap, 64, False),
    ("Complete.mp3", fx_complete, 64, False),
    ("Fanfare.mp3", fx_fanfare, 64, False),
    ("Twizzer.mp3", fx_twizzer, 64, False),
    ("Mask.mp3", fx_mask, 64, False),
    ("Pimple Burst.mp3", fx_pimple, 64, False),
    ("Slide.mp3", fx_slide, 64, False),
    ("camera_sound_effect.mp3", fx_camera, 64, False),
    ("Shower.mp3", fx_shower, 64, True),
    ("towel touch.mp3", fx_towel, 64, True),
]


def main():
    global WORK
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=DEFAULT_OUT, help="folder for the mp3 files (default: assets/)")
    ap.add_argument("--wav", help="also keep the uncompressed takes in this folder")
    ap.add_argument("--only", nargs="*", help="file names to rebuild (default: all)")
    args = ap.parse_args()
    for tool in ("sox", "lame"):
        if shutil.which(tool) is None:
            sys.exit(f"make_sounds: '{tool}' not found on PATH (Debian package '{tool}')")
    os.makedirs(args.out, exist_ok=True)
    if args.wav:
        os.makedirs(args.wav, exist_ok=True)
    WORK = tempfile.mkdtemp(prefix="sounds_")
    try:
        for name, make, kbps, loop in SOUNDS:
            if args.only and name not in args.only:
                continue
            x = make()
            if args.wav:
                write_wav(os.path.join(args.wav, name[:-4] + ".wav"), x)
            encode(x, os.path.join(args.out, name), kbps, loop)
            print(f"{name:26s} {len(x) / SR:6.2f} s  {'loop' if loop else 'once'}")
    finally:
        shutil.rmtree(WORK, ignore_errors=True)


if __name__ == "__main__":
    main()
