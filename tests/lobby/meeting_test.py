"""The lobby against the real server, from the main menu on."""

import time
import unittest

from support import menu
from support.online import ENTRY, WALLET, Party

OK, QUIT_YES = 20182, 1


class MeetingTest(unittest.TestCase):
    def create_room(self, party, host):
        menu.create_private_room(host)
        party.await_connection(host)
        return party.wait_for(lambda: host.get("room_private_code"))

    def join(self, party, guest, code):
        menu.join_private_room(guest, code)
        party.await_connection(guest)
        party.wait(5)

    def expect_sent_home(self, player, message):
        self.assertTrue(player.shows(message), player.texts())
        player.tap(tag=OK)
        self.assertEqual(player.scene(), "InitialScene")
        self.assertEqual(player.get(WALLET), 4 * ENTRY)

    def test_a_private_room_from_its_code_to_the_first_chat_line(self):
        with Party(3, board=2) as party:
            host, guest, third = party.players
            code = self.create_room(party, host)
            self.join(party, guest, code + 1)
            self.expect_sent_home(guest, "Sorry! Room code is invalid.")

            self.join(party, third, code)
            guest.set("country_selection", 4)
            self.join(party, guest, code)
            self.assertTrue(all(guest.shows(player.name) for player in party.players))
            third.do("back")
            third.tap(tag=QUIT_YES, image="yes.png")
            party.wait(3)
            self.assertFalse(host.shows(third.name) or guest.shows(third.name))

            host.tap(image="Play_yellow.png")
            party.wait_for(lambda: host.game() and guest.game())
            self.assertEqual(guest.seat(), 1)
            self.assertEqual(guest.game()["cities"], host.game()["cities"])
            self.assertEqual([player.get(WALLET) for player in (host, guest)], [3 * ENTRY] * 2)

            self.join(party, third, code)
            self.expect_sent_home(third, "Sorry! This game has already started.")

            guest.tap(image="chat_img2.png")
            guest.tap(text="🎉")
            party.wait_for(lambda: host.shows("Bruno: 🎉"), 2)
            self.assertEqual(party.complaints(), [])

    def test_whoever_quits_loses_the_entry_and_the_other_takes_the_pot(self):
        with Party(2) as party:
            party.meet_in_public()
            leaver, winner = party.players
            leaver.do("back")
            leaver.tap(tag=QUIT_YES, image="yes.png")
            party.wait_for(lambda: winner.game()["over"])
            winner.do("back")
            self.assertEqual([player.scene() for player in party.players], ["InitialScene"] * 2)
            self.assertEqual([player.get(WALLET) for player in party.players], [3 * ENTRY, 5 * ENTRY])

    def test_a_waiting_room_does_not_outlive_its_connection(self):
        with Party(1) as party:
            player = party.players[0]
            self.create_room(party, player)
            party.wait(2)
            player.line.cut()
            party.wait_for(lambda: time.sleep(0.01) or player.find(tag=OK), 110)
            self.expect_sent_home(player, "Sorry! This game is no longer available.")


if __name__ == "__main__":
    unittest.main()
