"""Each fault once, at every kind of moment; `./run bench online_faults` runs many more."""

import unittest
from concurrent.futures import ProcessPoolExecutor

from online import faults
from online.faults import Case
from support.online import ENTRY, WALLET, Party


class FaultsTest(unittest.TestCase):
    def test_every_app_plays_to_the_end_or_is_told_why_not(self):
        lost, won, told = "went bankrupt", "won", "told: "
        table = (
            (Case("split", "roll", 2, 2, 1), [lost, won]),
            (Case("cut", "auction", 3, 3, 2), [lost, lost, won]),
            (Case("background", "offer", 2, 2, 3), [lost, won]),
            (Case("offline", "computer", 1, 2, 4), [lost]),
            (Case("kill_app", "relay", 2, 4, 5), ["killed", lost]),
            (Case("kill_server", "roll", 2, 2, 6), [told + "Server Connection Failed..!!!"] * 2),
            # Stopped before any ping of the game is answered: nobody wins by forfeit.
            (Case("stall_server", "start", 2, 2, 10), [told + "Your internet is too slow."] * 2),
            (Case("stall_app", "timeout", 2, 2, 7), [lost, won]),
            # Stopped at the end of a turn, just after the opponent's device last heard it.
            (Case("stall_server", "countdown", 2, 2, 78), [told + "Your internet is too slow."] * 2),
            (Case("quit", "auction", 3, 3, 8), ["quit", lost, won]))
        # A seed replays its game, the server's timers and the apps' reconnections included: the
        # first of these once gave two different games, the second reconnects.
        replayed = [Case("kill_app", "offer", 3, 3, 26)] * 2 + [table[1][0]]
        # Each game is played to its end, so they are played side by side.
        with ProcessPoolExecutor(4) as pool:
            outcomes = list(pool.map(faults.run, [case for case, _ in table] + replayed))
        for (case, expected), outcome in zip(table, outcomes):
            with self.subTest(case):
                self.assertEqual(outcome.endings, expected)
        again = outcomes[len(table):]
        self.assertEqual(again[0], again[1], "two runs of one seed")
        self.assertEqual(again[2], outcomes[1], "two runs of one seed")

    def test_a_player_who_hears_nothing_does_not_win_by_forfeit(self):
        with Party(2) as party:
            party.meet_in_public()
            party.wait(15)
            waiting = party.players[1]
            waiting.line.held = True
            party.wait(100)
            self.assertTrue(waiting.shows("Your internet is too slow."))
            self.assertEqual(waiting.get(WALLET), 3 * ENTRY)


if __name__ == "__main__":
    unittest.main()
