"""Renders every picture and atlas of the manifest, redoing only what has changed."""

import argparse
import base64
import concurrent.futures
import hashlib
import json
import os
import pathlib
import subprocess
import sys

from atlas import Atlas
from drawings import Drawings
from manifest import read_manifest
from sources import AssetError


class Outputs:
    """The files of this build, with a record of what each was last made from."""

    def __init__(self, record):
        self.record = record
        self.previous = json.loads(record.read_text()) if record.exists() else {}
        self.current = {}
        self.rendered = 0
        # A build that fails midway must not leave a record that vouches for its files.
        record.unlink(missing_ok=True)

    def render(self, documents):
        """Renders each SVG text to its path, unless the file there already shows it."""
        stale = {path: svg for path, svg in documents.items() if self._claim(path, svg.encode())}
        with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
            list(pool.map(_render, stale.keys(), stale.values()))
        self.rendered += len(stale)

    def write(self, path, content):
        if self._claim(path, content):
            path.write_bytes(content)

    def finish(self):
        for gone in self.previous.keys() - self.current.keys():
            (self.record.parent / gone).unlink(missing_ok=True)
        self.record.write_text(json.dumps(self.current))

    def _claim(self, path, source):
        path.parent.mkdir(parents=True, exist_ok=True)
        key = os.path.relpath(path, self.record.parent)
        self.current[key] = hashlib.sha1(source).hexdigest()
        return self.previous.get(key) != self.current[key] or not path.exists()


def _render(path, svg):
    result = subprocess.run(["rsvg-convert", "--format=png"], input=svg.encode(),
                            capture_output=True, check=False)
    if result.returncode != 0:
        raise AssetError(path.name, "rsvg-convert", result.stderr.decode().strip())
    path.write_bytes(result.stdout)


def open_drawings(assets, flags):
    """The drawings, in which flag(n) is the address of the flag of country n."""
    countries = (assets / "countries.txt").read_text().split()

    def flag(number):
        svg = (flags / f"{countries[int(number) - 1].lower()}.svg").read_bytes()
        return "data:image/svg+xml;base64," + base64.b64encode(svg).decode()

    return Drawings(assets / "pictures", {"flag": flag})


def build(assets, flags, out, work):
    """Builds into `out`, keeping frames and the record in `work`; returns how many it rendered."""
    pictures = read_manifest(assets / "pictures" / "manifest.txt")
    drawings = open_drawings(assets, flags)
    documents = {
        (work / picture.atlas if picture.atlas else out) / picture.name:
            drawings.svg(picture.drawing, picture.size, picture.pixels, picture.settings)
        for picture in pictures
    }
    atlases = {name: Atlas([picture for picture in pictures if picture.atlas == name])
               for name in {picture.atlas for picture in pictures} - {None}}

    work.mkdir(parents=True, exist_ok=True)
    outputs = Outputs(work / "record.json")
    outputs.render(documents)
    outputs.render({out / f"{name}.png": atlas.svg(work / name) for name, atlas in atlases.items()})
    for name, atlas in atlases.items():
        outputs.write(out / f"{name}.plist", atlas.plist())
    for path in [*(assets / "particles").glob("*.plist"), *assets.glob("*.tmx")]:
        outputs.write(out / path.name, path.read_bytes())
    outputs.finish()
    return outputs.rendered


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    for name, meaning in [("assets", "the folder of the sources"),
                          ("flags", "the 4:3 folder of iso-flags-svg"),
                          ("out", "where the game reads its assets"),
                          ("work", "where the build keeps its own files")]:
        parser.add_argument(f"--{name}", type=pathlib.Path, required=True, help=meaning)
    try:
        build(**vars(parser.parse_args()))
    except AssetError as error:
        sys.exit(f"pictures: {error}")


if __name__ == "__main__":
    main()
