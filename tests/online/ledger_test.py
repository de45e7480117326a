"""The account of a game's money, on hand-made notices: it must see coins lost or made."""

import itertools
import unittest

from support.ledger import audit_money

WORLD = 0
CITY = 1
SERIALS = itertools.count(1)


def notice(move, money, owner=-1, token=(-1, -1)):
    return {"id": "room", "serial": next(SERIALS), "reconnect": 0, "movedata": move, "score": list(money),
            "tokenposition": list(token), "bgplayercityinfo": f"{owner},{CITY},1,0@",
            "virtualPlayerTurnData": "NO DATA", "gameplaying_status": [1, 1]}


def game(rent_money, trade_money=(49300, 46700), buy_money=(46000, 50000)):
    """Ada buys a city, Bruno lands on it and pays 200 in rent, then buys it for 3100."""
    return [
        notice("0|1|0|0|1|1|0|0#50000|1|-1|-1|1|50000#50000|-1", (50000, 50000), token=(1, 0)),
        notice("0|-1|-1|0|1|2|0|0#46000|-1|-1|-1|-1|46000#50000|-1", buy_money, owner=0),
        notice("1|1|0|1|1|1|1|0#50000|1|-1|-1|1|46000#50000|-1", buy_money, 0, (1, 1)),
        notice("1|-1|-1|1|1|3|1|1#200|-1|-1|-1|-1|46200#49800|-1", rent_money, owner=0),
        notice("1|-1|-1|1|1|10|0|0#3100|-1|-1|-1|-1|46200#49800|-1", trade_money, owner=1),
    ]


class LedgerTest(unittest.TestCase):
    def test_a_sound_game_is_explained(self):
        self.assertEqual(audit_money(game((46200, 49800)), WORLD), [])

    def test_money_that_no_move_explains_is_named(self):
        cases = {
            "the owner never receives the rent": game((46000, 49800), (46000 + 3100, 46700)),
            "the rent makes a coin": game((46300, 49800), (49400, 46700)),
            "a trade makes a coin": game((46200, 49800), (49300, 47000)),
            "a city sold below its price": game((45200, 49800), (48300, 46700), (45000, 50000)),
        }
        for fault, notices in cases.items():
            with self.subTest(fault):
                problems = audit_money(notices, WORLD)
                self.assertEqual(len(problems), 2, problems)  # the move, and the bank's account
                self.assertIn("the money changed by", problems[0])
                self.assertIn("the bank's takings", problems[1])


if __name__ == "__main__":
    unittest.main()
