"""Online games with a fault in each: ./run bench online_faults [--twice] [RUNS [FIRST_SEED [JOBS]]].
With --twice each run is played again, and it counts the runs whose seed gave another game."""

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
#: The endings of apps that are out of the game without having won or lost it.
CUT_OFF = ("told", "killed", "quit", "offered")


def attempt(case):
    try:
        while (outcome := faults.run(case)) is None:
            case = dataclasses.replace(case, seed=case.seed + OTHER_GAME)
        return case, outcome, None
    except AssertionError as error:
        return case, faults.Outcome([], []), "".join(traceback.format_exception_only(error))


def attempt_and_tally(case):
    before = TALLY.copy()
    return (*attempt(case), TALLY - before)


def main(runs=200, first_seed=1, jobs=max(1, os.cpu_count() // 2), twice=False):
    start = time.monotonic()
    endings = collections.defaultdict(collections.Counter)
    failures = coin_faults = unclaimed = 0
    pots, tally = collections.Counter(), collections.Counter()
    chosen = list(itertools.islice(faults.cases(), first_seed - 1, first_seed - 1 + runs))
    with ProcessPoolExecutor(jobs) as pool:
        results = list(pool.map(attempt_and_tally, chosen * (1 + twice)))
        for case, outcome, failure, exchanged in results[:runs]:
            endings[case.fault].update(outcome.endings)
            tally += exchanged
            if exchanged["refused"]:
                print(f"{case}: the server refused {exchanged['refused']} moves", flush=True)
            if failure:
                failures += 1
                coin_faults += "CoinFault" in failure
                print(f"{case}: {failure}", flush=True)
            elif outcome.unclaimed:
                unclaimed += 1
            elif outcome.paid or "plays on" in outcome.endings:
                pots[len(outcome.paid)] += 1
            elif all(ending.startswith(CUT_OFF) for ending in outcome.endings):
                pots["cut off"] += 1
            else:
                pots["lost"] += 1

    for fault, counts in endings.items():
        print(f"{fault:12}", "; ".join(f"{count} {ending}" for ending, count in counts.most_common()))
    print(f"coins: {pots[1]} games paid one pot; without a pot {pots['cut off']} that every app "
          f"was cut off from or left, {pots['lost']} that the people lost, {unclaimed} that the "
          f"server counts as won by an app that had given up, {pots[0]} still going; "
          f"{coin_faults} runs with a pot paid twice or wrongly, or an entry charged twice "
          f"(target 0)")
    print(f"{runs} runs in {time.monotonic() - start:.0f} s: {failures} failed (target 0)")
    print(f"{runs} runs: {tally_line(tally)}")
    if twice:
        others = [first[0] for first, second in zip(results, results[runs:])
                  if first[1:3] != second[1:3]]
        for case in others:
            print(f"{case}: played again, another game", flush=True)
        print(f"{runs} runs played twice: {len(others)} gave another game (target 0)")
    return 1 if failures or twice and others else 0


if __name__ == "__main__":
    arguments = sys.argv[1:]
    sys.exit(main(*map(int, [word for word in arguments if word != "--twice"]),
                  twice="--twice" in arguments))
