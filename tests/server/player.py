"""A player who speaks the wire protocol by hand, written apart from the C++ that it checks."""

import base64
import hashlib
import hmac
import json
import socket
import time
import urllib.parse
import uuid

LOGIN, JOIN, CHAT, SEARCH, SUBSCRIBE, CREATE, MOVE, START, LIVE, HEALTH = 0, 2, 3, 4, 5, 6, 8, 9, 10, 11
SIGN_OUT, SCORE, COMPUTER = 13, 17, 32
CREATED, SIGNED_OUT, STARTED, LIVE_NOTICE, MOVED, CHATTED = 1, 2, 4, 5, 8, 9
PUBLIC, CREATOR, JOINER = -1, 0, 1
PATIENCE = 30


class Closed(Exception):
    """The server has ended the connection."""


class Player:
    def __init__(self, server, name="Ada", token=None, source="127.0.0.1"):
        self.socket = socket.create_connection(("127.0.0.1", server.port), PATIENCE,
                                               source_address=(source, 0))
        self.socket.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.name, self.token = name, token or uuid.uuid4().hex
        self.id = self.room = ""
        self.session = self.seat = 0
        self.transcript = b""
        self._unread = b""
        self._frames = []

    def send(self, code, **members):
        header = "0000" if code == LOGIN else f"{code:02}00{self.session}_"
        self.socket.sendall((header + json.dumps(members).replace("*", r"\u002a") + "*").encode())

    def _read(self):
        try:
            received = self.socket.recv(65536)
        except ConnectionResetError:
            received = b""
        if not received:
            raise Closed
        self.transcript += received
        *pieces, self._unread = (self._unread + received).split(b"*")
        for piece in pieces:
            assert len(piece) >= 8, "an app would hold so short a frame back"
            kind, code, result = (byte - ord("0") for byte in piece[:3])
            self._frames.append((kind == 1, code, {**json.loads(piece[4:]), "result": result}))

    def _take(self, is_response, code):
        while True:
            for frame in self._frames:
                if frame[:2] == (is_response, code):
                    self._frames.remove(frame)
                    return frame[2]
            self._read()

    def response(self, code):
        return self._take(True, code)

    def notice(self, code):
        return self._take(False, code)

    def ask(self, code, **members):
        self.send(code, **members)
        return self.response(code)

    def notices(self, code):
        """All of that kind that the server has sent so far; a ping makes sure they are in."""
        self.ask(HEALTH)
        taken = [frame[2] for frame in self._frames if frame[:2] == (False, code)]
        self._frames = [frame for frame in self._frames if frame[:2] != (False, code)]
        return taken

    def wait_until_closed(self):
        try:
            while True:
                self._read()
        except Closed:
            pass

    def log_in(self, key="", when=None, **changes):
        """Signs the login as the app does, dated `when` (seconds since 1970) or now."""
        at = time.gmtime(time.time() if when is None else when)
        timestamp = (f"{at.tm_year:04}-{at.tm_mon:02}-{at.tm_mday:02}"
                     f"T{at.tm_hour}:{at.tm_min}:{at.tm_sec}.000Z")
        message = f"timeStamp{timestamp}user{self.name}version1.0"
        digest = hmac.digest(key.encode(), message.encode(), hashlib.sha1)
        reply = self.ask(LOGIN, **{
            "userName": self.name, "playername": self.name, "playertimestamp": timestamp,
            "playersignature": urllib.parse.quote(base64.b64encode(digest), safe=""),
            "playerid": self.id, "playerdevicetoken": self.token, "playerscore": 60000,
            "playerboxtype": 0, "connectiontype": 0, "roomid": "", **changes})
        if reply["result"] == 0:
            self.id, self.session = reply["playerid"], reply["playersessionid"]
        return reply

    def search(self, mode, size=4, board=0, code=0):
        return self.ask(SEARCH, maxuser=size, countryselection=board, privatecode=code,
                        privateroommode=mode, playerid=self.id)

    def enter(self, mode=PUBLIC, size=2, board=0, code=0):
        """Finds or creates a room as the app does, and returns the subscription's result."""
        room = self.search(mode, size, board, code)
        if room["result"] != 0:
            self.send(CREATE, maxuser=size, countryselection=board)
            created = self.notice(CREATED)
            room = self.ask(JOIN, roomid=created["roomid"], privatecode=created["privatecode"],
                            privateroommode=mode)
        self.room = room["roomid"]
        subscription = self.ask(SUBSCRIBE, roomid=self.room, playerid=self.id)
        self.seat = subscription["activeplayercount"] - 1
        return subscription

    def move(self, kind, actor=None, square=-1, dice=(-1, -1), total=-1, amount=0, **changes):
        """Sends a move about `actor`, and returns its text and the result."""
        actor = actor or self
        text = (f"0|{dice[0]}|{dice[1]}|{actor.seat}|{square}|{kind}|{self.seat}|0#{amount}|{total}"
                "|-1|-1|-1|1#1|-1")
        members = {"moveData": text, "roomid": self.room, "currentturnplayerid": actor.id}
        return text, self.ask(MOVE, **{**members, **changes})["result"]
