#!/usr/bin/env bash
# Checks that the last commit builds into the same bytes wherever it is
# built: clones it twice, into folders of different names and depths, builds
# every download in each with SOURCE_DATE_EPOCH set to the commit's time, and
# compares them byte for byte: the amd64 and arm64 .debs, the Windows
# installer, the .zip and the Windows program in it (all unsigned). On a
# difference it shows where the two copies part (the packages' member lists
# and files).
# Usage: scripts/check-reproducible.sh [--checkout-first] [artefact...]
#   artefacts: deb-amd64 deb-arm64 windows (default: all three)
#   --checkout-first: this checkout's own builds (build/release,
#     build/arm64-release, build/mingw-release) are the first of the two, so
#     only the second clone is built from scratch; for a clean checkout of
#     the commit, such as CI's.
# `make check-reproducible` runs all of it. KELVO_REPRO_DIR=<folder> keeps
# the clones and their builds there, and a later run brings them to the new
# commit and builds on (default: a temporary folder, removed).
# Only committed work is built: commit first.
set -euo pipefail
cd "$(dirname "$0")/.."

checkout_first=0
if [[ ${1:-} == --checkout-first ]]; then
  checkout_first=1
  shift
fi
all=(deb-amd64 deb-arm64 windows)
wanted=("${@:-${all[@]}}")
for artefact in "${wanted[@]}"; do
  [[ " ${all[*]} " == *" $artefact "* ]] || { echo "unknown artefact $artefact; known: ${all[*]}" >&2; exit 2; }
done
jobs=${JOBS:-$(nproc)}
fail() { echo "check-reproducible: $*" >&2; exit 1; }

lists=(scripts/debian-packages.txt)
[[ " ${wanted[*]} " == *" deb-arm64 "* ]] && lists+=(scripts/arm64-packages.txt scripts/arm64-qt-packages.txt)
[[ " ${wanted[*]} " == *" windows "* ]] && lists+=(scripts/windows-packages.txt)
bash scripts/install-deps.sh "${lists[@]}"

commit=$(git rev-parse HEAD)
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct HEAD)
export SOURCE_DATE_EPOCH
if [[ -n $(git status --porcelain --untracked-files=no) ]]; then
  ((checkout_first == 0)) || fail "--checkout-first needs a checkout without changes"
  echo "check-reproducible: uncommitted changes are not built; checking commit $commit"
fi

if [[ -n ${KELVO_REPRO_DIR:-} ]]; then
  work=$KELVO_REPRO_DIR
  mkdir -p "$work"
else
  work=$(mktemp -d /tmp/kelvo-reproducible.XXXXXX)
  trap 'rm -rf "$work"' EXIT
fi
# Different names and depths: a path that reaches a package shows up.
clones=("$work/first/kelvo" "$work/second/build-here/kelvo-utilities-copy")
((checkout_first == 0)) || clones[0]=$PWD
for clone in "${clones[@]}"; do
  [[ $clone == "$PWD" ]] && continue
  if [[ -d $clone/.git ]]; then
    git -C "$clone" fetch --quiet "$PWD" HEAD
  else
    git clone --quiet --no-hardlinks "$PWD" "$clone"
  fi
  git -C "$clone" checkout --quiet --detach "$commit"
done

# Builds one artefact in one clone; prints the files to compare, as
# "name path" lines, into <clone>/build/reproducible-outputs.txt.
build() {
  local clone=$1 artefact=$2
  (
    cd "$clone"
    case $artefact in
      deb-amd64 | deb-arm64)
        local preset=release
        [[ $artefact == deb-arm64 ]] && preset=arm64-release
        cmake --preset "$preset" >/dev/null
        cmake --build "build/$preset" --parallel "$jobs" >/dev/null
        (cd "build/$preset" && cpack -G DEB >/dev/null)
        echo "$artefact.deb $(ls "$PWD/build/$preset"/kelvo-utilities_*.deb)" >>build/reproducible-outputs.txt
        ;;
      windows)
        # The shipped program only: the tests add nothing to the downloads.
        cmake --preset mingw -B build/mingw-release -DKELVO_BUILD_TESTS=OFF >/dev/null
        cmake --build build/mingw-release --parallel "$jobs" >/dev/null
        (cd build/mingw-release && cpack >/dev/null)
        local installer zip
        installer=$(ls "$PWD"/build/mingw-release/kelvo-utilities-*-win64.exe)
        zip=$(ls "$PWD"/build/mingw-release/kelvo-utilities-*-win64.zip)
        rm -rf build/mingw-release/unzipped
        unzip -q "$zip" -d build/mingw-release/unzipped
        {
          echo "installer.exe $installer"
          echo "portable.zip $zip"
          echo "kelvo_utilities.exe $PWD/build/mingw-release/unzipped/kelvo_utilities.exe"
        } >>build/reproducible-outputs.txt
        ;;
    esac
  )
}

# Where two packages differ: their member lists, then each file that differs.
explain() {
  local a=$1 b=$2 name=$3 x y
  x=$(mktemp -d) y=$(mktemp -d)
  case $name in
    *.deb)
      diff <(dpkg-deb --contents "$a") <(dpkg-deb --contents "$b") || true
      diff <(cd "$x" && ar x "$a" && for m in *; do echo "$m $(sha256sum <"$m")"; done) \
           <(cd "$y" && ar x "$b" && for m in *; do echo "$m $(sha256sum <"$m")"; done) || true
      dpkg-deb --raw-extract "$a" "$x/root"
      dpkg-deb --raw-extract "$b" "$y/root"
      diff -r "$x/root" "$y/root" || true
      ;;
    *.zip)
      diff <(unzip -Zl "$a" | tail -n +2) <(unzip -Zl "$b" | tail -n +2) || true
      ;;
    *) cmp -l "$a" "$b" | head -n 20 || true ;;
  esac
  rm -rf "$x" "$y"
}

for clone in "${clones[@]}"; do
  rm -f "$clone/build/reproducible-outputs.txt"
  for artefact in "${wanted[@]}"; do
    started=$SECONDS
    echo "== $artefact in $clone"
    build "$clone" "$artefact"
    echo "   $((SECONDS - started)) s"
  done
done

differ=0
while read -r name first; do
  second=$(sed -n "s|^$name ||p" "${clones[1]}/build/reproducible-outputs.txt")
  if cmp -s "$first" "$second"; then
    echo "check-reproducible: $name: identical ($(stat -c %s "$first") bytes, sha256 $(sha256sum <"$first" | cut -c1-16)...)"
  else
    echo "check-reproducible: $name: DIFFERS"
    explain "$first" "$second" "$name"
    differ=1
  fi
done <"${clones[0]}/build/reproducible-outputs.txt"
[[ $differ -eq 0 ]] || fail "the two builds differ"
echo "check-reproducible: commit $commit gives the same bytes twice (SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH)"
