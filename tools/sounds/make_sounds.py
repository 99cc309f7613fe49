#!/usr/bin/env python3
"""Writes the game's sounds as 16-bit mono WAV files: three crack clicks, three shatter bursts and
the in-game music loop. The same command always writes the same bytes (a seeded generator, no
dates in the files).

    tools/sounds/make_sounds.py [FOLDER]      # assets/sounds by default
"""
import math
import os
import random
import struct
import sys
import wave

EFFECT_RATE = 44100
MUSIC_RATE = 22050


def write(folder, name, samples, rate):
    path = os.path.join(folder, name + ".wav")
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.89 / peak
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(b"".join(struct.pack("<h", int(round(s * scale * 32767))) for s in samples))
    print(path)


def high_pass(samples, rate, cutoff):
    rc = 1 / (2 * math.pi * cutoff)
    alpha = rc / (rc + 1 / rate)
    out, last_in, last_out = [], 0.0, 0.0
    for s in samples:
        last_out = alpha * (last_out + s - last_in)
        last_in = s
        out.append(last_out)
    return out


def low_pass(samples, rate, cutoff):
    alpha = (2 * math.pi * cutoff / rate) / (2 * math.pi * cutoff / rate + 1)
    out, last = [], 0.0
    for s in samples:
        last += alpha * (s - last)
        out.append(last)
    return out


def crack(rng, seconds, ping, cutoff):
    """A sharp tick: a filtered noise transient over a short high ping."""
    n = int(seconds * EFFECT_RATE)
    noise = high_pass([rng.uniform(-1, 1) for _ in range(n)], EFFECT_RATE, cutoff)
    out = []
    for i in range(n):
        t = i / EFFECT_RATE
        attack = min(1.0, t / 0.0008)
        out.append(attack * (noise[i] * math.exp(-t / 0.006) + 0.5 * math.sin(2 * math.pi * ping * t) * math.exp(-t / 0.012)))
    return out


def fade_out(samples, rate, seconds):
    count = int(seconds * rate)
    for i in range(count):
        samples[len(samples) - 1 - i] *= i / count
    return samples


def shatter(rng, seconds, cutoff, tinkles):
    """Glass breaking: a decaying noise burst and bright fragments falling after it."""
    n = int(seconds * EFFECT_RATE)
    noise = high_pass([rng.uniform(-1, 1) for _ in range(n)], EFFECT_RATE, cutoff)
    out = [noise[i] * math.exp(-(i / EFFECT_RATE) / 0.07) * min(1.0, i / 40) for i in range(n)]
    for _ in range(tinkles):
        start = rng.uniform(0.01, seconds * 0.7)
        freq = rng.uniform(2500, 7000)
        level = rng.uniform(0.15, 0.4)
        decay = rng.uniform(0.02, 0.06)
        first = int(start * EFFECT_RATE)
        for i in range(first, min(n, first + int(decay * 6 * EFFECT_RATE))):
            t = (i - first) / EFFECT_RATE
            out[i] += level * math.sin(2 * math.pi * freq * t) * math.exp(-t / decay)
    return fade_out(out, EFFECT_RATE, 0.01)


def note(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12)


def music():
    """Four bars at 120 beats a minute in A minor: kick, bass and a plucked arpeggio. The last
    arpeggio note fades out, so the loop starts over without a click."""
    beat = 0.5
    bars = [(-12, [0, 3, 7]), (-16, [-4, 0, 3]), (-19, [-7, -4, 0]), (-14, [-2, 2, 5])]  # Am F C G
    n = int(len(bars) * 4 * beat * MUSIC_RATE)
    out = [0.0] * n

    def add(start, seconds, voice):
        first = int(start * MUSIC_RATE)
        for i in range(first, min(n, first + int(seconds * MUSIC_RATE))):
            out[i] += voice((i - first) / MUSIC_RATE)

    for bar, (root, chord) in enumerate(bars):
        bar_start = bar * 4 * beat
        for b in range(4):
            start = bar_start + b * beat
            add(start, 0.25, lambda t: 0.9 * math.sin(2 * math.pi * (50 + 90 * math.exp(-t / 0.03)) * t) * math.exp(-t / 0.08))
            bass = note(root - 12)
            add(start, beat * 0.95,
                lambda t, f=bass: 0.45 * (math.sin(2 * math.pi * f * t) + 0.3 * math.sin(4 * math.pi * f * t))
                * min(1.0, t / 0.01) * math.exp(-t / 0.35))
        for step in range(8):
            f = note(chord[step % 3] + (12 if step >= 4 else 0))
            add(bar_start + step * beat / 2, beat / 2 * 0.98,
                lambda t, f=f: 0.22 * (math.sin(2 * math.pi * f * t) + 0.4 * math.sin(6 * math.pi * f * t))
                * min(1.0, t / 0.004) * math.exp(-t / 0.09))
    return fade_out(low_pass(out, MUSIC_RATE, 5000), MUSIC_RATE, 0.02)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sounds")
    os.makedirs(folder, exist_ok=True)
    rng = random.Random(20240601)
    for i, (seconds, ping, cutoff) in enumerate([(0.05, 3800, 2500), (0.06, 3100, 1800), (0.045, 4600, 3000)], 1):
        write(folder, "CrackClick%d" % i, crack(rng, seconds, ping, cutoff), EFFECT_RATE)
    for i, (seconds, cutoff, tinkles) in enumerate([(0.55, 1500, 9), (0.7, 1100, 12), (0.45, 2000, 7)], 1):
        write(folder, "ShatterBurst%d" % i, shatter(rng, seconds, cutoff, tinkles), EFFECT_RATE)
    write(folder, "MusicLoop", music(), MUSIC_RATE)


if __name__ == "__main__":
    main()
