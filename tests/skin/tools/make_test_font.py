#!/usr/bin/python3
"""Writes a tiny TrueType font for the skin tests.

Its family name ("Vexa Test Squares") is its own, so a text drawn with it
cannot come from a system font, and every glyph of the letters, digits and
space range except the space is a filled square of the whole em box's
height above the baseline: a pixel check sees solid blocks where the text is.
Usage: make_test_font.py <output.ttf>
"""
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

FAMILY = "Vexa Test Squares"
UPM = 1000
ADVANCE = 1000


def square():
    pen = TTGlyphPen(None)
    pen.moveTo((0, -200))
    pen.lineTo((0, 800))
    pen.lineTo((900, 800))
    pen.lineTo((900, -200))
    pen.closePath()
    return pen.glyph()


def empty():
    return TTGlyphPen(None).glyph()


def main():
    if len(sys.argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    codes = [c for c in range(0x21, 0x7F)]
    names = [".notdef", "space"] + ["g%02X" % c for c in codes]
    cmap = {0x20: "space"}
    cmap.update({c: "g%02X" % c for c in codes})
    glyphs = {name: square() for name in names}
    glyphs["space"] = empty()
    fb = FontBuilder(UPM, isTTF=True)
    fb.setupGlyphOrder(names)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics({name: (ADVANCE, 0) for name in names})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": FAMILY, "styleName": "Regular"})
    # Latin 1 code page and the Basic Latin range, so GDI's font mapper
    # takes the face for an ANSI request instead of substituting another.
    fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200,
                ulCodePageRange1=1, ulUnicodeRange1=1, achVendID="VEXA")
    fb.setupPost()
    fb.save(sys.argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main())
