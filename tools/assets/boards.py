"""The six boards: their numbers, and the board text that carries them to the game."""

from collections import Counter
from dataclasses import dataclass

from sources import AssetError, read_rows

BOARDS = ("world", "india", "europe", "us", "indonesia", "australia")
SQUARES = 36
CITIES = 21
GROUP_COLOURS = (1, 3, 4, 5, 6, 7, 8)
PLAIN_COLOURS = (0, 2)
NO_OWNER = -1

# The rules know these squares by their numbers, so no table may move them.
UTILITIES = {2: "railways", 6: "power", 8: "roadways", 13: "waterways", 34: "airways"}
SPECIALS = {0: "start", 5: "income_tax", 7: "chance", 9: "prison", 16: "community_chest",
            18: "club", 20: "chance", 24: "wealth_tax", 27: "rest_house", 29: "community_chest"}
FIXED_KINDS = UTILITIES | SPECIALS


@dataclass(frozen=True)
class Square:
    number: int
    kind: str
    colour: int
    prices: dict

    def piece(self, board, name):
        """The square's part of the board text. The game derives rents and costs from the price."""
        side = self.number // (SQUARES // 4)
        numbers = [self.prices[board], *[0] * 11, NO_OWNER, self.colour, side]
        return ",".join([name, *map(str, numbers)])


def read_squares(path):
    header, *rows = read_rows(path)
    if tuple(header[3:]) != BOARDS:
        raise AssetError(path, "header", f"the price columns must be {' '.join(BOARDS)}")
    if len(rows) != SQUARES:
        raise AssetError(path, "rows", f"{len(rows)} squares, expected {SQUARES}")
    squares = [_parse_square(path, number, row) for number, row in enumerate(rows)]

    group_sizes = Counter(square.colour for square in squares)
    for colour in GROUP_COLOURS:
        if group_sizes[colour] != 3:
            raise AssetError(path, f"colour {colour}", f"{group_sizes[colour]} cities, expected 3")
    return squares


def _parse_square(path, number, row):
    place = f"square {number}"
    kind = FIXED_KINDS.get(number, "city")
    if row[:2] != [str(number), kind]:
        raise AssetError(path, place, f"the row must begin with '{number} {kind}'")
    if len(row) != 3 + len(BOARDS) or not all(field.isdecimal() for field in row[2:]):
        raise AssetError(path, place, f"expected a colour and {len(BOARDS)} whole prices")

    colour, *prices = map(int, row[2:])
    if colour not in (GROUP_COLOURS if kind == "city" else PLAIN_COLOURS):
        raise AssetError(path, place, f"{kind} cannot have colour {colour}")
    if any((price == 0) != (number in SPECIALS) for price in prices):
        raise AssetError(path, place, "cities and utilities have a price, other squares have 0")
    return Square(number, kind, colour, dict(zip(BOARDS, prices)))


def square_names(squares, cities, fixed_names):
    """The 36 names of one board, from its cities and the names of the other kinds of square."""
    next_city = iter(cities).__next__
    return [next_city() if each.kind == "city" else fixed_names[each.kind] for each in squares]


def board_text(squares, names_by_board):
    return "#".join(
        "@".join(square.piece(board, name) for square, name in zip(squares, names_by_board[board]))
        for board in BOARDS)


def numbers_of(text):
    """What a game reads from a board text besides the names."""
    return [[square.split(",")[1:] for square in board.split("@")] for board in text.split("#")]
