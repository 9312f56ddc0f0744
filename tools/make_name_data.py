#!/usr/bin/env python3
"""Writes the shipped name files of assets/data/name/ from the reference lists.

Usage (run by developers only, never by the build):

    python3 tools/make_name_data.py DATA_DIR [OUT_DIR]

DATA_DIR holds municipalities.tsv, prefectures.tsv, family_names.txt and
male_given_names.txt (UTF-8); OUT_DIR defaults to assets/data/name beside this
script. Commit the files it writes. Every text file is CP932 with LF line ends
(the last line ended too); the .dat files are 13-byte records (the name's
CP932 bytes, then NUL padding).

What it writes and how:

- name_koukou.txt / todoufukenid.txt: one high school per municipality, in
  prefecture order, and its prefecture number 0..46. The game shows a school
  as "<name>高校", so the 市/町/村/区 suffix is dropped ("札幌市" -> "札幌").
  Where two municipalities of one prefecture share a stem (釧路市 and 釧路町),
  the city takes the bare stem and the town or village keeps its suffix
  (city and ward before town before village), so names stay distinct within
  the prefecture. A name must end up at most 12 bytes.
- name_todoufuken.txt / tikuid.txt / name_tiku.txt: the 47 prefectures, the
  region number 0..10 of each, the 11 region names.
- name_univ.txt: the 40 invented university names below (shown as
  "<name>大学").
- name_mae.dat: 2000 family-name records. The list is ordered by commonness;
  the name of rank r (1 = most common) gets a share of the 2000 proportional
  to r ** -0.6 (roughly how real surname counts fall off: the first name is
  about 40 times as common as the 500th), rounded down, at least one record
  each, the rest handed out by largest remainder. Records of one name are consecutive, in rank order;
  the game draws record numbers uniformly, so only the counts matter.
- name_ato.dat: 2232 distinct male given names. A runner's name is
  "family given" in 12 bytes; family names take up to 6 bytes, so only given
  names of at most 4 bytes (two kanji) are used and every full name fits
  uncut. Names that are also family names are left out; the surplus beyond
  2232 is thinned evenly over the list (which is in reading order), so no
  initial sound loses more than its share.
"""

import os
import sys

SCHOOLS = 1741
PREFECTURES = 47
REGIONS = 11
FAMILY_RECORDS = 2000
GIVEN_RECORDS = 2232
RECORD_SIZE = 13
NAME_BYTES = 12
FAMILY_EXPONENT = 0.6

# Invented names, none of them a real university.
UNIVERSITIES = [
    "銀嶺学院", "朝霧国際", "白鷺体育", "蒼海", "北辰学院",
    "紫峰", "七瀬川", "鳴海学院", "朱鷺国際", "瑞穂体育",
    "秋津学院", "高嶺工業", "月見野", "天城工業", "星見ヶ丘",
    "穂高学院", "白樺体育", "風早", "水無瀬", "翠嶺文理",
    "若鮎学園", "鷹ノ森", "碧浜国際", "葦原経済", "大鷲",
    "紅葉台", "千早学院", "霞野", "雪嶺", "桜川経済",
    "磯辺文化", "岬台", "青垣", "泉野学院", "松籟",
    "浜風国際", "椿ヶ丘", "清流学院", "緑陽体育", "光風",
]

SUFFIX_RANK = {"市": 0, "区": 0, "町": 1, "村": 2}


def fail(msg):
    sys.exit("make_name_data: " + msg)


def cp932(s):
    return s.encode("cp932")


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\r\n") for line in f if line.strip()]


def read_tsv(path):
    rows = [line.split("\t") for line in read_lines(path)]
    return rows[1:]  # header


def school_names(municipalities):
    """Municipality names of one prefecture -> school names, same order."""
    names = list(municipalities)
    order = sorted(range(len(names)),
                   key=lambda i: (SUFFIX_RANK.get(names[i][-1], 9), i))
    taken = set(names)
    for i in order:
        full = names[i]
        if full[-1] not in SUFFIX_RANK or len(full) < 2:
            continue
        stem = full[:-1]
        if stem not in taken:
            names[i] = stem
            taken.add(stem)
            taken.discard(full)
    for n in names:
        if len(cp932(n)) > NAME_BYTES:
            fail("school name too long: " + n)
    if len(set(names)) != len(names):
        fail("school names not distinct")
    return names


def family_counts(n):
    weights = [(r + 1) ** -FAMILY_EXPONENT for r in range(n)]
    total = sum(weights)
    exact = [FAMILY_RECORDS * w / total for w in weights]
    counts = [max(1, int(e)) for e in exact]
    left = FAMILY_RECORDS - sum(counts)
    if left < 0:
        fail("too many family names for %d records" % FAMILY_RECORDS)
    by_remainder = sorted(range(n), key=lambda i: (-(exact[i] - int(exact[i])), i))
    for i in by_remainder[:left]:
        counts[i] += 1
    return counts


def thin_evenly(names, keep):
    """Keeps `keep` names spread evenly over the list, in order."""
    n = len(names)
    return [names[(k * n) // keep] for k in range(keep)]


def record(name):
    b = cp932(name)
    if not 0 < len(b) <= NAME_BYTES:
        fail("bad name length: " + name)
    return b + b"\0" * (RECORD_SIZE - len(b))


def write_file(path, data):
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def write_text(path, lines):
    write_file(path, b"".join(cp932(str(x)) + b"\n" for x in lines))


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    data = sys.argv[1]
    out = sys.argv[2] if len(sys.argv) == 3 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "assets", "data", "name")

    prefs = read_tsv(os.path.join(data, "prefectures.tsv"))
    if [int(p[0]) for p in prefs] != list(range(PREFECTURES)):
        fail("prefectures.tsv: expected prefectures 0..46 in order")
    pref_names = [p[1] for p in prefs]
    pref_region = [int(p[2]) for p in prefs]
    region_names = [None] * REGIONS
    for p in prefs:
        region_names[int(p[2])] = p[3]
    if None in region_names:
        fail("prefectures.tsv: a region has no prefecture")

    munis = read_tsv(os.path.join(data, "municipalities.tsv"))
    if len(munis) != SCHOOLS:
        fail("municipalities.tsv: expected %d rows" % SCHOOLS)
    schools, school_pref = [], []
    for p in range(PREFECTURES):
        group = [m[2] for m in munis if int(m[0]) == p]
        schools += school_names(group)
        school_pref += [p] * len(group)
    if [int(m[0]) for m in munis] != school_pref:
        fail("municipalities.tsv: not grouped in prefecture order")

    family = read_lines(os.path.join(data, "family_names.txt"))
    given = read_lines(os.path.join(data, "male_given_names.txt"))
    family_max = max(len(cp932(f)) for f in family)
    given_max = NAME_BYTES - 1 - family_max
    family_set = set(family)
    fitting = [g for g in given if len(cp932(g)) <= given_max and g not in family_set]
    if len(fitting) < GIVEN_RECORDS:
        fail("too few given names that fit beside the family names")
    given = thin_evenly(fitting, GIVEN_RECORDS)

    counts = family_counts(len(family))
    family_records = [f for f, c in zip(family, counts) for _ in range(c)]

    if len(set(UNIVERSITIES)) != 40 or any(len(cp932(u)) > NAME_BYTES for u in UNIVERSITIES):
        fail("university names must be 40, distinct, at most 12 bytes")

    os.makedirs(out, exist_ok=True)
    write_text(os.path.join(out, "name_univ.txt"), UNIVERSITIES)
    write_text(os.path.join(out, "name_koukou.txt"), schools)
    write_text(os.path.join(out, "todoufukenid.txt"), school_pref)
    write_text(os.path.join(out, "name_todoufuken.txt"), pref_names)
    write_text(os.path.join(out, "tikuid.txt"), pref_region)
    write_text(os.path.join(out, "name_tiku.txt"), region_names)
    write_file(os.path.join(out, "name_mae.dat"), b"".join(record(f) for f in family_records))
    write_file(os.path.join(out, "name_ato.dat"), b"".join(record(g) for g in given))
    print("family records: %d (first name %d, last %d); given names: %d of %d that fit"
          % (len(family_records), counts[0], counts[-1], len(given), len(fitting)))


if __name__ == "__main__":
    main()
