"""One online game that a fault strikes at a chosen moment, and what must hold afterwards.

Every app that is left must either be back in step with the server, playing its own turns, or have
told its player why the game is over for it; then the game is played to its end. No entry and no pot may be paid twice, and whoever the
server counts as the winner receives the pot.
"""

import dataclasses
import hashlib
import itertools
import json
import math
import random

from support import menu
from support.online import CORRECTION, ENTRY, WALLET, CoinFault, Kind, Party, audit_coins

OK_BUTTON, REJOIN_BUTTON, GAME_OVER_BACK, BUSY, QUIT_YES = 20182, 2565, 121, 8006, 1
MENU = "InitialScene"
IN_FOREGROUND = -1

#: "start" is within the first seconds of the game, before any presence ping has been answered, at
#: tables of people only; "timeout" is around the end of a turn that a person lets run out;
#: "countdown" is just before such a turn's end in a game of two people, which one of them may
#: then win by forfeit.
MOMENTS = ("roll", "auction", "offer", "computer", "relay", "start", "timeout", "countdown")
FAULTS = ("split", "delay", "cut", "background", "offline", "kill_app", "kill_server",
          "stall_server", "stall_app", "quit")
#: The apps send their first presence ping ten seconds after they open the online scene, which is
#: some six seconds before the game starts.
FIRST_SECONDS = 4
#: Seconds into a turn that is let run out: every device's remedies for it fall in between.
AROUND_TIMEOUT = (50, 75)
#: Seconds into such a turn: the idle person's own device ends it a little after 61 s, and at
#: 67.2 s the opponent's device, if it has heard the server in the 12 s before, wins by forfeit.
OWN_DEVICE_ENDS_TURN, FORFEIT, HEARD_FOR = 61, 67.2, 12
PING_INTERVAL = 10
#: People and seats.
TABLES = ((2, 2), (3, 3), (4, 4))
TABLES_WITH_COMPUTERS = ((1, 2), (1, 4), (2, 4), (3, 4))


@dataclasses.dataclass(frozen=True)
class Outcome:
    #: How it ended for each app.
    endings: list
    #: Who received the pot: nobody when every app was cut off.
    paid: list
    #: Whom the server counts as the winner although their app had given up the game.
    unclaimed: list = dataclasses.field(default_factory=list)
    #: A digest of the game as the server told it, the same in every run of a seed.
    record: str = ""


@dataclasses.dataclass(frozen=True)
class Case:
    fault: str
    moment: str
    people: int
    seats: int
    seed: int


def cases():
    """Every fault at every moment, over and over, at tables that the seed picks."""
    pairs = itertools.cycle(itertools.product(MOMENTS, FAULTS))
    for seed, (moment, fault) in enumerate(pairs, 1):
        tables = TABLES_WITH_COMPUTERS + (() if moment in ("computer", "relay") else TABLES)
        tables = TABLES if moment == "start" else tables
        tables = TABLES[:1] if moment == "countdown" else tables
        yield Case(fault, moment, *random.Random(seed).choice(tables), seed)


def _field(text, index):
    fields = text.split("|")
    return int(fields[index]) if len(fields) > 10 else None


def _ends_turn(notice):
    move = notice["movedata"]
    is_done = _field(move, 5) == Kind.DONE and _field(move, 8) not in (20, 21)
    return notice["reconnect"] == 0 and (is_done or not move)


class Trial:
    def __init__(self, party, case):
        self.party, self.case = party, case
        self.random = random.Random(case.seed)
        self.moves = party.switchboard.moves
        #: By name, how the game ended for the apps that are no longer in it.
        self.endings = {}
        self.winners = []
        #: Those who still played when somebody won, and would win the same pot once they heard.
        self.rivals = []

    def remaining(self):
        return [player for player in self.party.players if player.name not in self.endings]

    # Playing on, as people would.

    def step(self, seconds=0.5):
        self.party.step(seconds, taps=True)
        for player in self.remaining():
            self._attend(player)

    def wait(self, seconds):
        end = self.party.now + seconds
        while self.party.now < end and self.remaining():
            self.step()

    def wait_for(self, condition, seconds, what):
        """Also returns when nobody is left."""
        end = self.party.now + seconds
        while self.remaining() and not condition():
            assert self.party.now < end, f"{what} did not come within {seconds} s"
            self.step()

    def _attend(self, player):
        """Reads and confirms whatever the app has to say."""
        if not player.plays:
            return
        tree = player.do("tree")
        offered = {node["tag"] for node in tree["nodes"] if node["tappable"]}
        if tree["scene"] == MENU:
            assert REJOIN_BUTTON in offered, f"{player.name} is at the menu without a message"
            self._leave(player, "offered a rejoin")
        elif (player.game() or {}).get("over"):  # none while a rejoin is under way
            won = any(node["image"] == "winner-borad.png" for node in tree["nodes"])
            self.winners += [player.name] * won
            if won:
                self.rivals += [other.name for other in self.remaining() if other is not player
                                and not other.stalled and other.in_game()]
            player.advance(5)
            player.tap(tag=GAME_OVER_BACK)
            self._leave(player, "won" if won else "went bankrupt")
        elif OK_BUTTON in offered:
            texts = [node["text"] for node in tree["nodes"] if node["text"]]
            player.tap(tag=OK_BUTTON)
            if player.scene() == MENU:
                self._leave(player, "told: " + texts[texts.index("Oopss!!") + 1].split("\n")[0])

    def _leave(self, player, ending):
        assert player.scene() == MENU, f"{player.name} {ending}, but does not reach the menu"
        self.endings[player.name] = ending
        player.plays = False

    # The moment.

    def _is_moment(self):
        if not self.moves:
            return False
        move, turn_data = self.moves[-1]["movedata"], self.moves[-1]["virtualPlayerTurnData"]
        kind = _field(turn_data, 5) if _field(turn_data, 5) is not None else _field(move, 5)
        match self.case.moment:
            case "roll":
                return kind == Kind.SETPOSITION
            case "auction":
                return kind in (Kind.AUCTION, Kind.BID)
            case "offer":
                return Kind.TRADE in (kind, _field(move, 5))
            case "timeout" | "countdown":
                return True
            case _:
                return _field(turn_data, 5) is not None

    def await_moment(self):
        """Returns the victim, or None if the game ends first."""
        if self.case.moment == "start":
            self.wait(self.random.uniform(0, FIRST_SECONDS))
        else:
            self.wait(self.random.uniform(0, 120))
            self.wait_for(self._is_moment, 50_000, "the moment")
        if self.case.moment == "timeout":
            self._let_turn_run_out()
        if self.case.moment == "countdown":
            self._let_countdown_run_down()
        if not self.remaining():
            return None
        return self._victim()

    def _let_turn_run_out(self):
        """From the start of a person's turn, that person does nothing until the turn is nearly
        or just over."""
        seats = {player.seat(): player for player in self.remaining()}
        self.wait_for(lambda: _ends_turn(self.moves[-1]) and
                      self.moves[-1]["nextturnindex"] in seats, 50_000, "a person's turn")
        idle = seats[self.moves[-1]["nextturnindex"]]
        idle.plays = False
        self.wait(self.random.uniform(*AROUND_TIMEOUT))
        idle.plays = idle.name not in self.endings

    def _let_countdown_run_down(self):
        """A person does nothing in a turn that ends shortly after the opponent's device has last
        heard the server, and the fault strikes just after that, before the idle person's device
        ends the turn. Only a ping sent after the turn's end then shows whom the server still hears."""
        heard, pings, count = {}, {}, len(self.moves)
        while self.remaining():
            assert self.party.now < 50_000, "no turn to let run out"
            self.step()
            for player in self.remaining():
                if pings.setdefault(player.name, player.line.pings) != player.line.pings:
                    heard[player.name], pings[player.name] = self.party.now, player.line.pings
            if len(self.moves) == count:
                continue
            count, last = len(self.moves), self.moves[-1]
            seats = {player.seat(): player for player in self.remaining()}
            if not (_ends_turn(last) and last["nextturnindex"] in seats and len(seats) == 2):
                continue
            idle = seats[last["nextturnindex"]]
            opponent = next(player for player in seats.values() if player is not idle)
            if opponent.name not in heard:
                continue
            # Presence pings follow one another at even intervals.
            earliest = self.party.now + FORFEIT - HEARD_FOR + 0.5
            ping = heard[opponent.name]
            ping += math.ceil((earliest - ping) / PING_INTERVAL) * PING_INTERVAL
            if ping < self.party.now + OWN_DEVICE_ENDS_TURN - 0.5:
                break
        else:
            return
        idle.plays = False
        self.wait(ping - self.party.now - 1)
        seen = opponent.line.pings
        self.wait_for(lambda: opponent.line.pings > seen or self.party.now > ping + 1, 5, "a ping")
        self.step()  # in which the opponent's device takes the answer
        idle.plays = idle.name not in self.endings

    def _victim(self):
        people = self.remaining()
        # The first person who is still playing relays for the computer players.
        if self.case.moment == "relay":
            return people[0]
        # Half the time it is the seat whose turn it is, so the others bid, or are asked, with it.
        if self.random.random() < 0.5:
            turn = [player for player in people if player.in_game() and
                    player.game()["turn"] == player.seat()]
            if turn:
                return turn[0]
        return self.random.choice(people)

    # The faults. Each returns once it has been lifted, if it ever is.

    def _duration(self):
        """From a hiccup to longer than any countdown; at the countdown, past the forfeit."""
        return self.random.choice((1, 3, 8, 20, 45, 65, 80, 130)[3 * self._at_countdown():])

    def split(self, victim):
        for _ in range(200):
            victim.line.burst = self.random.choice((1, 2, 7, 60, 500, 1500))
            self.step(0.1)
        victim.line.burst = None

    def delay(self, victim):
        victim.line.held = True
        self.wait(self._duration())
        victim.line.held = False

    def cut(self, victim):
        # Held first, so that some moves are lost on their way.
        victim.line.held = True
        self.wait(self.random.choice((0, 0, 2, 6)))
        victim.line.cut()
        victim.line.held, victim.line.down = False, True
        self.wait(self.random.choice((0, self._duration())))
        victim.line.down = False

    def background(self, victim):
        victim.do("background")
        victim.plays = False
        self.wait(self._duration())
        victim.do("foreground")
        victim.plays = True

    def offline(self, victim):
        victim.do("online", "false")
        self.wait_for(lambda: victim.name in self.endings, 10, "the menu")
        self.wait(self._duration())
        victim.do("online", "true")
        if self.endings[victim.name] != "offered a rejoin":
            return
        menu.rejoin(victim)
        self.party.wait_for(lambda: victim.game() or victim.find(tag=OK_BUTTON), 130, taps=True)
        del self.endings[victim.name]
        victim.plays = True

    def kill_app(self, victim):
        victim.kill()
        self.endings[victim.name] = "killed"

    def kill_server(self, _victim):
        self.party.server.kill()
        self.wait_for(lambda: False, 200, "the way out")

    def _stall_time(self):
        """From a hiccup to past every countdown of the apps; at the countdown, past the forfeit."""
        return self.random.choice((0.5, 2, 5, 12, 30, 62, 68, 75, 95, 130)[3 * self._at_countdown():])

    def _at_countdown(self):
        return self.case.moment == "countdown"

    def stall_server(self, _victim):
        self.party.server.stall()
        self.party.switchboard.stalled = True
        self.wait(self._stall_time())
        self.party.switchboard.stalled = False
        self.party.server.stall(False)

    def stall_app(self, victim):
        """Its clock stands still meanwhile, as an app's does after a stall."""
        victim.stall()
        victim.plays = False
        self.wait(self._stall_time())
        victim.stall(False)
        victim.plays = True

    def quit(self, victim):
        victim.do("back")
        victim.advance(0.1)
        if victim.find(tag=QUIT_YES, tappable=True, type="Button"):
            victim.tap(tag=QUIT_YES, type="Button")
            victim.advance(0.1)
            self._leave(victim, "quit")

    # The verdict.

    def _await_turns(self, count):
        """Returns just after the last of them has ended on every device."""
        for _ in range(count):
            seen = len(self.moves)
            self.wait_for(lambda: any(map(_ends_turn, self.moves[seen:])), 400, "the next turn")
        for player in self.remaining():
            player.advance(0.05)

    def _corrections(self):
        return {player.name: player.log().count(CORRECTION) for player in self.party.players}

    def check_recovery(self):
        """One round to catch up; in the next two, nothing may need putting right."""
        self.wait(5)
        self._await_turns(self.case.seats + 1)
        corrections, start = self._corrections(), len(self.moves)
        self._await_turns(2 * self.case.seats)
        for player in self.remaining():
            game, last = player.game(), self.moves[-1]
            assert self._corrections()[player.name] == corrections[player.name], \
                f"{player.name} keeps being corrected"
            assert not player.find(tag=BUSY), f"{player.name} is still waiting"
            seat = game["local"]
            assert last["appfgplayerindex"][seat] == IN_FOREGROUND, f"{player.name} counts as away"
            assert last["emptyturn"][seat] == self.moves[start - 1]["emptyturn"][seat], \
                f"{player.name} cannot play its turns"
            if _ends_turn(last):
                shown = [game["turn"], [(s["money"], s["square"]) for s in game["seats"]]]
                kept = [last["nextturnindex"], list(zip(last["score"], last["tokenposition"]))]
                assert shown == kept, f"{player.name} shows {shown}, the server has {kept}"

    def play_to_end(self, patience=400):
        """So that the pot is paid, or not, after the fault as well. A stall when `patience`
        seconds go by without a move."""
        count, last_move = len(self.moves), self.party.now
        while any(player.in_game() for player in self.remaining() if not player.stalled):
            self.step(1.0)
            if len(self.moves) > count:
                count, last_move = len(self.moves), self.party.now
            assert self.party.now - last_move < patience, \
                f"no end; the last move came at {last_move:.0f} s"

    def check_coins(self, before):
        """Returns the audit of the coins."""
        assert len(self.winners) <= 1, f"the winner panel went to {self.winners}"
        pot = ENTRY * (4 if self.case.seats == 3 else self.case.seats)
        told = [name for name, ending in self.endings.items() if ending.startswith("told")]
        coins = audit_coins(self.party, before, pot, told)
        if self.rivals:
            raise CoinFault(f"seed {self.case.seed}: {self.winners} received the pot while "
                            f"{self.rivals} still played for it")
        assert coins.paid == self.winners, \
            f"the pot went to {coins.paid}, the winner panel to {self.winners}"
        for player in self.party.players:
            if player.alive:
                assert not player.problems(), player.problems()
        return coins


def run(case):
    """How it ended, or None if the game was over before the moment came.

    Raises AssertionError when an app hangs, disagrees, leaves without a word or is paid wrongly.
    """
    with Party(case.people, case.seed, board=case.seed % 6) as party:
        before = party.players[0].get(WALLET)
        party.meet_in_private() if case.seats == 3 else party.meet_in_public(case.seats)
        trial = Trial(party, case)
        victim = trial.await_moment()
        if not victim:
            return None
        getattr(trial, case.fault)(victim)
        trial.check_recovery()
        trial.play_to_end()
        coins = trial.check_coins(before)
        return Outcome([trial.endings.get(player.name, "plays on") for player in party.players],
                       coins.paid, coins.unclaimed, _record(party.switchboard.moves))


def _record(notices):
    told = [(notice["serial"], notice["movedata"], notice["virtualPlayerTurnData"],
             notice["score"], notice["tokenposition"]) for notice in notices]
    return hashlib.sha256(json.dumps(sorted(told)).encode()).hexdigest()
