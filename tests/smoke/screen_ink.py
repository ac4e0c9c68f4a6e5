# SPDX-License-Identifier: MIT
"""Where something is drawn in a band of the X screen: prints the first and
the last column (root window coordinates) that hold a pixel of another colour
than the band's most common one, or nothing when the band is of one colour.
  screen_ink.py X Y WIDTH HEIGHT
Reads the screen through Xlib itself (no other package needed)."""
import ctypes
import ctypes.util
import sys
from collections import Counter


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


def fail(message):
    print("screen_ink: " + message, file=sys.stderr)
    sys.exit(1)


if len(sys.argv) != 5:
    fail("usage: screen_ink.py X Y WIDTH HEIGHT")
x, y, width, height = (int(a) for a in sys.argv[1:])
xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XGetImage.restype = ctypes.POINTER(XImage)
xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                           ctypes.c_ulong, ctypes.c_int]
xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
display = xlib.XOpenDisplay(None)
if not display:
    fail("no display")
ZPIXMAP, ALL_PLANES = 2, 0xFFFFFFFF
image = xlib.XGetImage(display, xlib.XDefaultRootWindow(display), x, y, width, height, ALL_PLANES, ZPIXMAP)
if not image:
    fail("cannot read %dx%d+%d+%d" % (width, height, x, y))
im = image.contents
if im.bits_per_pixel != 32:
    fail("%d bits a pixel, expected 32" % im.bits_per_pixel)
data = ctypes.string_at(im.data, im.bytes_per_line * im.height)
rows = [[data[r * im.bytes_per_line + 4 * c:r * im.bytes_per_line + 4 * c + 3] for c in range(width)]
        for r in range(height)]
background = Counter(p for row in rows for p in row).most_common(1)[0][0]
columns = [c for c in range(width) if any(row[c] != background for row in rows)]
if columns:
    print(x + columns[0], x + columns[-1])
xlib.XCloseDisplay(display)
