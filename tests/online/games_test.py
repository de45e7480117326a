"""Whole games through the real server, in which its corrections must never change anything."""

import unittest

from online import whole_game
from support.online import Kind

SENT_BY_PEOPLE = {Kind(number) for number in (*range(17), 22)}
SENT_AS_TURN_DATA = {Kind(number) for number in (*range(14), 17, 22, 23)}


class GamesTest(unittest.TestCase):
    def play(self, *tables):
        outcomes = [whole_game.play(people, seats, seed) for people, seats, seed in tables]
        for table, outcome in zip(tables, outcomes):
            self.assertEqual(outcome.complaints, [], f"people, seats and seed: {table}")
        return outcomes

    def test_people_use_every_move_and_stay_in_step(self):
        outcomes = self.play((2, 2, 1), (3, 3, 1), (4, 4, 1))
        self.assertEqual({kind for outcome in outcomes for kind in outcome.moves}, SENT_BY_PEOPLE)

    def test_every_action_of_a_computer_player_is_applied_once(self):
        outcomes = self.play((1, 2, 2), (1, 4, 1), (1, 4, 2), (2, 4, 1))
        self.assertEqual({kind for outcome in outcomes for kind in outcome.turn_data},
                         SENT_AS_TURN_DATA)


if __name__ == "__main__":
    unittest.main()
