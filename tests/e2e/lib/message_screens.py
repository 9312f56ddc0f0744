#!/usr/bin/env python3
"""Tells the game's message screens among screenshots.

usage: message_screens.py SHOT.png...

A file the game cannot read shows one line of text on an otherwise black
screen ("...の読み込みに失敗" at (100, 100), "データが見つかりません" at
(240, 372)); a high-school summary without its file shows "データがありません"
at (400, 300) over "Hit Any Key" at (400, 500), narrower than the page of a
school that did not run ("前回大会は出場していません"). Prints each such shot
with the box of its ink and exits 1 when there is one; 0 otherwise.
"""
import struct
import sys
import zlib


def read_rgb(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG")
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        size, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + size]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour != 2:
                raise ValueError(path + ": not 8-bit RGB")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + size
    raw = zlib.decompress(idat)
    stride = width * 3
    rows, prev = [], bytearray(stride)
    for y in range(height):
        at = y * (stride + 1)
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        if kind == 1:
            for i in range(3, stride):
                line[i] = (line[i] + line[i - 3]) & 255
        elif kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, prev))
        elif kind == 3:
            for i in range(stride):
                left = line[i - 3] if i >= 3 else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - 3] if i >= 3 else 0
                b = prev[i]
                c = prev[i - 3] if i >= 3 else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else b if pb <= pc else c
                line[i] = (line[i] + pred) & 255
        rows.append(line)
        prev = line
    return width, rows


def ink_box(path):
    """The box (x1, y1, x2, y2) of every pixel that is not black, or None."""
    width, rows = read_rgb(path)
    box = None
    for y, line in enumerate(rows):
        if not any(line):
            continue
        xs = [i // 3 for i, v in enumerate(line) if v]
        x1, x2 = xs[0], xs[-1]
        if box is None:
            box = [x1, y, x2, y]
        else:
            box = [min(box[0], x1), box[1], max(box[2], x2), y]
    return box


def is_message_screen(box):
    if box is None:
        return False
    x1, y1, x2, y2 = box
    one_line = y2 - y1 < 24
    # The summary's no-data page: two lines from x 400, the first 9 characters.
    no_data = x1 >= 398 and 298 <= y1 <= 304 and 500 <= y2 <= 520 and x2 < 400 + 11 * 16
    return one_line or no_data


def main(paths):
    found = 0
    for path in paths:
        box = ink_box(path)
        if is_message_screen(box):
            print("%s: a message screen, ink in %s" % (path, box))
            found = 1
    return found


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
