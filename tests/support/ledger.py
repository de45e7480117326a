"""An account of the money in online games, kept from the server's move notices alone.

It explains each notice's change of money from the move's own fields and the board's prices in
assets/boards/squares.txt, and asks nothing of the game's own code: a transfer between seats
leaves the total as it was and the payer loses what the receiver gains, a payment to or from the
bank moves only the acting seat's money, and all money plus the bank's takings less its payouts
stays what the seats started with. A rent is worked out here, from the square's price and kind
and the buildings and mortgage of the notice before, whatever the move says it is.

A seat that the server plays has its action announced as turn data and echoed by an app. Where
the echo carries the seat's money after the move in place of the sum, the account checks who
pays whom and in which direction, and the sum wherever the board's prices fix it.
"""

import pathlib

#: What each seat starts with, and what passing Start pays.
START_MONEY = 50000
START_BONUS = 500
_SQUARES = pathlib.Path(__file__).resolve().parents[2] / "assets" / "boards" / "squares.txt"
# Move types, as in support.online.Kind.
(DONE, SETPOSITION, BUY, RENT, TRADE, MORTGAGE, REDEEM, BUILD, SELL, TAX, TRADE_ACCEPT,
 TRADE_DENY, AUCTION, BID, FOLD, PRISON_PAY) = range(16)
TRADE_DONE, VIRTUAL_TRADE, TURN_TIMEOUT = 19, 23, 24
_MARKER_SUMS = (20, 21)
_NO_TURN_DATA = "NO DATA"


def _read_squares():
    """The kind of each square, and for each board the price of each square."""
    rows = [line.split() for line in _SQUARES.read_text().splitlines()
            if line.strip() and not line.startswith(("#", "square"))]
    return ([row[1] for row in rows],
            [[int(row[3 + board]) for row in rows] for board in range(len(rows[0]) - 3)])


KINDS, PRICES = _read_squares()
#: A city's rent in hundredths of its price: bare, with one to three houses, with a hotel. A whole
#: colour set earns no more than its cities one by one.
_RENT_PERCENT = (20, 33, 50, 70, 200)
#: A utility's rent while its owner also holds its partner, which need not be paired back.
_PAIRED_RENT = {"railways": ("roadways", 3500), "roadways": ("railways", 3500),
                "power": ("waterways", 4000), "waterways": ("power", 4000),
                "airways": ("power", 4000)}
# The availability of a city in a notice's records.
_OWNED = 1


#: What stopping on a square that nobody owns pays the seat; a card's square by the total of
#: the roll that got there: money, or the square that it sends the token to.
SQUARE_PAYS = {"start": 500, "income_tax": -500, "wealth_tax": -500, "club": -1000,
                "rest_house": 1000}
CARDS = {
    "chance": (-4000, 1500, -3500, 1000, -3800, 2000, -3300, ("go", 1), ("go", 9), 6000,
               ("go", 27)),
    "community_chest": (("gift", 500), ("go", 9), 2500, -4000, 2000, -3500, ("go", 27), -4500,
                        1500, -2500, 3000),
}


class Unexplained(Exception):
    pass


class _Move:
    def __init__(self, text):
        fields = text.split("|")
        self.die1, self.die2, self.seat, self.square, self.kind, self.sender = map(int, fields[1:7])
        debit, _, value = fields[7].rpartition("#")
        self.debit, self.value, self.dice_sum = debit == "1", int(value), int(fields[8])


class _Game:
    def __init__(self, seats):
        self.money = [START_MONEY] * seats
        self.tokens = [0] * seats
        self.owners = {}
        #: The availability and the buildings of each city, as the last notice had them.
        self.holdings = {}
        self.announced = None
        #: The computer's announced action that no notice has paid yet, as a move.
        self.pending = None
        #: The kinds, seats and squares of the actions that the server has paid without waiting
        #: for their echoes, which may still come as receipts.
        self.receipts_due = []
        #: The last bid and its bidder while people bid in an auction that no FOLD has closed.
        self.auction = None
        #: A computer's answer to an offer, which the game's next notice has paid.
        self.answer = None
        self.takings = self.payouts = 0
        #: Each seat's last roll, by whose total a card is picked, and whose turn it is.
        self.totals = [0] * seats
        self.turn = 0

    def follow(self, notice):
        if len(notice["movedata"].split("|")) >= 14:
            move = _Move(notice["movedata"])
            if move.kind == SETPOSITION and move.die1 > 0 and 0 <= move.seat < len(self.totals):
                self.totals[move.seat] = move.dice_sum
        self.turn = notice.get("nextturnindex", self.turn)
        self.tokens = [new if new >= 0 else old
                       for old, new in zip(self.tokens, notice["tokenposition"])]
        for record in notice["bgplayercityinfo"].split("@"):
            if record:
                owner, city, availability, count = map(int, record.split(",")[:4])
                self.owners[city] = owner
                self.holdings[city] = (availability, count)
        self.money = list(notice["score"])
        fields = notice["movedata"].split("|")
        kind = int(fields[5]) if len(fields) >= 14 else None
        if kind in (AUCTION, BID, FOLD, DONE):
            self.auction = (_Move(notice["movedata"]).value, int(fields[6])) if kind == BID else None
        data = notice["virtualPlayerTurnData"]
        fields = data.split("|") if data and data != _NO_TURN_DATA else []
        self.announced = (int(fields[5]), int(fields[3])) if len(fields) > 7 else None
        if self.announced:
            # Until its echo, or until the server stops waiting for one and pays it itself.
            self.pending = "|".join(fields[:11] + ["-1"] * 3)
        if self.announced and self.announced[0] in (TRADE_ACCEPT, VIRTUAL_TRADE):
            # A trade that the server makes for a computer player, or accepts for one, is paid by
            # the time of the game's next notice: on the echo, or where an answer has none.
            buyer, seller = self.announced[1], self.owners.get(int(fields[4]), -1)
            amount = int(fields[7].partition("#")[2])
            self.answer = _transfer(len(self.money), buyer, seller, amount) \
                if 0 <= seller < len(self.money) and seller != buyer else "unknown"


def _one_seat(seats, seat, amount):
    change = [0] * seats
    change[seat] = amount
    return change


def _transfer(seats, payer, receiver, amount):
    change = [0] * seats
    change[payer] -= amount
    change[receiver] += amount
    return change


def _mortgage_value(price):
    return price // 2


def rent_owed(game, board, square):
    """What a visitor to the square owes its owner, by the board's table and the square as the
    last notice had it: nothing while it is mortgaged or free."""
    availability, count = game.holdings.get(square, (0, 0))
    owner = game.owners.get(square, -1)
    if availability != _OWNED or owner < 0:
        return 0
    if KINDS[square] in _PAIRED_RENT:
        partner, paired = _PAIRED_RENT[KINDS[square]]
        if game.owners.get(KINDS.index(partner), -1) == owner:
            return paired
    return PRICES[board][square] * _RENT_PERCENT[count] // 100


def explain(game, notice, board, by_server=False):
    """What the notice's move must do to each seat's money, or Unexplained. `by_server` when the
    server has made the move itself, without a notice of its own."""
    seats, seen = len(game.money), [a - b for a, b in zip(notice["score"], game.money)]
    nothing = [0] * seats
    if len(notice["movedata"].split("|")) < 14:
        # The server's empty move that ends a turn, or the state that it sends a returning app.
        settles = notice["reconnect"] == 0
        return _settled(game, notice, board, game.turn, seen, settles) if seen != nothing else nothing
    move = _Move(notice["movedata"])
    marker = move.die1 == move.die2 == 0 and move.dice_sum in _MARKER_SUMS
    if notice["reconnect"] != 0 or marker or move.kind < 0:
        return nothing
    seat, kind, value = move.seat, move.kind, move.value
    if not 0 <= seat < seats:
        raise Unexplained(f"seat {seat} in a game of {seats}")
    echo = game.announced == (kind, seat)
    # A receipt for what the server has already paid changes nothing; a person back from a
    # stand-in may make a move of the same kind that does.
    receipt = seen == nothing
    if receipt and echo and game.pending is None:
        return nothing
    if receipt and (kind, seat, move.square) in game.receipts_due:
        game.receipts_due.remove((kind, seat, move.square))
        return nothing
    price = PRICES[board][move.square] if 0 <= move.square < len(PRICES[board]) else 0
    # Whatever one seat's money shows, for an echo's bank payment whose sum the board does not fix.
    shown = seen[seat]
    if kind == SETPOSITION:
        passed_start = 0 < move.square < game.tokens[seat]
        return _one_seat(seats, seat, START_BONUS if passed_start else 0)
    if kind == BUY:
        return _one_seat(seats, seat, -price)
    if kind == MORTGAGE:
        return _one_seat(seats, seat, _mortgage_value(price))
    if kind == REDEEM:
        # The mortgage and a tenth of it as interest.
        return _one_seat(seats, seat, -(_mortgage_value(price) + _mortgage_value(price) // 10))
    if kind in (BUILD, PRISON_PAY, SELL):
        if echo:
            if (shown > 0) != (kind == SELL) or shown == 0:
                raise Unexplained(f"the acting seat's money changed by {shown}")
            return _one_seat(seats, seat, shown)
        return _one_seat(seats, seat, value if kind == SELL else -value)
    if kind == RENT:
        owner = game.owners.get(move.square, -1)
        amount = -shown if echo else value
        if not 0 <= owner < seats or owner == seat or amount <= 0:
            raise Unexplained(f"rent of {amount} for square {move.square}, whose owner is {owner}")
        _require_rent(game, board, move.square, amount)
        return _transfer(seats, seat, owner, amount)
    if kind == TAX:
        return _card_or_tax(notice, seat, move, echo, seen)
    if kind == TRADE_ACCEPT:
        if notice["virtualPlayerTurnData"].split("|")[5:6] == [str(TRADE_ACCEPT)]:
            return nothing  # its buyer is a computer player, which pays on the echo
        return _transfer(seats, seat, move.sender, value)
    if kind == FOLD and value >= 0:
        if not 0 <= value < seats:
            raise Unexplained(f"an auction won by seat {value}")
        return _one_seat(seats, value, -move.die1)
    if kind in (AUCTION, BID) and by_server:
        # The server closed the auction: its winner paid the bank the last bid, or at least the
        # opening price.
        payers = [other for other in range(seats) if seen[other]]
        paid = -seen[payers[0]] if len(payers) == 1 else 0
        if paid == value > 0 or kind == AUCTION and paid >= value > 0:
            return list(seen)
        raise Unexplained(f"an auction at {value}, closed by the server")
    if kind in (DONE, TURN_TIMEOUT) and seen != nothing:
        return _settled(game, notice, board, seat, seen)
    return nothing


def _settled(game, notice, board, seat, seen, settles=True):
    """A turn that ends before its landing is settled pays what the landing owes: the rent to the
    owner of the square, or what the square or its card pays, the card's walk and where it ends
    included. The card is the one for the seat's last roll. Unless it `settles`, the notice shows
    only the roll that the server has made in place of its echo."""
    seats = len(seen)
    if not 0 <= seat < seats:
        raise Unexplained(f"a turn's end for seat {seat}")
    square, end = game.tokens[seat], notice["tokenposition"][seat]
    if end < 0:
        end = square
    change = _one_seat(seats, seat, 0)
    total = game.totals[seat]
    # The server makes a roll that it announced and nobody echoed before it settles the landing.
    pending = _Move(game.pending) if game.pending else None
    if pending and (pending.kind, pending.seat, pending.square) == (SETPOSITION, seat, end) \
            and end != square:
        change[seat] += START_BONUS if end < square else 0
        square, total, game.pending = end, pending.dice_sum, None
        game.totals[seat] = total
    # A seat that leaves the game owes nothing more; its walk is made all the same.
    if not settles or not notice["gameplaying_status"][seat]:
        if square != end:
            raise Unexplained(f"a notice that walks seat {seat} to {end}, not {square}")
        return change
    kind = KINDS[square]
    if kind in CARDS and 2 <= total <= 12:
        card = CARDS[kind][total - 2]
        if isinstance(card, int):
            change[seat] += card
        elif card[0] == "gift":
            for other in range(seats):
                if other != seat and notice["gameplaying_status"][other] and \
                        game.money[other] > card[1]:
                    change[other] -= card[1]
                    change[seat] += card[1]
        else:
            change[seat] += START_BONUS if card[1] < square else 0
            square = card[1]
            kind = KINDS[square]
    if square != end:
        raise Unexplained(f"a turn's end that walks seat {seat} to {end}, not {square}")
    change[seat] += SQUARE_PAYS.get(kind, 0)
    owner = game.owners.get(square, -1)
    rent = rent_owed(game, board, square) if 0 <= owner < seats and owner != seat else 0
    change[seat] -= rent
    if rent:
        change[owner] += rent
    if change != seen:
        raise Unexplained(f"a turn's end that settles square {game.tokens[seat]} with {change}")
    return change


def _require_rent(game, board, square, amount):
    owed = rent_owed(game, board, square)
    if amount != owed:
        raise Unexplained(f"rent of {amount} for square {square}, which earns {owed}")


def _card_or_tax(notice, seat, move, echo, seen):
    """A tax or a card: the bank pays or charges the seat, or the seat collects the sum from, or
    pays it to, other seats still in the game in equal shares. An echo carries the seat's money
    after the move in place of the sum."""
    seats = len(seen)
    debit, value = move.debit, move.value
    if echo or (not debit and value == notice["score"][seat]):
        debit, value = seen[seat] < 0, abs(seen[seat])
    bank = _one_seat(seats, seat, -value if debit else value)
    if seen == bank:
        return bank
    # Who pays a share of a card's collection: every other seat still in the game that holds
    # more than the share.
    before = [after - change for after, change in zip(notice["score"], seen)]
    playing = [other for other, status in enumerate(notice["gameplaying_status"])
               if status and other != seat]
    shares = {-change for other, change in enumerate(seen) if other != seat and change}
    if len(shares) == 1 and sum(seen) == 0:
        share = shares.pop()
        if debit:
            payers_ok = all(seen[other] in (0, -share) for other in playing) and share < 0
        else:
            payers_ok = share > 0 and all(
                seen[other] == -share if before[other] > share else seen[other] == 0
                for other in playing)
        if payers_ok and seen[seat] == (-value if debit else value):
            return list(seen)
    raise Unexplained(f"neither a charge, a payment nor a gift of {value}")


def _kind_and_seat(text):
    fields = text.split("|")
    return (int(fields[5]), int(fields[3])) if len(fields) > 5 else None


def _paid_by_server(game, notice, board, own):
    """The change, if the notice also holds the computer's pending action, which the server
    applies itself once it stops waiting for the echo; None otherwise."""
    action = dict(notice, movedata=game.pending, reconnect=0)
    announced, game.announced = game.announced, _kind_and_seat(game.pending)
    try:
        change = explain(game, action, board, by_server=True)
    except Unexplained:
        return None
    finally:
        game.announced = announced
    seen = [after - before for after, before in zip(notice["score"], game.money)]
    for together in (change, [a + b for a, b in zip(change, own or [0] * len(change))]):
        if together == seen:
            paid = _Move(game.pending)
            game.receipts_due.append((paid.kind, paid.seat, paid.square))
            game.pending = None
            return together
    return None


def audit_money(moves, board):
    """The problems of every game in `moves`, the switchboard's notices in order, each naming the
    move whose money the account cannot explain."""
    games, problems = {}, []
    # Each app's line hands on the notices in the order of the server's serial numbers, but the
    # lines are read in turn, so a notice may reach `moves` after a later one. A game has far
    # fewer notices than the numbers' cycle of a million.
    for notice in sorted(moves, key=lambda notice: notice["serial"]):
        seats = len(notice["score"])
        game = games.setdefault(notice["id"], _Game(seats))
        seen = [after - before for after, before in zip(notice["score"], game.money)]
        answer, game.answer = game.answer, None
        before = game.money
        try:
            if answer == "unknown":
                raise Unexplained("an accepted offer for a city that its buyer owns, or nobody")
            if answer:  # paid before the notice's own move
                game.money = [money + paid for money, paid in zip(before, answer)]
            change = explain(game, notice, board)
            if answer:
                change = [own + paid for own, paid in zip(change, answer)]
            why = None
        except Unexplained as error:
            change, why = None, error
        if change != seen and game.pending:
            change = _paid_by_server(game, notice, board, change) or change
        if change != seen and game.auction:
            # The server closed the auction without a FOLD: its last bidder paid the last bid.
            bid, bidder = game.auction
            closed = [own - paid for own, paid in
                      zip(change or [0] * seats, _one_seat(seats, bidder, bid))]
            if closed == seen:
                change, game.auction = closed, None
        elif change == seen and game.announced == _kind_and_seat(notice["movedata"]):
            game.pending = None
        if change is None:
            problems.append(f"{notice['movedata']}: {why}; the money changed by {seen}")
        elif seen != change:
            problems.append(f"{notice['movedata']}: the money changed by {seen}, the move "
                            f"explains {change}")
        game.money = before
        # The bank's account follows what the moves explain; one that it cannot is booked as seen.
        booked = change if change is not None else seen
        game.payouts += max(0, sum(booked))
        game.takings += max(0, -sum(booked))
        game.follow(notice)
        total = sum(game.money) + game.takings - game.payouts
        if total != START_MONEY * seats:
            problems.append(f"{notice['movedata']}: all money plus the bank's takings less its "
                            f"payouts is {total}, not {START_MONEY * seats}")
            game.takings -= total - START_MONEY * seats  # so that later moves are judged alone
    return problems
