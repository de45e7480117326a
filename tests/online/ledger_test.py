"""The account of a game's money, on hand-made notices: it must see coins lost or made."""

import itertools
import unittest

from support.ledger import audit_money

WORLD = 0
CITY = 1
SERIALS = itertools.count(1)


def notice(move, money, owner=-1, token=(-1, -1), holding=(1, 0)):
    availability, buildings = holding
    return {"id": "room", "serial": next(SERIALS), "reconnect": 0, "movedata": move, "score": list(money),
            "tokenposition": list(token), "bgplayercityinfo": f"{owner},{CITY},{availability},{buildings}@",
            "virtualPlayerTurnData": "NO DATA", "gameplaying_status": [1, 1]}


def game(rent_money, trade_money=(49900, 46100), buy_money=(46000, 50000), holding=(1, 0), rent=800):
    """Ada buys a city of 4000 and, in the notices after, holds it as `holding` (its availability
    and buildings) says. Bruno lands on it and pays `rent`, then buys it for 3100."""
    return [
        notice("0|1|0|0|1|1|0|0#50000|1|-1|-1|1|50000#50000|-1", (50000, 50000), token=(1, 0)),
        notice("0|-1|-1|0|1|2|0|0#46000|-1|-1|-1|-1|46000#50000|-1", buy_money, 0, holding=holding),
        notice("1|1|0|1|1|1|1|0#50000|1|-1|-1|1|46000#50000|-1", buy_money, 0, (1, 1), holding),
        notice(f"1|-1|-1|1|1|3|1|1#{rent}|-1|-1|-1|-1|46000#50000|-1", rent_money, 0, holding=holding),
        notice("1|-1|-1|1|1|10|0|0#3100|-1|-1|-1|-1|46800#49200|-1", trade_money, owner=1),
    ]


def ran_out(roll, square, money, end=None):
    """Ada rolls `roll` onto `square` and lets her turn run out with nothing paid;
    the server's DONE shows `money`, and her token on `end`."""
    return [
        notice(f"0|1|{roll - 1}|0|{square}|1|0|0#50000|{roll}|-1|-1|{square}|50000#50000|-1",
               (50000, 50000), token=(square, 0)),
        notice("0|100|100|0|-1|0|1|0#50000|100|100|100|100|50000#50000|100", money,
               token=(square if end is None else end, 0)),
    ]


def announced_roll(end, money, leaves=False, returning=False):
    """The server announces a computer's roll of 5 onto the income tax, and makes it itself when
    its echo is lost, as the turn passes with the token on `end` and `money`; or, if the seat
    `leaves` at that moment, as it takes the seat out; or, for a `returning` app, in the state of
    the game that it sends that app, with the turn still under way."""
    announced = notice("0|-1|-1|0|-1|0|1|0#50000|-1|-1|-1|-1|50000#50000|-1", (50000, 50000),
                       token=(0, 0))
    announced["virtualPlayerTurnData"] = "0|2|3|0|5|1|0|0#0|5|-1|-1"
    passed = notice("", money, token=(end, 0))
    passed["nextturnindex"] = 0 if returning else 1
    passed["reconnect"] = int(returning)
    passed["gameplaying_status"] = [0 if leaves else 1, 1]
    return [announced, passed]


def gift_after_leaving(money):
    """Ada rolls 2 onto the community chest, whose card for a 2 takes 500 from every other seat
    that holds more, while Bruno has left the game; her turn runs out with `money`."""
    notices = ran_out(2, 16, money)
    for each in notices:
        each["gameplaying_status"] = [1, 0]
    return notices


class LedgerTest(unittest.TestCase):
    def test_a_turn_that_runs_out_pays_what_its_landing_owes(self):
        cases = [
            ("a tax", ran_out(5, 5, (49500, 50000)), True),
            ("a tax paid twice", ran_out(5, 5, (49000, 50000)), False),
            ("the card for the roll", ran_out(7, 7, (52000, 50000)), True),
            ("another roll's card", ran_out(7, 7, (56000, 50000)), False),
            ("a card's walk round the start", ran_out(9, 20, (50500, 50000), end=1), True),
            ("a walk that no card makes", ran_out(9, 20, (50500, 50000), end=27), False),
            ("a roll announced and made by the server", announced_roll(5, (49500, 50000)), True),
            ("a roll that was never announced", announced_roll(6, (49500, 50000)), False),
            ("a roll made as its seat leaves", announced_roll(5, (50000, 50000), True), True),
            ("a landing settled for a seat that left", announced_roll(5, (49500, 50000), True),
             False),
            ("a gift from a seat that has left", gift_after_leaving((50500, 49500)), True),
            ("a gift that the bank made for a seat that has left",
             gift_after_leaving((50500, 50000)), False),
            ("a landing settled in a returning app's state",
             announced_roll(5, (49500, 50000), returning=True), False),
        ]
        for name, notices, sound in cases:
            with self.subTest(name):
                problems = audit_money(notices, WORLD)
                self.assertEqual(problems == [], sound, problems)

    def test_a_sound_game_is_explained(self):
        self.assertEqual(audit_money(game((46800, 49200)), WORLD), [])

    def test_a_rent_must_be_what_the_board_charges_for_the_city_as_it_stands(self):
        # A fifth of the price bare, 33, 50 and 70 hundredths with one to three houses, twice the
        # price with a hotel, and nothing while it is mortgaged.
        cases = [((1, 0), 800, True), ((1, 1), 1320, True), ((1, 3), 2800, True),
                 ((1, 4), 8000, True), ((1, 4), 2800, False), ((1, 2), 1320, False),
                 ((1, 0), 1600, False), ((2, 0), 800, False)]
        for holding, rent, sound in cases:
            with self.subTest(holding=holding, rent=rent):
                notices = game((46000 + rent, 50000 - rent), (46000 + rent + 3100, 46900 - rent),
                               holding=holding, rent=rent)
                problems = audit_money(notices, WORLD)
                if sound:
                    self.assertEqual(problems, [])
                else:
                    self.assertEqual(len(problems), 1, problems)
                    self.assertIn(f"rent of {rent} for square {CITY}, which earns", problems[0])

    def test_money_that_no_move_explains_is_named(self):
        cases = {
            "the owner never receives the rent": game((46000, 49200), (46000 + 3100, 46100)),
            "the rent makes a coin": game((46900, 49200), (50000, 46100)),
            "a trade makes a coin": game((46800, 49200), (49900, 46400)),
            "a city sold below its price": game((45800, 49200), (48900, 46100), (45000, 50000)),
        }
        for fault, notices in cases.items():
            with self.subTest(fault):
                problems = audit_money(notices, WORLD)
                self.assertEqual(len(problems), 2, problems)  # the move, and the bank's account
                self.assertIn("the money changed by", problems[0])
                self.assertIn("the bank's takings", problems[1])


if __name__ == "__main__":
    unittest.main()
