"""The built pictures against the manifest, and the picture build against small sources."""

import itertools
import os
import plistlib
import re
import shutil
import struct
import sys
import tempfile
import unittest
import zlib
from pathlib import Path

from support.driver import BUILD

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "assets"))

from manifest import read_manifest  # noqa: E402 (needs the path above)
from pictures import build  # noqa: E402
from sources import AssetError  # noqa: E402

ASSETS = BUILD / "assets"
FRAMES = BUILD / "obj" / "assets" / "pictures" / "work"
PICTURES = read_manifest(ROOT / "assets" / "pictures" / "manifest.txt")
TOUCH_AREAS = {"cityButton.png"}


def size_of(png):
    return struct.unpack(">II", png.read_bytes()[16:24])


def is_blank(png):
    """Whether every pixel is clear, which every row filter turns into nothing but zeros."""
    data, position, packed = png.read_bytes(), 8, b""
    while position < len(data):
        length, kind = struct.unpack_from(">I4s", data, position)
        if kind == b"IDAT":
            packed += data[position + 8:position + 8 + length]
        position += length + 12
    rows = bytearray(zlib.decompress(packed))
    del rows[::len(rows) // size_of(png)[1]]
    return rows.count(0) == len(rows)


class BuiltPictures(unittest.TestCase):
    def test_each_has_its_size_and_shows_something(self):
        for picture in PICTURES:
            with self.subTest(picture.name, atlas=picture.atlas):
                png = (FRAMES / picture.atlas if picture.atlas else ASSETS) / picture.name
                self.assertEqual(size_of(png), picture.pixels)
                self.assertEqual(is_blank(png), picture.name in TOUCH_AREAS)

    def test_frames_lie_apart_and_inside_their_texture(self):
        for atlas in {picture.atlas for picture in PICTURES} - {None}:
            with self.subTest(atlas):
                frames = plistlib.loads((ASSETS / f"{atlas}.plist").read_bytes())["frames"]
                self.assertEqual(set(frames), {p.name for p in PICTURES if p.atlas == atlas})
                boxes = [[*map(int, re.findall(r"\d+", f["frame"]))] for f in frames.values()]
                width, height = size_of(ASSETS / f"{atlas}.png")
                self.assertTrue(all(x + w <= width and y + h <= height for x, y, w, h in boxes))
                for (x, y, w, h), (x2, y2, w2, h2) in itertools.combinations(boxes, 2):
                    gap = max(x2 - x - w, x - x2 - w2, y2 - y - h, y - y2 - h2)
                    self.assertGreaterEqual(gap, 4)

    def test_every_picture_that_the_game_names_exists(self):
        known = {picture.name for picture in PICTURES} | {path.name for path in ASSETS.iterdir()}
        users = [*(ROOT / "src").rglob("*.cpp"), *(ROOT / "src").rglob("*.h"),
                 *ASSETS.glob("particle*.plist"), *ASSETS.glob("*.tmx")]
        for user in users:
            code = re.sub(r"//.*", "", user.read_text())
            named = re.findall(r'[">](\w[\w &()-]*\.(?:png|jpg|plist|tmx))["<]', code)
            self.assertEqual(set(named) - known, set(), user)


class Building(unittest.TestCase):
    def setUp(self):
        self.folder = Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.folder)
        (self.folder / "pictures").mkdir()
        (self.folder / "countries.txt").write_text("")
        self.write("palette.txt", "red #ff0000\nblue #0000ff")
        self.write("dot.svg",
                   '<svg viewBox="0 0 2 2" data-face="red"><circle r="2" fill="{face}"/></svg>')
        self.write("holder.svg", '<svg viewBox="0 0 2 2"><place src="dot" size="1"/></svg>')
        self.write("box.svg", '<svg viewBox="0 0 2 2"><rect width="1" height="1"/></svg>')

    def write(self, name, text):
        (self.folder / "pictures" / name).write_text(text)

    def build(self, manifest):
        self.write("manifest.txt", manifest)
        return build(self.folder, self.folder, self.folder / "out", self.folder / "work")

    def test_redoes_only_what_changed_and_clears_what_is_gone(self):
        manifest = "box.png 9x9 box\n[atlas sheet]\nheld.png 9x9 holder"
        self.assertEqual(self.build(manifest), 3)
        self.assertEqual(self.build(manifest), 0)
        self.write("dot.svg", '<svg viewBox="0 0 2 2"><circle r="2" fill="{blue}"/></svg>')
        self.assertEqual(self.build(manifest), 2, "the frame that places it, and its atlas")
        self.build("box.png 9x9 box")
        self.assertEqual(os.listdir(self.folder / "out"), ["box.png"])

    def test_a_fault_is_named(self):
        self.write("typo.svg", '<svg viewBox="0 0 2 2"><circle r="2" fill="{bleu}"/></svg>')
        for manifest, message in [("a.png 9 box", "manifest.txt: line 1"),
                                  ("a1.png 9x9 box\na{1-2}.png 9x9 box", "a1.png is listed twice"),
                                  ("a.png 9x9 absent", "absent.svg"),
                                  ("a.png 9x9 dot fase=red", "dot.svg: fase: no such setting"),
                                  ("a.png 9x9 typo", "typo.svg: {bleu}")]:
            with self.subTest(manifest), self.assertRaisesRegex(AssetError, re.escape(message)):
                self.build(manifest)


if __name__ == "__main__":
    unittest.main()
