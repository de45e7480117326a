"""Conducts online games: a real server and several drivers, all on one clock that moves in steps."""

import atexit
import collections
import contextlib
import dataclasses
import enum
import multiprocessing
import random
import signal
import sqlite3
import tempfile
import urllib.parse

from support import menu
from support.driver import Driver
from support import model
from support.cheater import Cheater
from support.ledger import audit_money
from support.server import Server
from support.switchboard import Switchboard

ENTRY = 50000
WALLET = "player_score_vs_robot"
NAMES = ("Ada", "Bruno", "Chloe", "Dev")
LANGUAGE_COUNT = 11
CORRECTION = "The server has corrected the game"
#: How a difference between an honest app's table and the server's state is reported.
TABLE_FAULT = "TableDiffers"
#: What the server logs for each move that it refuses.
REFUSAL = "refused a move"
#: The moves that the apps of this process have sent, and how many of them the server refused.
TALLY = collections.Counter()
#: The moments of the cheating member's own turn and bids, at which its app may go away for some
#: seconds, at this chance in each second; more often in a moment that passes at its next move.
OUT_MOMENTS = ("after leaving", "after the end")
OWN_MOMENTS = set(model.MOMENTS) - {"another's turn", "relay of a driven turn",
                                    "auction: third seat", *OUT_MOMENTS}
AWAY_CHANCE, AWAY_STEPS = {None: 0.008, "freed": 0.5, "offer": 1.0}, (1, 10, 30, 70)
#: The button of an app's notice that leads back to the menu.
NOTICE_OK = 20182
#: The same for sitting idle: the seconds of a turn's countdown, a bid's, and five turns'.
IDLE_CHANCE, IDLE_STEPS = 0.004, (20, 70, 70, 1000)
#: The same for a stopped process, more often in debt: a bid's time, a turn's; outside debt, now
#: and then long enough for the server to give up on a silent app among people.
STALL_CHANCE, STALL_STEPS = {None: 0.002, "in debt": 0.05}, (20, 70)
LONG_STALL_CHANCE, LONG_STALL = 0.5, 130
#: Seconds without a move that make a stall of a game with the cheating member.
CHEATERS_PATIENCE = 200
#: The cheats of the games of this process, as (seed, kind, move text, the server's result).
CHEATS = []
#: What the model of the rules made of each game of this process (support.model.Judgement).
JUDGEMENTS = []

Kind = enum.IntEnum(
    "Kind", "DONE SETPOSITION BUY RENT TRADE MORTGAGE REDEEM BUILD SELL TAX TRADE_ACCEPT TRADE_DENY "
    "AUCTION BID FOLD PRISON_PAY PRISON_ROLL GIVE_UP GO_TO TRADE_DONE BACKGROUND FOREGROUND BID_QUIT "
    "VIRTUAL_TRADE TURN_TIMEOUT REJOIN_DONE", start=0)


class Stall(AssertionError):
    pass


class CoinFault(AssertionError):
    """Coins paid or charged wrongly."""


@dataclasses.dataclass
class Coins:
    #: Who received the pot.
    paid: list
    #: Whom the server counts as the winner after their app had told them that the game was over
    #: for them, so that nobody received the pot.
    unclaimed: list


def audit_coins(party, before, pot, gave_up=()):
    """Checks the coins of a game as the apps' own books cannot.

    From the stored wallets, the apps' tables and the server's record of wins: every person paid
    the entry once, at most one received the pot, and only one whom the server counts as the
    winner, nobody else still plays for it, and a person whom the server counts as the winner
    received it, unless that app was killed or had given up the game (`gave_up`, by name) and
    nobody received the pot. Inside the game, every move notice's money is as its move explains.
    Raises CoinFault, which names the seed, otherwise.
    """
    with contextlib.closing(sqlite3.connect(party.server.data_dir / "accounts.sqlite")) as db:
        wins = dict(db.execute("SELECT id, wins FROM players"))
    coins, problems = Coins([], []), []
    paid = coins.paid
    for player in party.players:
        if not player.alive:
            continue
        change = player.get(WALLET) - before
        if change == pot - ENTRY:
            paid.append(player.name)
        elif change != -ENTRY:
            problems.append(f"{player.name}'s wallet changed by {change}, not by the entry"
                            f" ({-ENTRY}) or the entry and the pot ({pot - ENTRY})")
        if player.name in paid and not wins.get(player.get("accountid")):
            problems.append(f"{player.name} received the pot of a game that the server counts "
                            "as nobody's win")
        if wins.get(player.get("accountid")) and player.name not in paid:
            if player.name in gave_up:
                coins.unclaimed.append(player.name)
            else:
                problems.append(f"{player.name} won on the server but never received the pot")
    if len(paid) > 1:
        problems.append(f"a second pot: {paid} each received it")
    if paid and coins.unclaimed:
        problems.append(f"{paid[0]} received the pot that the server counts as won by "
                        f"{coins.unclaimed}")
    playing = [player.name for player in party.players
               if player.name not in paid and not player.stalled and player.in_game()]
    if paid and playing:
        problems.append(f"{paid[0]} received the pot while {playing} still play for it")
    # The account takes the sums of buildings, cards and taxes from the moves, but the server
    # works them out from its board. With a cheater, whose legal moves may carry other sums and
    # leave its own app behind the game, the model of the rules, which works every notice's
    # money out of the board alone, has the last word.
    found = audit_money(party.switchboard.moves, party.board)
    if party.cheater:
        differ = {disagreement.text for disagreement in party.judge().disagreements
                  if disagreement.kind == "state" and disagreement.detail.startswith("money")}
        found = [problem for problem in found if problem.partition(":")[0] in differ]
    problems += found
    if problems:
        raise CoinFault(f"seed {party.seed}: " + "; ".join(problems))
    return coins


class Player(Driver):
    """A driver with its own line to the server. The tap bot plays for it while `plays` is set.
    While `stalled`, its process is stopped and its clock stands still."""

    def __init__(self, name, line, data_dir, seed):
        super().__init__(data_dir, seed, server=line.address)
        self.name, self.line, self.plays, self.stalled = name, line, True, False
        self.hidden = False

    def do(self, *words):
        if words and words[0] in ("background", "foreground"):
            self.hidden = words[0] == "background"
        return super().do(*words)

    def stall(self, stopped=True):
        self.process.send_signal(signal.SIGSTOP if stopped else signal.SIGCONT)
        self.stalled = self.line.stopped = stopped

    def kill(self):
        self.stall(False)
        super().kill()

    @property
    def alive(self):
        return self.process.poll() is None

    def seat(self):
        return self.game()["local"]

    def in_game(self):
        game = self.game() if self.alive else None
        return bool(game) and not game["over"] and not game["seats"][game["local"]]["out"]

    def shows(self, text):
        return any(text in shown for shown in self.texts())


class Party:
    """People at their main menus, each in a process of their own. Use it in a `with` block. With
    `cheats`, the line of one of them, which the seed picks, carries a cheater."""

    def __init__(self, people, seed=1, board=0, many_languages=False, server_options=(),
                 cheats=False, watch_tables=False):
        self.seed, self.board = seed, board
        #: With `watch_tables`, every honest app's table is compared with the server's state of
        #: the last notice that it has had, whenever it has nothing of its own on the way.
        self.watch_tables = watch_tables
        self.tables_compared = 0
        self.table_differences = []
        self.cheater = None
        self.now = 0.0
        self.players = []
        with contextlib.ExitStack() as stack:
            self.server = stack.enter_context(Server(*server_options, seed=seed, set_clock=True))
            self.switchboard = stack.enter_context(contextlib.closing(Switchboard(self.server.port)))
            self.switchboard.clock = lambda: self.now
            stack.callback(lambda: [player.close() for player in self.players])
            for index, name in enumerate(NAMES[:people]):
                folder = stack.enter_context(tempfile.TemporaryDirectory(prefix="velkor-"))
                line = self.switchboard.add_line()
                if cheats and index == seed % people:
                    self.cheater = line.cheater = Cheater(seed, lambda: self.now, board)
                player = Player(name, line, folder, seed * 10 + index)
                self.players.append(player)
                menu.reach_main_view(player, name, board=board)
                player.set(WALLET, 4 * ENTRY)
                if many_languages:
                    player.set("selected_language", (seed + 3 * index) % LANGUAGE_COUNT)
            self._cleanup = stack.pop_all()

    def __enter__(self):
        return self

    def __exit__(self, _type, error, _traceback):
        for player in self.players:
            if player.stalled and player.alive:
                player.stall(False)  # so that it can still be asked what it shows
        if isinstance(error, AssertionError):
            error.add_note(self.describe())
        TALLY.update(sent=self.switchboard.moves_sent, refused=len(self.refused_honest_moves()),
                     tables=self.tables_compared, tables_differ=len(self.table_differences))
        if self.cheater:
            CHEATS.extend((self.seed, cheat.kind, cheat.text, cheat.result, cheat.form)
                          for cheat in self.cheater.cheats)
        JUDGEMENTS.append(self.judge())
        self._cleanup.close()

    def judge(self):
        """What the model of the rules makes of every move request of the game so far."""
        board = self.switchboard
        try:
            return model.audit(board.requests, board.moves, self.board, self.seed, board.times,
                               board.departures, board.silences)
        except Exception as error:  # a fault of the model is reported like a disagreement
            fault = model.Disagreement(self.seed, "the model failed", "", "", repr(error))
            return model.Judgement(self.seed, [fault], 0, 0, collections.Counter(), 0, 0)

    def refused_honest_moves(self):
        """The server's log lines of the moves that it refused, less those of the cheater's."""
        cheats = collections.Counter(cheat.text for cheat in self.cheater.cheats
                                     if cheat.result not in (None, 0)) if self.cheater else {}
        refused = []
        for line in self.server.log().splitlines():
            text = urllib.parse.unquote(line.partition(REFUSAL + ": ")[2]).strip()
            if REFUSAL in line and cheats.get(text):
                cheats[text] -= 1
            elif REFUSAL in line:
                refused.append(line)
        return refused

    # Time.

    def step(self, seconds=0.5, taps=False):
        """Moves every living app on, then lets the server answer them."""
        shown = []
        for player in self.players:
            if player.alive and not player.stalled:
                if taps and player.plays:
                    player.do("play")
                player.advance(seconds)
                if self.watch_tables and not player.line.cheater and not player.hidden:
                    shown.append((player, player.game(), len(player.line.handed),
                                  self.switchboard.settles))
        self.now += seconds
        self.server.set_time(self.now)
        self.switchboard.settle()
        self.server.sync()
        for player, table, handed, settles in shown:
            self._compare_table(player, table, handed, settles)

    def _compare_table(self, player, table, handed, settles):
        """Once an app has had the last notice for two steps, has sent nothing since and waits
        for no answer, its table is the server's state of that notice, unless the notice
        announces an action of a seat that the server plays, which the app may have made."""
        line = player.line
        if not table or table["over"] or not handed:
            return
        notice, settle, sent = line.handed[handed - 1]
        if notice is None or settles < settle + 2 or line.moves_sent != sent or \
                line.moves_due or _awaits_replay(line.handed, handed) or \
                line.held or line.down or line.burst:
            return
        self.tables_compared += 1
        found = table_differences(table, notice)
        if found:
            self.table_differences.append(f"{player.name}'s table after notice "
                                          f"{notice['serial']} ({notice['movedata']}): "
                                          + "; ".join(found))

    def wait(self, seconds, taps=False):
        end = self.now + seconds
        while self.now < end:
            self.step(taps=taps)

    def wait_for(self, condition, seconds=30, taps=False):
        """Returns what `condition` answers, as soon as that is true."""
        end = self.now + seconds
        while not (answer := condition()):
            if self.now >= end:
                raise Stall(f"still waiting after {seconds} s")
            self.step(taps=taps)
        return answer

    def await_connection(self, player, seconds=60):
        """Moves the app on in small steps until its connection reaches the switchboard. The
        driver takes each attempt's outcome in the frame after it began."""
        for _ in range(round(seconds / 0.02)):
            if player.line.connected:
                return
            player.advance(0.02)
            self.switchboard.settle()
        raise Stall(f"{player.name} does not connect")

    # Meeting. Seats follow the order of `players`.

    def meet_in_public(self, seats=None):
        """Seats beyond the party's go to computer players."""
        for player in self.players:
            menu.start_online_game(player, seats or len(self.players))
            self._enter_room(player)
        self._await_start()

    def meet_in_private(self):
        host, *guests = self.players
        menu.create_private_room(host)
        self._enter_room(host)
        code = self.wait_for(lambda: self._room_code(host))
        for guest in guests:
            menu.join_private_room(guest, code)
            self._enter_room(guest)
        self.wait_for(lambda: host.locate(image="Play_yellow.png"))
        host.tap(image="Play_yellow.png")
        self._await_start()

    def restart(self, player):
        """Starts the app again on its data, and returns it at the main menu."""
        player.close()
        again = Player(player.name, player.line, player.data_dir, self.seed)
        self.players[self.players.index(player)] = again
        menu.reach_main_view(again)
        return again

    def _enter_room(self, player):
        self.await_connection(player)
        self.wait_for(lambda: player.get("roomid"))
        self.wait(1)

    def _await_start(self):
        self.wait_for(lambda: all(player.game() for player in self.players), 60)

    @staticmethod
    def _room_code(player):
        codes = [text.split(":")[1].strip() for text in player.texts() if "Room Code:" in text]
        return codes[0] if codes else None

    # Playing.

    def play_to_end(self, patience=100, longest=200_000):
        """Lets the tap bots play. It is a stall when `patience` seconds go by without a move.
        The cheating member also puts its app away now and then in its own turn and bids, where
        its app sends the markers that the cheater leaves to it."""
        count, last_move = 0, self.now
        away = self._cheaters_absences() if self.cheater else None
        if away:
            # A lone person's stopped app holds everything up for its stop and its turn's time.
            patience = max(patience, CHEATERS_PATIENCE)
        while any(player.stalled or player.in_game() for player in self.players):
            for _ in range(10):
                if away:
                    next(away)
                self.step(1.0, taps=True)
            if len(self.switchboard.moves) > count:
                count, last_move = len(self.switchboard.moves), self.now
            if self.now - last_move > patience or self.now > longest:
                raise Stall(f"no end after {self.now:.0f} s; the last move came at {last_move:.0f} s")

    def _cheaters_absences(self):
        """Puts the cheating member's app in the background at a random moment of its own, and
        brings it back some seconds later; or lets it sit idle, for long enough at times that
        its turns or bids run out, once in a while for five turns in a row."""
        chance = random.Random(self.seed)
        player = self.players[self.seed % len(self.players)]
        while True:
            yield
            moment = self.cheater.moment()
            if moment in OUT_MOMENTS and player.alive and \
                    player.find(tag=NOTICE_OK, tappable=True):
                # An app that has lost its seat for its skipped turns says so and waits for OK,
                # which the tap bot leaves alone.
                player.tap(tag=NOTICE_OK, tappable=True)
            if moment not in OWN_MOMENTS or not player.alive:
                continue
            if chance.random() < STALL_CHANCE.get(moment, STALL_CHANCE[None]):
                # Stopped, its clock stands still: the others' apps and the server go on. What
                # the app sent last reaches the server in the step after.
                seat, since = self.cheater.seat, self.now + 1
                hidden = self.cheater.foreground_due or seat in self.cheater.model.away
                player.stall()
                long = moment != "in debt" and chance.random() < LONG_STALL_CHANCE
                for _ in range(LONG_STALL if long else chance.choice(STALL_STEPS)):
                    yield
                player.stall(False)
                if not hidden:
                    self.switchboard.silences.append((seat, since, self.now))
            elif chance.random() < IDLE_CHANCE:
                player.plays = False
                for _ in range(chance.choice(IDLE_STEPS)):
                    yield
                    if self.cheater.moment() in OUT_MOMENTS:
                        break
                player.plays = True
            elif chance.random() < AWAY_CHANCE.get(self._offer_moment(moment), AWAY_CHANCE[None]):
                player.do("background")
                player.plays = False
                for _ in range(chance.choice(AWAY_STEPS)):
                    yield
                if player.alive:
                    player.do("foreground")
                player.plays = True

    def _offer_moment(self, moment):
        """"offer" while the cheating member's own offer to buy waits for its answer in its turn,
        after its app has paid what the offer promised to a landing."""
        turn = self.cheater.model.turn
        offer = turn.offer if turn else None
        own = offer is not None and offer[0] == turn.seat == self.cheater.seat
        # Once the app has paid its landing: a turn that the server plays waits for the seller.
        return "offer" if own and moment in ("settled", "in debt") else moment

    # Looking.

    def kinds(self, member="movedata"):
        """The types of the relayed moves, or with "virtualPlayerTurnData" of the turn data."""
        texts = (notice[member].split("|") for notice in self.switchboard.moves)
        return [Kind(int(fields[5])) for fields in texts if len(fields) > 10 and fields[5] != "-1"]

    def complaints(self):
        """Every warning, problem and refusal. An undisturbed game has none."""
        found = [line for line in self.server.log().splitlines()
                 if "refused" in line and REFUSAL not in line] + self.refused_honest_moves()
        for player in self.players:
            lines = [line for line in player.log().splitlines()
                     if "warning" in line or "error" in line]
            found += [f"{player.name}: {line}"
                      for line in lines + (player.problems() if player.alive else [])]
        return found

    def describe(self):
        lines = [f"seed {self.seed}, at {self.now:.0f} s; the last moves:"]
        lines += [f"  {notice['movedata']}  {notice['virtualPlayerTurnData']}"
                  f"  next {notice['nextturnindex']} resume {notice['reconnect']}"
                  for notice in self.switchboard.moves[-8:]]
        for player in self.players:
            if player.alive:
                game = player.game() or {}
                controls = [(node["tag"], node["text"]) for node in player.find(tappable=True)
                            if not node["name"].startswith("Button-")]
                lines.append(f"{player.name}: {player.scene()} turn {game.get('turn')} "
                             f"{game.get('seats')} {controls}")
        return "\n".join(lines + self.complaints()[-8:])


def _awaits_replay(handed, count):
    """Whether an app may still have to make, or may have made, an action of a seat that the
    server plays: one that the last of the first `count` notices handed to it announces, or one
    that came before a marker or a presence notice, which no app plays what waits on."""
    for index in range(count - 1, -1, -1):
        notice = handed[index][0]
        if notice is None:
            return False
        if notice.get("virtualPlayerTurnData") not in (None, "", model.NO_TURN_DATA):
            return True
        move = model.Move.read(notice["movedata"])
        if notice.get("reconnect") != model.PRESENCE_CHANGED and \
                (move is None or not move.is_marker()):
            return False
    return False


def driven_play(notices):
    """How the computer players played, from the actions that the server announced: their turns,
    rolls, purchases, buildings and bids, and the turns that passed while an action of theirs
    other than the end of the turn was still the last announced, and which they did not leave by.
    A computer's seat is never shown as away, as a person's that the server plays is."""
    tally = collections.Counter()
    seat = last = None
    # The lines read the notices in their own order; the server's numbers give its own.
    for notice in sorted(notices, key=lambda notice: notice["serial"]):
        turn = notice["nextturnindex"]
        if seat is not None and turn != seat and last is not None:
            tally["turns"] += 1
            tally["cut short"] += last not in (model.DONE, model.GIVE_UP) and \
                bool(notice["gameplaying_status"][seat])
        if turn != seat:
            seat, last = turn, None
        action = model.Action.read(notice.get("virtualPlayerTurnData"))
        if action is None or notice["appfgplayerindex"][action.seat] != -1:
            continue
        tally[{model.SETPOSITION: "rolls", model.BUY: "purchases", model.BUILD: "buildings",
               model.AUCTION: "bids", model.BID: "bids"}.get(action.kind, "other")] += 1
        # A bid is the bidder's, and an answer to an offer the owner's.
        if action.seat == seat and action.kind not in (model.BID, model.BID_QUIT,
                                                       model.TRADE_ACCEPT, model.TRADE_DENY):
            last = action.kind
    return tally


def table_differences(table, notice):
    """What an app's table (the driver's `game`) shows otherwise than the notice's state, for the
    seats still in the game and every city."""
    found = []
    playing = [seat for seat, status in enumerate(notice["gameplaying_status"]) if status]
    seats = table["seats"]
    for seat in range(len(seats)):
        if bool(seats[seat]["out"]) != (seat not in playing):
            found.append(f"seat {seat} {'out' if seats[seat]['out'] else 'in'}")
    for seat in playing:
        if seats[seat]["money"] != notice["score"][seat]:
            found.append(f"seat {seat} has {seats[seat]['money']}, "
                         f"the server {notice['score'][seat]}")
        if 0 <= notice["tokenposition"][seat] != seats[seat]["square"]:
            found.append(f"seat {seat} on {seats[seat]['square']}, "
                         f"the server {notice['tokenposition'][seat]}")
    for record in notice["bgplayercityinfo"].split("@"):
        if not record:
            continue
        owner, square, status, count, *_ = map(int, record.split(","))
        city = table["cities"][square]
        shown = (city["owner"] if city["status"] in (1, 2) else -1, city["status"],
                 city["buildings"])
        told = (owner if status in (1, 2) else -1, status, count)
        if shown != told:
            found.append(f"city {square} {shown}, the server {told}")
    return found


def tally_line(tally):
    return (f"{tally['sent']} moves sent, of which the server refused {tally['refused']} "
            "(target 0)")


@atexit.register
def _print_tally():
    # Workers of a pool hand their tallies to the process that started them.
    if TALLY and multiprocessing.parent_process() is None:
        print(tally_line(TALLY), flush=True)
