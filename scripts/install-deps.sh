#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the tools need:
# those of the given lists (default: debian-packages.txt beside this script).
# A name with an architecture ("qt6-base-dev:arm64") is a Debian multiarch
# package; that architecture is added to dpkg's list first. Does nothing when
# they are all present; uses sudo when not run as root.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
[[ $# -gt 0 ]] || set -- "$here/debian-packages.txt"
mapfile -t wanted < <(cat "$@" | grep -v -E '^\s*(#|$)')

missing=()
native=$(dpkg --print-architecture)
# With a second architecture, a plain name can list two packages (the host's
# and the foreign one); a plain name wants the host's or an "all" one.
installed() {
  local name=${1%%:*} arch=${1#*:}
  [[ $arch == "$1" ]] && arch="($native|all)"
  dpkg-query -W -f='${Architecture} ${Status}\n' "$name" 2>/dev/null \
    | grep -qE "^$arch install ok installed$"
}
for pkg in "${wanted[@]}"; do
  installed "$pkg" || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
mapfile -t archs < <(printf '%s\n' "${missing[@]}" | sed -n 's/^[^:]*:\([a-z0-9]*\)$/\1/p' | sort -u)
for arch in "${archs[@]}"; do
  [[ $arch == "$native" ]] && continue
  dpkg --print-foreign-architectures | grep -qx "$arch" || "${sudo_cmd[@]}" dpkg --add-architecture "$arch"
done
export DEBIAN_FRONTEND=noninteractive
# Waits for another apt or dpkg run (an unattended upgrade, a second make
# target started beside this one) instead of failing on its lock.
lock=(-o DPkg::Lock::Timeout=900)
"${sudo_cmd[@]}" apt-get "${lock[@]}" update -qq
"${sudo_cmd[@]}" apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}" </dev/null
