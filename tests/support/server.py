"""A real velkor-server on free ports of the loopback interface."""

import mmap
import os
import re
import resource
import struct
import signal
import subprocess
import tempfile
from pathlib import Path

from server.player import HEALTH, Closed, Player
from support.driver import BUILD


class Server:
    """Use it in a `with` block. Without `data_dir` it keeps its accounts in a temporary folder.

    With `set_clock`, its clock stands still but for `set_time`, so that it keeps time with apps
    that run faster than real time.
    """

    def __init__(self, *options, data_dir=None, key="", seed=1, set_clock=False,
                 descriptors=None):
        self._folder = tempfile.TemporaryDirectory(prefix="velkor-server-")
        self._log = Path(self._folder.name) / "log"
        self.data_dir = Path(data_dir or self._folder.name)
        program = BUILD / "velkor-server"
        defaults = {"--data-dir": self.data_dir, "--port": 0, "--http-port": 0, "--seed": seed}
        self._clock = None
        if set_clock:
            clock_file = Path(self._folder.name) / "clock"
            clock_file.write_bytes(bytes(8))
            with clock_file.open("r+b") as file:
                self._clock = mmap.mmap(file.fileno(), 8)
            defaults["--clock-file"] = clock_file
        given = [part for pair in defaults.items() if pair[0] not in options for part in pair]
        with self._log.open("w") as log:
            self.process = subprocess.Popen(
                [str(part) for part in (program, "--verbose", *given, *options)],
                env={**os.environ, "VELKOR_SIGNING_KEY": key},
                stdout=subprocess.PIPE, stderr=log, text=True,
                preexec_fn=descriptors and (lambda: resource.setrlimit(
                    resource.RLIMIT_NOFILE, (descriptors, descriptors))))
        ready = re.match(r"listening game=(\d+) http=(\d+)", self.process.stdout.readline())
        if not ready:
            reason = self.log()
            self.close()
            raise RuntimeError(f"the server did not start: {reason}")
        self.port, self.http_port = map(int, ready.groups())
        self.address = f"127.0.0.1:{self.port}"
        self.url = f"http://127.0.0.1:{self.http_port}"
        self._stalled = False
        self._watch = self._watch_clock(key) if set_clock else None

    def _watch_clock(self, key):
        """A connection of its own, in no room, whose pings make the server look at its clock."""
        watch = Player(self, name="Clock")
        if watch.log_in(key)["result"] != 0:
            raise RuntimeError(f"the clock's watch cannot log in: {self.log()}")
        return watch

    def set_time(self, seconds):
        """Moves the clock of a server made with `set_clock`; it never goes back. A server that
        runs has done whatever falls due at that time before this returns, so that it does so
        before it hears of anything else at that time, however busy the machine is."""
        self._clock[:8] = struct.pack("=q", round(seconds * 1000))
        self.sync()

    def sync(self):
        """Returns once a server that runs has taken in whatever reached it before, connections
        that have closed included, so that it does so at the time that its clock shows now."""
        if self._watch and not self._stalled and self.process.poll() is None:
            try:
                self._watch.ask(HEALTH)
            except (OSError, Closed):
                self._watch = None

    def log(self):
        """Everything that it has logged, the moves that it refused included."""
        return self._log.read_text()

    def kill(self):
        self.process.kill()
        self.process.wait()

    def stall(self, stopped=True):
        """Stops the process, or lets it go on, as a machine that hangs would."""
        self._stalled = stopped
        self.process.send_signal(signal.SIGSTOP if stopped else signal.SIGCONT)

    def stop(self):
        """Sends SIGTERM and returns the exit status."""
        self.process.terminate()
        return self.process.wait()

    def close(self):
        self.stall(False)
        self.stop()
        self.process.stdout.close()
        if self._clock:
            self._clock.close()
        self._folder.cleanup()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()
