"""What a blind user hears in the browser: the browser build served from
its folder and opened in Chromium with its accessibility tree on, driven
with the keyboard alone while Orca runs (orca_speaking.py), inside
scripts/e2e-session.sh; each result checked on Orca's utterances.

  run_orca_web.py --site build/web [--artifacts DIR]

Exit status 0 passed, 1 failed, 77 skipped (Orca or Chromium missing)."""
import argparse
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

import desktop
from orca_speaking import ORCA, Orca
from polling import Failure
from program_texts import CAPTION, CONVERSION, EXAMPLES, IN_TO_MM, TOOL_BUTTONS
from run_orca import Checks, says, write_transcript

SKIPPED = 77
PAGE_TITLE = CAPTION  # the page is titled with the program's name
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def conversion(orca, checks):
    """The launcher's first button opens the conversion; its field takes
    the focus; Tab reaches "in to mm"."""
    inches = EXAMPLES["inches"]
    orca.step(f"opening {CONVERSION}")
    desktop.Program.keys("space")
    checks.heard(f'"{CONVERSION}" as a dialog', says(CONVERSION, "dialog"))
    orca.wait_quiet()
    desktop.Program.type(inches["in"])
    orca.step(f'the button "{IN_TO_MM}"')
    desktop.Program.keys("Tab")
    checks.heard(f'the button "{IN_TO_MM}"', says(IN_TO_MM))
    orca.wait_quiet()
    orca.step("the conversion's result")
    desktop.Program.keys("space")
    checks.heard(f'the result "{inches["mm"]}"', says(inches["mm"]))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--artifacts", default=".")
    args = parser.parse_args()
    chromium = shutil.which("chromium")
    if not os.path.exists(ORCA) or chromium is None:
        print("SKIPPED: Orca or Chromium is not installed")
        return SKIPPED
    work = os.path.join(args.artifacts, "orca-web")
    os.makedirs(work, exist_ok=True)
    port = free_port()
    server = subprocess.Popen(["node", os.path.join(ROOT, "scripts", "serve-web.mjs"), args.site, str(port)],
                              stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              start_new_session=True)
    orca = Orca(work, desktop.TIMEOUT)
    checks = Checks(orca)
    browser = None
    profile = tempfile.mkdtemp(prefix="kelvo-chromium-")
    try:
        orca.wait_ready()
        orca.step("the launcher")
        browser = subprocess.Popen(
            [chromium, "--force-renderer-accessibility", "--no-first-run", "--no-sandbox",
             "--disable-gpu", f"--user-data-dir={profile}", "--window-size=1000,740",
             f"http://127.0.0.1:{port}/"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)
        # The page's title, then the launcher's buttons, read by Orca's
        # browse mode.
        checks.heard("the page and the launcher's buttons", says(PAGE_TITLE, TOOL_BUTTONS[CONVERSION]))
        orca.wait_quiet()
        conversion(orca, checks)
    except Failure as exc:
        checks.failed.append(f"stopped: {exc}")
        print(f"FAILED: {exc}", file=sys.stderr)
    finally:
        for process in (browser, server):
            if process is not None and process.poll() is None:
                os.killpg(process.pid, 15)
                process.wait(timeout=10)
        orca.stop()
        shutil.rmtree(profile, ignore_errors=True)
        transcript = os.path.join(args.artifacts, "orca-web-transcript.txt")
        write_transcript(orca, transcript)
        print(f"Orca's transcript: {transcript}")
    if checks.failed:
        print(f"orca web: {len(checks.failed)} check(s) failed", file=sys.stderr)
        return 1
    print("orca web: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
