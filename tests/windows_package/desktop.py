"""Finding, clicking and closing the program's windows under Wine from
outside: through the X server (xdotool) for input, and, when the project's
reader.exe is at hand, through it for what the windows show."""
import subprocess
import time

from winreader import Reader  # noqa: F401  (the checks make one per program run)

LAUNCHER = "Kelvo Utilities 1.0"
LAUNCHER_BUTTONS = ["Metric Conversion Callculator", "Loan Repayment Calculator",
                    "Credit Card Validator", "Exit"]
# Each tool's launcher button and the caption of the window it opens.
TOOLS = [("Metric Conversion Callculator", "Kelvo Desktop Metric Conversion Calculator 1.0"),
         ("Loan Repayment Calculator", "Kelvo Loan Repayment Calculator"),
         ("Credit Card Validator", "Credit Card Validator")]


def _poll(what, probe, timeout):
    deadline = time.monotonic() + timeout
    while True:
        found = probe()
        if found:
            return found
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout:g}s waiting for {what}")
        time.sleep(0.25)


class Desktop:
    def __init__(self, env, reader=None):
        self._env = env
        self._reader = reader

    def _xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self._env, capture_output=True,
                              text=True, timeout=30).stdout.split()

    def x_window(self, caption, timeout=30):
        """The mapped X window whose title is exactly `caption`."""
        return _poll(f"a window titled {caption!r}",
                     lambda: self._xdotool("search", "--onlyvisible", "--name", f"^{caption}$"),
                     timeout)[0]

    def gone(self, caption, timeout=30):
        _poll(f"the window {caption!r} to close", lambda: not self._xdotool(
            "search", "--onlyvisible", "--name", f"^{caption}$"), timeout)

    def read(self, caption, timeout=30):
        """The reader's view of the window titled `caption` (needs reader.exe)."""
        def probe():
            return self._reader.read(caption).window(caption)
        return _poll(f"reader.exe to see {caption!r}", probe, timeout)

    def shows_launcher(self):
        """Checks the launcher is on screen, with its buttons when they can be
        read; returns how it was seen."""
        self.x_window(LAUNCHER, timeout=60)
        if self._reader is None:
            return "by its window title"
        buttons = self.read(LAUNCHER).buttons()
        assert buttons == LAUNCHER_BUTTONS, f"the launcher shows {buttons}"
        return "by its window title and its buttons, read by reader.exe"

    def click(self, caption, button, client_centre):
        """Clicks a button of a window: where the reader sees it, else at its
        designed place (client coordinates at 96 dpi)."""
        if self._reader is not None:
            control = self.read(caption).control(button, "Button")
            assert control is not None, f"no button {button!r} in {caption!r}"
            x, y = control.centre()
            self._xdotool("mousemove", "--sync", str(x), str(y), "click", "1")
            return
        window = self.x_window(caption)
        self._xdotool("mousemove", "--window", window, *map(str, client_centre), "click", "1")

    def close_from_title_bar(self, caption):
        window = self.x_window(caption)
        self._xdotool("windowactivate", "--sync", window, "key", "--clearmodifiers", "alt+F4")
        self.gone(caption)


# Where each launcher button sits (client coordinates of its centre), for
# clicking without the reader.
LAUNCHER_CENTRES = {"Metric Conversion Callculator": (105, 36), "Loan Repayment Calculator": (105, 76),
                    "Credit Card Validator": (105, 116), "Exit": (108, 170)}


def use_every_tool_and_exit(desktop):
    """Opens each tool from the launcher, closes it from its title bar, then
    ends the program by the launcher's "Exit"."""
    for button, caption in TOOLS:
        desktop.click(LAUNCHER, button, LAUNCHER_CENTRES[button])
        desktop.x_window(caption)
        desktop.close_from_title_bar(caption)
    exit_program(desktop)


def exit_program(desktop):
    desktop.click(LAUNCHER, "Exit", LAUNCHER_CENTRES["Exit"])
