"""What the directed tests of an online game do and look for, by the tags of the controls."""

import contextlib

from support.online import Party

DIE, BUY, AUCTION, PASS, DONE = 0, 101, 102, 225, 115
AUCTION_DIALOG, BID, FOLD, BID_AMOUNT, BID_SLIDER = 114, 140, 106, 201826, 135
TRADE, TRADE_DIALOG, TRADE_SLIDER, OFFER, OFFER_DIALOG, ACCEPT, DENY = 110, 111, 223, 130, 128, 131, 132
BACK, QUIT_YES, ALERT_OK, BUSY = 120, 1, 20182, 8006
START_MONEY = 50000


@contextlib.contextmanager
def game_of(people, seats=None, **options):
    """A party whose first player may roll. Nothing may have gone wrong by the end of the block."""
    with Party(people, **options) as party:
        party.meet_in_private() if people == 3 and not seats else party.meet_in_public(seats)
        party.wait_for(lambda: may_roll(party.players[0]))
        yield party
        for player in party.players:
            assert not player.alive or not player.problems(), player.problems()


def offers(player, tag):
    return bool(player.find(tag=tag, tappable=True, type="Button"))


def may_roll(player):
    return any(node["image"].startswith("dice") for node in player.find(tag=DIE, tappable=True))


def press(party, player, tag, seconds=30):
    """Waits for the button, presses it, and lets the others hear of it."""
    # A dialog's buttons share their tags with pictures and with the board's squares.
    def button():
        return [node for node in player.find(tag=tag, tappable=True, type="Button")
                if not node["name"].startswith("Button-")]

    player.tap(id=party.wait_for(button, seconds)[-1]["id"])
    party.step(0.1)
    party.step(0.1)


def roll(party, player, die1, die2, seconds=30):
    party.wait_for(lambda: may_roll(player), seconds)
    player.do("dice", die1, die2)
    press(party, player, DIE)


def take_turn(party, player, die1, die2, *buttons):
    roll(party, player, die1, die2)
    for tag in (*buttons, DONE):
        press(party, player, tag)


def slide(player, tag, share):
    x, y, width, height = player.find(tag=tag, type="Slider")[0]["rect"]
    player.do("tap", x + width * share, y + height / 2)


def shown_bid(player):
    return int("".join(filter(str.isdigit, player.find(tag=BID_AMOUNT)[0]["text"])))


def quit_game(party, player):
    player.do("back")
    press(party, player, QUIT_YES)


def money(player):
    return [seat["money"] for seat in player.game()["seats"]]


def has_won(player):
    return bool(player.find(image="winner-borad.png"))


def assert_agree(players):
    tables = [{**player.game(), "local": None} for player in players]
    assert all(table == tables[0] for table in tables), "the apps disagree"


@contextlib.contextmanager
def frozen(party, *players):
    """The apps stand still without a word to the server, as if their machines hung."""
    everybody = party.players
    party.players = [player for player in everybody if player not in players]
    try:
        yield
    finally:
        party.players = everybody


def offer_for_first_city(party, buyer):
    """The buyer's turn up to an offer for the first city in the list."""
    roll(party, buyer, 2, 2)
    press(party, buyer, PASS)
    press(party, buyer, TRADE)
    buyer.tap(image="50.png", type="Button")
    party.step()
    slide(buyer, TRADE_SLIDER, 0.1)
    press(party, buyer, OFFER)
