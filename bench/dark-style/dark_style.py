"""Whether the program follows GNOME's dark style: the launcher's face colour
with org.gnome.desktop.interface color-scheme at 'default', after it is set
to 'prefer-dark' while the program runs, at a start with 'prefer-dark' set,
and at a start with GTK 3's dark theme (GTK_THEME=Adwaita:dark). Runs inside scripts/e2e-session.sh --wm; bench/dark-style/run.sh is the
way in.

  dark_style.py --program PATH"""
import argparse
import os
import struct
import subprocess
import sys
import time
import zlib

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "tests", "e2e", "linux"))
sys.path.insert(0, os.path.join(here, "..", "..", "tests", "e2e", "shared"))
import run_e2e as e2e  # noqa: E402
import xgrab  # noqa: E402

SCHEME = ("org.gnome.desktop.interface", "color-scheme")


def set_scheme(value):
    subprocess.run(["gsettings", "set", *SCHEME, value], check=True)


def portal_scheme():
    """What the desktop portal answers for the colour scheme (1: dark)."""
    run = subprocess.run(
        ["gdbus", "call", "--session", "--dest", "org.freedesktop.portal.Desktop",
         "--object-path", "/org/freedesktop/portal/desktop",
         "--method", "org.freedesktop.portal.Settings.Read",
         "org.freedesktop.appearance", "color-scheme"],
        capture_output=True, text=True, timeout=30)
    return (run.stdout or run.stderr).strip()


def pixel(x, y):
    """The screen's colour at (x, y), as #RRGGBB."""
    png = xgrab.Screen().grab_png((x, y, 1, 1))
    start = png.index(b"IDAT") + 4
    length = struct.unpack(">I", png[start - 8:start - 4])[0]
    row = zlib.decompress(png[start:start + length])
    return "#%02X%02X%02X" % tuple(row[1:4])


def launcher_window():
    """The launcher's X window, once it is shown (found by its title, not
    through the accessibility tree: with GTK loaded by the platform theme
    the program appears there twice)."""
    run = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                          f"^{e2e.LAUNCHER}$"], capture_output=True, text=True, timeout=30)
    ids = run.stdout.split()
    if not ids:
        raise RuntimeError(f'no window "{e2e.LAUNCHER}" in 30 s')
    return ids[0]


def face(window):
    """The colour just inside the window's bottom-left corner: the face.
    (xwininfo's absolute position is the client area's; xdotool's is off by
    the frame under some window managers.)"""
    out = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True,
                         check=True).stdout
    geometry = dict(line.strip().split(": ", 1) for line in out.splitlines() if ": " in line)
    x = int(geometry["Absolute upper-left X"])
    y = int(geometry["Absolute upper-left Y"])
    h = int(geometry["Height"])
    return pixel(x + 3, y + h - 3)


def wait_face(window, different_from, seconds):
    """The face once it differs from the given colour, or as it is when the
    deadline passes."""
    deadline = time.monotonic() + seconds
    seen = face(window)
    while seen == different_from and time.monotonic() < deadline:
        time.sleep(0.2)
        seen = face(window)
    return seen


def start(program, **env):
    log = open(os.environ.get("KELVO_DARK_LOG", os.devnull), "w")
    process = subprocess.Popen([program], env={**os.environ, **env}, stdin=subprocess.DEVNULL,
                               stdout=log, stderr=subprocess.STDOUT)
    window = launcher_window()
    # The first paint may follow the window's mapping by a moment.
    time.sleep(1)
    return process, window, face(window)


def stop(process):
    process.terminate()
    process.wait(timeout=15)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    args = parser.parse_args()

    set_scheme("default")
    process, window, light = start(args.program)
    print(f"color-scheme 'default' (portal: {portal_scheme()}): face {light}")
    set_scheme("prefer-dark")
    changed = wait_face(window, light, 10)
    print(f"set to 'prefer-dark' while running (portal: {portal_scheme()}): face {changed}"
          f"{' (unchanged after 10 s)' if changed == light else ''}")
    stop(process)

    process, window, dark_start = start(args.program)
    print(f"started with 'prefer-dark': face {dark_start}")
    stop(process)
    set_scheme("default")

    # GTK 3's own dark theme, which a GTK platform theme's palette comes from
    # (GTK 3 itself does not read color-scheme).
    process, window, gtk_dark = start(args.program, GTK_THEME="Adwaita:dark")
    print(f"started with GTK_THEME=Adwaita:dark: face {gtk_dark}")
    stop(process)
    return 0


if __name__ == "__main__":
    sys.exit(main())
