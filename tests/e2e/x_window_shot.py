#!/usr/bin/env python3
"""What an X window shows, read from the X server through libX11.

  x_window_shot.py WINDOW pixel X Y   prints the pixel's "R G B"
  x_window_shot.py WINDOW png FILE    writes the whole window as a PNG
  x_window_shot.py WINDOW changes X Y W H SECONDS
                                      prints how many times the rectangle
                                      changed, looked at every 50 ms

WINDOW is the window id (as xdotool prints it); DISPLAY says which server.
Only the standard library and libX11 are needed.
"""
import ctypes
import struct
import sys
import time
import zlib


class XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, as far as the pixels need.
    _fields_ = [
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int),
        ("data", ctypes.c_void_p),
        ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int),
        ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int),
        ("red_mask", ctypes.c_ulong),
        ("green_mask", ctypes.c_ulong),
        ("blue_mask", ctypes.c_ulong),
    ]


class WindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("rest", ctypes.c_byte * 256)]


Z_PIXMAP = 2
ALL_PLANES = ctypes.c_ulong(-1).value


def open_x11():
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(WindowAttributes)]
    x11.XGetImage.restype = ctypes.POINTER(XImage)
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                              ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("x_window_shot: cannot open the display")
    return x11, display


def grab(window):
    """The window's pixels as (width, height, rows of (r, g, b) bytes)."""
    x11, display = open_x11()
    attributes = WindowAttributes()
    if not x11.XGetWindowAttributes(display, window, ctypes.byref(attributes)):
        sys.exit("x_window_shot: no such window")
    w, h = attributes.width, attributes.height
    image = x11.XGetImage(display, window, 0, 0, w, h, ALL_PLANES, Z_PIXMAP)
    if not image:
        sys.exit("x_window_shot: cannot read the window")
    im = image.contents
    if im.bits_per_pixel != 32 or im.byte_order != 0:
        sys.exit("x_window_shot: only 32-bit little-endian pixels are read")
    raw = ctypes.string_at(im.data, im.bytes_per_line * h)
    rows = []
    for y in range(h):
        line = raw[y * im.bytes_per_line:y * im.bytes_per_line + 4 * w]
        rgb = bytearray(3 * w)
        rgb[0::3] = line[2::4]
        rgb[1::3] = line[1::4]
        rgb[2::3] = line[0::4]
        rows.append(bytes(rgb))
    x11.XDestroyImage(image)
    x11.XCloseDisplay(display)
    return w, h, rows


def write_png(path, w, h, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    data = zlib.compress(b"".join(b"\0" + row for row in rows), 6)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", data) + chunk(b"IEND", b""))


def count_changes(window, x, y, w, h, seconds):
    """How many times the rectangle's pixels changed over the seconds."""
    x11, display = open_x11()
    changes, last = 0, None
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        image = x11.XGetImage(display, window, x, y, w, h, ALL_PLANES, Z_PIXMAP)
        if not image:
            sys.exit("x_window_shot: cannot read the window")
        im = image.contents
        pixels = ctypes.string_at(im.data, im.bytes_per_line * h)
        x11.XDestroyImage(image)
        if last is not None and pixels != last:
            changes += 1
        last = pixels
        time.sleep(0.05)
    x11.XCloseDisplay(display)
    return changes


def main():
    if len(sys.argv) < 4 or sys.argv[2] not in ("pixel", "png", "changes"):
        sys.exit(__doc__)
    if sys.argv[2] == "changes":
        if len(sys.argv) != 8:
            sys.exit(__doc__)
        x, y, w, h = (int(a) for a in sys.argv[3:7])
        print(count_changes(int(sys.argv[1], 0), x, y, w, h, float(sys.argv[7])))
        return
    w, h, rows = grab(int(sys.argv[1], 0))
    if sys.argv[2] == "png":
        write_png(sys.argv[3], w, h, rows)
        return
    x, y = int(sys.argv[3]), int(sys.argv[4])
    if not (0 <= x < w and 0 <= y < h):
        sys.exit("x_window_shot: the pixel lies outside the window")
    print(*rows[y][3 * x:3 * x + 3])


if __name__ == "__main__":
    main()
