"""The menu between the real scenes and the real score service, by taps alone."""

import tempfile
import time
import unittest

from support import menu
from support.driver import Driver
from support.server import Server

QUIT_YES, BUSY = 1, 8006


def wait_for(app, condition):
    """Gives replies real time to arrive."""
    deadline = time.monotonic() + 60
    while not condition():
        assert time.monotonic() < deadline, app.texts()
        time.sleep(0.02)
        app.advance(0.02)


class Journey(unittest.TestCase):
    def test_first_run_to_a_saved_game_that_resumes_after_a_restart(self):
        with tempfile.TemporaryDirectory() as data:
            with Driver(data) as app:
                menu.reach_main_view(app, language="French", board=2)
                menu.start_computer_game(app, seats=3, color=1)
                self.assertEqual(app.scene(), "gamePlayScene")
                for _ in range(2000):
                    game = app.game()
                    owners = {city["owner"] for city in game["cities"]}
                    if owners >= {0, 1} and game["turn"] == 0:
                        break
                    app.do("play")
                    app.advance(0.25)
                else:
                    self.fail("nobody bought anything")

                app.do("back")
                saved = app.game()
                app.tap(tag=QUIT_YES, image="yes.png")
                app.advance(2)
                self.assertEqual(app.scene(), "InitialScene")

            with Driver(data, seed=2) as app:
                menu.reach_main_view(app)
                menu.resume_game(app, menu.VS_COMPUTER)
                self.assertEqual(app.game(), saved)
                self.assertEqual(app.problems(), [])

    def test_the_wallet_reaches_the_leaderboard_and_returns_with_a_new_login(self):
        with Server() as server, Driver(server=server.address, score_service=server.url) as app:
            menu.reach_main_view(app)
            app.set("player_score_vs_robot", 250000)
            # Only the login of a game makes the account that the wallet is kept in.
            menu.start_online_game(app)
            wait_for(app, lambda: app.get("accountid"))
            app.do("back")
            app.tap(text="Yes")
            app.advance(2)
            self.assertEqual(app.scene(), "InitialScene")

            def ranked():
                app.tap(tag=179)
                app.tap(text="English", image="usergo.png")
                app.tap(image="Leaderborad.png")
                wait_for(app, lambda: not app.find(tag=BUSY))
                listed = len(app.find(text="250K")) == 2
                if app.find(text="OK"):
                    app.tap(text="OK")
                app.tap(tag=222)
                return listed

            wait_for(app, ranked)

            app.set("isFirstLaunch", False)
            app.tap(tag=179)
            app.tap(text="English", image="usergo.png")
            app.tap(text="Guest Login")
            wait_for(app, lambda: app.get("player_score_vs_robot") == 250000)
            self.assertEqual(app.problems(), [])


if __name__ == "__main__":
    unittest.main()
