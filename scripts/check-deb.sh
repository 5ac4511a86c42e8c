#!/usr/bin/env bash
# Builds the Debian package from an optimised build, shows its control data,
# size, dependencies and contents, and checks it without touching the system:
# unpacked into a scratch root, its files must be exactly the committed list,
# its desktop entry and metadata must validate, its program must find all of
# its libraries, and apt must be able to resolve its dependencies.
# Usage: scripts/check-deb.sh [build-dir]     (default: build/release)
# Users then install it with: sudo apt-get install ./kelvo-utilities_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
jobs=${JOBS:-$(nproc)}
app_id=io.kelvo.Utilities

fail() { echo "check-deb: $*" >&2; exit 1; }

bash scripts/install-deps.sh
cmake --preset release -B "$build"
cmake --build "$build" --parallel "$jobs"
rm -f "$build"/kelvo-utilities_*.deb
(cd "$build" && cpack -G DEB)

debs=("$build"/kelvo-utilities_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "expected one package in $build, found: ${debs[*]}"
deb=$(realpath "${debs[0]}")

echo "== $deb"
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"
echo "Package size: $(stat -c %s "$deb") bytes; installed size: $(dpkg-deb -f "$deb" Installed-Size) KiB"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
echo "Recommends: $(dpkg-deb -f "$deb" Recommends)"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
[[ $(dpkg-deb -f "$deb" Package) == kelvo-utilities ]] || fail "wrong package name"
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "version is not the project's $version"
[[ $(dpkg-deb -f "$deb" Section) == utils ]] || fail "section is not utils"
# Computed by dpkg-shlibdeps: an empty or Qt-less list means it did not run.
[[ $depends == *libc6* && $depends == *libqt6widgets6* ]] || fail "dependencies were not computed"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb --extract "$deb" "$root"

diff -u <(grep -v '^#' tests/package/linux/installed-files.txt | sort) \
        <(cd "$root" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort) \
  || fail "the package's files differ from tests/package/linux/installed-files.txt"

program=$root/usr/bin/kelvo_utilities
[[ -x $program ]] || fail "the program is not executable"
if readelf --dynamic "$program" | grep -qE 'RPATH|RUNPATH'; then
  fail "the installed program still carries a run path into the build"
fi
if ldd "$program" | grep -q 'not found'; then
  ldd "$program" >&2
  fail "the program needs libraries that are not installed"
fi
# Started on the offscreen platform, the launcher must still be up after a
# few seconds: a missing library or plug-in would have ended it by then.
rc=0
QT_QPA_PLATFORM=offscreen timeout 5 "$program" </dev/null || rc=$?
[[ $rc -eq 124 ]] || fail "the program ended on its own at start (exit status $rc)"

desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml"
appstreamcli validate-tree --no-net "$root"

# Resolves the dependencies against apt's view of the archive without
# installing anything.
apt-get install --simulate --quiet=2 "$deb" >/dev/null \
  || fail "apt cannot resolve the package's dependencies"

echo "check-deb: $deb is fine"
