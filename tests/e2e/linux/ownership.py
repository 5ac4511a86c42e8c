"""What the window manager and a taskbar read of the program's windows, from
their X properties (xprop): which window each belongs to (WM_TRANSIENT_FOR)
and which of them a taskbar lists."""
import subprocess

from desktop import TIMEOUT, Failure, trace, wait_until


def _xprop(*args):
    return subprocess.run(["xprop", *args], capture_output=True, text=True,
                          timeout=TIMEOUT, stdin=subprocess.DEVNULL).stdout


def _values(out):
    """The values of an `xprop -notype` line ("NAME: a, b" or "NAME = a, b"),
    or [] when the property is not set."""
    for sep in (" = ", ": "):
        if sep in out and "not found" not in out and "no such atom" not in out:
            return [v.strip() for v in out.split(sep, 1)[1].replace("window id #", "").split(",")
                    if v.strip()]
    return []


def transient_for(xid):
    """The window that xid is transient for, or None."""
    values = _values(_xprop("-id", str(xid), "-notype", "WM_TRANSIENT_FOR"))
    return int(values[0], 0) if values else None


def _pid(xid):
    values = _values(_xprop("-id", str(xid), "-notype", "_NET_WM_PID"))
    return int(values[0]) if values else None


def _skips_taskbar(xid):
    return "_NET_WM_STATE_SKIP_TASKBAR" in _values(
        _xprop("-id", str(xid), "-notype", "_NET_WM_STATE"))


def x_window(pid, title):
    """The program's shown X window of that title."""
    def found():
        out = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid),
                              "--name", f"^{title}$"], capture_output=True, text=True,
                             timeout=TIMEOUT, stdin=subprocess.DEVNULL).stdout.split()
        return int(out[0]) if len(out) == 1 else None
    return wait_until(f'one X window titled "{title}"', found)


def taskbar_entries(pid):
    """The program's windows that a taskbar lists: those the window manager
    manages (_NET_CLIENT_LIST) that belong to no other window and do not ask
    to be left out."""
    clients = [int(v, 0) for v in _values(_xprop("-root", "-notype", "_NET_CLIENT_LIST"))]
    return [xid for xid in clients
            if _pid(xid) == pid and transient_for(xid) is None and not _skips_taskbar(xid)]


def expect_owned(pid, title, owner_title):
    """The window titled `title` is transient for the one titled
    `owner_title`."""
    window, owner = x_window(pid, title), x_window(pid, owner_title)
    actual = transient_for(window)
    if actual != owner:
        shown = f"{actual:#x}" if actual is not None else "none"
        raise Failure(f'"{title}" ({window:#x}): WM_TRANSIENT_FOR is {shown}, '
                      f'not "{owner_title}" ({owner:#x})')
    trace(f'"{title}" ({window:#x}) is transient for "{owner_title}" ({owner:#x})')


def expect_one_taskbar_entry(pid, title):
    """The program has one taskbar entry, the window titled `title`."""
    entries = taskbar_entries(pid)
    expected = [x_window(pid, title)]
    if entries != expected:
        raise Failure(f"taskbar entries: expected {[hex(x) for x in expected]} "
                      f'("{title}" alone), got {[hex(x) for x in entries]}')
    trace(f'one taskbar entry: "{title}"')
