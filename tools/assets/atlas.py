"""Packs rendered pictures into one texture and lists where each went."""

import base64
import math
import plistlib

# Frames start on this grid and lie this far apart, so that they stay apart when halved.
GRID = 8


class Atlas:
    def __init__(self, pictures):
        cells = [[(math.ceil(length / GRID) + 1) * GRID for length in picture.pixels]
                 for picture in pictures]
        room = max(math.isqrt(sum(w * h for w, h in cells)), *(w for w, _ in cells))
        self.frames = []
        self.width = self.height = x = y = 0
        for picture, (width, height) in zip(pictures, cells):
            if x + width > room:
                x, y = 0, self.height
            self.frames.append((picture, x + GRID, y + GRID))
            x += width
            self.width = max(self.width, x)
            self.height = max(self.height, y + height)

    def svg(self, folder):
        """The texture, made of the frames as rendered into `folder`."""
        images = []
        for picture, x, y in self.frames:
            data = base64.b64encode((folder / picture.name).read_bytes()).decode()
            width, height = picture.pixels
            images.append(f'<image x="{x}" y="{y}" width="{width}" height="{height}" '
                          f'href="data:image/png;base64,{data}"/>')
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width + GRID}" '
                f'height="{self.height + GRID}">{"".join(images)}</svg>')

    def plist(self):
        frames = {picture.name: {"frame": "{{%d,%d},{%d,%d}}" % (x, y, *picture.pixels)}
                  for picture, x, y in self.frames}
        return plistlib.dumps({"frames": frames})
