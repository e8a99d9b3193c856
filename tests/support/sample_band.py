#!/usr/bin/env python3
"""Samples a band of the X screen for a while and prints the darkest and brightest mean grey level
(0..255) it saw: "MIN MAX". ImageMagick's import takes most of a second per picture on a busy
machine, too slow to catch a half-second flash; one Xlib connection samples every few ms.

usage: sample_band.py X Y WIDTH HEIGHT SECONDS
"""
import ctypes
import ctypes.util
import sys
import time


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


def main():
    x, y, w, h = (int(v) for v in sys.argv[1:5])
    seconds = float(sys.argv[5])
    xlib = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XGetImage.restype = ctypes.POINTER(XImage)
    xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                               ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    xlib.XFree.argtypes = [ctypes.c_void_p]
    dpy = xlib.XOpenDisplay(None)
    if not dpy:
        sys.exit("no display")
    root = xlib.XDefaultRootWindow(dpy)
    lo, hi = 255.0, 0.0
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        img = xlib.XGetImage(dpy, root, x, y, w, h, 0xFFFFFFFF, 2)  # ZPixmap
        if not img:
            sys.exit("XGetImage failed")
        im = img.contents
        if im.bits_per_pixel != 32:
            sys.exit(f"{im.bits_per_pixel} bits per pixel")
        raw = ctypes.string_at(im.data, im.bytes_per_line * h)
        total = 0
        for row in range(h):
            line = raw[row * im.bytes_per_line: row * im.bytes_per_line + 4 * w]
            total += sum(line[0::4]) + sum(line[1::4]) + sum(line[2::4])
        level = total / (3 * w * h)
        lo, hi = min(lo, level), max(hi, level)
        xlib.XFree(im.data)
        xlib.XFree(img)
        time.sleep(0.01)
    print(round(lo), round(hi))


if __name__ == "__main__":
    main()
