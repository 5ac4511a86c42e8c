"""What the program's windows show, as read from outside by reader.exe
(tests/e2e/windows/reader) running in the same Wine prefix: the standard
controls' texts, check states, the keyboard focus and message boxes."""
import json
import queue
import subprocess
import threading


class Control:
    """One child control as the reader saw it (its JSON fields as attributes)."""

    def __init__(self, fields):
        self.__dict__.update(fields)

    def centre(self):
        left, top, right, bottom = self.rect
        return (left + right) // 2, (top + bottom) // 2

    def __repr__(self):
        return f"{self.cls} {self.text!r}"


class Window(Control):
    """A top-level window and its controls, in the order the reader found them."""

    def __init__(self, fields):
        super().__init__(fields)
        self.controls = []

    def of_class(self, cls):
        return [c for c in self.controls if c.cls.lower() == cls.lower()]

    def control(self, text, cls=None):
        """The visible control with exactly this text (and class), or None."""
        return next((c for c in self.controls if c.text == text and c.visible
                     and (cls is None or c.cls.lower() == cls.lower())), None)

    def field_by_label(self, caption):
        """The edit that the label of this caption names: the only edit of the
        window, or the nearest one to the right of the label on its line."""
        edits = [c for c in self.of_class("Edit") if c.visible]
        if len(edits) == 1:
            return edits[0]
        label = self.control(caption, "Static")
        if label is None:
            return None
        _, top, right, bottom = label.rect
        beside = [e for e in edits if e.rect[0] >= right and e.rect[1] < bottom and e.rect[3] > top]
        return min(beside, key=lambda e: e.rect[0], default=None)

    def message_text(self):
        """A message box's text: its text statics, joined."""
        return " ".join(c.text for c in self.of_class("Static")
                        if c.kind == "text" and c.visible and c.text)

    def has_icon(self):
        return any(c.kind == "icon" and c.visible and c.icon for c in self.of_class("Static"))

    def buttons(self):
        return [c.text for c in self.of_class("Button") if c.visible]

    def status_panels(self):
        bars = self.of_class("msctls_statusbar32")
        return bars[0].panels if bars else None


class Snapshot:
    """Everything the program showed at one moment."""

    def __init__(self, lines):
        self.windows, self.focus, self.pid = [], None, 0
        controls = []
        for line in lines:
            fields = json.loads(line)
            kind = fields.pop("type")
            fields["cls"] = fields.pop("class", None)
            if kind == "window":
                self.windows.append(Window(fields))
            elif kind == "control":
                controls.append(Control(fields))
            elif kind == "focus":
                self.focus, self.pid = fields["focus"], fields["pid"]
        by_handle = {w.hwnd: w for w in self.windows}
        for control in controls:
            by_handle[control.window].controls.append(control)

    def running(self):
        return self.pid != 0

    def window(self, caption):
        return next((w for w in self.windows if w.text == caption and not w.messagebox), None)

    def message_boxes(self):
        return [w for w in self.windows if w.messagebox]

    def focused(self):
        """The control with the keyboard focus, or None."""
        return next((c for w in self.windows for c in w.controls if c.hwnd == self.focus), None)

    def dump(self):
        lines = [f"process {self.pid}, focus {self.focus}"]
        for w in self.windows:
            state = [name for name in ("active", "enabled", "messagebox") if getattr(w, name)]
            lines.append(f"[{w.cls}] {w.text!r} {w.rect} {','.join(state)}")
            for c in w.controls:
                extra = {k: v for k, v in vars(c).items() if k in ("kind", "checked", "panels", "icon")}
                flags = "".join(f for f, on in (("F", c.focused), ("-", not c.enabled),
                                                 ("h", not c.visible)) if on)
                lines.append(f"    {c.cls} {c.text!r} {c.rect} {flags} {extra or ''}")
        return "\n".join(lines)


class Reader:
    """One reader.exe in serve mode: each read names the program by the
    caption of one of its windows and answers with a Snapshot."""

    def __init__(self, session, reader_exe, answer_timeout=20):
        self._timeout = answer_timeout
        self._process = session.wine(reader_exe, "--serve", stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self._lines = queue.Queue()
        threading.Thread(target=self._pump, daemon=True).start()

    def _pump(self):
        for raw in self._process.stdout:
            self._lines.put(raw.decode("utf-8"))
        self._lines.put(None)

    def read(self, caption):
        self._process.stdin.write(caption.encode("utf-8") + b"\n")
        self._process.stdin.flush()
        lines = []
        while True:
            try:
                line = self._lines.get(timeout=self._timeout)
            except queue.Empty:
                raise RuntimeError("reader.exe did not answer") from None
            if line is None:
                raise RuntimeError("reader.exe ended")
            if line.strip() == '{"type":"end"}':
                return Snapshot(lines)
            lines.append(line)

    def close(self):
        if self._process.poll() is None:
            self._process.stdin.close()
            try:
                self._process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self._process.kill()
