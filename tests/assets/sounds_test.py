"""Measures the built sounds as a decoder hears them."""

import re
import subprocess
import unittest

from support.driver import BUILD

ASSETS = BUILD / "assets"


def measure(sound):
    """The peak and the loudest 50 ms, in decibels."""
    decoded = subprocess.run(["sox", sound, "-p"], capture_output=True, check=True).stdout
    # sox leaves the first five windows out of its RMS peak, hence the silence in front.
    report = subprocess.run(["sox", "-p", "-n", "pad", "0.4", "stats", "-w", "0.05"],
                            input=decoded, capture_output=True, check=True).stderr.decode()
    return [float(re.search(rf"{name} +(\S+)", report)[1]) for name in ("Pk lev dB", "RMS Pk dB")]


class Sounds(unittest.TestCase):
    def test_all_are_audible_evenly_loud_and_leave_room_for_another(self):
        levels = {sound.name: measure(sound) for sound in ASSETS.glob("*.mp3")}
        self.assertIn("click2.mp3", levels)
        for name, (peak, loudness) in levels.items():
            with self.subTest(name):
                self.assertLess(peak, -6)
                self.assertAlmostEqual(loudness, -23, delta=3)


if __name__ == "__main__":
    unittest.main()
