"""Online games between tap bots, through the real server, with a member who floods it
(support.flooder) from a seat of their room; then many soaks of support.flood_soak with bursts of
thousands, in which the member also comes back again and again between its bursts; then a
newcomer's login while one address holds every connection that it may, and while idle guests of
several networks hold every descriptor that the server may have. Usage: [GAMES [FIRST_SEED]].

It reports the honest members cut off or refused, the slowest answer to an honest member's ping,
and the table of request code by room state of everything that the flood sent."""

import collections
import gc
import json
import multiprocessing
import random
import resource
import select
import socket
import subprocess
import sys
import time
import types
import urllib.parse

from server.player import LIVE, MOVE, Player
from support import flood_soak, flooder, menu
from support.online import REFUSAL, Party, Stall
from support.server import Server

#: Each game runs a server, its apps, the flooder and the harness: fewer than the soaks, so that
#: the honest pings measure the server more than the machine's queue of processes.
WORKERS = max(1, multiprocessing.cpu_count() // 3)
#: People, and the seats of their room: one is the flooder's, and computers take the rest.
TABLES = ((1, 2), (3, 4), (2, 4))
#: The chance of a burst at each second of the game, and the most rows of one.
BURST_CHANCE = 0.3
MOST = 400
SOAKS = 100
LONGEST = 20_000
#: Connections that one address may hold, of which so many need not log in.
ADDRESS_HOLDS, GREETINGS = 256, 16
#: Idle guests that log in to a server that may have so many descriptors, from so many networks.
GUESTS, GUEST_DESCRIPTORS, GUEST_NETWORKS = 1020, 1024, 5


def _state(notice):
    """The state of a running game from its latest move notice."""
    if notice is None:
        return "started"
    fields = notice["movedata"].split("|")
    kind = int(fields[5]) if len(fields) == 14 and fields[5].lstrip("-").isdigit() else 0
    if kind in (12, 13, 22):
        return "in an auction"
    return "started" if kind in (0, -1, 24) or not notice["movedata"] else "in a turn"


class _Flood:
    """The flooder in a process of its own, so that its work holds up none of the honest side's
    measurements. It takes one command at a time, as a line of JSON, and answers each."""

    def __init__(self, port, seed):
        self.process = subprocess.Popen(
            [sys.executable, "-B", __file__, "--flooder", str(port), str(seed)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def ask(self, **command):
        self.begin(**command)
        return self.end()

    def begin(self, **command):
        self.process.stdin.write(json.dumps(command) + "\n")
        self.process.stdin.flush()

    def done(self):
        return bool(select.select([self.process.stdout], [], [], 0)[0])

    def end(self):
        line = self.process.stdout.readline()
        if not line:
            raise AssertionError("the flooder has stopped")
        return json.loads(line)

    def close(self):
        self.process.stdin.close()
        self.process.wait()


def _serve_flood(port, seed):
    """The flooder's side of `_Flood`."""
    flood = flooder.Flooder(types.SimpleNamespace(port=port), seed)

    def burst(state, stranger, keep):
        sender = flood.stranger if stranger else flood.member
        role = "stranger" if stranger else "left" if flood.has_left else "member"
        for _ in flood.send(sender, flood.burst(sender, state, role, MOST), state, role,
                            keep_seat=keep) or []:
            again, reply = flood.log_in_again(sender, flood.random.choice((1, 2)))
            if reply["result"] != 0:
                continue
            if stranger:
                flood.stranger = sender = again
            else:
                flood.member = sender = again

    def seat(size, board):
        member = flood.member
        live = member.ask(LIVE, roomid=member.room) if member.room else {}
        if member.id not in [player["playerid"] for player in live.get("players", [])]:
            member.room = ""
            try:
                member.enter(size=size, board=board)
            except KeyError:  # no room to be had: it floods from outside
                member.room = ""

    for line in sys.stdin:
        command = json.loads(line)
        answer = {}
        match command.pop("do"):
            case "seat": seat(**command)
            case "others": flood.others = command["ids"]
            case "burst": burst(**command)
            case "hide":
                # Hidden, the member's seat is played by the server, at the apps' pace.
                member = flood.member
                marker = (f"0|0|0|{member.seat}|-1|-1|{member.seat}|0#0|20|-1|-1|-1|"
                          + "#".join(map(str, flood.money or [50000])) + "|-1")
                flood.moves_sent.add(marker)
                member.send(MOVE, moveData=marker, roomid=member.room,
                            currentturnplayerid=member.id)
                member.response(MOVE)
            case "look":
                flood.take_notices(flood.member)
                answer = {"started": flood.started}
            case "report":
                answer = {"table": [[*key, count] for key, count in flood.table.items()],
                          "roles": [[*key, count] for key, count in flood.roles.items()],
                          "moves": sorted(flood.moves_sent)}
        print(json.dumps(answer), flush=True)


class _Game:
    def __init__(self, people, seats, seed):
        self.people, self.seats, self.seed = people, seats, seed
        self.board = seed % 6
        self.pings = 0
        #: The pings that took longer than a millisecond, in seconds.
        self.slow = []
        self.cut_off = set()

    def ping_honest(self, party):
        """Times a ping on each honest member's own connection to the server, to the moment its
        answer arrives; the line then takes in what came as it always does."""
        for player in party.players:
            calls = player.line._calls
            if not calls or not calls[-1]._session or calls[-1].server_closed:
                continue
            call = calls[-1]
            start = time.perf_counter()
            due = call._answers_due
            call.ping()
            if call._answers_due == due:
                continue
            came = b""
            while not any(frame.startswith(b"1;")
                          for frame in (call._from_server + came).split(b"*")[:-1]):
                chunk = call.server.recv(1 << 16)
                if not chunk:
                    break
                came += chunk
            took = time.perf_counter() - start
            if took > 0.001:
                self.slow.append(took)
            self.pings += 1
            *frames, call._from_server = (call._from_server + came).split(b"*")
            for frame in frames:
                call._take(frame, party.switchboard._note)
            if call._answers_due > 0:
                call.collect(party.switchboard._note)

    def burst(self, party, flood, state, stranger, keep=None):
        flood.begin(do="burst", state=state, stranger=stranger,
                    keep=state != "over" if keep is None else keep)
        # The honest members ask while the server takes the burst in. The collector of this
        # process waits, so that its pauses are not timed as the server's.
        gc.disable()
        try:
            while not flood.done():
                self.ping_honest(party)
        finally:
            gc.enable()
        flood.end()

    def watch_lines(self, party, lines):
        for player in party.players:
            if player.in_game() and player.line._calls[-1:] != lines[player.name]:
                self.cut_off.add(player.name)

    def play(self):
        with Party(self.people, self.seed, board=self.board,
                   server_options=("--accounts-per-address", "100000")) as party:
            flood = _Flood(party.server.port, self.seed)
            try:
                return self._play(party, flood)
            finally:
                flood.close()

    def _play(self, party, flood):
        draw = random.Random(self.seed)
        for index, player in enumerate(party.players):
            menu.start_online_game(player, self.seats)
            party._enter_room(player)
            if index == 0:
                flood.ask(do="seat", size=self.seats, board=self.board)
        for _ in range(3):
            state = "started" if flood.ask(do="look")["started"] else "waiting"
            self.burst(party, flood, state, False, keep=True)
            if state == "waiting":
                flood.ask(do="seat", size=self.seats, board=self.board)
        party._await_start()
        flood.ask(do="look")
        flood.ask(do="hide")
        flood.ask(do="others", ids=[player.get("accountid") for player in party.players])
        lines = {player.name: player.line._calls[-1:] for player in party.players}
        start = party.now
        while any(player.in_game() for player in party.players):
            party.step(1.0, taps=True)
            if draw.random() < BURST_CHANCE:
                flood.ask(do="look")
                moves = party.switchboard.moves
                self.burst(party, flood, _state(moves[-1] if moves else None),
                           draw.random() < 0.3)
                flood.ask(do="hide")
            self.watch_lines(party, lines)
            if party.now - start > LONGEST:
                raise Stall(f"seed {self.seed}: no end after {LONGEST} s")
        for stranger in (False, True, False, True):
            self.burst(party, flood, "over", stranger)
        report = flood.ask(do="report")
        table = collections.Counter({(row, state): count for row, state, count in report["table"]})
        roles = collections.Counter({(role, state): count for role, state, count in report["roles"]})
        return table, roles, self.honest_refusals(party, set(report["moves"])), party.complaints()

    @staticmethod
    def honest_refusals(party, flooded):
        """The server's refusals of moves that the flooder did not send."""
        found = []
        for line in party.server.log().splitlines():
            if REFUSAL not in line:
                continue
            text = urllib.parse.unquote(line.rpartition(": ")[2]).strip()
            if text not in flooded:
                found.append(line)
        return found


def play(game):
    people, seats, seed = game
    run = _Game(people, seats, seed)
    try:
        table, roles, refused, complaints = run.play()
    except AssertionError as error:
        return seed, None, None, [], [f"{type(error).__name__}: {error}"], set(), [], 0
    # The apps complain of the flooder's refused moves too; only an honest one counts.
    complaints = [line for line in complaints if REFUSAL not in line]
    return (seed, table, roles, refused, complaints, run.cut_off, run.slow, run.pings)


def _ms(seconds):
    return f"{seconds * 1000:.1f} ms"


def games(count, first_seed):
    tables = [(*TABLES[seed % len(TABLES)], seed) for seed in range(first_seed, first_seed + count)]
    table, roles = collections.Counter(), collections.Counter()
    cut_off = refused = failed = pings = complained = 0
    slow = []
    start = time.monotonic()
    with multiprocessing.Pool(WORKERS) as pool:
        for game, outcome in zip(tables, pool.imap(play, tables)):
            seed, got, got_roles, refusals, complaints, cut, slow_pings, count_pings = outcome
            if got is None:
                failed += 1
                print(f"people, seats and seed {game}: {complaints[0][:300]}", flush=True)
                continue
            table += got
            roles += got_roles
            cut_off += len(cut)
            refused += len(refusals)
            pings += count_pings
            slow += slow_pings
            complained += len(complaints)
            for line in (refusals + complaints)[:3]:
                print(f"people, seats and seed {game}: {line[:300]}", flush=True)
            for name in cut:
                print(f"people, seats and seed {game}: {name} was cut off", flush=True)
    slow.sort(reverse=True)
    late = sum(took > 0.050 for took in slow)
    print(f"{len(tables)} online games with a flooding member, {time.monotonic() - start:.0f} s: "
          f"{cut_off} honest members cut off, {refused} honest moves refused, {failed} games "
          f"that failed (targets 0); {complained} complaints of the apps", flush=True)
    print(f"{pings} honest pings during the bursts: {len(slow)} took more than 1 ms, {late} more "
          f"than 50 ms (target 0); the 99.9th percentile "
          f"{_ms(slow[pings // 1000]) if len(slow) > pings // 1000 else 'at most 1 ms'}, the "
          f"slowest {_ms(slow[0] if slow else 0)}", flush=True)
    return table, roles, not (cut_off or refused or failed or late)


def soaks(count, first_seed):
    table, roles, reached = collections.Counter(), collections.Counter(), collections.Counter()
    faults, slowest, answered, reconnects = [], 0.0, 0, 0
    start = time.monotonic()
    with multiprocessing.Pool(WORKERS) as pool:
        for outcome in pool.imap(_soak, range(first_seed, first_seed + count)):
            table += outcome.table
            roles += outcome.roles
            reached += outcome.reached
            faults += outcome.faults
            slowest = max(slowest, outcome.slowest)
            answered += outcome.answered
            reconnects += outcome.reconnects
    for fault in faults[:20]:
        print(fault[:300], flush=True)
    longest = len(flooder.ROWS) + 2 * 3 * MOST
    print(f"{count} soaks of a room through every state with bursts of up to {longest} "
          f"requests, {time.monotonic() - start:.0f} s: {len(faults)} faults (target 0); the "
          f"slowest of {answered} honest answers: {slowest * 1000:.1f} ms (target 50 ms)",
          flush=True)
    past = sum("than one connection may send" in fault for fault in faults)
    print(f"the member's device came back {reconnects} times, on second connections and after "
          f"its last had gone, and its bursts reached the honest players with "
          + ", ".join(f"{reached[kind]} {kind}" for kind in flood_soak.BUDGETS)
          + f": {past} times more than one connection's budget (target 0)", flush=True)
    return table, roles, not faults


def _soak(seed):
    return flood_soak.play(seed, most=3 * MOST, buffer=16384)


def newcomers(count=20):
    """One address holds every connection that it may, logged in but for those that it may
    keep greeting, and opens more; then newcomers from other addresses log in."""
    with Server("--accounts-per-address", "100000", descriptors=ADDRESS_HOLDS + 64) as server:
        held = []
        for index in range(ADDRESS_HOLDS - GREETINGS):
            player = Player(server, "Hog", source="127.0.0.9")
            player.log_in()
            held.append(player.socket)
        for _ in range(GREETINGS + 100):
            try:
                held.append(socket.create_connection(("127.0.0.1", server.port), 5,
                                                     source_address=("127.0.0.9", 0)))
            except OSError:
                pass
        times = []
        for index in range(count):
            start = time.perf_counter()
            newcomer = Player(server, "New", source=f"127.0.1.{index + 1}")
            result = newcomer.log_in()["result"]
            times.append(time.perf_counter() - start)
            newcomer.socket.close()
            if result != 0:
                print(f"newcomer {index} was refused", flush=True)
                return False
        times.sort()
        print(f"a newcomer's login while one address holds {ADDRESS_HOLDS} connections, "
              f"{GREETINGS} of them not logged in, and opens more: {times[len(times) // 2] * 1000:.1f} ms, "
              f"the slowest of {count} {times[-1] * 1000:.1f} ms (target 1 s)", flush=True)
        for connection in held:
            connection.close()
        return times[-1] < 1


def newcomers_among_guests(count=20):
    """Idle guests of several networks, each address far from its cap, log in until they hold
    every descriptor that the server may have, and do nothing; then newcomers of another network
    log in, each in the place of the guest that has been quiet longest."""
    _, most = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (most, most))
    with Server("--accounts-per-address", "100000", descriptors=GUEST_DESCRIPTORS) as server:
        guests = []
        for index in range(GUESTS):
            guest = Player(server, "Guest", source=f"127.0.{30 + index % GUEST_NETWORKS}."
                                                   f"{1 + index // GUEST_NETWORKS % 200}")
            guest.socket.settimeout(5)
            guest.log_in()
            guests.append(guest)
        times = []
        for index in range(count):
            start = time.perf_counter()
            newcomer = Player(server, "New", source=f"127.0.40.{index + 1}")
            newcomer.socket.settimeout(5)
            try:
                result = newcomer.log_in()["result"]
            except OSError:
                result = None
            times.append(time.perf_counter() - start)
            if result != 0:
                print(f"newcomer {index} was not let in: {result}", flush=True)
                return False
            guests.append(newcomer)
        times.sort()
        print(f"a newcomer's login while {GUESTS} idle guests of {GUEST_NETWORKS} networks hold "
              f"all {GUEST_DESCRIPTORS} descriptors: {times[len(times) // 2] * 1000:.1f} ms, the "
              f"slowest of {count} {times[-1] * 1000:.1f} ms (target 1 s)", flush=True)
        for guest in guests:
            guest.socket.close()
        return times[-1] < 1


def main(count=100, first_seed=1):
    table, roles, games_passed = games(count, first_seed)
    soak_table, soak_roles, soaks_passed = soaks(SOAKS, first_seed)
    table += soak_table
    roles += soak_roles
    print("requests of the flood by row and state of the room:")
    print(flooder.coverage(table), flush=True)
    print("and by sender:")
    print(flooder.coverage(roles, flooder.ROLES), flush=True)
    empty = [(row, state) for row in flooder.ROWS for state in flooder.STATES
             if not table[row, state]]
    print(f"{len(empty)} cells of request by state empty (target 0)", flush=True)
    passed = newcomers()
    passed = newcomers_among_guests() and passed
    return 0 if games_passed and soaks_passed and passed and not empty else 1


if __name__ == "__main__":
    if sys.argv[1:2] == ["--flooder"]:
        _serve_flood(*map(int, sys.argv[2:]))
    else:
        sys.exit(main(*map(int, sys.argv[1:])))
