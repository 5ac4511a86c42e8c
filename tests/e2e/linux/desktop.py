"""Drives a running program as its user would: the mouse and the keyboard go
through the X server (xdotool), and what the windows show is read back from
the accessibility tree (AT-SPI). Every wait is bounded; a failure leaves the
tree and a screen grab behind."""
import os
import subprocess
import sys

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "shared"))
# tests/e2e/shared: the frame of a window, screen grabs; the bounded wait.
import polling  # noqa: E402
import xgrab  # noqa: E402
from polling import Failure, trace  # noqa: E402

# Seconds any one step may take; slow machines can stretch it.
TIMEOUT = float(os.environ.get("KELVO_E2E_TIMEOUT", "15"))


def wait_until(what, probe, timeout=TIMEOUT):
    """Polls probe() until it gives a true value, and returns that value;
    any error it raises, while the tree changes under it as windows open
    and close, counts as no value yet. Raises Failure naming `what` when the
    time runs out."""
    return polling.wait_until(what, probe, timeout)


def wait_for_value(what, read, expected, timeout=TIMEOUT):
    """Reads read() until it gives `expected`; the failure says what it gave
    last (any error, as above, counts as no value yet)."""
    return polling.wait_for_value(what, read, expected, timeout)


def wait_for(what, read, accepts, timeout=TIMEOUT):
    """Reads read() until accepts() takes what it gave, and returns that."""
    return polling.wait_for(what, read, accepts, timeout)


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True, timeout=TIMEOUT,
                   stdin=subprocess.DEVNULL)


def click_at_point(x, y):
    """Moves the pointer to (x, y), waiting until it is there, and clicks.
    xdotool's wait would never end were the pointer there already."""
    here = subprocess.run(["xdotool", "getmouselocation", "--shell"], capture_output=True,
                          text=True, check=True, timeout=TIMEOUT).stdout.split()
    if f"X={x}" in here and f"Y={y}" in here:
        xdotool("click", "1")
    else:
        xdotool("mousemove", "--sync", str(x), str(y), "click", "1")


def has_state(acc, state):
    acc.clearCache()  # states change as windows come and go: ask the program afresh
    return acc.getState().contains(state)


def showing(acc):
    return has_state(acc, pyatspi.STATE_SHOWING)


def text_of(acc):
    """The text that a field shows, or a label's caption."""
    try:
        return acc.queryText().getText(0, -1)
    except NotImplementedError:
        return acc.name


def extents(acc):
    box = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def descendants(acc):
    for child in acc:
        if child is not None:
            yield child
            yield from descendants(child)


class Program:
    """One run of the program under test, with its output in the log file."""

    def __init__(self, command, env, log_path):
        self._log = open(log_path, "w")
        self.process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL,
                                        stdout=self._log, stderr=subprocess.STDOUT)

    # ---- the tree ----------------------------------------------------------
    def applications(self):
        """The accessible applications that the program's process registered."""
        return [app for app in pyatspi.Registry.getDesktop(0)
                if app is not None and app.get_process_id() == self.process.pid]

    def root(self):
        """The program's one accessible application, the one with its
        windows; a second one with its process id (another toolkit's bridge
        in the process) would be listed to a screen reader too, and fails."""
        apps = self.applications()
        if len(apps) > 1:
            listed = ", ".join(f"{app.name!r} with {app.childCount} windows" for app in apps)
            raise Failure(f"the program's process {self.process.pid} registered "
                          f"{len(apps)} accessible applications: {listed}")
        if not apps:
            return None
        apps[0].clearCache()
        return apps[0]

    def _showing_windows(self):
        root = self.root()
        return [w for w in root if w is not None and showing(w)] if root else []

    def window(self, title):
        """The program's shown top-level window of that title (a closed one
        stays in the tree, hidden)."""
        window = wait_until(f'the window "{title}"', lambda: next(
            (w for w in self._showing_windows() if w.name == title), None))
        trace(f'window "{title}" is shown')
        return window

    def wait_closed(self, title):
        wait_until(f'the window "{title}" to close',
                   lambda: all(w.name != title for w in self._showing_windows()))
        trace(f'window "{title}" is closed')

    def wait_active(self, window):
        """Waits until the window has the focus: for the program (its state
        in the tree) and for the window manager (its active window, which
        may follow a moment later, and which its keys and the frame reads
        below go by)."""
        self._wait_x_window(window, "the window manager to activate", "its active window",
                            "getactivewindow")

    def wait_input_focus(self, window):
        """Waits until the window has the focus for the program (its state in
        the tree) and for the X server (its input focus, where typed keys go),
        which is what counts when no window manager runs."""
        self._wait_x_window(window, "the X input focus on", "the input focus", "getwindowfocus")

    def _wait_x_window(self, window, what, holder, query):
        """Waits for the window's active state in the tree, then until
        xdotool `query` names it."""
        wait_until(f'"{window.name}" to become the active window',
                   lambda: has_state(window, pyatspi.STATE_ACTIVE))
        wait_for_value(f'{what} "{window.name}" ({holder}\'s name)',
                       lambda: subprocess.run(["xdotool", query, "getwindowname"],
                                              capture_output=True, text=True,
                                              timeout=TIMEOUT).stdout.rstrip("\n"),
                       window.name)

    def control(self, window, name, role=None):
        """The window's control with that accessible name (a caption, or the
        name of an edit field) and, if given, that role."""
        return wait_until(f'"{name}" in "{window.name}"', lambda: next(
            (c for c in descendants(window)
             if c.name == name and (role is None or c.getRole() == role)), None))

    def field(self, window, label):
        """The window's edit field that screen readers announce by the
        caption of its label (not the label itself)."""
        return wait_until(f'the field "{label}" in "{window.name}"', lambda: next(
            (c for c in descendants(window)
             if c.name == label and c.getRole() != pyatspi.ROLE_LABEL), None))

    def message_box(self):
        """The message box on screen: an alert (the tool windows are
        dialogs)."""
        return wait_until("a message box", lambda: next(
            (w for w in self._showing_windows()
             if w.getRole() == pyatspi.ROLE_ALERT), None))

    @staticmethod
    def wait_box_says(box, caption, text):
        """Waits until the box's caption and its labels' text are those."""
        def said():
            box.clearCache()
            labels = [c.name for c in descendants(box) if c.getRole() == pyatspi.ROLE_LABEL and c.name]
            return box.name, " ".join(labels)
        wait_for_value("the message box's caption and text", said, (caption, text))

    def wait_no_message_box(self):
        wait_until("the message box to close", lambda: not any(
            w.getRole() == pyatspi.ROLE_ALERT
            for w in self._showing_windows()))

    # ---- the user's hands --------------------------------------------------
    def click(self, acc):
        x, y, w, h = wait_until(f'"{acc.name}" on screen',
                                lambda: showing(acc) and extents(acc)[2] > 0 and extents(acc))
        trace(f'click "{acc.name}"')
        click_at_point(x + w // 2, y + h // 2)

    def click_at(self, x, y):
        trace(f"click at {x},{y}")
        click_at_point(x, y)

    @staticmethod
    def keys(*names):
        trace(f"keys {' '.join(names)}")
        xdotool("key", "--delay", "40", *names)

    @staticmethod
    def type(text):
        trace(f"type {text!r}")
        xdotool("type", "--delay", "40", text)

    def focus(self, acc):
        """Clicks into a field and waits until it has the keyboard focus."""
        self.click(acc)
        self.wait_focused(acc)

    def wait_focused(self, acc):
        wait_until(f'the focus on "{acc.name}"', lambda: has_state(acc, pyatspi.STATE_FOCUSED))

    @staticmethod
    def wait_text(acc, expected):
        wait_for_value(f'the text of "{acc.name}"', lambda: text_of(acc), expected)

    def _active_x_window(self, window, *query):
        """Waits until the window is the active one and asks xdotool `query`
        about its X window."""
        self.wait_active(window)
        return subprocess.run(["xdotool", "getactivewindow", *query], capture_output=True,
                              text=True, check=True, timeout=TIMEOUT).stdout.rstrip("\n")

    def frame_rect(self, window):
        """Where the window is on screen, with the window manager's frame:
        (x, y, width, height)."""
        active = int(self._active_x_window(window))
        screen = xgrab.Screen()
        try:
            return screen.frame_rect(active)
        finally:
            screen.close()

    def move(self, window, x, y):
        """Moves the window to about (x, y) through the window manager, and
        waits until the program knows its new place."""
        active = self._active_x_window(window)
        trace(f'move "{window.name}" to {x},{y}')
        xdotool("windowmove", "--sync", active, str(x), str(y))
        wait_until(f'"{window.name}" at {x},{y}', lambda: all(
            abs(got - wanted) <= 32 for got, wanted in zip(extents(window)[:2], (x, y))))

    @staticmethod
    def work_area():
        """The desktop's work area (x, y, width, height) as the window manager
        publishes it (_NET_WORKAREA), else the whole screen."""
        out = subprocess.run(["xprop", "-root", "-notype", "_NET_WORKAREA"], capture_output=True,
                             text=True, timeout=TIMEOUT).stdout
        if "=" in out:
            values = [int(v) for v in out.split("=", 1)[1].replace(",", " ").split()[:4]]
            if len(values) == 4:
                return tuple(values)
        screen = xgrab.Screen()
        try:
            return (0, 0, *screen.size())
        finally:
            screen.close()

    def frame_centre_offset(self, window):
        """How far the centre of the window's whole frame lies from the centre
        of the work area: (dx, dy) in pixels."""
        fx, fy, fw, fh = self.frame_rect(window)
        ax, ay, aw, ah = self.work_area()
        return (fx + fw / 2) - (ax + aw / 2), (fy + fh / 2) - (ay + ah / 2)

    def wait_frame_centred(self, window, tolerance=2):
        """Waits until the window's frame is centred on the work area within
        tolerance pixels on both axes; returns the offset."""
        offset = wait_for(f'"{window.name}" centred on the desktop (the frame centre\'s offset '
                          f'from the work area\'s, px)', lambda: self.frame_centre_offset(window),
                          lambda seen: all(abs(d) <= tolerance for d in seen))
        trace(f'"{window.name}" frame centred, offset {offset} px')
        return offset

    def wait_title_bar(self, window, title):
        """Waits until the window manager shows `title` above the window."""
        wait_for_value("the title bar", lambda: self._active_x_window(window, "getwindowname"), title)

    def close_from_title_bar(self, window):
        """Clicks the close button of the window manager's frame, at the right
        end of the title bar."""
        fx, fy, fw, _ = self.frame_rect(window)
        title_height = extents(window)[1] - fy
        if title_height < 8:
            raise Failure(f'"{window.name}" has no title bar to click')
        self.click_at(fx + fw - 1 - title_height // 2, fy + title_height // 2)

    def close_by_keyboard(self, window):
        """Alt+F4, the window manager's close key, on the window once active."""
        self.wait_active(window)
        self.keys("alt+F4")

    # ---- the end -----------------------------------------------------------
    def wait_exit(self):
        try:
            return self.process.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end") from None

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(timeout=TIMEOUT)
        self._log.close()

    def report_failure(self, exc, screen_path):
        """Prints what went wrong with the tree as it stands, and grabs the
        screen into screen_path."""
        print(f"FAILED: {exc}\n\nAccessibility tree:\n{self.dump_tree()}", file=sys.stderr)
        save_screen(screen_path)
        print(f"\nScreen: {screen_path}", file=sys.stderr)

    def dump_tree(self):
        """The program's accessibility tree, shown windows only, as text."""
        lines = []

        def walk(acc, depth):
            try:
                states = [pyatspi.stateToString(s) for s in acc.getState().getStates()
                          if s in (pyatspi.STATE_FOCUSED, pyatspi.STATE_CHECKED,
                                   pyatspi.STATE_ACTIVE, pyatspi.STATE_ENABLED)]
                lines.append(f"{'  ' * depth}[{acc.getRoleName()}] {acc.name!r} "
                             f"text={text_of(acc)!r} at={extents(acc)} {','.join(states)}")
            except Exception as exc:
                lines.append(f"{'  ' * depth}<unreadable: {exc}>")
            for child in acc:
                if child is not None and showing(child):
                    walk(child, depth + 1)

        if self.process.poll() is not None:
            return f"(the program has ended, status {self.process.returncode})"
        try:
            root = self.root()
        except Failure as exc:
            return f"({exc})"
        if root is None:
            return "(the program is not in the accessibility tree)"
        lines.append(f"[application] {root.name!r}")
        for window in root:
            if window is not None and showing(window):
                walk(window, 1)
        return "\n".join(lines)


def save_screen(path, rect=None):
    """Writes a PNG of the rectangle (x, y, width, height), or of the screen."""
    screen = xgrab.Screen()
    try:
        png = screen.grab_png(rect)
    finally:
        screen.close()
    with open(path, "wb") as out:
        out.write(png)
