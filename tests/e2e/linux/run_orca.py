"""What a blind user hears: kelvo_utilities driven with the keyboard alone
while the screen reader Orca runs, inside scripts/e2e-session.sh, with each
check made on Orca's utterances (orca_speaking.py), not on the events the
program sends. Every check is made and reported, then the run fails if any
did; the transcript of everything Orca said, step by step, is written to
the artifacts folder.

  run_orca.py --program PATH [--artifacts DIR]

Exit status 0 passed, 1 failed, 77 skipped (Orca is not installed)."""
import argparse
import os
import sys

import pyatspi

import desktop
from orca_speaking import ORCA, Orca
from polling import Failure, trace
from program_texts import (CALCULATE, CARD, CARD_FIELD, CONVERSION, CONVERSION_FIELD, EXAMPLES,
                           IN_TO_MM, LAUNCHER, LOAN, PERIODS, PRINCIPAL, RATE, TERM, TOOL_BUTTONS,
                           VALID, VALIDATE)

SKIPPED = 77

# Orca's "speak title" command in its desktop keyboard layout: the Orca key
# (Insert) with the keypad's Enter.
SPEAK_TITLE = "Insert+KP_Enter"


class Checks:
    """Checks made one after another; a failed one is reported and the run
    goes on, so that one run shows everything that is not heard."""

    def __init__(self, orca):
        self.orca = orca
        self.failed = []

    def heard(self, what, probe):
        try:
            said = self.orca.wait_heard(what, probe)
            trace(f"heard {what}: {said!r}")
        except Failure as failure:
            print(f"FAILED: {failure}", file=sys.stderr)
            self.failed.append(str(failure))


def says(*words):
    """A probe: what was said in the step, utterance after utterance, holds
    every one of words."""
    return lambda heard: all(word in " ".join(heard) for word in words)


def focused(window):
    return next((c for c in desktop.descendants(window)
                 if desktop.has_state(c, pyatspi.STATE_FOCUSED)), None)


def tab_to(app, window, target):
    """Tabs through the window, a key at a time, until target has the focus."""
    for _ in range(sum(1 for _ in desktop.descendants(window)) + 1):
        if desktop.has_state(target, pyatspi.STATE_FOCUSED):
            return
        before = focused(window)
        app.keys("Tab")
        desktop.wait_until("Tab to move the focus", lambda: focused(window) != before)
    app.wait_focused(target)


def open_tool(app, orca, checks, launcher, title):
    orca.step(f"opening {title}")
    button = app.control(launcher, TOOL_BUTTONS[title])
    tab_to(app, launcher, button)
    app.keys("space")
    window = app.window(title)
    app.wait_active(window)
    checks.heard(f'"{title}" as a dialog when it opens', says(title, "dialog"))
    speak_title(app, orca, checks, title)
    return window


def speak_title(app, orca, checks, title):
    """Orca's "speak title", once Orca has said what the window's opening
    made it say (a key pressed while it still speaks can be lost)."""
    orca.step(f"the title of {title}")
    quiet = orca.wait_quiet()
    app.keys(SPEAK_TITLE)
    checks.heard(f'the title "{title}" on "speak title" ({quiet})', says(title))


def close(app, title):
    app.keys("Escape")
    app.wait_closed(title)


def conversion(app, orca, checks, launcher):
    inches = EXAMPLES["inches"]
    window = open_tool(app, orca, checks, launcher, CONVERSION)
    field = app.field(window, CONVERSION_FIELD)
    tab_to(app, window, field)
    app.type(inches["in"])
    app.wait_text(field, inches["in"])
    button = app.control(window, IN_TO_MM)
    tab_to(app, window, button)
    orca.step("the conversion's result")
    app.keys("space")
    app.wait_text(field, inches["mm"])
    checks.heard(f'the result "{inches["mm"]}"', says(inches["mm"]))
    app.close_by_keyboard(window)
    app.wait_closed(CONVERSION)


def loan(app, orca, checks, launcher):
    example = EXAMPLES["loan"]
    window = open_tool(app, orca, checks, launcher, LOAN)
    principal = app.field(window, PRINCIPAL)
    app.wait_focused(principal)
    app.type(example["principal"])
    orca.step("the rate field")
    app.keys("Tab")
    checks.heard("the rate field with its unit", says(RATE, "%"))
    app.type(example["rate"])
    orca.step("the term field")
    app.keys("Tab")
    checks.heard("the term field with its unit", says(TERM, "years"))
    app.type(example["term"])
    orca.step("the first period button")
    first = app.control(window, PERIODS[1])
    tab_to(app, window, first)
    checks.heard("the first period with its group and place",
                 says("Instalment Period", PERIODS[1], "1 of 10"))
    app.keys("Down")
    monthly = app.control(window, PERIODS[12])
    for _ in range(4):
        app.keys("Down")
    desktop.wait_until("monthly checked", lambda: desktop.has_state(monthly, pyatspi.STATE_CHECKED))
    button = app.control(window, CALCULATE)
    tab_to(app, window, button)
    orca.step("the instalment")
    app.keys("space")
    checks.heard(f'the instalment "{example["monthly"]}"', says(example["monthly"]))
    app.close_by_keyboard(window)
    app.wait_closed(LOAN)


def card(app, orca, checks, launcher):
    number = EXAMPLES["card"]["valid"]
    window = open_tool(app, orca, checks, launcher, CARD)
    field = app.field(window, CARD_FIELD)
    tab_to(app, window, field)
    orca.step("a typed card digit")
    app.type(number[0])
    checks.heard(f'the typed digit "{number[0]}"', lambda heard: number[0] in heard)
    app.type(number[1:])
    orca.step("a word move in the full card field")
    app.keys("ctrl+Left")
    app.keys("ctrl+Right")
    checks.heard("the field still answering after a word move", lambda heard: len(heard) > 0)
    button = app.control(window, VALIDATE)
    tab_to(app, window, button)
    orca.step("the verdict")
    app.keys("space")
    checks.heard("the verdict", says(VALID))
    app.close_by_keyboard(window)
    app.wait_closed(CARD)


def run(app, orca, checks):
    launcher = app.window(LAUNCHER)
    app.wait_active(launcher)
    checks.heard(f'the launcher "{LAUNCHER}" as a frame', says(LAUNCHER, "frame"))
    speak_title(app, orca, checks, LAUNCHER)
    conversion(app, orca, checks, launcher)
    loan(app, orca, checks, launcher)
    card(app, orca, checks, launcher)


def write_transcript(orca, path):
    orca.poll()
    with open(path, "w", encoding="utf-8") as out:
        step = None
        for name, said in orca.transcript:
            if name != step:
                out.write(f"\n## {name}\n")
                step = name
            out.write(f"{said}\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--artifacts", default=".")
    args = parser.parse_args()
    if not os.path.exists(ORCA):
        print(f"SKIPPED: {ORCA} is not installed")
        return SKIPPED
    os.makedirs(args.artifacts, exist_ok=True)
    work = os.path.join(args.artifacts, "orca")
    os.makedirs(work, exist_ok=True)
    env = dict(os.environ, LC_ALL="C.UTF-8", LANG="C.UTF-8")

    orca = Orca(work, desktop.TIMEOUT)
    app = None
    checks = Checks(orca)
    try:
        orca.wait_ready()
        orca.step("the launcher")
        app = desktop.Program([args.program], env, os.path.join(args.artifacts, "orca-program.log"))
        run(app, orca, checks)
    except Exception as exc:  # the run cannot go on: report where it stopped
        checks.failed.append(f"stopped: {exc}")
        print(f"FAILED: {exc}", file=sys.stderr)
        if app is not None:
            app.report_failure(exc, os.path.join(args.artifacts, "orca-failure.png"))
    finally:
        if app is not None:
            app.stop()
        orca.stop()
        transcript = os.path.join(args.artifacts, "orca-transcript.txt")
        write_transcript(orca, transcript)
        print(f"Orca's transcript: {transcript}")
    if checks.failed:
        print(f"orca: {len(checks.failed)} check(s) failed", file=sys.stderr)
        return 1
    print("orca: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
