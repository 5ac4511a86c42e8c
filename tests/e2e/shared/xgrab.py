"""Screen grabs of an X display as PNG files, through Xlib alone (ctypes), so
that the tests and the screenshot script need no image tool.

  xgrab.py OUT.png                  the whole screen
  xgrab.py OUT.png --window ID      a top-level window with its frame
  xgrab.py OUT.png --rect X Y W H   a rectangle of the screen
"""
import argparse
import ctypes
import ctypes.util
import struct
import sys
import zlib

_ZPIXMAP = 2
_ALL_PLANES = ctypes.c_ulong(~0 & 0xFFFFFFFFFFFFFFFF)


class _XImage(ctypes.Structure):
    # Only the leading members are read; the function table after them is not.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int),
                ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


def _xlib():
    lib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    lib.XOpenDisplay.restype = ctypes.c_void_p
    lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    lib.XDefaultRootWindow.restype = ctypes.c_ulong
    lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    lib.XGetImage.restype = ctypes.POINTER(_XImage)
    lib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                              ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    lib.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                               ctypes.POINTER(ctypes.c_ulong),
                               ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                               ctypes.POINTER(ctypes.c_uint)]
    lib.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong)] \
        + [ctypes.POINTER(ctypes.c_int)] * 2 + [ctypes.POINTER(ctypes.c_uint)] * 4
    lib.XFree.argtypes = [ctypes.c_void_p]
    lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return lib


class Screen:
    """One connection to the display named by DISPLAY."""

    def __init__(self):
        self._x = _xlib()
        self._display = self._x.XOpenDisplay(None)
        if not self._display:
            raise RuntimeError("cannot open the X display")
        self._root = self._x.XDefaultRootWindow(self._display)

    def close(self):
        self._x.XCloseDisplay(self._display)

    def _parent(self, window):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self._x.XQueryTree(self._display, window, ctypes.byref(root), ctypes.byref(parent),
                                  ctypes.byref(children), ctypes.byref(count)):
            raise RuntimeError(f"no such window: {window:#x}")
        if children:
            self._x.XFree(children)
        return parent.value

    def frame_rect(self, window):
        """The rectangle, in screen pixels, of the window together with the
        frame that the window manager put around it (the window's ancestor
        just below the root); without a window manager, the window itself."""
        while (parent := self._parent(window)) != self._root:
            window = parent
        return self._geometry(window)

    def _geometry(self, window):
        root = ctypes.c_ulong()
        x, y = ctypes.c_int(), ctypes.c_int()
        w, h, border, depth = (ctypes.c_uint() for _ in range(4))
        self._x.XGetGeometry(self._display, window, ctypes.byref(root), ctypes.byref(x),
                             ctypes.byref(y), ctypes.byref(w), ctypes.byref(h),
                             ctypes.byref(border), ctypes.byref(depth))
        return x.value, y.value, w.value + 2 * border.value, h.value + 2 * border.value

    def size(self):
        return self._geometry(self._root)[2:]

    def grab_png(self, rect=None):
        """PNG bytes of the rectangle (x, y, width, height), or the screen."""
        x, y, w, h = rect or (0, 0, *self.size())
        image = self._x.XGetImage(self._display, self._root, x, y, w, h, _ALL_PLANES, _ZPIXMAP)
        if not image:
            raise RuntimeError(f"cannot read the screen at {rect}")
        img = image.contents
        if img.bits_per_pixel != 32 or (img.red_mask, img.green_mask, img.blue_mask) != (
                0xFF0000, 0xFF00, 0xFF) or img.byte_order != 0:
            raise RuntimeError("only 24-bit true colour screens are supported")
        raw = ctypes.string_at(img.data, img.bytes_per_line * h)
        self._x.XFree(img.data)
        self._x.XFree(image)
        return _png(raw, w, h, img.bytes_per_line)


def _png(bgrx, width, height, stride):
    rows = bytearray()
    for row in range(height):
        line = bgrx[row * stride: row * stride + 4 * width]
        rgb = bytearray(3 * width)
        rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
        rows += b"\0" + rgb

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(
            ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out")
    which = parser.add_mutually_exclusive_group()
    which.add_argument("--window", type=lambda text: int(text, 0))
    which.add_argument("--rect", type=int, nargs=4, metavar=("X", "Y", "W", "H"))
    args = parser.parse_args()
    screen = Screen()
    rect = screen.frame_rect(args.window) if args.window is not None else args.rect
    with open(args.out, "wb") as out:
        out.write(screen.grab_png(rect))
    screen.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
