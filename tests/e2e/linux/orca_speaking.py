"""The screen reader Orca, run for the end-to-end cases that assert on what
it says: started in a pid namespace of its own (it refuses to start while
any process called orca exists, a zombie included), with settings of its
own, and its utterances read from the "SPEECH OUTPUT:" lines of its debug
file, which it is made to write line by line."""
import os
import re
import subprocess
import sys
import time

from polling import Failure, trace

ORCA = "/usr/bin/orca"

# Orca's own start script, run with its debug file opened line-buffered:
# Orca opens it block-buffered, so what it said would reach the file late.
_LINE_BUFFERED_ORCA = r'''
import builtins, runpy, sys
target, script = sys.argv[1], sys.argv[2]
real_open = builtins.open
def line_open(path, mode="r", *args, **kwargs):
    if path == target and "w" in mode:
        return real_open(path, mode, buffering=1, encoding="utf-8")
    return real_open(path, mode, *args, **kwargs)
builtins.open = line_open
sys.argv = ["orca", "--debug-file", target] + sys.argv[3:]
runpy.run_path(script, run_name="__main__")
'''

# A pid namespace with a /proc of its own, so that Orca's look for other
# Orcas sees only this one. Not unshare's --mount-proc: that first makes "/"
# private, which fails where "/" is no mount point (a chroot); the /proc
# mount alone is made private instead, so the new proc mounted over it stays
# in the namespace.
_OWN_PID_NAMESPACE = [
    "unshare", "--pid", "--fork", "--mount", "--propagation", "unchanged", "--",
    "sh", "-c", 'mount --make-rprivate /proc && mount -t proc proc /proc && exec "$@"', "orca",
]

# Speech on, key echo on, an object's place in its group spoken ("1 of
# 10"), and nothing asked of the user at the first start.
_SETTINGS = '''{
    "general": {"enableSpeech": true, "enableKeyEcho": true, "enableEchoByCharacter": false,
                "enablePositionSpeaking": true,
                "firstStart": false, "speechServerFactory": "orca.speechdispatcherfactory",
                "keyboardLayout": 1, "orcaModifierKeys": ["Insert", "KP_Insert"]},
    "keybindings": {}, "pronunciations": {}, "profiles": {"default": {"profile": ["Default", "default"]}}
}'''

# The utterance is quoted, then the voice follows in braces.
_UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(?:\{.*)?$")


class Orca:
    def __init__(self, work, timeout):
        self.timeout = timeout
        self.debug_path = os.path.join(work, "orca-debug.out")
        if os.path.exists(self.debug_path):
            os.remove(self.debug_path)  # a run before this one's
        prefs = os.path.join(work, "orca-prefs")
        os.makedirs(prefs, exist_ok=True)
        with open(os.path.join(prefs, "user-settings.conf"), "w", encoding="utf-8") as settings:
            settings.write(_SETTINGS)
        self.transcript = []  # (step, utterance), as heard
        self._read = 0
        self._step = "start"
        env = dict(os.environ, HOME=work, XDG_CONFIG_HOME=os.path.join(work, "config"),
                   XDG_DATA_HOME=os.path.join(work, "data"))
        command = [sys.executable, "-B", "-c", _LINE_BUFFERED_ORCA, self.debug_path, ORCA,
                   "--user-prefs", prefs]
        if os.geteuid() == 0:
            command = [*_OWN_PID_NAMESPACE, *command]
        self._log = open(os.path.join(work, "orca-output.log"), "w", encoding="utf-8")
        self.process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL,
                                        stdout=self._log, stderr=subprocess.STDOUT,
                                        start_new_session=True)

    def step(self, name):
        """Names what the utterances heard from now on are for."""
        self.poll()
        self._step = name
        trace(f"orca step: {name}")

    def poll(self):
        try:
            with open(self.debug_path, encoding="utf-8", errors="replace") as debug:
                lines = debug.read().splitlines()
        except FileNotFoundError:
            return
        for line in lines[self._read:]:
            match = _UTTERANCE.search(line)
            if match:
                self.transcript.append((self._step, match.group(1).strip()))
        # The last line may be half written: read it again next time.
        self._read = max(len(lines) - 1, self._read)

    def heard_in(self, step):
        self.poll()
        return [said for name, said in self.transcript if name == step]

    def wait_heard(self, what, probe, timeout=None):
        """Waits until probe(utterances of this step) is true; fails naming
        what it waited for and what was heard."""
        deadline = time.monotonic() + (timeout or self.timeout)
        while True:
            heard = self.heard_in(self._step)
            if probe(heard):
                return heard
            if self.process.poll() is not None:
                raise Failure(f"Orca ended (status {self.process.returncode}) waiting for {what}; "
                              f"heard {heard!r}")
            if time.monotonic() > deadline:
                raise Failure(f"Orca did not say {what} within {timeout or self.timeout} s; "
                              f"it said {heard!r}")
            time.sleep(0.1)

    def wait_quiet(self, quiet_for=1.0):
        """Waits until Orca has said nothing new for quiet_for seconds, at
        most the timeout; says how long it took."""
        start = time.monotonic()
        heard, since = len(self.transcript), time.monotonic()
        while time.monotonic() - start < self.timeout:
            self.poll()
            if len(self.transcript) != heard:
                heard, since = len(self.transcript), time.monotonic()
            elif time.monotonic() - since >= quiet_for:
                break
            time.sleep(0.1)
        return f"Orca quiet after {time.monotonic() - start:.1f} s"

    def wait_ready(self):
        """Orca speaks once its speech is up."""
        deadline = time.monotonic() + self.timeout * 2
        while time.monotonic() < deadline:
            if os.path.exists(self.debug_path):
                with open(self.debug_path, encoding="utf-8", errors="replace") as debug:
                    if "SPEECH OUTPUT:" in debug.read():
                        return
            if self.process.poll() is not None:
                break
            time.sleep(0.2)
        # What made it stop before its debug file was opened (unshare, the
        # start script) is only in its output.
        ended = self.process.poll()
        status = "still running" if ended is None else f"ended with status {ended}"
        self._log.flush()
        with open(self._log.name, encoding="utf-8", errors="replace") as output:
            tail = output.read().splitlines()[-5:]
        raise Failure(f"Orca did not start speaking ({status}); see {self.debug_path}; "
                      f"its output ends {tail!r}")

    def stop(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, 15)
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, 9)
                self.process.wait(timeout=10)
        self._log.close()
