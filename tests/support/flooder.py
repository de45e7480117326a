"""A member who floods: beside the cheating member (support.cheater), which sends moves, it sends
every other request of the game port, and moves of every relayed kind, all well formed, in bursts
of random size at random moments.

It speaks on connections of its own: as a member of a room, which may be the room's relay, as a
seat that has left the game and stays on the line, and as a stranger to the room. Each burst holds
every request code and every relayed kind at least once, in random order, and random extras; the
harness says the state of the room, and `table` counts what was sent by row and state.
"""

import collections
import json
import random
import socket

from server.player import (CHAT, COMPUTER, CREATE, HEALTH, JOIN, LIVE, LOGIN, MOVE, SCORE, SEARCH,
                           SIGN_OUT, START, SUBSCRIBE, Closed, Player)

STALL = 31
STATES = ("waiting", "started", "in a turn", "in an auction", "over")
ROLES = ("member", "relay", "left", "stranger")
#: The relayed kinds of move, by the types that make them.
MOVE_KINDS = {
    "move: marker": (), "move: rejoined": (25,), "move: offer": (4, 23),
    "move: answer": (10, 11), "move: bid": (13, 14, 22),
    "move: turn": (0, 1, 2, 3, 5, 6, 7, 8, 9, 12, 15, 16, 17, 18, 19, 24),
}
CODES = {"login": LOGIN, "join": JOIN, "chat": CHAT, "search": SEARCH, "seat": SUBSCRIBE,
         "create": CREATE, "start": START, "list": LIVE, "ping": HEALTH, "sign out": SIGN_OUT,
         "score": SCORE, "stall": STALL, "computer": COMPUTER}
ROWS = tuple(CODES) + tuple(MOVE_KINDS)
#: Requests whose answer comes back to the sender with their own code, in order.
ANSWERED = {CHAT, SEARCH, START, LIVE, HEALTH, SIGN_OUT, SCORE, STALL, COMPUTER, MOVE}


class Flooder:
    """Connections that flood one room. `member` takes a seat with the honest players; `strangers`
    are logged in and never in the room. `accepted` holds (row, state, role, request, result) of
    every request that the server answered with success."""

    def __init__(self, server, seed, names=("Flo", "Sly")):
        self.server = server
        self.random = random.Random(seed)
        self.member = Player(server, names[0])
        self.stranger = Player(server, names[1])
        for player in (self.member, self.stranger):
            player.log_in()
        self.table = collections.Counter()
        self.roles = collections.Counter()
        self.accepted = []
        self.refused = []
        #: Every move text sent, the game's start, and whether the member's seat has left.
        self.moves_sent = set()
        self.started = self.has_left = False
        #: The latest state of the room from the notices that the member has read.
        self.seats = 0
        self.others = []
        self.money = []
        self.positions = []
        self.room_code = 0

    # Drawing.

    def _move_text(self, player, kind):
        """A move of the kind, with fields that the wire allows: now and then one that the rules
        would allow too, about the sender or another seat."""
        draw = self.random
        seats = max(2, self.seats)
        sender = player.seat if player.seat < seats else 0
        about = sender if draw.random() < 0.7 else draw.randrange(seats)
        money = "#".join(map(str, self.money or [50000] * seats))
        if kind == "move: marker":
            total = draw.choice((20, 21))
            return (f"0|0|0|{sender}|-1|{draw.choice((-1, 0, 1))}|{sender}|0#0|{total}|-1|-1|-1|"
                    f"{money}|-1"), sender
        kind_type = draw.choice(MOVE_KINDS[kind])
        position = self.positions[about] if about < len(self.positions) else 0
        dice = (draw.randint(1, 6), draw.randint(1, 6))
        total = sum(dice) if kind_type == 1 else -1
        square = (position + total) % 36 if kind_type == 1 else draw.choice(
            (position, draw.randrange(36)))
        amount = draw.choice((0, 1, 100, draw.randrange(1, 2000)))
        bid_index = draw.choice((-1, 0, 1, 100)) if kind_type in (12, 13, 22) else -1
        next_seat = draw.randrange(seats) if kind_type in (13, 22) else -1
        die1, die2 = dice if kind_type in (1, 16) else (-1, -1)
        return (f"0|{die1}|{die2}|{about}|{square}|{kind_type}|{sender}|0#{amount}|{total}|"
                f"{bid_index}|{next_seat}|{square if kind_type == 1 else -1}|{money}|-1"), about

    def _request(self, player, row):
        """The code and members of a well formed request of the row."""
        draw = self.random
        room = player.room or "".join(draw.choices("0123456789", k=9))
        others = self.others or [player.id]
        if row in MOVE_KINDS:
            text, about = self._move_text(player, row)
            actor = player.id if about == player.seat or not self.others else draw.choice(
                [player.id, *others])
            return MOVE, {"playername": player.name, "moveData": text, "roomid": room,
                          "currentturnplayerid": actor}
        code = CODES[row]
        size, board = draw.randint(2, 4), draw.randrange(6)
        members = {
            CHAT: {"chat": draw.choice(("hi", "*", "x" * draw.randrange(1, 511)))},
            SEARCH: {"maxuser": size, "countryselection": board,
                     "privateroommode": draw.choice((-1, 0, 1)),
                     "privatecode": draw.choice((self.room_code, draw.randrange(10 ** 6))),
                     "playerid": player.id},
            CREATE: {"maxuser": size, "countryselection": board, "privatecode": 0},
            JOIN: {"roomid": draw.choice((room, player.room or room)),
                   "privatecode": draw.choice((self.room_code, draw.randrange(10 ** 6))),
                   "privateroommode": draw.choice((-1, 1))},
            SUBSCRIBE: {"roomid": room, "playerid": player.id},
            START: {"roomid": room, "privateroommode": -1},
            LIVE: {"roomid": room},
            HEALTH: {"roomid": room, "playerid": player.id},
            SIGN_OUT: {"roomid": room, "playerid": draw.choice([player.id, *others]),
                       "playername": player.name},
            SCORE: {"playerid": player.id, "roomid": room, "score": draw.randrange(10 ** 6)},
            STALL: {"playerid": player.id, "currentturnplayerid": draw.choice(others),
                    "roomid": room},
            COMPUTER: {"roomid": room, "userName": "Bot", "playername": "Bot",
                       "playerboxtype": 0, "playerscore": 50000},
        }
        return code, members.get(code, {})

    def burst(self, player, state, role, most=40, kinds=ROWS):
        """Every row of `kinds` once and up to `most` more, now and then `most` of one row
        besides, in random order."""
        rows = list(kinds) + self.random.choices(kinds, k=self.random.randrange(most + 1))
        # Now and then a flood of one kind.
        if self.random.random() < 0.3:
            rows += [self.random.choice(kinds)] * most
        self.random.shuffle(rows)
        # A burst at this moment may be so small that it holds just a few rows.
        if self.random.random() < 0.3:
            rows = rows[:self.random.randint(1, 4)]
        for row in rows:
            self.table[row, state] += 1
            self.roles[role, state] += 1
        return rows

    # Sending.

    def send(self, player, rows, state, role, keep_seat=False):
        """Sends the rows but the logins in one write, then reads until all are answered.
        With `keep_seat` the sender keeps its seat (see `_keep_seat`). Returns the logins, which
        `log_in_again` makes."""
        frames, expected, logins = [], [], []
        for row in rows:
            if row == "login":
                logins.append(row)
                continue
            code, members = self._request(player, row)
            if keep_seat:
                self._keep_seat(player, code, members)
            if code == MOVE:
                self.moves_sent.add(members["moveData"])
            header = f"{code:02}00{player.session}_"
            frames.append(header + json.dumps(members).replace("*", r"\u002a") + "*")
            if code in ANSWERED:
                expected.append((row, code, members))
        # The last ping's answer comes after every answer before it.
        frames.append(f"{HEALTH:02}00{player.session}_{{}}*")
        expected.append((None, HEALTH, {}))
        try:
            player.socket.sendall("".join(frames).encode())
            for row, code, members in expected:
                answer = player.response(code)
                if row is None:
                    continue
                (self.accepted if answer["result"] == 0 else self.refused).append(
                    (row, state, role, members, answer["result"]))
        except (Closed, OSError):
            return None
        return logins

    def _keep_seat(self, player, code, members):
        """Changes a request that would take the sender out of its room into one that is refused,
        or names the room that it is in, so that the harness keeps its room as it is."""
        if code == SIGN_OUT and members["playerid"] == player.id:
            members["playerid"] = self.random.choice(self.others or ["nobody"])
        elif code in (SEARCH, CREATE):
            members.update(maxuser=9, privateroommode=-1)
        elif code == JOIN:
            members["roomid"] = player.room

    def log_in_again(self, player, connection_type, close_first=False):
        """The same account on a new connection, as an app that comes back: the old one ends,
        unless the login is refused. With `close_first` the old one has gone before."""
        if close_first:
            player.socket.close()
        again = Player(self.server, player.name, player.token)
        again.id, again.room, again.seat = player.id, player.room, player.seat
        reply = again.log_in(connectiontype=connection_type, roomid=player.room)
        # The server has ended the old connection, or refused the new one.
        (player if reply["result"] == 0 else again).socket.close()
        return again, reply

    def take_notices(self, player):
        """Reads what has come for the player, and keeps the room's latest state."""
        player.socket.setblocking(False)
        try:
            while True:
                player._read()
        except (BlockingIOError, Closed, OSError):
            pass
        finally:
            player.socket.setblocking(True)
            player.socket.settimeout(30)
        for is_response, code, notice in player._frames:
            if not is_response and code == 8 and "score" in notice:
                self.money, self.positions = notice["score"], notice.get("tokenposition", [])
                self.seats = len(self.money)
            self.started |= not is_response and code == 4
            self.has_left |= not is_response and code == 2 and self.started and \
                notice.get("leftuserplayerid") == player.id
        player._frames = [frame for frame in player._frames if frame[0]]


def coverage(table, rows=ROWS, columns=STATES):
    """The table of counts, a dot for an empty cell."""
    width = max(map(len, rows)) + 1
    lines = [" " * width + " ".join(f"{column:>13}" for column in columns)]
    for row in rows:
        lines.append(f"{row:<{width}}" + " ".join(f"{table.get((row, column), 0) or '.':>13}"
                                                  for column in columns))
    return "\n".join(lines)
