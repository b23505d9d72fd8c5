#!/usr/bin/env python3
"""Prints what sheet made, in words: the DXF drawing's sections, layers, text styles,
blocks and entities, the tables it holds, and what the SVG picture shows.

Usage: summary.py <drawing.dxf> <picture.svg>   (the Python standard library only)
"""
import collections
import sys
import xml.etree.ElementTree as ET


def groups(path):
    with open(path, encoding="cp437") as f:
        lines = f.read().split("\n")
    for i in range(0, len(lines) - 1, 2):
        yield int(lines[i]), lines[i + 1]


def entities(pairs):
    """(section, block, kind, {code: [values]}) for every entity in the file."""
    section = block = None
    current = None
    expect_name = False
    for code, value in pairs:
        if code == 0:
            if current:
                yield current
                current = None
            if value == "SECTION":
                expect_name = True
            elif value in ("ENDSEC", "EOF"):
                section = None
            elif value == "ENDBLK":
                block = None
            else:
                current = (section, block, value, collections.defaultdict(list))
        elif code == 2 and expect_name:
            section, expect_name = value, False
        elif current:
            current[3][code].append(value)
            if current[2] == "BLOCK" and code == 2:
                block = value


def main(dxf_path, svg_path):
    items = list(entities(groups(dxf_path)))
    sections = []
    for code, value in groups(dxf_path):
        if sections and sections[-1] == "?":
            sections[-1] = value
        if code == 0 and value == "SECTION":
            sections.append("?")
    print(f"{dxf_path}: a complete drawing, sections {', '.join(sections)}")
    layers = [g[2][0] for s, b, k, g in items if k == "LAYER"]
    styles = [g[2][0] for s, b, k, g in items if k == "STYLE"]
    print("  layers:      " + ", ".join(layers))
    print("  text styles: " + ", ".join(styles))
    print("  blocks:")
    for s, b, k, g in items:
        if k != "BLOCK":
            continue
        name = g[2][0]
        inside = collections.Counter(k2 for s2, b2, k2, g2 in items if b2 == name and k2 != "ATTDEF")
        tags = [g2[2][0] for s2, b2, k2, g2 in items if b2 == name and k2 == "ATTDEF"]
        drawn = ", ".join(f"{n} {kind.lower()}" for kind, n in sorted(inside.items()))
        print(f"    {name:8} {drawn}" + (f"; attributes {' '.join(tags)}" if tags else ""))
    counts = collections.Counter((g[8][0], k) for s, b, k, g in items
                                 if s == "ENTITIES" and k not in ("VERTEX", "SEQEND", "ATTRIB"))
    print("  entities:")
    for (layer, kind), n in sorted(counts.items()):
        print(f"    {layer:8} {n:4} {kind}")
    rows = collections.defaultdict(list)
    for s, b, k, g in items:
        if s == "ENTITIES" and k == "TEXT" and g[8][0] == "TABLE":
            rows[-float(g[20][0])].append((float(g[10][0]), g[1][0]))
    if rows:
        print("  tables beside the plan:")
        for y in sorted(rows):
            print("    " + " | ".join(t.replace("%%d", "°") for x, t in sorted(rows[y])))

    root = ET.parse(svg_path).getroot()
    ns = "{http://www.w3.org/2000/svg}"
    shapes = collections.Counter(e.tag.replace(ns, "") for e in root.iter())
    texts = [e.text for e in root.iter(ns + "text") if e.text]
    print(f"{svg_path}: a picture {root.get('width')} x {root.get('height')}, titled "
          f"'{root.find(ns + 'title').text}'")
    print("  " + ", ".join(f"{n} {tag}" for tag, n in sorted(shapes.items())))
    print("  texts: " + " / ".join(texts[:14]) + (" ..." if len(texts) > 14 else ""))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
