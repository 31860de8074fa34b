"""What Wine put on the X server, for the tests of the Windows program: window
pixels through XGetImage (libX11 by ctypes), and the window tree through
xwininfo. A window is read whole even where it lies off the screen, as Wine's
windows for GL children do."""

import ctypes
import re
import subprocess

import numpy as np

_x11 = ctypes.CDLL("libX11.so.6")
_x11.XOpenDisplay.restype = ctypes.c_void_p
_x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x11.XDefaultRootWindow.restype = ctypes.c_ulong
_x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_x11.XGetImage.restype = ctypes.c_void_p
_x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                           ctypes.c_ulong, ctypes.c_int]
_x11.XDestroyImage.argtypes = [ctypes.c_void_p]
_x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

# Xlib's own handler ends the process on any error, as on reading a window that
# Wine has not mapped yet or has just destroyed; this one lets the failed read
# return nothing, which grab reports as an exception.
_X_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda display, event: 0)
_x11.XSetErrorHandler.argtypes = [ctypes.c_void_p]
_x11.XSetErrorHandler(ctypes.cast(_X_ERROR_HANDLER, ctypes.c_void_p))

Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


def _channel(values, mask):
    shift = (mask & -mask).bit_length() - 1
    return ((values & mask) >> shift).astype(np.uint8)


def grab(window=None, width=None, height=None):
    """height x width x 3 array (red, green, blue) of a window, the root by default."""
    display = _x11.XOpenDisplay(None)
    if not display:
        raise RuntimeError("no X display")
    try:
        if window is None:
            window = _x11.XDefaultRootWindow(display)
            width, height = root_size()
        elif width is None or height is None:
            width, height = window_size(window)
        pointer = _x11.XGetImage(display, window, 0, 0, width, height, ALL_PLANES, Z_PIXMAP)
        if not pointer:
            raise RuntimeError(f"cannot read window {window:#x}")
        image = ctypes.cast(pointer, ctypes.POINTER(_XImage)).contents
        if image.bits_per_pixel != 32:
            raise RuntimeError(f"{image.bits_per_pixel} bits per pixel")
        raw = ctypes.string_at(image.data, image.bytes_per_line * image.height)
        order = "<u4" if image.byte_order == 0 else ">u4"
        values = np.frombuffer(raw, dtype=order).reshape(image.height, image.bytes_per_line // 4)[:, :image.width]
        pixels = np.dstack([_channel(values, image.red_mask), _channel(values, image.green_mask),
                            _channel(values, image.blue_mask)])
        _x11.XDestroyImage(pointer)
        return pixels
    finally:
        _x11.XCloseDisplay(display)


TREE_LINE = re.compile(r"^\s*(0x[0-9a-f]+) (?:\"([^\"]*)\"|\(has no name\)).*?\s(\d+)x(\d+)\+(-?\d+)\+(-?\d+)\s+\+(-?\d+)\+(-?\d+)")


def windows():
    """Every window under the root: (id, name, width, height, absolute x, absolute y, depth in the tree)."""
    text = subprocess.run(["xwininfo", "-root", "-tree"], check=True, capture_output=True, text=True).stdout
    found = []
    for line in text.splitlines():
        m = TREE_LINE.match(line)
        if m:
            depth = (len(line) - len(line.lstrip())) // 3
            found.append((int(m.group(1), 16), m.group(2) or "", int(m.group(3)), int(m.group(4)),
                          int(m.group(7)), int(m.group(8)), depth))
    return found


def window_size(window):
    for w in windows():
        if w[0] == window:
            return w[2], w[3]
    raise RuntimeError(f"no window {window:#x}")


def root_size():
    text = subprocess.run(["xwininfo", "-root"], check=True, capture_output=True, text=True).stdout
    width = int(re.search(r"Width: (\d+)", text).group(1))
    height = int(re.search(r"Height: (\d+)", text).group(1))
    return width, height
