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


def wait_until(what, probe, timeout, passing=(Exception,)):
    """Polls probe() until it gives a true value, and returns that value.
    An error of the kinds in `passing` counts as no value yet (the windows
    change under the probe while they open and close). Raises Failure naming
    `what`, and the last such error, when the time runs out."""
    deadline = time.monotonic() + timeout
    error = None
    while True:
        try:
            value = probe()
        except passing as exc:
            value, error = None, exc
        if value:
            return value
        if time.monotonic() > deadline:
            detail = f" (last error: {error})" if error else ""
            raise Failure(f"timed out after {timeout:g}s waiting for {what}{detail}")
        time.sleep(0.05)
