"""What a blind user hears in the browser: the browser build served from
its folder and opened in Chromium with its accessibility tree on, driven
with the keyboard alone while Orca runs (orca_speaking.py), inside
scripts/e2e-session.sh; each result checked on Orca's utterances.

  run_orca_web.py --site build/web [--artifacts DIR]

Exit status 0 passed, 1 failed, 77 skipped (Orca or Chromium missing)."""
import argparse
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

import desktop
from orca_speaking import ORCA, Orca
from polling import Failure
from program_texts import (CALCULATE, CAPTION, CARD, CLOSE, CONVERSION, EXAMPLES, IN_TO_MM, LOAN,
                           PERIODS, RATE, TERM, TOOL_BUTTONS, VALID, VALIDATE)
from run_orca import Checks, says, write_transcript

SKIPPED = 77
PAGE_TITLE = CAPTION  # the page is titled with the program's name
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


# Tab presses enough to go round the biggest window (the loan's).
MOST_TABS = 20


def tab_to(orca, name, key="Tab"):
    """Tabs (or Shift+Tabs), a key at a time once Orca has said what the
    last one reached, until Orca names name."""
    step = f"{key} to {name}"
    orca.step(step)
    for _ in range(MOST_TABS):
        desktop.Program.keys(key)
        orca.wait_quiet()
        if says(name)(orca.heard_in(step)):
            return
    raise Failure(f"{MOST_TABS} {key} presses did not reach {name!r}; heard {orca.heard_in(step)!r}")


def open_tool(orca, checks, title):
    """Tabs to the launcher's button for title and presses it."""
    tab_to(orca, TOOL_BUTTONS[title])
    orca.step(f"opening {title}")
    desktop.Program.keys("space")
    checks.heard(f'"{title}" as a dialog', says(title, "dialog"))
    orca.wait_quiet()


def press(orca, checks, key, what, probe):
    """One key, in a step named for what Orca should then say; waits until
    Orca has said it and has gone quiet."""
    orca.step(what)
    desktop.Program.keys(key)
    checks.heard(what, probe)
    orca.wait_quiet()


def close_tool(orca, key):
    """The window's last tab stop is its title bar's close button: Tab
    round reaches it, and Shift+Tab from the first control."""
    tab_to(orca, CLOSE, key)
    orca.step("closing")
    desktop.Program.keys("space")
    orca.wait_quiet()


def conversion(orca, checks):
    """The launcher's first button opens the conversion; its field takes
    the focus; Tab reaches "in to mm"."""
    inches = EXAMPLES["inches"]
    orca.step(f"opening {CONVERSION}")
    desktop.Program.keys("space")
    checks.heard(f'"{CONVERSION}" as a dialog', says(CONVERSION, "dialog"))
    orca.wait_quiet()
    desktop.Program.type(inches["in"])
    press(orca, checks, "Tab", f'the button "{IN_TO_MM}"', says(IN_TO_MM))
    press(orca, checks, "space", f'the result "{inches["mm"]}"', says(inches["mm"]))
    close_tool(orca, "shift+Tab")


def loan(orca, checks):
    """Principal takes the focus; the units follow the rate and the term;
    Tab reaches the checked period, "yearly", and Down goes to "monthly"."""
    example = EXAMPLES["loan"]
    open_tool(orca, checks, LOAN)
    desktop.Program.type(example["principal"])
    press(orca, checks, "Tab", "the rate field with its unit", says(RATE, "%"))
    desktop.Program.type(example["rate"])
    press(orca, checks, "Tab", "the term field with its unit", says(TERM, "years"))
    desktop.Program.type(example["term"])
    press(orca, checks, "Tab", "the first period with its group and place",
          says("Instalment Period", PERIODS[1], "1 of 10"))
    # Orca leaves focus mode on a radio button in a page; the arrows go to
    # the group once the user turns it back on (Orca+A).
    press(orca, checks, "Insert+a", "focus mode for the arrows", says("Focus mode"))
    orca.step("down to monthly")
    for _ in range(list(PERIODS).index(12)):
        desktop.Program.keys("Down")
        orca.wait_quiet()
    checks.heard(f'"{PERIODS[12]}"', says(PERIODS[12]))
    tab_to(orca, CALCULATE)
    press(orca, checks, "space", f'the instalment "{example["monthly"]}"', says(example["monthly"]))
    close_tool(orca, "Tab")


def card(orca, checks):
    """The card field takes the focus; a typed digit is echoed."""
    number = EXAMPLES["card"]["valid"]
    open_tool(orca, checks, CARD)
    orca.step("a typed card digit")
    desktop.Program.type(number[0])
    checks.heard(f'the typed digit "{number[0]}"', lambda heard: number[0] in heard)
    orca.wait_quiet()
    desktop.Program.type(number[1:])
    orca.wait_quiet()
    tab_to(orca, VALIDATE)
    press(orca, checks, "space", "the verdict", says(VALID))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--artifacts", default=".")
    args = parser.parse_args()
    chromium = shutil.which("chromium")
    if not os.path.exists(ORCA) or chromium is None:
        print("SKIPPED: Orca or Chromium is not installed")
        return SKIPPED
    work = os.path.join(args.artifacts, "orca-web")
    os.makedirs(work, exist_ok=True)
    port = free_port()
    server = subprocess.Popen(["node", os.path.join(ROOT, "scripts", "serve-web.mjs"), args.site, str(port)],
                              stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              start_new_session=True)
    orca = Orca(work, desktop.TIMEOUT)
    checks = Checks(orca)
    browser = None
    profile = tempfile.mkdtemp(prefix="kelvo-chromium-")
    try:
        orca.wait_ready()
        orca.step("the launcher")
        browser = subprocess.Popen(
            [chromium, "--force-renderer-accessibility", "--no-first-run", "--no-sandbox",
             "--disable-gpu", f"--user-data-dir={profile}", "--window-size=1000,740",
             f"http://127.0.0.1:{port}/"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)
        # The page's title, then the launcher's buttons, read by Orca's
        # browse mode.
        checks.heard("the page and the launcher's buttons", says(PAGE_TITLE, TOOL_BUTTONS[CONVERSION]))
        orca.wait_quiet()
        conversion(orca, checks)
        loan(orca, checks)
        card(orca, checks)
    except Failure as exc:
        checks.failed.append(f"stopped: {exc}")
        print(f"FAILED: {exc}", file=sys.stderr)
    finally:
        for process in (browser, server):
            if process is not None and process.poll() is None:
                os.killpg(process.pid, 15)
                process.wait(timeout=10)
        orca.stop()
        shutil.rmtree(profile, ignore_errors=True)
        transcript = os.path.join(args.artifacts, "orca-web-transcript.txt")
        write_transcript(orca, transcript)
        print(f"Orca's transcript: {transcript}")
    if checks.failed:
        print(f"orca web: {len(checks.failed)} check(s) failed", file=sys.stderr)
        return 1
    print("orca web: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
