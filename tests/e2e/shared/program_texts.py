"""The program's own words that the end-to-end runs look for, and its answers
to their worked examples, from texts.json: the one copy that the Linux, the
Windows and the browser suites (tests/e2e/web/suite.mjs) all read."""
import json
import os

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "texts.json"),
          encoding="utf-8") as _file:
    _TEXTS = json.load(_file)

# Window titles, and the caption of every message box.
LAUNCHER, CONVERSION, LOAN, CARD, CAPTION = (
    _TEXTS["titles"][name] for name in ("launcher", "conversion", "loan", "card", "message_box"))
# The launcher's button that opens each tool, by the tool's title.
TOOL_BUTTONS = {_TEXTS["titles"][tool]: caption
                for tool, caption in _TEXTS["launcher_buttons"].items()}
# Edit fields are announced by the captions of their labels.
CONVERSION_FIELD, PRINCIPAL, RATE, TERM, INSTALMENT, CARD_FIELD = (
    _TEXTS["labels"][name]
    for name in ("conversion", "principal", "rate", "term", "instalment", "card"))
IN_TO_MM, MM_TO_IN, CALCULATE, VALIDATE, EXIT, OK = (
    _TEXTS["buttons"][name]
    for name in ("in_to_mm", "mm_to_in", "calculate", "validate", "exit", "ok"))
# The title bar's close button, where the browser build has one.
CLOSE = _TEXTS["buttons"]["close"]
# The loan's periods by how many there are in a year, in the window's order.
PERIODS = {int(per_year): caption for per_year, caption in _TEXTS["periods"].items()}
NOT_A_NUMBER, NO_PRINCIPAL, INVALID_RATE = (
    _TEXTS["messages"][name] for name in ("not_a_number", "no_principal", "invalid_rate"))
# The masked field's refusal, with the full stop that the error report adds.
REFUSED = _TEXTS["messages"]["refused"] + "."
VALID, INVALID = _TEXTS["verdicts"]["valid"], _TEXTS["verdicts"]["invalid"]
EXAMPLES = _TEXTS["examples"]
