"""Seeded online games between tap bots, through the real server. Usage: [GAMES [FIRST_SEED]]"""

import collections
import multiprocessing
import sys
import time

from online import whole_game
from support.online import CORRECTION, TALLY, CoinFault, tally_line

WORKERS = max(1, multiprocessing.cpu_count() // 2)
#: People and seats.
BETWEEN_PEOPLE = ((2, 2), (3, 3), (4, 4))
WITH_COMPUTERS = ((1, 2), (1, 4), (2, 4))


def play(game):
    """The number of moves, and what went wrong."""
    try:
        outcome = whole_game.play(*game)
    except AssertionError as error:
        return 0, ["\n".join([f"{type(error).__name__}: {error}", *getattr(error, "__notes__", [])])]
    return len(outcome.moves), outcome.complaints


def play_and_tally(game):
    before = TALLY.copy()
    return (*play(game), TALLY - before)


def soak(title, tables, seeds):
    games = [(*tables[seed % len(tables)], seed) for seed in seeds]
    start = time.monotonic()
    moves, faults, tally = 0, [], collections.Counter()
    with multiprocessing.Pool(WORKERS) as pool:
        for game, (count, found, exchanged) in zip(games, pool.imap(play_and_tally, games)):
            moves += count
            tally += exchanged
            faults += found
            for fault in found:
                print(f"people, seats and seed {game}: {fault}", flush=True)
    stalls = sum(fault.startswith("Stall") for fault in faults)
    differences = sum(CORRECTION in fault and "\n" not in fault for fault in faults)
    coins = sum(fault.startswith(CoinFault.__name__) for fault in faults)
    print(f"{len(games)} games {title}, {moves} moves, {time.monotonic() - start:.0f} s: "
          f"{stalls} stalls, {differences} differences from the server, {coins} with coins "
          f"paid or charged wrongly, {len(faults) - stalls - differences - coins} other faults "
          f"(targets 0)", flush=True)
    print(f"{len(games)} games {title}: {tally_line(tally)}", flush=True)
    return not faults


def main(count=100, first_seed=1):
    results = [soak("between people", BETWEEN_PEOPLE, range(first_seed, first_seed + count)),
               soak("with computer players", WITH_COMPUTERS,
                    range(first_seed, first_seed + count // 2))]
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main(*map(int, sys.argv[1:])))
