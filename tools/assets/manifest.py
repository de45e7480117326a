"""Reads assets/pictures/manifest.txt, whose own header describes its form."""

import dataclasses
import re
import shlex

from sources import AssetError

PIXELS_PER_POINT = 32 / 15
SERIES = re.compile(r"\{(\d+)-(\d+)\}")


@dataclasses.dataclass
class Picture:
    name: str
    size: tuple  # in points
    drawing: str
    settings: dict
    atlas: str | None

    @property
    def pixels(self):
        return tuple(round(length * PIXELS_PER_POINT) for length in self.size)


def read_manifest(path):
    pictures = {}
    atlas = None
    for number, line in enumerate(path.read_text().splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        if line.startswith("[atlas "):
            atlas = line.strip("[] ").split()[1]
            continue
        try:
            for picture in _read_line(line, atlas):
                if pictures.setdefault((atlas, picture.name), picture) is not picture:
                    raise ValueError(f"{picture.name} is listed twice")
        except ValueError as error:
            raise AssetError(path.name, f"line {number}", error) from error
    return list(pictures.values())


def _read_line(line, atlas):
    name, size, drawing, *words = shlex.split(line)
    width, height = map(float, size.split("x"))
    settings = dict(word.split("=", 1) for word in words)
    series = SERIES.search(name)
    if not series:
        return [Picture(name, (width, height), drawing, settings, atlas)]
    return [Picture(SERIES.sub(str(n), name), (width, height), drawing, {**settings, "n": n}, atlas)
            for n in range(int(series[1]), int(series[2]) + 1)]
