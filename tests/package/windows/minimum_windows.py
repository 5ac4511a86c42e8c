"""Checks that a Windows program starts on the oldest Windows it promises:
none of the functions its import table names may be newer than Windows 10
version 1507 (build 10240), or the loader refuses the program with "entry
point not found" before any of its code runs. A function newer than that is
to be looked up at run time (GetProcAddress) with a fallback.
Usage: minimum_windows.py PROGRAM.exe...
Exit status 1 names each such import with the version that brought it."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pe_image  # noqa: E402

MINIMUM = (10240, "Windows 10 version 1507")

# Functions that the system DLLs gained after the minimum, with the build
# that first has them (from each function's "minimum supported client").
# The per-monitor dpi and thread description ones are what a desktop
# program reaches for; the others are what a newer runtime or toolkit may.
NEWER = {
    "user32.dll": {
        "AdjustWindowRectExForDpi": 14393,
        "AreDpiAwarenessContextsEqual": 14393,
        "EnableNonClientDpiScaling": 14393,
        "GetAwarenessFromDpiAwarenessContext": 14393,
        "GetDpiForSystem": 14393,
        "GetDpiForWindow": 14393,
        "GetSystemMetricsForDpi": 14393,
        "GetThreadDpiAwarenessContext": 14393,
        "GetWindowDpiAwarenessContext": 14393,
        "IsValidDpiAwarenessContext": 14393,
        "SetThreadDpiAwarenessContext": 14393,
        "SystemParametersInfoForDpi": 14393,
        "GetDialogControlDpiChangeBehavior": 15063,
        "GetDialogDpiChangeBehavior": 15063,
        "SetDialogControlDpiChangeBehavior": 15063,
        "SetDialogDpiChangeBehavior": 15063,
        "SetProcessDpiAwarenessContext": 15063,
        "GetDpiAwarenessContextForProcess": 17134,
        "GetDpiFromDpiAwarenessContext": 17134,
        "GetSystemDpiForProcess": 17134,
        "GetThreadDpiHostingBehavior": 17134,
        "GetWindowDpiHostingBehavior": 17134,
        "SetThreadDpiHostingBehavior": 17134,
    },
    "kernel32.dll": {
        "GetThreadDescription": 14393,
        "SetThreadDescription": 14393,
        "IsWow64Process2": 16299,
        "MapViewOfFile3": 17134,
        "VirtualAlloc2": 17134,
        "ClosePseudoConsole": 17763,
        "CreatePseudoConsole": 17763,
        "ResizePseudoConsole": 17763,
        "GetTempPath2W": 20348,
        "GetTempPath2A": 20348,
    },
    "uiautomationcore.dll": {
        "UiaRaiseNotificationEvent": 16299,
        "UiaRaiseActiveTextPositionChangedEvent": 17763,
    },
}

VERSIONS = {14393: "Windows 10 version 1607", 15063: "Windows 10 version 1703",
            16299: "Windows 10 version 1709", 17134: "Windows 10 version 1803",
            17763: "Windows 10 version 1809", 20348: "Windows 11 (build 20348 on servers)"}


def too_new(imports):
    """(dll, function, build) for each import newer than the minimum."""
    found = []
    for dll, functions in imports.items():
        table = NEWER.get(dll.lower(), {})
        found += [(dll, name, table[name]) for name in functions
                  if table.get(name, 0) > MINIMUM[0]]
    return found


def main(programs):
    status = 0
    for program in programs:
        with open(program, "rb") as f:
            found = too_new(pe_image.imports(f.read()))
        for dll, name, build in found:
            print(f"{program}: {dll} {name} needs {VERSIONS[build]} "
                  f"(build {build}), newer than {MINIMUM[1]}: look it up at run time")
        if not found:
            print(f"{program}: every import is in {MINIMUM[1]} (build {MINIMUM[0]})")
        status |= bool(found)
    return status


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1:]))
