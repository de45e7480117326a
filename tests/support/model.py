"""A model of the rules that judges every move request of an online game, from the board file and
the server's notices alone.

It knows at each moment of a turn who may send which move, and what each move changes: money,
owners, buildings, mortgages, tokens, prison, the auction and offers. `judge` answers what the
server should say to a request: RELAYED, STALE (about a seat whose turn it is not, or too late or
too early), REFUSED, or EITHER where a clock's tolerance or a moment that the model cannot see
leaves both open. `follow` takes each of the server's notices in order, works out the state after
its move and lists every difference from the state that the notice carries; then it takes the
notice's state, so that one difference is reported once.

It shares nothing with the game's own code: the sums come from assets/boards/squares.txt, through
support.ledger, which reads the board the same way.
"""

import bisect
import collections
import dataclasses
import enum

from support import ledger

(DONE, SETPOSITION, BUY, RENT, TRADE, MORTGAGE, REDEEM, BUILD, SELL, TAX, TRADE_ACCEPT,
 TRADE_DENY, AUCTION, BID, FOLD, PRISON_PAY, PRISON_ROLL, GIVE_UP, GO_TO, TRADE_DONE) = range(20)
BID_QUIT, VIRTUAL_TRADE, TURN_TIMEOUT, REJOIN_DONE = 22, 23, 24, 25
#: Every move type of the wire, and the markers, by name.
TYPES = {DONE: "DONE", SETPOSITION: "SETPOSITION", BUY: "BUY", RENT: "RENT", TRADE: "TRADE",
         MORTGAGE: "MORTGAGE", REDEEM: "REDEEM", BUILD: "BUILD", SELL: "SELL", TAX: "TAX",
         TRADE_ACCEPT: "TRADE_ACCEPT", TRADE_DENY: "TRADE_DENY", AUCTION: "AUCTION", BID: "BID",
         FOLD: "FOLD", PRISON_PAY: "PRISON_PAY", PRISON_ROLL: "PRISON_ROLL", GIVE_UP: "GIVE_UP",
         GO_TO: "GO_TO", TRADE_DONE: "TRADE_DONE", BID_QUIT: "BID_QUIT",
         VIRTUAL_TRADE: "VIRTUAL_TRADE", TURN_TIMEOUT: "TURN_TIMEOUT", REJOIN_DONE: "REJOIN_DONE"}
MARKER = "MARKER"
#: A request to sign a seat out, which is no move; its request text names the seat.
SIGN_OUT = "SIGN_OUT"
ROWS = list(TYPES.values()) + [MARKER, SIGN_OUT]


def sign_out_text(seat):
    return f"{SIGN_OUT} {seat}"


def signed_out(text):
    """The seat that a sign-out's request text names, or None for a move."""
    name, _, seat = text.partition(" ")
    return int(seat) if name == SIGN_OUT and seat.lstrip("-").isdigit() else None


class Verdict(enum.Enum):
    RELAYED = "relayed"
    STALE = "stale"
    REFUSED = "refused"
    EITHER = "either"


RELAYED, STALE, REFUSED, EITHER = Verdict
#: The answers' texts of the two kinds of refusal.
STALE_TEXT, REFUSED_TEXT = "The game has moved on.", "The move is not allowed."

#: The moments of a sender, the columns of the coverage table.
MOMENTS = ("before the roll", "landing: free city", "landing: rent", "landing: tax",
           "landing: card", "landing: nothing owed", "settled", "in debt", "sent to prison",
           "held in prison", "freed", "card's walk", "auction: opener", "auction: bidder",
           "auction: third seat", "another's turn", "relay of a driven turn",
           "driven by the server", "after leaving", "after the end")

SQUARES = len(ledger.KINDS)
PRISON = ledger.KINDS.index("prison")
PRISON_FEE = 500
START_BONUS = ledger.START_BONUS
CARD_SQUARES = tuple(s for s, kind in enumerate(ledger.KINDS) if kind in ledger.CARDS)
SPECIAL = tuple(s for s, kind in enumerate(ledger.KINDS)
                if kind in ledger.SQUARE_PAYS or kind in ledger.CARDS or s == PRISON)
CITIES = tuple(s for s in range(SQUARES) if s not in SPECIAL)
#: Rents in hundredths of the price, by buildings; what a house costs, and the mortgage.
RENT_PERCENT = (20, 33, 50, 70, 200)
HOUSE_PERCENT = 20
PAIRED_RENT = {"railways": ("roadways", 3500), "roadways": ("railways", 3500),
               "power": ("waterways", 4000), "waterways": ("power", 4000),
               "airways": ("power", 4000)}
#: A turn's countdown and a bid's, on the server's clock, and how far either way a time-out may
#: come: within the tolerance the model answers EITHER.
TURN_SECONDS, BID_SECONDS, TOLERANCE = 61.2, 15.9, 2.0
#: Without any move for this long, the server passes the turn itself.
SILENT_TURN = 90
#: The "reconnect" of a notice that only tells of a seat that has come or gone, with no move.
PRESENCE_CHANGED = 4
MARKER_SUMS = (20, 21)
#: No sum from outside is further from zero than this; a steered roll's face may reach 12.
MONEY_LIMIT = 100_000_000
HIGHEST_FACE = 12
TIME_OUT_MARKER = 100
#: The turns in a row that may run out before the seat is lost.
SKIPS, SKIPS_ALONE = 5, 20
#: A seat whose app says nothing for this long, while other people play, is signed out within
#: a round of the server's rooms (and a second of the clock's steps).
SILENCE, ROUND = 120, 3
BID_TIME_OUT_DIE = -5
NO_TURN_DATA = "NO DATA"
#: The least raise of a bid, and the ranges from which an opener's least first bid is drawn.
RAISE = 100
FIRST_BIDS, SMALL_FIRST_BIDS = range(100, 501), range(1, 6)


def _read_colours():
    rows = [line.split() for line in ledger._SQUARES.read_text().splitlines()
            if line.strip() and not line.startswith(("#", "square"))]
    return [int(row[2]) for row in rows]


COLOURS = _read_colours()
#: The colour groups: colours 1 and 3 to 8, each with its cities.
GROUPS = {colour: tuple(s for s in CITIES if COLOURS[s] == colour)
          for colour in set(COLOURS) if colour not in (0, 2)}


@dataclasses.dataclass
class Move:
    colour: int
    die1: int
    die2: int
    seat: int
    square: int
    kind: int
    sender: int
    debit: int
    value: int
    total: int
    bid_index: int
    count: int
    spare: int
    money: str
    next_bid: int

    @classmethod
    def read(cls, text):
        fields = text.split("|") if isinstance(text, str) else []
        if len(fields) != 14:
            return None
        try:
            debit, sep, value = fields[7].partition("#")
            numbers = [int(field) for index, field in enumerate(fields) if index not in (7, 12)]
            return cls(*numbers[:7], int(debit), int(value) if sep else 0, *numbers[7:11],
                       fields[12], numbers[11])
        except ValueError:
            return None

    def text(self):
        return "|".join(map(str, (
            self.colour, self.die1, self.die2, self.seat, self.square, self.kind, self.sender,
            f"{self.debit}#{self.value}", self.total, self.bid_index, self.count, self.spare,
            self.money, self.next_bid)))

    def is_marker(self):
        return self.die1 == self.die2 == 0 and self.total in MARKER_SUMS and self.spare == -1

    def is_time_out(self):
        return self.kind == DONE and self.total == TIME_OUT_MARKER

    def ends_turn(self):
        """A DONE, or a prison roll that does not free the prisoner, with a dice sum that is no
        other signal."""
        counts = self.total <= HIGHEST_FACE + 1 or self.total == TIME_OUT_MARKER or \
            self.total == MARKER_SUMS[1] and self.next_bid == TURN_TIMEOUT
        return counts and (self.kind == DONE or self.kind == PRISON_ROLL and self.total != 6)

    def row(self):
        return MARKER if self.is_marker() else TYPES.get(self.kind, str(self.kind))


@dataclasses.dataclass
class Action:
    """An action that the server has announced for a seat that it plays."""
    kind: int
    seat: int
    square: int
    die1: int
    die2: int
    amount: int
    total: int
    index: int
    count: int
    text: str
    colour: int = 0

    @classmethod
    def read(cls, text):
        if not text or text == NO_TURN_DATA:
            return None
        fields = text.split("|")
        if len(fields) < 11:
            return None
        try:
            numbers = [int(field) for index, field in enumerate(fields[:11]) if index != 7]
            amount = int(fields[7].partition("#")[2] or 0)
        except ValueError:
            return None
        colour, die1, die2, seat, square, kind, _, total, index, count = numbers
        return cls(kind, seat, square, die1, die2, amount, total, index, count, text, colour)


@dataclasses.dataclass
class Auction:
    opener: int
    square: int
    order: list
    least: int
    #: Each seat's last bid, and who is still in.
    bids: dict = dataclasses.field(default_factory=dict)
    out: set = dataclasses.field(default_factory=set)
    position: int = 0
    began: float = 0.0
    #: The least bid that the next bidder may make.
    minimum: int = 0

    @property
    def bidder(self):
        return self.order[self.position] if self.order else -1

    def highest(self):
        best = max(self.bids.values(), default=0)
        if best <= 0:
            return -1, 0
        return min(seat for seat, bid in self.bids.items() if bid == best), best

    def next_least(self):
        return self.minimum or self.least

    def inside(self):
        return [seat for seat in self.order if seat not in self.out]

    def decided(self):
        """Nobody left to bid can change the outcome: nobody is left, or the one who is left
        holds the highest bid, or nobody has bid. One who faces the standing bid of a seat that
        has left still bids."""
        inside = self.inside()
        leader, _ = self.highest()
        return not inside or len(inside) == 1 and leader in (-1, inside[0])

    def advance(self):
        """The bid turn passes to the next seat still in, after the position of the last bid."""
        for step in range(1, len(self.order) + 1):
            position = (self.position + step) % len(self.order)
            if self.order[position] not in self.out:
                self.position = position
                return
        self.position = -1


@dataclasses.dataclass
class Turn:
    seat: int
    began: float
    #: Held in prison when the turn began, without its fee paid: the turn has no roll.
    held: bool = False
    rolled: bool = False
    total: int = 0
    #: The square whose landing is due, and what it asks: "buy", "rent", "tax", "card",
    #: "prison" or "nothing".
    due: str = None
    #: The square that a card's walk is to reach next.
    walk_to: int = None
    freed: bool = False
    prison_paid: bool = False
    auction: Auction = None
    #: The offer that awaits its answer: buyer, square, amount, and the seat asked.
    offer: tuple = None
    #: The server plays the turn; the action that it has announced and awaits the echo of.
    driven: bool = False
    announced: Action = None
    #: Seconds that the turn's clock stood still in auctions.
    paused: float = 0.0
    #: The model has lost sight of the moment, as after a reconnection: everything is EITHER.
    doubt: bool = False
    auction_began: float = 0.0
    #: Begun by this notice: whether the server plays it shows in the notice's state.
    fresh: bool = False
    #: The prisoner's roll was a 6, and the walk by it is to come.
    rolled_six: bool = False
    #: When a return to the game may have started the turn's countdown anew.
    restarted: float = None
    #: A seat has left since the turn began.
    seat_left: bool = False
    #: When the opener left an auction that the others bid on.
    opener_left: float = None


class Model:
    """One game, from its first notice on. `board` is the board's index in squares.txt."""

    def __init__(self, board, seats=None):
        self.board = board
        self.prices = ledger.PRICES[board]
        self.seats = seats
        self.started = False
        self.over = False
        self.turn = None
        self.people = set()
        self.computers = set()
        self.away = set()
        self.ids = {}
        self.eithers = 0
        self.now = 0.0

    # The state, kept from the rules and checked against each notice.

    def _start(self, notice):
        seats = len(notice["score"])
        self.seats = seats
        self.money = [ledger.START_MONEY] * seats
        self.tokens = [0] * seats
        self.playing = [1] * seats
        self.foreground = [-1] * seats
        self.settled = [0] * seats
        self.owner, self.mortgaged, self.houses, self.gone = {}, set(), {}, set()
        self.skips = [0] * seats
        self.settled_told = set()
        #: Seats that have skipped too many turns: they leave after the notice of the last, and
        #: must have gone by the next.
        self.due_out, self.overdue = set(), set()
        self.persons = max(1, notice.get("realplayercount", seats))
        #: When each seat left, and when the game ended, by the server's clock.
        self.left_at, self.over_at = {}, None
        self.started = True

    def state(self):
        return dict(money=list(self.money), tokens=list(self.tokens), playing=list(self.playing),
                    owner=dict(self.owner), mortgaged=set(self.mortgaged),
                    houses=dict(self.houses), gone=set(self.gone), settled=list(self.settled))

    def _adopt(self, notice):
        self.money = list(notice["score"])
        tokens = [new if new >= 0 else old
                  for old, new in zip(self.tokens, notice["tokenposition"])]
        for seat, (old, new) in enumerate(zip(self.tokens, tokens)):
            if old == PRISON != new:
                self.settled[seat] = 0
        self.tokens = tokens
        self.playing = list(notice["gameplaying_status"])
        self.foreground = list(notice["appfgplayerindex"])
        self.owner, self.mortgaged, self.houses, self.gone = self._cities(notice)
        self.ids[notice["nextturnindex"]] = notice["nextturn"]
        if self.turn and self.turn.doubt:
            # What the server did out of the model's sight includes any fee that it took and
            # any turn that it counted as skipped.
            if notice.get("prisonsettled"):
                self.settled = list(notice["prisonsettled"])
            if notice.get("emptyturn"):
                self.skips = list(notice["emptyturn"])
        self.persons = max(self.persons, notice.get("realplayercount", 0))

    @staticmethod
    def _cities(notice):
        owner, mortgaged, houses, gone = {}, set(), {}, set()
        for record in notice["bgplayercityinfo"].split("@"):
            if record:
                seat, city, availability, count, *_ = map(int, record.split(","))
                if availability in (1, 2):
                    owner[city] = seat
                if availability == 2:
                    mortgaged.add(city)
                if availability == 3:
                    gone.add(city)
                if count and availability in (1, 2):
                    houses[city] = count
        return owner, mortgaged, houses, gone

    def differences(self, notice):
        """What the notice's state has otherwise than the model's."""
        found = []
        if list(notice["score"]) != self.money:
            found.append(f"money {notice['score']}, the model {self.money}")
        tokens = [new if new >= 0 else old
                  for old, new in zip(self.tokens, notice["tokenposition"])]
        if tokens != self.tokens:
            found.append(f"tokens {tokens}, the model {self.tokens}")
        if notice.get("emptyturn") and list(notice["emptyturn"]) != self.skips:
            found.append(f"skipped turns {notice['emptyturn']}, the model {self.skips}")
            self.skips = list(notice["emptyturn"])  # told once
        if list(notice["gameplaying_status"]) != self.playing:
            found.append(f"playing {notice['gameplaying_status']}, the model {self.playing}")
        owner, mortgaged, houses, gone = self._cities(notice)
        if owner != self.owner or mortgaged != self.mortgaged or houses != self.houses:
            found.append(f"cities {_cities_text(owner, mortgaged, houses)}, the model "
                         f"{_cities_text(self.owner, self.mortgaged, self.houses)}")
        for seat, settled in enumerate(notice.get("prisonsettled") or []):
            # Told once for each stay in prison: the model keeps its own account of the fee.
            key = (seat, settled, self.settled[seat])
            if settled != self.settled[seat] and key not in self.settled_told:
                self.settled_told.add(key)
                found.append(f"prison settled {notice['prisonsettled']}, the model "
                             f"{self.settled}")
            elif settled == self.settled[seat]:
                self.settled_told = {told for told in self.settled_told if told[0] != seat}
        if self.turn and not self.over and notice["nextturnindex"] != self.turn.seat:
            found.append(f"the turn is seat {notice['nextturnindex']}'s, the model "
                         f"{self.turn.seat}'s")
        return found

    # Who is who.

    def is_computer(self, seat):
        """A seat that the server plays for good. People show themselves by their moves; a seat
        whose turn begins with an action announced for it, while no app of it is away, is a
        computer, and so is every other seat once all people have shown themselves."""
        return seat not in self.people and (seat in self.computers or
                                            len(self.people) >= self.persons)

    def relay(self):
        """The first person whose app plays for itself, even one that has yet to move."""
        for seat in range(self.seats):
            if self.playing[seat] and self.foreground[seat] == -1 and not self.is_computer(seat):
                return seat
        return None

    def driven(self, seat):
        return self.is_computer(seat) or self.foreground[seat] != -1

    # Money and the board.

    def price(self, square):
        return self.prices[square] if 0 <= square < SQUARES else 0

    def house_cost(self, square):
        return self.price(square) * HOUSE_PERCENT // 100

    def mortgage_value(self, square):
        return self.price(square) // 2

    def redeem_cost(self, square):
        value = self.mortgage_value(square)
        return value + value // 10

    def rent(self, square, payer):
        owner = self.owner.get(square, -1)
        if owner < 0 or owner == payer or square in self.mortgaged or square in self.gone or \
                not self.playing[owner]:
            return 0
        kind = ledger.KINDS[square]
        if kind in PAIRED_RENT:
            partner, paired = PAIRED_RENT[kind]
            if self.owner.get(ledger.KINDS.index(partner), -1) == owner:
                return paired
        return self.price(square) * RENT_PERCENT[self.houses.get(square, 0)] // 100

    def whole_group(self, seat, square):
        group = GROUPS.get(COLOURS[square])
        return bool(group) and all(self.owner.get(city) == seat for city in group)

    def build_price(self, square, count):
        have = self.houses.get(square, 0)
        house = self.house_cost(square)
        if count == 4:
            return 4 * house - have * house if have < 4 else None
        if 1 <= count <= 3 and have + count <= 4:
            return count * house
        return None

    def sell_refund(self, square, count):
        have = self.houses.get(square, 0)
        house = self.house_cost(square)
        if count == 4 and have == 4:
            return 4 * house // 2
        if 1 <= count <= 3 and count <= have:
            return count * house // 2
        return None

    def landing_of(self, square, seat, total):
        """What stopping on the square asks of the seat."""
        kind = ledger.KINDS[square]
        if square == PRISON:
            return "prison"
        if kind in ledger.CARDS:
            return "card" if 2 <= total <= 12 else "nothing"
        if kind in ledger.SQUARE_PAYS:
            return "tax"
        if square in self.gone:
            return "nothing"
        owner = self.owner.get(square, -1)
        if owner < 0:
            return "buy"
        return "rent" if self.rent(square, seat) else "nothing"

    def steered(self, start):
        for step in range(12):
            square = (start + 2 + step) % SQUARES
            if square not in (0, 1) and square not in self.gone:
                return (square - start) % SQUARES or SQUARES
        return 12

    def roll_totals(self, start):
        """The totals that a roll from `start` may have: two dice, or the steering. A city that
        has left during the turn may still be reached, by an app that rolled before it heard."""
        totals = set()
        steer = False
        late = self.turn is not None and self.turn.seat_left
        for total in range(2, 13):
            target = (start + total) % SQUARES
            if target not in SPECIAL and target in self.gone:
                steer = True
                if late:
                    totals.add(total)
            else:
                totals.add(total)
        if steer:
            totals.add(self.steered(start))
        return totals

    def walk(self, seat, square):
        """Moves the token forward to the square, paying for passing Start. A seat that leaves
        the prison must pay or roll its way out of the next stay again."""
        old = self.tokens[seat]
        if 0 < square < old:
            self.money[seat] += START_BONUS
        if old == PRISON and square != PRISON:
            self.settled[seat] = 0
        self.tokens[seat] = square

    def _pay_prison_fee(self, seat):
        """The fee settles this stay in prison, and the landing."""
        self.money[seat] -= PRISON_FEE
        self.settled[seat] = 1
        self.turn.prison_paid = True
        self.turn.due = None

    def card(self, square, total):
        return ledger.CARDS[ledger.KINDS[square]][total - 2]

    def apply_landing(self, seat, square, total):
        """What TAX, or a turn that runs out, pays for the square; a card's walk is left due."""
        turn = self.turn
        kind = ledger.KINDS[square]
        if square == PRISON:
            return self._pay_prison_fee(seat)
        if kind in ledger.CARDS:
            card = self.card(square, total)
            turn.due = None
            if isinstance(card, int):
                self.money[seat] += card
            elif card[0] == "gift":
                # Every other seat pays, the departed ones too, if it holds more than the gift.
                for other in range(self.seats):
                    if other != seat and self.money[other] > card[1]:
                        self.money[other] -= card[1]
                        self.money[seat] += card[1]
            else:
                turn.walk_to = card[1]
            return
        self.money[seat] += ledger.SQUARE_PAYS.get(kind, 0)
        turn.due = None

    # The turn.

    def _begin_turn(self, seat, now):
        held = self.tokens[seat] == PRISON and not self.settled[seat] if self.started else False
        self.turn = Turn(seat, now, held=held, rolled=held, fresh=True)

    def next_seat(self, seat):
        for step in range(1, self.seats + 1):
            other = (seat + step) % self.seats
            if self.playing[other]:
                return other
        return seat

    def _pass_turn(self, now):
        self._begin_turn(self.next_seat(self.turn.seat), now)

    def clock(self, now):
        """Seconds of the turn's countdown gone, or of the bid's during an auction."""
        turn = self.turn
        if turn.auction:
            return now - turn.auction.began
        return now - turn.began - turn.paused

    def time_is_up(self, now):
        """True once the countdown has run out, False before, None within the tolerance or
        where a return may have started it anew."""
        limit = BID_SECONDS if self.turn.auction else TURN_SECONDS
        gone = [self.clock(now)]
        if self.turn.restarted is not None:
            gone.append(min(gone[0], now - self.turn.restarted))
        if all(value >= limit + TOLERANCE for value in gone):
            return True
        if all(value < limit - TOLERANCE for value in gone):
            return False
        return None

    def may_end_turn(self):
        """The turn has its roll, nothing that the landing owes is unpaid, no auction is open
        and the seat can pay its way."""
        turn = self.turn
        return turn.rolled and turn.due in (None, "buy", "nothing") and turn.walk_to is None \
            and not turn.auction and self.money[turn.seat] >= 0

    # Moments.

    def moment(self, seat):
        """The sender's moment, a column of the coverage table."""
        turn = self.turn
        if self.over or turn is None:
            return "after the end"
        if not self.playing[seat]:
            return "after leaving"
        if turn.auction:
            if seat == turn.seat and seat != turn.auction.bidder:
                return "auction: opener"
            if seat == turn.auction.bidder:
                return "auction: bidder"
            return "auction: third seat"
        if seat != turn.seat:
            return "relay of a driven turn" if turn.driven and seat == self.relay() \
                else "another's turn"
        if turn.driven:
            return "driven by the server"
        if turn.walk_to is not None:
            return "card's walk"
        if turn.rolled_six and self.in_prison():
            return "freed"  # by a 6, until the token walks out
        if turn.held and not turn.prison_paid:
            return "held in prison"
        if not turn.rolled:
            return "before the roll"
        if turn.due == "prison":
            return "sent to prison"
        if turn.due in ("buy", "rent", "tax", "card", "nothing"):
            return {"buy": "landing: free city", "rent": "landing: rent", "tax": "landing: tax",
                    "card": "landing: card", "nothing": "landing: nothing owed"}[turn.due]
        return "in debt" if self.money[seat] < 0 else "settled"

    # Judging a request.

    def judge(self, sender, text, actor, now):
        """The server's answer that the rules give a request from the app of seat `sender`."""
        verdict = self._judge(sender, text, actor, now)
        if verdict is EITHER:
            self.eithers += 1
        return verdict

    def judge_sign_out(self, sender, leaver):
        """Only from a seat that is still in the room. A seat that has gone may be signed out
        again, and any seat may sign itself out; the relay signs out a computer player only as it gives up, and the only person left may
        dismiss the computer players."""
        if not self.started or not self.playing[sender]:
            return REFUSED  # a seat that has left is no longer in the room
        if not 0 <= leaver < self.seats or not self.playing[leaver]:
            return RELAYED
        if leaver == sender:
            return RELAYED
        if not self.is_computer(leaver):
            return REFUSED
        turn = self.turn
        gives_up = turn is not None and turn.seat == leaver and turn.announced is not None and \
            turn.announced.kind == GIVE_UP
        if gives_up and sender == self.relay() or self._lone_person():
            return RELAYED
        return REFUSED

    def _judge(self, sender, text, actor, now):
        move = Move.read(text)
        if move is None or not self.started or not self._fits(move):
            return REFUSED
        if move.sender != sender or not self.playing[sender]:
            return REFUSED  # a seat that has left is no longer in the room
        about = sender if move.is_marker() or move.kind == REJOIN_DONE else move.seat
        known = self.ids.get(about)
        if actor != known:
            if known is not None:
                return REFUSED
            return EITHER  # whom the move names is not known yet
        if self.over:
            return STALE
        if move.is_marker() or move.kind == REJOIN_DONE:
            return RELAYED
        turn = self.turn
        if move.seat != turn.seat:
            return STALE
        if turn.doubt:
            return EITHER
        if not self.playing[sender]:
            return STALE
        if self.foreground[sender] != -1:
            # The server plays for an app that is away, and one that is back watches the turn out.
            return STALE
        kind = move.kind
        if kind in (DONE, TURN_TIMEOUT):
            return self._judge_end(sender, move, now)
        if kind in (BID, BID_QUIT):
            auction = turn.auction
            if auction and auction.bidder == sender and move.bid_index == auction.position:
                return self._judge_bid(sender, move)
            return self._judge_echo(sender, move)
        if kind == FOLD:
            return self._judge_fold(sender, move, now)
        if kind in (TRADE_ACCEPT, TRADE_DENY):
            return self._judge_answer(sender, move)
        if turn.driven:
            return self._judge_echo(sender, move)
        if sender != turn.seat or kind == VIRTUAL_TRADE:
            return REFUSED
        return RELAYED if self._allowed_own(move) else REFUSED

    def in_prison(self):
        """The seat on turn stands in prison without its fee paid or its way rolled out: held
        since its turn began, or sent there in this turn."""
        turn = self.turn
        return self.tokens[turn.seat] == PRISON and not turn.prison_paid and not turn.freed and \
            (turn.held or turn.due == "prison")

    def _fits(self, move):
        """The fields that the move's type uses are in the wire's ranges for this game."""
        seats, last = self.seats, self.seats - 1
        money = len(move.money.split("#")) <= seats and all(
            abs(_number(part)) <= MONEY_LIMIT for part in move.money.split("#"))
        if not (0 <= move.seat <= last and 0 <= move.sender <= last and
                -1 <= move.square < SQUARES and abs(move.value) <= MONEY_LIMIT and money):
            return False
        if move.is_marker():
            return True
        kind, on_square = move.kind, move.square != -1
        price = 0 <= move.value <= MONEY_LIMIT
        faces = lambda lowest: all(lowest <= die <= HIGHEST_FACE for die in (move.die1, move.die2))
        if kind == SETPOSITION:
            return on_square and faces(-1) and -1 <= move.total <= SQUARES
        if kind == PRISON_ROLL:
            return faces(1) and 2 <= move.total <= HIGHEST_FACE + 1
        if kind == TAX:
            return on_square and -1 <= move.total <= SQUARES
        if kind in (BUY, RENT, MORTGAGE, REDEEM):
            return on_square
        if kind in (BUILD, SELL):
            return on_square and 1 <= move.count <= 4
        if kind in (TRADE, TRADE_ACCEPT, TRADE_DENY):
            return on_square and price
        if kind == AUCTION:
            return on_square and -1 <= move.bid_index <= MONEY_LIMIT
        if kind in (BID, BID_QUIT):
            return price and 0 <= move.bid_index <= last and -1 <= move.count <= last and \
                -1 <= move.next_bid <= last
        if kind == FOLD:
            return on_square and -1 <= move.die1 <= MONEY_LIMIT and -1 <= move.value <= last
        return 0 <= kind <= REJOIN_DONE

    def _judge_end(self, sender, move, now):
        turn = self.turn
        if move.kind == TURN_TIMEOUT or move.is_time_out():
            up = self.time_is_up(now)
            if up is None:
                return EITHER
            return RELAYED if up else STALE
        if not move.ends_turn():
            return REFUSED
        if turn.driven:
            if sender != self.relay():
                return STALE
            # The server ends a turn that it plays, and a DONE is only the echo of its own:
            # one in place of another action ends nothing, since the server makes that action
            # itself for an app that comes back to find it unanswered.
            action = turn.announced
            return RELAYED if action is not None and self._echoes(move, action) else STALE
        if sender != turn.seat:
            return REFUSED
        if self.may_end_turn():
            return RELAYED
        return STALE if turn.auction or not turn.rolled else REFUSED

    def _lone_person(self):
        return sum(1 for seat in range(self.seats)
                   if self.playing[seat] and not self.is_computer(seat)) == 1

    def _judge_bid(self, sender, move):
        # The auction has one square; a bid's own square names nothing more.
        auction = self.turn.auction
        if move.kind == BID_QUIT:
            return RELAYED
        # A bid above the bidder's money puts the bidder out, whatever its amount.
        if move.value > self.money[sender]:
            return RELAYED
        if move.value < auction.next_least():
            return REFUSED
        return RELAYED

    def _judge_fold(self, sender, move, now):
        auction = self.turn.auction
        if auction is None:
            return STALE
        if auction.decided():
            return RELAYED
        up = self.time_is_up(now)
        if up:
            return RELAYED
        without = dataclasses.replace(auction, out=auction.out | {sender})
        if auction.bidder == sender and without.decided():
            return RELAYED if up is False else EITHER
        return STALE if up is False else EITHER

    def _judge_answer(self, sender, move):
        offer = self.turn.offer
        if offer is None or offer[:3] != (move.seat, move.square, move.value):
            return STALE
        if offer[3] != sender:
            return REFUSED
        buyer = offer[0]
        if move.kind == TRADE_ACCEPT and self.money[buyer] < move.value:
            return STALE  # the buyer has spent the money since, by its own moves
        return RELAYED

    def _judge_echo(self, sender, move):
        turn = self.turn
        action = turn.announced
        if sender != self.relay() or action is None:
            return STALE
        if turn.auction and turn.auction.decided():
            return STALE
        if not self._echoes(move, action):
            return STALE
        return RELAYED

    #: The fields of an echo that the action decides, in the order of `echo_of`'s tuple.
    ECHO_FIELDS = ("colour", "die1", "die2", "seat", "square", "kind", "total", "bid_index",
                   "count", "spare", "next_bid")

    def echo_of(self, action):
        """The fields that a sound relay's app that plays the action writes of it, as a tuple in
        the order of ECHO_FIELDS, and for a bid its sum; the money is its table's. None for an
        action that no echo follows."""
        kind = action.kind
        if kind in (TRADE, TRADE_DENY, GIVE_UP) or kind == TRADE_ACCEPT and action.count != -2:
            return None  # the next word is a person's, or the receipt is a sign-out
        total = -1 if action.total in MARKER_SUMS else action.total
        fields = (action.colour, action.die1, action.die2, action.seat, action.square, kind,
                  total, action.index, action.count, 0, 0)
        if kind in (AUCTION, BID, BID_QUIT):
            # The step of the auction that the bid leads to, about its opener.
            auction = self.turn.auction
            if auction is None:
                return None
            opener = auction.opener
            fields = (action.colour, action.die1, action.die2, opener, auction.square, BID,
                      action.total, action.index, auction.bidder, self.tokens[opener],
                      auction.position)
            return fields, 0 if kind == AUCTION else action.amount
        if kind == SETPOSITION:
            fields = fields[:6] + (-1 if action.count == -3 else total,) + fields[7:9] + \
                (action.square, 0)
        elif kind in (VIRTUAL_TRADE, TRADE_ACCEPT):
            fields = fields[:5] + (TRADE_DONE,) + fields[6:]
        elif kind == TAX:
            effect = self.card(action.square, action.total) \
                if ledger.KINDS[action.square] in ledger.CARDS and 2 <= action.total <= 12 \
                else None
            if isinstance(effect, tuple) and effect[0] == "go":
                fields = fields[:5] + (GO_TO, total, effect[1]) + fields[8:]
        return fields, None

    def _echoes(self, move, action):
        """Whether the move is what a sound relay's app sends of the announced action: as an app
        that plays the action writes it (`echo_of`), or as one that watches the turn out repeats
        it. Only the money that the sender's own table shows may be anything; every other field
        is the action's, or the auction's after it."""
        kind = action.kind
        got = tuple(getattr(move, field) for field in self.ECHO_FIELDS)
        if kind in (AUCTION, BID, BID_QUIT):
            echo = self.echo_of(action)
            return echo is not None and got + (move.debit, move.value) == echo[0] + (0, echo[1])
        if kind == SETPOSITION and move.square != action.square and action.count != -3 and \
                action.square in self.gone:
            # The apps steer a roll anew when a seat has left since it was announced, with dice
            # of their own that add up to the new total.
            start = self.tokens[action.seat]
            if move.square != (start + self.steered(start)) % SQUARES:
                return False
            total = (move.square - start) % SQUARES
            valid = move.die1 >= 1 and move.die2 >= 1 and move.die1 + move.die2 == total
            action = dataclasses.replace(action, square=move.square, total=total,
                                         die1=move.die1 if valid else action.die1,
                                         die2=move.die2 if valid else action.die2)
        echo = self.echo_of(action)
        if echo is None:
            return False
        played = echo[0]
        total = -1 if action.total in MARKER_SUMS else action.total
        # A watching app repeats the action as it came.
        plain = (action.colour, action.die1, action.die2, action.seat, action.square, kind,
                 total, action.index, action.count, 0, 0)
        forms = [played] + ([] if kind == TRADE_ACCEPT else [plain])
        if kind == SETPOSITION:
            forms.append(played[:9] + (0, 0))
            if action.count == -3:
                forms.append(played[:6] + (action.total,) + played[7:9] + (0, 0))
        return got in forms

    def _allowed_own(self, move):
        """A move of the seat on turn that plays its own turn: its roll, its landing, dealing."""
        turn, seat, kind = self.turn, move.seat, move.kind
        token = self.tokens[seat]
        # An open offer holds nothing up; while an auction is open, only bids count.
        dealing = not turn.auction
        if kind == SETPOSITION:
            if turn.walk_to is not None:
                steps = (turn.walk_to - token) % SQUARES
                return move.square == turn.walk_to and move.total in (steps, -1) or \
                    move.square == turn.walk_to
            if turn.auction:
                return False
            if self.in_prison():
                return move.total == 6 and move.square == (token + 6) % SQUARES and \
                    move.die1 + move.die2 == 6
            if turn.rolled:
                return False
            return move.total in self.roll_totals(token) and \
                move.square == (token + move.total) % SQUARES and \
                move.die1 + move.die2 == move.total and move.die1 >= 1 and move.die2 >= 1
        if kind == PRISON_ROLL:
            # A 6 frees the prisoner, who walks by it next; any other total ends the turn.
            return self.in_prison() and not turn.rolled_six and \
                move.square == PRISON and 2 <= move.total <= 12 and \
                move.die1 + move.die2 == move.total and 1 <= move.die1 <= 6 and \
                1 <= move.die2 <= 6
        if kind == PRISON_PAY:
            return move.square == PRISON and self.in_prison() and not turn.auction
        if kind in (BUY, AUCTION, RENT, TAX):
            if move.square != token or turn.auction or turn.walk_to is not None:
                return False
            due = turn.due
            if kind == BUY:
                return due == "buy" and self.money[seat] >= self.price(token)
            if kind == AUCTION:
                money = self.money[seat]
                first = move.bid_index
                return due == "buy" and (first in FIRST_BIDS and first <= money or
                                         first in SMALL_FIRST_BIDS and money < max(FIRST_BIDS))
            if kind == RENT:
                return due == "rent"
            if token == PRISON:
                return self.in_prison()  # the prison's tax is its fee
            return due == "tax" or due == "card" and move.total == turn.total
        if kind == MORTGAGE:
            return dealing and self.owner.get(move.square) == seat and \
                move.square not in self.mortgaged and not self.houses.get(move.square)
        if kind == REDEEM:
            return dealing and self.owner.get(move.square) == seat and \
                move.square in self.mortgaged and \
                self.money[seat] >= self.redeem_cost(move.square)
        if kind == BUILD:
            price = self.build_price(move.square, move.count)
            return dealing and price is not None and self.owner.get(move.square) == seat and \
                self.whole_group(seat, move.square) and move.square not in self.mortgaged and \
                self.money[seat] > price
        if kind == SELL:
            return dealing and self.owner.get(move.square) == seat and \
                self.sell_refund(move.square, move.count) is not None
        if kind == TRADE:
            owner = self.owner.get(move.square, -1)
            return not turn.auction and owner not in (-1, seat) and self.playing[owner] and \
                0 <= move.value <= self.money[seat] and move.square not in self.gone
        return False

    # Following the notices.

    def follow(self, notice, now, request=None, server_move=False):
        """Takes the notice of a move, and returns the differences of its state from the
        model's. `request` is the move request that the notice relays, if any; `server_move`
        tells a move that the server made itself, when that is known."""
        self.now = now
        if not self.started:
            self._start(notice)
            self._begin_turn(0, now)
        move = Move.read(notice["movedata"])
        # Without a request, the move may be the server's own: those that end a turn, a bid or
        # a deal, and any that it makes in the name of a seat whose turn it plays.
        own_name = move is not None and self.turn is not None and self.turn.driven and \
            move.sender == self.turn.seat
        if request is not None and getattr(request, "seat", None) is not None:
            # What the server made of a person's request may name another seat as its sender.
            self.people.add(request.seat)
        elif move is not None and 0 <= move.sender < self.seats and not move.is_time_out() and \
                (request is not None or not own_name and
                 move.kind not in (DONE, TURN_TIMEOUT, BID_QUIT, TRADE_DONE, FOLD)):
            self.people.add(move.sender)
        if request is not None and request.actor and move is not None and \
                0 <= move.seat < self.seats and not move.is_marker():
            self.ids.setdefault(move.seat, request.actor)
        turn = self.turn
        awaited = turn.announced
        echoed = awaited is not None and move is not None and move.sender != move.seat and \
            not move.is_marker() and self._echoes(move, awaited)
        # The server's own carrier of the next action, in the name of the seat on turn, while an
        # action awaits its echo: the server has made that action itself, for an echo that was
        # lost (a stall report) or that nobody is there to send (all who are back only watch).
        unechoed = awaited is not None and request is None and move is not None and \
            move.kind == TRADE_DONE and move.sender == move.seat == turn.seat and \
            not move.is_marker()
        heard, echoed = echoed, echoed or unechoed
        reconnect = notice.get("reconnect", 0)
        early = []
        for seat, status in enumerate(notice["gameplaying_status"]):
            if not status and self.playing[seat]:
                self._leave(seat, now)
        # A marker, a return or a reconnection changes who plays the turn; when the notice
        # also shows a change that the model did not make, the server has acted on its own
        # behalf, and the rest of the turn is out of the model's sight.
        aside = bool(reconnect) or move is not None and (move.is_marker() or
                                                         move.kind == REJOIN_DONE)
        if move is not None and move.is_marker():
            (self.away.add if move.total == MARKER_SUMS[0] else self.away.discard)(move.sender)
        if move is not None and move.kind == REJOIN_DONE and turn.offer and \
                turn.offer[3] == move.sender:
            turn.offer = None  # an app that has come back no longer shows the offer to answer
        restarts = server_move and move is not None and move.kind == DONE and \
            not move.is_time_out() and notice["nextturnindex"] == turn.seat
        if turn.opener_left is not None:
            # The others bid on without the opener, and the turn passes once the auction closes,
            # or once nobody has moved for long.
            if move is None and now - turn.opener_left < SILENT_TURN - TOLERANCE:
                early.append("the turn passed while its auction went on without its opener")
            if move is None or move.kind == FOLD:
                turn.opener_left = None
        if restarts:
            # The server begins the turn anew for an app that has come back to it.
            self._begin_turn(turn.seat, now)
        elif turn.doubt or aside:
            if move is not None and move.kind == REJOIN_DONE and not turn.doubt:
                turn.restarted = now  # the server may count the turn's time anew from here
        elif move is None:
            self._empty(now)
        elif echoed and awaited.kind in (SETPOSITION, BUY, RENT, TAX, MORTGAGE, REDEEM, BUILD,
                                         SELL, PRISON_PAY):
            # The server makes the action that it announced, whatever else the echo says.
            action = self._action_move(awaited)
            if awaited.kind == SETPOSITION and heard:
                action.square = move.square
            self._apply(action, now)
        else:
            self._apply(move, now)
        self._refresh_rent()
        found = early + ([] if self.turn.doubt else self.differences(notice))
        # Every relayed move tells every seat's money as the server has it after the move.
        told = "#".join(map(str, notice["score"]))
        if move is not None and move.money != told:
            found.append(f"the move tells money {move.money}, the server {told}")
        found += [f"seat {seat} plays on after its skipped turns" for seat in sorted(self.overdue)
                  if notice["gameplaying_status"][seat]]
        self.overdue, self.due_out = set(self.due_out), set()
        if aside and found:
            self.turn.doubt, found = True, []
        self._adopt(notice)
        self._check_over()
        # A seat whose turns have run out too often in a row leaves once the turn has passed.
        self.due_out |= {seat for seat in range(self.seats)
                         if self.playing[seat] and self.skips[seat] >= self._most_skips(seat)}
        if not self.over and notice["nextturnindex"] != self.turn.seat:
            self._begin_turn(notice["nextturnindex"], now)
        turn = self.turn
        action = Action.read(notice.get("virtualPlayerTurnData"))
        if turn.fresh:
            announced = action is not None and action.seat == turn.seat and \
                action.kind not in (TRADE, TRADE_ACCEPT, TRADE_DENY, BID, BID_QUIT)
            if announced and self.foreground[turn.seat] == -1 and turn.seat not in self.people:
                self.computers.add(turn.seat)
            turn.driven = self.driven(turn.seat) or announced
        else:
            turn.driven = turn.driven or self.driven(turn.seat)
        # An action is awaited until its echo, or until the notice of another announces the next.
        presence = move is None and reconnect == PRESENCE_CHANGED
        if action is not None or echoed or turn.fresh or move is None and not presence or \
                move is not None and move.kind in (DONE, TURN_TIMEOUT, FOLD) and \
                not move.is_marker():
            turn.announced = action
        turn.fresh = False
        if action is not None and not turn.doubt:
            self._announce(action, now)
        return found

    def _refresh_rent(self):
        """A rent is owed while the city's owner is another that collects it: a deal or a
        departure in the meantime may leave nothing owed."""
        turn = self.turn
        if turn and turn.due == "rent":
            square = self.tokens[turn.seat]
            turn.due = self.landing_of(square, turn.seat, turn.total)

    def depart(self, seat, now):
        """A seat has signed out or been signed out, which shows in no move notice of its own."""
        self.due_out.discard(seat)
        self.overdue.discard(seat)
        if self.playing[seat]:
            self._leave(seat, now)
            self._refresh_rent()
            self._check_over(now)
            auction = self.turn.auction
            if seat == self.turn.seat:
                self.turn.doubt = True  # the server passes the turn on its own notice
                if auction and not auction.decided():
                    self.turn.opener_left = now

    def _most_skips(self, seat):
        alone = all(self.is_computer(other) for other in range(self.seats)
                    if other != seat and self.playing[other])
        return SKIPS_ALONE if alone else SKIPS

    def _check_over(self, now=None):
        """The game is over once fewer than two seats or no person play."""
        if sum(self.playing) < 2 or not any(self.playing[seat] and not self.is_computer(seat)
                                            for seat in range(self.seats)):
            self.over = True
            if self.over_at is None:
                self.over_at = self.now if now is None else now

    def _announce(self, action, now):
        """An action that leaves the next word to a person needs no echo: it counts at once."""
        turn = self.turn
        kind = action.kind
        if kind == TRADE:
            turn.offer = (action.seat, action.square, action.amount,
                          self.owner.get(action.square, -1))
            turn.announced = None
        elif kind == TRADE_DENY:
            turn.offer = None
            turn.announced = None
        elif kind == TRADE_ACCEPT and action.count != -2:
            # A computer owner's acceptance counts as it is announced; the next notice shows it.
            owner = self.owner.get(action.square, -1)
            if 0 <= owner != action.seat:
                self.money[action.seat] -= action.amount
                self.money[owner] += action.amount
                self.owner[action.square] = action.seat
            turn.offer = None
            turn.announced = None
        elif kind == AUCTION or kind in (BID, BID_QUIT) and turn.auction:
            # The server makes a computer's bid as it announces it. The relay echoes it when the
            # next bidder is one that the server plays too; should the echo be lost, the bid
            # stands all the same.
            if kind == AUCTION:
                self._open_auction(action.seat, action.square, action.amount, now)
                self._computer_opens(turn.auction, action)
            else:
                self._bid_action(turn.auction, action)
            # Once the bid decides the auction, the relay's word that closes it is awaited.
            if not turn.auction.decided() and not self.driven(turn.auction.bidder):
                turn.announced = None

    def _computer_opens(self, auction, action):
        """A computer opener's entry is its opening bid, 1 if it cannot pay that, and the least
        next bid is one more; the bid turn passes on."""
        opening = action.amount if self.money[action.seat] >= action.amount else 1
        auction.bids[action.seat] = opening
        auction.minimum = opening + 1
        auction.position = 0
        auction.advance()

    def _bid_action(self, auction, action):
        bidder = auction.order[action.index] if 0 <= action.index < len(auction.order) else -1
        if action.kind == BID_QUIT or action.kind == BID and action.amount > self.money[bidder]:
            auction.out.add(bidder)
        elif bidder >= 0:
            auction.bids[bidder] = action.amount
            auction.minimum = action.amount + RAISE
        auction.position = action.index
        auction.advance()
        auction.began = self.now

    def _leave(self, seat, now):
        self.playing[seat] = 0
        self.left_at.setdefault(seat, now)
        if self.turn:
            self.turn.seat_left = True
        for city, owner in list(self.owner.items()):
            if owner == seat:
                del self.owner[city]
                self.mortgaged.discard(city)
                self.houses.pop(city, None)
                self.gone.add(city)
        turn = self.turn
        if turn and turn.auction:
            auction = turn.auction
            auction.out.add(seat)
            if auction.bidder == seat:
                auction.advance()  # the bid passes to the next seat still in, whose time begins
                auction.began = now
        if turn and turn.offer and seat in (turn.offer[0], turn.offer[3]):
            turn.offer = None

    def kept_silent_seat(self, seat, since, until):
        """What is wrong when a seat whose app said nothing from `since` to `until` still played
        after the server should have signed it out, or None. Alone among computers, or hidden,
        an app is given far longer."""
        deadline = since + SILENCE + ROUND
        if not self.started or until < deadline or self.left_at.get(seat, deadline) < deadline \
                or self.over_at is not None and self.over_at <= deadline:
            return None
        others = [person for person in range(self.seats) if person != seat and
                  not self.is_computer(person) and self.left_at.get(person, deadline) >= deadline]
        if not others or self.persons < 2:
            return None
        return f"seat {seat}, silent from {since:.0f} s to {until:.0f} s, still played at " \
               f"{deadline:.0f} s"

    def _empty(self, now):
        """The server's empty move that ends a turn: the landing pays what it owes."""
        if self.turn.auction:
            self._sell_to_highest(now)
        self._settle(self.turn.seat)
        self._pass_turn(now)

    def _settle(self, seat):
        """A turn that runs out pays what its landing owes, its card's walk included."""
        turn = self.turn
        if not self.playing[seat]:
            return
        for _ in range(3):
            square = self.tokens[seat]
            if turn.walk_to is not None:
                target, turn.walk_to = turn.walk_to, None
                self.walk(seat, target)
                turn.due = self.landing_of(target, seat, turn.total)
                continue
            if turn.due == "rent":
                rent = self.rent(square, seat)
                self.money[seat] -= rent
                self.money[self.owner[square]] += rent
                turn.due = None
            elif turn.due in ("tax", "card"):
                self.apply_landing(seat, square, turn.total)
            else:
                break

    def _apply(self, move, now):
        turn = self.turn
        kind = move.kind
        if kind not in TYPES:
            return
        if kind in (DONE, TURN_TIMEOUT):
            return self._apply_end(move, now)
        seat = move.seat
        action = turn.announced
        if action is not None and kind == BID and action.kind in (AUCTION, BID, BID_QUIT):
            return  # the echo of a bid that the server made as it announced it
        if action is not None and kind in (TRADE_DONE, VIRTUAL_TRADE) and \
                action.kind in (TRADE_ACCEPT, VIRTUAL_TRADE):
            owner = self.owner.get(action.square, -1)
            if 0 <= owner != action.seat:
                self.money[action.seat] -= action.amount
                self.money[owner] += action.amount
                self.owner[action.square] = action.seat
            turn.offer = None
            return
        if kind == SETPOSITION:
            # The server steers the card's walk of a seat that it plays like a roll.
            token = self.tokens[seat]
            steered = turn.walk_to is not None and turn.driven and turn.walk_to in self.gone and \
                move.square == (token + self.steered(token)) % SQUARES
            if turn.walk_to is not None and (move.square == turn.walk_to or steered):
                turn.walk_to = None
                self.walk(seat, move.square)
                turn.due = self.landing_of(move.square, seat, turn.total)
                return
            freed = self.in_prison()
            self.walk(seat, move.square)
            turn.rolled = True
            turn.freed = freed
            turn.held = False if freed else turn.held
            turn.total = move.total
            turn.due = self.landing_of(move.square, seat, move.total)
            return
        if kind == PRISON_ROLL:
            if move.total == 6:
                # The 6 settles the stay, until the token walks out by it.
                turn.rolled_six = True
                self.settled[seat] = 1
                return
            self.skips[seat] = 0
            return self._pass_turn(now)
        if kind == PRISON_PAY:
            return self._pay_prison_fee(seat)
        square = move.square
        if kind == BUY:
            self.money[seat] -= self.price(square)
            self.owner[square] = seat
            turn.due = None
        elif kind == RENT:
            rent = self.rent(square, seat)
            self.money[seat] -= rent
            if rent:
                self.money[self.owner[square]] += rent
            turn.due = None
        elif kind in (TAX, GO_TO):
            self.apply_landing(seat, square, turn.total if turn.due == "card" else move.total)
        elif kind == AUCTION:
            self._open_auction(seat, square, move.bid_index, now)
        elif kind in (BID, BID_QUIT):
            self._apply_bid(move, now)
        elif kind == FOLD and turn.auction:
            self._sell_to_highest(now)  # whatever the fold says
        elif kind == MORTGAGE:
            self.money[seat] += self.mortgage_value(square)
            self.mortgaged.add(square)
        elif kind == REDEEM:
            self.money[seat] -= self.redeem_cost(square)
            self.mortgaged.discard(square)
        elif kind == BUILD:
            price = self.build_price(square, move.count)
            if price is not None:
                self.money[seat] -= price
                have = self.houses.get(square, 0)
                self.houses[square] = 4 if move.count == 4 else have + move.count
        elif kind == SELL:
            refund = self.sell_refund(square, move.count)
            if refund is not None:
                self.money[seat] += refund
                left = self.houses.get(square, 0) - move.count
                if left > 0:
                    self.houses[square] = left
                else:
                    self.houses.pop(square, None)
        elif kind in (TRADE, VIRTUAL_TRADE):
            owner = self.owner.get(square, -1)
            turn.offer = (seat, square, move.value, owner)
        elif kind in (TRADE_ACCEPT, TRADE_DONE):
            offer = turn.offer
            buyer, amount = (offer[0], offer[2]) if offer else (seat, move.value)
            owner = self.owner.get(square, -1)
            if self.driven(buyer) and kind == TRADE_ACCEPT:
                # Answered: the buyer pays on the echo of the server's acceptance.
                turn.offer = None
                return
            if 0 <= owner != buyer:
                self.money[buyer] -= amount
                self.money[owner] += amount
                self.owner[square] = buyer
            turn.offer = None
        elif kind == TRADE_DENY:
            turn.offer = None

    def _action_move(self, action):
        return Move(0, action.die1, action.die2, action.seat, action.square, action.kind,
                    action.seat, 0, action.amount, action.total, action.index, action.count,
                    action.square, "", -1)

    def _open_auction(self, seat, square, first, now):
        # Positions count every seat from the opener's on; those that have left are out.
        order = [(seat + step) % self.seats for step in range(self.seats)]
        out = {other for other in order if not self.playing[other]}
        self.turn.auction = Auction(seat, square, order, first if first > 0 else 1, out=out,
                                    began=now)
        self.turn.auction_began = now
        self.turn.due = None

    def _apply_end(self, move, now):
        turn = self.turn
        if move.kind == TURN_TIMEOUT or move.is_time_out():
            if turn.auction:
                return self._time_out_bid(move, now)
            seat = turn.seat
            # The server has made an announced deal as it announced it; an announced walk it
            # makes as the turn passes, unless the seat leaves first.
            action, walk = turn.announced if turn.driven else None, None
            if action is not None and action.kind in (BUY, RENT, TAX, GO_TO, MORTGAGE, REDEEM,
                                                      BUILD, SELL, PRISON_PAY):
                turn.announced = None
                self._apply(self._action_move(action), now)
            elif action is not None and action.kind == SETPOSITION:
                turn.announced, walk = None, action
            self._settle(seat)
            if not turn.driven:
                self.skips[seat] += 1
            # A seat left in debt by a turn that runs out is signed out.
            if self.money[seat] < 0:
                self._leave(seat, now)
                self._check_over()
            if walk is not None and self.playing[seat]:
                self._apply(self._action_move(walk), now)
                self._settle(seat)
            elif walk is not None:
                self.walk(seat, walk.square)
            if move.kind == TURN_TIMEOUT:
                return  # the server's own move that ends the turn follows
            return self._pass_turn(now)
        action = turn.announced if turn.driven else None
        if action is not None and action.kind in (AUCTION, BID, BID_QUIT) and turn.auction:
            # A DONE in place of the echo of a bid: a turn that passes sells the city to the
            # highest bid that its bidder can pay.
            turn.announced = None
            self._sell_to_highest(now)
        if turn.auction:
            turn.doubt = True
            return
        if not turn.driven:
            self.skips[turn.seat] = 0  # a turn that its own app ends has skipped nothing
        if turn.driven:
            # A DONE in place of an echo: the server makes the announced action itself, and the
            # turn pays what its landing owes.
            action = turn.announced
            if action is not None and action.kind in (SETPOSITION, BUY, RENT, TAX, GO_TO,
                                                      MORTGAGE, REDEEM, BUILD, SELL,
                                                      PRISON_PAY):
                turn.announced = None
                self._apply(self._action_move(action), now)
            elif action is not None and action.kind != DONE:
                turn.doubt = True
            self._settle(turn.seat)
        self._pass_turn(now)

    def _end_auction(self, now):
        """The turn's countdown stood still while the auction was open."""
        turn = self.turn
        if turn.auction:
            turn.paused += now - turn.auction_began
            turn.auction = None

    def _time_out_bid(self, move, now):
        auction = self.turn.auction
        if auction.bids.get(auction.opener, 0) <= 0:
            # Unsold, and the turn ends with it.
            self._end_auction(now)
            if move.kind == DONE:
                self._pass_turn(now)
            return
        # The bidder drops out; the server's BID_QUIT follows.

    def _apply_bid(self, move, now):
        auction = self.turn.auction
        if auction is None:
            return
        if not 0 <= move.bid_index < len(auction.order):
            return
        bidder = auction.order[move.bid_index]
        if move.kind == BID and move.die1 != BID_TIME_OUT_DIE:
            if move.value > self.money[bidder]:
                auction.out.add(bidder)
            else:
                auction.bids[bidder] = move.value
                auction.minimum = move.value + RAISE
        else:
            auction.out.add(bidder)
        auction.position = move.bid_index
        auction.advance()
        auction.began = now

    def _sell_to_highest(self, now):
        """An auction that closes or is still open as its turn passes: the highest bid buys, if
        its bidder has the money; a bidder that has left takes the city out of the game with it."""
        auction = self.turn.auction
        winner, price = auction.highest()
        if winner >= 0 and 0 <= price <= self.money[winner] and \
                auction.square not in self.owner and auction.square not in self.gone:
            self.money[winner] -= price
            if self.playing[winner]:
                self.owner[auction.square] = winner
            else:
                self.gone.add(auction.square)
        self._end_auction(now)


def _number(text):
    """The number that a field starts with, as the wire reads it, or 0."""
    digits = text.lstrip("+-")
    end = len(digits) - len(digits.lstrip("0123456789"))
    value = min(int(digits[:end] or 0), 2**31 - 1)
    return -value if text.startswith("-") else value


def _cities_text(owner, mortgaged, houses):
    return ", ".join(f"{city}:{seat}{'m' if city in mortgaged else ''}"
                     f"{'+' + str(houses[city]) if houses.get(city) else ''}"
                     for city, seat in sorted(owner.items()))


@dataclasses.dataclass
class Disagreement:
    seed: int
    #: "accepted, the model refuses", "refused, the model allows", "refused otherwise" (the
    #: other kind of refusal), or "state".
    kind: str
    moment: str
    text: str
    detail: str


@dataclasses.dataclass
class Judgement:
    """What the model made of one game."""
    seed: int
    disagreements: list
    judged: int
    eithers: int
    #: The cheater's moves by (type, moment), and the honest moves that the server refused:
    #: those that the model allowed, and those that a legal move of the cheater had made late.
    table: collections.Counter
    honest_refused: int
    honest_refused_late: int


def _last_known(serials, serial):
    """The last of the recorded notices up to `serial`: a line may come after a notice that
    reached none of the lines recorded."""
    known = bisect.bisect_right(serials, serial) if serial is not None else 0
    return serials[known - 1] if known else None


def audit(requests, notices, board, seed, times=None, departures=(), silences=()):
    """Judges every request of a game in the server's order, and compares every notice's state.

    `requests` are support.switchboard.Request, `notices` the switchboard's move notices,
    `times` the server's clock at each notice, by serial, `departures` the switchboard's
    sign-outs, and `silences` the spells (seat, from, to) in which an app in the foreground said
    nothing at all, its process stopped."""
    model = Model(board)
    by_notice, refused_after = {}, {}
    serials = sorted(notice["serial"] for notice in notices)
    for request in requests:
        if request.result == 0 and request.own is not None:
            by_notice.setdefault(request.own, []).append(request)
        else:
            # A line may come after a notice that reached none of the lines recorded.
            refused_after.setdefault(_last_known(serials, request.after), []).append(request)
    found, table = [], collections.Counter()
    counts = collections.Counter()

    def note(kind, moment, text, detail):
        found.append(Disagreement(seed, kind, moment, text, detail))

    def judge(request):
        move = Move.read(request.text)
        leaver = signed_out(request.text)
        ready = model.started and request.seat is not None
        moment = model.moment(request.seat) if ready else "before the roll"
        if leaver is not None:
            verdict = model.judge_sign_out(request.seat, leaver) if ready else EITHER
        else:
            verdict = model.judge(request.seat, request.text, request.actor, request.time) \
                if ready else EITHER
        counts["judged"] += 1
        if request.cheat is not None or request.cheaters_app and move and move.is_marker():
            row = SIGN_OUT if leaver is not None else move.row() if move else "unreadable"
            table[(row, moment)] += 1
        accepted = request.result == 0
        if not accepted and request.cheat is None:
            counts["honest refused" if verdict is RELAYED else "honest refused late"] += 1
        if verdict is EITHER:
            return
        if accepted and verdict is not RELAYED:
            note("accepted, the model refuses", moment, request.text, verdict.value)
        elif not accepted and verdict is RELAYED:
            note("refused, the model allows", moment, request.text, request.msg or "")
        elif not accepted and request.msg in (STALE_TEXT, REFUSED_TEXT) and \
                request.msg != (STALE_TEXT if verdict is STALE else REFUSED_TEXT):
            note("refused otherwise", moment, request.text,
                 f"{request.msg!r}, the model: {verdict.value}")

    leaving = {}
    for seat, serial, order, time in departures:
        leaving.setdefault(_last_known(serials, serial), []).append((order, seat, time))

    def judge_after(serial):
        # A departure that a line hears of just before an answer to it came first, unless the
        # move was taken: then the move took the seat out.
        events = [(request.order, 0 if request.result == 0 else 2, request)
                  for request in refused_after.get(serial, [])]
        events += [(order, 1, (seat, time)) for order, seat, time in leaving.get(serial, [])]
        for _, kind, event in sorted(events, key=lambda event: event[:2]):
            if kind != 1:
                judge(event)
            elif model.started:
                model.depart(*event)

    judge_after(None)
    for notice in sorted(notices, key=lambda notice: notice["serial"]):
        own = by_notice.get(notice["serial"], [])
        for request in own:
            judge(request)
        time = (times or {}).get(notice["serial"], own[0].time if own else model.now)
        moment = model.moment(model.turn.seat) if model.turn else "before the roll"
        for line in model.follow(notice, time, own[0] if own else None, server_move=not own):
            note("state", moment, notice["movedata"], line)
        judge_after(notice["serial"])
    for seat, since, until in silences:
        if problem := model.kept_silent_seat(seat, since, until):
            note("state", "stopped", "", problem)
    return Judgement(seed, found, counts["judged"], model.eithers, table,
                     counts["honest refused"], counts["honest refused late"])
