#!/usr/bin/python3
"""Builds the icon font of the UI library from our glyph outlines.

Usage: make-icon-font.py GLYPH_FOLDER OUTPUT.ttf

Each GLYPH_FOLDER/XXXX.svg holds one path (viewBox 0 0 1000 1000, y downwards) and becomes
the glyph of code point U+XXXX. The output is written atomically.
"""
import os
import sys
import tempfile
import xml.etree.ElementTree as ET

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.svgLib.path import parse_path

UNITS = 1000
ASCENT = 800
DESCENT = 200


def glyph_from_svg(path):
    root = ET.parse(path).getroot()
    pen = TTGlyphPen(None)
    # SVG counts y downwards from the top of the em box; the font counts up from the baseline.
    # The flip turns the outlines round, and TrueType wants quadratic curves.
    flipped = TransformPen(Cu2QuPen(pen, 1.0, reverse_direction=True), (1, 0, 0, -1, 0, ASCENT))
    for element in root.iter():
        if element.tag.endswith("path"):
            parse_path(element.attrib["d"], flipped)
    return pen.glyph()


def empty_glyph():
    return TTGlyphPen(None).glyph()


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    folder, output = sys.argv[1], sys.argv[2]
    order = [".notdef", "space"]
    glyphs = {".notdef": empty_glyph(), "space": empty_glyph()}
    cmap = {0x20: "space"}
    for name in sorted(os.listdir(folder)):
        stem, extension = os.path.splitext(name)
        if extension != ".svg":
            continue
        code = int(stem, 16)
        glyph_name = "uni%04X" % code
        order.append(glyph_name)
        glyphs[glyph_name] = glyph_from_svg(os.path.join(folder, name))
        cmap[code] = glyph_name

    builder = FontBuilder(UNITS, isTTF=True)
    builder.setupGlyphOrder(order)
    builder.setupCharacterMap(cmap)
    builder.setupGlyf(glyphs)
    builder.setupHorizontalMetrics({name: (UNITS if name != "space" else UNITS // 3, 0) for name in order})
    builder.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT)
    builder.setupNameTable({"familyName": "Corvane", "styleName": "Regular"})
    builder.setupOS2(sTypoAscender=ASCENT, sTypoDescender=-DESCENT, usWinAscent=ASCENT, usWinDescent=DESCENT)
    builder.setupPost()

    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    handle, temporary = tempfile.mkstemp(dir=os.path.dirname(os.path.abspath(output)), suffix=".tmp")
    os.close(handle)
    try:
        builder.save(temporary)
        os.replace(temporary, output)
    except BaseException:
        os.unlink(temporary)
        raise


if __name__ == "__main__":
    main()
