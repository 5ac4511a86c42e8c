"""Installs the Windows installer silently into a fresh Wine prefix, for all
users and for the current user, checks what it put where, starts the
installed program and ends it, uninstalls it silently and checks that the
prefix is as before; then runs the portable .zip's program alone in an empty
folder, opens each tool, and checks that the run changed nothing in the
registry or the user's folders.
Usage: check_packages.py --installer EXE --zip ZIP --version V [--reader reader.exe]
                         [--artifacts DIR]"""
import argparse
import os
import re
import sys
import time
import traceback
import zipfile

# The end-to-end test's Wine session and window reader, beside this folder.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e_win32"))
import desktop as ui  # noqa: E402
import shell_link  # noqa: E402
from prefix_snapshot import differences  # noqa: E402
from wine_prefix import Prefix  # noqa: E402

APP = "Kelvo Utilities"
PROGRAM = "kelvo_utilities.exe"
UNINSTALLER = "Uninstall.exe"
PUBLISHER = "The Kelvo Utilities developers"
PORTABLE_FILES = {PROGRAM, "README.txt", "LICENSE.txt"}
UNINSTALL_KEY = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + APP
# NSIS's uninstaller runs from a copy of itself in the temporary folder,
# which Windows removes later; that copy is all an uninstall may leave.
# It asks Windows to delete that copy at the next start; under Wine the
# copy lives in C:\users\<user>\Temp.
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


def ok(text):
    print(f"  ok: {text}", flush=True)


def poll(what, probe, timeout=60):
    deadline = time.monotonic() + timeout
    while not probe():
        assert time.monotonic() < deadline, f"timed out after {timeout}s waiting for {what}"
        time.sleep(0.5)


def started(prefix, exe_windows_path, cwd, reader_exe):
    """Starts a program of the prefix and returns it with a Desktop to drive it."""
    process = prefix.wine(exe_windows_path, cwd=cwd)
    reader = ui.Reader(prefix, reader_exe) if reader_exe else None
    return process, reader, ui.Desktop(prefix.env, reader)


def ended(process, reader):
    if reader is not None:
        reader.close()
    code = process.wait(timeout=60)
    assert code == 0, f"the program ended with status {code}"
    ok("it ended with status 0")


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
    ok(f"uninstall entry {key}: " + ", ".join(f"{n}={d}" for n, (_, d) in sorted(values.items())))
    return values


def same_program(a, b):
    """Whether two copies of a Windows program are the same but for the link
    time and checksum in their headers, which stripping each copy renews."""
    def masked(image):
        image = bytearray(image)
        header = int.from_bytes(image[0x3C:0x40], "little")
        image[header + 8:header + 12] = bytes(4)  # TimeDateStamp
        image[header + 88:header + 92] = bytes(4)  # optional header's CheckSum
        return image
    return masked(a) == masked(b)


def check_installed_files(prefix, folder, package_program):
    files = set(os.listdir(prefix.unix(folder)))
    assert files == PORTABLE_FILES | {UNINSTALLER}, f"{folder} holds {sorted(files)}"
    with open(os.path.join(prefix.unix(folder), PROGRAM), "rb") as f:
        assert same_program(f.read(), package_program), "the installed program differs from the .zip's"
    ok(f"{folder} holds {', '.join(sorted(files))}")


def check_shortcut(prefix, menu, folder):
    lnk = f"{menu}\\{APP}.lnk"
    assert os.path.isfile(prefix.unix(lnk)), f"no shortcut {lnk}"
    link = shell_link.read(prefix.unix(lnk))
    exe = f"{folder}\\{PROGRAM}"
    assert link["target"] == exe, f"the shortcut points at {link['target']}"
    assert link.get("icon_location") == exe and link["icon_index"] == 0, \
        f"the shortcut's icon is {link.get('icon_location')},{link['icon_index']}"
    assert link.get("working_dir") == folder, f"the shortcut starts in {link.get('working_dir')}"
    ok(f"shortcut {lnk} -> {exe} (icon {exe},0)")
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
    ok(f"silent uninstall ({values['QuietUninstallString'][1]}) removed the folder and the shortcut")


def test_installer(mode_name, args, package_program, log_dir):
    mode = dict(MODES[mode_name], name=mode_name)
    with Prefix(log_dir) as prefix:
        folder = mode["folder"].format(user=prefix.user())
        menu = mode["menu"].format(user=prefix.user())
        before = prefix.snapshot()
        status, _ = prefix.run(os.path.abspath(args.installer), "/S", *mode["switches"])
        assert status == 0, f"the installer ended with status {status}"
        ok(f"silent install ({' '.join(['/S', *mode['switches']])}) ended with status 0")
        check_installed_files(prefix, folder, package_program)
        lnk, link = check_shortcut(prefix, menu, folder)
        values = check_key(prefix, mode, folder, args.version)

        process, reader, desk = started(prefix, link["target"],
                                        prefix.unix(link["working_dir"]), args.reader)
        ok(f"the shortcut's program shows the launcher ({desk.shows_launcher()})")
        ui.exit_program(desk)
        ended(process, reader)

        uninstall(prefix, values, folder, lnk)
        left = differences(before, prefix.snapshot(), allowed_files=[NSIS_TEMP_COPY],
                           allowed_value=nsis_temp_delete)
        assert not left, "the uninstall left changes behind:\n  " + "\n  ".join(left)
        ok("the prefix is as before the install (registry files and every file)")


def test_portable(args, package_program, log_dir):
    with Prefix(log_dir) as prefix:
        folder = os.path.join(prefix.root, "drive_c", "Kelvo")
        os.makedirs(folder)
        with open(os.path.join(folder, PROGRAM), "wb") as f:
            f.write(package_program)
        before = prefix.snapshot()
        process, reader, desk = started(prefix, "C:\\Kelvo\\" + PROGRAM, folder, args.reader)
        ok(f"the .zip's program alone in C:\\Kelvo shows the launcher ({desk.shows_launcher()})")
        ui.use_every_tool_and_exit(desk)
        ok("each tool opened from the launcher and closed from its title bar; Exit pressed")
        ended(process, reader)
        changes = differences(before, prefix.snapshot())
        assert not changes, "the run changed the prefix:\n  " + "\n  ".join(changes)
        ok("the run wrote nothing: registry files and every file under C: and home unchanged")


def portable_program(zip_path):
    with zipfile.ZipFile(zip_path) as z:
        names = set(z.namelist())
        assert names == PORTABLE_FILES, f"the .zip holds {sorted(names)}"
        ok(f"{os.path.basename(zip_path)} holds {', '.join(sorted(names))}")
        return z.read(PROGRAM)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--installer", required=True)
    parser.add_argument("--zip", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--reader")
    parser.add_argument("--artifacts", default="/tmp")
    args = parser.parse_args()
    os.makedirs(args.artifacts, exist_ok=True)
    failures = 0
    tests = [("the portable .zip", lambda p: test_portable(args, p, log("portable")))]
    tests += [(f"the installer, {m}", lambda p, m=m: test_installer(m, args, p, log(m))) for m in MODES]

    def log(name):
        path = os.path.join(args.artifacts, name)
        os.makedirs(path, exist_ok=True)
        return path
    program = portable_program(args.zip)
    for title, test in tests:
        print(f"{title}:", flush=True)
        start = time.monotonic()
        try:
            test(program)
        except Exception:  # one failed test must not hide the others
            failures += 1
            traceback.print_exc()
            print(f"FAILED: {title}", flush=True)
        print(f"  ({time.monotonic() - start:.0f} s)", flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
