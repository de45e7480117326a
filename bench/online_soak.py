"""Seeded online games between tap bots, through the real server. Usage: [GAMES [FIRST_SEED]], or
--cheats [GAMES [FIRST_SEED]] for only the games in which one member also cheats."""

import collections
import multiprocessing
import sys
import time

from online import whole_game
from support.online import CHEATS, CORRECTION, TALLY, CoinFault, tally_line
from support.cheater import KINDS

WORKERS = max(1, multiprocessing.cpu_count() // 2)
#: People and seats.
BETWEEN_PEOPLE = ((2, 2), (3, 3), (4, 4))
WITH_COMPUTERS = ((1, 2), (1, 4), (2, 4))


def play(game, cheats=False):
    """The number of moves, and what went wrong."""
    try:
        outcome = whole_game.play(*game, cheats=cheats)
    except AssertionError as error:
        return 0, ["\n".join([f"{type(error).__name__}: {error}", *getattr(error, "__notes__", [])])]
    return len(outcome.moves), outcome.complaints


def play_and_tally(game):
    before = TALLY.copy()
    return (*play(game), TALLY - before)


def play_with_a_cheat(game):
    before, kept = TALLY.copy(), len(CHEATS)
    count, found = play(game, cheats=True)
    return count, found, TALLY - before, CHEATS[kept:]


def soak_with_cheats(tables, seeds):
    """Games at which one person also sends moves that the rules do not allow."""
    games = [(*tables[seed % len(tables)], seed) for seed in seeds]
    start = time.monotonic()
    sent, accepted, tally = collections.Counter(), collections.Counter(), collections.Counter()
    coins = moves = 0
    with multiprocessing.Pool(WORKERS) as pool:
        for game, (count, found, exchanged, cheats) in zip(
                games, pool.imap(play_with_a_cheat, games)):
            moves += count
            tally += exchanged
            coins += any(fault.startswith(CoinFault.__name__) for fault in found)
            taken = {}
            for _, kind, text, result in cheats:
                sent[kind] += 1
                if result == 0:
                    accepted[kind] += 1
                    taken.setdefault(kind, text)
            if taken:
                print(f"seed {game[-1]}: the server accepted {sum(c[3] == 0 for c in cheats)} "
                      "cheats, first " + "; ".join(f"{kind} {text}" for kind, text in taken.items()),
                      flush=True)
            for fault in found:
                print(f"people, seats and seed {game}: {fault.splitlines()[0][:300]}", flush=True)
    print(f"{len(games)} games with a cheating member, {moves} moves, "
          f"{time.monotonic() - start:.0f} s: cheats sent "
          + ", ".join(f"{sent[kind]} {kind}" for kind in KINDS), flush=True)
    print(f"{len(games)} games with a cheating member: {sum(accepted.values())} cheats accepted ("
          + ", ".join(f"{accepted[kind]} {kind}" for kind in KINDS if accepted[kind])
          + f") of {sum(sent.values())}, {tally['refused']} honest moves refused of "
          f"{tally['sent']}, {coins} games with coins made or rent unpaid (targets 0)", flush=True)
    return not accepted and not tally["refused"] and not coins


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


def main(count=100, first_seed=1, cheats_only=False):
    results = [] if cheats_only else [
        soak("between people", BETWEEN_PEOPLE, range(first_seed, first_seed + count)),
        soak("with computer players", WITH_COMPUTERS, range(first_seed, first_seed + count // 2))]
    results.append(soak_with_cheats(BETWEEN_PEOPLE + WITH_COMPUTERS,
                                    range(first_seed, first_seed + count)))
    return 0 if all(results) else 1


if __name__ == "__main__":
    arguments = [argument for argument in sys.argv[1:] if argument != "--cheats"]
    sys.exit(main(*map(int, arguments), cheats_only="--cheats" in sys.argv))
