"""The others play on, or win, whenever somebody leaves."""

import json
import unittest

from online.taps import *
from support.online import ENTRY, WALLET


def repeat_sign_out(party, player, leaver, seat):
    notice = {"leftplayerindex": seat, "leftuserplayerid": leaver.get("accountid"),
              "leftplayername": leaver.name, "realplayercount": 1, "reqtype": 13}
    player.line.inject("0200" + json.dumps(notice) + "*")
    party.wait(1)


class LeavingTest(unittest.TestCase):
    def assert_sold(self, players, winner, price, status):
        """Every device has the city of the auction with its winner, who paid the price."""
        for player in players:
            city = player.game()["cities"][3]
            self.assertEqual((city["owner"], city["status"]), (winner, status))
            self.assertEqual(money(player)[winner], START_MONEY - price)

    def test_the_last_player_wins_the_pot_once_however_often_the_notices_come(self):
        with game_of(3) as party:
            ada, bruno, chloe = party.players
            take_turn(party, ada, 1, 2, BUY)
            quit_game(party, ada)
            self.assertTrue(chloe.shows("Ada has left the game"))
            self.assertEqual(chloe.game()["cities"][3]["status"], 3)
            party.wait(3)
            repeat_sign_out(party, chloe, ada, 0)
            self.assertFalse(chloe.shows("Ada has left the game"))
            self.assertEqual(chloe.get("real_player_count"), 2)

            roll(party, bruno, 1, 2)  # It is steered away from the city that has left the game.
            party.wait(3)
            self.assertEqual(chloe.game()["seats"][1]["square"], 2)
            quit_game(party, bruno)
            self.assertTrue(has_won(chloe) and chloe.shows("Bruno has left the game"))
            repeat_sign_out(party, chloe, bruno, 1)
            self.assertEqual([player.get(WALLET) for player in party.players],
                             [3 * ENTRY, 3 * ENTRY, 7 * ENTRY])
            self.assertEqual(party.complaints(), [])

    def test_an_auction_goes_on_without_those_who_leave_but_with_their_bids(self):
        # Bruno leaves with the highest bid, which Ada, the last to bid, may beat or let stand.
        for ada_bids in (False, True):
            with self.subTest(ada_bids=ada_bids), game_of(4) as party:
                ada, bruno, chloe, dev = party.players
                roll(party, ada, 1, 2)
                press(party, ada, AUCTION)
                press(party, ada, BID)
                bid = shown_bid(bruno)
                press(party, bruno, BID)
                quit_game(party, chloe)  # On her turn to bid.
                press(party, dev, FOLD)
                quit_game(party, bruno)
                last = shown_bid(ada)
                press(party, ada, BID if ada_bids else FOLD)
                press(party, ada, DONE, seconds=4)
                winner, price, status = (0, last, 1) if ada_bids else (1, bid, 3)
                self.assert_sold((ada, dev), winner, price, status)
                self.assertEqual(party.complaints(), [])

    def test_an_auction_goes_on_when_its_opener_leaves(self):
        # Ada opens, bids and leaves. Bruno and Chloe bid on; only if they fold does Ada's bid buy.
        for bruno_bids in (False, True):
            with self.subTest(bruno_bids=bruno_bids), game_of(3) as party:
                ada, bruno, chloe = party.players
                roll(party, ada, 1, 2)
                press(party, ada, AUCTION)
                bid = shown_bid(ada)
                press(party, ada, BID)
                quit_game(party, ada)
                last = shown_bid(bruno)
                press(party, bruno, BID if bruno_bids else FOLD)
                press(party, chloe, FOLD)
                party.wait_for(lambda: may_roll(bruno), 10)
                winner, price, status = (1, last, 1) if bruno_bids else (0, bid, 3)
                self.assert_sold((bruno, chloe), winner, price, status)
                self.assertEqual(party.complaints(), [])

    def test_an_offer_ends_with_either_side_of_it(self):
        for leaver, dialog in ((0, TRADE_DIALOG), (1, OFFER_DIALOG)):
            with self.subTest(leaver=leaver), game_of(3) as party:
                ada, bruno, chloe = party.players
                take_turn(party, ada, 1, 2, BUY)
                offer_for_first_city(party, bruno)
                other = party.players[1 - leaver]
                self.assertTrue(other.find(tag=dialog))
                quit_game(party, party.players[leaver])
                self.assertFalse(other.find(tag=dialog))
                if other is bruno:
                    press(party, bruno, DONE)
                party.wait_for(lambda: may_roll(chloe), 2)
                self.assertEqual(party.complaints(), [])

    def test_the_next_device_relays_when_the_first_leaves_on_a_computers_turn(self):
        with game_of(2, seats=4) as party:
            ada, bruno = party.players
            take_turn(party, ada, 1, 2, BUY)
            take_turn(party, bruno, 2, 2, BUY)
            party.wait(7)
            quit_game(party, ada)
            party.wait_for(lambda: may_roll(bruno), 55)
            self.assertEqual(party.complaints(), [])


if __name__ == "__main__":
    unittest.main()
