#!/usr/bin/env python3
"""Checks a screen log (COGO_SCREEN_LOG: snapshots of 25 rows of 80 characters, each ended by
a form-feed line) for text cut at the right side of the window: a row inside the frame
whose last cell before the frame holds a character is text that reached the frame, and
whatever was longer was cut there. Prints each such row and exits with 1.

Usage: window_fits.py <screen.log>
"""
import sys

FRAME = "\u2502"  # the frame's vertical side


def cut_rows(log):
    for number, snapshot in enumerate(log.split("\f\n")):
        for row, line in enumerate(snapshot.split("\n")):
            if len(line) == 80 and line[0] == FRAME and line[79] == FRAME and line[78] != " ":
                yield number, row, line


def main(path):
    with open(path, encoding="utf-8") as f:
        log = f.read()
    found = list(cut_rows(log))
    for number, row, line in found[:10]:
        print(f"snapshot {number + 1}, row {row}: {line}")
    if found:
        sys.exit(f"{path}: {len(found)} rows reach the window's right side")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    main(sys.argv[1])
