#!/usr/bin/python3
"""Reads segnote's DXF entity file with a real DXF reader (ezdxf).

The entity file is what the drawing imports; the drawing itself holds the blocks that the
file inserts by name. This check wraps a rich output (texts, arrows, line tags, texts set
along arcs on both halves, curve tags) into a whole drawing with those block definitions,
reads it back and checks the entities, attribute tags and values.

Usage: read_with_ezdxf.py <path of the segnote program>
"""
import math
import os
import subprocess
import sys
import tempfile

import ezdxf

BASE_INF = "\n".join([
    "0 2 4 1 1 0",      # rotation, 2 decimals, precision 4, arrows on, width 1, oblique 0
    "0.5 1 0.3048 3 0",  # gap 0.5, no dual units
    "'",
    "m",
    "2",                # lines: texts when they fit, else a tag
    "L",
    "12",
    "0",                # layout 0: direction above, length below
    "B",
    "2",                # curves: texts when they fit, else a tag
    "C",
    "30",
    "0",                # layout 0: radius outside, arc length inside
    "B",
]) + "\n"

LABELS = "\n".join([
    "L 0 0 100 0",                      # fits: two texts and arrow5
    "L 100 50 0 50",                    # reversed: texts turned, arrow6
    "L 0 0 3 0",                        # too short: line tag L12
    "; a comment",
    "C 0 0 100 0 1.5707963267948966",   # upper half: characters along the arc
    "C 0 0 80 3.141592653589793 0",     # lower half
    "C 0 0 2 0 0.5",                    # too short: curve tag C30
    "L 10 10 10 11",                    # short and vertical: line tag L13
]) + "\n"

HEADER = """  0
SECTION
  2
HEADER
  9
$ACADVER
  1
AC1009
  0
ENDSEC
  0
SECTION
  2
TABLES
  0
TABLE
  2
LAYER
 70
     1
  0
LAYER
  2
LBL
 70
     0
 62
     7
  6
CONTINUOUS
  0
ENDTAB
  0
TABLE
  2
STYLE
 70
     1
  0
STYLE
  2
ROMANS
 70
     0
 40
0.0
 41
1.0
 50
0.0
 71
     0
 42
1.0
  3
romans.shx
  4

  0
ENDTAB
  0
ENDSEC
"""


def attdef(tag, flags):
    return ("  0\nATTDEF\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 40\n1.0\n  1\n\n"
            "  3\n%s\n  2\n%s\n 70\n%d\n" % (tag, tag, flags))


def block(name, body, with_attributes):
    return ("  0\nBLOCK\n  8\n0\n  2\n%s\n 70\n%d\n 10\n0.0\n 20\n0.0\n 30\n0.0\n  3\n%s\n"
            % (name, 2 if with_attributes else 0, name)) + body + "  0\nENDBLK\n  8\n0\n"


def blocks_section():
    line = "  0\nLINE\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n1.0\n 21\n0.0\n 31\n0.0\n"
    lin_num = line + attdef("LINNUM", 0) + attdef("LINBRG", 1) + attdef("LINLEN", 1)
    crv_num = line + "".join(attdef(t, 1) for t in
                             ("CRVDLT", "CRVRAD", "CRVTAN", "CRVLEN", "CRVCHD", "CRVBRG"))
    crv_num += attdef("CRVNUM", 0) + attdef("CRVLOT", 1)
    return ("  0\nSECTION\n  2\nBLOCKS\n" + block("LIN_NUM", lin_num, True) +
            block("CRV_NUM", crv_num, True) + block("arrow5", line, False) +
            block("arrow6", line, False) + "  0\nENDSEC\n")


failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def close(a, b, tol=1e-9):
    return abs(a - b) <= tol


def main():
    program = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as drive:
        points = os.path.join(drive, "acad", "zpr", "points")
        os.makedirs(points)
        with open(os.path.join(drive, "base.inf"), "w") as f:
            f.write(BASE_INF)
        with open(os.path.join(points, "labels.txt"), "w") as f:
            f.write(LABELS)
        env = dict(os.environ, COGO_DRIVE=drive)
        run = subprocess.run([program, "10", "2", "LBL", "ROMANS"], cwd=drive, env=env,
                             capture_output=True, timeout=60)
        check(run.returncode == 1, "exit code %d" % run.returncode)
        with open(os.path.join(points, "control")) as f:
            check(f.read() == "1\n14 31\n", "status file")
        with open(os.path.join(points, "zprlbls.dxf")) as f:
            entities = f.read()
        drawing = os.path.join(drive, "drawing.dxf")
        with open(drawing, "w") as f:
            f.write(HEADER + blocks_section() + entities + "\n")
        doc = ezdxf.readfile(drawing)

    msp = doc.modelspace()
    check(all(e.dxf.layer == "LBL" for e in msp), "every entity on layer LBL")

    texts = msp.query("TEXT")
    inserts = msp.query("INSERT")
    arrows = [i for i in inserts if i.dxf.name.startswith("arrow")]
    line_tags = [i for i in inserts if i.dxf.name == "LIN_NUM"]
    curve_tags = [i for i in inserts if i.dxf.name == "CRV_NUM"]
    check(len(msp) == len(texts) + len(inserts), "only TEXT and INSERT entities")
    check([a.dxf.name for a in arrows] == ["arrow5", "arrow6"], "arrow blocks")
    check(len(line_tags) == 2 and len(curve_tags) == 1, "tag counts")
    for insert in inserts:
        check(doc.blocks.get(insert.dxf.name) is not None, "block %s defined" % insert.dxf.name)

    # The two fitting lines: direction above, length below, middle justified, style ROMANS.
    line_texts = [t for t in texts if t.dxf.halign == 4 or t.dxf.valign != 0]
    values = [t.dxf.text for t in texts if len(t.dxf.text) > 1]
    check(values == ["N 90%%d00'00\" E", "100.00'", "N 90%%d00'00\" W", "100.00'"],
          "line texts %r" % values)
    first = texts[0]
    check(first.dxf.style == "ROMANS" and close(first.dxf.height, 2.0), "text style and height")
    check(close(first.dxf.align_point[0], 50.0) and close(first.dxf.align_point[1], 1.5),
          "direction text middle point %r" % (first.dxf.align_point,))
    check(close(texts[2].dxf.rotation, 360.0), "reversed line rotation 360")
    check(close(arrows[0].dxf.xscale, 10.0) and close(arrows[1].dxf.rotation, 360.0),
          "arrow scale and rotation")
    check(len(line_texts) >= 4, "middle justification read back")

    # Texts along the arcs: one character each, centred, in reading order.
    singles = [t for t in texts if len(t.dxf.text) == 1]
    joined = "".join(t.dxf.text for t in singles)
    expected = ("R=100.00'" + "L=157.08'") + ("R=80.00'" + "L=251.33'")
    check(joined == expected, "characters along the arcs %r" % joined)
    check(all(t.dxf.halign == 1 for t in singles), "characters centred")
    upper = singles[:9]
    check(all(close(math.hypot(t.dxf.align_point.x, t.dxf.align_point.y), 100.5) for t in upper),
          "outer text of the upper arc on radius R + gap")
    lower = singles[18:26]
    check(all(close(math.hypot(t.dxf.align_point.x, t.dxf.align_point.y), 82.5) for t in lower),
          "outer text of the lower arc on radius R + gap + text size")

    # Line tags: the visible number and the invisible direction and length.
    tags = [[(a.dxf.tag, a.dxf.text, bool(a.dxf.flags & 1)) for a in t.attribs]
            for t in line_tags]
    check(tags[0] == [("LINNUM", "L12", False), ("LINBRG", "N 90%%d00'00\" E", True),
                      ("LINLEN", "3.00'", True)], "first line tag %r" % tags[0])
    check(tags[1] == [("LINNUM", "L13", False), ("LINBRG", "N 00%%d00'00\" E", True),
                      ("LINLEN", "1.00'", True)], "second line tag %r" % tags[1])
    check(close(line_tags[1].dxf.rotation, 90.0), "vertical tag rotation")

    # The curve tag: delta 0.5 rad = 28-38-52.4, radius 2, tangent, length 1, chord.
    crv = [(a.dxf.tag, a.dxf.text, bool(a.dxf.flags & 1)) for a in curve_tags[0].attribs]
    r, d = 2.0, 0.5
    expected_crv = [
        ("CRVDLT", "28%%d38'52\"", True),
        ("CRVRAD", "2.00'", True),
        ("CRVTAN", "%.2f'" % (r * math.tan(d / 2)), True),
        ("CRVLEN", "1.00'", True),
        ("CRVCHD", "%.2f'" % (2 * r * math.sin(d / 2)), True),
        ("CRVBRG", "N 14%%d19'26\" W", True),
        ("CRVNUM", "C30", False),
        ("CRVLOT", "none", True),
    ]
    check(crv == expected_crv, "curve tag %r" % crv)
    check(close(curve_tags[0].dxf.rotation, 0.0), "curve tag reads horizontally")

    if failures:
        for f in failures:
            print("FAILED:", f)
        sys.exit(1)
    print("read back %d entities: %d texts, %d inserts" % (len(msp), len(texts), len(inserts)))


if __name__ == "__main__":
    main()
