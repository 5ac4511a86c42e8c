"""A throw-away Windows desktop for one end-to-end run: a virtual X server
with the openbox window manager, and a private Wine prefix served by one
persistent wineserver. Everything started here is ended again on leaving,
whatever happened, and the X server and window manager also die with this
process if it is killed outright."""
import ctypes
import os
import shutil
import signal
import subprocess
import tempfile
import time

_PR_SET_PDEATHSIG = 1


def _die_with_parent():
    ctypes.CDLL(None, use_errno=True).prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)


def _wait_until(what, probe, timeout):
    deadline = time.monotonic() + timeout
    while not probe():
        if time.monotonic() > deadline:
            raise RuntimeError(f"timed out after {timeout:g}s waiting for {what}")
        time.sleep(0.1)


def _display_range():
    """Display numbers to try, from KELVO_E2E_DISPLAYS ("31-39"); None lets
    the X server pick a free one itself."""
    spec = os.environ.get("KELVO_E2E_DISPLAYS")
    if not spec:
        return None
    first, _, last = spec.partition("-")
    return range(int(first), int(last or first) + 1)


class WineSession:
    """Use as a context manager; `env` is then the environment every Wine
    process of the run must get (one prefix, one server, one locale)."""

    def __init__(self, locale_env, screen="1024x768x24", log_dir="."):
        self.work = tempfile.mkdtemp(prefix="kelvo-e2e-win32-")
        self.log_dir = log_dir
        self._screen = screen
        self._children = []
        self.env = dict(os.environ)
        for name in ("LANGUAGE", "LC_NUMERIC", "LC_MESSAGES", "WINESERVER", "WINELOADER"):
            self.env.pop(name, None)
        self.env.update(locale_env, WINEPREFIX=os.path.join(self.work, "prefix"), WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=", WINEARCH="win64")

    def __enter__(self):
        try:
            self._start_x()
            self._start_window_manager()
            self._start_wine()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def _log(self, name):
        return open(os.path.join(self.log_dir, name), "w")

    def _spawn(self, command, log_name, **extra):
        process = subprocess.Popen(command, env=self.env, stdin=subprocess.DEVNULL,
                                   stdout=self._log(log_name), stderr=subprocess.STDOUT,
                                   preexec_fn=_die_with_parent, **extra)
        self._children.append(process)
        return process

    def _start_x(self):
        numbers = _display_range()
        if numbers is None:
            read_end, write_end = os.pipe()
            self._spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", self._screen,
                         "-nolisten", "tcp", "-noreset"], "xvfb.log", pass_fds=(write_end,))
            os.close(write_end)
            with os.fdopen(read_end) as reported:
                number = reported.readline().strip()
            if not number:
                raise RuntimeError("Xvfb did not start")
            self.env["DISPLAY"] = f":{number}"
            return
        for number in numbers:
            if os.path.exists(f"/tmp/.X{number}-lock"):
                continue
            server = self._spawn(["Xvfb", f":{number}", "-screen", "0", self._screen,
                                  "-nolisten", "tcp", "-noreset"], f"xvfb-{number}.log")
            socket = f"/tmp/.X11-unix/X{number}"
            _wait_until("Xvfb", lambda: os.path.exists(socket) or server.poll() is not None, 10)
            if server.poll() is None:
                self.env["DISPLAY"] = f":{number}"
                return
        raise RuntimeError(f"no free X display in {os.environ['KELVO_E2E_DISPLAYS']}")

    def _start_window_manager(self):
        self._spawn(["openbox", "--sm-disable"], "openbox.log")

        def managed():
            probe = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                   capture_output=True, text=True)
            return "window id" in probe.stdout
        _wait_until("openbox", managed, 10)

    def _start_wine(self):
        # The server first, so that wineboot and everything after share it; it
        # outlives its last program by a minute only, should this run be killed.
        subprocess.run(["wineserver", "-p60"], env=self.env, check=True, timeout=30)
        with self._log("wineboot.log") as log:
            subprocess.run(["wineboot", "-i"], env=self.env, stdin=subprocess.DEVNULL,
                           stdout=log, stderr=subprocess.STDOUT, check=True, timeout=180)

    def wine(self, program, *args, **popen):
        """Starts a Windows program of the run; its Wine process is returned."""
        return subprocess.Popen(["wine", program, *args], env=self.env, **popen)

    def close(self):
        if "WINEPREFIX" in self.env and os.path.isdir(self.env["WINEPREFIX"]):
            subprocess.run(["wineserver", "-k"], env=self.env, timeout=30,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            subprocess.run(["wineserver", "-w"], env=self.env, timeout=30,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for process in reversed(self._children):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait(timeout=5)
        self._children.clear()
        shutil.rmtree(self.work, ignore_errors=True)
