"""Turns the drawings of assets/pictures/ into plain SVG.

A drawing is SVG with four additions, which assets/README.md explains: {expressions}, <place>,
<repeat> and the attribute `if`.
"""

import functools
import itertools
import math
import re
import xml.etree.ElementTree as ET

from sources import AssetError

EXPRESSION = re.compile(r"\{([^{}]+)\}")
FUNCTIONS = {
    "int": int,
    "min": min,
    "max": max,
    "sin": lambda degrees: math.sin(math.radians(degrees)),
    "cos": lambda degrees: math.cos(math.radians(degrees)),
}
# Every drawing starts from this pen, whatever the drawing that places it was using.
PEN = {"stroke": "none", "stroke-width": "3.5", "stroke-linejoin": "round",
       "stroke-linecap": "round", "overflow": "visible"}


class _BadExpression(Exception):
    """An expression and its fault, on their way to the code that knows the file."""


class Colour:
    """A colour and the four shades of it that drawings may use."""

    def __init__(self, code):
        self.channels = bytes.fromhex(code.removeprefix("#"))

    def __str__(self):
        return "#" + self.channels.hex()

    def towards(self, code, share):
        pairs = zip(self.channels, Colour(code).channels)
        return Colour(bytes(round(own + (other - own) * share) for own, other in pairs).hex())

    pale = property(lambda self: self.towards("#ffffff", 0.68))
    light = property(lambda self: self.towards("#ffffff", 0.3))
    dark = property(lambda self: self.towards("#3a1440", 0.22))
    deep = property(lambda self: self.towards("#1c1038", 0.45))


class Drawings:
    """The drawings of one folder, with the names that their expressions may use."""

    def __init__(self, folder, functions):
        self.folder = folder
        self.palette = {}
        for line in (folder / "palette.txt").read_text().splitlines():
            if line and not line.startswith("#"):
                name, code = line.split()[:2]
                self.palette[name] = Colour(code)
        self.names = {"__builtins__": {}, **FUNCTIONS, **functions, **self.palette}
        self._sources = {}
        self._serial = itertools.count()

    def svg(self, drawing, size, pixels, settings):
        """The document that shows `drawing`, laid out for `size` points, in `pixels`."""
        self._serial = itertools.count()
        root = ET.Element("svg", xmlns="http://www.w3.org/2000/svg", preserveAspectRatio="none",
                          width=str(pixels[0]), height=str(pixels[1]),
                          viewBox=f"0 0 {size[0]} {size[1]}")
        root.append(self._place({"src": drawing, "w": size[0], "h": size[1], **settings}))
        return ET.tostring(root, encoding="unicode")

    def _source(self, drawing):
        if drawing not in self._sources:
            try:
                self._sources[drawing] = ET.parse(self.folder / f"{drawing}.svg").getroot()
            except (OSError, ET.ParseError) as error:
                raise AssetError(f"{drawing}.svg", "unreadable", error) from error
        return self._sources[drawing]

    def _place(self, settings):
        drawing = settings.pop("src")
        source = self._source(drawing)
        if "size" in settings:
            settings["w"] = settings["h"] = settings.pop("size")
        group = ET.Element("g", {key: settings.pop(key)
                                 for key in ("transform", "opacity") if key in settings})
        frame = ET.SubElement(group, "svg", PEN, x=settings.pop("x", "0"), y=settings.pop("y", "0"),
                              width=str(settings["w"]), height=str(settings["h"]))
        defaults = {key.removeprefix("data-"): value
                    for key, value in source.items() if key.startswith("data-")}
        unknown = settings.keys() - defaults.keys() - {"w", "h"}
        if unknown:
            raise AssetError(f"{drawing}.svg", min(unknown), "no such setting")

        scope = {key: self._value(str(text)) for key, text in {**defaults, **settings}.items()}
        scope["id"] = f"id{next(self._serial)}"
        try:
            frame.set("viewBox", self._fill(source.get("viewBox"), scope))
            self._expand(source, frame, scope)
        except _BadExpression as error:
            raise AssetError(f"{drawing}.svg", *error.args) from error
        return group

    def _expand(self, source, target, scope):
        for child in source:
            attributes = {key: self._fill(text, scope) for key, text in child.items()}
            if attributes.pop("if", "True") != "True":
                continue
            tag = child.tag.rpartition("}")[2]
            if tag == "place":
                target.append(self._place(attributes))
            elif tag == "repeat":
                for index in range(int(attributes["times"])):
                    self._expand(child, target, {**scope, "i": index})
            else:
                element = ET.SubElement(target, tag, attributes)
                element.text = self._fill((child.text or "").strip(), scope)
                self._expand(child, element, scope)

    def _value(self, text):
        if re.fullmatch(r"#[0-9a-f]{6}", text):
            return Colour(text)
        if re.fullmatch(r"-?[0-9.]+", text):
            return float(text)
        return self.palette.get(text, text)

    def _fill(self, text, scope):
        def evaluate(match):
            try:
                value = eval(_compiled(match[1]), self.names, scope)
            except (NameError, SyntaxError, TypeError, AttributeError, OSError) as error:
                raise _BadExpression(match[0], error) from error
            return f"{round(value, 3):g}" if isinstance(value, float) else str(value)

        return EXPRESSION.sub(evaluate, text)


@functools.cache
def _compiled(expression):
    return compile(expression, "expression", "eval")
