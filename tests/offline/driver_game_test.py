"""Offline games as a player reaches them: through the menu, across runs of the real program."""

import sqlite3
import tempfile
import unittest
from contextlib import closing

from support import menu
from support.driver import Driver, DriverError

QUIT_YES, GAME_OVER_BACK = 1, 213

GROUPS = "LightGray Orange Gray Green Yellow Blue Brown Pink Purple".split()
PLAYER_COLUMNS = ["player_turnIndex", "player_color", "token_tag", "token_name",
                  "token_currentPosition", "player_status", "player_score", "player_name",
                  *(f"countAt_{group}" for group in GROUPS), "gameMode"]
CITY_COLUMNS = [*(f"city_{field}" for field in """name price rent rentWithOneHouse rentWithTwoHouse
                  rentWithThreeHouse rentWithHotel availability_status build_status property_count
                  costOfEachHouse costOfHotel mortgage_value owner cityColor direction""".split()),
                "gameMode"]
TABLES = {"velkor_player": ("player_id", PLAYER_COLUMNS), "tblvelkor_city": ("city_id", CITY_COLUMNS)}


def open_saves(app):
    return closing(sqlite3.connect(app.data_dir / "velkorGame_db1.sqlite", isolation_level=None))


def write_local_game(app, seats, turn):
    """Saves as a program would that knows only the tables and the keys. Returns the rows."""
    rows = {
        "velkor_player": [(seat, 3 - seat, seat, f"{3 - seat}-{seat}", 10 + seat, 0, 900 * seat,
                           f"P{seat}", 0, int(seat == 1), *[0] * 7, 1) for seat in range(seats)],
        "tblvelkor_city": [(f"C{square}", 1000 + square, 1, 2, 3, 4, 5, 2 * (square == 3), 0, 0, 6, 7,
                            8, 1 if square == 3 else -1, int(square == 3), square // 9, 1)
                           for square in range(36)],
    }
    with open_saves(app) as saves:
        for table, (key, columns) in TABLES.items():
            typed = (f"{name} {'varchar(255)' if 'name' in name else 'INT'}" for name in columns)
            saves.execute(f"CREATE TABLE IF NOT EXISTS {table} "
                          f"({key} INTEGER PRIMARY KEY AUTOINCREMENT, {', '.join(typed)})")
            saves.execute("BEGIN")
            saves.execute(f"DELETE FROM {table} WHERE gameMode = 1")
            saves.executemany(f"INSERT INTO {table} VALUES (NULL{', ?' * len(columns)})",
                              [tuple(map(str, row)) for row in rows[table]])
            saves.execute("COMMIT")
    for key, value in {"saved_game_player_size_local_mode": seats, "is_game_resumed_count": 1,
                       "saved_game_current_turn_index": turn, "isLocalGameFirstLaunch": False}.items():
        app.set(key, value)
    return rows


def save_and_leave(app):
    app.do("back")
    app.tap(tag=QUIT_YES)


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

    def test_a_save_of_another_writer_resumes_and_is_written_back_column_for_column(self):
        with Driver() as app:
            menu.reach_main_view(app)
            # The first finds no database; the second finds our own saves of both modes.
            for seats, turn in ((2, 1), (4, 3)):
                rows = write_local_game(app, seats, turn)
                menu.resume_game(app, menu.LOCAL)
                game = app.game()
                self.assertEqual((len(game["seats"]), game["turn"]), (seats, turn))
                self.assertEqual(game["cities"][3],
                                 {"owner": 1, "status": 2, "buildings": 0, "price": 1003})
                save_and_leave(app)
                with open_saves(app) as saves:
                    for table, (_, columns) in TABLES.items():
                        # A city's name follows the language.
                        kept = columns[1:] if table == "tblvelkor_city" else columns
                        found = saves.execute(f"SELECT {', '.join(kept)} FROM {table} "
                                              "WHERE gameMode = 1").fetchall()
                        self.assertEqual(found, [row[-len(kept):] for row in rows[table]])
                app.set("player_score_vs_robot", 50000)
                menu.start_computer_game(app)
                save_and_leave(app)


if __name__ == "__main__":
    unittest.main()
