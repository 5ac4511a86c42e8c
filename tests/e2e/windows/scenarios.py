"""What the user does in each end-to-end run and what the windows must show,
in the program's own words."""
from windesktop import Failure, expect, trace

LAUNCHER = "Kelvo Utilities 1.0"
CONVERSION = "Kelvo Desktop Metric Conversion Calculator 1.0"
LOAN = "Kelvo Loan Repayment Calculator"
CARD = "Credit Card Validator"
CAPTION = "Kelvo Utilities Pack"
NOT_A_NUMBER = ("Sorry, but you insert a non-digital value (maybe some string). "
                "Correct this please and try again")
NO_PRINCIPAL = "Enter please nonzero value for Principal"
# The masked field's refusal, with the full stop that the error report adds.
REFUSED = "Invalid input value.  Use escape key to abandon changes."
VALID = "You have enter the valid credit card number"
INVALID = "You have enter the invalid credit card number"

CONVERSION_LABEL = "Input value you need to convert and press button with converting direction"
PRINCIPAL, RATE, TERM, RESULT = "Principal", "Nominal Annual Interest Rate", "Term of Loan", "Instalment"
CARD_LABEL = "Input the credit card number"
PERIODS = ("yearly", "six monthly", "four monthly", "quarterly", "bimonthly", "monthly",
           "twice monthly", "fortnightly", "weekly", "daily")
RESIZABLE = {LAUNCHER: False, CONVERSION: True, LOAN: False, CARD: True}


def shown(desktop, caption):
    """The window once active, with the border icons the program's windows
    have; a tool window keeps the launcher from input while it is open."""
    window = desktop.window(caption)
    expect(f'"{caption}" border icons (system menu, minimize, maximize, sizeable)',
           (window.sysmenu, window.minbox, window.maxbox, window.sizebox),
           (True, True, False, RESIZABLE[caption]))
    if caption != LAUNCHER:
        expect("the launcher enabled while a tool is open",
               desktop.last.window(LAUNCHER).enabled, False)
    return window


def open_by_mouse(desktop, button, caption):
    desktop.window(LAUNCHER)
    desktop.click(desktop.control(LAUNCHER, button, "Button"))
    return shown(desktop, caption)


def open_by_keyboard(desktop, button, key, caption):
    """Tabs round the launcher until `button` has the focus, then presses
    `key` ("space" or "Return") on it."""
    desktop.window(LAUNCHER)
    target = desktop.control(LAUNCHER, button, "Button")
    for _ in range(5):
        if desktop.last.focus == target.hwnd:
            break
        before = desktop.last.focus
        desktop.keys("Tab")
        desktop.wait("Tab to move the focus", lambda s: s.focus != before)
    desktop.wait_focused(target)
    desktop.keys(key)
    return shown(desktop, caption)


def back_at_launcher(desktop, caption):
    desktop.wait_closed(caption)
    desktop.wait("the launcher to take input again", lambda s: (
        (w := s.window(LAUNCHER)) is not None and w.enabled and w.active))


def expect_message_box(desktop, text, icon, dismiss):
    """Checks the box on screen and dismisses it with Enter or its OK button."""
    box = desktop.message_box()
    expect("message box caption", box.text, CAPTION)
    expect("message box text", box.message_text(), text)
    expect("message box buttons", box.buttons(), ["OK"])
    expect("message box icon shown", box.has_icon(), icon)
    trace(f'message box "{text}" read')
    if dismiss == "enter":
        desktop.keys("Return")
    else:
        desktop.click(box.control("OK", "Button"))
    desktop.wait_no_message_box()


def convert(desktop, text, button, expected):
    field = desktop.field(CONVERSION, CONVERSION_LABEL)
    desktop.focus(field)
    desktop.clear_field()
    desktop.type(text)
    desktop.wait_text(CONVERSION, CONVERSION_LABEL, text)
    desktop.click(desktop.control(CONVERSION, button, "Button"))
    if expected is not None:
        desktop.wait_text(CONVERSION, CONVERSION_LABEL, expected)


def check_period(desktop, period):
    desktop.click(desktop.control(LOAN, period, "Button"))
    desktop.wait(f'"{period}" checked alone', lambda s: [
        c.text for c in s.window(LOAN).of_class("Button") if getattr(c, "checked", 0)] == [period])


def calculate(desktop, expected):
    desktop.click(desktop.control(LOAN, "Calculate Instalment", "Button"))
    desktop.wait_text(LOAN, RESULT, expected)


def expect_designed_loan_window(desktop):
    """A new loan window: every field empty, "yearly" the one period checked."""
    window = shown(desktop, LOAN)
    for label in (PRINCIPAL, RATE, TERM, RESULT):
        expect(f'"{label}" of a new loan window', window.field_by_label(label).text, "")
    expect("the result field enabled", window.field_by_label(RESULT).enabled, False)
    checked = {c.text: c.checked for c in window.of_class("Button") if c.kind == "radio"}
    expect("the periods checked in a new loan window", checked,
           {period: int(period == "yearly") for period in PERIODS})


def wait_status(desktop, expected):
    desktop.wait(f'the status bar to read "{expected}"',
                 lambda s: s.window(CARD).status_panels() == [expected])
    trace(f'status bar reads "{expected}"')


# ---- the runs ------------------------------------------------------------
def point_locale(desktop):
    shown(desktop, LAUNCHER)

    window = open_by_mouse(desktop, "Metric Conversion Callculator", CONVERSION)
    expect("the field of a new conversion window", window.field_by_label(CONVERSION_LABEL).text, "")
    convert(desktop, "12", "in to mm", "304.8")
    desktop.click(desktop.control(CONVERSION, "mm to in", "Button"))
    desktop.wait_text(CONVERSION, CONVERSION_LABEL, "12")
    desktop.close_from_title_bar(CONVERSION)
    back_at_launcher(desktop, CONVERSION)

    # The principal left empty: the complaint, then the result for 0.
    open_by_keyboard(desktop, "Loan Repayment Calculator", "space", LOAN)
    principal = desktop.field(LOAN, PRINCIPAL)
    desktop.wait_focused(principal)
    desktop.keys("Tab")
    desktop.type("12")
    desktop.keys("Tab")
    desktop.type("1")
    desktop.wait_text(LOAN, RATE, "12")
    desktop.wait_text(LOAN, TERM, "1")
    check_period(desktop, "monthly")
    desktop.click(desktop.control(LOAN, "Calculate Instalment", "Button"))
    expect_message_box(desktop, NO_PRINCIPAL, icon=False, dismiss="enter")
    desktop.wait_text(LOAN, RESULT, "0.00")
    desktop.wait_focused(principal)  # the complaint sends the user to the field
    desktop.type("1000")
    desktop.wait_text(LOAN, PRINCIPAL, "1000")
    calculate(desktop, "88.85")
    desktop.click(desktop.control(LOAN, "Exit", "Button"))
    back_at_launcher(desktop, LOAN)

    # A second opening starts afresh, not from the earlier input.
    open_by_mouse(desktop, "Loan Repayment Calculator", LOAN)
    expect_designed_loan_window(desktop)
    desktop.close_by_keyboard(LOAN)
    back_at_launcher(desktop, LOAN)

    card_point_locale(desktop)
    desktop.click(desktop.control(LAUNCHER, "Exit", "Button"))


def card_point_locale(desktop):
    """A partial number refused on leaving the field, then completed and valid."""
    open_by_keyboard(desktop, "Credit Card Validator", "Return", CARD)
    field = desktop.field(CARD, CARD_LABEL)
    desktop.wait_focused(field)
    desktop.keys("Home")
    desktop.type("4111")
    desktop.wait_text(CARD, CARD_LABEL, "4111" + "_" * 12)  # the mask's blank in empty places
    desktop.keys("Tab")
    expect_message_box(desktop, REFUSED, icon=True, dismiss="ok")
    desktop.wait_focused(field)
    desktop.type("111111111111")
    desktop.wait_text(CARD, CARD_LABEL, "4111111111111111")
    desktop.click(desktop.control(CARD, "Validate", "Button"))
    wait_status(desktop, VALID)
    desktop.click(desktop.control(CARD, "Exit", "Button"))
    back_at_launcher(desktop, CARD)


def comma_locale(desktop):
    shown(desktop, LAUNCHER)

    open_by_keyboard(desktop, "Metric Conversion Callculator", "Return", CONVERSION)
    convert(desktop, "1,5", "in to mm", "38,1")
    convert(desktop, "1.5", "in to mm", None)  # the point is no separator here
    expect_message_box(desktop, NOT_A_NUMBER, icon=False, dismiss="ok")
    desktop.wait_text(CONVERSION, CONVERSION_LABEL, "1.5")
    desktop.close_by_keyboard(CONVERSION)
    back_at_launcher(desktop, CONVERSION)

    open_by_mouse(desktop, "Loan Repayment Calculator", LOAN)
    desktop.wait_focused(desktop.field(LOAN, PRINCIPAL))
    desktop.type("1000")
    desktop.keys("Tab")
    desktop.type("12,5")
    desktop.keys("Tab")
    desktop.type("1")
    for label, value in ((PRINCIPAL, "1000"), (RATE, "12,5"), (TERM, "1")):
        desktop.wait_text(LOAN, label, value)
    check_period(desktop, "monthly")
    calculate(desktop, "89.09")  # the instalment keeps its point
    desktop.close_from_title_bar(LOAN)
    back_at_launcher(desktop, LOAN)

    open_by_mouse(desktop, "Credit Card Validator", CARD)
    desktop.click(desktop.control(CARD, "Validate", "Button"))
    wait_status(desktop, INVALID)
    desktop.close_from_title_bar(CARD)
    back_at_launcher(desktop, CARD)

    # Closing the launcher from its frame ends the program as "Exit" does.
    desktop.close_by_keyboard(LAUNCHER)


RUNS = {"point": point_locale, "comma": comma_locale}

__all__ = ["Failure", "RUNS", "LAUNCHER"]
