#!/usr/bin/env bash
# Builds the Debian package from an optimised build, shows its control data,
# size, dependencies and contents, and checks it without touching the system:
# unpacked into a scratch root, its files must be exactly the committed list,
# its desktop entry and metadata must validate, its program must find all of
# its libraries and carry Debian's hardening (hardening-check), lintian must
# find no error or warning, and apt must be able to resolve its dependencies.
# A package for another architecture (the arm64 one: preset arm64-release)
# is checked the same way, its program run under qemu-user.
# Usage: scripts/check-deb.sh [build-dir [preset]]
#        (default: build/release release; build/arm64-release arm64-release)
# Users then install it with: sudo apt-get install ./kelvo-utilities_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
preset=${2:-release}
jobs=${JOBS:-$(nproc)}
app_id=io.kelvo.Utilities

fail() { echo "check-deb: $*" >&2; exit 1; }

lists=(scripts/debian-packages.txt)
[[ $preset == arm64* ]] && lists+=(scripts/arm64-packages.txt scripts/arm64-qt-packages.txt)
bash scripts/install-deps.sh "${lists[@]}"
cmake --preset "$preset" -B "$build"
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
arch=$(dpkg-deb -f "$deb" Architecture)
[[ $(basename "$deb") == "kelvo-utilities_${version}_${arch}.deb" ]] || fail "unexpected file name"
# The host runs its own programs; an arm64 one runs under qemu-user with the
# target's loader and libraries from multiarch.
runner=()
loader=(ldd)
if [[ $arch != "$(dpkg --print-architecture)" ]]; then
  [[ $arch == arm64 ]] || fail "no way to run a $arch program here"
  runner=(qemu-aarch64-static)
  loader=(qemu-aarch64-static /usr/lib/aarch64-linux-gnu/ld-linux-aarch64.so.1 --list)
fi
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
if "${loader[@]}" "$program" | grep -q 'not found'; then
  "${loader[@]}" "$program" >&2
  fail "the program needs libraries that are not installed"
fi
# Started on the offscreen platform, the launcher must still be up after a
# few seconds (more under an emulator): a missing library or plug-in would
# have ended it by then.
rc=0
QT_QPA_PLATFORM=offscreen timeout $((${#runner[@]} ? 15 : 5)) "${runner[@]}" "$program" </dev/null || rc=$?
[[ $rc -eq 124 ]] || fail "the program ended on its own at start (exit status $rc)"

desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml"
appstreamcli validate-tree --no-net "$root"

# Built as Debian builds its packages (hardening-check; the two answers it
# cannot give for this program are explained and checked otherwise there).
echo "== hardening-check"
bash tests/package/linux/check_hardening.sh "$program" "$build" ||
  fail "the program lacks some of Debian's hardening"

# The changelog's latest entry is this version.
changelog_version=$(zcat "$root/usr/share/doc/kelvo-utilities/changelog.gz" | dpkg-parsechangelog -l - -S Version)
[[ $changelog_version == "$version" ]] ||
  fail "the changelog's latest entry is $changelog_version, the package $version"

# Debian's own checks of a package: no error and no warning (informational
# notes are shown too). Overrides, each with its reason, are in
# packaging/lintian-overrides.
echo "== lintian"
lintian --info --display-info --fail-on error,warning "$deb" ||
  fail "lintian finds errors or warnings in the package"

# Resolves the dependencies against apt's view of the archive without
# installing anything.
apt-get install --simulate --quiet=2 "$deb" >/dev/null \
  || fail "apt cannot resolve the package's dependencies"

echo "check-deb: $deb is fine"
