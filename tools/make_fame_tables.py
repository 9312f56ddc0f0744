#!/usr/bin/env python3
"""Writes the shipped fame tables of data/meisei/ (fame by final place).

Usage (run by developers only, never by the build):

    python3 tools/make_fame_tables.py [ASSETS_DATA_DIR]

ASSETS_DATA_DIR defaults to assets/data beside this script. Commit the files
it writes: ASCII digits, one value a line (line k = place k), LF after every
line. Line 8 of the three university ekiden tables is also each leg prize;
their lines past the field (New Year 20, November 15, October 10) belong to
universities outside it and stay 0.
"""

import os
import sys


def falling(first, last, count):
    """count whole values falling evenly from first to last."""
    if count == 1:
        return [first]
    return [round_half_up(first + (last - first) * i / (count - 1)) for i in range(count)]


def round_half_up(v):
    return int(v + 0.5) if v >= 0 else -int(-v + 0.5)


def padded(values, lines):
    assert len(values) <= lines
    return values + [0] * (lines - len(values))


TOP8_BIG = [1000, 700, 600, 500, 400, 300, 200, 100]
TOP8_SMALL = [100, 70, 60, 50, 40, 30, 20, 10]

TABLES = {
    "ekiden01.txt": padded(TOP8_BIG + falling(50, 10, 12), 40),
    "ekiden11.txt": padded([500, 350, 300, 250, 200, 150, 100, 50] + falling(40, 10, 7), 40),
    "ekiden10.txt": padded([300, 210, 180, 150, 120, 90, 60, 30, 20, 10], 40),
    "half03.txt": padded(TOP8_SMALL, 40),
    "ekidenkoukou.txt": TOP8_BIG + falling(50, 10, 50),
    "yosenkoukou.txt": [100, 50, 30, 22, 19, 16, 13, 10, 0, 0],
    "tikutaikai.txt": [100, 50, 30, 0, 0, 0],
    "ekidenima.txt": padded(TOP8_SMALL, 150),
    "zentai5000.txt": list(range(100, 0, -1)),
    "zentai1500.txt": list(range(100, 0, -1)),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "data")
    folder = os.path.join(out, "meisei")
    os.makedirs(folder, exist_ok=True)
    for name, values in TABLES.items():
        with open(os.path.join(folder, name), "w", newline="\n") as f:
            f.write("".join("%d\n" % v for v in values))


if __name__ == "__main__":
    main()
