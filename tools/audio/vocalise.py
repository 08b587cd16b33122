#!/usr/bin/env python3
"""Non-verbal voice sounds (laughs and a sad whimper) made by a small formant synthesiser.

    vocalise.py SOUND OUT.wav

SOUND is laugh, giggle or whimper. A glottal pulse train at a gliding pitch, with
breath noise, goes through a cascade of vowel resonances (formants); each sound is a
list of syllables with its own pitch, vowel and loudness. No words are spoken, so
nothing sounds like a robot reading "ha ha ha". The output is 16-bit mono at
44.1 kHz; make_sound.sh adds the room and sets the level. Seeded noise: the same
sound always writes the same samples.
"""

import math
import random
import struct
import sys
import wave

RATE = 44100

# Vowel resonances (Hz) for a light, young voice: (F1, F2, F3, F4).
VOWELS = {
    "a": (950, 1450, 2900, 3900),
    "e": (620, 2100, 3000, 4000),
    "i": (420, 2500, 3300, 4200),
    "o": (650, 1050, 2800, 3800),
    "u": (430, 950, 2700, 3700),
}
BANDWIDTHS = (90, 110, 170, 250)


class Resonator:
    """A two-pole resonance whose frequency may glide (the coefficients follow it)."""

    def __init__(self):
        self.y1 = self.y2 = 0.0

    def step(self, x, freq, bw):
        c = -math.exp(-2 * math.pi * bw / RATE)
        b = 2 * math.exp(-math.pi * bw / RATE) * math.cos(2 * math.pi * freq / RATE)
        a = 1 - b - c
        y = a * x + b * self.y1 + c * self.y2
        self.y2, self.y1 = self.y1, y
        return y


def glottal(phase, open_quotient=0.62):
    """Glottal flow over one period (0..1): a smooth rise and a quicker fall, then closed."""
    rise = open_quotient * 0.7
    if phase < rise:
        return 0.5 * (1 - math.cos(math.pi * phase / rise))
    if phase < open_quotient:
        return math.cos(0.5 * math.pi * (phase - rise) / (open_quotient - rise))
    return 0.0


def syllable(out, start, length, f0_from, f0_to, vowel_from, vowel_to, level, breath, vibrato=0.0, rng=None):
    """Adds one voiced syllable (with an 'h' breath before it when `breath` > 0) to `out`."""
    resonators = [Resonator() for _ in range(4)]
    h_len = int(0.045 * RATE) if breath else 0
    n = int(length * RATE)
    phase, prev_flow = 0.0, 0.0
    v0, v1 = VOWELS[vowel_from], VOWELS[vowel_to]
    first = start - h_len
    ring = int(0.08 * RATE)  # the resonances ring on after the voice stops
    while len(out) < first + h_len + n + ring:
        out.append(0.0)
    for k in range(h_len + n + ring):
        if k >= h_len + n:
            y = 0.0
            for r, f, bw in zip(resonators, formants, BANDWIDTHS):
                y = r.step(y, f, bw)
            out[first + k] += y * level
            continue
        voiced = k >= h_len
        t = (k - h_len) / n if voiced else 0.0
        f0 = f0_from * (f0_to / f0_from) ** t
        if vibrato:
            f0 *= 1 + vibrato * math.sin(2 * math.pi * 5.5 * (k / RATE))
        formants = [a + (b - a) * t for a, b in zip(v0, v1)]
        noise = rng.uniform(-1, 1)
        if voiced:
            phase = (phase + f0 / RATE) % 1.0
            flow = glottal(phase)
            # The radiated sound is the flow's slope; some breath rides on the open phase.
            x = (flow - prev_flow) * 18 + noise * 0.05 * flow
            prev_flow = flow
            attack = min(1.0, (k - h_len) / (0.012 * RATE))
            release = min(1.0, (n - (k - h_len)) / (0.035 * RATE))
            env = attack * release * (1 - 0.35 * t)
        else:
            # The 'h': breath noise through the same vowel, rising into the voice.
            x = noise * 0.22 * breath
            env = (k / h_len) ** 2
        y = x * env
        for r, f, bw in zip(resonators, formants, BANDWIDTHS):
            y = r.step(y, f, bw)
        out[first + k] += y * level


def laugh(rng):
    """A warm, bright 'ha-ha-ha-ha-ha' that falls in pitch and fades."""
    out, t = [], int(0.06 * RATE)
    for k in range(5):
        f0 = 400 * (0.94 ** k)
        syllable(out, t, 0.10 + 0.01 * (k == 4), f0 * 1.06, f0 * 0.92, "a", "a" if k < 4 else "e",
                 1.0 - 0.12 * k, breath=1.0, rng=rng)
        t += int(0.165 * RATE)
    return out


def giggle(rng):
    """A quick, high 'hee-hee-hee-hee-hee-hee', rising a little at the end."""
    out, t = [], int(0.05 * RATE)
    pitches = [520, 500, 485, 470, 480, 505]
    for k, f0 in enumerate(pitches):
        syllable(out, t, 0.07, f0 * 1.04, f0 * 0.95, "i", "e", 0.9 - 0.06 * k, breath=0.7, rng=rng)
        t += int(0.115 * RATE)
    return out


def whimper(rng):
    """A short catch of breath, then a long falling 'aww' with a tremble: sad, not scary."""
    out = []
    syllable(out, int(0.06 * RATE), 0.07, 330, 380, "u", "o", 0.55, breath=1.2, rng=rng)
    syllable(out, int(0.24 * RATE), 0.85, 390, 240, "o", "u", 1.0, breath=0.4, vibrato=0.035, rng=rng)
    return out


def main(argv):
    sounds = {"laugh": laugh, "giggle": giggle, "whimper": whimper}
    if len(argv) != 3 or argv[1] not in sounds:
        sys.stderr.write("usage: vocalise.py laugh|giggle|whimper OUT.wav\n")
        sys.exit(2)
    samples = sounds[argv[1]](random.Random(argv[1]))
    peak = max(abs(s) for s in samples) or 1.0
    with wave.open(argv[2], "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(28000 * s / peak)) for s in samples))


if __name__ == "__main__":
    main(sys.argv)
