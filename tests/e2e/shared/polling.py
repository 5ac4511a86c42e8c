"""The bounded wait that every step of an end-to-end run goes through, the
failure it raises and the progress lines that show how far a run got."""
import time


class Failure(AssertionError):
    """What the user would have seen differs from what was expected."""


def expect(what, actual, expected):
    if actual != expected:
        raise Failure(f"{what}: expected {expected!r}, got {actual!r}")


_START = time.monotonic()


def trace(text):
    """One line of progress, so that a failure's output shows how far it got."""
    print(f"[{time.monotonic() - _START:6.2f}s] {text}", flush=True)


def wait_for(what, read, accepts, timeout, passing=(Exception,), show_seen=True):
    """Reads read() until accepts(value) holds for what it gave, and returns
    that value: the program, the window manager and the accessibility bus
    all answer a moment after the input that asked, so nothing they show is
    checked from a single read. An error of the kinds in `passing` counts as
    no value yet (the windows change under the probe while they open and
    close). Raises Failure naming `what`, what the last read gave (unless
    not `show_seen`) and the last such error, when the time runs out."""
    deadline = time.monotonic() + timeout
    error = None
    seen = []
    while True:
        try:
            value = read()
            seen[:] = [value]
            if accepts(value):
                return value
        except passing as exc:
            error = exc
        if time.monotonic() > deadline:
            detail = f"; last seen {seen[0]!r}" if seen and show_seen else ""
            detail += f" (last error: {error})" if error else ""
            raise Failure(f"timed out after {timeout:g}s waiting for {what}{detail}")
        time.sleep(0.05)


def wait_for_value(what, read, expected, timeout, passing=(Exception,)):
    """Reads read() until it gives `expected` (see wait_for)."""
    return wait_for(f"{what}: {expected!r}", read, lambda value: value == expected, timeout, passing)


def wait_until(what, probe, timeout, passing=(Exception,)):
    """Polls probe() until it gives a true value, and returns that value
    (see wait_for; the failure leaves out the false values it gave)."""
    return wait_for(what, probe, bool, timeout, passing, show_seen=False)
