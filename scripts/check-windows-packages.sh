#!/usr/bin/env bash
# Checks the Windows downloads that `make windows-package` made: shows their
# sizes and contents, then, each in a Wine session of its own (a fresh
# prefix, tests/package/windows/check_packages.py): the installer installed
# silently for all users and for the current user, the installed program
# started and ended, the uninstaller leaving the prefix as it was; the
# installer refusing Windows 8.1, changing nothing; and the
# .zip's program run alone in an empty folder, writing nothing anywhere.
# Usage: scripts/check-windows-packages.sh [build-dir]   (default: build/mingw)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/mingw}
fail() { echo "check-windows-packages: $*" >&2; exit 1; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
installer=$build/kelvo-utilities-$version-win64.exe
zip=$build/kelvo-utilities-$version-win64.zip
reader=$build/tests/e2e/windows/reader.exe
for f in "$installer" "$zip" "$reader"; do
  [[ -f $f ]] || fail "$f is missing: run make windows-package first"
done

echo "== $installer: $(stat -c %s "$installer") bytes"
file -b "$installer" | grep -q 'PE32+ executable (GUI) x86-64' \
  || fail "the installer is not a 64-bit Windows program: $(file -b "$installer")"
echo "== $zip: $(stat -c %s "$zip") bytes"
unzip -l "$zip"

artifacts=$build/package-checks
failed=()
for check in portable AllUsers CurrentUser older; do
  # A home folder of its own: Wine links the user's folders into it, and
  # the check compares them before and after.
  home=$(mktemp -d /tmp/kelvo-home.XXXXXX)
  started=$SECONDS
  echo "== $check"
  HOME=$home KELVO_WINE_SESSION_TIMEOUT=300 bash scripts/wine-session.sh \
    python3 -B tests/package/windows/check_packages.py "$check" \
    --installer "$installer" --zip "$zip" --version "$version" --reader "$reader" \
    --artifacts "$artifacts/$check" || failed+=("$check")
  rm -rf "$home"
  echo "== $check: $((SECONDS - started)) s"
done
[[ ${#failed[@]} -eq 0 ]] || fail "failed: ${failed[*]}"
echo "check-windows-packages: the installer and the portable program pass"
