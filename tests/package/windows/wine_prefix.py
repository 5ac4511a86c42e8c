"""The fresh Wine prefix that scripts/wine-session.sh made for one package
check (its private prefix, persistent wineserver, Xvfb and openbox): Windows
paths mapped into it, the registry read with `reg query`, and snapshots
taken with the server stopped, so that it has saved the registry."""
import os
import re
import subprocess
import tempfile

import prefix_snapshot

_REG_VALUE = re.compile(r"^    (.*?)    (REG_\w+)(?:    (.*))?$")
_QUIET = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}


class Prefix:
    def __init__(self):
        self.env = dict(os.environ)
        self.root = self.env["WINEPREFIX"]
        self.home = self.env["HOME"]

    def settle(self):
        """Lets Wine complete its own set-up (network cards, display classes),
        which it does when a program first opens the desktop after the
        prefix was made, so that a snapshot after it shows only what the
        programs did."""
        self._restart_server()
        self.run("rundll32.exe", "user32.dll,GetDesktopWindow")

    def report_windows(self, version):
        """Makes Wine tell programs it is that Windows ("win10", "win81"):
        its own default is older than the programs need."""
        status, _ = self.run("reg", "add", "HKCU\\Software\\Wine", "/v", "Version", "/t", "REG_SZ",
                             "/d", version, "/f", timeout=60)
        assert status == 0, f"could not set the Windows version to {version}"

    def user(self):
        names = [n for n in os.listdir(os.path.join(self.root, "drive_c", "users")) if n != "Public"]
        assert len(names) == 1, f"expected one user profile, found {names}"
        return names[0]

    def unix(self, windows_path):
        drive, _, rest = windows_path.partition(":\\")
        assert drive.upper() == "C", f"{windows_path} is not on C:"
        return os.path.join(self.root, "drive_c", *rest.split("\\"))

    def wine(self, program, *args, **popen):
        return subprocess.Popen(["wine", program, *args], env=self.env, **popen)

    def run(self, *command, timeout=120, cwd=None):
        """Runs a Windows program to its end; returns its status and output.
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
        prefix, and starts the persistent server again."""
        self._stop_server()
        state = prefix_snapshot.take(self.root, self.home)
        self._start_server()
        return state

    def _restart_server(self):
        self._stop_server()
        self._start_server()

    def _stop_server(self):
        subprocess.run(["wineserver", "-k"], env=self.env, timeout=60, **_QUIET)
        subprocess.run(["wineserver", "-w"], env=self.env, timeout=60, **_QUIET)

    def _start_server(self):
        subprocess.run(["wineserver", "-p"], env=self.env, timeout=30, check=True)
