"""The real program under real mouse, key and window events."""

import os
import subprocess
import tempfile
import time
import unittest

from support.desktop import Display, Window, wait_for
from support.driver import BUILD, Driver


def login_points():
    """Where the guest button, the name field and Go are, found with the headless app."""
    with Driver() as app:
        app.advance(1.1)
        guest = app.locate(text="Guest Login")
        app.do("tap", *guest)
        return guest, app.locate(type="TextField"), app.locate(image="usergo.png")


def settled(window):
    """The window's contents, once they have stopped changing."""
    def still():
        before = window.dump()
        time.sleep(0.3)
        return before if window.dump() == before else None
    return wait_for(still, "a still screen")


class WindowTest(unittest.TestCase):
    def test_from_the_splash_to_a_login_and_out_again(self):
        guest, field, go = login_points()
        with Display() as display, Window(display) as window:
            window.wait_for_log("scene: InitialScene")
            self.assertRegex(window.log(), "(?s)splashScreen.*first frame drawn.*InitialScene")
            window.resize(900, 700)
            wait_for(lambda: window.colour_count() > 1000, "a picture")

            window.click(*guest)
            wait_for(lambda: window.stored("player_score_vs_robot") == 60_000, "the guest's coins")
            unfocused = settled(window)
            window.click(*field)
            wait_for(lambda: window.dump() != unfocused, "the caret")
            window.xdotool("type", "Adax")
            window.xdotool("key", "BackSpace")
            window.click(*go)
            self.assertEqual(wait_for(lambda: window.stored("GET_USERNAME"), "the name"), "Ada")

            before = settled(window)
            window.xdotool("key", "Escape")
            wait_for(lambda: window.dump() != before, "the quit dialog")

            self.assertIsNone(window.stored("time_from_background"))
            window.xdotool("windowminimize", window.id)
            wait_for(lambda: window.stored("time_from_background") is not None, "the background")

            window.ask_to_close()
            wait_for(window.dump, "the window to come back")
            self.assertIsNone(window.process.poll())
            window.ask_to_close()
            self.assertEqual(window.process.wait(30), 0)
            self.assertNotIn("warning", window.log())

    def test_without_graphics_or_sound_card_it_runs_until_a_signal(self):
        with Display() as display:
            display.env.update(SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="none")
            with Window(display) as window:
                window.wait_for_log("scene: InitialScene")
                window.process.terminate()
                self.assertEqual(window.process.wait(30), 0)

    def test_without_a_display_it_says_so_and_nothing_before(self):
        hidden = {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"}
        env = {name: value for name, value in os.environ.items() if name not in hidden}
        with tempfile.TemporaryDirectory() as data:
            done = subprocess.run([BUILD / "velkor", "--data-dir", data], env=env,
                                  capture_output=True, text=True, timeout=30)
        self.assertEqual(done.returncode, 1)
        # A sanitizer's summary may follow.
        first, *_ = done.stderr.splitlines()
        self.assertRegex(first, r"^\S+ error: Cannot open a window: there is no display$")
        self.assertNotIn("XDG_RUNTIME_DIR", done.stderr)

    def test_an_unusable_data_folder_gives_a_message(self):
        done = subprocess.run([BUILD / "velkor", "--data-dir", "/dev/null/velkor"],
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 1)
        self.assertIn("/dev/null/velkor", done.stderr)


if __name__ == "__main__":
    unittest.main()
