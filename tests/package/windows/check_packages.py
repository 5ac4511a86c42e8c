"""One check of the Windows packages under Wine, inside scripts/wine-session.sh
(a fresh prefix each): "AllUsers" or "CurrentUser" installs the installer
silently that way, checks what it put where, starts the installed program
from what its shortcut names and ends it by "Exit", uninstalls it silently
and checks that the prefix is as before; "older" runs the installer on a
Windows older than 10, which it must refuse without changing anything;
"portable" runs the .zip's program
alone in an empty folder, opens and closes each tool, ends it and checks
that the run changed nothing in the registry or in any folder.
Usage: check_packages.py {AllUsers,CurrentUser,older,portable} --installer EXE --zip ZIP
                         --version V --reader reader.exe [--artifacts DIR]"""
import argparse
import os
import re
import subprocess
import sys
import time
import zipfile

# The Windows end-to-end test's reader and desktop driver.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "e2e", "windows"))
import pe_image  # noqa: E402
import shell_link  # noqa: E402
import winreader  # noqa: E402
from prefix_snapshot import differences  # noqa: E402
from windesktop import Desktop, Failure, trace  # noqa: E402
# On the path windesktop puts the shared helpers on.
from polling import expect  # noqa: E402
from wine_prefix import Prefix  # noqa: E402

LAUNCHER = "Kelvo Utilities 1.0"
LAUNCHER_BUTTONS = ["Metric Conversion Callculator", "Loan Repayment Calculator",
                    "Credit Card Validator", "Exit"]
# Each tool's launcher button and the caption of the window it opens.
TOOLS = [("Metric Conversion Callculator", "Kelvo Desktop Metric Conversion Calculator 1.0"),
         ("Loan Repayment Calculator", "Kelvo Loan Repayment Calculator"),
         ("Credit Card Validator", "Credit Card Validator")]

APP = "Kelvo Utilities"
PROGRAM = "kelvo_utilities.exe"
UNINSTALLER = "Uninstall.exe"
PUBLISHER = "The Kelvo Utilities developers"
PORTABLE_FILES = {PROGRAM, "README.txt", "LICENSE.txt"}
UNINSTALL_KEY = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + APP
# NSIS's uninstaller runs from a copy of itself in the temporary folder
# (C:\users\<user>\Temp under Wine) and asks Windows to delete that copy at
# the next start: the copy and that request are all an uninstall may leave.
NSIS_TEMP_COPY = r"^users/[^/]+/(AppData/Local/)?Temp/~nsu\w*\.tmp(/|$)"


def nsis_temp_delete(key, old, new):
    """Whether a registry change only asks for NSIS's copies to be deleted."""
    if old is not None or not key.endswith("Control\\\\Session Manager") or new is None \
            or not new.startswith('"PendingFileRenameOperations"='):
        return False
    paths = [p for p in new.split('"', 3)[3].split("\\0") if p.strip('"')]
    return all(re.search(r"\\~nsu\w*\.tmp", p) for p in paths)


MODES = {
    "AllUsers": {"switches": [], "hive": "HKLM", "other_hive": "HKCU",
                 "folder": "C:\\Program Files\\" + APP,
                 "menu": "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs"},
    "CurrentUser": {"switches": ["/CurrentUser"], "hive": "HKCU", "other_hive": "HKLM",
                    "folder": "C:\\users\\{user}\\AppData\\Local\\Programs\\" + APP,
                    "menu": "C:\\users\\{user}\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs"},
}


def poll(what, probe, timeout=60):
    deadline = time.monotonic() + timeout
    while not probe():
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout}s waiting for {what}")
        time.sleep(0.5)


class Program:
    """A run of the program: started, read through reader.exe, driven
    through the X server, ended by the launcher's "Exit" with status 0."""

    def __init__(self, prefix, exe, cwd, reader_exe, log_path):
        self._log = open(log_path, "w")
        self._process = prefix.wine(exe, cwd=cwd, stdin=subprocess.DEVNULL, stdout=self._log,
                                    stderr=subprocess.STDOUT)
        self._reader = winreader.Reader(prefix, reader_exe)
        self.desktop = Desktop(prefix, self._reader, LAUNCHER)

    def shows_launcher(self):
        expect("the launcher's buttons", self.desktop.window(LAUNCHER).buttons(), LAUNCHER_BUTTONS)
        trace("the launcher shows its four buttons")

    def press(self, button):
        self.desktop.click(self.desktop.control(LAUNCHER, button, "Button"))

    def use_every_tool(self):
        """Opens each tool from the launcher and closes it from its title bar."""
        for button, caption in TOOLS:
            self.press(button)
            self.desktop.window(caption)
            self.desktop.close_from_title_bar(caption)
            self.desktop.wait_closed(caption)
            self.desktop.window(LAUNCHER)

    def exit(self):
        self.press("Exit")
        try:
            status = self._process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end") from None
        self.desktop.wait("the program's windows to go", lambda s: not s.running())
        expect("the program's exit status", status, 0)
        trace("the program ended with status 0")

    def close(self):
        self._reader.close()
        if self._process.poll() is None:
            self._process.kill()
        self._log.close()


def check_key(prefix, mode, folder, version):
    key = f"{mode['hive']}\\{UNINSTALL_KEY}"
    values = prefix.reg_query(key)
    assert values is not None, f"no uninstall entry {key}"
    exe = f"{folder}\\{PROGRAM}"
    expected = {"DisplayName": APP, "DisplayVersion": version, "Publisher": PUBLISHER,
                "DisplayIcon": exe + ",0", "InstallLocation": folder,
                "UninstallString": f'"{folder}\\{UNINSTALLER}" /{mode["name"]}'}
    for name, data in expected.items():
        assert values.get(name, (None, None))[1] == data, f"{key} {name} is {values.get(name)}"
    kind, size = values.get("EstimatedSize", (None, "0"))
    on_disk = sum(os.path.getsize(os.path.join(prefix.unix(folder), f))
                  for f in os.listdir(prefix.unix(folder)))
    assert kind == "REG_DWORD" and abs(int(size, 16) - on_disk / 1024) < 4, \
        f"EstimatedSize {size} KiB for {on_disk} bytes installed"
    assert prefix.reg_query(f"{mode['other_hive']}\\{UNINSTALL_KEY}") is None, \
        f"an uninstall entry under {mode['other_hive']} too"
    trace(f"uninstall entry {key}: " + ", ".join(f"{n}={d}" for n, (_, d) in sorted(values.items())))
    return values


def check_installed_files(prefix, folder, package_program):
    files = set(os.listdir(prefix.unix(folder)))
    assert files == PORTABLE_FILES | {UNINSTALLER}, f"{folder} holds {sorted(files)}"
    with open(os.path.join(prefix.unix(folder), PROGRAM), "rb") as f:
        assert pe_image.same_program(f.read(), package_program), "the installed program differs from the .zip's"
    trace(f"{folder} holds {', '.join(sorted(files))}")


def check_shortcut(prefix, menu, folder):
    lnk = f"{menu}\\{APP}.lnk"
    assert os.path.isfile(prefix.unix(lnk)), f"no shortcut {lnk}"
    link = shell_link.read(prefix.unix(lnk))
    exe = f"{folder}\\{PROGRAM}"
    assert link["target"] == exe, f"the shortcut points at {link['target']}"
    assert link.get("icon_location") == exe and link["icon_index"] == 0, \
        f"the shortcut's icon is {link.get('icon_location')},{link['icon_index']}"
    assert link.get("working_dir") == folder, f"the shortcut starts in {link.get('working_dir')}"
    trace(f"shortcut {lnk} -> {exe} (icon {exe},0)")
    return lnk, link


def uninstall(prefix, values, folder, lnk):
    match = re.fullmatch(r'"([^"]+)"\s*(.*)', values["QuietUninstallString"][1])
    assert match, f"QuietUninstallString {values['QuietUninstallString']}"
    status, _ = prefix.run(match.group(1), *match.group(2).split())
    assert status == 0, f"the uninstaller ended with status {status}"
    # The uninstaller hands over to its copy in the temporary folder and
    # returns at once; the folder goes last.
    poll("the uninstaller to remove the program's folder",
         lambda: not os.path.exists(prefix.unix(folder)))
    assert not os.path.exists(prefix.unix(lnk)), f"{lnk} is still there"
    trace(f"silent uninstall ({values['QuietUninstallString'][1]}) removed the folder and the shortcut")


def check_installer(prefix, args, package_program):
    mode = dict(MODES[args.check], name=args.check)
    folder = mode["folder"].format(user=prefix.user())
    menu = mode["menu"].format(user=prefix.user())
    before = prefix.snapshot()
    switches = ["/S", *mode["switches"]]
    status, _ = prefix.run(os.path.abspath(args.installer), *switches)
    expect(f"the installer's exit status ({' '.join(switches)})", status, 0)
    check_installed_files(prefix, folder, package_program)
    lnk, link = check_shortcut(prefix, menu, folder)
    values = check_key(prefix, mode, folder, args.version)

    run_program(prefix, args, link["target"], prefix.unix(link["working_dir"]), Program.shows_launcher)
    uninstall(prefix, values, folder, lnk)
    left = differences(before, prefix.snapshot(), allowed_files=[NSIS_TEMP_COPY],
                       allowed_value=nsis_temp_delete)
    if left:
        raise Failure("the uninstall left changes behind:\n  " + "\n  ".join(left))
    trace("the prefix is as before the install: registry files and every file")


def check_refused_on_older_windows(prefix, args, _package_program):
    prefix.report_windows("win81")
    before = prefix.snapshot()
    switches = ["/S", "/CurrentUser"]
    status, _ = prefix.run(os.path.abspath(args.installer), *switches)
    expect(f"the installer's exit status on Windows 8.1 ({' '.join(switches)})", status, 2)
    left = differences(before, prefix.snapshot())
    if left:
        raise Failure("the refused install changed the prefix:\n  " + "\n  ".join(left))
    trace("refused on Windows 8.1 with exit status 2; the prefix is as before")


def check_portable(prefix, args, package_program):
    folder = os.path.join(prefix.root, "drive_c", "Kelvo")
    os.makedirs(folder)
    with open(os.path.join(folder, PROGRAM), "wb") as f:
        f.write(package_program)
    before = prefix.snapshot()

    def use(program):
        program.shows_launcher()
        program.use_every_tool()
    run_program(prefix, args, "C:\\Kelvo\\" + PROGRAM, folder, use)
    changes = differences(before, prefix.snapshot())
    if changes:
        raise Failure("the run changed the prefix:\n  " + "\n  ".join(changes))
    trace("the run wrote nothing: registry files and every file under C: and the home folder")


def run_program(prefix, args, exe, cwd, use):
    program = Program(prefix, exe, cwd, args.reader, os.path.join(args.artifacts, "program.log"))
    try:
        use(program)
        program.exit()
    except Exception as exc:
        program.desktop.report_failure(exc, os.path.join(args.artifacts, "failure.png"))
        raise
    finally:
        program.close()


def portable_program(zip_path):
    with zipfile.ZipFile(zip_path) as z:
        names = set(z.namelist())
        assert names == PORTABLE_FILES, f"the .zip holds {sorted(names)}"
        trace(f"{os.path.basename(zip_path)} holds {', '.join(sorted(names))}")
        program = z.read(PROGRAM)
    # The shortcut and the uninstall entry show the program's own icon.
    assert pe_image.has_icon(program), f"{PROGRAM} carries no icon"
    return program


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("check", choices=[*MODES, "older", "portable"])
    parser.add_argument("--installer", required=True)
    parser.add_argument("--zip", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--reader", required=True)
    parser.add_argument("--artifacts", default=".")
    args = parser.parse_args()
    os.makedirs(args.artifacts, exist_ok=True)
    if not os.environ.get("KELVO_WINE_SESSION"):
        print("check_packages.py: no Wine session; run it through scripts/wine-session.sh",
              file=sys.stderr)
        return 2
    prefix = Prefix()
    prefix.settle()
    try:
        program = portable_program(args.zip)
        if args.check != "older":
            prefix.report_windows("win10")
        check = {"portable": check_portable, "older": check_refused_on_older_windows}
        check.get(args.check, check_installer)(prefix, args, program)
    except AssertionError as failure:  # Failure, or a check of this file
        print(f"FAILED: {args.check}: {failure}", file=sys.stderr)
        return 1
    print(f"windows package check {args.check}: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
