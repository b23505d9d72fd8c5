#!/usr/bin/env python3
"""Writes a label list for the segnote benchmark: lines and curves mixed, some long enough
for their texts, some so short that they get tags, and a comment now and then.

Usage: gen_segnote_labels.py <records> <output file> [seed]
"""
import math
import random
import sys


def main():
    count = int(sys.argv[1])
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
    with open(sys.argv[2], "w") as out:
        write = out.write
        for i in range(count):
            x = rng.uniform(0, 100000)
            y = rng.uniform(0, 100000)
            if i % 50 == 49:
                write("; survey block %d\n" % i)
            if i % 2 == 0:
                # Lines: mostly long enough for their texts, some only a few units long.
                length = rng.uniform(60, 400) if rng.random() < 0.7 else rng.uniform(0.5, 8)
                a = rng.uniform(0, 2 * math.pi)
                write("L %.6f %.6f %.6f %.6f\n" %
                      (x, y, x + length * math.cos(a), y + length * math.sin(a)))
            else:
                # Curves on both halves: most long enough for their texts, some tagged.
                r = rng.uniform(20, 900)
                a1 = rng.uniform(0, 2 * math.pi)
                sweep = rng.uniform(0.3, 2.5) if rng.random() < 0.6 else rng.uniform(0.001, 0.02)
                a2 = math.fmod(a1 + sweep, 2 * math.pi)
                write("C %.6f %.6f %.6f %.12f %.12f\n" % (x, y, r, a1, a2))


if __name__ == "__main__":
    main()
