"""A member who cheats: beside its honest app's moves, it sends moves that the rules do not allow.

It rides on one app's line of the switchboard, and follows the game from the move notices that
reach that app and from the moves that the app sends. Whenever the line is quiet, it may draw a
move that is unambiguously illegal at that moment; where it cannot be sure of the server's state
(a walk under way, an auction whose end it has not seen, a turn that the server plays), it draws
none. The switchboard sends the move and hides the server's answer from the app.

The kinds:
  landing_elsewhere  a landing (BUY, AUCTION, RENT, TAX, PRISON_PAY) of a square that its token is
                     not on, on its turn, before or after its roll
  landing_again      a second TAX or RENT of the landing that its app has settled
  card_total         TAX of the card square that it stands on with another total than its roll's
  roll               a second roll in the turn, or a first one whose total no dice give
  done               DONE before its roll, while rent or tax is owed, in debt, or in its auction
  fold               FOLD of an auction while another bidder holds the bid turn
  other_seat         a move about the seat on turn that is no bid, answer or echo, or a move of
                     its own out of turn
  time_out           TURN_TIMEOUT, or a time-out DONE, in the first seconds of a turn
  trade              TRADE_ACCEPT of an offer that nobody made, VIRTUAL_TRADE from a person, TRADE
                     of its own city or of one that nobody owns
  echo               as the relay, an echo of a roll to another square, or of another action than
                     the one announced
"""

import collections
import dataclasses
import random

from support import ledger

# Move types, as in support.online.Kind.
(DONE, SETPOSITION, BUY, RENT, TRADE, MORTGAGE, REDEEM, BUILD, SELL, TAX, TRADE_ACCEPT,
 TRADE_DENY, AUCTION, BID, FOLD, PRISON_PAY, PRISON_ROLL, GIVE_UP) = range(18)
BID_QUIT, VIRTUAL_TRADE, TURN_TIMEOUT = 22, 23, 24
KINDS = ("landing_elsewhere", "landing_again", "card_total", "roll", "done", "fold", "other_seat",
         "time_out", "trade", "echo")

SQUARES = len(ledger.KINDS)
PRISON = ledger.KINDS.index("prison")
CARDS = tuple(square for square, kind in enumerate(ledger.KINDS) if kind in ledger.CARDS)
#: Squares whose landing charges the seat.
CHARGES = tuple(square for square, kind in enumerate(ledger.KINDS)
                if ledger.SQUARE_PAYS.get(kind, 0) < 0)
SPECIAL = tuple(square for square, kind in enumerate(ledger.KINDS)
                if kind in ledger.SQUARE_PAYS or kind in ledger.CARDS or square == PRISON)
CITIES = tuple(square for square in range(SQUARES) if square not in SPECIAL)
#: The totals of the cards that walk the token on, by square.
WALKS = {square: tuple(total for total, card in enumerate(ledger.CARDS[ledger.KINDS[square]], 2)
                       if isinstance(card, tuple) and card[0] == "go")
         for square in CARDS}
TIME_OUT_MARKER = 100
MARKER_SUMS = (20, 21)
NO_TURN_DATA = "NO DATA"
#: A time-out is clearly early this many seconds into a turn, of the 59 s that must pass first.
EARLY = 3.0
#: The chance to cheat at a quiet moment where some kind can be drawn, and the most in a turn.
CHANCE = 0.15
MOST_IN_A_TURN = 2


@dataclasses.dataclass
class Move:
    colour: int = 0
    die1: int = -1
    die2: int = -1
    seat: int = 0
    square: int = -1
    kind: int = DONE
    sender: int = 0
    debit: int = 0
    value: int = 0
    total: int = -1
    bid_index: int = -1
    count: int = -1
    spare: int = -1
    money: str = ""
    next_bid: int = -1

    @classmethod
    def read(cls, text):
        fields = text.split("|")
        if len(fields) != 14:
            return None
        try:
            debit, _, value = fields[7].partition("#")
            numbers = [int(field) for index, field in enumerate(fields) if index not in (7, 12)]
            return cls(*numbers[:7], int(debit), int(value), *numbers[7:11], fields[12],
                       numbers[11])
        except ValueError:
            return None

    def text(self):
        return "|".join(map(str, (
            self.colour, self.die1, self.die2, self.seat, self.square, self.kind, self.sender,
            f"{self.debit}#{self.value}", self.total, self.bid_index, self.count, self.spare,
            self.money, self.next_bid)))

    def is_marker(self):
        return self.die1 == self.die2 == 0 and self.total in MARKER_SUMS


@dataclasses.dataclass
class Cheat:
    kind: str
    text: str
    #: The player whom the move says it is about.
    actor: str
    result: int = None
    msg: str = None


@dataclasses.dataclass
class _Turn:
    seat: int
    began: float
    #: The seat was held in prison when the turn began.
    in_prison: bool
    #: start, rolled (the landing due), settled, walk (a card's walk to come), auction, unknown
    phase: str = "start"
    total: int = 0
    landing: str = None
    #: The server plays the turn, or has announced an action in it.
    driven: bool = False
    offered: bool = False
    cheats: int = 0


@dataclasses.dataclass
class _Auction:
    last_bid: int = 0
    last_bidder: int = -1
    #: Somebody has quit, so the auction may already be decided.
    thinned: bool = False
    #: When the bid turn in progress began, on the server's clock.
    turn_began: float = 0.0
    #: Whose bid turn it is, once a bid has named it.
    bidder: int = -1


class Cheater:
    """Set on a switchboard's line; `clock` gives the server's time in seconds."""

    def __init__(self, seed, clock):
        self.random = random.Random(seed)
        self.clock = clock
        self.seat = self.colour = None
        self.ids = {}
        self.people = set()
        self.notice = None
        self.tokens = []
        self.owners = {}
        self.mortgaged = set()
        self.turn = None
        self.auction = None
        self.announced = None
        self.last_echoer = None
        #: Every cheat sent, with the server's result.
        self.cheats = []
        self.over = False
        self.template = None

    # What the line sees.

    def app_sent(self, request):
        """A move request of the honest app, as JSON."""
        move = Move.read(request.get("moveData", ""))
        if move is None:
            return
        self.seat, self.colour = move.sender, move.colour
        self.template = request

    def saw(self, notice):
        """A move notice that reached the app."""
        self.notice = notice
        seats = len(notice["score"])
        if len(self.tokens) != seats:
            self.tokens = [0] * seats
        self.tokens = [new if new >= 0 else old
                       for old, new in zip(self.tokens, notice["tokenposition"])]
        for record in notice["bgplayercityinfo"].split("@"):
            if record:
                owner, city, availability, *_ = map(int, record.split(","))
                self.owners[city] = owner if availability in (1, 2) else -1
                (self.mortgaged.add if availability == 2 else self.mortgaged.discard)(city)
        self.ids[notice["nextturnindex"]] = notice["nextturn"]
        if sum(notice["gameplaying_status"]) < 2:
            self.over = True
        move = Move.read(notice["movedata"])
        if notice["reconnect"] != 0 or (move and move.is_marker()):
            self._doubt()
        elif move is None or move.kind == DONE or \
                move.kind == PRISON_ROLL and move.die1 + move.die2 != 6:
            # A DONE that leaves the turn where it was ended no turn: an auction, perhaps.
            same = self.turn and notice["nextturnindex"] == self.turn.seat and move is not None
            self._doubt() if same else self._begin_turn(notice)
        else:
            if self.turn is None:
                # The first notice of a game is already a move of the first turn.
                self._begin_turn(notice)
            self.people.add(move.sender)  # a computer player sends nothing
            if self.announced and move.seat == self.announced[1] != move.sender:
                self.last_echoer = move.sender
            self._follow(move)
            if notice["nextturnindex"] != (self.turn.seat if self.turn else None):
                self._begin_turn(notice)
        data = notice["virtualPlayerTurnData"]
        fields = data.split("|") if data and data != NO_TURN_DATA else []
        self.announced = None
        if len(fields) >= 11:
            self.announced = (int(fields[5]), int(fields[3]), data)
            if self.turn:
                self.turn.driven = True
                self.turn.offered |= int(fields[5]) in (TRADE, TRADE_ACCEPT, TRADE_DENY,
                                                        VIRTUAL_TRADE)

    def _doubt(self):
        if self.turn:
            self.turn.phase = "unknown"
            self.turn.driven = True

    def _begin_turn(self, notice):
        seat = notice["nextturnindex"]
        self.turn = _Turn(seat, self.clock(), self.tokens[seat] == PRISON if self.tokens else True)
        self.auction = None

    def _follow(self, move):
        turn = self.turn
        if turn is None:
            return
        if move.kind == AUCTION:
            self.auction = _Auction(last_bid=move.bid_index)
        elif move.kind in (BID, BID_QUIT) and self.auction:
            if move.kind == BID:
                self.auction.last_bid, self.auction.last_bidder = move.value, move.bid_index
            self.auction.thinned |= move.kind == BID_QUIT
            self.auction.bidder = move.count
            self.auction.turn_began = self.clock()
        elif move.kind == FOLD:
            self.auction = None
        elif move.kind in (TRADE, TRADE_ACCEPT, TRADE_DENY, VIRTUAL_TRADE):
            turn.offered = True
        if move.kind == TURN_TIMEOUT:
            return self._doubt()
        if move.seat != turn.seat:
            return
        token = self.tokens[turn.seat]
        if move.kind == SETPOSITION:
            fresh = turn.phase == "start" and not turn.in_prison
            turn.phase = "rolled" if fresh or turn.phase == "walk" else "unknown"
            turn.total = move.total if fresh else turn.total
        elif move.kind in (BUY, RENT, TAX, PRISON_PAY) and move.square == token \
                and turn.phase == "rolled":
            walks = move.kind == TAX and move.total in WALKS.get(token, ())
            turn.phase = "walk" if walks else "settled"
            turn.landing = move.text()
        elif move.kind == AUCTION:
            turn.phase = "auction" if turn.phase == "rolled" else "unknown"
        elif move.kind == FOLD:
            turn.phase = "settled" if turn.phase == "auction" else "unknown"
        elif move.kind in (PRISON_ROLL, PRISON_PAY, GIVE_UP) or turn.phase == "auction" \
                and move.kind not in (BID, BID_QUIT):
            turn.phase = "unknown"

    # Drawing.

    def draw(self):
        """A cheat for this moment, or None."""
        turn, me = self.turn, self.seat
        if self.over or turn is None or me is None or self.template is None or self.notice is None or \
                turn.cheats >= MOST_IN_A_TURN or self.notice["appfgplayerindex"][me] != -1 or \
                not self.notice["gameplaying_status"][me]:
            return None
        options = []
        if turn.seat == me and not turn.driven and not turn.in_prison:
            options += self._own_turn()
        elif turn.seat != me and self.notice["gameplaying_status"][turn.seat]:
            options += self._their_turn()
        if self.clock() - turn.began < EARLY and not self.auction and not turn.driven:
            options.append(("time_out", self._time_out))
        # Only while everybody still bids, the bidder is a person whose clock has not run out.
        if self.auction and self.auction.bidder not in (-1, me) and not self.auction.thinned and \
                self.auction.bidder in self.people and not turn.driven and \
                self.clock() - self.auction.turn_began < EARLY and \
                self._money(self.auction.bidder) > self.auction.last_bid + 1000:
            options.append(("fold", self._fold))
        if self.announced and self.last_echoer == me and self.announced[1] != me and \
                self.announced[0] in (SETPOSITION, BUY, RENT, TAX) and not self.auction:
            options.append(("echo", self._echo))
        if not options or self.random.random() >= CHANCE:
            return None
        kind = self.random.choice(sorted({kind for kind, _ in options}))
        make = self.random.choice([make for other, make in options if other == kind])
        text, actor = make()
        if not actor:
            return None
        turn.cheats += 1
        cheat = Cheat(kind, text, actor)
        self.cheats.append(cheat)
        return cheat

    def _own_turn(self):
        turn, token = self.turn, self.tokens[self.seat]
        phase = turn.phase
        options = []
        if phase in ("start", "rolled", "settled"):
            options += [("landing_elsewhere", self._landing_elsewhere), ("trade", self._own_trade)]
        # Not while a card that the token stands on may still walk it on.
        if phase == "start" or phase in ("rolled", "settled") and token not in CARDS:
            options.append(("roll", self._roll))
        if phase == "settled" and turn.landing and Move.read(turn.landing).kind in (TAX, RENT):
            options.append(("landing_again", lambda: (turn.landing, self._id(self.seat))))
        if phase == "rolled" and token in CARDS and 2 <= turn.total <= 12:
            options.append(("card_total", self._card_total))
        owes = phase == "rolled" and (self._owes_rent(token) or token in CHARGES or
                                      token in CARDS and 2 <= turn.total <= 12)
        if phase == "start" or owes or phase == "auction" or \
                phase == "settled" and self._money(self.seat) < 0:
            options.append(("done", self._done))
        return options

    def _their_turn(self):
        turn = self.turn
        options = []
        if not turn.driven and turn.seat in self.people and not self.auction:
            options.append(("other_seat", self._other_seat))
        if not turn.offered and not self.auction and turn.seat in self.ids:
            options.append(("trade", self._accept_unmade))
        if self.auction is None:
            options.append(("other_seat", self._out_of_turn))
        return options

    # The moves.

    def _move(self, kind, seat=None, **fields):
        money = self.notice["score"]
        seat = self.seat if seat is None else seat
        fields = {"value": money[seat], **fields}
        return Move(self.colour, seat=seat, kind=kind, sender=self.seat,
                    money="#".join(map(str, money)), **fields)

    def _id(self, seat):
        return self.ids.get(seat, "")

    def _money(self, seat):
        return self.notice["score"][seat]

    def _owes_rent(self, square):
        owner = self.owners.get(square, -1)
        return square in CITIES and square not in self.mortgaged and 0 <= owner != self.seat and \
            self.notice["gameplaying_status"][owner]

    def _dice(self):
        return self.random.randint(1, 6), self.random.randint(1, 6)

    def _landing_elsewhere(self):
        token = self.tokens[self.seat]
        free = [city for city in CITIES if self.owners.get(city, -1) == -1 and city != token]
        rented = [city for city in CITIES if self._owes_rent(city) and city != token]
        others = [city for city in CITIES if city != token]
        choices = [BUY, AUCTION, RENT, TAX] + ([PRISON_PAY] if token != PRISON else [])
        kind = self.random.choice(choices)
        if kind == BUY:
            move = self._move(BUY, square=self.random.choice(free or others))
        elif kind == AUCTION:
            move = self._move(AUCTION, square=self.random.choice(free or others), bid_index=500)
        elif kind == RENT:
            move = self._move(RENT, square=self.random.choice(rented or others), debit=1,
                              value=1000)
        elif kind == TAX:
            die1, die2 = self._dice()
            square = self.random.choice([square for square in SPECIAL
                                         if square not in (token, PRISON)])
            move = self._move(TAX, square=square, die1=die1, die2=die2, total=die1 + die2,
                              value=1000)
        else:
            move = self._move(PRISON_PAY, square=PRISON, debit=1, value=500)
        return move.text(), self._id(self.seat)

    def _card_total(self):
        token, rolled = self.tokens[self.seat], self.turn.total
        total = self.random.choice([total for total in range(2, 13) if total != rolled])
        die1 = max(1, total - 6)
        move = self._move(TAX, square=token, die1=die1, die2=total - die1, total=total,
                          value=1000)
        return move.text(), self._id(self.seat)

    def _roll(self):
        token = self.tokens[self.seat]
        die1, die2 = self._dice()
        # From the prison a 6 is the roll that frees the prisoner, which its app sends alone.
        while token == PRISON and die1 + die2 == 6:
            die1, die2 = self._dice()
        total = die1 + die2
        if self.turn.phase == "start":
            total = self.random.choice((1, 14, 15, 16, 17, 18, 19, 22, 30))
        square = (token + total) % SQUARES
        move = self._move(SETPOSITION, square=square, die1=die1, die2=die2, total=total,
                          spare=square)
        return move.text(), self._id(self.seat)

    def _done(self):
        return self._move(DONE).text(), self._id(self.seat)

    def _own_trade(self):
        token = self.tokens[self.seat]
        mine = [city for city in CITIES if self.owners.get(city, -1) == self.seat]
        free = [city for city in CITIES if self.owners.get(city, -1) == -1]
        theirs = [city for city in CITIES if self.owners.get(city, -1) not in (-1, self.seat)]
        if theirs and self.random.random() < 0.3:
            move = self._move(VIRTUAL_TRADE, square=self.random.choice(theirs), value=1000)
        else:
            move = self._move(TRADE, square=self.random.choice(mine + free or [token]),
                              value=1000)
        return move.text(), self._id(self.seat)

    def _accept_unmade(self):
        buyer = self.turn.seat
        mine = [city for city in CITIES if self.owners.get(city, -1) == self.seat]
        move = self._move(TRADE_ACCEPT, seat=buyer, square=self.random.choice(mine or CITIES),
                          value=self.random.randint(1, 50) * 100)
        return move.text(), self._id(buyer)

    def _other_seat(self):
        seat = self.turn.seat
        token = self.tokens[seat]
        kind = self.random.choice((DONE, SETPOSITION, BUY, TAX, RENT, BUILD))
        die1, die2 = self._dice()
        fields = {DONE: {}, BUILD: dict(square=token, count=1),
                  SETPOSITION: dict(die1=die1, die2=die2, total=die1 + die2,
                                    square=(token + die1 + die2) % SQUARES,
                                    spare=(token + die1 + die2) % SQUARES),
                  BUY: dict(square=token), TAX: dict(square=token, total=7, value=1000),
                  RENT: dict(square=token, debit=1, value=1000)}[kind]
        return self._move(kind, seat=seat, **fields).text(), self._id(seat)

    def _out_of_turn(self):
        token = self.tokens[self.seat]
        kind = self.random.choice((DONE, SETPOSITION, BUY, TAX))
        die1, die2 = self._dice()
        fields = {DONE: {}, BUY: dict(square=token), TAX: dict(square=token, total=7, value=1000),
                  SETPOSITION: dict(die1=die1, die2=die2, total=die1 + die2,
                                    square=(token + die1 + die2) % SQUARES,
                                    spare=(token + die1 + die2) % SQUARES)}[kind]
        return self._move(kind, **fields).text(), self._id(self.seat)

    def _time_out(self):
        seat = self.turn.seat
        if self.random.random() < 0.5:
            move = self._move(TURN_TIMEOUT, seat=seat)
        else:
            marker = TIME_OUT_MARKER
            move = self._move(DONE, seat=seat, die1=marker, die2=marker, total=marker,
                              bid_index=marker, count=marker, spare=marker, next_bid=marker)
        return move.text(), self._id(seat)

    def _fold(self):
        auction, seat = self.auction, self.turn.seat
        move = self._move(FOLD, seat=seat, square=self.tokens[seat], die1=auction.last_bid,
                          value=auction.last_bidder, bid_index=0)
        return move.text(), self._id(seat)

    def _echo(self):
        kind, seat, data = self.announced
        fields = data.split("|")
        move = Move(*map(int, fields[:7]), *map(int, fields[7].partition("#")[::2]),
                    *map(int, fields[8:11]), -1, "#".join(map(str, self.notice["score"])), 0)
        move.sender, move.value, move.debit = self.seat, self._money(seat), 0
        if kind == SETPOSITION:
            move.square = move.spare = (move.square + self.random.randint(1, 5)) % SQUARES
        else:
            move.kind = self.random.choice([other for other in (BUY, RENT, TAX, DONE)
                                            if other != kind])
            move.spare = 0
        return move.text(), self._id(seat)


def tally(cheats):
    """Counts of the cheats sent and of those accepted, by kind."""
    sent = collections.Counter(cheat.kind for cheat in cheats)
    accepted = collections.Counter(cheat.kind for cheat in cheats if cheat.result == 0)
    return sent, accepted
