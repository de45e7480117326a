"""Whole games in which people keep hiding their apps, so that the computer plays much of them."""

import random
import unittest

from online.taps import AUCTION, BID, game_of, press, roll
from support.online import ENTRY, WALLET, Kind, Party, Stall


def play(people, seats, seed, steady):
    """Returns the complaints that count, and the kinds of turn data announced for people.

    The app of seat `steady`, if there is one, is never hidden and must never need correcting.
    """
    chance = random.Random(seed)
    with Party(people, seed) as party:
        before = party.players[0].get(WALLET)
        party.meet_in_public(seats)
        moves, restless = party.switchboard.moves, [p for p in party.players if p.seat() != steady]
        count, last_move = 0, party.now
        while any(player.in_game() for player in party.players):
            for player in restless:
                # An app that is still waiting for its seat would not announce that it hides again.
                may_hide = player.in_game() and not player.get("workinglayoutpresent")
                if chance.random() < 0.25 and (may_hide or not player.plays):
                    player.plays = not player.plays
                    player.do("foreground" if player.plays else "background")
            for _ in range(chance.randint(1, 20)):
                party.step(1.0, taps=True)
            if len(moves) > count or not any(p.plays and p.in_game() for p in party.players):
                count, last_move = len(moves), party.now
            if party.now - last_move > 100:
                raise Stall("the game stands still")

        gains = [player.get(WALLET) - before + ENTRY for player in party.players]
        assert sorted(gains)[:-1] == [0] * (people - 1) and max(gains) in (0, seats * ENTRY), gains
        assert not any(moves[-1]["emptyturn"]), f"turns were skipped: {moves[-1]['emptyturn']}"
        corrections = tuple(f"{player.name}: " for player in restless)
        complaints = [line for line in party.complaints()
                      if not (line.startswith(corrections) and "corrected" in line)]
        actions = [notice["virtualPlayerTurnData"].split("|") for notice in moves]
        return complaints, {Kind(int(a[5])) for a in actions if len(a) > 10 and int(a[3]) < people}


class StandInTest(unittest.TestCase):
    def test_the_game_reaches_its_end_and_an_onlooker_stays_in_step(self):
        complaints, kinds = play(people=2, seats=4, seed=1, steady=1)
        self.assertEqual(complaints, [])
        self.assertLessEqual({Kind.SETPOSITION, Kind.BUY, Kind.RENT, Kind.TAX, Kind.DONE}, kinds)

    def test_a_returning_player_sits_out_an_auction_that_is_longer_than_a_turn(self):
        with game_of(3) as party:
            ada, bruno, chloe = party.players
            roll(party, ada, 1, 2)
            press(party, ada, AUCTION)
            chloe.do("background")
            party.wait(5)
            chloe.do("foreground")
            for bidder in (ada, bruno) * 5:
                press(party, bidder, BID)
                party.wait(10)
            self.assertFalse(chloe.shows("too slow"))


if __name__ == "__main__":
    unittest.main()
