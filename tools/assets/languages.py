"""Builds the flat language files that the game reads, and refuses a faulty source.

A source (assets/languages/*.json) holds plain texts, help cards and names. The five texts that the
game splits into pieces are joined here, so that no translator handles a separator or a price.
"""

import argparse
import json
import re
import sys
from pathlib import Path

import boards
from sources import AssetError, read_rows

REFERENCE = "en.json"
BOARD_KEY = "country_board_selection"
HELP_CARDS = 15
CURRENCY = "₹"


class Language:
    """One source file. Every accessor checks what it hands out."""

    def __init__(self, path):
        self.path = path
        try:
            self._source = json.loads(path.read_text(encoding="utf-8"),
                                      object_pairs_hook=self._without_repeats)
        except (OSError, ValueError) as error:
            raise AssetError(path, "unreadable", error) from error

    def texts(self, keys):
        texts = self._section("texts", keys)
        return {key: self._text(key, texts[key]) for key in keys}

    def help_cards(self):
        """The titles and the rule texts, in the order of the help pictures."""
        cards = self._list("help", self._source.get("help"), HELP_CARDS)
        titles, rules = [], []
        for number, card in enumerate(cards, 1):
            place = f"help card {number}"
            title, rule = self._list(place, card, 2)
            titles.append(self._text(place, title, separators=","))
            rules.append(self._text(place, rule, separators="@"))
        return titles, rules

    def countries(self, codes):
        """The names by flag number; number 0 is no country."""
        return list(self._names("countries", ["none", *codes]).values())

    def square_names(self, squares):
        """The 36 names of each board."""
        fixed_names = self._names("squares", list(boards.FIXED_KINDS.values()))
        cities = self._section("cities", boards.BOARDS)
        return {board: boards.square_names(squares, self._cities(board, cities[board]), fixed_names)
                for board in boards.BOARDS}

    def _cities(self, board, names):
        place = f"cities.{board}"
        self._list(place, names, boards.CITIES)
        cities = [self._name(place, name) for name in names]
        if len(set(cities)) != len(cities):
            raise AssetError(self.path, place, "a city appears twice")
        return cities

    def _names(self, section, keys):
        names = self._section(section, keys)
        return {key: self._name(f"{section}.{key}", names[key]) for key in keys}

    def _name(self, place, name):
        return self._text(place, name, separators=",@#")

    def _section(self, name, keys):
        section = self._source.get(name)
        if not isinstance(section, dict):
            raise AssetError(self.path, name, "missing section")
        for key in keys:
            if key not in section:
                raise AssetError(self.path, f"{name}.{key}", "missing key")
        for key in section:
            if key not in keys:
                raise AssetError(self.path, f"{name}.{key}", "unknown key")
        return section

    def _list(self, place, pieces, count):
        found = len(pieces) if isinstance(pieces, list) else 0
        if found != count:
            raise AssetError(self.path, place, f"{found} pieces, expected {count}")
        return pieces

    def _text(self, place, text, separators=""):
        if not isinstance(text, str) or not text.strip():
            raise AssetError(self.path, place, "not a text, or empty")
        for separator in separators:
            if separator in text:
                raise AssetError(self.path, place, f"'{text}' holds the separator '{separator}'")
        return text

    def _without_repeats(self, pairs):
        members = {}
        for key, value in pairs:
            if key in members:
                raise AssetError(self.path, key, "given twice")
            members[key] = value
        return members


def build_table(path, assets):
    """Every text of one language by its key."""
    language = Language(path)
    squares = boards.read_squares(assets / "boards" / "squares.txt")
    keys = [key for key, in read_rows(assets / "languages" / "keys.txt")]
    codes = [code for code, in read_rows(assets / "countries.txt")]
    titles, rules = language.help_cards()
    names = language.square_names(squares)
    return language.texts(keys) | {
        "mainscreen_help_titlearray": ",".join(titles),
        "mainscreen_help_rulesarray": "@".join(rules),
        "country_flag_array": ",".join(language.countries(codes)),
        "city_name": "@".join(",".join(names[board]) for board in boards.BOARDS),
        BOARD_KEY: boards.board_text(squares, names),
    }


def amounts_in(text):
    """The numbers that a text states, whatever their order and their thousands separator."""
    digits_only = re.sub(r"(?<=[0-9])[,.\u00a0](?=[0-9]{3})", "", text)
    return sorted(re.findall(f"{CURRENCY}|[0-9]+", digits_only))


def check_against_reference(path, table, reference):
    """Players of one room read different files, and all must be told the same numbers."""
    if boards.numbers_of(table[BOARD_KEY]) != boards.numbers_of(reference[BOARD_KEY]):
        raise AssetError(path, BOARD_KEY, f"the numbers differ from those of {REFERENCE}")
    for key in table.keys() - {BOARD_KEY}:
        for text, model in zip(table[key].split("@"), reference[key].split("@")):
            if amounts_in(text) != amounts_in(model):
                raise AssetError(path, key, f"'{text}' does not state the amounts of '{model}'")


def board_source(text):
    """The C++ definition of rulebook::englishBoardText."""
    pieces = re.findall(r"[^@#]+[@#]?", text)
    literals = "\n".join(f"        {json.dumps(piece, ensure_ascii=False)}" for piece in pieces)
    return ("// Generated by tools/assets/languages.py.\n"
            '#include "rulebook/board_text.h"\n\n'
            f"std::string_view rulebook::englishBoardText() {{\n    return\n{literals};\n}}\n")


def build(assets, output):
    """Writes the language that `output` names, or the English boards for a C++ file."""
    reference = build_table(assets / "languages" / REFERENCE, assets)
    if output.suffix == ".cpp":
        content = board_source(reference[BOARD_KEY])
    else:
        source = assets / "languages" / output.name
        table = build_table(source, assets)
        check_against_reference(source, table, reference)
        content = json.dumps(table, ensure_ascii=False, indent=1, sort_keys=True) + "\n"
    output.parent.mkdir(parents=True, exist_ok=True)
    output.write_text(content, encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=build.__doc__)
    parser.add_argument("assets", type=Path, help="the folder of asset sources")
    parser.add_argument("output", type=Path)
    arguments = parser.parse_args()
    try:
        build(arguments.assets, arguments.output)
    except AssetError as error:
        sys.exit(f"error: {error}")


if __name__ == "__main__":
    main()
