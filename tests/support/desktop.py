"""The real game in a real window, on a virtual display with a window manager."""

import os
import sqlite3
import struct
import subprocess
import tempfile
import time
from contextlib import closing
from pathlib import Path

from support.driver import BUILD, NOWHERE


def wait_for(condition, what, seconds=60):
    deadline = time.monotonic() + seconds
    while not (result := condition()):
        if time.monotonic() > deadline:
            raise AssertionError(f"gave up waiting for {what}")
        time.sleep(0.01)
    return result


class Display:
    """Use it in a `with` block."""

    def __init__(self, size="1920x1080"):
        self._server = subprocess.Popen(
            ["Xvfb", "-displayfd", "1", "-noreset", "-screen", "0", size + "x24"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.env = {**os.environ, "DISPLAY": ":" + self._server.stdout.readline().strip(),
                    "SDL_VIDEODRIVER": "x11", "SDL_AUDIODRIVER": "dummy",
                    "DBUS_SESSION_BUS_ADDRESS": "disabled:", "VELKOR_SERVER": NOWHERE,
                    "VELKOR_SCORE_SERVICE_ADDRESS": f"http://{NOWHERE}",
                    # The graphics driver is unloaded with its memory still allocated.
                    "LSAN_OPTIONS": "detect_leaks=0"}
        self._manager = subprocess.Popen(["openbox"], env=self.env, stderr=subprocess.DEVNULL,
                                         stdout=subprocess.DEVNULL)
        wait_for(lambda: self.run("wmctrl", "-m"), "the window manager")

    def run(self, *command):
        """What the command printed; nothing if it failed."""
        done = subprocess.run(list(map(str, command)), env=self.env, capture_output=True)
        return done.stdout if done.returncode == 0 else b""

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self._manager.kill()
        self._server.terminate()
        self._manager.wait()
        self._server.communicate()


class Window:
    """One running `velkor`. Positions are those of the driver's view, whatever the window's size."""

    def __init__(self, display, *options, data_dir=None):
        self._display = display
        self._folder = tempfile.TemporaryDirectory(prefix="velkor-")
        self._log = Path(self._folder.name) / "log"
        self.data_dir = Path(data_dir or self._folder.name)
        with self._log.open("w") as log:
            self.process = subprocess.Popen(
                [BUILD / "velkor", "--verbose", "--data-dir", self.data_dir, *options],
                env=display.env, stderr=log)
        self._id = None

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.process.kill()
        self.process.wait()
        self._folder.cleanup()

    @property
    def id(self):
        def search():
            return self._display.run("xdotool", "search", "--onlyvisible", "--pid", self.process.pid)
        self._id = self._id or int(wait_for(search, "the window").split()[0])
        return self._id

    def log(self):
        return self._log.read_text()

    def wait_for_log(self, text):
        wait_for(lambda: text in self.log() or self.process.poll() is not None, text)
        assert text in self.log(), f"the game ended before '{text}':\n{self.log()}"

    def stored(self, key):
        with closing(sqlite3.connect(self.data_dir / "store.sqlite")) as store:
            row = store.execute("SELECT value FROM store WHERE key = ?", (key,)).fetchone()
        return row and row[0]

    def xdotool(self, *words):
        return self._display.run("xdotool", *words)

    def size(self):
        geometry = self.xdotool("getwindowgeometry", self.id).split()[-1]
        return tuple(map(int, geometry.split(b"x")))

    def resize(self, width, height):
        self.xdotool("windowsize", "--sync", self.id, width, height)

    def point_at(self, x, y):
        width, height = self.size()
        scale = min(width / 540, height / 960)
        self.xdotool("mousemove", "--window", self.id, round(width / 2 + (x - 270) * scale),
                     round(height / 2 + (y - 480) * scale))

    def click(self, x, y):
        self.point_at(x, y)
        self.xdotool("click", 1)

    def ask_to_close(self):
        self._display.run("wmctrl", "-i", "-c", self.id)

    def dump(self):
        """The window's contents in the format of xwd."""
        return self._display.run("xwd", "-silent", "-nobdrs", "-id", self.id)

    def colour_count(self):
        dump = self.dump()
        header, colours = struct.unpack_from(">I72xI", dump)
        return len(set(memoryview(dump)[header + 12 * colours:].cast("I")))
