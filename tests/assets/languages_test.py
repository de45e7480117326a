"""The language build must refuse a faulty source, say where the fault is, and write nothing."""

import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TOOLS = ROOT / "tools" / "assets"
sys.path.insert(0, str(TOOLS))

import languages  # noqa: E402 (needs the path above)

FRENCH = "languages/fr.json"
SQUARES = "boards/squares.txt"


class Refusals(unittest.TestCase):
    def build_after(self, file, old, new):
        """Builds French from a copy of the sources with one edit; the error output, if refused."""
        with tempfile.TemporaryDirectory() as folder:
            assets = Path(folder)
            for part in ("languages", "boards"):
                shutil.copytree(ROOT / "assets" / part, assets / part)
            shutil.copy(ROOT / "assets" / "countries.txt", assets)
            source = (assets / file).read_text(encoding="utf-8")
            self.assertIn(old, source)
            (assets / file).write_text(source.replace(old, new, 1), encoding="utf-8")

            output = assets / "built" / "fr.json"
            run = subprocess.run([sys.executable, "-B", TOOLS / "languages.py", assets, output],
                                 capture_output=True, encoding="utf-8", check=False)
            self.assertEqual(output.exists(), run.returncode == 0)
            return run.stderr

    def test_a_new_wording_is_built(self):
        self.assertEqual(self.build_after(FRENCH, "Payez ₹3800.", "₹3.800 à payer !"), "")

    def test_a_fault_is_named_with_its_file_and_key(self):
        cases = [
            (FRENCH, '"done_lbl"', '"finished_lbl"', "texts.done_lbl: missing key"),
            (FRENCH, '"texts": {', '"texts": {"city_name": "x",', "texts.city_name: unknown key"),
            (FRENCH, '"buy_lbl"', '"bid_lbl"', "bid_lbl: given twice"),
            (FRENCH, '"Acheter",', "5,", "buy_lbl: not a text"),
            (FRENCH, '"Acheter",', '"Acheter"', "unreadable"),
            (FRENCH, '"Le Caire", ', "", "cities.world: 20 pieces, expected 21"),
            (FRENCH, '"help": [', '"help": [["a", "b"],', "help: 16 pieces, expected 15"),
            (FRENCH, '"Le Caire"', '"Lima"', "cities.world: a city appears twice"),
            (FRENCH, '"Le Caire"', '"Le Caire,1"', "cities.world: 'Le Caire,1' holds the sep"),
            (FRENCH, '"Inde"', '"Inde, L’"', "countries.IN: 'Inde, L’' holds the separator"),
            (FRENCH, "₹3800", "₹380", "deductscorebydicevalue_msg5_lbl: "),
            (FRENCH, "₹3800", "€3800", "deductscorebydicevalue_msg5_lbl: "),
            (FRENCH, "un total de 6", "un total de 7", "mainscreen_help_rulesarray: "),
            (SQUARES, "\n35 ", "\n# ", "rows: 35 squares, expected 36"),
            (SQUARES, "prison", "city", "square 9: the row must begin with '9 prison'"),
            (SQUARES, "  8  ", "  7  ", "colour 7: 4 cities, expected 3"),
        ]
        for file, old, new, message in cases:
            with self.subTest(message):
                self.assertIn(f"{file}: {message}", self.build_after(file, old, new))

    def test_boards_whose_numbers_differ(self):
        english = languages.build_table(ROOT / "assets/languages/en.json", ROOT / "assets")
        other = dict(english)
        other[languages.BOARD_KEY] = english[languages.BOARD_KEY].replace(",-1,", ",0,", 1)
        with self.assertRaisesRegex(languages.AssetError, "fr.json: country_board_selection: "):
            languages.check_against_reference("fr.json", other, english)


if __name__ == "__main__":
    unittest.main()
