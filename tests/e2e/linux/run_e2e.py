"""End-to-end runs of kelvo_utilities on a real X server, inside
scripts/e2e-session.sh: every tool opened from the launcher by mouse and by
keyboard, used, closed, and the program ended with status 0.

  run_e2e.py point --program PATH [--artifacts DIR]   the user's locale is C
  run_e2e.py comma --program PATH [--artifacts DIR]   de_DE.UTF-8: decimal comma
  run_e2e.py bare --program PATH [--artifacts DIR]    no window manager runs

Exit status 0 passed, 1 failed, 77 skipped (no de_DE locale can be made)."""
import argparse
import os
import signal
import sys

import pyatspi

import desktop
import keyboard
import ownership
# tests/e2e/shared, on the path by desktop.
from locale_setup import german_locale_env
from polling import Failure, expect
from program_texts import (CALCULATE, CAPTION, CARD, CARD_FIELD, CONVERSION, CONVERSION_FIELD,
                           EXAMPLES, EXIT, IN_TO_MM, INSTALMENT, INVALID, INVALID_RATE, LAUNCHER,
                           LOAN, MM_TO_IN, NOT_A_NUMBER, OK, PERIODS, PRINCIPAL, RATE, REFUSED,
                           TERM, TOOL_BUTTONS, VALID, VALIDATE)

SKIPPED = 77


def shown(app, title):
    """The window, once shown, with its title checked as the title bar has it
    and its whole frame centred on the desktop's work area. A tool window
    belongs to the launcher, which stays the program's one taskbar entry."""
    window = app.window(title)
    app.wait_title_bar(window, title)
    app.wait_frame_centred(window)
    if title != LAUNCHER:
        ownership.expect_owned(app.process.pid, title, LAUNCHER)
        ownership.expect_one_taskbar_entry(app.process.pid, LAUNCHER)
    return window


def open_by_mouse(app, launcher, title):
    """Clicks the launcher's button for the tool of that title."""
    app.wait_active(launcher)
    app.click(app.control(launcher, TOOL_BUTTONS[title]))
    return shown(app, title)


def open_by_keyboard(app, launcher, key, title, managed=True):
    """Tabs round the launcher until the button for the tool of that title
    has the focus, then presses `key` ("space" or "Return") on it. Not
    managed: no window manager runs, and the X input focus is what counts."""
    wait_keyboard = app.wait_active if managed else app.wait_input_focus
    wait_keyboard(launcher)
    target = app.control(launcher, TOOL_BUTTONS[title])
    for _ in range(launcher.childCount + 1):
        if desktop.has_state(target, pyatspi.STATE_FOCUSED):
            break
        before = [desktop.has_state(c, pyatspi.STATE_FOCUSED) for c in launcher]
        app.keys("Tab")
        desktop.wait_until("Tab to move the focus", lambda: before != [
            desktop.has_state(c, pyatspi.STATE_FOCUSED) for c in launcher])
    app.wait_focused(target)
    app.keys(key)
    return shown(app, title) if managed else app.window(title)


def convert(app, window, text, button, expected=None):
    """Types `text` over the field, presses the direction's button and, if
    given, waits for the field to show `expected`."""
    field = app.field(window, CONVERSION_FIELD)
    app.focus(field)
    app.keys("ctrl+a")
    app.type(text)
    app.wait_text(field, text)
    app.click(app.control(window, button))
    if expected is not None:
        app.wait_text(field, expected)


def expect_message_box(app, expected_text, dismiss, owner, managed=True):
    """Checks the box on screen: belonging to the window `owner` that raised
    it and, when a window manager runs (`managed`), centred on the desktop
    and adding no taskbar entry; then dismisses it with Enter or its OK
    button."""
    box = app.message_box()
    app.wait_box_says(box, CAPTION, expected_text)
    if managed:
        app.wait_frame_centred(box)
    ownership.expect_owned(app.process.pid, CAPTION, owner)
    if managed:
        ownership.expect_one_taskbar_entry(app.process.pid, LAUNCHER)
    if dismiss == "enter":
        app.keys("Return")
    else:
        app.click(app.control(box, OK, pyatspi.ROLE_PUSH_BUTTON))
    app.wait_no_message_box()


def refused(app, window, text, dismiss):
    """A text that is no number: the box, and the field keeps the text."""
    convert(app, window, text, IN_TO_MM)
    expect_message_box(app, NOT_A_NUMBER, dismiss, owner=CONVERSION)
    app.wait_text(app.field(window, CONVERSION_FIELD), text)


def each_tool_by_keys_alone(app, launcher, icon=None, managed=True):
    """Each tool opened from the launcher with Tab and Return and closed by
    Alt+F4, whoever manages the windows (none when not managed); with icon
    (the installed PNG and desktop entry), each window shows Kelvo's icon
    and the entry's class."""
    for title in (CONVERSION, LOAN, CARD):
        window = open_by_keyboard(app, launcher, "Return", title, managed)
        if icon is not None:
            keyboard.expect_kelvo_icon_and_class(app.process.pid, (LAUNCHER, title), *icon)
        keyboard.closed_by_keys(app, launcher, window, title)


def fill_loan(app, window, principal, rate, term, period):
    """Types the three fields with Tab between them, then picks the period."""
    first = app.field(window, PRINCIPAL)
    app.wait_focused(first)
    app.type(principal)
    app.keys("Tab")
    app.type(rate)
    app.keys("Tab")
    app.type(term)
    for label, value in ((PRINCIPAL, principal), (RATE, rate), (TERM, term)):
        app.wait_text(app.field(window, label), value)
    period_button = app.control(window, period)
    app.click(period_button)
    desktop.wait_until(f'"{period}" checked',
                       lambda: desktop.has_state(period_button, pyatspi.STATE_CHECKED))


def calculate(app, window, expected):
    app.click(app.control(window, CALCULATE))
    app.wait_text(app.field(window, INSTALMENT), expected)


def status_text(window):
    """The text of the window's status bar (its panels are labels)."""
    bars = [c for c in window if c.getRole() in (pyatspi.ROLE_STATUS_BAR, pyatspi.ROLE_FILLER)]
    return " ".join(desktop.text_of(label) for bar in bars for label in desktop.descendants(bar)
                    if label.getRole() == pyatspi.ROLE_LABEL)


def wait_status(window, expected):
    desktop.wait_until(f'the status bar to read "{expected}"',
                       lambda: status_text(window) == expected)


def refused_then_valid_card(app, window, managed=True):
    """The masked field left half filled: refused with the error report's box,
    the field focused again (in the window holding the X input focus when no
    window manager runs), a valid number validated; then "Exit"."""
    field = app.field(window, CARD_FIELD)
    app.wait_focused(field)
    app.keys("Home")
    number = EXAMPLES["card"]["valid"]
    app.type(number[:4])
    app.wait_text(field, number[:4] + "_" * 12)  # the mask's blank in empty places
    app.keys("Tab")  # refused on leaving the field: the error report
    expect_message_box(app, REFUSED, dismiss="ok", owner=CARD, managed=managed)
    if not managed:
        app.wait_input_focus(window)
    app.wait_focused(field)
    app.type(number[4:])
    app.wait_text(field, number)
    app.click(app.control(window, VALIDATE))
    wait_status(window, VALID)
    app.click(app.control(window, EXIT))
    app.wait_closed(CARD)


# ---- the runs ------------------------------------------------------------
def point_locale(app):
    launcher = shown(app, LAUNCHER)
    # Away from the centre, so that a tool centred on its owner rather than
    # on the desktop shows.
    app.move(launcher, 20, 20)
    each_tool_by_keys_alone(app, launcher, icon=(app.icon_png, app.desktop_entry))
    keyboard.minimised_and_restored_together(app, launcher, CARD)  # its button has the focus

    inches = EXAMPLES["inches"]
    window = open_by_mouse(app, launcher, CONVERSION)
    app.wait_text(app.field(window, CONVERSION_FIELD), "")  # a new window's field is empty
    # What a screen reader says of the result: run_orca.py.
    convert(app, window, inches["in"], IN_TO_MM, inches["mm"])
    app.click(app.control(window, MM_TO_IN))
    app.wait_text(app.field(window, CONVERSION_FIELD), inches["in"])
    app.move(window, 20, 20)  # the box stays centred on the desktop, not on its owner
    refused(app, window, "abc", dismiss="enter")
    app.close_from_title_bar(window)
    app.wait_closed(CONVERSION)

    loan = EXAMPLES["loan"]
    window = open_by_keyboard(app, launcher, "space", LOAN)
    fill_loan(app, window, loan["principal"], loan["rate"], loan["term"], PERIODS[12])
    calculate(app, window, loan["monthly"])
    app.click(app.control(window, PERIODS[365]))
    calculate(app, window, loan["daily"])
    app.click(app.control(window, EXIT))
    app.wait_closed(LOAN)

    # A second opening starts afresh, not from the earlier input.
    window = open_by_mouse(app, launcher, LOAN)
    for label in (PRINCIPAL, RATE, TERM, INSTALMENT):
        app.wait_text(app.field(window, label), "")
    yearly = app.control(window, PERIODS[1])
    desktop.wait_until(f'"{PERIODS[1]}" checked in a new loan window',
                       lambda: desktop.has_state(yearly, pyatspi.STATE_CHECKED))
    app.close_by_keyboard(window)
    app.wait_closed(LOAN)

    window = open_by_keyboard(app, launcher, "Return", CARD)
    refused_then_valid_card(app, window)

    app.click(app.control(launcher, EXIT))


def comma_locale(app):
    launcher = shown(app, LAUNCHER)

    inches = EXAMPLES["inches_comma"]
    window = open_by_keyboard(app, launcher, "Return", CONVERSION)
    convert(app, window, inches["in"], IN_TO_MM, inches["mm"])
    refused(app, window, "1.5", dismiss="ok")  # the point is no separator here
    app.close_by_keyboard(window)
    app.wait_closed(CONVERSION)

    loan = EXAMPLES["loan_comma"]
    window = open_by_mouse(app, launcher, LOAN)
    fill_loan(app, window, loan["principal"], loan["rate"], loan["term"], PERIODS[12])
    calculate(app, window, loan["monthly"])  # the instalment keeps its point
    # The point is no separator here: the rate is refused, the computation
    # with a rate of 0 fails, and the result is cleared rather than left
    # showing a figure that does not belong to the inputs.
    rate = app.field(window, RATE)
    app.focus(rate)
    app.keys("ctrl+a")
    app.type("12.5")
    app.click(app.control(window, CALCULATE))
    expect_message_box(app, INVALID_RATE, dismiss="enter", owner=LOAN)
    app.wait_focused(rate)
    app.wait_text(app.field(window, INSTALMENT), "")
    app.close_from_title_bar(window)
    app.wait_closed(LOAN)

    window = open_by_mouse(app, launcher, CARD)
    app.click(app.control(window, VALIDATE))
    wait_status(window, INVALID)
    app.close_from_title_bar(window)
    app.wait_closed(CARD)

    # Closing the launcher from its frame ends the program as "Exit" does.
    app.close_by_keyboard(launcher)


def bare_desktop(app):
    """No window manager: nothing but the program gives a window the keyboard
    back once a message box or a tool closes, so the faulty field, or the
    launcher's button that opened the tool, must have the focus within an
    active window, and the keys typed next must reach it."""
    launcher = app.window(LAUNCHER)
    app.wait_input_focus(launcher)
    each_tool_by_keys_alone(app, launcher, managed=False)
    app.click(app.control(launcher, TOOL_BUTTONS[LOAN]))
    window = app.window(LOAN)
    app.wait_input_focus(window)
    fill_loan(app, window, "1000", "abc", "1", PERIODS[1])
    app.click(app.control(window, CALCULATE))
    expect_message_box(app, INVALID_RATE, dismiss="enter",
                       owner=LOAN, managed=False)
    rate = app.field(window, RATE)
    app.wait_input_focus(window)
    app.wait_focused(rate)
    app.keys("ctrl+a")
    app.type("12")
    app.wait_text(rate, "12")
    calculate(app, window, "1120.00")
    app.click(app.control(window, EXIT))
    app.wait_closed(LOAN)
    window = reopened_by_the_next_key(app, launcher, "space", LOAN)
    app.click(app.control(window, EXIT))
    app.wait_closed(LOAN)

    app.click(app.control(launcher, TOOL_BUTTONS[CARD]))
    window = app.window(CARD)
    app.wait_input_focus(window)
    refused_then_valid_card(app, window, managed=False)
    window = reopened_by_the_next_key(app, launcher, "Return", CARD)
    app.click(app.control(window, EXIT))
    app.wait_closed(CARD)

    app.click(app.control(launcher, EXIT))


def reopened_by_the_next_key(app, launcher, key, title):
    """With the tool of that title closed, the launcher has the keyboard back
    (for AT-SPI and as the X input focus) on the button that opened it, so
    `key` typed next opens it again; returns the tool's window, holding the
    input focus."""
    app.wait_input_focus(launcher)
    app.wait_focused(app.control(launcher, TOOL_BUTTONS[title]))
    app.keys(key)
    window = app.window(title)
    app.wait_input_focus(window)
    return window


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("run", choices=("point", "comma", "bare"))
    parser.add_argument("--program", required=True)
    parser.add_argument("--artifacts", default=".")
    parser.add_argument("--icon", required=True, help="the installed 32 px icon (PNG)")
    parser.add_argument("--desktop-entry", required=True)
    args = parser.parse_args()
    os.makedirs(args.artifacts, exist_ok=True)

    env = dict(os.environ)
    for name in ("LANGUAGE", "LC_NUMERIC", "LC_MESSAGES"):
        env.pop(name, None)
    if args.run == "comma":
        extra = german_locale_env(os.path.join(args.artifacts, "locale"))
        if extra is None:
            print("SKIPPED: the de_DE.UTF-8 locale is not installed and cannot be made "
                  "(localedef and the locales package are needed)")
            return SKIPPED
        env.update(extra)
    else:
        env.update(LC_ALL="C.UTF-8", LANG="C.UTF-8")

    log = os.path.join(args.artifacts, f"e2e-{args.run}.log")
    app = desktop.Program([args.program], env, log)
    app.icon_png, app.desktop_entry = args.icon, args.desktop_entry
    try:
        {"point": point_locale, "comma": comma_locale, "bare": bare_desktop}[args.run](app)
        status = app.wait_exit()
        if status < 0:
            raise Failure(f"the program was killed by {signal.Signals(-status).name} at its end")
        expect("the program's exit status", status, 0)
    except Exception as exc:
        app.report_failure(exc, os.path.join(args.artifacts, f"e2e-{args.run}-failure.png"))
        print(f"Program output: {log}", file=sys.stderr)
        return 1
    finally:
        app.stop()
    print(f"e2e {args.run}: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
