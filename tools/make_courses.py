#!/usr/bin/env python3
"""Writes the shipped course files of the seven race folders.

Usage (run by developers only, never by the build):

    python3 tools/make_courses.py [PROFILES] [ASSETS_DATA_DIR]

PROFILES defaults to tools/course_profiles.txt, ASSETS_DATA_DIR to
assets/data beside this script. Commit the files it writes.

For every race folder it writes kukansuu/<race>/kukansuu.txt (the leg count)
and hyoukousa/<race>/NN.txt (NN = 01..count), one slope a line for every
100 m step: the rise over the step in metres / 100, a plain decimal with four
places, LF after every line. The heights between the profile's points follow
a monotone cubic (it never overshoots a point), sampled at the end of every
step and rounded to whole centimetres, so the slopes add up exactly to the
profile's heights.

It refuses a profile that breaks the rules the game relies on: 1..300 steps
a leg (at most 105 in the high-school folders), |slope| <= 0.10, heights
that carry on from leg to leg, and the leg counts of the races.
"""

import os
import sys

LEG_COUNTS = {"ekiden01": 10, "ekiden10": 6, "ekiden11": 8, "yosen01": 1,
              "half03": 1, "ekidenkoukou": 7, "ekidenima": 6}
HS_FOLDERS = ("ekidenkoukou", "ekidenima")
MAX_SLOPE = 0.10


def read_profiles(path):
    races = {}
    race = None
    with open(path, encoding="ascii") as f:
        for n, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].split()
            if not line:
                continue
            if line[0] == "race":
                race = line[1]
                races[race] = []
            elif line[0] == "leg" and race:
                steps = int(line[1])
                points = [tuple(float(v) for v in p.split(":")) for p in line[2:]]
                races[race].append((steps, points))
            else:
                sys.exit("%s:%d: cannot read %r" % (path, n, raw))
    return races


def pchip(points, x):
    """Monotone cubic through points [(x, y)], Fritsch-Carlson tangents."""
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    n = len(xs)
    h = [xs[i + 1] - xs[i] for i in range(n - 1)]
    d = [(ys[i + 1] - ys[i]) / h[i] for i in range(n - 1)]
    m = [0.0] * n
    m[0], m[-1] = d[0], d[-1]
    for i in range(1, n - 1):
        if d[i - 1] * d[i] <= 0:
            m[i] = 0.0
        else:
            w1, w2 = 2 * h[i] + h[i - 1], h[i] + 2 * h[i - 1]
            m[i] = (w1 + w2) / (w1 / d[i - 1] + w2 / d[i])
    for i in range(n - 1):
        if x <= xs[i + 1] or i == n - 2:
            t = (x - xs[i]) / h[i]
            t2, t3 = t * t, t * t * t
            return ((2 * t3 - 3 * t2 + 1) * ys[i] + (t3 - 2 * t2 + t) * h[i] * m[i]
                    + (-2 * t3 + 3 * t2) * ys[i + 1] + (t3 - t2) * h[i] * m[i + 1])
    return ys[-1]


def slope_text(cm):
    """A rise of cm centimetres over 100 m as a plain 4-place decimal."""
    sign = "-" if cm < 0 else ""
    cm = abs(cm)
    return "%s%d.%04d" % (sign, cm // 10000, cm % 10000)


def build_race(name, legs):
    if LEG_COUNTS.get(name) != len(legs):
        sys.exit("%s: %d legs, the game expects %s" % (name, len(legs), LEG_COUNTS.get(name)))
    height_cm = 0
    files = []
    for i, (steps, points) in enumerate(legs):
        where = "%s leg %d" % (name, i + 1)
        limit = 105 if name in HS_FOLDERS else 300
        if not 1 <= steps <= limit:
            sys.exit("%s: %d steps" % (where, steps))
        if len(points) < 2 or points[0][0] != 0 or abs(points[-1][0] * 10 - steps) > 1e-9:
            sys.exit("%s: the points must run from km 0 to km %.1f" % (where, steps / 10))
        if round(points[0][1] * 100) != height_cm:
            sys.exit("%s: starts at %.2f m, the previous leg ends at %.2f m"
                     % (where, points[0][1], height_cm / 100))
        lines = []
        for k in range(1, steps + 1):
            cm = round(pchip(points, k / 10.0) * 100)
            rise = cm - height_cm
            if abs(rise) > MAX_SLOPE * 10000:
                sys.exit("%s: step %d has slope %.4f" % (where, k, rise / 10000))
            lines.append(slope_text(rise) + "\n")
            height_cm = cm
        files.append("".join(lines))
    return files


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    profiles = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "course_profiles.txt")
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "assets", "data")
    races = read_profiles(profiles)
    for name in LEG_COUNTS:
        if name not in races:
            sys.exit("no profile for %s" % name)
        files = build_race(name, races[name])
        count_dir = os.path.join(out, "kukansuu", name)
        slope_dir = os.path.join(out, "hyoukousa", name)
        os.makedirs(count_dir, exist_ok=True)
        os.makedirs(slope_dir, exist_ok=True)
        with open(os.path.join(count_dir, "kukansuu.txt"), "w", newline="\n") as f:
            f.write("%d\n" % len(files))
        for i, text in enumerate(files):
            with open(os.path.join(slope_dir, "%02d.txt" % (i + 1)), "w", newline="\n") as f:
                f.write(text)


if __name__ == "__main__":
    main()
