#!/usr/bin/env python3
"""Writes the short sound clips of data/sounds/ from code: tones, chirps and shaped
noise, 22050 Hz mono 16-bit WAV. The clips are named by the clip names of
data/resources/sounds.json; clips not made here stay silent in the game.

    python3 tools/synth_sounds.py [OUT_DIR]
"""
import math
import os
import struct
import sys
import wave

RATE = 22050


class Noise:
    """A small seeded generator, so that every run writes the same files."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x3FFFFFFF - 1.0


def envelope(t, length, attack=0.005, release=0.05):
    if t < attack:
        return t / attack
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0


def tone(freqs, length, volume=0.5, decay=0.0):
    out = []
    for i in range(int(length * RATE)):
        t = i / RATE
        f = freqs[0] + (freqs[-1] - freqs[0]) * t / length
        v = math.sin(2 * math.pi * f * t) * volume * envelope(t, length) * math.exp(-decay * t)
        out.append(v)
    return out


def notes(seq, volume=0.45):
    out = []
    for f, d in seq:
        out += tone([f], d, volume, decay=4.0)
    return out


def noise(length, volume, seed, smooth=0.0, decay=0.0, loop=False):
    n = Noise(seed)
    out, last = [], 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        last = last * smooth + n.next() * (1.0 - smooth)
        env = 1.0 if loop else envelope(t, length, 0.002, 0.03)
        out.append(last * volume * env * math.exp(-decay * t))
    if loop:
        # Cross-fade the ends so that the loop has no click.
        fade = int(0.05 * RATE)
        for i in range(fade):
            a = i / fade
            out[i] = out[i] * a + out[-fade + i] * (1 - a)
        out = out[: len(out) - fade]
    return out


def mix(*tracks):
    length = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(length)]


def breathing():
    # One slow breath, in and out, as a swell of soft noise.
    n = Noise(23)
    out, last, length = [], 0.0, 1.6
    for i in range(int(length * RATE)):
        t = i / RATE
        last = last * 0.9 + n.next() * 0.1
        out.append(last * 0.5 * math.sin(math.pi * t / length) ** 2)
    return out


def heartbeat():
    beat = tone([70, 45], 0.12, 0.8, decay=18.0)
    gap = [0.0] * int(0.14 * RATE)
    rest = [0.0] * int(0.5 * RATE)
    return beat + gap + tone([60, 40], 0.1, 0.6, decay=20.0) + rest


CLIPS = {
    "ClickSound": lambda: tone([1800, 1200], 0.04, 0.4, decay=60.0),
    "BackSound": lambda: tone([900, 500], 0.07, 0.4, decay=30.0),
    "StarSound": lambda: notes([(1319, 0.08), (1760, 0.16)]),
    "CoinsReceivedSound": lambda: notes([(1568, 0.06), (2093, 0.18)]),
    "CoinsSpendSound": lambda: notes([(2093, 0.06), (1568, 0.14)]),
    "LevelUpSound": lambda: notes([(523, 0.1), (659, 0.1), (784, 0.1), (1047, 0.3)]),
    "CountdownBeepSound": lambda: tone([880], 0.18, 0.5),
    "CheckpointSound": lambda: notes([(988, 0.08), (1319, 0.16)]),
    "BoostPickUpSound": lambda: tone([400, 1400], 0.25, 0.4),
    "ShootSound": lambda: mix(noise(0.25, 0.9, 7, smooth=0.2, decay=22.0), tone([160, 60], 0.2, 0.6, decay=20.0)),
    "ReloadSound": lambda: noise(0.05, 0.5, 11, decay=40.0) + [0.0] * int(0.08 * RATE) + noise(0.05, 0.5, 13, decay=40.0),
    "PenaltyStartSound": lambda: tone([330, 220], 0.35, 0.45),
    "HeartBeatSound": heartbeat,
    "BreathingSound": breathing,
    "AmbientWindSound": lambda: noise(2.0, 0.25, 17, smooth=0.97, loop=True),
    "SkiingSound": lambda: noise(1.0, 0.2, 19, smooth=0.6, loop=True),
}


def write(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data", "sounds")
    os.makedirs(out, exist_ok=True)
    for name, make in sorted(CLIPS.items()):
        write(os.path.join(out, name + ".wav"), make())


if __name__ == "__main__":
    main()
