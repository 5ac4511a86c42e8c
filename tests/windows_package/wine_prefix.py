"""One fresh Wine prefix for one package test, on top of the end-to-end
test's WineSession (virtual X server, openbox, one persistent wineserver):
Windows paths mapped into the prefix, the registry read with `reg query`,
and snapshots taken with the server stopped so that it has saved the
registry."""
import os
import re
import subprocess
import tempfile

import prefix_snapshot
from wine_session import WineSession

_REG_VALUE = re.compile(r"^    (.*?)    (REG_\w+)(?:    (.*))?$")


class Prefix(WineSession):
    def __init__(self, log_dir):
        super().__init__({"LANG": "C.UTF-8"}, screen="1280x1024x24", log_dir=log_dir)
        # The user's home is the test's own, and Wine writes no desktop menu
        # entries into it for the shortcuts it sees being made.
        self.home = os.path.join(self.work, "home")
        os.makedirs(self.home)
        self.env["HOME"] = self.home
        self.env["WINEDLLOVERRIDES"] += ";winemenubuilder.exe=d"

    def __enter__(self):
        super().__enter__()
        # Wine completes its own set-up (network cards, display classes) when
        # a program first opens the desktop after the prefix was made: let
        # that happen before any snapshot, so that what follows is what the
        # programs did.
        self._stop_server()
        self._start_server()
        self.run("rundll32.exe", "user32.dll,GetDesktopWindow")
        return self

    @property
    def root(self):
        return self.env["WINEPREFIX"]

    def user(self):
        names = [n for n in os.listdir(os.path.join(self.root, "drive_c", "users")) if n != "Public"]
        assert len(names) == 1, f"expected one user profile, found {names}"
        return names[0]

    def unix(self, windows_path):
        drive, _, rest = windows_path.partition(":\\")
        assert drive.upper() == "C", f"{windows_path} is not on C:"
        return os.path.join(self.root, "drive_c", *rest.split("\\"))

    def run(self, *command, timeout=120, cwd=None):
        """Runs a Windows program to its end; returns its output and status.
        The output goes through a file: a pipe would stay open as long as
        any Wine process that the program started, such as the desktop."""
        with tempfile.TemporaryFile() as out:
            result = subprocess.run(["wine", *command], env=self.env, cwd=cwd, stdout=out,
                                    stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL,
                                    timeout=timeout)
            out.seek(0)
            return result.returncode, out.read().decode("utf-8", "replace")

    def reg_query(self, key):
        """The values of a key as {name: (type, data)}, or None without the key."""
        status, output = self.run("reg", "query", key, timeout=60)
        if status != 0:
            return None
        values = {}
        for line in output.splitlines():
            match = _REG_VALUE.match(line)
            if match:
                values[match.group(1)] = (match.group(2), match.group(3) or "")
        return values

    def snapshot(self):
        """Stops the wineserver (it saves the registry as it ends), reads the
        prefix, and starts a persistent server again."""
        self._stop_server()
        state = prefix_snapshot.take(self.root, self.home)
        self._start_server()
        return state

    def _stop_server(self):
        quiet = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
        subprocess.run(["wineserver", "-k"], env=self.env, timeout=60, **quiet)
        subprocess.run(["wineserver", "-w"], env=self.env, timeout=60, **quiet)

    def _start_server(self):
        subprocess.run(["wineserver", "-p60"], env=self.env, timeout=30, check=True)
