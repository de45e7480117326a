"""The score service of the real server, over HTTP."""

import http.client
import json
import socket
import unittest

from player import PATIENCE, SCORE, Player
from support.server import Server

READ, UPDATE = "/api/score_by_device_token", "/api/update_score_by_devicetoken"


def request(server, method, path, body=None):
    connection = http.client.HTTPConnection("127.0.0.1", server.http_port, timeout=PATIENCE)
    try:
        connection.request(method, path, json.dumps(body) if isinstance(body, dict) else body)
        response = connection.getresponse()
        return response.status, json.load(response)
    finally:
        connection.close()


def wallet(server, token):
    reply = request(server, "POST", READ, {"device_token": token})[1]
    return reply["PlayerList"][-1]["playerscore"] if reply["status"] == 1 else None


class Scores(unittest.TestCase):
    def setUp(self):
        self.server = self.enterContext(Server())

    def player(self, server=None, **login):
        player = Player(server or self.server, token=login.pop("token", None))
        self.addCleanup(player.socket.close)
        player.log_in(**login)
        return player

    def test_an_answered_update_survives_a_kill(self):
        ada = self.player()
        token = "x'; DROP TABLE players; --"
        self.assertIsNone(wallet(self.server, token))
        self.player(token=token)
        request(self.server, "POST", UPDATE, {"device_token": token, "player_score": 777})
        ada.ask(SCORE, playerid=ada.id, score=10000)
        self.server.kill()
        with Server(data_dir=self.server.data_dir) as restarted:
            self.assertEqual([wallet(restarted, t) for t in (token, ada.token)], [777, 10000])

    def test_the_leaderboard_has_thirty_to_a_page(self):
        with Server("--accounts-per-address", 40) as server:
            for coins in range(31):
                self.player(server, token=f"d{coins}", playerscore=coins + 1)
                request(server, "POST", UPDATE, {"device_token": f"d{coins}", "player_score": coins})
            self.player(server, playerimageurl="usr3.png", playercountry="77.png")
            pages = [request(server, "GET", f"/get_player_score?page={n}")[1] for n in (1, 2, 3)]
        self.assertEqual([(len(p["players"]), p["TotalPlayers"]) for p in pages],
                         [(30, 32), (2, 32), (0, 32)])
        self.assertEqual(pages[0]["players"][0], {"playername": "Ada", "playerscore": 60000,
                                                  "playerimageurl": "usr3.png",
                                                  "playercountry": "77.png"})
        self.assertEqual([p["playerscore"] for p in pages[1]["players"]], [1, 0])

    def test_bad_requests_get_an_error_and_change_nothing(self):
        for status, method, path, body in [
            (400, "POST", UPDATE, "{"),
            (400, "POST", UPDATE, {"device_token": "d", "player_score": "5"}),
            (400, "POST", UPDATE, {"device_token": "d", "player_score": -5}),
            (400, "POST", UPDATE, {"device_token": "", "player_score": 5}),
            (404, "POST", UPDATE, {"device_token": "d", "player_score": 2147483647}),
            (413, "POST", UPDATE, {"device_token": "d", "player_score": 5, "x": "x" * 100000}),
            (405, "GET", UPDATE, None),
            (400, "GET", "/get_player_score?page=0", None),
            (400, "GET", "/get_player_score?filter=yearly&page=1", None),
            (413, "GET", "/" + "x" * 20000, None),
            (404, "GET", "/../accounts.sqlite", None),
        ]:
            with self.subTest(path=path[:40], body=str(body)[:60]):
                self.assertEqual(request(self.server, method, path, body)[0], status)
        self.assertIsNone(wallet(self.server, "d"))

    def test_requests_in_one_write_are_all_answered(self):
        with socket.create_connection(("127.0.0.1", self.server.http_port), PATIENCE) as client:
            client.sendall(b"GET /get_player_score HTTP/1.1\r\n\r\n" * 2 + b"nonsense\r\n\r\n")
            with client.makefile("rb") as stream:
                replies = stream.read()
        self.assertEqual((replies.count(b" 200 OK"), replies.count(b" 400 ")), (2, 1))


if __name__ == "__main__":
    unittest.main()
