"""Sets seeded monkeys loose on several apps that share one real server."""

import tempfile
from collections import Counter
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from support.driver import Driver
from support.server import Server

INPUTS_PER_START = 10_000


def _one_player(server, seed, inputs):
    """Whenever the monkey quits the app, it starts again on the same data folder."""
    made, findings = Counter(), []
    with tempfile.TemporaryDirectory(prefix="velkor-") as folder:
        for start_seed in range(seed * 10_000, (seed + 1) * 10_000):
            if made.total() >= inputs or findings:
                break
            with Driver(folder, start_seed, server.address, server.url) as app:
                try:
                    count = min(inputs - made.total(), INPUTS_PER_START)
                    made.update(app.do("monkey", count, start_seed)["inputs"])
                    assert not app.problems(), app.problems()
                    app.do("quit")
                    assert app.process.wait() == 0, app.log()[-4000:]
                except AssertionError as error:
                    findings.append(f"seed {start_seed}: {error}{_picture(app, start_seed)}")
    return made, findings


def _picture(app, seed):
    if app.process.poll() is not None:
        return ""
    file = Path(tempfile.gettempdir()) / f"velkor-monkey-{seed}.png"
    app.do("shot", file)
    return f" (see {file})"


def let_loose(inputs, players, first_seed=1):
    """Returns the inputs made, by scene, and what went wrong."""
    with Server("--time-scale", 20) as server, ThreadPoolExecutor(players) as pool:
        results = list(pool.map(lambda seed: _one_player(server, seed, inputs // players),
                                range(first_seed, first_seed + players)))
        findings = [finding for _, found in results for finding in found]
        if server.stop() != 0:
            findings.append("the server died:\n" + server.log()[-4000:])
    return sum((made for made, _ in results), Counter()), findings
