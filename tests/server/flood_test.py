"""A few short soaks of support.flood_soak; `./run bench online_flood` runs many more."""

import collections
import unittest

from support import flood_soak, flooder

SEEDS = range(1, 9)


class Flood(unittest.TestCase):
    def test_no_flood_costs_an_honest_player_anything(self):
        table = collections.Counter()
        for seed in SEEDS:
            outcome = flood_soak.play(seed)
            self.assertEqual(outcome.faults, [])
            self.assertLess(outcome.slowest, flood_soak.LATEST)
            table += outcome.table
        empty = [(row, state) for row in flooder.ROWS for state in flooder.STATES
                 if not table[row, state]]
        self.assertEqual(empty, [], flooder.coverage(table))


if __name__ == "__main__":
    unittest.main()
