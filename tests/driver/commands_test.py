"""The driver's line protocol, which outside checks rely on."""

import unittest

from support.driver import Driver


class CommandsTest(unittest.TestCase):
    def test_bad_commands_are_answered_and_change_nothing(self):
        with Driver() as app:
            for line in ["", "fly", "tap 1", "tap x y", "advance -1", "advance nan", "dice 0 7",
                         "online maybe", "type a", "set key [1]", "shot /no/such/folder/a.png"]:
                with self.subTest(line):
                    answer = app.ask(line)
                    self.assertFalse(answer["ok"])
                    self.assertTrue(answer["error"])
            self.assertEqual(app.scene(), "splashScreen")
            self.assertIsNone(app.get("key"))

    def test_inspecting_storing_and_quitting(self):
        with Driver() as app:
            for value in [True, -5, "two words, \"ä\""]:
                app.set("key", value)
                self.assertEqual(repr(app.get("key")), repr(value))
            self.assertEqual(app.find(image="splashScreen.png")[0]["rect"], [0, 0, 540, 960])
            self.assertIsNone(app.game())
            app.do("shot", app.data_dir / "a shot.png")
            header = (app.data_dir / "a shot.png").read_bytes()[16:24]
            self.assertEqual(header, (540).to_bytes(4, "big") + (960).to_bytes(4, "big"))
            self.assertEqual(app.problems(), [])
            app.do("quit")
            self.assertEqual(app.process.wait(), 0)


if __name__ == "__main__":
    unittest.main()
