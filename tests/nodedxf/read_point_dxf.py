#!/usr/bin/python3
"""Reads a drawing with ezdxf and lists its POINT inserts and their attributes.

One line per INSERT and per ATTRIB, fields separated by tabs, reals as Python writes
them back exactly:
  INSERT  block  layer  x  y  xscale  yscale  zscale  attribute-count
  ATTRIB  tag  layer  text  x  y  height  flags
"""
import sys

import ezdxf


def main(path):
    doc = ezdxf.readfile(path)  # strict reader: a malformed file raises
    block = doc.blocks.get("POINT")
    if block is None:
        raise SystemExit("no POINT block")
    print("BLOCK\t" + "\t".join(d.dxf.tag for d in block.query("ATTDEF")))
    for entity in doc.modelspace():
        if entity.dxftype() != "INSERT":
            print("OTHER\t" + entity.dxftype())
            continue
        x, y, _ = entity.dxf.insert
        print("\t".join(["INSERT", entity.dxf.name, entity.dxf.layer, repr(x), repr(y),
                         repr(entity.dxf.xscale), repr(entity.dxf.yscale),
                         repr(entity.dxf.zscale), str(len(entity.attribs))]))
        for attrib in entity.attribs:
            ax, ay, _ = attrib.dxf.insert
            print("\t".join(["ATTRIB", attrib.dxf.tag, attrib.dxf.layer, attrib.dxf.text,
                             repr(ax), repr(ay), repr(attrib.dxf.height),
                             str(attrib.dxf.flags)]))


if __name__ == "__main__":
    main(sys.argv[1])
