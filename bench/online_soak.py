"""Seeded online games between tap bots, through the real server. Usage: [GAMES [FIRST_SEED]], or
--cheats [GAMES [FIRST_SEED]] for only the games in which one member also cheats.

In those, support.model judges every move request of every line, honest or not, and the state
after each notice; the soak prints each disagreement with its seed, and the cheater's moves by
type and moment."""

import collections
import multiprocessing
import sys
import time

from online import whole_game
from support import cheater, model
from support.online import CHEATS, CORRECTION, JUDGEMENTS, TALLY, CoinFault, tally_line

WORKERS = max(1, multiprocessing.cpu_count() // 2)
#: People and seats.
BETWEEN_PEOPLE = ((2, 2), (3, 3), (4, 4))
WITH_COMPUTERS = ((1, 2), (1, 4), (2, 4))
#: Disagreements of each kind printed in full.
SAMPLES = 3


def play(game, cheats=False):
    """The number of moves, what went wrong, and how the computer players played."""
    try:
        outcome = whole_game.play(*game, cheats=cheats)
    except AssertionError as error:
        return 0, ["\n".join([f"{type(error).__name__}: {error}",
                              *getattr(error, "__notes__", [])])], collections.Counter()
    return len(outcome.moves), outcome.complaints, collections.Counter(outcome.driven)


def play_and_tally(game):
    before, kept = TALLY.copy(), len(JUDGEMENTS)
    count, found, driven = play(game)
    return count, found, TALLY - before, JUDGEMENTS[kept:], driven


def play_with_a_cheat(game):
    before, kept, cheats = TALLY.copy(), len(JUDGEMENTS), len(CHEATS)
    count, found, driven = play(game, cheats=True)
    # The relay's echoes by form, and whether the server took them.
    echoes = collections.Counter((form, "taken" if result == 0 else "not taken")
                                 for _, _, _, result, form in CHEATS[cheats:] if form)
    return count, found, JUDGEMENTS[kept:], echoes, TALLY - before, driven


def _row(text):
    move = model.Move.read(text)
    return move.row() if move else "empty"


def coverage(table):
    """The table of the cheater's moves by type and moment."""
    columns = model.MOMENTS
    width = max(map(len, model.ROWS)) + 1
    lines = [" " * width + " ".join(f"{index:>5}" for index in range(len(columns)))]
    for row in model.ROWS:
        lines.append(f"{row:<{width}}" + " ".join(f"{table.get((row, column), 0) or '.':>5}"
                                                   for column in columns))
    lines += [f"  {index}: {column}" for index, column in enumerate(columns)]
    return "\n".join(lines)


def soak_with_cheats(tables, seeds):
    """Games at which one person also sends moves of every type at every moment."""
    games = [(*tables[seed % len(tables)], seed) for seed in seeds]
    start = time.monotonic()
    table, kinds, echoes = collections.Counter(), collections.Counter(), collections.Counter()
    tally, driven = collections.Counter(), collections.Counter()
    samples = collections.defaultdict(list)
    coins = moves = judged = eithers = refused = late = stalls = 0
    with multiprocessing.Pool(WORKERS) as pool:
        for game, (count, found, judgements, forms, exchanged, played) in zip(
                games, pool.imap(play_with_a_cheat, games)):
            moves += count
            echoes += forms
            tally += exchanged
            driven += played
            coins += any(fault.startswith(CoinFault.__name__) for fault in found)
            stalls += any(fault.startswith("Stall") for fault in found)
            for fault in found:
                if CORRECTION not in fault.splitlines()[0]:
                    print(f"people, seats and seed {game}: {fault.splitlines()[0][:300]}",
                          flush=True)
            for judgement in judgements:
                judged += judgement.judged
                eithers += judgement.eithers
                refused += judgement.honest_refused
                late += judgement.honest_refused_late
                table += judgement.table
                for disagreement in judgement.disagreements:
                    kinds[disagreement.kind] += 1
                    samples[disagreement.kind].append(disagreement)
    drawn = sum(table.values())
    print(f"{len(games)} games with a cheating member, {moves} moves, "
          f"{time.monotonic() - start:.0f} s: {judged} move requests judged by the model, "
          f"{drawn} of them the cheater's", flush=True)
    print(coverage(table), flush=True)
    print("the relay's echoes of announced actions, by form: taken / not taken", flush=True)
    for form in ("honest", "old", "done in place", *[f for f in cheater.ECHO_FORMS
                                                     if f not in ("honest", "old")]):
        print(f"  {form:<14} {echoes[form, 'taken'] or '.':>5} {echoes[form, 'not taken'] or '.':>5}",
              flush=True)
    by_row = collections.Counter()
    for (row, _), count in table.items():
        by_row[row] += count
    most = by_row.most_common(1)[0] if by_row else ("", 0)
    empty = [(row, column) for row in model.ROWS for column in model.MOMENTS
             if not table.get((row, column))]
    print(f"the most drawn type: {most[0]}, {most[1]} of {drawn} draws "
          f"({most[1] / max(1, drawn):.1%}, target at most 10%); {len(empty)} cells empty"
          + (", seldom reached in these games: " if empty else "")
          + ", ".join(f"{row} {column}" for row, column in empty), flush=True)
    for kind in sorted(samples):
        rows = collections.Counter(_row(sample.text) for sample in samples[kind])
        print(f"{len(samples[kind])} {kind}, by type: "
              + ", ".join(f"{count} {row}" for row, count in rows.most_common())
              + "; for example:", flush=True)
        for sample in samples[kind][:SAMPLES]:
            print(f"  seed {sample.seed}, {sample.moment}: {sample.text}  {sample.detail[:240]}",
                  flush=True)
    disagreements = sum(kinds.values())
    print(f"{len(games)} games with a cheating member: {tables_line(tally)}", flush=True)
    # The same games with every member honest, to compare how the computer players play.
    with multiprocessing.Pool(WORKERS) as pool:
        honest = sum((played for _, _, _, _, played in pool.imap(play_and_tally, games)),
                     collections.Counter())
    print(f"the computer players, in these games: {driven_line(driven)}; in the same games "
          f"without the cheater: {driven_line(honest)}", flush=True)
    print(f"{len(games)} games with a cheating member: {disagreements} disagreements with the "
          f"model, {refused} honest moves refused that the model allows, {coins} games with "
          f"coins made or rent unpaid, {stalls} stalls (targets 0); {eithers} moves that the "
          f"model leaves open; {late} honest moves that a cheater's legal move made late",
          flush=True)
    return not disagreements and not refused and not coins and not stalls and \
        not tally["tables_differ"] and not driven["cut short"]


def tables_line(tally):
    return (f"{tally['tables']} looks at an honest app's table when it had nothing on the way, "
            f"{tally['tables_differ']} of them unlike the server's state of the last notice "
            "(target 0)")


def driven_line(tally):
    turns = max(1, tally["turns"])
    return (f"{tally['turns']} turns, {tally['cut short']} of them cut short; for each turn "
            + ", ".join(f"{tally[kind] / turns:.2f} {kind}"
                        for kind in ("rolls", "purchases", "buildings", "bids")))


def soak(title, tables, seeds):
    games = [(*tables[seed % len(tables)], seed) for seed in seeds]
    start = time.monotonic()
    moves, faults, tally, judged = 0, [], collections.Counter(), collections.Counter()
    with multiprocessing.Pool(WORKERS) as pool:
        for game, (count, found, exchanged, judgements, _) in zip(
                games, pool.imap(play_and_tally, games)):
            moves += count
            tally += exchanged
            faults += found
            for judgement in judgements:
                judged.update(requests=judgement.judged, open=judgement.eithers)
                for disagreement in judgement.disagreements:
                    judged["disagreements"] += 1
                    print(f"people, seats and seed {game}: the model: {disagreement}", flush=True)
            for fault in found:
                print(f"people, seats and seed {game}: {fault}", flush=True)
    stalls = sum(fault.startswith("Stall") for fault in faults)
    differences = sum(CORRECTION in fault and "\n" not in fault for fault in faults)
    coins = sum(fault.startswith(CoinFault.__name__) for fault in faults)
    print(f"{len(games)} games {title}, {moves} moves, {time.monotonic() - start:.0f} s: "
          f"{stalls} stalls, {differences} differences from the server, {coins} with coins "
          f"paid or charged wrongly, {len(faults) - stalls - differences - coins} other faults "
          f"(targets 0)", flush=True)
    print(f"{len(games)} games {title}: {tables_line(tally)}", flush=True)
    print(f"{len(games)} games {title}: {tally_line(tally)}; the model judged "
          f"{judged['requests']} of them: {judged['disagreements']} disagreements (target 0), "
          f"{judged['open']} left open", flush=True)
    return not faults and not judged["disagreements"]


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
