#!/usr/bin/env python3
"""Writes src/app/assets/sounds/ringtone.wav: the incoming-call ring, one 2-second cycle that
the player loops. Two alternating tones, eight short bursts, then a rest; 16-bit mono WAV,
since QSoundEffect plays WAV only."""

import math
import struct
import sys
import wave
from pathlib import Path

RATE = 22050
BURST = 0.11  # seconds per tone burst
GAP = 0.015  # silence between bursts
TONES = (698.5, 880.0)  # F5 and A5, alternating
BURSTS = 8
CYCLE = 2.0  # seconds, the rest filling what the bursts leave
PEAK = 0.42


def burst(frequency):
    count = int(BURST * RATE)
    fade = int(0.008 * RATE)
    out = []
    for i in range(count):
        envelope = min(1.0, i / fade, (count - 1 - i) / fade)
        # A soft second harmonic gives the tone a bell-like edge without harshness.
        sample = math.sin(2 * math.pi * frequency * i / RATE) + 0.25 * math.sin(4 * math.pi * frequency * i / RATE)
        out.append(PEAK * envelope * sample / 1.25)
    return out + [0.0] * int(GAP * RATE)


def main():
    target = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "src/app/assets/sounds/ringtone.wav"
    samples = []
    for i in range(BURSTS):
        samples += burst(TONES[i % 2])
    samples += [0.0] * (int(CYCLE * RATE) - len(samples))
    with wave.open(str(target), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(round(s * 32767))) for s in samples))


if __name__ == "__main__":
    main()
