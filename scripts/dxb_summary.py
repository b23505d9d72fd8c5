#!/usr/bin/env python3
"""Prints the records of a DXB file in words: one line a record."""
import struct
import sys

HEADER = b"AutoCAD DXB 1.0\r\n\x1a\x00\x87\x01\x00"


def main(path):
    data = open(path, "rb").read()
    if not data.startswith(HEADER):
        sys.exit(f"{path}: not a DXB file in double mode ({len(data)} bytes)")
    pos, count = len(HEADER), 0
    sizes = {0x01: ("line from (%.4f, %.4f) to (%.4f, %.4f)", 4),
             0x82: ("line on to (%.4f, %.4f)", 2),
             0x08: ("arc about (%.4f, %.4f), radius %.4f, from %.4f to %.4f degrees", 5)}
    while pos < len(data):
        kind = data[pos]
        pos += 1
        if kind == 0:
            print(f"end of file after {count} records ({len(data)} bytes)")
            return
        text, n = sizes[kind]
        values = struct.unpack_from("<%dd" % n, data, pos)
        pos += 8 * n
        count += 1
        print(text % values)
    print(f"no end byte: the file stops after {count} records")


if __name__ == "__main__":
    main(sys.argv[1])
