#!/usr/bin/env bash
# The build and the package on Debian 13 (trixie) as well as the host's
# Debian 12: a fresh trixie root made with debootstrap, with only git and make
# added, gets a fresh clone of the commit under test and runs the README's
# `make test` in it as root, with no stdin (every Linux suite, the window
# tests, the Linux end-to-end cases); then the Debian 12 package built by
# scripts/check-deb.sh is installed there with apt-get and driven from its
# menu entry (scripts/check-installed.sh). Needs root (uses sudo when not
# run as root); changes nothing on the host but the packages of
# scripts/debian13-packages.txt.
#
# Usage: scripts/check-debian13.sh [DIR]          all of it; DIR is removed
#        scripts/check-debian13.sh prepare DIR    the root, git and make, and
#                                                 the packages make test will
#                                                 install, downloaded only
#        scripts/check-debian13.sh test DIR       the rest, on a prepared DIR
#        scripts/check-debian13.sh remove DIR     ends what runs in the root,
#                                                 removes it
# CI prepares in the background while other stages run (it is network and
# disk bound) and tests later. The archive is the one this machine's apt
# uses (or KELVO_DEBIAN_MIRROR); JOBS is passed on to make.
set -euo pipefail
self=$(realpath "$0")
# debootstrap, chroot and the mounts need root: through sudo when not.
[[ $(id -u) -eq 0 ]] || exec sudo --preserve-env=JOBS,KELVO_DEBIAN_MIRROR bash "$self" "$@"
cd "$(dirname "$self")/.."

suite=trixie
deb=build/release/kelvo-utilities_1.0.0_amd64.deb
checkout=/build/kelvo-utilities

fail() { echo "check-debian13: $*" >&2; exit 1; }
say() { echo "check-debian13: $*"; }

# The first archive of the host's own release in apt's sources (deb822
# .sources files, then one-line lists): the security and updates suites are
# other archives.
host_mirror() {
  local codename
  codename=$(sed -n 's/^VERSION_CODENAME=//p' /etc/os-release)
  {
    for f in /etc/apt/sources.list.d/*.sources; do
      [[ -f $f ]] || continue
      awk -v RS= -v want="$codename" '
        /(^|\n)Types:[^\n]*deb([ \t]|\n|$)/ {
          uris = ""; suites = ""
          n = split($0, lines, "\n")
          for (i = 1; i <= n; i++) {
            if (lines[i] ~ /^URIs:/) uris = substr(lines[i], 6)
            if (lines[i] ~ /^Suites:/) suites = " " substr(lines[i], 8) " "
          }
          if (suites ~ (" " want " ")) { split(uris, u, " "); print u[1] }
        }' "$f"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [[ -f $f ]] || continue
      sed -E 's/\[[^]]*\]//' "$f" | awk -v want="$codename" '$1 == "deb" && $3 == want { print $2 }'
    done
  } | head -n 1
}

# Runs a command inside the root in a mount namespace of its own, so that the
# mounts it needs (/proc, /dev, /dev/pts, /dev/shm, /sys, /tmp) go when it
# ends, whatever way it ends; they are unmounted on the way out as well.
in_root() {
  local dir=$1; shift
  unshare --mount --propagation private -- bash "$self" __inside "$dir" "$@"
}

inside() {
  local root=$1/root; shift
  mounted=()
  unmount_all() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
      umount --lazy "${mounted[i]}" 2>/dev/null || true
    done
  }
  trap unmount_all EXIT
  mnt() { mount "$@"; mounted+=("${*: -1}"); }
  mnt -t proc proc "$root/proc"
  mnt --bind /dev "$root/dev"
  mnt --bind /dev/pts "$root/dev/pts"
  mnt -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
  mnt --bind -o ro /sys "$root/sys"
  mnt -t tmpfs -o mode=1777 tmpfs "$root/tmp"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    DEBIAN_FRONTEND=noninteractive "$@" </dev/null
}

# The names make test's first step will install (scripts/install-deps.sh).
wanted_packages() { grep -v -E '^\s*(#|$)' scripts/debian-packages.txt | sort -u; }

prepare() {
  local dir=$1 mirror
  bash scripts/install-deps.sh scripts/debian13-packages.txt
  mirror=${KELVO_DEBIAN_MIRROR:-$(host_mirror)}
  [[ -n $mirror ]] || fail "no archive in this machine's apt sources; set KELVO_DEBIAN_MIRROR"
  mkdir -p "$dir"
  say "debootstrap --variant=minbase $suite from the host's archive"
  # In a mount namespace of its own too: debootstrap mounts /proc and /sys
  # in the root while it works.
  unshare --mount --propagation private -- \
    debootstrap --variant=minbase "$suite" "$dir/root" "$mirror" >"$dir/debootstrap.log" 2>&1 ||
    { tail -n 20 "$dir/debootstrap.log" >&2; fail "debootstrap failed"; }
  local apt=(apt-get -o DPkg::Lock::Timeout=900 -qq)
  in_root "$dir" "${apt[@]}" update
  in_root "$dir" "${apt[@]}" install -y --no-install-recommends git make
  # Fetched, not installed: make test still installs them itself.
  mapfile -t names < <(wanted_packages)
  in_root "$dir" "${apt[@]}" install -y --no-install-recommends --download-only "${names[@]}"
  touch "$dir/prepared"
  say "root ready in $dir/root"
}

run_tests() {
  local dir=$1 root=$1/root commit
  [[ -f $dir/prepared ]] || fail "$dir is not prepared (scripts/check-debian13.sh prepare $dir)"
  [[ -f $deb ]] || fail "no $deb: scripts/check-deb.sh builds it"
  # Through sudo the checkout is another user's: git is told it is meant.
  local git=(git -c safe.directory="$PWD")
  commit=$("${git[@]}" rev-parse HEAD)
  rm -rf "$root$checkout"
  "${git[@]}" clone --quiet --no-hardlinks "$PWD" "$root$checkout"
  git -C "$root$checkout" checkout --quiet --detach "$commit"
  say "make test on $(sed -n 's/^PRETTY_NAME=//p' "$root/etc/os-release"), commit $commit"
  in_root "$dir" bash -c "cd $checkout && make test ${JOBS:+JOBS=$JOBS}"
  # The package built on the host, as a user of Debian 13 would install it.
  mkdir -p "$root$checkout/build/release"
  cp "$deb" "$root$checkout/build/release/"
  in_root "$dir" bash -c "cd $checkout && bash scripts/check-installed.sh build/release"
  say "make test passes and the Debian 12 package works on $suite"
}

# Ends what still runs with the root as its /, by process id, then removes
# the root; never across a mount point (none should be left, as every mount
# lived in a namespace of its own).
remove() {
  local dir=$1 pid link
  [[ -d $dir ]] || return 0
  if [[ -d $dir/root ]]; then
    local real
    real=$(realpath "$dir/root")
    for pid in /proc/[0-9]*; do
      link=$(readlink "$pid/root" 2>/dev/null) || continue
      if [[ $link == "$real" ]]; then kill -KILL "${pid#/proc/}" 2>/dev/null || true; fi
    done
    if findmnt --list --noheadings --output TARGET | grep -q "^$real/"; then
      fail "mounts are left under $real; not removing it"
    fi
  fi
  rm -rf --one-file-system "$dir"
}

case ${1:-} in
  __inside) shift; inside "$@" ;;
  prepare) prepare "$2" ;;
  test) run_tests "$2" ;;
  remove) remove "$2" ;;
  *)
    dir=${1:-$(mktemp -d /var/tmp/kelvo-debian13.XXXXXX)}
    trap 'remove "$dir"' EXIT
    prepare "$dir"
    run_tests "$dir"
    ;;
esac
