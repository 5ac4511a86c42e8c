"""Drives the Windows program under Wine as its user would: the mouse and
the keyboard go through the X server (xdotool), and what the windows show is
read back only through reader.exe (winreader.py). Every wait is bounded."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "shared"))
# tests/e2e/shared: the frame of a window, screen grabs; the bounded wait
# and what goes with it, which the runs take from here too.
import xgrab  # noqa: E402
from polling import Failure, trace, wait_for_value, wait_until  # noqa: E402,F401

# Seconds any one step may take; slow machines can stretch it.
TIMEOUT = float(os.environ.get("KELVO_E2E_TIMEOUT", "20"))


class Desktop:
    """The program under test, named by its launcher's caption, which stays
    on screen (disabled while a tool is open) until the program ends. The
    session's display must be this process's DISPLAY (for the frame reads)."""

    def __init__(self, session, reader, program_caption):
        self._session = session
        self._reader = reader
        self._caption = program_caption
        self.last = None

    def snapshot(self):
        self.last = self._reader.read(self._caption)
        return self.last

    def wait(self, what, probe, timeout=TIMEOUT):
        """Reads the windows until probe(snapshot) gives a true value, and
        returns it; raises Failure naming `what` when the time runs out. A
        window gone between two reads fails a probe with AttributeError or
        TypeError: that counts as no value yet, a reader that fails does not."""
        return wait_until(what, lambda: probe(self.snapshot()), timeout,
                          passing=(AttributeError, TypeError))

    def wait_shows(self, what, read, expected, timeout=TIMEOUT):
        """Reads the windows until read(snapshot) gives `expected`; the
        failure says what it gave last (a window gone between two reads
        counts as no value yet, as above)."""
        wait_for_value(what, lambda: read(self.snapshot()), expected, timeout,
                       passing=(AttributeError, TypeError))

    # ---- windows -----------------------------------------------------------
    def window(self, caption):
        """The window once shown, active and in the foreground. A message box
        that comes instead fails at once, with its text."""
        def active(snapshot):
            for box in snapshot.message_boxes():
                raise Failure(f'a message box "{box.message_text()}" came instead of "{caption}"')
            window = snapshot.window(caption)
            return window is not None and window.active and window.foreground and window
        window = self.wait(f'the window "{caption}" active', active)
        trace(f'window "{caption}" is shown')
        return window

    def wait_closed(self, caption):
        self.wait(f'the window "{caption}" to close', lambda s: s.window(caption) is None)
        trace(f'window "{caption}" is closed')

    def control(self, caption, text, cls=None):
        return self.wait(f'"{text}" in "{caption}"',
                         lambda s: (w := s.window(caption)) and w.control(text, cls))

    def field(self, caption, label):
        return self.wait(f'the field of "{label}" in "{caption}"',
                         lambda s: (w := s.window(caption)) and w.field_by_label(label))

    def wait_text(self, caption, label, expected):
        self.wait_shows(f'the text of the field of "{label}"',
                        lambda s: s.window(caption).field_by_label(label).text, expected)
        trace(f'"{label}" shows "{expected}"')

    def wait_focused(self, control):
        self.wait(f'the focus on {control!r}', lambda s: s.focus == control.hwnd)

    def message_box(self):
        """The message box on screen, once it has the focus."""
        return self.wait("a message box", lambda s: next(
            (w for w in s.message_boxes() if w.active and s.focused()), None))

    def wait_no_message_box(self):
        self.wait("the message box to close", lambda s: not s.message_boxes())

    # ---- the user's hands --------------------------------------------------
    def click(self, control):
        x, y = control.centre()
        trace(f"click {control!r} at {x},{y}")
        self._click_at(x, y)

    def _click_at(self, x, y):
        # Not `mousemove --sync`: it waits for the pointer to move, which it
        # does not when it is there already (a second click on one button).
        self._xdotool("mousemove", str(x), str(y))
        self.wait(f"the pointer at {x},{y}", lambda _: self._pointer() == (x, y))
        self._xdotool("click", "1")

    def _pointer(self):
        out = subprocess.run(["xdotool", "getmouselocation", "--shell"], env=self._session.env,
                             capture_output=True, text=True, timeout=TIMEOUT).stdout
        fields = dict(line.split("=", 1) for line in out.split())
        return int(fields.get("X", -1)), int(fields.get("Y", -1))

    def keys(self, *names):
        trace(f"keys {' '.join(names)}")
        self._xdotool("key", "--delay", "40", *names)

    def type(self, text):
        trace(f"type {text!r}")
        self._xdotool("type", "--delay", "40", text)

    def focus(self, control):
        """Clicks into a field and waits until it has the keyboard focus."""
        self.click(control)
        self.wait_focused(control)

    def clear_field(self):
        """Selects the focused field's text with the keys that every edit
        control knows (not Ctrl+A, which older ones ignore) and deletes it."""
        self.keys("End", "shift+Home", "Delete")

    def close_from_title_bar(self, caption):
        """Clicks the close button at the right end of the window manager's
        title bar above the window's client area."""
        window = self.window(caption)
        frame_x, frame_y, frame_w, _ = self._frame_rect(caption)
        title = window.client[1] - frame_y
        if title < 8:
            raise Failure(f'"{caption}" has no title bar to click')
        x, y = frame_x + frame_w - 1 - title // 2, frame_y + title // 2
        trace(f'click the close button of "{caption}" at {x},{y}')
        self._click_at(x, y)

    def close_by_keyboard(self, caption):
        """Alt+F4, the window manager's close key, on the window once active
        for Wine and for the window manager."""
        self.window(caption)
        self._window_manager_focus(caption)
        self.keys("alt+F4")

    def _window_manager_focus(self, caption):
        """Wine 8 under openbox leaves the X focus on the owner when it shows
        an owned window (a tool window, a message box): Wine routes the keys
        to its own focus, but the window manager's keys (Alt+F4) go to the
        owner. A click on the title bar, as a user would, hands it over."""
        if self._x_active_name() == caption:
            return
        window = self.window(caption)
        frame_x, frame_y, frame_w, _ = self._frame_rect(caption)
        x, y = frame_x + frame_w // 3, frame_y + (window.client[1] - frame_y) // 2
        trace(f'click the title bar of "{caption}" at {x},{y}')
        self._click_at(x, y)
        self.wait(f'the window manager to focus "{caption}"',
                  lambda _: self._x_active_name() == caption)

    def _x_active_name(self):
        return subprocess.run(["xdotool", "getactivewindow", "getwindowname"],
                              env=self._session.env, capture_output=True, text=True,
                              timeout=TIMEOUT).stdout.rstrip("\n")

    def _frame_rect(self, caption):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{caption}$"],
                               env=self._session.env, capture_output=True, text=True,
                               timeout=TIMEOUT).stdout.split()
        if not found:
            raise Failure(f'no X window is titled "{caption}"')
        screen = xgrab.Screen()
        try:
            return screen.frame_rect(int(found[0]))
        finally:
            screen.close()

    def _xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self._session.env, check=True, timeout=TIMEOUT,
                       stdin=subprocess.DEVNULL)

    # ---- when it fails -----------------------------------------------------
    def report_failure(self, exc, screen_path):
        print(f"FAILED: {exc}", file=sys.stderr)
        if self.last is not None:
            print(f"\nWhat the reader saw last:\n{self.last.dump()}", file=sys.stderr)
        try:
            screen = xgrab.Screen()
            with open(screen_path, "wb") as out:
                out.write(screen.grab_png())
            screen.close()
            print(f"\nScreen: {screen_path}", file=sys.stderr)
        except Exception as grab_error:  # the screen is a help, not the verdict
            print(f"(no screen grab: {grab_error})", file=sys.stderr)
