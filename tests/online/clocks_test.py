"""The countdowns of a turn and of a bid, across devices."""

import unittest

from online.taps import *
from support.online import ENTRY, WALLET, Kind


class TurnClockTest(unittest.TestCase):
    def test_an_idle_player_is_skipped_and_after_five_turns_signed_out(self):
        with game_of(2) as party:
            ada, bruno = party.players
            party.wait(60)
            self.assertEqual(party.kinds(), [])
            self.assertFalse(may_roll(ada))
            party.wait_for(lambda: bruno.shows("OPPONENT HAS\nSKIPPED THE TURN!!"), 3)
            self.assertTrue(ada.shows("YOU HAVE SKIPPED THE TURN!!"))
            self.assertEqual(party.switchboard.moves[-1]["movedata"],
                             "0|100|100|0|0|0|0|0#50000|100|100|100|100|50000#50000|100")

            for dice in ((1, 2), (1, 2), (1, 1), (1, 2)):
                roll(party, bruno, *dice, seconds=80)
                press(party, bruno, PASS)
                press(party, bruno, DONE)
            party.wait_for(lambda: has_won(bruno), 80)
            self.assertTrue(ada.shows("Sorry! You have skipped\nturns.You are disconnected."))
            press(party, ada, ALERT_OK)
            self.assertEqual(ada.scene(), "InitialScene")
            self.assertEqual((ada.get(WALLET), bruno.get(WALLET)), (3 * ENTRY, 5 * ENTRY))

    def test_the_steps_of_a_turn_end_with_it(self):
        with game_of(2) as party:
            ada, bruno = party.players
            party.wait(56.5)
            roll(party, ada, 3, 4)  # The card's panel would give way to Done after the turn's end.
            party.wait_for(lambda: may_roll(bruno))
            party.wait(5)
            self.assertFalse(offers(ada, DONE))
            self.assertEqual(party.complaints(), [])

    def test_the_lowest_other_seat_ends_the_turn_of_a_device_that_hangs(self):
        with game_of(3) as party:
            ada, bruno, chloe = party.players
            with frozen(party, ada):
                party.wait_for(lambda: may_roll(bruno), 66)
            senders = [move["movedata"].split("|")[6] for move in party.switchboard.moves]
            self.assertEqual(senders, ["1"])
            party.step()
            assert_agree(party.players)


class BidClockTest(unittest.TestCase):
    SQUARE = 3

    def open_auction(self, party):
        roll(party, party.players[0], 1, 2)
        press(party, party.players[0], AUCTION)
        return shown_bid(party.players[0])

    def owner(self, player):
        return player.game()["cities"][self.SQUARE]["owner"]

    def test_without_a_bid_nothing_is_sold_and_the_turn_ends(self):
        with game_of(2) as party:
            ada, bruno = party.players
            self.open_auction(party)
            party.wait(15)
            self.assertTrue(bruno.find(tag=AUCTION_DIALOG))
            party.wait_for(lambda: may_roll(bruno), 7)
            self.assertEqual((self.owner(ada), self.owner(bruno)), (-1, -1))
            self.assertEqual(party.complaints(), [])

    def test_idle_bidders_drop_out_one_by_one_while_the_turn_clock_waits(self):
        with game_of(4) as party:
            ada = party.players[0]
            party.wait(30)
            bid = self.open_auction(party)
            press(party, ada, BID)
            press(party, ada, DONE, seconds=55)
            self.assertEqual(party.kinds()[-5:],
                             [Kind.BID, Kind.BID_QUIT, Kind.BID_QUIT, Kind.FOLD, Kind.DONE])
            self.assertEqual((self.owner(ada), money(ada)[0]), (0, START_MONEY - bid))
            self.assertEqual(party.complaints(), [])

    def test_a_bid_stands_when_the_next_bidder_hangs(self):
        with game_of(2) as party:
            ada, bruno = party.players
            self.open_auction(party)
            press(party, ada, BID)
            press(party, bruno, BID)
            with frozen(party, ada):  # The relaying device, so nobody settles at the usual time.
                party.wait_for(lambda: bruno.shows("Auction Timeout...!!"), 22)
            press(party, ada, DONE)
            self.assertEqual((self.owner(ada), self.owner(bruno)), (1, 1))
            self.assertEqual(party.complaints(), [])


if __name__ == "__main__":
    unittest.main()
