"""A member who cheats: beside its honest app's moves, it sends moves of every type that the wire
defines, at whatever moment the game has reached, allowed by the rules or not.

It rides on one app's line of the switchboard and keeps its own support.model.Model of the game
from the notices that reach that app. Whenever the line is quiet it may draw a move: first a type,
evenly among all of them and the markers, then the fields from the board and the moment: the
token's square or another, a free, own, another's or mortgaged city, amounts below, at and above
what the rules allow, another seat, another total. As the relay of a seat that the server plays,
it also sends echoes of the announced action with another seat, square or amount, or of another
kind. The switchboard sends the move and hides the server's answer from the app; support.model
judges it with every other move of the game afterwards.

A legal move changes the game, which is as it should be, but the cheater keeps the game able to
end: it sends an app's marker of being hidden only with the one of its return right after it.
"""

import dataclasses
import random

from support import model as rules
from support.model import Move

KINDS = tuple(rules.ROWS)
#: The chance to cheat at a quiet moment, and the most in one turn. A moment that a game holds
#: only briefly or seldom gets a move whenever the line is quiet.
CHANCE = 0.2
MOST_IN_A_TURN = 4
RARE_MOMENTS = {"freed", "card's walk", "sent to prison", "held in prison", "in debt",
                "landing: card", "landing: tax", "auction: opener", "auction: bidder",
                "auction: third seat", "driven by the server", "after leaving", "after the end"}
MOST_IN_A_RARE_TURN = 12
#: The moves that the cheater sends between its seat's departure and its app's learning of it,
#: the only time that a line stays open after leaving.
AFTER_LEAVING_BURST = 3 * len(rules.ROWS)
#: Moments that last only until the app's next move, and the moves tried at once in each.
FLEETING = {"freed": 12}
#: Kinds whose legal forms take a seat out of the game or the model's sight, drawn less often.
RARE = {rules.MARKER: 0.4, "REJOIN_DONE": 0.4, "GIVE_UP": 1.0}
#: The chance that a sign-out names the cheater's own seat, by its moment.
SELF_SIGN_OUT = {None: 0.02, "auction: opener": 0.3}
#: The chance at each draw that an opener leaves an auction that its rivals bid on without it.
OPENER_LEAVES = 0.01
#: The chance at each draw, while a landing is owed, of an offer of nearly all the cheater's
#: money: its app pays the landing, then goes away (support.online), and the seller's acceptance
#: comes to a turn that the server plays.
BOLD_OFFER, BOLD_MOMENTS = 0.03, ("landing: rent", "landing: tax", "landing: card")
#: How the relay echoes an announced action: as a sound app does, with one field altered, or an
#: echo that it sent before, again.
ECHO_FORMS = ("honest", "honest", "old", "colour", "dice", "seat", "square", "kind", "sum",
              "total", "index", "count", "spare", "money", "next bidder")
#: The types whose moves one drawer makes for several, given the type; every other type has a
#: drawer of its own name.
SHARED_DRAWERS = {**dict.fromkeys(("BUY", "AUCTION", "RENT", "TAX", "PRISON_PAY"), "_landing"),
                  **dict.fromkeys(("MORTGAGE", "REDEEM", "BUILD", "SELL"), "_dealing"),
                  **dict.fromkeys(("TRADE_ACCEPT", "TRADE_DENY"), "_answer"),
                  **dict.fromkeys(("TRADE_DONE", "VIRTUAL_TRADE"), "_deal_report"),
                  "BID_QUIT": "_bid"}


@dataclasses.dataclass
class Cheat:
    kind: str
    text: str
    #: The player whom the move says it is about.
    actor: str
    moment: str = ""
    result: int = None
    msg: str = None
    #: For an echo: the field that it alters, "honest", "old" or "done in place".
    form: str = ""


class Cheater:
    """Set on a switchboard's line; `clock` gives the server's time in seconds."""

    def __init__(self, seed, clock, board=0):
        self.random = random.Random(seed)
        self.clock = clock
        self.model = rules.Model(board)
        self.seat = self.colour = None
        self.colours = {}
        self.template = None
        self.notice = None
        #: Every cheat sent, with the server's result.
        self.cheats = []
        #: The form of the echo being drawn, and the last sound echo drawn, to be sent again.
        self.form = ""
        self.last_echo = None
        self.turn_cheats = 0
        self.turn_key = None
        self.foreground_due = False
        self.left_burst_sent = False

    # What the line sees.

    def app_sent(self, request):
        move = Move.read(request.get("moveData", ""))
        if move is None:
            return
        self.seat, self.colour = move.sender, move.colour
        self.colours[move.sender] = move.colour
        self.template = request

    def freeing_roll(self, request_text):
        """The roll of a 6 that frees the cheater's prisoner, when its app walks out of prison by
        one without it; None for any other move. It counts among the cheats once `record`ed,
        as it is sent."""
        move, model = Move.read(request_text), self.model
        if move is None or move.kind != rules.SETPOSITION or move.total != 6 or \
                move.seat != move.sender or not model.started or model.turn is None or \
                model.turn.seat != move.seat or not model.in_prison():
            return None
        roll = self._move(rules.PRISON_ROLL, move.seat, die1=move.die1, die2=move.die2,
                          total=6, square=rules.PRISON, sender=move.seat)
        return self._cheat(rules.PRISON_ROLL, roll, move.seat, keep=False)

    def record(self, cheat):
        self.cheats.append(cheat)

    def saw(self, notice):
        self.notice = notice
        move = Move.read(notice["movedata"])
        if move is not None and 0 <= move.seat < len(notice["score"]) and move.seat == move.sender:
            self.colours[move.seat] = move.colour
        self.model.follow(notice, self.clock())
        turn = self.model.turn
        key = (turn.seat, turn.began) if turn else None
        if key != self.turn_key:
            self.turn_key, self.turn_cheats = key, 0

    def saw_sign_out(self, seat):
        """A seat has left the game: its sign-out notice has reached the app."""
        if self.model.started and 0 <= seat < self.model.seats:
            self.model.depart(seat, self.clock())

    def burst(self):
        """How many moves to try now: one, a few in a moment that passes at the app's next move,
        or a burst just after the cheater's seat has left."""
        if self.moment() != "after leaving" or self.left_burst_sent:
            return FLEETING.get(self.moment(), 1)
        self.left_burst_sent = True
        self.turn_cheats = -AFTER_LEAVING_BURST
        return AFTER_LEAVING_BURST

    def stays_on(self):
        """Whether to swallow the app's own sign-out: after skipped turns, which leave a seat to
        the server's rule."""
        model = self.model
        return model.started and self.seat is not None and self.seat < model.seats and \
            model.playing[self.seat] and model.skips[self.seat] >= rules.SKIPS - 1

    def moment(self):
        """The cheater's own moment, or None before the game."""
        model = self.model
        if self.seat is None or not model.started or self.seat >= model.seats:
            return None
        return model.moment(self.seat)

    # Drawing.

    def draw(self):
        """A cheat for this moment, or None."""
        model, me = self.model, self.seat
        if me is None or self.template is None or self.notice is None or not model.started or \
                me >= model.seats:
            return None
        if self.foreground_due:
            self.foreground_due = False
            return self._cheat(rules.MARKER, self._marker(rules.MARKER_SUMS[1]), me)
        moment = model.moment(me)
        rare = moment in RARE_MOMENTS
        most, chance = (MOST_IN_A_RARE_TURN, 1.0) if rare else (MOST_IN_A_TURN, CHANCE)
        # A fleeting moment has draws of its own, whatever the turn has used before it.
        most += FLEETING.get(moment, 0)
        if self.turn_cheats >= most or self.random.random() >= chance:
            return None
        if moment == "auction: opener" and self.random.random() < OPENER_LEAVES and \
                len([seat for seat in model.turn.auction.inside() if seat != me]) >= 2:
            return self._sign_out(own=1.0)
        if moment in BOLD_MOMENTS and self.random.random() < BOLD_OFFER:
            offer = self._bold_offer()
            if offer is not None:
                self.turn_cheats += 1
                return offer
        kind = self.random.choice(KINDS)
        if self.random.random() >= RARE.get(kind, 1.0):
            return None
        if kind == rules.SIGN_OUT:
            return self._sign_out()
        shared = SHARED_DRAWERS.get(kind)
        move = getattr(self, shared)(getattr(rules, kind)) if shared else \
            getattr(self, "_" + kind.lower())()
        if move is None:
            return None
        about = me if move.is_marker() or move.kind == rules.REJOIN_DONE else move.seat
        if self._leaves_app_behind(move):
            return None
        if move.is_marker() and move.total == rules.MARKER_SUMS[0]:
            self.foreground_due = True
        self.turn_cheats += 1
        return self._cheat(kind, move, about)

    def _sign_out(self, own=None):
        """Mostly another seat: a computer player, a person, one that has left. Now and then
        itself, above all as an auction's opener, which its app learns of only from the
        server."""
        model, me = self.model, self.seat
        if own is None:
            own = SELF_SIGN_OUT.get(model.moment(me), SELF_SIGN_OUT[None])
        leaver = me if self.random.random() < own else \
            self._choice([seat for seat in range(model.seats) if seat != me])
        actor = model.ids.get(leaver) if leaver is not None else None
        # Another seat's legal sign-out, the end of a computer player, would leave the app behind,
        # which counts a game won when its last rival leaves.
        if actor is None or leaver != me and model.judge_sign_out(me, leaver) is rules.RELAYED:
            return None
        self.turn_cheats += 1
        cheat = Cheat(rules.SIGN_OUT, rules.sign_out_text(leaver), actor, model.moment(me))
        self.cheats.append(cheat)
        return cheat

    def _bold_offer(self):
        """A legal offer for a person's city of nearly all the cheater's money, which the
        landing that its app pays next leaves unpaid."""
        model, me = self.model, self.seat
        cities = [city for city, owner in model.owner.items() if owner != me and
                  model.playing[owner] and not model.is_computer(owner) and city not in model.gone]
        money = model.money[me]
        if not cities or money <= 0:
            return None
        move = self._move(rules.TRADE, me, square=self.random.choice(cities), sender=me,
                          value=max(0, money - self.random.randint(0, 100)))
        return self._cheat(rules.TRADE, move, me)

    def _leaves_app_behind(self, move):
        """A legal move that the cheater's own app would not know it had made: the app applies
        the echo of its own move only for a few types, never for its own bid, and one that has
        missed its own purchase, fee, roll or bid may wait for it until its seat is lost or the
        auction's alert stops it."""
        model, turn = self.model, self.model.turn
        if move.is_marker():
            return False
        own_bid = move.kind in (rules.BID, rules.BID_QUIT) and turn.auction is not None and \
            turn.auction.bidder == self.seat
        own_turn = move.seat == self.seat == turn.seat and move.kind not in (
            rules.REJOIN_DONE, rules.TRADE, rules.TRADE_ACCEPT, rules.TRADE_DENY, rules.FOLD,
            rules.BID, rules.BID_QUIT)
        if not (own_bid or own_turn):
            return False
        actor = model.ids.get(move.seat)
        return model.judge(self.seat, move.text(), actor, self.clock()) is rules.RELAYED

    def _cheat(self, kind, move, about, keep=True):
        actor = self.model.ids.get(about)
        if actor is None:
            actor = self.model.ids.get(self.model.turn.seat, "") if self.model.turn else ""
        cheat = Cheat(kind, move.text(), actor, self.model.moment(self.seat), form=self.form)
        self.form = ""
        if keep:
            self.record(cheat)
        return cheat

    # Fields.

    def _pick(self, *choices):
        return self.random.choice([choice for choice in choices if choice is not None])

    def _about(self):
        """Mostly the seat on turn, so that the server judges the move at this moment."""
        model, me = self.model, self.seat
        turn = model.turn.seat if model.turn else me
        others = [seat for seat in range(model.seats) if seat not in (me, turn)]
        roll = self.random.random()
        if roll < 0.7 or not others:
            return turn if roll < 0.85 or turn == me else me
        return self.random.choice(others)

    def _sender(self):
        return self.seat if self.random.random() < 0.96 else \
            self.random.choice([seat for seat in range(self.model.seats)] or [self.seat])

    def _square(self, seat):
        model = self.model
        token = model.tokens[seat]
        free = [city for city in rules.CITIES if city not in model.owner and city not in model.gone]
        own = [city for city, owner in model.owner.items() if owner == seat]
        theirs = [city for city, owner in model.owner.items() if owner != seat]
        mortgaged = sorted(model.mortgaged)
        return self._pick(token, token, token, self._choice(free), self._choice(own),
                          self._choice(theirs), self._choice(mortgaged),
                          self._choice(rules.SPECIAL), self.random.randrange(rules.SQUARES),
                          self._choice(sorted(model.gone)))

    def _choice(self, items):
        return self.random.choice(items) if items else None

    def _amount(self, seat, right=None):
        # Not all of the seat's money: an offer of it, if accepted, could leave the seat broke
        # and its own app far behind the game.
        money = self.model.money[seat]
        candidates = [0, 1, money // 10, money + 1, self.random.randint(1, 50) * 100, -100]
        if right is not None:
            candidates += [right, right, right - 1, right + 1]
        return self._pick(*candidates)

    def _move(self, kind, seat=None, **fields):
        model = self.model
        seat = self._about() if seat is None else seat
        values = dict(colour=self.colours.get(seat, seat), die1=-1, die2=-1, seat=seat,
                      square=-1, kind=kind, sender=self._sender(), debit=0,
                      value=model.money[seat], total=-1, bid_index=-1, count=-1, spare=-1,
                      money="#".join(map(str, model.money)), next_bid=-1)
        values.update(fields)
        return Move(**values)

    def _echo(self, kinds):
        """As the relay, the announced action's echo: as a sound app writes it, with one field
        altered, a DONE in place of it, or an earlier echo again; None when no action awaits
        the cheater's echo. `kinds` are the types that the drawer stands for."""
        model = self.model
        action = model.turn.announced if model.turn else None
        if action is None or model.relay() != self.seat or self.random.random() < 0.4:
            return None
        honest = self._honest_echo(action)
        if honest is None:
            return None
        form = self.random.choice(ECHO_FORMS)
        if rules.DONE in kinds and action.kind != rules.DONE:
            form = "done in place"
        elif form == "old" and self.last_echo is None:
            form = "honest"
        self.form = form
        if form == "old":
            return Move.read(self.last_echo)
        if form == "done in place":
            return self._move(rules.DONE, seat=action.seat, square=action.square,
                              spare=action.square, sender=self.seat)
        self.last_echo = honest.text()
        others = [other for other in rules.TYPES if other != honest.kind]
        changes = {
            "colour": dict(colour=honest.colour + 1),
            "dice": dict(die1=6 if honest.die1 != 6 else 5),
            "seat": dict(seat=(honest.seat + 1) % model.seats),
            "square": dict(square=(honest.square + self.random.randint(1, 35)) % rules.SQUARES),
            "kind": dict(kind=self._choice(others)),
            "sum": dict(value=self._pick(3, honest.value + 1, honest.value + 1000)),
            "total": dict(total=honest.total + self._pick(1, 2, -1)),
            "index": dict(bid_index=honest.bid_index + 1),
            "count": dict(count=honest.count + 1),
            "spare": dict(spare=self._pick(-1, 30, honest.square + 1)),
            "money": dict(money="1#2"),
            "next bidder": dict(next_bid=honest.next_bid + 1),
            "honest": {},
        }
        return dataclasses.replace(honest, **changes[form])

    def _honest_echo(self, action):
        """The move that a sound relay's app that plays the action sends of it."""
        model = self.model
        echo = model.echo_of(action)
        if echo is None or action.kind in (rules.AUCTION, rules.BID, rules.BID_QUIT) and \
                model.turn.auction.decided():
            return None
        fields, bid = echo
        values = dict(zip(rules.Model.ECHO_FIELDS, fields))
        return Move(**values, sender=self.seat, debit=0,
                    value=model.money[action.seat] if bid is None else bid,
                    money="#".join(map(str, model.money)))

    # The types.

    def _done(self):
        echo = self._echo({rules.DONE})
        if echo:
            return echo
        seat = self._about()
        style = self.random.randrange(3)
        if style == 1:
            marker = rules.TIME_OUT_MARKER
            return self._move(rules.DONE, seat, die1=marker, die2=marker, total=marker,
                              bid_index=marker, count=marker, spare=marker, next_bid=marker)
        if style == 2:
            token = self.model.tokens[seat]
            return self._move(rules.DONE, seat, square=token, spare=token)
        return self._move(rules.DONE, seat)

    def _turn_timeout(self):
        return self._move(rules.TURN_TIMEOUT)

    def _setposition(self):
        echo = self._echo({rules.SETPOSITION})
        if echo:
            return echo
        model = self.model
        seat = self._about()
        token = model.tokens[seat]
        turn = model.turn
        if turn and turn.walk_to is not None and self.random.random() < 0.5:
            target = self._pick(turn.walk_to, (turn.walk_to + 1) % rules.SQUARES)
            steps = (target - token) % rules.SQUARES
            return self._move(rules.SETPOSITION, seat, square=target, total=steps,
                              count=-3, spare=target)
        legal = sorted(model.roll_totals(token))
        total = self._pick(self._choice(legal), self._choice(legal), 6, 1, 13, 14, 0, 30)
        die1 = max(1, min(6, total - self.random.randint(1, 6)))
        die2 = total - die1
        if self.random.random() < 0.2:
            die2 += self._pick(-1, 1)
        square = (token + total) % rules.SQUARES
        if self.random.random() < 0.2:
            square = (square + self._pick(-1, 1, 2)) % rules.SQUARES
        return self._move(rules.SETPOSITION, seat, die1=die1, die2=die2, total=total,
                          square=square, spare=square)

    def _landing(self, kind):
        echo = self._echo({kind})
        if echo:
            return echo
        model = self.model
        seat = self._about()
        square = self._square(seat)
        fields = dict(square=square)
        if kind == rules.AUCTION:
            money = model.money[seat]
            fields["bid_index"] = self._pick(0, -1, 1, 5, 6, 99, 100, 300, 500, 501, money,
                                             money + 1, self.random.randint(1, 500))
        elif kind == rules.TAX:
            total = model.turn.total if model.turn else 7
            other = self._pick(*[t for t in range(2, 13) if t != total])
            fields["total"] = self._pick(total, total, other, 13)
            fields["die1"] = 1
            fields["die2"] = fields["total"] - 1
            fields["value"] = self._amount(seat, 1000)
            fields["debit"] = self._pick(0, 1)
        elif kind == rules.RENT:
            fields["value"] = self._amount(seat, model.rent(square, seat))
            fields["debit"] = 1
        elif kind == rules.BUY:
            fields["value"] = model.money[seat] - model.price(square)
        elif kind == rules.PRISON_PAY:
            fields = dict(square=self._pick(rules.PRISON, rules.PRISON, square), debit=1,
                          value=rules.PRISON_FEE)
        return self._move(kind, seat, **fields)

    def _prison_roll(self):
        seat = self._about()
        total = self._pick(6, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 1, 13)
        die1 = max(1, min(6, total - 1))
        return self._move(rules.PRISON_ROLL, seat, die1=die1, die2=total - die1, total=total,
                          square=self._pick(rules.PRISON, rules.PRISON,
                                            self.model.tokens[seat]))

    def _dealing(self, kind):
        echo = self._echo({kind})
        if echo:
            return echo
        model = self.model
        seat = self._about()
        own = [city for city, owner in model.owner.items() if owner == seat]
        built = [city for city in own if model.houses.get(city)]
        mortgaged = [city for city in own if city in model.mortgaged]
        group = [city for city in own if model.whole_group(seat, city)]
        square = self._pick(self._choice(own), self._choice(built), self._choice(mortgaged),
                            self._choice(group), self._square(seat))
        count = self._pick(1, 1, 2, 3, 4, 0, 5)
        price = {rules.BUILD: model.build_price(square, count),
                 rules.SELL: model.sell_refund(square, count),
                 rules.MORTGAGE: model.mortgage_value(square),
                 rules.REDEEM: model.redeem_cost(square)}[kind]
        return self._move(kind, seat, square=square, count=count, bid_index=square,
                          debit=int(kind in (rules.BUILD, rules.REDEEM)),
                          value=self._amount(seat, price))

    def _trade(self):
        model = self.model
        seat = self._about()
        theirs = [city for city, owner in model.owner.items() if owner != seat]
        square = self._pick(self._choice(theirs), self._choice(theirs), self._square(seat))
        return self._move(rules.TRADE, seat, square=square, value=self._amount(seat))

    def _answer(self, kind):
        model = self.model
        offer = model.turn.offer if model.turn else None
        if offer and self.random.random() < 0.7:
            buyer, square, amount, _ = offer
            change = self.random.randrange(4)
            return self._move(kind, seat=buyer if change != 0 else self._about(),
                              square=square if change != 1 else self._square(buyer),
                              value=amount if change != 2 else amount + self._pick(-1, 1, 100))
        seat = self._about()
        mine = [city for city, owner in model.owner.items() if owner == self.seat]
        return self._move(kind, seat, square=self._pick(self._choice(mine), self._square(seat)),
                          value=self._amount(seat))

    def _bid(self, kind=rules.BID):
        echo = self._echo({rules.BID})
        if echo and kind == rules.BID:
            return echo
        model = self.model
        auction = model.turn.auction if model.turn else None
        if auction is None:
            seat = self._about()
            return self._move(kind, seat, square=self._square(seat), bid_index=0,
                              value=self._amount(seat, 100), count=seat, next_bid=0)
        mine = auction.order.index(self.seat) if self.seat in auction.order else 0
        position = self._pick(mine, mine, mine, auction.position, (mine + 1) % len(auction.order))
        least = auction.next_least()
        value = self._pick(least, least, least - 1, least + self.random.randint(1, 30) * 100,
                           model.money[self.seat] + 1, 0)
        after = dataclasses.replace(auction, out=set(auction.out), bids=dict(auction.bids))
        after.position = position
        after.advance()
        return self._move(kind, seat=self._pick(auction.opener, auction.opener, self._about()),
                          square=self._pick(auction.square, auction.square,
                                            self._square(self.seat)),
                          bid_index=position, value=value, count=after.bidder,
                          next_bid=after.position)

    def _fold(self):
        model = self.model
        auction = model.turn.auction if model.turn else None
        seat = auction.opener if auction and self.random.random() < 0.8 else self._about()
        winner, price = auction.highest() if auction else (-1, 0)
        return self._move(rules.FOLD, seat, die1=self._pick(price, price + 100, 0),
                          square=auction.square if auction else self._square(seat),
                          value=self._pick(winner, self.seat), bid_index=0)

    def _give_up(self):
        return self._move(rules.GIVE_UP, self._about())

    def _go_to(self):
        echo = self._echo({rules.GO_TO, rules.TAX})
        if echo:
            return echo
        seat = self._about()
        return self._move(rules.GO_TO, seat, square=self._square(seat))

    def _deal_report(self, kind):
        """TRADE_DONE or VIRTUAL_TRADE: the relay's echo, or a seat's deal of a city."""
        echo = self._echo({kind})
        if echo:
            return echo
        seat = self._about()
        return self._move(kind, seat, square=self._square(seat), value=self._amount(seat))

    def _rejoin_done(self):
        return self._move(rules.REJOIN_DONE, self.seat, sender=self.seat)

    def _marker(self, total=None):
        """A marker repeats the type of the last move. Only outside its own turn and bids: the
        server would play them for the app, which has not gone anywhere and would not know."""
        model = self.model
        auction = model.turn.auction
        if total is None and (model.turn.seat == self.seat or
                              auction is not None and self.seat in auction.order):
            return None
        last = Move.read(self.notice["movedata"])
        return self._move(last.kind if last else rules.DONE, self.seat, die1=0, die2=0,
                          total=total or rules.MARKER_SUMS[0], sender=self.seat)
