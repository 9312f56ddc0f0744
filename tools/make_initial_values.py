#!/usr/bin/env python3
"""Writes the shipped initial fame and coaching values of a new game.

Usage (run by developers only, never by the build):

    python3 tools/make_initial_values.py DATA_DIR [ASSETS_DATA_DIR]

DATA_DIR holds municipalities.tsv (UTF-8; one row per high school, in the
order of name_koukou.txt). ASSETS_DATA_DIR defaults to assets/data beside this
script. Commit the files it writes. The output is deterministic (fixed seed).

Files (ASCII digits, one value per line, LF line ends, the last line ended):

- meisei/shokiti.txt          fame (名声) of universities 0..39, 40 lines
- ikuseiryoku/shokiti.txt     coaching (育成力) of universities 0..39, 40 lines
- meisei/shokiti_koukou.txt   fame of high schools 0..1740, 1741 lines
- ikuseiryoku/shokiti_koukou.txt  coaching of high schools 0..1740, 1741 lines

Universities: 0..9 start as the seeded teams, so they carry the highest fame
(700..1200) and the best coaching; 12 and 23 also start with a November seed
and stand out in their groups. The rest range from about 60 to 560.

High schools: in every prefecture a few powerhouses (1 per prefecture, 2 where
it has 50 schools or more; fame 250..700), some strong schools (about one in
twelve; 80..250), a middle group (about one in seven; 20..80) and the rest
between 1 and 20, most of them small. Cities and wards are three times as
likely as towns and villages to hold a strong team. Coaching is about 100
(spread 8), plus 20 / 10 / 5 for the three upper groups, kept in 70..140.
Every fame is at least 1; the sums stay far below 2^31.
"""

import os
import random
import sys

SCHOOLS = 1741
PREFECTURES = 47
SEED = 20261212

UNIVERSITY_FAME = [
    1200, 1100, 1050, 900, 950, 820, 760, 800, 700, 740,
    480, 450, 560, 420, 390, 500, 360, 330, 400, 310,
    280, 250, 220, 380, 260, 200, 240, 180, 160, 210,
    150, 130, 170, 120, 100, 140, 90, 110, 80, 60,
]
UNIVERSITY_COACHING = [
    125, 120, 118, 112, 115, 110, 108, 112, 105, 106,
    102, 100, 108, 98, 96, 104, 95, 94, 100, 92,
    98, 90, 95, 104, 88, 92, 96, 86, 90, 94,
    85, 88, 92, 84, 90, 86, 82, 88, 85, 80,
]

# (name, fame range, coaching bonus)
TIERS = [
    ("powerhouse", (250, 700), 20),
    ("strong", (80, 250), 10),
    ("middle", (20, 80), 5),
]


def fail(msg):
    sys.exit("make_initial_values: " + msg)


def read_municipalities(path):
    with open(path, encoding="utf-8") as f:
        rows = [line.rstrip("\r\n").split("\t") for line in f if line.strip()]
    rows = rows[1:]  # header
    if len(rows) != SCHOOLS:
        fail("municipalities.tsv: expected %d rows" % SCHOOLS)
    return [(int(r[0]), r[2]) for r in rows]


def weighted_pick(rng, candidates, weights, count):
    """Picks `count` distinct candidates, each draw weighted."""
    chosen = []
    cand, w = list(candidates), list(weights)
    for _ in range(min(count, len(cand))):
        x = rng.random() * sum(w)
        for i, wi in enumerate(w):
            x -= wi
            if x < 0 or i == len(w) - 1:
                chosen.append(cand.pop(i))
                w.pop(i)
                break
    return chosen


def high_school_values(munis):
    rng = random.Random(SEED)
    tier = [None] * SCHOOLS
    for p in range(PREFECTURES):
        members = [k for k, (pref, _) in enumerate(munis) if pref == p]
        n = len(members)
        counts = [2 if n >= 50 else 1, max(1, round(n / 12)), max(1, round(n / 7))]
        for t, count in enumerate(counts):
            left = [k for k in members if tier[k] is None]
            weights = [3 if munis[k][1][-1] in "市区" else 1 for k in left]
            for k in weighted_pick(rng, left, weights, count):
                tier[k] = t
    fame, coaching = [], []
    for k in range(SCHOOLS):
        base = rng.gauss(100, 8)
        if tier[k] is None:
            # Mostly small: 1..20 with the weight on the low end.
            f = 1 + int(19 * rng.random() ** 2)
            bonus = 0
        else:
            lo, hi = TIERS[tier[k]][1]
            f = rng.randint(lo, hi)
            bonus = TIERS[tier[k]][2]
        fame.append(f)
        coaching.append(min(140, max(70, round(base + bonus))))
    return fame, coaching


def write_values(path, values):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(b"".join(b"%d\n" % v for v in values))
    os.replace(tmp, path)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    out = sys.argv[2] if len(sys.argv) == 3 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "assets", "data")
    munis = read_municipalities(os.path.join(sys.argv[1], "municipalities.tsv"))
    hs_fame, hs_coaching = high_school_values(munis)

    if len(UNIVERSITY_FAME) != 40 or len(UNIVERSITY_COACHING) != 40:
        fail("expected 40 university values")
    if set(sorted(range(40), key=lambda u: -UNIVERSITY_FAME[u])[:10]) != set(range(10)):
        fail("universities 0..9 must hold the ten highest fames")
    if min(hs_fame) < 1 or min(UNIVERSITY_FAME) < 1:
        fail("every fame must be at least 1")

    write_values(os.path.join(out, "meisei", "shokiti.txt"), UNIVERSITY_FAME)
    write_values(os.path.join(out, "ikuseiryoku", "shokiti.txt"), UNIVERSITY_COACHING)
    write_values(os.path.join(out, "meisei", "shokiti_koukou.txt"), hs_fame)
    write_values(os.path.join(out, "ikuseiryoku", "shokiti_koukou.txt"), hs_coaching)


if __name__ == "__main__":
    main()
