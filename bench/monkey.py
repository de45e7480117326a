"""Random input over all scenes: monkey.py [INPUTS [PLAYERS [FIRST_SEED]]].

For the sanitizers: VELKOR_BUILD=$PWD/build-asan ./run bench monkey, after ./run test.
"""

import sys

from support.monkey import let_loose


def main(inputs=1_000_000, players=8, first_seed=1):
    made, findings = let_loose(inputs, players, first_seed)
    print(f"{made.total()} random inputs: {dict(made)}")
    print(f"crashes, problems and dead ends: {len(findings)} (target 0)", *findings, sep="\n")
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main(*map(int, sys.argv[1:])))
