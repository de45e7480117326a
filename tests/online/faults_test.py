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
            # Against computers the one left plays to either end: which one a seed gives is not
            # yet the same from run to run.
            (Case("kill_app", "relay", 2, 4, 5), ["killed", (lost, won)]),
            (Case("kill_server", "roll", 2, 2, 6), [told + "Server Connection Failed..!!!"] * 2),
            # Stopped before any ping of the game is answered: nobody wins by forfeit.
            (Case("stall_server", "start", 2, 2, 10), [told + "Your internet is too slow."] * 2),
            (Case("stall_app", "timeout", 2, 2, 7), [lost, won]),
            # Stopped at the end of a turn, just after the opponent's device last heard it.
            (Case("stall_server", "countdown", 2, 2, 78), [told + "Your internet is too slow."] * 2),
            (Case("quit", "auction", 3, 3, 8), ["quit", lost, won]))
        # Each game is played to its end, so they are played side by side.
        with ProcessPoolExecutor(4) as pool:
            outcomes = pool.map(faults.run, [case for case, _ in table])
            for (case, expected), outcome in zip(table, outcomes):
                with self.subTest(case):
                    self.assertEqual(len(outcome.endings), len(expected))
                    for ending, allowed in zip(outcome.endings, expected):
                        self.assertIn(ending, allowed if isinstance(allowed, tuple) else (allowed,))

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
