"""Runs velkor-drive as a child process and speaks its line protocol."""

import json
import os
import subprocess
import tempfile
from pathlib import Path

BUILD = Path(os.environ.get("VELKOR_BUILD", Path(__file__).resolve().parents[2] / "build"))
# In place of the default ports, where the developer's own server may be running.
NOWHERE = "127.0.0.1:1"


class DriverError(AssertionError):
    pass


class Driver:
    """One headless app. Use it in a `with` block; without `data_dir` it gets a temporary one."""

    def __init__(self, data_dir=None, seed=1, server=None, score_service=None, options=()):
        self._temporary = None if data_dir else tempfile.TemporaryDirectory(prefix="velkor-")
        self.data_dir = Path(data_dir or self._temporary.name)
        command = [BUILD / "velkor-drive", "--data-dir", self.data_dir, "--seed", str(seed)]
        command += ["--server", server] if server else []
        command += ["--score-service", score_service or f"http://{NOWHERE}"]
        self._log = tempfile.TemporaryFile("a+", errors="replace")
        self.process = subprocess.Popen([*command, *options], text=True, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=self._log)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def close(self):
        self.kill()
        for stream in (self.process.stdin, self.process.stdout, self._log):
            try:
                stream.close()
            except BrokenPipeError:
                pass
        if self._temporary:
            self._temporary.cleanup()

    def kill(self):
        self.process.kill()
        self.process.wait()

    def log(self):
        self._log.seek(0)
        return self._log.read()

    def ask(self, line):
        """The answer to one command line, whether it is ok or not."""
        try:
            print(line, file=self.process.stdin, flush=True)
        except BrokenPipeError:
            pass
        answer = self.process.stdout.readline()
        if not answer:
            raise DriverError(f"the app died at '{line}':\n{self.log()[-4000:]}")
        return json.loads(answer)

    def do(self, *words):
        answer = self.ask(" ".join(map(str, words)))
        if not answer["ok"]:
            raise DriverError(f"{words}: {answer['error']}")
        return answer

    def advance(self, seconds):
        self.do("advance", seconds)

    def get(self, key):
        return self.do("get", key)["value"]

    def set(self, key, value):
        self.do("set", key, json.dumps(value))

    def game(self):
        return self.do("game")["game"]

    def problems(self):
        return self.do("problems")["problems"]

    def scene(self):
        return self.do("tree")["scene"]

    def find(self, **wanted):
        """The visible nodes whose members equal those given, such as tag=101, tappable=True."""
        return [node for node in self.do("tree")["nodes"] if _matches(node, wanted)]

    def texts(self):
        return [node["text"] for node in self.find() if node["text"]]

    def locate(self, **wanted):
        """The centre of the topmost match that is tappable or lies on a button, else None."""
        nodes = {node["id"]: node for node in self.find()}
        for node in reversed(nodes.values()):
            if not _matches(node, wanted):
                continue
            for target in (node, nodes.get(node["parent"])):
                if target and target["tappable"]:
                    x, y, width, height = target["rect"]
                    return x + width / 2, y + height / 2
        return None

    def tap(self, **wanted):
        point = self.locate(**wanted)
        if point is None:
            offered = [(n["tag"], n["image"], n["text"]) for n in self.find(tappable=True)]
            raise DriverError(f"cannot tap {wanted} on {self.scene()}, which offers {offered}")
        self.do("tap", *point)


def _matches(node, wanted):
    return all(node[member] == value for member, value in wanted.items())
