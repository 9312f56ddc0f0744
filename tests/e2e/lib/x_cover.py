#!/usr/bin/env python3
"""Another client's window laid over part of the screen, then closed.

  x_cover.py X Y W H SECONDS   a magenta window at X Y (root pixels), W x H,
                               shown SECONDS, then destroyed
  x_cover.py X Y W H SECONDS NAME [SECONDS...]
                               the same, named NAME; each further SECONDS a
                               new window of that name takes the place of
                               the last one, from the same client (as SDL
                               does as it starts)

No window manager or compositor is assumed: once it is gone the X server
tells the windows below that they were uncovered, and what they show then is
whatever they paint. DISPLAY says which server.
"""
import ctypes
import sys
import time

x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XCreateSimpleWindow.restype = ctypes.c_ulong
x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                    ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
x11.XMapRaised.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XStoreName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_char_p]
x11.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

if len(sys.argv) < 6:
    sys.exit(__doc__)
x, y, w, h = (int(a) for a in sys.argv[1:5])
shown = [float(sys.argv[5])] + [float(a) for a in sys.argv[7:]]
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("x_cover: cannot open the display")
for seconds in shown:
    cover = x11.XCreateSimpleWindow(display, x11.XDefaultRootWindow(display), x, y, w, h, 0, 0, 0xFF00FF)
    if len(sys.argv) > 6:
        x11.XStoreName(display, cover, sys.argv[6].encode())
    x11.XMapRaised(display, cover)
    x11.XSync(display, 0)
    time.sleep(seconds)
    x11.XDestroyWindow(display, cover)
    x11.XSync(display, 0)
x11.XCloseDisplay(display)
