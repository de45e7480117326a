"""Moves that are easy to get wrong, and notices that no sound server sends."""

import json
import unittest

from online.taps import *
from support.online import CORRECTION


def tell(party, player, **members):
    """Repeats the last move notice to one app, with some members changed."""
    notice = party.switchboard.moves[-1]
    player.line.inject("0800" + json.dumps({**notice, **members}) + "*")
    party.step(0.1)
    party.step(0.1)


class MovesTest(unittest.TestCase):
    def test_a_card_moves_the_token_on_every_device(self):
        with game_of(2) as party:
            ada, bruno = party.players
            take_turn(party, ada, 5, 6, PASS)
            take_turn(party, bruno, 1, 2, PASS)
            roll(party, ada, 4, 5)  # From Chance on 20 to the first city: 17 squares, past Start.
            press(party, ada, BUY)
            party.wait(1)
            self.assertEqual(bruno.game()["seats"][0]["square"], 1)
            assert_agree(party.players)

    def test_a_fold_passes_on_the_least_bid_and_not_the_slider(self):
        with game_of(3) as party:
            ada, bruno, chloe = party.players
            roll(party, ada, 1, 2)
            press(party, ada, AUCTION)
            bid = shown_bid(ada)
            self.assertFalse(offers(ada, FOLD))
            press(party, ada, BID)
            slide(bruno, BID_SLIDER, 0.8)
            self.assertGreater(shown_bid(bruno), 30000)
            press(party, bruno, FOLD)
            self.assertEqual(shown_bid(chloe), bid + 100)

    def test_an_acceptance_counts_once_and_only_for_the_pending_offer(self):
        with game_of(2) as party:
            ada, bruno = party.players
            take_turn(party, ada, 1, 2, BUY)
            offer_for_first_city(party, bruno)
            before = ada.game()
            for forged in ("1|-1|-1|1|3|10|0|0#1|-1|-1|-1|-1|1#1|-1",
                           "1|-1|-1|1|4|10|0|0#0|-1|-1|-1|-1|1#1|-1"):
                tell(party, ada, movedata=forged)
            self.assertEqual(ada.game(), before)

            press(party, ada, ACCEPT)
            self.assertEqual(ada.game()["cities"][3]["owner"], 1)
            tell(party, ada)
            press(party, bruno, DONE)
            self.assertEqual(party.complaints(), [])

    def test_what_does_not_fit_the_game_is_dropped_and_logged(self):
        with game_of(2) as party:
            ada, bruno = party.players
            take_turn(party, ada, 1, 2, BUY)
            before, moves = ada.game(), len(party.switchboard.moves)
            cases = [{"movedata": "0|-1|-1|3|4|2|1|0#1|-1|-1|-1|-1|1#1|-1"},
                     {"movedata": "0|-1|-1|1|36|2|1|0#1|-1|-1|-1|-1|1#1|-1"},
                     {"movedata": "0|-1|-1|1|3|5|1|0#1|-1|-1|-1|-1|1#1|-1"},  # Not its city.
                     {"movedata": "nonsense"},
                     {"score": [1]},
                     {"nextturnindex": 2},
                     {"tokenposition": [0, 99]},
                     {"virtualPlayerTurnData": "0|1|1|7|2|1|7|0#0|2|-1|-1"},
                     {"virtualPlayerTurnData": "0|-1|-1|0|3|7|0|0#0|-1|-1|9"}]
            for count, members in enumerate(cases, 1):
                tell(party, ada, **members)
                party.wait(5.5)
                self.assertEqual(ada.game(), before, members)
                self.assertEqual(len(party.complaints()), count, members)
            self.assertEqual(len(party.switchboard.moves), moves)

    def test_the_servers_state_replaces_the_board_at_the_end_of_a_turn(self):
        def pictures():
            images = [node["image"] for node in ada.find()]
            return [images.count(name) for name in ("build_house.png", "build_hotel.png", "chain.png")]

        with game_of(2) as party:
            ada, _ = party.players
            take_turn(party, ada, 1, 2, BUY)
            for cities, shown in (("1,1,1,3@1,3,1,4@1,4,1,2@0,10,2,0@", [5, 1, 1]),
                                  ("1,1,1,0@1,3,1,1@-1,4,0,0@0,10,1,0@", [1, 0, 0])):
                tell(party, ada, bgplayercityinfo=cities, score=[7, 8], tokenposition=[-1, 12])
                party.wait(2)
                self.assertEqual(pictures(), shown)
            self.assertEqual([(seat["money"], seat["square"]) for seat in ada.game()["seats"]],
                             [(7, 3), (8, 12)])
            self.assertEqual(ada.log().count(CORRECTION), 2)


if __name__ == "__main__":
    unittest.main()
