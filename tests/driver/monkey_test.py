"""A short spell of random input; `./run bench monkey` runs a long one."""

import unittest

from support.monkey import let_loose


class MonkeyTest(unittest.TestCase):
    def test_no_crash_and_no_dead_end(self):
        made, findings = let_loose(inputs=16_000, players=2)
        self.assertEqual(findings, [])
        self.assertGreater(len(made), 2, "the monkeys never left the menu")


if __name__ == "__main__":
    unittest.main()
