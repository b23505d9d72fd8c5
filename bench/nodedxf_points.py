#!/usr/bin/env python3
"""Writes a point list for nodedxf: N points "x y description", one per line.

  nodedxf_points.py N sorted|shuffled [SEED]

The same N points either way: sorted by x (the order that makes the tree a chain) or in
random order. Coordinates on a 0.0001 grid over 10000 x 10000 units, so a few points
repeat one another and are dropped.
"""
import random
import sys


def main():
    n = int(sys.argv[1])
    order = sys.argv[2]
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
    points = [(rng.randrange(100_000_000) / 10_000, rng.randrange(100_000_000) / 10_000,
               "P%d" % i) for i in range(n)]
    if order == "sorted":
        points.sort(key=lambda p: p[0])
    elif order == "shuffled":
        rng.shuffle(points)
    else:
        raise SystemExit("order: sorted or shuffled")
    out = sys.stdout
    out.write("".join("%.4f %.4f %s\n" % p for p in points))


if __name__ == "__main__":
    main()
