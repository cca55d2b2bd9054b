#!/usr/bin/python3
"""Makes the game's four sound effects as 8-bit mono PCM waves in assets/.

  201.wav  a rattle of dice, 8,000 Hz, about 1.39 s   (a roll)
  202.wav  a short bright chime, 11,025 Hz, 0.08 s    (a score)
  203.wav  a dull falling buzz, 11,025 Hz, 0.45 s     (a scratch)
  204.wav  a wooden click, 11,025 Hz, 0.11 s          (a hold)

Standard library only, and deterministic: the same files every run.
Usage: /usr/bin/python3 tools/make_sounds.py [output folder]
"""
import math
import os
import sys
import wave


class Noise:
    """A small linear congruential generator, so the rattle is the same every run."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x3FFFFFFF - 1.0  # -1 .. 1

    def between(self, low, high):
        return low + (high - low) * (self.next() + 1.0) / 2.0


def fade_ends(samples, rate, fade_in, fade_out):
    """Raised-cosine ramps at both ends, so the sound starts and stops at rest."""
    count = len(samples)
    rise = max(1, int(rate * fade_in))
    fall = max(1, int(rate * fade_out))
    for i in range(min(rise, count)):
        samples[i] *= 0.5 - 0.5 * math.cos(math.pi * i / rise)
    for i in range(min(fall, count)):
        samples[count - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fall)
    return samples


def normalise(samples, peak):
    top = max(abs(s) for s in samples) or 1.0
    return [s * peak / top for s in samples]


def knock(out, rate, start, strength, modes, noise):
    """One die striking the table: a few damped resonances and a soft tap of noise."""
    start_index = int(start * rate)
    length = int(0.045 * rate)
    smoothed = 0.0
    for n in range(length):
        i = start_index + n
        if i >= len(out):
            break
        t = n / rate
        value = 0.0
        for frequency, amplitude, decay in modes:
            value += amplitude * math.exp(-t / decay) * math.sin(2 * math.pi * frequency * t)
        if n < int(0.003 * rate):
            smoothed += 0.35 * (noise.next() - smoothed)  # gentle low-pass
            value += 0.5 * smoothed * (1 - n / (0.003 * rate))
        attack = min(1.0, n / (0.0008 * rate))
        out[i] += strength * attack * value


def make_roll():
    rate, count = 8000, 11090
    out = [0.0] * count
    noise = Noise(201)
    # Five dice shaken and tumbling: quick irregular knocks, then the last few
    # bounces come closer together and softer as the dice settle.
    t = 0.03
    while t < 0.92:
        strength = noise.between(0.35, 1.0)
        base = noise.between(900, 1500)
        modes = [(base, 1.0, 0.012), (base * 2.17, 0.45, 0.007), (base * 0.53, 0.35, 0.02)]
        knock(out, rate, t, strength, modes, noise)
        t += noise.between(0.025, 0.075)
    gap, strength = 0.11, 0.8
    while gap > 0.02 and t < 1.30:
        base = noise.between(1000, 1300)
        modes = [(base, 1.0, 0.010), (base * 2.17, 0.4, 0.006), (base * 0.53, 0.3, 0.016)]
        knock(out, rate, t, strength, modes, noise)
        t += gap
        gap *= 0.72
        strength *= 0.78
    return rate, fade_ends(normalise(out, 0.85), rate, 0.004, 0.06)


def make_score():
    rate, count = 11025, 872
    out = [0.0] * count
    # Two quick chime notes a fourth apart (E6 then A6), each with a soft attack.
    for start, frequency in ((0.0, 1318.5), (0.026, 1760.0)):
        for i in range(int(start * rate), count):
            t = i / rate - start
            envelope = min(1.0, t / 0.002) * math.exp(-t / 0.03)
            value = math.sin(2 * math.pi * frequency * t) + 0.25 * math.sin(4 * math.pi * frequency * t)
            out[i] += envelope * value
    return rate, fade_ends(normalise(out, 0.8), rate, 0.001, 0.012)


def make_scratch():
    rate, count = 11025, 4932
    out = [0.0] * count
    phase = 0.0
    for i in range(count):
        t = i / rate
        # A low buzz that sags from 150 Hz to 105 Hz, with a slight wobble.
        frequency = 150 - 45 * (t / (count / rate)) + 2.5 * math.sin(2 * math.pi * 7 * t)
        phase += 2 * math.pi * frequency / rate
        # Band-limited and rolled off, so it is dull rather than harsh.
        value = sum(math.sin(k * phase) / k ** 1.4 for k in range(1, 12))
        swell = 1.0 - 0.25 * math.sin(math.pi * t / (count / rate))
        out[i] = value * swell
    return rate, fade_ends(normalise(out, 0.7), rate, 0.01, 0.09)


def make_hold():
    rate, count = 11025, 1246
    out = [0.0] * count
    noise = Noise(204)
    modes = [(2350.0, 0.8, 0.004), (1180.0, 1.0, 0.011), (610.0, 0.5, 0.02)]
    knock(out, rate, 0.002, 1.0, modes, noise)
    return rate, fade_ends(normalise(out, 0.75), rate, 0.0005, 0.03)


def write_wave(path, rate, samples):
    data = bytes(max(0, min(255, int(round(128 + 127 * s)))) for s in samples)
    with wave.open(path, "wb") as file:
        file.setnchannels(1)
        file.setsampwidth(1)
        file.setframerate(rate)
        file.writeframes(data)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
    for resource, make in ((201, make_roll), (202, make_score), (203, make_scratch), (204, make_hold)):
        rate, samples = make()
        write_wave(os.path.join(folder, "%d.wav" % resource), rate, samples)


if __name__ == "__main__":
    main()
