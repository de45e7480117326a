"""One undisturbed online game from the menu to the game-over panel, and what must hold after it."""

import dataclasses

from support.online import ENTRY, TABLE_FAULT, WALLET, Party, audit_coins, driven_play


@dataclasses.dataclass
class Outcome:
    moves: list
    turn_data: list
    #: Among them, every time that the server's state differed from an app's at the end of a turn.
    complaints: list
    seconds: float
    #: How the computer players played (support.online.driven_play).
    driven: dict = dataclasses.field(default_factory=dict)


def play(people, seats, seed, cheats=False):
    """Raises AssertionError when the game stalls or the wallets end wrong. With `cheats`, one of
    the people also sends moves that the rules do not allow (support.cheater)."""
    private = seats == 3
    with Party(people, seed, board=seed % 6, many_languages=True, cheats=cheats,
               watch_tables=True) as party:
        before = party.players[0].get(WALLET)
        party.meet_in_private() if private else party.meet_in_public(seats)
        party.play_to_end()

        # A private room is made for four, and so is its pot.
        pot = ENTRY * (4 if private else seats)
        winners = [player.name for player in party.players
                   if player.find(image="winner-borad.png")]
        assert len(winners) == 1 or (people < seats and not winners), f"{len(winners)} winners"
        paid = audit_coins(party, before, pot).paid
        assert paid == winners, f"the pot went to {paid}, the winner panel to {winners}"
        for player in party.players:
            assert player.get("playedgame") == 1
        return Outcome(party.kinds(), party.kinds("virtualPlayerTurnData"),
                       party.complaints() + [TABLE_FAULT + ": " + difference
                                             for difference in party.table_differences],
                       party.now, driven_play(party.switchboard.moves))
