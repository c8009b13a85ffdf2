# Builds the bold Tahoma face the program draws its bold text in.
#
#   fontforge -quiet -lang=py -script embolden_font.py BOLD REGULAR OUT
#
# The bold Tahoma of fonts-wine has the bold face's advance widths, so text set
# in it takes the room that Tahoma Bold takes, but its Latin, Greek and Cyrillic
# outlines are those of the regular face: at 11 and 13 pixels bold text looks
# regular. This script thickens those outlines and keeps every advance width,
# so the layout does not move. Emboldening at run time (Qt's synthetic bold)
# would thin the double acute of ő and ű instead: the mark's contours run the
# wrong way round in the font and are corrected here first.
import math
import struct
import sys
import unicodedata

import fontforge

# Font units of a 2048 em. The regular stem is 184 units wide; 160 more give
# about two pixels at 11 px and a clearly heavier stem at 13 px.
STEM_GAIN = 160
# Horizontal strokes of a bold face thicken much less than its stems.
BAR_GAIN = 40
# Accents and diacritic marks stay lighter, so that the dots of ö and ü and the
# strokes of ő and ű keep the gap between them at 11 px.
MARK_GAIN_X = 30
MARK_GAIN_Y = 60


def already_bold(glyph):
    # Only the Latin, Greek and Cyrillic letters, the digits and the signs of
    # the bold face are thin; its Arabic glyphs, the unencoded forms among
    # them, are drawn bold.
    u = glyph.unicode
    return not (0 <= u < 0x600 or 0x2000 <= u < 0x2600)


def is_mark(glyph):
    u = glyph.unicode
    return u >= 0 and unicodedata.category(chr(u)) in ("Sk", "Lm", "Mn")


def unit(dx, dy):
    length = math.hypot(dx, dy)
    return (dx / length, dy / length) if length > 0 else (0.0, 0.0)


def neighbour(points, i, step):
    """The nearest point in the given direction that does not lie on point i."""
    n = len(points)
    for k in range(1, n):
        q = points[(i + step * k) % n]
        if (q.x, q.y) != (points[i].x, points[i].y):
            return q
    return points[i]


def embolden_contour(contour, gain_x, gain_y):
    # Every point, on or off the curve, moves away from the ink along the
    # bisector of its two edges, by half the gain on each side of a stroke.
    # After correctDirection() the ink lies right of the direction of travel.
    points = list(contour)
    moved = []
    for i, p in enumerate(points):
        a = neighbour(points, i, -1)
        b = neighbour(points, i, +1)
        e1 = unit(p.x - a.x, p.y - a.y)
        e2 = unit(b.x - p.x, b.y - p.y)
        n1 = (-e1[1], e1[0])
        n2 = (-e2[1], e2[0])
        # A miter joint keeps straight edges parallel to where they were; a
        # spike's miter is cut back so that it cannot shoot out of the glyph.
        d = max(1 + n1[0] * n2[0] + n1[1] * n2[1], 0.25)
        mx = (n1[0] + n2[0]) / d
        my = (n1[1] + n2[1]) / d
        moved.append((p.x + mx * gain_x / 2, p.y + my * gain_y / 2))
    result = fontforge.contour()
    result.is_quadratic = contour.is_quadratic
    for p, (x, y) in zip(points, moved):
        result += fontforge.point(x, y, p.on_curve)
    result.closed = contour.closed
    return result

def sfnt_table(path, tag):
    data = open(path, "rb").read()
    (count,) = struct.unpack(">H", data[4:6])
    for i in range(count):
        name, _, offset, length = struct.unpack(">4sIII", data[12 + 16 * i : 28 + 16 * i])
        if name == tag:
            return data[offset : offset + length]
    return None


def metric_strikes(path):
    """The bitmap strikes of a font with their line metrics but without a glyph.

    The bold face of fonts-wine carries bitmap strikes, and at every size Qt
    then takes whole-pixel ascents and descents from them and the hinted size
    metrics. Without strikes the thickened face would get fractional ones, and
    a line of text with a bold word in it would grow taller than before. The
    strikes hold no glyph, so the thickened outlines are what is drawn."""
    eblc = sfnt_table(path, b"EBLC")
    if eblc is None:
        return None
    (count,) = struct.unpack(">I", eblc[4:8])
    table = struct.pack(">II", 0x00020000, count)
    for i in range(count):
        record = bytearray(eblc[8 + 48 * i : 56 + 48 * i])
        # No index subtables: offset to the end of the records, no size, none.
        struct.pack_into(">III", record, 0, 8 + 48 * count, 0, 0)
        table += bytes(record)
    return table, struct.pack(">I", 0x00020000)


def main():
    bold_path, regular_path, out_path = sys.argv[1:4]
    font = fontforge.open(bold_path)
    regular = fontforge.open(regular_path)

    # The extra advance of the bold face is shared out on both sides, so a
    # thickened glyph stands in the middle of its wider cell.
    shift = {}
    for g in font.glyphs():
        if already_bold(g) or g.glyphname not in regular:
            shift[g.glyphname] = 0.0
        else:
            shift[g.glyphname] = (g.width - regular[g.glyphname].width) / 2.0

    for g in font.glyphs():
        width = g.width
        if len(g.foreground) and not already_bold(g):
            gain_x, gain_y = (MARK_GAIN_X, MARK_GAIN_Y) if is_mark(g) else (STEM_GAIN, BAR_GAIN)
            g.correctDirection()
            layer = fontforge.layer()
            layer.is_quadratic = g.foreground.is_quadratic
            for contour in g.foreground:
                # A stray point of a contour encloses no ink.
                if len(contour) >= 3:
                    layer += embolden_contour(contour, gain_x, gain_y)
            layer.transform((1, 0, 0, 1, shift[g.glyphname], 0))
            g.foreground = layer
        # A composite such as ő places its parts where the regular face had
        # them; each part moves with the composite, not by its own amount.
        if g.references:
            g.references = tuple(
                (name, tuple(m[:4]) + (m[4] + shift[g.glyphname] - shift.get(name, 0.0), m[5]), sel)
                for name, m, sel in g.references
            )
        # The outlines changed, so the hinting instructions written for the
        # old ones would pull the new ones out of shape.
        g.ttinstrs = b""
        g.width = width

    strikes = metric_strikes(bold_path)
    if strikes is not None:
        font.setTableData("EBLC", strikes[0])
        font.setTableData("EBDT", strikes[1])

    font.fontname = "TavrinTahoma-Bold"
    font.fullname = "Tahoma Bold"
    font.generate(out_path, flags=("omit-instructions",))


main()
