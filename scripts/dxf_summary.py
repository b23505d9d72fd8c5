#!/usr/bin/env python3
"""Prints a DXF entity file (segnote's zprlbls.dxf, nodedxf's zprpnts.dxf) in words: one
line an entity, a block insert with its attributes, the texts set one character at a time
joined into one line. Exits with 1 when the file is not a complete entity file.

Usage: dxf_summary.py <file.dxf>   (the Python standard library only)
"""
import collections
import math
import sys


def groups(path):
    """The (code, value) pairs of the file; the value line keeps its text as written."""
    with open(path, encoding="cp437", newline="") as f:
        lines = f.read().replace("\r\n", "\n").split("\n")
    if len(lines) % 2:
        sys.exit(f"{path}: an odd number of lines, so a group is cut")
    return [(int(lines[i]), lines[i + 1]) for i in range(0, len(lines), 2)]


def entities(pairs, path):
    """The entities of the ENTITIES section, each a (kind, {code: value}, [attributes])."""
    if pairs[:2] != [(0, "SECTION"), (2, "ENTITIES")] or pairs[-2:] != [(0, "ENDSEC"), (0, "EOF")]:
        sys.exit(f"{path}: no whole ENTITIES section (its start or its end is missing)")
    found = []
    for code, value in pairs[2:-2]:
        if code == 0:
            if value in ("ATTRIB", "SEQEND"):
                if not found or found[-1][0] != "INSERT":
                    sys.exit(f"{path}: {value} with no block insert before it")
                if value == "ATTRIB":
                    found[-1][2].append({})
            else:
                found.append((value, {}, []))
        elif not found:
            sys.exit(f"{path}: group {code} before the first entity")
        else:
            kind, fields, attributes = found[-1]
            (attributes[-1] if attributes else fields).setdefault(code, value)
    return found


def number(text):
    value = float(text)
    return f"{value:.3f}".rstrip("0").rstrip(".")


def place(fields):
    return f"({number(fields.get(10, '0'))}, {number(fields.get(20, '0'))})"


def shown(text):
    """A drawing text as it is drawn: the degree code %%d as the sign."""
    return text.replace("%%d", "\u00b0").replace("%%D", "\u00b0")


def one_character(entity):
    kind, fields, _ = entity
    return kind == "TEXT" and len(fields.get(1, "")) == 1


def near(a, b):
    step = math.hypot(float(b.get(10, "0")) - float(a.get(10, "0")),
                      float(b.get(20, "0")) - float(a.get(20, "0")))
    return step <= 1.5 * float(a.get(40, "0"))


def describe(kind, fields, attributes):
    turn = float(fields.get(50, "0")) % 360
    turned = f", turned {number(str(turn))}\u00b0" if turn else ""
    if kind == "TEXT":
        return (f'text "{shown(fields.get(1, ""))}" at {place(fields)}, height '
                f'{number(fields.get(40, "0"))}{turned}, layer {fields.get(8, "")}')
    if kind == "INSERT":
        values = ", ".join(f'{a.get(2, "?")} "{shown(a.get(1, ""))}"' for a in attributes)
        return (f'block {fields.get(2, "?")} at {place(fields)}, scale '
                f'{number(fields.get(41, "1"))}{turned}, layer {fields.get(8, "")}'
                + (f": {values}" if values else ""))
    return f"{kind} at {place(fields)}, layer {fields.get(8, '')}"


def main(path):
    found = entities(groups(path), path)
    kinds = collections.Counter(
        f"{k} {f.get(2, '')}".strip() if k == "INSERT" else k for k, f, _ in found)
    print(f"{path.rsplit('/', 1)[-1]}: a complete DXF entity file of {len(found)} entities ("
          + ", ".join(f"{n} {kind}" for kind, n in sorted(kinds.items())) + ")")
    i = 0
    while i < len(found):
        kind, fields, attributes = found[i]
        # Texts along an arc are written one character an entity: the characters of one
        # text stand less than one and a half text heights apart.
        run = i
        while run < len(found) and one_character(found[run]) and (
                run == i or near(found[run - 1][1], found[run][1])):
            run += 1
        if run - i > 1:
            text = "".join(f[1][1] for f in found[i:run])
            print(f'  text "{shown(text)}" set one character at a time ({run - i} texts) from '
                  f"{place(fields)} to {place(found[run - 1][1])}, height "
                  f"{number(fields.get(40, '0'))}, layer {fields.get(8, '')}")
            i = run
            continue
        print("  " + describe(kind, fields, attributes))
        i += 1


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    main(sys.argv[1])
