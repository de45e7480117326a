"""A player who was hidden, cut off or thrown back to the menu finds the game as it now stands."""

import unittest

from online.taps import *
from support import menu
from support.online import ENTRY, WALLET, Kind

ROBOT_NOTICE = "You are replaced with a robot"


def reconnect(party, player):
    player.line.cut()
    player.line.held = False
    party.await_connection(player)
    party.wait(1)


class BackgroundTest(unittest.TestCase):
    def test_the_computer_plays_for_a_hidden_app_until_the_turn_after_its_return(self):
        with game_of(2) as party:
            ada, bruno = party.players
            ada.do("background")
            take_turn(party, bruno, 2, 3)
            party.wait_for(lambda: bruno.game()["turn"] == 0)
            party.wait(7)

            ada.do("foreground")
            party.wait(1)
            self.assertTrue(ada.shows(ROBOT_NOTICE) and ada.find(tag=BUSY))
            party.wait_for(lambda: may_roll(bruno))
            self.assertFalse(ada.shows(ROBOT_NOTICE) or ada.find(tag=BUSY))
            assert_agree(party.players)
            take_turn(party, bruno, 1, 2, *([PASS] if bruno.game()["cities"][8]["owner"] < 0 else []))
            party.wait_for(lambda: may_roll(ada), 2)

    def test_the_game_goes_on_when_both_apps_were_hidden(self):
        with game_of(2) as party:
            ada, bruno = party.players
            for player in party.players:
                player.do("background")
            party.wait(2)
            ada.do("foreground")
            take_turn(party, ada, 1, 2, BUY)
            party.wait(8)
            bruno.do("foreground")
            party.wait_for(lambda: may_roll(ada), 60)
            assert_agree(party.players)

    def test_a_game_against_the_computer_is_only_paused(self):
        with game_of(1, seats=2) as party:
            ada, = party.players
            roll(party, ada, 1, 2)
            ada.do("background")
            party.wait(100)
            ada.do("foreground")
            press(party, ada, BUY)
            press(party, ada, DONE)
            self.assertEqual(party.complaints(), [])


class ReconnectTest(unittest.TestCase):
    def test_a_turn_goes_on_from_the_last_move_that_reached_the_server(self):
        with game_of(2) as party:
            ada, bruno = party.players
            ada.line.held = True
            roll(party, ada, 2, 2)
            party.wait(2)
            reconnect(party, ada)

            roll(party, ada, 1, 2)
            party.wait(1.5)
            ada.line.held = True
            press(party, ada, BUY)
            reconnect(party, ada)
            self.assertEqual(money(ada)[0], START_MONEY)

            press(party, ada, BUY)
            ada.line.held = True
            press(party, ada, DONE)
            reconnect(party, ada)
            press(party, ada, DONE)
            self.assertEqual(party.kinds(), [Kind.SETPOSITION, Kind.BUY, Kind.DONE])
            self.assertEqual(party.complaints(), [])

    def test_a_bidder_who_was_cut_off_watches_until_the_next_turn(self):
        with game_of(2) as party:
            ada, bruno = party.players
            roll(party, ada, 1, 2)
            press(party, ada, AUCTION)
            reconnect(party, bruno)
            self.assertTrue(bruno.shows("You are reconnected successfully."))
            press(party, ada, BID)
            press(party, ada, FOLD)
            press(party, ada, DONE)
            party.wait_for(lambda: may_roll(bruno), 2)
            assert_agree(party.players)

    def test_a_rejoin_from_the_menu_restores_the_table(self):
        with game_of(3) as party:
            ada, bruno, chloe = party.players
            take_turn(party, ada, 1, 2, BUY)
            take_turn(party, bruno, 2, 2, BUY)
            quit_game(party, bruno)
            roll(party, chloe, 1, 2)
            party.wait_for(lambda: offers(chloe, DONE))
            chloe.do("online", "false")
            party.wait_for(lambda: chloe.scene() == "InitialScene", 5)

            chloe.do("online", "true")
            menu.rejoin(chloe)
            party.await_connection(chloe)
            party.wait_for(lambda: offers(chloe, DONE), 5)
            assert_agree([ada, chloe])
            press(party, chloe, DONE)
            quit_game(party, ada)
            self.assertEqual(chloe.get(WALLET), 7 * ENTRY)
            self.assertEqual(party.complaints(), [])


if __name__ == "__main__":
    unittest.main()
