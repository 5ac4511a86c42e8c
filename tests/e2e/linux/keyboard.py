"""The program by keyboard alone and as the desktop sees it: a tool closed
by Alt+F4 with the launcher back on the button that opened it, Escape
closing nothing; the windows' icon
(_NET_WM_ICON) and class (WM_CLASS) against the installed icon and the
desktop entry; minimising and restoring a tool and its owner together."""
import struct
import subprocess
import zlib

import pyatspi

import desktop
import ownership
from desktop import TIMEOUT, Failure, trace, wait_until
from program_texts import LAUNCHER, TOOL_BUTTONS


def closed_by_keys(app, launcher, window, title):
    """Escape in the tool, which must leave it open (the Tab after it shows
    that the keys before it were handled), then Alt+F4, which closes it; the
    launcher then has the keyboard back on the button that opened it."""
    app.wait_input_focus(window)
    focused_before = _focused(window)
    app.keys("Escape", "Tab")
    wait_until(f'Tab to move the focus in "{title}"', lambda: _focused(window) != focused_before)
    if not desktop.showing(window):
        raise Failure(f'Escape closed "{title}"')
    app.keys("alt+F4")
    app.wait_closed(title)
    app.wait_input_focus(launcher)
    app.wait_focused(app.control(launcher, TOOL_BUTTONS[title]))
    trace(f'"{title}" closed by Alt+F4, the launcher back on its button')


def _focused(window):
    return [c.name for c in desktop.descendants(window)
            if desktop.has_state(c, pyatspi.STATE_FOCUSED)]


def _xprop_value(xid, name, form=None):
    args = ["xprop", "-id", str(xid), "-notype"]
    if form:
        args += ["-f", name, form]
    return subprocess.run(args + [name], capture_output=True, text=True, timeout=TIMEOUT,
                          stdin=subprocess.DEVNULL).stdout


def wm_class(xid):
    """WM_CLASS's instance and class names."""
    out = _xprop_value(xid, "WM_CLASS")
    _, _, values = out.partition(" = ")
    return [v.strip().strip('"') for v in values.split('",')] if values else []


def net_wm_icons(xid):
    """_NET_WM_ICON as {(width, height): [ARGB, ...]}."""
    out = _xprop_value(xid, "_NET_WM_ICON", "32c")
    _, _, values = out.partition(" = ")
    numbers = [int(v) & 0xFFFFFFFF for v in values.replace("\n", " ").split(",") if v.strip()]
    icons = {}
    while len(numbers) >= 2:
        width, height = numbers[0], numbers[1]
        icons[(width, height)] = numbers[2:2 + width * height]
        numbers = numbers[2 + width * height:]
    return icons


def read_png(path):
    """An 8-bit RGBA, non-interlaced PNG (as rsvg-convert writes them) as
    (width, height, [ARGB, ...])."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if (depth, colour, interlace) != (8, 6, 0):
                raise Failure(f"{path}: not an 8-bit RGBA PNG")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride = zlib.decompress(idat), width * 4
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up, corner = previous[i], previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(line)
        previous = line
    pixels = [(r[i + 3] << 24) | (r[i] << 16) | (r[i + 1] << 8) | r[i + 2]
              for r in rows for i in range(0, stride, 4)]
    return width, height, pixels


def _same_pixel(one, other):
    """Equal, but for the rounding of a premultiplied copy: the alpha
    exactly, the colours within 3 where they can be seen at all."""
    alpha = one >> 24
    if alpha != other >> 24:
        return False
    return alpha == 0 or all(abs(((one >> s) & 0xFF) - ((other >> s) & 0xFF)) <= 3
                             for s in (0, 8, 16))


def expect_kelvo_icon_and_class(pid, titles, icon_png, desktop_entry):
    """Each window's _NET_WM_ICON holds Kelvo's icon at the PNG's size, and
    its WM_CLASS's class is the desktop entry's StartupWMClass."""
    width, height, expected = read_png(icon_png)
    with open(desktop_entry, encoding="utf-8") as f:
        startup = [line.split("=", 1)[1].strip() for line in f if line.startswith("StartupWMClass=")]
    if not startup:
        raise Failure(f"{desktop_entry} has no StartupWMClass")
    for title in titles:
        xid = ownership.x_window(pid, title)
        icons = wait_until(f'an icon on "{title}"', lambda: net_wm_icons(xid) or None)
        shown = icons.get((width, height))
        if shown is None:
            raise Failure(f'"{title}": no {width}x{height} icon in _NET_WM_ICON, only {sorted(icons)}')
        differing = sum(1 for a, b in zip(shown, expected) if not _same_pixel(a, b))
        if differing:
            raise Failure(f'"{title}": {differing} of the {width}x{height} icon\'s pixels are '
                          f"not {icon_png}'s")
        classes = wm_class(xid)
        if len(classes) != 2 or classes[1] != startup[0]:
            raise Failure(f'"{title}": WM_CLASS is {classes}, StartupWMClass is {startup[0]!r}')
        trace(f'"{title}": Kelvo\'s icon, WM_CLASS {classes}')


def wm_state(xid):
    """ICCCM's WM_STATE: "Normal" or "Iconic" (None when not managed)."""
    out = _xprop_value(xid, "WM_STATE")
    for state in ("Normal", "Iconic", "Withdrawn"):
        if f"window state: {state}" in out:
            return state
    return None


def minimised_and_restored_together(app, launcher, title):
    """The tool of that title minimised from its frame takes the launcher
    with it; restoring either brings both back."""
    pid = app.process.pid
    for restored in (title, LAUNCHER):
        app.wait_input_focus(launcher)
        app.keys("Return")  # the button that has the focus opens the tool
        window = app.window(title)
        app.wait_input_focus(window)
        tool, owner = ownership.x_window(pid, title), ownership.x_window(pid, LAUNCHER)
        desktop.xdotool("windowminimize", str(tool))
        for xid, name in ((tool, title), (owner, LAUNCHER)):
            wait_until(f'"{name}" to be minimised', lambda xid=xid: wm_state(xid) == "Iconic")
        desktop.xdotool("windowactivate", str(tool if restored == title else owner))
        for xid, name in ((tool, title), (owner, LAUNCHER)):
            wait_until(f'"{name}" to be restored with "{restored}"',
                       lambda xid=xid: wm_state(xid) == "Normal")
        app.wait_input_focus(window)
        app.keys("alt+F4")
        app.wait_closed(title)
        trace(f'"{title}" and the launcher minimised together, restored from "{restored}"')
