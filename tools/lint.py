"""Checks the layout of the code, the direction of its includes, and what clang-tidy finds.

lint.py BUILD_FOLDER [FILE...]
"""

import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]

# What each folder of src/ stands on directly. It may include those and whatever is below them.
LAYERS = {
    "base": [],
    "engine": ["base"],
    "platform": ["engine"],
    "common": ["platform"],
    "rulebook": ["base"],
    "net/wire": ["base"],
    "net": ["net/wire"],
    "account": ["common", "net"],
    "table": ["common", "rulebook"],
    "offline": ["table"],
    "online": ["table", "account"],
    "menu": ["account"],
    "shell": ["menu", "offline", "online"],
    "server": ["rulebook", "net/wire"],
}


def layer_of(path):
    return max((layer for layer in LAYERS if path.startswith(layer + "/")), key=len, default=None)


def reach(layer):
    return {layer}.union(*map(reach, LAYERS[layer]))


def upward_includes(file):
    layer = layer_of(file.relative_to("src").as_posix())
    if layer is None:
        return [f"{file}: its folder is no layer"]
    return [f"{file}: {layer} may not include {header}"
            for header in re.findall(r'#include "(.+)"', file.read_text())
            if layer_of(header) not in reach(layer)]


def complaints(*command):
    done = subprocess.run(command, capture_output=True, text=True)
    return [done.stdout + done.stderr] if done.returncode else []


def main(build, *names):
    build = Path(build).resolve()
    os.chdir(ROOT)
    files = [Path(name) for name in names] or sorted(
        file for folder in ("src", "tools", "tests", "bench") for file in Path(folder).rglob("*")
        if file.suffix in (".h", ".cpp"))

    found = complaints("clang-format", "--dry-run", "--Werror", *files)
    found += [line for file in files if file.parts[0] == "src" for line in upward_includes(file)]
    programs = [file for file in files if file.suffix == ".cpp" and file.parts[0] in ("src", "tools")]
    tidy = ("clang-tidy", "--quiet", "-p", build, "--extra-arg=-Wno-unknown-warning-option")
    with ThreadPoolExecutor(os.cpu_count()) as pool:
        for result in pool.map(lambda file: complaints(*tidy, file), programs):
            found += result

    print(*found, f"lint: {len(files)} files, {len(found)} findings", sep="\n")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
