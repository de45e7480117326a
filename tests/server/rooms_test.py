"""The game port of the real server, over real sockets."""

import json
import socket
import stat
import tempfile
import threading
import time
import unittest
from pathlib import Path

from player import *
from support.server import Server

DONE, ROLL, BUY, RENT, TURN_TIMEOUT = 0, 1, 2, 3, 24


def buy_the_city(player):
    """Rolls 3 from the start onto a city, and buys it."""
    player.move(ROLL, square=3, dice=(1, 2), total=3)
    player.move(BUY, square=3)


class ServerCase(unittest.TestCase):
    def setUp(self):
        self.server = self.enterContext(Server())

    def tearDown(self):
        self.assertEqual(self.server.stop(), 0, self.server.log())

    def connect(self, *arguments, server=None, source="127.0.0.1"):
        player = Player(server or self.server, *arguments, source=source)
        self.addCleanup(player.socket.close)
        return player

    def player(self, name="Ada", server=None, source="127.0.0.1"):
        player = self.connect(name, server=server, source=source)
        self.assertEqual(player.log_in()["result"], 0)
        return player

    def game(self, size=2, server=None):
        players = [self.player(f"P{seat}", server) for seat in range(size)]
        for player in players:
            player.enter(size=size)
        self.assertEqual(players[0].ask(START, roomid=players[0].room)["result"], 0)
        return players

    def come_back(self, old, connection_type):
        new = self.connect(old.name, old.token)
        new.id, new.room, new.seat = old.id, old.room, old.seat
        return new, new.log_in(connectiontype=connection_type, roomid=old.room)


class Logins(ServerCase):
    def test_a_device_keeps_its_account_and_the_wallet_that_it_brings(self):
        first = self.player()
        again = self.connect("Ada", first.token)
        reply = again.log_in(playerscore=123456)
        self.assertEqual((reply["playerid"], reply["playerscore"]), (first.id, 123456))
        self.assertRegex(str(again.session), r"^\d{9}$")
        first.wait_until_closed()

        with Server() as same_seed:
            other = self.connect(server=same_seed)
            other.log_in()
            self.assertNotEqual(other.session, first.session)
        for file in self.server.data_dir.glob("accounts*"):
            self.assertNotIn(first.token.encode(), file.read_bytes())

    def test_strangers_are_refused_and_the_owner_stays(self):
        owner = self.player()
        for changes in ({"key": "another"}, {"playersignature": ""}, {"userName": "Eve"},
                        {"playerid": owner.id}, {"playerdevicetoken": ""}):
            with self.subTest(changes):
                stranger = self.connect()
                self.assertNotEqual(stranger.log_in(**changes)["result"], 0)
                stranger.wait_until_closed()
        self.assertEqual(owner.ask(SCORE, playerid=owner.id, score=5)["result"], 0)

    def test_the_key_is_a_setting_and_an_old_login_does_not_open_the_door_again(self):
        with Server(key="sesame") as locked:
            self.assertNotEqual(self.connect(server=locked).log_in()["result"], 0)
            self.assertEqual(self.connect(server=locked).log_in(key="sesame")["result"], 0)
            for age in (-20 * 60, 20 * 60, time.time() - 978_000_000):
                with self.subTest(age=age):
                    late = self.connect(server=locked)
                    reply = late.log_in(key="sesame", when=time.time() - age)
                    self.assertNotEqual(reply["result"], 0)
                    self.assertIn("date", reply["msg"])
            skewed = self.connect(server=locked).log_in(key="sesame", when=time.time() - 10 * 60)
            self.assertEqual(skewed["result"], 0)

    def test_a_signed_login_is_let_in_once_and_locks_nobody_out(self):
        with Server(key="sesame") as locked:
            when = time.time()
            # A stranger signs the owner's name for the coming seconds, with a device of its own.
            for ahead in range(3):
                stranger = self.connect(server=locked)
                self.assertEqual(stranger.log_in(key="sesame", when=when + ahead)["result"], 0)
            owner = self.connect(server=locked)
            self.assertEqual(owner.log_in(key="sesame", when=when)["result"], 0)
            # The owner's login sent again, by anyone, takes no session and ends none.
            replay = self.connect("Ada", owner.token, server=locked)
            self.assertNotEqual(replay.log_in(key="sesame", when=when)["result"], 0)
            replay.wait_until_closed()
            self.assertEqual(owner.ask(SCORE, playerid=owner.id, score=5)["result"], 0)
            thief = self.connect(server=locked)
            self.assertNotEqual(thief.log_in(key="sesame", when=when, playerid=owner.id)["result"],
                                0)
            # The owner's next login, a second later, is let in to the same account.
            again = self.connect("Ada", owner.token, server=locked)
            self.assertEqual(again.log_in(key="sesame", when=when + 1)["playerid"], owner.id)

    def test_a_signed_login_is_let_in_once_across_a_restart(self):
        with tempfile.TemporaryDirectory() as folder:
            when = time.time()
            with Server(key="sesame", data_dir=folder) as first:
                owner = self.connect(server=first)
                self.assertEqual(owner.log_in(key="sesame", when=when)["result"], 0)
                # It ends without a word, as a crash would.
                first.kill()
            with Server(key="sesame", data_dir=folder) as restarted:
                replay = self.connect("Ada", owner.token, server=restarted)
                self.assertNotEqual(replay.log_in(key="sesame", when=when)["result"], 0)
                again = self.connect("Ada", owner.token, server=restarted)
                self.assertEqual(again.log_in(key="sesame", when=when + 1)["playerid"], owner.id)
            (Path(folder) / "logins.sqlite").write_bytes(b"x" * 5000)
            with Server(key="sesame", data_dir=folder) as damaged:
                self.assertEqual(self.connect(server=damaged).log_in(key="sesame")["result"], 0)
                self.assertIn("logins let in before are unreadable", damaged.log())

    def test_the_accounts_are_for_the_servers_eyes_only(self):
        with tempfile.TemporaryDirectory() as parent:
            folder = Path(parent) / "data"
            folder.mkdir()
            (folder / "accounts.sqlite").touch()
            for path in (folder, folder / "accounts.sqlite"):
                path.chmod(0o755)
            with Server(data_dir=folder) as server:
                self.connect(server=server).log_in()
                modes = {path.name: stat.S_IMODE(path.stat().st_mode)
                         for path in (folder, *folder.glob("accounts*"))}
        self.assertEqual(modes.pop("data"), 0o700)
        self.assertEqual(set(modes.values()), {0o600}, modes)

    def test_a_name_keeps_only_seven_letters_of_a_to_z(self):
        reply = self.connect("A\u202eB\x01c d\n_EFGHIJ").log_in()
        self.assertEqual(reply["playername"], "ABcdEFG")

    def test_an_address_makes_only_so_many_accounts_in_any_hour(self):
        # The server's clock is watched from an account of its own, the fourth.
        with Server("--accounts-per-address", 4, set_clock=True) as guarded:
            def made(minute):
                guarded.set_time(minute * 60)
                return self.connect(server=guarded).log_in()["result"] == 0

            known = self.connect(server=guarded)
            self.assertEqual(known.log_in()["result"], 0)
            self.assertEqual([made(20), made(40)], [True, True])
            reply = self.connect(server=guarded).log_in()
            self.assertNotEqual(reply["result"], 0)
            self.assertIn("Too many new players", reply["msg"])
            again = self.connect("Ada", known.token, server=guarded)
            self.assertEqual(again.log_in(playerid=known.id)["result"], 0)
            # Each account counts for a whole hour from when it was made; two were made at 0.
            self.assertEqual([made(59), made(60), made(61), made(62), made(80), made(100),
                              made(101)], [False, True, True, False, True, True, False])

    def test_a_device_that_logs_in_again_and_again_is_held_back(self):
        # Each login takes the seat's connection away and back, and its room hears of both.
        with Server(set_clock=True) as clocked:
            _, bob = self.game(server=clocked)
            results = []
            for _ in range(12):
                again = self.connect(bob.name, bob.token, server=clocked)
                results.append(again.log_in(connectiontype=1, roomid=bob.room)["result"])
            self.assertEqual(results, [0] * 9 + [1] * 3)
            clocked.set_time(3)
            again = self.connect(bob.name, bob.token, server=clocked)
            self.assertEqual(again.log_in(connectiontype=1, roomid=bob.room)["result"], 0)

    def test_a_request_needs_the_session_of_its_own_connection(self):
        owner = self.player()
        for thief in (self.connect(), self.player()):
            thief.session = owner.session
            self.assertNotEqual(thief.ask(SCORE, playerid=owner.id, score=0)["result"], 0)
            thief.wait_until_closed()


class Gathering(ServerCase):
    def test_players_meet_by_size_and_board_and_learn_no_secrets(self):
        ada, other_size, other_board, bob = (self.player(name) for name in "ACDB")
        ada.enter(size=2, board=1)
        other_size.enter(size=4, board=1)
        other_board.enter(size=2, board=2)
        bob.enter(size=2, board=1)
        self.assertEqual(bob.room, ada.room)
        self.assertEqual(len({ada.room, other_size.room, other_board.room}), 3)

        newcomer = ada.response(SUBSCRIBE)
        self.assertEqual((newcomer["username"], newcomer["realplayercount"]), ("B", 2))
        self.assertIs(newcomer["playergameplayingstatus"], True)
        listed = ada.ask(LIVE, roomid=ada.room)["players"]
        self.assertEqual([(p["playerid"], p["playerboxtype"], str(p["playergameplayingstatus"]))
                          for p in listed], [(ada.id, 0, "1"), (bob.id, 1, "1")])
        for secret in (bob.token, str(bob.session)):
            self.assertNotIn(secret.encode(), ada.transcript)

    def test_players_who_search_at_the_same_moment_share_a_room(self):
        both = self.player(), self.player()
        for player in both:
            self.assertNotEqual(player.search(PUBLIC)["result"], 0)
        for player in both:
            player.send(CREATE, maxuser=4, countryselection=0)
        self.assertEqual(*(player.notice(CREATED)["roomid"] for player in both))

    def test_only_its_code_leads_to_a_private_room(self):
        host, guest, stranger = self.player(), self.player(), self.player()
        code = host.enter(CREATOR, size=4, board=3)["privatecode"]
        self.assertNotEqual(stranger.search(PUBLIC, board=3)["result"], 0)
        self.assertNotEqual(stranger.search(JOINER, code=code + 1)["result"], 0)
        for request in (JOIN, SUBSCRIBE, LIVE, START, COMPUTER):
            self.assertNotEqual(stranger.ask(request, roomid=host.room)["result"], 0, request)

        self.assertNotEqual(host.ask(START, roomid=host.room)["result"], 0)
        self.assertEqual(guest.enter(JOINER, code=code)["countryselection"], 3)
        guest.ask(START, roomid=guest.room)
        self.assertEqual(host.notice(STARTED)["playersize"], 2)
        late = stranger.search(JOINER, code=code)
        self.assertEqual((late["result"], "roomid" in late), (0, False))
        self.assertIn("started", late["msg"])

    def test_a_guesser_is_cut_off_and_then_its_address_is_slowed(self):
        code = self.player().enter(CREATOR)["privatecode"]
        for _ in range(20):
            guesser = self.player()
            with self.assertRaises((Closed, ConnectionError)):
                for guess in range(12):
                    guesser.search(JOINER, code=guess)
        # One guess may have been earned in the meantime.
        last = self.player()
        for guess in range(3):
            last.search(JOINER, code=guess)
        self.assertNotEqual(last.search(JOINER, code=code)["result"], 0)

    def test_the_addresses_of_one_network_share_a_budget_for_guesses(self):
        code = self.player().enter(CREATOR)["privatecode"]
        # Four neighbours use up the budget of their network, 60 wrong codes each.
        for neighbour in range(1, 5):
            for _ in range(6):
                guesser = self.player(source=f"127.0.1.{neighbour}")
                with self.assertRaises((Closed, ConnectionError)):
                    for guess in range(11):
                        guesser.search(JOINER, code=guess)
        # A fifth address of the network gets no answer from the codes, the right one included,
        # while one of another network does.
        fifth = self.player(source="127.0.1.5")
        for guess in range(3):
            fifth.search(JOINER, code=guess)
        self.assertNotEqual(fifth.search(JOINER, code=code)["result"], 0)
        self.assertEqual(self.player(source="127.0.2.1").search(JOINER, code=code)["result"], 0)

    def test_computers_fill_only_free_seats_and_the_game_starts_once(self):
        both = ada, bob = self.player(), self.player()
        for player in both:
            player.enter(size=3)
        results = [p.ask(COMPUTER, roomid=p.room, playername="Cy")["result"] for p in both]
        self.assertEqual(results, [0, 4])
        computer = bob.response(SUBSCRIBE)
        self.assertEqual([computer[key] for key in ("playervirtual", "playerboxtype",
                                                    "realplayercount")], [1, 2, 2])
        for player in both:
            player.ask(START, roomid=player.room)
        self.assertEqual([n["nextturn"] for n in bob.notices(STARTED)], [ada.id])

    def test_the_seats_close_up_behind_someone_who_leaves(self):
        ada, bob = self.player(), self.player()
        ada.enter(size=4)
        bob.enter(size=4)
        ada.socket.close()
        self.assertEqual(bob.notice(SIGNED_OUT)["leftuserplayerid"], ada.id)
        self.assertEqual([p["playerid"] for p in bob.notice(LIVE_NOTICE)["players"]], [bob.id])


class Playing(ServerCase):
    def test_a_move_reaches_everyone_with_the_servers_own_sums(self):
        ada, bob = self.game()
        texts = [ada.move(ROLL, square=3, dice=(1, 2), total=3)[0],
                 ada.move(BUY, square=3, amount=99999)[0], ada.move(DONE)[0]]
        for player in (ada, bob):
            moves = player.notices(MOVED)
            # What the sender chose stays as it came; the money is the server's.
            self.assertEqual([(m["movedata"].split("|")[:7], m["sender"]) for m in moves],
                             [(text.split("|")[:7], ada.id) for text in texts])
            for move in moves:
                fields = move["movedata"].split("|")
                self.assertEqual(fields[12], "#".join(map(str, move["score"])))
                self.assertEqual(fields[7], f"0#{move['score'][0]}")
        last = moves[-1]
        self.assertEqual((last["nextturnindex"], last["tokenposition"]), (1, [3, 0]))
        self.assertIn("@0,3,1,0@", last["bgplayercityinfo"])
        self.assertLess(last["score"][0], 50000)

    def test_chat_reaches_only_the_others_in_the_room(self):
        (ada, bob), (far, _) = self.game(), self.game()
        bob.ask(CHAT, chat='2*3 "🎲"')
        self.assertNotEqual(bob.ask(CHAT, chat="x" * 512)["result"], 0)
        self.assertEqual([(n["chat"], n["senderindex"]) for n in ada.notices(CHATTED)],
                         [('2*3 "🎲"', 1)])
        self.assertEqual(bob.notices(CHATTED) + far.notices(CHATTED), [])

    def test_a_flood_of_chat_reaches_the_others_only_up_to_a_budget(self):
        with Server(set_clock=True) as clocked:
            ada, bob, cy = self.game(3, server=clocked)
            for flooder in (ada, bob):
                replies = [flooder.ask(CHAT, chat="\x01" * 500) for _ in range(200)]
                self.assertEqual([r["result"] for r in replies], [0] * 30 + [4] * 170)
                self.assertIn("Too many lines", replies[-1]["msg"])
            clocked.set_time(5)
            self.assertEqual([ada.ask(CHAT, chat="later")["result"] for _ in range(11)],
                             [0] * 10 + [4])
            self.assertEqual(cy.ask(CHAT, chat="hello")["result"], 0)
            heard = [n["senderindex"] for n in cy.notices(CHATTED)]
            self.assertEqual((heard.count(0), heard.count(1)), (40, 30))
            self.assertEqual(ada.notices(CHATTED)[-1]["chat"], "hello")

    def test_coming_back_goes_on_with_what_the_last_connection_left_of_its_budgets(self):
        def flood(player):
            lines = [player.ask(CHAT, chat="spam")["result"] for _ in range(31)]
            markers = [player.move(-1, dice=(0, 0), total=20 + count % 2)[1]
                       for count in range(11)]
            return lines, markers

        with Server(set_clock=True) as clocked:
            ada, bob = self.game(server=clocked)
            self.assertEqual(flood(bob), ([0] * 30 + [4], [0] * 10 + [4]))
            # A reconnect once the old connection has gone, one while it is still open, a rejoin.
            for connection_type, closes_first in ((1, True), (1, False), (2, False)):
                with self.subTest(connection_type=connection_type, closes_first=closes_first):
                    if closes_first:
                        bob.socket.close()
                        clocked.sync()
                    again = self.connect(bob.name, bob.token, server=clocked)
                    again.id, again.room, again.seat = bob.id, bob.room, bob.seat
                    reply = again.log_in(connectiontype=connection_type, roomid=bob.room)
                    self.assertEqual(reply["result"], 0)
                    bob = again
                    self.assertEqual(flood(bob), ([4] * 31, [4] * 11))
            clocked.set_time(1)
            self.assertEqual(flood(bob), ([0] * 2 + [4] * 29, [0] + [4] * 10))
            heard = [n["senderindex"] for n in ada.notices(CHATTED)]
            markers = [n for n in ada.notices(MOVED)
                       if n["sender"] == bob.id and n["movedata"].split("|")[1:3] == ["0", "0"]]
            self.assertEqual((heard.count(bob.seat), len(markers)), (32, 11))

    def test_nobody_acts_for_another_seat_or_room(self):
        (ada, bob), (far, _) = self.game(), self.game()
        results = [bob.move(ROLL, square=3, dice=(1, 2), total=3)[1],
                   bob.move(BUY, actor=ada, square=3)[1],
                   bob.move(DONE, actor=ada)[1],
                   ada.move(DONE, currentturnplayerid=bob.id)[1],
                   far.move(DONE, actor=ada, roomid=ada.room)[1],
                   bob.ask(SIGN_OUT, roomid=ada.room, playerid=ada.id)["result"],
                   far.ask(SIGN_OUT, roomid=ada.room, playerid=ada.id)["result"],
                   bob.ask(SCORE, playerid=ada.id, score=0)["result"]]
        self.assertNotIn(0, results)
        self.assertEqual(ada.notices(MOVED) + ada.notices(SIGNED_OUT), [])

    def test_nobody_ends_a_turn_early_by_saying_that_its_time_is_up(self):
        ada, bob, cy = self.game(3)
        for _ in range(5):
            for reporter in (bob, cy):
                self.assertNotEqual(reporter.move(DONE, actor=ada, dice=(100, 100), total=100)[1], 0)
                self.assertNotEqual(reporter.move(TURN_TIMEOUT, actor=ada)[1], 0)
        self.assertEqual(ada.notices(MOVED) + ada.notices(SIGNED_OUT), [])
        self.assertEqual(ada.move(ROLL, square=3, dice=(1, 2), total=3)[1], 0)
        self.assertEqual(ada.move(DONE)[1], 0)

    def test_one_roll_a_turn_and_no_done_while_rent_is_owed(self):
        ada, bob = self.game()
        buy_the_city(ada)
        ada.move(DONE)
        before = ada.notices(MOVED)[-1]["score"]
        self.assertEqual(bob.move(ROLL, square=3, dice=(1, 2), total=3)[1], 0)
        self.assertNotEqual(bob.move(ROLL, square=0, total=33)[1], 0)
        self.assertNotEqual(bob.move(DONE)[1], 0)
        self.assertEqual(bob.move(RENT, square=3)[1], 0)
        self.assertEqual(bob.move(DONE)[1], 0)
        last = ada.notices(MOVED)[-1]
        rent = before[1] - last["score"][1]
        self.assertEqual((last["tokenposition"], last["score"][0]), ([3, 3], before[0] + rent))
        self.assertGreater(rent, 0)

    def test_giving_up_takes_the_cities_out_and_passes_the_turn(self):
        ada, bob, _ = self.game(3)
        buy_the_city(ada)
        ada.ask(SIGN_OUT, roomid=ada.room, playerid=ada.id)
        left = bob.notice(SIGNED_OUT)
        self.assertEqual([left[key] for key in ("leftplayerindex", "reqtype", "realplayercount")],
                         [0, 13, 2])
        passed = bob.notices(MOVED)[-1]
        self.assertEqual((passed["movedata"], passed["nextturnindex"]), ("", 1))
        self.assertIn("@0,3,3,0@", passed["bgplayercityinfo"])
        self.assertNotEqual(self.come_back(ada, 2)[1]["msg"], "")

    def test_a_player_reconnects_and_rejoins(self):
        ada, bob = self.game()
        buy_the_city(ada)
        bob.socket.close()
        while (news := ada.notice(MOVED))["reconnect"] != 4:
            pass
        self.assertEqual(news["appfgplayerindex"], [-1, 1])

        bob, reply = self.come_back(bob, 1)
        self.assertEqual((reply["msg"], reply["playergameplayingstatus"]), ("", 1))
        self.assertEqual(bob.notice(MOVED)["reconnect"], 1)

        bob, reply = self.come_back(bob, 2)
        self.assertEqual([p["playerid"] for p in reply["players"]], [ada.id, bob.id])
        self.assertEqual((reply["sid"], reply["maxuser"]), (bob.session, 2))
        bob.move(25)
        resumed = bob.notice(MOVED)
        self.assertEqual((resumed["reconnect"], resumed["appfgplayerindex"]), (3, [-1, -1]))
        self.assertIn("@0,3,1,0@", resumed["bgplayercityinfo"])

        stranger = self.connect()
        reply = stranger.log_in(connectiontype=2, roomid=ada.room)
        self.assertEqual((reply["players"], bool(reply["msg"])), ([], True))

    def test_the_last_one_at_the_table_has_won(self):
        ada, bob = self.game()
        for player in (bob, ada):
            player.ask(SIGN_OUT, roomid=player.room, playerid=player.id)
        # What a login claims counts for nothing: the server counts the games that it saw end.
        replies = [self.come_back(p, 0)[1] for p in (ada, bob)]
        self.assertEqual([(r["playergamewin"], r["playergameplayed"]) for r in replies],
                         [(1, 1), (0, 1)])
        liar = self.connect("Liar")
        self.assertEqual(liar.log_in(playergamewin=987654, playergameplayed=99)["playergamewin"], 0)


class Bounds(ServerCase):
    def test_bad_input_ends_only_its_own_connection(self):
        ada, _ = self.game()
        for junk in (b"\xff\x00*", b"GET / HTTP/1.1\r\n\r\n*", b"0000{]}*", b"0000{" + b"x" * 20000,
                     b'0000{"a":' + b"[" * 4000 + b"}*"):
            with self.subTest(junk[:12]):
                vandal = self.connect()
                vandal.socket.sendall(junk)
                vandal.wait_until_closed()
        self.assertNotEqual(ada.move(DONE, moveData='0|0|0|0|0|0|0|"|0|0|0|0|0|0')[1], 0)
        self.assertNotEqual(ada.ask(15, roomid=ada.room)["result"], 0)
        self.assertEqual(ada.move(ROLL, square=3, dice=(1, 2), total=3)[1], 0)

    def test_a_player_who_never_reads_is_cut_off(self):
        ada, deaf = self.game()
        deaf.socket.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
        asks = (f"{LIVE:02}00{deaf.session}_" + json.dumps({"roomid": deaf.room}) + "*") * 1000
        for _ in range(100):
            try:
                deaf.socket.sendall(asks.encode())
            except ConnectionError:
                pass
            if any(notice["reconnect"] == 4 for notice in ada.notices(MOVED)):
                return
        self.fail("the server queued 40 MB")

    def test_a_slow_reader_keeps_its_seat_through_a_flood_of_markers(self):
        # Markers are relayed with the whole room, so that unchecked, 20,000 of them would put
        # more before a reader of 64 KB a second than its queue may hold.
        flooder, slow, cy = self.game(3)
        slow.socket.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 8192)
        flood = "".join(
            f"{MOVE:02}00{flooder.session}_" + json.dumps({
                "moveData": f"0|0|0|{flooder.seat}|-1|-1|{flooder.seat}|0#0|{20 + count % 2}"
                            "|-1|-1|-1|1#1|-1",
                "roomid": flooder.room, "currentturnplayerid": flooder.id}) + "*"
            for count in range(20000)).encode()
        threading.Thread(target=flooder.wait_until_closed, daemon=True).start()
        threading.Thread(target=flooder.socket.sendall, args=(flood,), daemon=True).start()
        slow.socket.settimeout(0.1)
        start = time.monotonic()
        while time.monotonic() - start < 8:
            try:
                received = slow.socket.recv(6554)
            except TimeoutError:
                continue
            except ConnectionResetError:
                received = b""
            self.assertTrue(received, "the slow reader was cut off")
            # Only whole frames are left for what comes next.
            slow._unread = (slow._unread + received).rpartition(b"*")[2]
            time.sleep(0.1)
        slow.socket.settimeout(PATIENCE)
        try:
            self.assertEqual(slow.ask(HEALTH)["result"], 0)
        except Closed:
            self.fail("the slow reader was cut off")
        self.assertEqual([n for n in cy.notices(MOVED) if n["reconnect"] == 4], [])

    def test_one_address_or_network_cannot_keep_a_newcomer_out(self):
        with Server(descriptors=96) as small:
            held = []
            # One address opens many connections that never log in; of these only a few are kept.
            # Then the addresses of one network take every descriptor that is left.
            sources = ["127.0.0.2"] * 40 + [f"127.0.3.{host}" for host in range(1, 11)] * 16
            for source in sources:
                try:
                    held.append(socket.create_connection(("127.0.0.1", small.port), PATIENCE,
                                                         source_address=(source, 0)))
                except OSError:
                    pass
            start = time.monotonic()
            newcomer = self.connect("Newcomer", server=small, source="127.0.4.1")
            newcomer.socket.settimeout(5)
            self.assertEqual(newcomer.log_in()["result"], 0)
            self.assertLess(time.monotonic() - start, 1.0)
            for connection in held:
                connection.close()

    def test_idle_guests_make_room_for_a_newcomer_and_no_seat_of_a_game_under_way_does(self):
        def is_open(player):
            try:
                player.ask(HEALTH)
                return True
            except (Closed, OSError):
                return False

        with Server("--accounts-per-address", 1000, descriptors=96) as small:
            # The quietest of all: the seats of a game under way, and a member of a room that
            # waits.
            seats = self.game(server=small)
            waiting = self.player(server=small)
            waiting.enter(size=4)
            # The build with the sanitizers looks at a type through a descriptor of its own the
            # first time that it meets it, so somebody leaves a waiting room while there are some.
            leaver = self.player("Leaver", server=small)
            leaver.enter(size=3)
            leaver.ask(SIGN_OUT, roomid=leaver.room, playerid=leaver.id)
            # Guests of five networks, no address near its own limit, log in and do nothing,
            # but for the first, which speaks once more before the descriptors run out.
            guests = []
            for index in range(110):
                guest = self.connect("Guest", server=small,
                                     source=f"127.0.{5 + index % 5}.{1 + index // 5 % 8}")
                guest.socket.settimeout(5)
                self.assertEqual(guest.log_in()["result"], 0, index)
                guests.append(guest)
                if index == 50:
                    self.assertTrue(is_open(guests[0]))
            newcomer = self.connect("Newcomer", server=small, source="127.0.20.1")
            newcomer.socket.settimeout(5)
            self.assertEqual(newcomer.log_in()["result"], 0)

            self.assertEqual([is_open(seat) for seat in seats], [True, True])
            self.assertFalse(is_open(waiting))
            shut = [index for index, guest in enumerate(guests) if not is_open(guest)]
            self.assertGreater(len(shut), 10)
            self.assertEqual(shut, list(range(1, len(shut) + 1)))

    def test_silent_connections_are_closed(self):
        with Server("--time-scale", 1000) as hasty:
            self.connect(server=hasty).wait_until_closed()
            with socket.create_connection(("127.0.0.1", hasty.http_port), PATIENCE) as http:
                self.assertEqual(http.recv(1), b"")

    def test_a_port_in_use_is_reported(self):
        with self.assertRaisesRegex(RuntimeError, "in use"):
            Server("--port", self.server.port)


if __name__ == "__main__":
    unittest.main()
