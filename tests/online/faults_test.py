"""Each fault once, at every kind of moment; `./run bench online_faults` runs many more."""

import unittest

from online import faults
from online.faults import Case
from support.online import ENTRY, WALLET, Party


class FaultsTest(unittest.TestCase):
    def test_every_app_plays_on_or_is_told_why_not(self):
        for case, expected in (
                (Case("split", "roll", 2, 2, 1), ["plays on"] * 2),
                (Case("cut", "auction", 3, 3, 2), ["plays on"] * 3),
                (Case("background", "offer", 2, 2, 3), ["plays on"] * 2),
                (Case("offline", "computer", 1, 2, 4), ["plays on"]),
                (Case("kill_app", "relay", 2, 4, 5), ["killed", "plays on"]),
                (Case("kill_server", "roll", 2, 2, 6), ["told: Server Connection Failed..!!!"] * 2),
                # Stopped before any ping of the game is answered: nobody wins by forfeit.
                (Case("stall_server", "start", 2, 2, 10), ["told: Your internet is too slow."] * 2),
                (Case("stall_app", "timeout", 2, 2, 7), ["plays on"] * 2),
                (Case("quit", "auction", 3, 3, 8), ["quit", "plays on", "plays on"])):
            with self.subTest(case):
                self.assertEqual(faults.run(case).endings, expected)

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
