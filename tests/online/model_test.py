"""The model of the rules that judges the soaks' moves: on hand-made moments, and on whole games."""

import itertools
import types
import unittest

from online import whole_game
from support import model, online
from support.model import EITHER, REFUSED, RELAYED, STALE

WORLD = 0
IDS = ("ada", "bruno", "chloe", "dev")
SERIALS = itertools.count(1)
MONEY = 50000


def move(seat, kind, square=-1, sender=None, die1=-1, die2=-1, total=-1, debit=0, value=0,
         bid_index=-1, count=-1, spare=-1, next_bid=-1, seats=2):
    return "|".join(map(str, (seat, die1, die2, seat, square, kind, seat if sender is None else
                              sender, f"{debit}#{value}", total, bid_index, count, spare,
                              "#".join([str(MONEY)] * seats), next_bid)))


def roll(seat, start, total, seats=2):
    square = (start + total) % model.SQUARES
    return move(seat, model.SETPOSITION, square, die1=1, die2=total - 1, total=total,
                spare=square, seats=seats)


class Game:
    """A model fed with hand-made notices, each the relay of a person's move unless it says."""

    def __init__(self, seats=2, board=WORLD):
        self.model, self.seats, self.now = model.Model(board), seats, 0.0
        self.money = [MONEY] * seats
        self.tokens = [0] * seats
        self.cities = {}  # square: (owner, availability, buildings)
        self.playing = [1] * seats
        self.settled = [0] * seats
        self.turn = 0

    def notice(self, text, turn_data="NO DATA", person=True, tells=None, **state):
        """`tells` is the money that the move says, by default the notice's, as the server
        writes it."""
        for name, value in state.items():
            setattr(self, name, value)
        self.now += 1
        fields = text.split("|")
        if len(fields) == 14:
            fields[12] = "#".join(map(str, self.money if tells is None else tells))
            text = "|".join(fields)
        cities = "".join(f"{owner},{city},{availability},{count}@"
                         for city, (owner, availability, count) in self.cities.items())
        notice = {"id": "room", "serial": next(SERIALS), "reconnect": 0, "movedata": text,
                  "score": list(self.money), "tokenposition": list(self.tokens),
                  "bgplayercityinfo": cities, "virtualPlayerTurnData": turn_data,
                  "gameplaying_status": list(self.playing), "appfgplayerindex": [-1] * self.seats,
                  "prisonsettled": list(self.settled), "nextturnindex": self.turn,
                  "nextturn": IDS[self.turn], "realplayercount": self.seats}
        fields = text.split("|")
        request = types.SimpleNamespace(actor=IDS[int(fields[3])]) if person and text else None
        return self.model.follow(notice, self.now, request, server_move=not person)

    def judge(self, text, sender=None, seat=None):
        fields = text.split("|")
        sender = int(fields[6]) if sender is None else sender
        actor = IDS[int(fields[3]) if seat is None else seat]
        return self.model.judge(sender, text, actor, self.now)

    def begin(self):
        """Both seats have shown themselves: seat 1 has played a turn, and it is seat 0's."""
        self.notice(roll(0, 0, 4, self.seats), tokens=[4] + self.tokens[1:])
        self.notice(move(0, model.DONE, seats=self.seats), turn=1)
        self.notice(roll(1, 0, 3, self.seats), tokens=[4, 3] + self.tokens[2:])
        return self.notice(move(1, model.DONE, seats=self.seats), turn=0)


class MomentsTest(unittest.TestCase):
    def test_a_turn_has_one_roll_of_a_total_that_two_dice_or_the_steering_give(self):
        game = Game()
        self.assertEqual(game.begin(), [])
        cases = [(2, RELAYED), (12, RELAYED), (1, REFUSED), (13, REFUSED), (20, REFUSED)]
        for total, verdict in cases:
            with self.subTest(total=total):
                self.assertIs(game.judge(roll(0, 4, total)), verdict)
        wrong_square = roll(0, 4, 5).replace("|9|1|", "|10|1|", 1)
        self.assertIs(game.judge(wrong_square), REFUSED)
        self.assertIs(game.judge(roll(1, 3, 5)), STALE, "a roll for the seat not on turn")
        self.assertIs(game.judge(roll(0, 4, 5), sender=1), REFUSED, "another seat's words")
        self.assertIs(game.judge(roll(0, 4, 5), seat=1), REFUSED, "another player's name")
        game.notice(roll(0, 4, 5), tokens=[9, 3])
        self.assertIs(game.judge(roll(0, 9, 5)), REFUSED, "a second roll")

    def test_a_roll_onto_a_city_out_of_the_game_is_steered(self):
        game = Game(3)
        game.begin()
        game.notice(move(0, model.DONE, seats=3), turn=1)
        game.notice(roll(1, 3, 7, 3), tokens=[4, 10, 0])
        game.notice(move(1, model.DONE, seats=3), turn=2)
        game.notice(roll(2, 0, 2, 3), tokens=[4, 10, 2])
        game.notice(move(2, model.DONE, seats=3), turn=0)
        # Seat 2 has left, and its city 10 with it: a roll of 6 from 4 is steered to 6.
        game.notice(move(0, model.DONE, seats=3), cities={10: (2, 3, 0)}, playing=[1, 1, 0])
        self.assertIs(game.judge(roll(0, 4, 6, 3)), REFUSED)
        self.assertIs(game.judge(roll(0, 4, 2, 3)), RELAYED)

    def test_a_landing_is_settled_once_and_as_the_board_has_it(self):
        game = Game()
        game.begin()
        game.notice(roll(0, 4, 10), tokens=[14, 3])  # a free city of 6800
        cases = [(move(0, model.BUY, 14), RELAYED), (move(0, model.BUY, 15), REFUSED),
                 (move(0, model.RENT, 14), REFUSED), (move(0, model.TAX, 14), REFUSED),
                 (move(0, model.DONE), RELAYED)]
        for text, verdict in cases:
            with self.subTest(text):
                self.assertIs(game.judge(text), verdict)
        game.notice(move(0, model.BUY, 14), money=[MONEY - 6800, MONEY], cities={14: (0, 1, 0)})
        self.assertIs(game.judge(move(0, model.BUY, 14)), REFUSED, "a second purchase")
        self.assertEqual(game.notice(move(0, model.DONE), turn=1), [])
        game.notice(roll(1, 3, 11), tokens=[14, 14])
        self.assertIs(game.judge(move(1, model.DONE)), REFUSED, "Done with the rent unpaid")
        self.assertIs(game.judge(move(1, model.RENT, 14, debit=1, value=1360)), RELAYED)
        # The server charges what the board says, whatever the move says.
        found = game.notice(move(1, model.RENT, 14, debit=1, value=999),
                            money=[MONEY - 6800 + 999, MONEY - 999])
        self.assertTrue(any(line.startswith("money") for line in found), found)

    def test_buying_wants_the_money_and_an_auctions_first_bid_one_that_the_draw_gives(self):
        game = Game()
        game.begin()
        game.notice(roll(0, 4, 10), tokens=[14, 3], money=[6000, MONEY])
        self.assertIs(game.judge(move(0, model.BUY, 14)), REFUSED)
        cases = [(100, RELAYED), (500, RELAYED), (99, REFUSED), (501, REFUSED), (3, REFUSED)]
        for first, verdict in cases:
            with self.subTest(first=first):
                self.assertIs(game.judge(move(0, model.AUCTION, 14, bid_index=first)), verdict)
        game.notice(move(0, model.MORTGAGE, 4), money=[400, MONEY])
        for first, verdict in ((3, RELAYED), (100, RELAYED), (401, REFUSED)):
            with self.subTest(first=first, money=400):
                self.assertIs(game.judge(move(0, model.AUCTION, 14, bid_index=first)), verdict)

    def test_a_fee_counts_for_one_stay_in_prison(self):
        game = Game()
        game.begin()
        game.notice(roll(0, 4, 5), tokens=[9, 3])
        self.assertIs(game.judge(move(0, model.DONE)), REFUSED, "Done as the prison closes")
        game.notice(move(0, model.PRISON_PAY, 9, debit=1, value=500), money=[49500, MONEY],
                    settled=[1, 0])
        game.notice(move(0, model.DONE), turn=1)
        game.notice(move(1, model.DONE), turn=0)
        # Leaving the prison ends the stay; a server that keeps its fee differs.
        found = game.notice(roll(0, 9, 7), tokens=[16, 3])
        self.assertTrue(any(line.startswith("prison settled") for line in found), found)
        game.notice(move(0, model.TAX, 16, total=7), money=[47000, MONEY])
        game.notice(move(0, model.DONE), turn=1)
        game.notice(move(1, model.DONE), turn=0, settled=[0, 0])
        game.notice(roll(0, 16, 5), tokens=[21, 3])
        game.notice(move(0, model.DONE), turn=1)
        game.notice(move(1, model.DONE), turn=0)
        game.notice(roll(0, 21, 12), tokens=[33, 3])
        game.notice(move(0, model.DONE), turn=1)
        game.notice(roll(1, 3, 6), tokens=[33, 9])
        game.notice(move(1, model.PRISON_PAY, 9, debit=1, value=500), money=[47000, 49500])
        game.notice(move(1, model.DONE), turn=0)
        game.notice(roll(0, 33, 12), tokens=[9, 9])
        game.notice(move(0, model.PRISON_ROLL, 9, die1=1, die2=2, total=3), turn=1)
        game.notice(move(1, model.DONE), turn=0)
        # Held again: no roll but the one that frees, and the fee is due again.
        self.assertIs(game.judge(roll(0, 9, 7)), REFUSED)
        self.assertIs(game.judge(roll(0, 9, 6)), RELAYED)
        self.assertIs(game.judge(move(0, model.PRISON_PAY, 9, debit=1, value=500)), RELAYED)

    def test_the_gift_is_paid_by_the_seats_that_have_left_too(self):
        # Every other seat that holds more than 500 pays the drawer 500, the one that has left too.
        for paid, differs in (([MONEY + 1000, 49500, 49500], False),
                              ([MONEY + 500, 49500, MONEY], True)):
            with self.subTest(paid=paid):
                game = Game(3)
                game.begin()
                game.notice(roll(0, 4, 10, 3), tokens=[14, 3, 0])
                game.notice(move(0, model.DONE, seats=3), turn=1)
                game.notice(move(1, model.DONE, seats=3), turn=2)
                game.notice(roll(2, 0, 2, 3), tokens=[14, 3, 2])
                game.notice(move(2, model.DONE, seats=3), turn=0, playing=[1, 1, 0])
                game.notice(roll(0, 14, 2, 3), tokens=[16, 3, 2])
                self.assertIs(game.judge(move(0, model.TAX, 16, total=3, seats=3)), REFUSED)
                found = game.notice(move(0, model.TAX, 16, total=2, seats=3), money=paid)
                self.assertEqual(any(line.startswith("money") for line in found), differs, found)

    def test_bids_turn_and_a_bid_beyond_the_money_puts_its_bidder_out(self):
        game = Game(3)
        game.begin()
        game.notice(move(0, model.DONE, seats=3), turn=1)
        game.notice(roll(1, 3, 2, 3), tokens=[4, 5, 0])
        game.notice(move(1, model.TAX, 5, debit=1, value=500, seats=3), money=[MONEY, 49500, MONEY])
        game.notice(move(1, model.DONE, seats=3), turn=2)
        game.notice(roll(2, 0, 2, 3), tokens=[4, 5, 2])
        game.notice(move(2, model.DONE, seats=3), turn=0)
        game.notice(roll(0, 4, 10, 3), tokens=[14, 5, 2])
        game.notice(move(0, model.AUCTION, 14, bid_index=200, seats=3))
        bid = lambda seat, value, position: move(0, model.BID, 14, sender=seat, value=value,
                                                 bid_index=position, seats=3)
        self.assertIs(game.judge(bid(0, 199, 0)), REFUSED, "below the least first bid")
        self.assertIs(game.judge(bid(1, 300, 1)), STALE, "out of its bid turn")
        game.notice(bid(0, 200, 0))
        self.assertIs(game.judge(bid(1, 299, 1)), REFUSED, "less than a raise of 100")
        game.notice(bid(1, 60000, 1))  # beyond its money: out, as if it had quit
        self.assertIs(game.judge(bid(2, 300, 2)), RELAYED)
        game.notice(bid(2, 300, 2))
        self.assertIs(game.judge(bid(1, 400, 1)), STALE, "a bidder that is out")
        self.assertIs(game.judge(bid(0, 400, 0)), RELAYED)

    def test_a_relayed_move_tells_every_seats_money_as_the_server_has_it(self):
        game = Game()
        game.begin()
        found = game.notice(roll(0, 4, 3), tokens=[7, 3], tells=[MONEY + 1, MONEY])
        self.assertEqual([line for line in found if "tells money" in line],
                         [f"the move tells money {MONEY + 1}#{MONEY}, the server {MONEY}#{MONEY}"])

    def test_the_relay_echoes_only_what_was_announced(self):
        game = Game()
        game.begin()
        game.notice(move(0, model.DONE), turn=1, turn_data="1|3|4|1|10|1|1|0#0|7|-1|-1")
        echo = move(1, model.SETPOSITION, 10, sender=0, die1=3, die2=4, total=7, spare=10,
                    next_bid=0)
        fields = echo.split("|")
        # An app that watches the turn out repeats the action, with no square in the spare.
        watching = "|".join(fields[:11] + ["0"] + fields[12:])
        for form in (echo, watching):
            self.assertIs(game.judge(form), RELAYED)
        # Any field that the action decides, altered, makes no echo of it; the money may differ.
        for index, other in ((0, "2"), (1, "2"), (2, "5"), (4, "11"), (5, "2"), (8, "8"),
                             (9, "3"), (10, "2"), (11, "12"), (13, "-1")):
            self.assertIs(game.judge("|".join(fields[:index] + [other] + fields[index + 1:])),
                          STALE, index)
        self.assertIs(game.judge("|".join(fields[:7] + ["0#1"] + fields[8:])), RELAYED)
        self.assertIs(game.judge(move(1, model.DONE, sender=0)), STALE, "Done for the roll")
        in_place = move(1, model.DONE, 10, sender=0, spare=10)
        self.assertIs(game.judge(in_place), STALE, "Done in place of the roll")

    def test_a_time_out_counts_within_the_tolerance_of_the_countdown(self):
        game = Game()
        game.begin()
        start = game.now
        time_out = move(0, model.TURN_TIMEOUT, sender=1)
        for after, verdict in ((10, STALE), (60, EITHER), (64, RELAYED)):
            with self.subTest(after=after):
                self.assertIs(game.model.judge(1, time_out, IDS[0], start + after), verdict)

    def test_an_auction_goes_on_without_its_opener_until_it_closes(self):
        for closes_first, found in ((False, True), (True, False)):
            with self.subTest(closes_first=closes_first):
                game = Game(3)
                game.begin()
                game.notice(roll(0, 4, 10, 3), tokens=[14, 3, 0])
                game.notice(move(0, model.AUCTION, 14, bid_index=200, seats=3))
                game.notice(move(0, model.BID, 14, value=200, bid_index=0, seats=3))
                game.model.depart(0, game.now)
                if closes_first:
                    game.notice(move(0, model.FOLD, 14, die1=200, seats=3), person=False)
                passed = game.notice("", turn=1, playing=[0, 1, 1])
                self.assertEqual(any("auction" in line for line in passed), found, passed)

    def test_a_seat_silent_among_people_is_signed_out_within_a_round(self):
        since = 10
        deadline = since + model.SILENCE + model.ROUND
        # (the stop's end, a departure of the silent seat or of the only other person, found)
        cases = [(deadline + 50, None, True), (deadline - 1, None, False),
                 (deadline + 50, (0, deadline - 1), False), (deadline + 50, (1, since), False),
                 (deadline + 50, (0, deadline + 1), True)]
        for until, departure, found in cases:
            with self.subTest(until=until, departure=departure):
                game = Game()
                game.begin()
                if departure:
                    game.model.depart(*departure)
                problem = game.model.kept_silent_seat(0, since, until)
                self.assertEqual(problem is not None, found, problem)


class GamesTest(unittest.TestCase):
    def judged(self, people, seats, seed, cheats=False):
        kept = len(online.JUDGEMENTS)
        whole_game.play(people, seats, seed, cheats=cheats)
        (judgement,) = online.JUDGEMENTS[kept:]
        return judgement

    def test_the_model_agrees_with_every_move_of_an_undisturbed_game(self):
        for table in ((2, 2, 1), (1, 4, 2)):
            with self.subTest(table):
                judgement = self.judged(*table)
                self.assertGreater(judgement.judged, 100)
                self.assertEqual(judgement.disagreements, [])
                self.assertEqual(judgement.eithers, 0)

    def test_the_cheater_draws_every_type_and_the_model_judges_them_all(self):
        judgement = self.judged(2, 4, 5, cheats=True)
        rows = {row for row, _ in judgement.table}
        self.assertEqual(rows, set(model.ROWS))
        most = max(sum(count for (row, _), count in judgement.table.items() if row == kind)
                   for kind in model.ROWS)
        self.assertLessEqual(most, sum(judgement.table.values()) / 10)
        self.assertEqual(judgement.disagreements, [])


if __name__ == "__main__":
    unittest.main()
