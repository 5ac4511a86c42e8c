"""The program with Qt's GTK platform theme loaded, inside
scripts/e2e-session.sh: the theme starts GTK in the process, and the program
must still be one accessible application, Qt's, the one with the windows,
with no second, empty one beside it for a screen reader to list.

  run_gtk_theme.py --program PATH --theme-plugin PATH [--artifacts DIR]

Exit status 0 passed, 1 failed, 77 skipped (the GTK platform theme is not
installed)."""
import argparse
import os
import sys

import desktop
from polling import expect, trace
from program_texts import CAPTION, CONVERSION, LAUNCHER, TOOL_BUTTONS

SKIPPED = 77
PLUGIN = "libqgtk3.so"  # the theme's plug-in, as the process maps it


def theme_loaded(pid):
    """Whether the process has the GTK platform theme mapped: without it the
    run would check nothing."""
    with open(f"/proc/{pid}/maps", encoding="utf-8") as maps:
        return PLUGIN in maps.read()


def check_one_application(app):
    """GTK starts with QApplication, before any window shows; through the
    launcher and a tool opened from it (every step reads the tree through
    the one application the process may have), the process has one
    accessible application, named as the program, holding both windows."""
    launcher = app.window(LAUNCHER)
    desktop.wait_until(f"the process to have {PLUGIN} loaded",
                       lambda: theme_loaded(app.process.pid))
    trace("the GTK platform theme is loaded")
    app.click(app.control(launcher, TOOL_BUTTONS[CONVERSION]))
    app.window(CONVERSION)
    expect("the accessible applications of the program's process, with their shown windows",
           [(a.name, sorted(w.name for w in a if w is not None and desktop.showing(w)))
            for a in app.applications()],
           [(CAPTION, sorted([LAUNCHER, CONVERSION]))])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--artifacts", default=".")
    parser.add_argument("--theme-plugin", required=True,
                        help=f"where the program's Qt has the GTK theme's plug-in ({PLUGIN})")
    args = parser.parse_args()
    os.makedirs(args.artifacts, exist_ok=True)
    if not os.path.exists(args.theme_plugin):
        print(f"SKIPPED: Qt's GTK platform theme (qt6-gtk-platformtheme) is not installed: "
              f"no {args.theme_plugin}")
        return SKIPPED

    env = dict(os.environ, LC_ALL="C.UTF-8", LANG="C.UTF-8", QT_QPA_PLATFORMTHEME="gtk3",
               XDG_CURRENT_DESKTOP="GNOME")
    env.pop("NO_AT_BRIDGE", None)  # GTK's bridge must be free to start: the program stops it
    log = os.path.join(args.artifacts, "e2e-gtk-theme.log")
    app = desktop.Program([args.program], env, log)
    try:
        check_one_application(app)
    except Exception as exc:
        app.report_failure(exc, os.path.join(args.artifacts, "e2e-gtk-theme-failure.png"))
        print(f"Program output: {log}", file=sys.stderr)
        return 1
    finally:
        app.stop()
    print("e2e gtk theme: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
