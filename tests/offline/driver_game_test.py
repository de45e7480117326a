"""Offline games as a player reaches them: through the menu, across runs of the real program."""

import tempfile
import unittest

from support import menu
from support.driver import Driver, DriverError

QUIT_YES, GAME_OVER_BACK = 1, 213


def play(app, taps):
    """Lets the bot play until it has tapped that often or the game is over."""
    for _ in range(taps * 40):
        taps -= app.do("play")["tapped"] is not None
        app.advance(1)
        if taps == 0 or app.game()["over"]:
            return
    raise AssertionError(f"the game stalled on {app.texts()}")


class DriverGameTest(unittest.TestCase):
    def test_a_saved_game_outlives_a_kill_and_is_gone_once_it_is_played_out(self):
        with tempfile.TemporaryDirectory() as data:
            with Driver(data, seed=3) as app:
                menu.reach_main_view(app)
                self.assertIsNone(app.game())
                menu.start_computer_game(app, seats=3)
                app.do("dice", 1, 2)
                play(app, 1)
                self.assertEqual(app.game()["seats"][0], {"money": 50000, "square": 3, "out": False})
                play(app, 12)
                app.do("back")
                saved = app.game()
                app.tap(tag=QUIT_YES)
                menu.resume_game(app, menu.VS_COMPUTER)
                play(app, 12)
                self.assertNotEqual(app.game(), saved)

            with Driver(data, seed=4) as app:
                menu.reach_main_view(app)
                menu.resume_game(app, menu.VS_COMPUTER)
                self.assertEqual(app.game(), saved)
                play(app, 5000)
                app.tap(tag=GAME_OVER_BACK)
                with self.assertRaises(DriverError, msg="the finished game is still offered"):
                    menu.resume_game(app, menu.VS_COMPUTER)
                self.assertEqual(app.problems(), [])


if __name__ == "__main__":
    unittest.main()
