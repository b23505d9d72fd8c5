#!/usr/bin/env python3
"""Writes a drawing's points file of N points (numbers 1..N) in the fixed columns.

usage: gen_points.py N OUTPUT [--shuffle] [--seed S]
"""
import argparse
import random

CODES = ["70", "POINT", "SS", "SS", "SS"]


def main():
    p = argparse.ArgumentParser()
    p.add_argument("count", type=int)
    p.add_argument("output")
    p.add_argument("--shuffle", action="store_true")
    p.add_argument("--seed", type=int, default=1)
    a = p.parse_args()
    rnd = random.Random(a.seed)
    numbers = list(range(1, a.count + 1))
    if a.shuffle:
        rnd.shuffle(numbers)
    with open(a.output, "w", newline="") as out:
        for n in numbers:
            x = 5000 + rnd.uniform(-2000, 2000)
            y = 5000 + rnd.uniform(-2000, 2000)
            out.write("%-8s%-20s%-10d%-12.2f%24.4f%24.4f\r\n"
                      % (CODES[n % 5], "PT %d" % n, n, 100 + rnd.uniform(-5, 5), x, y))


if __name__ == "__main__":
    main()
