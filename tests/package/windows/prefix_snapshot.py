"""What a Wine prefix holds at one moment, to compare before and after:
its registry files (system.reg, user.reg, userdef.reg) as keys and values
without the save times Wine stamps on them, and every file and folder under
drive_c and the user's home folder, with sizes and modification times.
Take a snapshot only with the wineserver stopped: it writes the registry
files when it ends."""
import os
import re

REGISTRY_FILES = ("system.reg", "user.reg", "userdef.reg")
_KEY_LINE = re.compile(r"^\[(.*)\](?: \d+)?$")
_VALUE_NAME = re.compile(r'^("(?:[^"\\]|\\.)*"|@)=')

# The display adapter's entries: Wine's desktop process writes them anew,
# with the time and as far as it gets, each time it starts, so any program
# run may change them.
WINE_OWN = re.compile(r"^System\\\\CurrentControlSet\\\\Control\\\\Class\\\\"
                      r"\{4D36E968-E325-11CE-BFC1-08002BE10318\}\\\\\d{4}(\\\\|$)", re.I)


def _registry(path):
    keys, key, pending = {}, None, ""
    with open(path, encoding="utf-8", errors="surrogateescape") as f:
        for raw in f:
            line = pending + raw.rstrip("\n")
            if line.endswith("\\") and key is not None and not line.startswith("["):
                pending = line[:-1]
                continue
            pending = ""
            match = _KEY_LINE.match(line)
            if match:
                key = match.group(1)
                keys[key] = {}
            elif key is not None and not line.startswith(("#", ";")) and line:
                name = _VALUE_NAME.match(line)
                keys[key][name.group(1) if name else line] = line
    return keys


def _tree(root):
    entries = {}
    for folder, dirs, files in os.walk(root):
        for name in dirs + files:
            path = os.path.join(folder, name)
            info = os.lstat(path)
            rel = os.path.relpath(path, root)
            if os.path.islink(path):
                entries[rel] = "link " + os.readlink(path)
            elif os.path.isdir(path):
                entries[rel] = "folder"
            else:
                entries[rel] = f"file {info.st_size} bytes, modified {info.st_mtime_ns}"
    return entries


def take(prefix, home):
    return {
        "registry": {name: _registry(os.path.join(prefix, name)) for name in REGISTRY_FILES},
        "files": {"C:": _tree(os.path.join(prefix, "drive_c")), "home": _tree(home)},
    }


def _registry_changes(name, before, after, allowed_value):
    changes = []
    for key in sorted(before.keys() - after.keys()):
        if not WINE_OWN.match(key):
            changes.append(f"{name}: key removed [{key}]")
    for key in sorted(after.keys() - before.keys()):
        if not WINE_OWN.match(key):
            changes.append(f"{name}: key added [{key}] {sorted(after[key].values())}")
    for key in sorted(k for k in before.keys() & after.keys() if not WINE_OWN.match(k)):
        old, new = before[key], after[key]
        for value in sorted(old.keys() | new.keys()):
            if old.get(value) == new.get(value):
                continue
            if allowed_value is None or not allowed_value(key, old.get(value), new.get(value)):
                changes.append(f"{name}: [{key}] {old.get(value)!r} -> {new.get(value)!r}")
    return changes


def differences(before, after, allowed_files=(), allowed_value=None):
    """Every change between two snapshots, as readable lines, except files
    whose path (relative to C: or the home folder) matches one of the
    patterns `allowed_files`, and registry values for which
    allowed_value(key, old line, new line) is true."""
    changes = []
    for name in REGISTRY_FILES:
        changes += _registry_changes(name, before["registry"][name], after["registry"][name],
                                     allowed_value)
    for area in ("C:", "home"):
        old, new = before["files"][area], after["files"][area]
        for path in sorted(old.keys() | new.keys()):
            if old.get(path) == new.get(path) or any(re.search(a, path) for a in allowed_files):
                continue
            changes.append(f"{area}/{path}: {old.get(path, 'absent')} -> {new.get(path, 'absent')}")
    return changes
