"""Takes the README's pictures: the launcher and each tool window, framed by
the window manager and showing a worked example. Runs inside
scripts/e2e-session.sh --wm; scripts/screenshots.sh is the way in.

  screenshots.py --program PATH --out DIR [--prefix PREFIX]"""
import argparse
import os
import sys

import desktop
import run_e2e as e2e


def take(app, window, path):
    desktop.xdotool("mousemove", "--sync", "0", "0")  # no hover highlight in the picture
    rect = app.frame_rect(window)
    desktop.wait_until(f'"{window.name}" to settle', lambda: app.frame_rect(window) == rect)
    desktop.save_screen(path, rect)
    desktop.trace(f"{path}: {rect[2]}x{rect[3]}")


def pictures(app, out, prefix):
    launcher = app.window(e2e.LAUNCHER)
    take(app, launcher, os.path.join(out, f"{prefix}launcher.png"))

    inches = e2e.EXAMPLES["inches"]
    window = e2e.open_by_mouse(app, launcher, e2e.CONVERSION)
    e2e.convert(app, window, inches["in"], e2e.IN_TO_MM, inches["mm"])
    take(app, window, os.path.join(out, f"{prefix}conversion.png"))
    app.close_by_keyboard(window)
    app.wait_closed(e2e.CONVERSION)

    loan = e2e.EXAMPLES["loan"]
    window = e2e.open_by_mouse(app, launcher, e2e.LOAN)
    e2e.fill_loan(app, window, loan["principal"], loan["rate"], loan["term"], e2e.PERIODS[12])
    e2e.calculate(app, window, loan["monthly"])
    take(app, window, os.path.join(out, f"{prefix}loan.png"))
    app.click(app.control(window, e2e.EXIT))
    app.wait_closed(e2e.LOAN)

    window = e2e.open_by_mouse(app, launcher, e2e.CARD)
    app.keys("Home")
    app.type(e2e.EXAMPLES["card"]["valid"])
    app.click(app.control(window, e2e.VALIDATE))
    e2e.wait_status(window, e2e.VALID)
    take(app, window, os.path.join(out, f"{prefix}card.png"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--prefix", default="", help="before each picture's file name")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    env = dict(os.environ, LC_ALL="C.UTF-8", LANG="C.UTF-8")
    app = desktop.Program([args.program], env, os.devnull)
    try:
        pictures(app, args.out, args.prefix)
    except Exception as exc:
        app.report_failure(exc, os.path.join(args.out, "failure.png"))
        return 1
    finally:
        app.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
