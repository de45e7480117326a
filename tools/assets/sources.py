"""What the builders of languages, boards, pictures and sounds share."""


class AssetError(Exception):
    """A source that cannot be built. The message names the file and the place in it."""

    def __init__(self, file, place, fault):
        super().__init__(f"{file}: {place}: {fault}")


def read_rows(path):
    """The blank-separated fields of each line, without comments and empty lines."""
    lines = path.read_text(encoding="utf-8").splitlines()
    return [line.split() for line in lines if line.strip() and not line.startswith("#")]
