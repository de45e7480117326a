"""Synthesises one sound effect from its recipe; sox encodes it.

A recipe has one note a line: start and length in seconds, a voice, a pitch in hertz (or a glide,
FROM-TO) and a gain relative to the other notes. The mix is brought to one common loudness.
"""

import argparse
import math
import random
import subprocess
import sys
from array import array
from functools import partial
from itertools import accumulate
from pathlib import Path

from sources import AssetError, read_rows

RATE = 44100
ATTACK = 0.002
LOUDNESS_WINDOW = 0.05
LOUDNESS_DB = -21
# Several effects often play at once, and their sum must not clip.
PEAK_LIMIT_DB = -8


def struck(index, count):
    """Rises without a click, then dies away to nothing."""
    progress = index / count
    return min(1, index / (ATTACK * RATE)) * math.exp(-4 * progress) * (1 - progress)


def swelling(index, count):
    return math.sin(math.pi * index / count) ** 2


def tone(partials, pitches):
    """A sum of (pitch ratio, gain) partials, of which the higher fade sooner, as in real things."""
    count = len(pitches)
    for index, phase in enumerate(accumulate(math.tau * pitch / RATE for pitch in pitches)):
        yield struck(index, count) * sum(
            gain * math.sin(ratio * phase) * math.exp(-2 * (ratio - 1) * index / count)
            for ratio, gain in partials)


def noise(envelope, pitches):
    """Noise through a band-pass filter at the pitch. Seeded, so that every build is the same."""
    draw = random.Random(pitches[0])
    low = band = 0
    for index, pitch in enumerate(pitches):
        tuning = 2 * math.sin(math.pi * pitch / RATE)
        low += tuning * band
        band += tuning * (draw.uniform(-1, 1) - low - 0.4 * band)
        yield envelope(index, len(pitches)) * band


VOICES = {
    "sine": partial(tone, [(1, 1)]),
    "wood": partial(tone, [(1, 1), (3.9, 0.3)]),
    "bell": partial(tone, [(1, 1), (2, 0.3), (2.76, 0.18), (4.1, 0.06)]),
    "noise": partial(noise, struck),
    "swish": partial(noise, swelling),
}


def play_note(row):
    """The note's first sample number and its samples."""
    start, length, voice, pitch, gain = row
    glide = [float(end) for end in pitch.split("-")]
    count = round(float(length) * RATE)
    pitches = [glide[0] + (glide[-1] - glide[0]) * index / count for index in range(count)]
    return round(float(start) * RATE), [float(gain) * sample for sample in VOICES[voice](pitches)]


def mix(recipe):
    samples = []
    for row in read_rows(recipe):
        try:
            first, note = play_note(row)
        except (KeyError, ValueError) as error:
            raise AssetError(recipe, " ".join(row), f"not a note ({error})") from error
        samples += [0] * (first + len(note) - len(samples))
        for index, sample in enumerate(note, first):
            samples[index] += sample
    if not any(samples):
        raise AssetError(recipe, "notes", "the sound is silent")
    return samples


def levelled(samples):
    """Scales the loudest moment to the common loudness, unless the peak would pass its limit."""
    window = round(LOUDNESS_WINDOW * RATE)
    energy = list(accumulate((sample**2 for sample in samples + [0] * window), initial=0))
    loudest = math.sqrt(max(end - begin for begin, end in zip(energy, energy[window:])) / window)
    peak = max(map(abs, samples))
    scale = min(10 ** (LOUDNESS_DB / 20) / loudest, 10 ** (PEAK_LIMIT_DB / 20) / peak)
    return [scale * sample for sample in samples]


def encode(sox, samples, output):
    output.parent.mkdir(parents=True, exist_ok=True)
    # Some decoders drop an MP3's last frames, so these hold silence.
    command = [sox, "-R", "-t", "f32", "-r", str(RATE), "-c", "1", "-", "-C", "128.2", output,
               "pad", "0", "0.06"]
    if subprocess.run(command, input=array("f", samples).tobytes(), check=False).returncode != 0:
        raise AssetError(output, "sox", "cannot write it (MP3 needs the package libsox-fmt-mp3)")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--sox", default="sox")
    parser.add_argument("recipe", type=Path)
    parser.add_argument("output", type=Path)
    arguments = parser.parse_args()
    try:
        encode(arguments.sox, levelled(mix(arguments.recipe)), arguments.output)
    except AssetError as error:
        sys.exit(f"error: {error}")


if __name__ == "__main__":
    main()
