"""End-to-end runs of kelvo_utilities.exe under Wine on a virtual X server
with a window manager, inside scripts/wine-session.sh (its private prefix,
persistent wineserver, Xvfb and openbox): driven through the X server
(xdotool) only and read back from outside by reader.exe: every tool opened
from the launcher by mouse and by keyboard, used, closed, message boxes read
and dismissed, the program ended with status 0.

  run_e2e_win32.py point --program EXE --reader EXE [--artifacts DIR]
  run_e2e_win32.py comma --program EXE --reader EXE [--artifacts DIR]

"point" runs in the C locale (en-US to Wine), "comma" under de_DE.UTF-8,
from which Wine takes a decimal comma. Exit status 0 passed, 1 failed,
77 skipped (Wine cannot be given a decimal-comma locale here)."""
import argparse
import os
import signal
import subprocess
import sys

import scenarios
import winreader
from windesktop import Desktop, Failure, trace
from locale_setup import german_locale_env  # noqa: E402  (tests/e2e/shared, on the path by windesktop)

SKIPPED = 77
LOCALES = {"point": (".", {"LC_ALL": "C.UTF-8", "LANG": "C.UTF-8"}),
           "comma": (",", {"LC_ALL": "de_DE.UTF-8", "LANG": "de_DE.UTF-8"})}


class WineSession:
    """The session that scripts/wine-session.sh set up, with the locale of
    this run given to every Windows program started in it."""

    def __init__(self, locale_env):
        self.env = dict(os.environ)
        for name in ("LANGUAGE", "LC_NUMERIC", "LC_MESSAGES"):
            self.env.pop(name, None)
        self.env.update(locale_env)

    def wine(self, program, *args, **popen):
        return subprocess.Popen(["wine", program, *args], env=self.env, **popen)


def _overall_limit(seconds):
    """Fails the run from inside, so that its session is still torn down,
    before the test runner would kill it from outside."""
    def expired(*_):
        raise Failure(f"the run took longer than {seconds}s")
    signal.signal(signal.SIGALRM, expired)
    signal.signal(signal.SIGTERM, expired)
    signal.alarm(seconds)


def _decimal_separator(session, reader_exe):
    out = subprocess.run(["wine", reader_exe, "--decimal"], env=session.env, capture_output=True,
                         text=True, timeout=60).stdout
    return out.strip()


def _locale_ready(args, session):
    """Whether Wine gives the run's decimal separator. Wine 8 takes the
    locale from the variables' names; should it need the system's locale
    data, the German locale is made (tests/e2e/shared/locale_setup.py) and tried."""
    wanted = LOCALES[args.run][0]
    separator = _decimal_separator(session, args.reader)
    if separator != wanted and args.run == "comma":
        extra = german_locale_env(os.path.join(args.artifacts, "locale"))
        if extra:
            session.env.update(extra)
            separator = _decimal_separator(session, args.reader)
    if separator != wanted:
        print(f"SKIPPED: Wine gives the decimal separator {separator!r} under "
              f"{LOCALES[args.run][1]['LANG']}, not {LOCALES[args.run][0]!r}")
        return False
    trace(f"Wine's decimal separator: {separator!r}")
    return True


def run(args, session):
    if not _locale_ready(args, session):
        return SKIPPED
    log = open(os.path.join(args.artifacts, f"e2e-win32-{args.run}.log"), "w")
    program = session.wine(args.program, stdin=subprocess.DEVNULL, stdout=log,
                           stderr=subprocess.STDOUT)
    reader = winreader.Reader(session, args.reader)
    desktop = Desktop(session, reader, scenarios.LAUNCHER)
    try:
        scenarios.RUNS[args.run](desktop)
        try:
            status = program.wait(timeout=30)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end") from None
        desktop.wait("the program's windows to go", lambda s: not s.running())
        if status != 0:
            raise Failure(f"the program's exit status: expected 0, got {status}")
    except Exception as exc:
        desktop.report_failure(exc, os.path.join(args.artifacts, f"e2e-win32-{args.run}-failure.png"))
        print(f"Program output: {log.name}", file=sys.stderr)
        return 1
    finally:
        reader.close()
        log.close()
    print(f"e2e win32 {args.run}: passed")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("run", choices=sorted(LOCALES))
    parser.add_argument("--program", required=True)
    parser.add_argument("--reader", required=True)
    parser.add_argument("--artifacts", default=".")
    parser.add_argument("--limit", type=int, default=300, help="seconds for the whole run")
    args = parser.parse_args()
    os.makedirs(args.artifacts, exist_ok=True)
    if not os.environ.get("KELVO_WINE_SESSION"):
        print("run_e2e_win32.py: no Wine session; run it through scripts/wine-session.sh",
              file=sys.stderr)
        return 2
    _overall_limit(args.limit)
    trace(f"Wine session on display {os.environ['DISPLAY']}")
    return run(args, WineSession(LOCALES[args.run][1]))


if __name__ == "__main__":
    sys.exit(main())
