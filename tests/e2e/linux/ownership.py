"""What the window manager and a taskbar read of the program's windows, from
their X properties (xprop): which window each belongs to (WM_TRANSIENT_FOR)
and which of them a taskbar lists."""
import subprocess

from desktop import TIMEOUT, trace, wait_for_value, wait_until


def _xprop(*args):
    return subprocess.run(["xprop", *args], capture_output=True, text=True,
                          timeout=TIMEOUT, stdin=subprocess.DEVNULL).stdout


def _properties(*where, names):
    """The values of the named properties of a window (`-id X`) or of the
    root (`-root`), as {name: [value, ...]}; a property not set is left out."""
    found = {}
    for line in _xprop(*where, "-notype", *names).splitlines():
        for sep in (" = ", ": "):
            name, _, rest = line.partition(sep)
            if rest and name in names and "not found" not in rest:
                found[name] = [v.strip() for v in rest.replace("window id #", "").split(",")
                               if v.strip()]
                break
    return found


def transient_for(xid):
    """The window that xid is transient for, or None."""
    values = _properties("-id", str(xid), names=("WM_TRANSIENT_FOR",)).get("WM_TRANSIENT_FOR")
    return int(values[0], 0) if values else None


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
    clients = _properties("-root", names=("_NET_CLIENT_LIST",)).get("_NET_CLIENT_LIST", [])
    entries = []
    for xid in (int(c, 0) for c in clients):
        found = _properties("-id", str(xid),
                            names=("_NET_WM_PID", "WM_TRANSIENT_FOR", "_NET_WM_STATE"))
        if (found.get("_NET_WM_PID") == [str(pid)] and "WM_TRANSIENT_FOR" not in found
                and "_NET_WM_STATE_SKIP_TASKBAR" not in found.get("_NET_WM_STATE", [])):
            entries.append(xid)
    return entries


def _hex(xid):
    return f"{xid:#x}" if xid is not None else "none"


def expect_owned(pid, title, owner_title):
    """The window titled `title` is transient for the one titled
    `owner_title` (waited for: the property may follow the window's map)."""
    window, owner = x_window(pid, title), x_window(pid, owner_title)
    wait_for_value(f'"{title}" ({window:#x}) transient for "{owner_title}": its WM_TRANSIENT_FOR',
                   lambda: _hex(transient_for(window)), _hex(owner))
    trace(f'"{title}" ({window:#x}) is transient for "{owner_title}" ({owner:#x})')


def expect_one_taskbar_entry(pid, title):
    """The program has one taskbar entry, the window titled `title` (waited
    for: the window manager lists a window a moment after it is mapped)."""
    expected = [_hex(x_window(pid, title))]
    wait_for_value(f'"{title}" alone in the taskbar: the entries',
                   lambda: [_hex(x) for x in taskbar_entries(pid)], expected)
    trace(f'one taskbar entry: "{title}"')
