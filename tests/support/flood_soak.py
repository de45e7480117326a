"""One room through every state while a member of it, one of its seats that has left and a
stranger flood the server (support.flooder), beside a room of bystanders. The honest players speak
the protocol by hand, on a clock that the harness moves.

`play` raises nothing: it returns what went wrong, each fault naming the seed. A fault is an honest
player cut off, refused, or answered later than `LATEST` on loopback, and a change that no sender
of the flood may make: an honest seat moved, charged, hidden or signed out by it, a chat line from
outside the room, or a request that names the room accepted from outside it. Between its bursts the
member comes back again and again, on a second connection or once the last has gone, and floods
what reaches the others at once; more of a kind reaching an honest player from the member's device
than one connection's budget allows is a fault too.
"""

import collections
import dataclasses
import random
import socket
import threading
import time

from server.player import (CHAT, CHATTED, HEALTH, LIVE, MOVED, SIGN_OUT, SIGNED_OUT, START,
                           STARTED, Closed, Player)
from support import flooder
from support.server import Server

LATEST = 0.050
SIZE = 4
AUCTION, TURN_TIMEOUT, ROLL = 12, 24, 1
#: What one connection may have relayed to the others, by kind: so many at once, and then one
#: each so many milliseconds.
BUDGETS = {"chat": (30, 500), "presence": (10, 1000), "offer": (10, 1000), "answer": (10, 1000),
           "move": (40, 100)}
#: The rows that reach the others at once.
REACHING = ("chat", "move: marker", "move: rejoined", "move: offer", "move: answer", "move: bid",
            "move: turn")


def relayed_kind(notice, seat):
    """The budget that the seat spent on a move notice, or None if the seat did not send it."""
    fields = notice["movedata"].split("|")
    # The server's own moves name the seat that they are about as the sender.
    if len(fields) != 14 or fields[6] != str(seat) or fields[5] == "19":
        return None
    marker = fields[1:3] == ["0", "0"] and fields[8] in ("20", "21") and fields[11] == "-1"
    if marker or fields[5] == "25":
        return "presence"
    return {"4": "offer", "23": "offer", "10": "answer", "11": "answer"}.get(fields[5], "move")


class _Stock:
    """A budget as a connection has it: the moment when it is full again, in milliseconds."""

    def __init__(self, size, refill):
        self.size, self.refill, self.full_at = size, refill, 0

    def take(self, now):
        """Spends one, if the budget has it."""
        if self.full_at - now > (self.size - 1) * self.refill:
            return False
        self.full_at = max(self.full_at, now) + self.refill
        return True


@dataclasses.dataclass
class Outcome:
    seed: int
    faults: list
    table: collections.Counter
    roles: collections.Counter
    slowest: float
    answered: int
    #: What reached the honest players from the member's device, by kind, and how often the
    #: device came back.
    reached: collections.Counter
    reconnects: int


class _Soak:
    def __init__(self, server, seed, most, buffer):
        self.server, self.seed, self.most = server, seed, most
        self.draw = random.Random(seed)
        self.now = 0.0
        self.faults = []
        self.slowest = 0.0
        self.answered = 0
        self.flood = flooder.Flooder(server, seed)
        self.board = self.draw.randrange(6)
        self.players = [Player(server, name) for name in ("Ada", "Bob", "Lea")]
        self.bystanders = [Player(server, name) for name in ("Xia", "Yul")]
        for player in self.players + self.bystanders:
            player.log_in()
            if buffer:
                # Between its own requests a player reads nothing, as a slow link would.
                player.socket.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, buffer)
        #: Honest players who are in the room: neither the leaver once it has gone, nor anyone
        #: who has signed out.
        self.seated = self.players[:2]
        self.left = []
        self.started = False
        self.stocks = {}
        self.reached = collections.Counter()
        self.reconnects = 0

    def fault(self, text):
        self.faults.append(f"seed {self.seed}, at {self.now:.1f} s: {text}")

    def tick(self, seconds):
        self.now += seconds
        self.server.set_time(self.now)

    # The honest side.

    def ask(self, player, code, expected=(0,), **members):
        """Asks, and checks the result and how long the answer took."""
        start = time.perf_counter()
        try:
            answer = player.ask(code, **members)
        except (Closed, OSError) as error:
            self.fault(f"{player.name} was cut off ({error!r})")
            return None
        took = time.perf_counter() - start
        self.slowest = max(self.slowest, took)
        self.answered += 1
        if took > LATEST:
            self.fault(f"{player.name}'s request {code} took {took * 1000:.1f} ms")
        if expected and answer["result"] not in expected:
            self.fault(f"{player.name}'s request {code} was refused: {answer}")
        return answer

    def move(self, player, text, about=None, expected=(0,)):
        about = about or player
        return self.ask(player, 8, expected, moveData=text, roomid=player.room,
                        currentturnplayerid=about.id)

    def honest_round(self, chat=True):
        for player in self.seated + self.bystanders:
            self.ask(player, HEALTH, roomid=player.room, playerid=player.id)
            self.ask(player, LIVE, roomid=player.room)
            if chat:
                self.ask(player, CHAT, chat="hello")

    # The flood.

    def role_of_member(self):
        member = self.flood.member
        if not self.started:
            return "member"
        seats = [p.seat for p in self.seated + [member] if p not in self.left]
        return "relay" if member.seat == min(seats) else "member"

    def flood_once(self, state):
        """Bursts from the member, the seat that has left and the stranger, while the honest
        players go on asking."""
        senders = [(self.flood.member, self.role_of_member())]
        senders += [(player, "left") for player in self.left[:1]]
        senders.append((self.flood.stranger, "stranger"))
        for player, role in senders:
            rows = self.flood.burst(player, state, role, self.most)
            keep = player is self.flood.member and state != "over"
            logins = []
            sender = threading.Thread(target=lambda: logins.append(
                self.flood.send(player, rows, state, role, keep_seat=keep)))
            sender.start()
            self.honest_round(chat=False)
            sender.join()
            for _ in (logins[0] or []):
                player = self.log_in_again(player, role, state)
            if player is self.flood.member and self.draw.random() < 0.5:
                self.come_back_and_flood(state, role)
            # Whatever it relayed reached the others at this moment.
            self.check_notices()
            self.tick(self.draw.choice((0, 0, 0.1, 0.5, 1, 2)))
        self.flood.take_notices(self.flood.member)
        self.honest_round()
        self.check_notices()

    def come_back_and_flood(self, state, role):
        """The member comes back a few times, on a second connection or once the last has gone,
        and floods what reaches the others at once, as if each connection had budgets of its
        own."""
        for _ in range(self.draw.randint(1, 3)):
            self.log_in_again(self.flood.member, role, state, close_first=self.draw.random() < 0.5)
        member = self.flood.member
        rows = self.flood.burst(member, state, role, self.most, kinds=REACHING)
        self.flood.send(member, rows, state, role, keep_seat=state != "over")

    def log_in_again(self, player, role, state, close_first=False):
        # A member in the game comes back to it; outside a game any kind of login will do.
        kinds = (1, 2) if role in ("member", "relay") and self.started and state != "over" \
            else (0, 1, 2)
        kind = self.draw.choice(kinds)
        again, reply = self.flood.log_in_again(player, kind, close_first)
        # With no connection left, it waits until its device may log in again.
        for _ in range(3 if close_first else 0):
            if reply["result"] == 0:
                break
            self.check_notices()
            self.tick(3)
            again, reply = self.flood.log_in_again(again, kind)
        if reply["result"] != 0:
            return player
        if player is self.flood.member:
            self.reconnects += 1
            self.flood.member = again
        elif player is self.flood.stranger:
            self.flood.stranger = again
        else:
            self.left[self.left.index(player)] = again
        return again

    def member_is_seated(self):
        answer = self.ask(self.seated[0], LIVE, roomid=self.seated[0].room)
        return answer and self.flood.member.id in [p["playerid"] for p in answer["players"]]

    def check_notices(self):
        """What reached the honest players from the flood."""
        honest_seats = {player.seat for player in self.seated}
        outsiders = {self.flood.stranger.id, *(player.id for player in self.left)}
        for player in self.seated + self.bystanders:
            try:
                moved = player.notices(MOVED)
            except (Closed, OSError):
                self.fault(f"{player.name} was cut off")
                continue
            for notice in moved:
                self._check_move(player, notice, honest_seats)
            for notice in player.notices(CHATTED):
                if notice["sender"] in outsiders:
                    self.fault(f"{player.name} heard chat from outside the room: {notice}")
                if notice["sender"] == self.flood.member.id and player in self.seated:
                    self.heard(player, "chat")
            for notice in player.notices(SIGNED_OUT):
                if notice["leftuserplayerid"] in {p.id for p in self.seated + self.bystanders}:
                    self.fault(f"an honest player was signed out: {notice['leftplayername']}")

    def _check_move(self, player, notice, honest_seats):
        before = getattr(player, "last", None)
        player.last = notice
        if player in self.bystanders:
            if notice.get("sender") != player.id and notice.get("sender") not in {
                    p.id for p in self.bystanders}:
                self.fault(f"a bystander heard a move of another room: {notice['movedata']}")
            return
        if notice.get("sender") == self.flood.member.id:
            kind = relayed_kind(notice, self.flood.member.seat)
            if kind:
                self.heard(player, kind)
        fields = notice["movedata"].split("|")
        by_flood = notice.get("sender") not in {p.id for p in self.seated}
        for seat in honest_seats:
            shown = notice["appfgplayerindex"][seat] if seat < len(
                notice["appfgplayerindex"]) else -1
            if shown != -1:
                self.fault(f"seat {seat} is shown as away after {notice['movedata']}")
            if before and by_flood and len(fields) == 14:
                if notice["tokenposition"][seat] != before["tokenposition"][seat]:
                    self.fault(f"the flood moved seat {seat}: {notice['movedata']}")
                if notice["score"][seat] < before["score"][seat]:
                    self.fault(f"the flood charged seat {seat}: {notice['movedata']}")

    def heard(self, player, kind):
        """What the member's device had relayed has reached an honest player, just now."""
        self.reached[kind] += 1
        stock = self.stocks.setdefault((player.name, kind), _Stock(*BUDGETS[kind]))
        if not stock.take(round(self.now * 1000)):
            self.fault(f"{player.name} heard more of {kind} from the member's device than one "
                       "connection may send")

    def check_accepted(self):
        room = self.seated_room
        for row, state, role, members, _ in self.flood.accepted:
            # A wallet is the account's, whichever room the request names.
            if role in ("left", "stranger") and members.get("roomid") == room and \
                    row not in ("search", "score"):
                self.fault(f"a {role}'s {row} in the room was accepted ({state}): {members}")
            # Signing out a seat that has gone already changes nothing.
            gone = {self.flood.member.id, *(player.id for player in self.left)}
            if role in ("member", "relay") and row == "sign out" and \
                    members["playerid"] not in gone:
                self.fault(f"the member signed out another player ({state}): {members}")

    # The room's states.

    def gather(self):
        member = self.flood.member
        people = [*self.players[:2], member]
        self.draw.shuffle(people)
        # As the first seat, the member is the relay of the game.
        if self.draw.random() < 0.5:
            people.remove(member)
            people.insert(0, member)
        people.append(self.players[2])
        for player in people:
            player.enter(size=SIZE, board=self.board)
        self.seated_room = self.players[0].room
        xia, yul = self.bystanders
        for player in (xia, yul):
            player.enter(size=2, board=(self.board + 1) % 6)
        xia.ask(START, roomid=xia.room)
        self.flood.others = [player.id for player in self.players]

    def seat_member_again(self):
        if not self.member_is_seated():
            self.flood.member.room = ""
            self.flood.member.enter(size=SIZE, board=self.board)

    def run(self):
        self.gather()
        for _ in range(self.draw.randint(1, 3)):
            self.seat_member_again()
            self.flood_once("waiting")
        self.seat_member_again()
        ada = self.seated[0]
        if not any(frame[:2] == (False, STARTED) for frame in ada._frames):
            self.ask(ada, START, expected=(0, 4), roomid=ada.room)
        self.started = True
        self.seats_of_the_game()
        leaver = self.players[2]
        self.ask(leaver, SIGN_OUT, roomid=leaver.room, playerid=leaver.id)
        self.left.append(leaver)
        for _ in range(self.draw.randint(1, 2)):
            self.flood_once("started")
        on_turn = self.reach_an_honest_turn()
        if on_turn:
            square = (self.position(on_turn) + 3) % 36
            self.move(on_turn, f"0|1|2|{on_turn.seat}|{square}|{ROLL}|{on_turn.seat}|0#0|3|-1|-1|"
                               f"{square}|1#1|-1")
            for _ in range(self.draw.randint(1, 2)):
                self.flood_once("in a turn")
            self.move(on_turn, f"0|-1|-1|{on_turn.seat}|{square}|{AUCTION}|{on_turn.seat}|0#0|-1|"
                               "200|-1|-1|1#1|-1", expected=(0, 4))
            for _ in range(self.draw.randint(1, 2)):
                self.flood_once("in an auction")
        for player in list(self.seated):
            self.ask(player, SIGN_OUT, roomid=player.room, playerid=player.id)
            self.seated.remove(player)
            self.left.append(player)
        for _ in range(self.draw.randint(1, 2)):
            self.flood_once("over")
        self.check_accepted()

    def seats_of_the_game(self):
        answer = self.ask(self.seated[0], LIVE, roomid=self.seated[0].room)
        order = [p["playerid"] for p in answer["players"]] if answer else []
        for player in [*self.players, self.flood.member]:
            if player.id in order:
                player.seat = order.index(player.id)

    def position(self, player):
        last = getattr(player, "last", None)
        return last["tokenposition"][player.seat] if last else 0

    def reach_an_honest_turn(self):
        """Times out the turns of the member until one of the honest players is on turn."""
        for _ in range(SIZE * 2):
            self.check_notices()
            last = getattr(self.seated[0], "last", None)
            turn = last["nextturnindex"] if last else self._first_turn()
            honest = [p for p in self.seated if p.seat == turn]
            if honest:
                return honest[0]
            self.tick(62)
            about = next((p for p in [*self.players, self.flood.member] if p.seat == turn),
                         self.flood.member)
            reporter = self.seated[0]
            self.move(reporter, f"0|-1|-1|{turn}|-1|{TURN_TIMEOUT}|{reporter.seat}|0#0|-1|-1|-1|"
                                "-1|1#1|-1", about=about, expected=(0, 4))
            # A turn that the server plays for the member waits for an echo that never comes.
            self.ask(reporter, flooder.STALL, playerid=reporter.id, roomid=reporter.room,
                     currentturnplayerid=about.id)
        return None

    def _first_turn(self):
        ada = self.seated[0]
        started = [frame[2] for frame in ada._frames if frame[:2] == (False, STARTED)]
        if not started:
            started = [ada.notice(STARTED)]
        return started[-1]["nextturnindex"]


def play(seed, most=40, buffer=None):
    """A burst holds every row and up to `most` more. With `buffer`, the honest players' sockets
    take in no more than that many bytes while they are not reading."""
    with Server("--accounts-per-address", "100000", seed=seed, set_clock=True) as server:
        soak = _Soak(server, seed, most, buffer)
        try:
            soak.run()
        except (Closed, OSError, KeyError, IndexError, TypeError) as error:
            soak.fault(f"the harness stopped: {error!r}")
        return Outcome(seed, soak.faults, soak.flood.table, soak.flood.roles, soak.slowest,
                       soak.answered, soak.reached, soak.reconnects)
