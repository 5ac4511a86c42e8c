"""What the user does in each end-to-end run and what the windows must show,
in the program's own words (tests/e2e/shared/texts.json)."""
from windesktop import Failure, trace
# tests/e2e/shared, on the path by windesktop.
from program_texts import (CALCULATE, CAPTION, CARD, CARD_FIELD, CONVERSION, CONVERSION_FIELD,
                           EXAMPLES, EXIT, IN_TO_MM, INSTALMENT, INVALID, LAUNCHER, LOAN, MM_TO_IN,
                           NO_PRINCIPAL, NOT_A_NUMBER, OK, PERIODS, PRINCIPAL, RATE, REFUSED, TERM,
                           TOOL_BUTTONS, VALID, VALIDATE)

RESIZABLE = {LAUNCHER: False, CONVERSION: True, LOAN: False, CARD: True}


def shown(desktop, caption):
    """The window once active, with the border icons the program's windows
    have; a tool window keeps the launcher from input while it is open."""
    window = desktop.window(caption)
    def border_icons(snapshot):
        shown_window = snapshot.window(caption)
        return shown_window.sysmenu, shown_window.minbox, shown_window.maxbox, shown_window.sizebox
    desktop.wait_shows(f'"{caption}" border icons (system menu, minimize, maximize, sizeable)',
                       border_icons, (True, True, False, RESIZABLE[caption]))
    if caption != LAUNCHER:
        desktop.wait_shows("the launcher enabled while a tool is open",
                           lambda s: s.window(LAUNCHER).enabled, False)
    return window


def open_by_mouse(desktop, caption):
    """Clicks the launcher's button for the tool of that caption."""
    desktop.window(LAUNCHER)
    desktop.click(desktop.control(LAUNCHER, TOOL_BUTTONS[caption], "Button"))
    return shown(desktop, caption)


def open_by_keyboard(desktop, key, caption):
    """Tabs round the launcher until the button for the tool of that caption
    has the focus, then presses `key` ("space" or "Return") on it."""
    desktop.window(LAUNCHER)
    target = desktop.control(LAUNCHER, TOOL_BUTTONS[caption], "Button")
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

    def shown_box(snapshot):  # this box; an AttributeError while it is gone
        now = next((b for b in snapshot.message_boxes() if b.hwnd == box.hwnd), None)
        return now.text, now.message_text(), now.buttons(), now.has_icon()
    desktop.wait_shows("the message box's caption, text, buttons and whether it shows an icon",
                       shown_box, (CAPTION, text, [OK], icon))
    trace(f'message box "{text}" read')
    if dismiss == "enter":
        desktop.keys("Return")
    else:
        desktop.click(box.control(OK, "Button"))
    desktop.wait_no_message_box()


def convert(desktop, text, button, expected):
    field = desktop.field(CONVERSION, CONVERSION_FIELD)
    desktop.focus(field)
    desktop.clear_field()
    desktop.type(text)
    desktop.wait_text(CONVERSION, CONVERSION_FIELD, text)
    desktop.click(desktop.control(CONVERSION, button, "Button"))
    if expected is not None:
        desktop.wait_text(CONVERSION, CONVERSION_FIELD, expected)


def check_period(desktop, period):
    desktop.click(desktop.control(LOAN, period, "Button"))
    desktop.wait(f'"{period}" checked alone', lambda s: [
        c.text for c in s.window(LOAN).of_class("Button") if getattr(c, "checked", 0)] == [period])


def calculate(desktop, expected):
    desktop.click(desktop.control(LOAN, CALCULATE, "Button"))
    desktop.wait_text(LOAN, INSTALMENT, expected)


def expect_designed_loan_window(desktop):
    """A new loan window: every field empty, "yearly" the one period checked."""
    shown(desktop, LOAN)
    for label in (PRINCIPAL, RATE, TERM, INSTALMENT):
        desktop.wait_text(LOAN, label, "")
    desktop.wait_shows("the result field enabled", lambda s: s.window(LOAN).field_by_label(INSTALMENT).enabled,
                       False)
    desktop.wait_shows("the periods checked in a new loan window",
                       lambda s: {c.text: c.checked for c in s.window(LOAN).of_class("Button") if c.kind == "radio"},
                       {period: int(per_year == 1) for per_year, period in PERIODS.items()})


def wait_status(desktop, expected):
    desktop.wait(f'the status bar to read "{expected}"',
                 lambda s: s.window(CARD).status_panels() == [expected])
    trace(f'status bar reads "{expected}"')


def each_tool_by_keys_alone(desktop):
    """Each tool opened with Tab and Return and closed with Alt+F4, which the
    system turns into the window's close; Escape before it closes nothing
    (the Tab after it shows the keys were handled). The launcher then takes
    input again with the focus on the button that opened the tool. (Under
    openbox the window manager takes Alt+F4, and Wine 8 leaves it focused on
    the owner: close_by_keyboard hands it the tool first.)"""
    for caption in (CONVERSION, LOAN, CARD):
        open_by_keyboard(desktop, "Return", caption)
        before = desktop.last.focus
        desktop.keys("Escape", "Tab")
        desktop.wait(f'Tab to move the focus in "{caption}"', lambda s: s.focus != before)
        if desktop.last.window(caption) is None:
            raise Failure(f'Escape closed "{caption}"')
        desktop.close_by_keyboard(caption)
        back_at_launcher(desktop, caption)
        desktop.wait_focused(desktop.control(LAUNCHER, TOOL_BUTTONS[caption], "Button"))
        trace(f'"{caption}" opened and closed by keys alone')


# ---- the runs ------------------------------------------------------------
def point_locale(desktop):
    shown(desktop, LAUNCHER)
    each_tool_by_keys_alone(desktop)

    inches = EXAMPLES["inches"]
    open_by_mouse(desktop, CONVERSION)
    desktop.wait_text(CONVERSION, CONVERSION_FIELD, "")  # a new window's field is empty
    convert(desktop, inches["in"], IN_TO_MM, inches["mm"])
    desktop.click(desktop.control(CONVERSION, MM_TO_IN, "Button"))
    desktop.wait_text(CONVERSION, CONVERSION_FIELD, inches["in"])
    desktop.close_from_title_bar(CONVERSION)
    back_at_launcher(desktop, CONVERSION)

    # The principal left empty: the complaint, then the result for 0.
    loan = EXAMPLES["loan"]
    open_by_keyboard(desktop, "space", LOAN)
    principal = desktop.field(LOAN, PRINCIPAL)
    desktop.wait_focused(principal)
    desktop.keys("Tab")
    desktop.type(loan["rate"])
    desktop.keys("Tab")
    desktop.type(loan["term"])
    desktop.wait_text(LOAN, RATE, loan["rate"])
    desktop.wait_text(LOAN, TERM, loan["term"])
    check_period(desktop, PERIODS[12])
    desktop.click(desktop.control(LOAN, CALCULATE, "Button"))
    expect_message_box(desktop, NO_PRINCIPAL, icon=False, dismiss="enter")
    desktop.wait_text(LOAN, INSTALMENT, "0.00")
    desktop.wait_focused(principal)  # the complaint sends the user to the field
    desktop.type(loan["principal"])
    desktop.wait_text(LOAN, PRINCIPAL, loan["principal"])
    calculate(desktop, loan["monthly"])
    desktop.click(desktop.control(LOAN, EXIT, "Button"))
    back_at_launcher(desktop, LOAN)

    # A second opening starts afresh, not from the earlier input.
    open_by_mouse(desktop, LOAN)
    expect_designed_loan_window(desktop)
    desktop.close_by_keyboard(LOAN)
    back_at_launcher(desktop, LOAN)

    card_point_locale(desktop)
    desktop.click(desktop.control(LAUNCHER, EXIT, "Button"))


def card_point_locale(desktop):
    """A partial number refused on leaving the field, then completed and valid."""
    number = EXAMPLES["card"]["valid"]
    open_by_keyboard(desktop, "Return", CARD)
    field = desktop.field(CARD, CARD_FIELD)
    desktop.wait_focused(field)
    desktop.keys("Home")
    desktop.type(number[:4])
    desktop.wait_text(CARD, CARD_FIELD, number[:4] + "_" * 12)  # the mask's blank in empty places
    desktop.keys("Tab")
    expect_message_box(desktop, REFUSED, icon=True, dismiss="ok")
    desktop.wait_focused(field)
    desktop.type(number[4:])
    desktop.wait_text(CARD, CARD_FIELD, number)
    desktop.click(desktop.control(CARD, VALIDATE, "Button"))
    wait_status(desktop, VALID)
    desktop.click(desktop.control(CARD, EXIT, "Button"))
    back_at_launcher(desktop, CARD)


def comma_locale(desktop):
    shown(desktop, LAUNCHER)

    inches = EXAMPLES["inches_comma"]
    open_by_keyboard(desktop, "Return", CONVERSION)
    convert(desktop, inches["in"], IN_TO_MM, inches["mm"])
    convert(desktop, "1.5", IN_TO_MM, None)  # the point is no separator here
    expect_message_box(desktop, NOT_A_NUMBER, icon=False, dismiss="ok")
    desktop.wait_text(CONVERSION, CONVERSION_FIELD, "1.5")
    desktop.close_by_keyboard(CONVERSION)
    back_at_launcher(desktop, CONVERSION)

    loan = EXAMPLES["loan_comma"]
    open_by_mouse(desktop, LOAN)
    desktop.wait_focused(desktop.field(LOAN, PRINCIPAL))
    desktop.type(loan["principal"])
    desktop.keys("Tab")
    desktop.type(loan["rate"])
    desktop.keys("Tab")
    desktop.type(loan["term"])
    for label, value in ((PRINCIPAL, loan["principal"]), (RATE, loan["rate"]), (TERM, loan["term"])):
        desktop.wait_text(LOAN, label, value)
    check_period(desktop, PERIODS[12])
    calculate(desktop, loan["monthly"])  # the instalment keeps its point
    desktop.close_from_title_bar(LOAN)
    back_at_launcher(desktop, LOAN)

    open_by_mouse(desktop, CARD)
    desktop.click(desktop.control(CARD, VALIDATE, "Button"))
    wait_status(desktop, INVALID)
    desktop.close_from_title_bar(CARD)
    back_at_launcher(desktop, CARD)

    # Closing the launcher from its frame ends the program as "Exit" does.
    desktop.close_by_keyboard(LAUNCHER)


RUNS = {"point": point_locale, "comma": comma_locale}

__all__ = ["Failure", "RUNS", "LAUNCHER"]
