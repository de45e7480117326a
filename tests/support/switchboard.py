"""A loopback proxy between drivers and the server that moves bytes only when it is told to.

Drivers run thousands of times faster than real time, so without it a busy machine would look to
them like a network that takes minutes. `settle` returns once the server has answered everything,
unless the server is `stalled`: then it takes only what has come.
"""

import json
import socket

from support.model import FOLD, TURN_TIMEOUT, Move

_PING, _LOGIN, _MOVE = b"11", b"00", b"08"
_PING_ANSWER, _LOGIN_ANSWER, _MOVE_ANSWER, _MOVE_NOTICE = b"1;", b"10", b"18", b"08"
_SIGN_OUT_NOTICE = b"02"
_SIGN_OUT, _SIGN_OUT_ANSWER = b"13", b"1="
_PATIENCE = 60
#: The notices of a game are numbered within this cycle.
_SERIAL_CYCLE = 1_000_000
#: The "reconnect" of a notice that the server sends to one app, before its twin to the others.
_PRIVATE_RESUMES = (1, 3)


def _relays(text, request):
    """Whether the notice's move text relays the request: the server writes its own figures into
    a move, but keeps whom it is about, who sent it, its kind and, but in the outcome of an
    auction, its square."""
    move = Move.read(text)
    if move is None or request is None:
        return False
    same = (move.seat, move.kind, move.sender) == (request.seat, request.kind, request.sender)
    return same and (move.kind == FOLD or move.square == request.square)


class Request:
    """A move request as the server judged it: `seat` is the line's own, `result` and `msg` the
    answer's, `after` the serial of the last notice that the server had sent before it, and
    `own` that of the notice that relayed it, if any. `order` counts the answers as they came."""

    def __init__(self, text, actor, seat, cheat=None, sent_after=None):
        self.text, self.actor, self.seat, self.cheat = text, actor, seat, cheat
        #: The serial of the last notice that its line had read as it sent the request.
        self.sent_after = sent_after
        self.result = self.msg = self.after = self.own = self.time = None
        self.order = 0
        #: Sent by the app of the cheating member, whose markers count among its moves.
        self.cheaters_app = False


def _read_available(connection):
    """The bytes that have arrived, and whether the peer has closed."""
    data = b""
    while True:
        try:
            chunk = connection.recv(1 << 16, socket.MSG_DONTWAIT)
        except BlockingIOError:
            return data, False
        except OSError:
            return data, True
        if not chunk:
            return data, True
        data += chunk


def _send(connection, data):
    try:
        connection.sendall(data)
    except OSError:
        pass


class _Call:
    """One connection of an app, and its counterpart to the server."""

    def __init__(self, app, server, board, line, cheater=None):
        self.app, self.server, self._board, self._cheater = app, server, board, cheater
        self._line = line
        self.to_server = self.to_app = self._from_server = self._passed = b""
        #: What the app sent from its walk out of prison by a 6 on, which waits for the cheater's
        #: roll that frees the prisoner, and its moves in the moment between the two.
        self.held_back = b""
        self._freeing_roll = None
        self.app_closed = self.server_closed = False
        self._session = None
        self._answers_due = 0
        self._ping_is_apps = []
        #: Each move request that the server has yet to answer, in order. One with a cheat is the
        #: cheater's, whose answer the app never sees.
        self._moves_due = []
        #: The same for sign-outs: the cheater's requests, and None for each of the app's.
        self._sign_outs_due = []
        #: The seat that the app plays, from its own moves, and the notices since the last answer.
        self.seat = None
        self._last_serial = None
        self._since = []
        #: The app's own presence pings.
        self.pings = 0
        #: Bytes ever queued for the app and handed to it, and the notices queued with where
        #: they end, to tell when each has reached the app.
        self.queued = self.handed = 0
        self._notices_queued = []
        for connection in (app, server):
            connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)

    def pass_on(self, data, from_app=True):
        whole = not self._passed
        *frames, self._passed = (self._passed + data).split(b"*")
        if self._cheater and from_app and whole:
            # The cheater's app obeys the rule that a seat which has skipped too many turns
            # leaves; the cheater keeps it from saying so, and leaves that to the server.
            kept = [frame for frame in frames
                    if frame[:2] != _SIGN_OUT or not self._cheater.stays_on()]
            if len(kept) < len(frames):
                frames = kept
                data = b"".join(frame + b"*" for frame in frames) + self._passed
        self._answers_due += sum(frame[:2] in (_PING, _LOGIN) for frame in frames)
        self._ping_is_apps += [from_app for frame in frames if frame[:2] == _PING]
        self.pings += from_app * sum(frame[:2] == _PING for frame in frames)
        # The app's own sign-outs are answered in turn with the cheater's.
        self._sign_outs_due += [None for frame in frames if frame[:2] == _SIGN_OUT]
        moves = [frame for frame in frames if frame[:2] == _MOVE]
        self._board.count_sent(len(moves))
        if from_app:
            self._line.moves_sent += len(moves)
        for frame in moves:
            request = json.loads(frame[frame.index(b"_") + 1:])
            text = request.get("moveData", "")
            fields = text.split("|")
            if len(fields) == 14 and fields[6].lstrip("-").isdigit():
                self.seat = int(fields[6])
            self._moves_due.append(Request(text, request.get("currentturnplayerid"), self.seat,
                                           sent_after=self._last_serial))
            self._moves_due[-1].cheaters_app = bool(self._cheater)
            if self._cheater:
                self._cheater.app_sent(request)
        _send(self.server, data)

    def hold_back(self, data):
        """Splits off what the app sent from its walk out of prison by a 6 on: the app walks out
        at once, but the wire also lets a prisoner roll the 6 first, and the cheater does so, to
        have the moment between the roll and the walk."""
        if not self._cheater or self._passed:
            return data, b""
        frames = data.split(b"*")
        for index, frame in enumerate(frames[:-1]):
            if frame[:2] != _MOVE:
                continue
            text = json.loads(frame[frame.index(b"_") + 1:]).get("moveData", "")
            self._freeing_roll = self._cheater.freeing_roll(text)
            if self._freeing_roll:
                return b"*".join(frames[:index]) + b"*" * bool(index), b"*".join(frames[index:])
        return data, b""

    def release(self, on_move):
        """Sends the freeing roll, lets the cheater have its moment, then sends what the app
        sent from its walk on."""
        roll, self._freeing_roll = self._freeing_roll, None
        if roll:
            self._cheat_once(on_move, roll)
            self.cheat(on_move)
        data, self.held_back = self.held_back, b""
        self.pass_on(data)
        self.ping()
        self.collect(on_move)

    def ping(self):
        if self._session and not self._passed:
            self.pass_on(b"1100%d_{}*" % self._session, from_app=False)

    def cheat(self, on_move):
        """Slips in moves of the cheater's when everything that the app sent has been answered:
        one, or a burst while the app has yet to hear that its seat has left."""
        for _ in range(self._cheater.burst() if self._cheater else 0):
            self._cheat_once(on_move)

    def _cheat_once(self, on_move, cheat=None):
        """Sends a cheat of the cheater's drawing, or the one given, which it records as sent."""
        quiet = not (self._passed or self._moves_due or self._answers_due or self.server_closed)
        if not (self._session and quiet):
            return
        if cheat is not None:
            self._cheater.record(cheat)
        cheat = cheat or self._cheater.draw()
        if cheat is None:
            return
        self._answers_due += 1
        if cheat.kind == "SIGN_OUT":
            self._sign_outs_due.append(Request(cheat.text, cheat.actor, self.seat, cheat))
            request = {"playerid": cheat.actor, "roomid": self._cheater.template.get("roomid", "")}
            _send(self.server, b"1300%d_%s*" % (self._session, json.dumps(request).encode()))
        else:
            request = dict(self._cheater.template, moveData=cheat.text,
                           currentturnplayerid=cheat.actor)
            self._moves_due.append(Request(cheat.text, cheat.actor, self.seat, cheat,
                                           self._last_serial))
            _send(self.server, b"0800%d_%s*" % (self._session, json.dumps(request).encode()))
        self.collect(on_move)

    def collect(self, on_move, until_closed=False):
        """Takes in what the server has sent, waiting for every answer that is due."""
        while not self.server_closed:
            if self._answers_due > 0 or until_closed:
                self._wait_for_server()
            data, self.server_closed = _read_available(self.server)
            *frames, self._from_server = (self._from_server + data).split(b"*")
            for frame in frames:
                self._take(frame, on_move)
            if (self._answers_due <= 0 and not until_closed) or self._board.stalled:
                return

    def _wait_for_server(self):
        if self._board.stalled:
            return
        self.server.settimeout(_PATIENCE)
        try:
            self.server.recv(1, socket.MSG_PEEK)
        except ConnectionError:
            pass
        self.server.settimeout(None)

    def _take(self, frame, on_move):
        self._answers_due -= frame[:2] in (_PING_ANSWER, _LOGIN_ANSWER)
        if frame.startswith(_MOVE_ANSWER) and self._moves_due:
            request = self._moves_due.pop(0)
            request.result = frame[2] - ord("0")
            try:
                request.msg = json.loads(frame[4:]).get("msg", "")
            except ValueError:
                request.msg = ""
            self._board.judged(request, self._last_serial, self._since)
            self._since = []
            if request.cheat:
                request.cheat.result = request.result
                request.cheat.msg = request.msg
                self._answers_due -= 1
                return
        if frame.startswith(_SIGN_OUT_ANSWER) and self._sign_outs_due:
            request = self._sign_outs_due.pop(0)
            if request is not None:
                request.result = frame[2] - ord("0")
                self._board.judged(request, self._last_serial, [])
                request.cheat.result = request.result
                self._answers_due -= 1
                return
        if frame.startswith(_PING_ANSWER) and not self._ping_is_apps.pop(0):
            return
        if frame.startswith(_LOGIN_ANSWER):
            reply = json.loads(frame[4:])
            self._session = reply.get("playersessionid") or reply.get("sid")
        elif frame.startswith(_SIGN_OUT_NOTICE) and self._last_serial is not None:
            seat = json.loads(frame[4:]).get("leftplayerindex")
            # A seat that the server gives up on hears nothing of the notices that it sends the
            # others before the sign-out; what this line sends from now on comes after them.
            self._last_serial = self._board.left(seat, self._last_serial)
            if self._cheater and seat is not None:
                self._cheater.saw_sign_out(seat)
        elif frame.startswith(_MOVE_NOTICE):
            notice = json.loads(frame[4:])
            # A notice to this app alone is followed at once by its twin to the others, which
            # this line never sees: what it sends next comes after both.
            twin = notice.get("reconnect") in _PRIVATE_RESUMES
            self._last_serial = (notice["serial"] + twin) % _SERIAL_CYCLE
            self._since.append(notice)
            on_move(notice)
            if self._cheater:
                self._cheater.saw(notice)
            self._notices_queued.append((self.queued + len(frame) + 1, notice))
        if frame.startswith(_SIGN_OUT_NOTICE):
            # A departure changes the table too, which only the next move notice shows.
            self._notices_queued.append((self.queued + len(frame) + 1, None))
        self.to_app += frame + b"*"
        self.queued += len(frame) + 1

    def hand(self, data):
        """Gives the app bytes from what is queued for it."""
        _send(self.app, data)
        self.handed += len(data)
        while self._notices_queued and self._notices_queued[0][0] <= self.handed:
            self._line.notice_handed(self._notices_queued.pop(0)[1])

    def hang_up(self, on_move):
        """Returns when the server has noticed. A cheater keeps the line open for a burst of
        moves after its app has left the game and hung up."""
        self.app.close()
        self.collect(on_move)
        self.cheat(on_move)
        try:
            self.server.shutdown(socket.SHUT_WR)
            self.collect(on_move, until_closed=True)
        except OSError:
            pass
        self.server.close()


class Line:
    """One app's way to the server. Give `address` to the driver.

    While `held`, nothing passes either way. With `burst`, at most that many bytes pass each way in
    one `settle`. While `down`, new connections are closed at once. A `cheater` (support.cheater)
    slips its moves in whenever the line is quiet. While the app is `stopped`, the line says
    nothing of its own either, so that the server hears nothing from the app.
    """

    def __init__(self, server_port, on_move, board):
        self._board = board
        self._listener = socket.create_server(("127.0.0.1", 0))
        self._listener.setblocking(False)
        self._server_port = server_port
        self._on_move = on_move
        self._calls = []
        self.address = f"127.0.0.1:{self._listener.getsockname()[1]}"
        self.held = self.down = self.stopped = False
        self.burst = None
        self.cheater = None
        #: The notices that have reached the app, with the switchboard's settle in which each
        #: did and the moves that the app had sent by then; and the moves that it has sent.
        self.handed = []
        self.moves_sent = 0

    def notice_handed(self, notice):
        self.handed.append((notice, self._board.settles, self.moves_sent))

    @property
    def moves_due(self):
        """The app's moves that the server has yet to answer."""
        return sum(1 for call in self._calls for request in call._moves_due
                   if request.cheat is None)

    @property
    def connected(self):
        return bool(self._calls)

    @property
    def pings(self):
        """The presence pings that the app has sent on its connection."""
        return self._calls[-1].pings if self._calls else 0

    def cut(self):
        """Breaks the connection, and loses whatever was on its way."""
        while self._calls:
            self._calls.pop().hang_up(self._on_move)

    def inject(self, frame):
        """Hands the app a frame as if the server had sent it."""
        self._calls[-1].to_app += frame.encode()
        self._calls[-1].queued += len(frame.encode())

    def close(self):
        self.cut()
        self._listener.close()

    def _accept(self):
        try:
            app, _ = self._listener.accept()
        except BlockingIOError:
            return
        try:
            if self.down:
                raise ConnectionRefusedError
            server = socket.create_connection(("127.0.0.1", self._server_port))
            self._calls.append(_Call(app, server, self._board, self, self.cheater))
        except ConnectionError:
            app.close()

    def _portion(self, data):
        count = 0 if self.held else self.burst or len(data)
        return data[:count], data[count:]

    def _forward(self):
        """Lets the server handle what the app has sent. True if there was anything."""
        self._accept()
        active = False
        for call in list(self._calls):
            data, closed = _read_available(call.app)
            call.app_closed |= closed
            if call.held_back:
                call.held_back, data = call.held_back + data, b""
            data, call.to_server = self._portion(call.to_server + data)
            if data:
                data, call.held_back = call.hold_back(data)
                call.pass_on(data)
                call.ping()
                call.collect(self._on_move)
                active = True
            if call.app_closed and not (call.to_server or call.held_back or self.held):
                self._calls.remove(call)
                call.hang_up(self._on_move)
                active = True
        return active

    def _deliver(self, after_ping):
        for call in list(self._calls):
            if after_ping and not self.stopped:
                call.ping()
            call.collect(self._on_move)
            if not (self.held or self.stopped or call.to_server or self._board.stalled):
                if call.held_back:
                    call.release(self._on_move)
                else:
                    call.cheat(self._on_move)
            data, call.to_app = self._portion(call.to_app)
            if data:
                call.hand(data)
            if call.server_closed and not call.to_app and not self.held:
                self._calls.remove(call)
                call.hang_up(self._on_move)


class Switchboard:
    """`moves` holds each of the server's move notices once, in order; `moves_sent` counts the
    move requests that the apps have sent, and `requests` holds each with the server's answer, in
    the order of the answers. Set `stalled` while the server's process is stopped."""

    def __init__(self, server_port):
        self.stalled = False
        self._server_port = server_port
        self._lines = []
        self._seen = set()
        self.moves = []
        self.moves_sent = 0
        #: How many times the switchboard has let the bytes through.
        self.settles = 0
        self.requests = []
        #: Each seat that has left a game, once: seat, the serial of the notice before, the
        #: number of requests answered before it, the server's clock.
        self.departures = []
        #: The spells (seat, from, to) in which an app's process was stopped, as the harness
        #: records them.
        self.silences = []
        #: The server's clock, which the harness sets, and when each notice was first seen.
        self.clock = lambda: 0.0
        self.times = {}

    def add_line(self):
        self._lines.append(Line(self._server_port, self._note, self))
        return self._lines[-1]

    def count_sent(self, count):
        self.moves_sent += count

    def left(self, seat, last_serial):
        """A seat has left the game after the notice of `last_serial`, before the requests that
        come after those answered so far. Returns the last serial before the departure as it
        was first heard of."""
        if seat is not None and seat not in {departure[0] for departure in self.departures}:
            self.departures.append((seat, last_serial, len(self.requests), self.clock()))
        known = [departure[1] for departure in self.departures if departure[0] == seat]
        return max([last_serial, *known], key=lambda serial: -1 if serial is None else serial)

    def judged(self, request, last_serial, since):
        """The server has answered `request`; `since` are the notices that its line has read since
        the answer before, the request's own among them when it was relayed."""
        request.order = len(self.requests)
        request.time = self.clock()
        request.after = last_serial
        if request.result == 0 and since:
            # A time-out is relayed as what the server makes of it: the first notice after it.
            move = Move.read(request.text)
            times_out = move is not None and (move.is_time_out() or move.kind == TURN_TIMEOUT)
            later = [notice for notice in since if request.sent_after is None or
                     notice["serial"] > request.sent_after]
            own = [notice for notice in since if _relays(notice["movedata"], move)] or \
                (later[:1] if times_out and later else since[-1:])
            request.own = own[-1]["serial"]
            earlier = [notice["serial"] for notice in since if notice["serial"] < request.own]
            request.after = max(earlier) if earlier else None
        self.requests.append(request)

    def settle(self):
        self.settles += 1
        active = [line._forward() for line in self._lines]
        for line in self._lines:
            line._deliver(after_ping=any(active))

    def close(self):
        for line in self._lines:
            line.close()

    def _note(self, notice):
        identity = (notice["id"], notice["serial"])
        if identity not in self._seen:
            self._seen.add(identity)
            self.times.setdefault(notice["serial"], self.clock())
            self.moves.append(notice)
