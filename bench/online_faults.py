"""Online games with a fault in each: ./run bench online_faults [RUNS [FIRST_SEED [JOBS]]]"""

import collections
import dataclasses
import itertools
import os
import sys
import time
import traceback
from concurrent.futures import ProcessPoolExecutor

from online import faults
from support.online import TALLY, tally_line

#: Added to the seed of a game that ended before its moment came.
OTHER_GAME = 1_000_000


def attempt(case):
    try:
        while (endings := faults.run(case)) is None:
            case = dataclasses.replace(case, seed=case.seed + OTHER_GAME)
        return case, endings, None
    except AssertionError as error:
        return case, [], "".join(traceback.format_exception_only(error))


def attempt_and_tally(case):
    before = TALLY.copy()
    return (*attempt(case), TALLY - before)


def main(runs=200, first_seed=1, jobs=max(1, os.cpu_count() // 2)):
    start = time.monotonic()
    endings = collections.defaultdict(collections.Counter)
    failures, tally = 0, collections.Counter()
    chosen = itertools.islice(faults.cases(), first_seed - 1, first_seed - 1 + runs)
    with ProcessPoolExecutor(jobs) as pool:
        for case, ended, failure, exchanged in pool.map(attempt_and_tally, chosen):
            endings[case.fault].update(ended)
            tally += exchanged
            if failure:
                failures += 1
                print(f"{case}: {failure}", flush=True)

    for fault, counts in endings.items():
        print(f"{fault:12}", "; ".join(f"{count} {ending}" for ending, count in counts.most_common()))
    print(f"{runs} runs in {time.monotonic() - start:.0f} s: {failures} failed (target 0)")
    print(f"{runs} runs: {tally_line(tally)}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*map(int, sys.argv[1:])))
