#!/usr/bin/env bash
# Checks that a Windows program imports system DLLs only, so that it runs on
# a bare Windows 10 or 11 with nothing beside it: no C++ runtime, libgcc or
# winpthread DLL, which the cross build links in statically.
# Usage: scripts/check-imports.sh OBJDUMP PROGRAM.exe
# Exit status 1 names each DLL that is not a system one; 2 on a usage error.
set -euo pipefail
[[ $# -eq 2 ]] || { echo "usage: $0 OBJDUMP PROGRAM.exe" >&2; exit 2; }
objdump=$1
program=$2

dump=$("$objdump" -p "$program") || { echo "cannot read $program" >&2; exit 2; }
mapfile -t dlls < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$dump")
[[ ${#dlls[@]} -gt 0 ]] || { echo "no import table in $program" >&2; exit 2; }

status=0
echo "$program imports:"
for dll in "${dlls[@]}"; do
  case ${dll,,} in
    # The kernel, windowing, drawing, controls, dialogs, shell and COM, the
    # accessibility and DPI helpers, and the C runtime as mingw links it.
    kernel32.dll | kernelbase.dll | ntdll.dll | user32.dll | gdi32.dll | comctl32.dll | \
    comdlg32.dll | advapi32.dll | shell32.dll | shlwapi.dll | ole32.dll | oleaut32.dll | \
    oleacc.dll | uxtheme.dll | dwmapi.dll | shcore.dll | imm32.dll | version.dll | \
    msimg32.dll | winmm.dll | bcrypt.dll | ws2_32.dll | msvcrt.dll | ucrtbase.dll | \
    api-ms-win-*.dll)
      echo "  $dll" ;;
    *)
      echo "  not a system DLL: $dll"
      status=1 ;;
  esac
done
exit "$status"
