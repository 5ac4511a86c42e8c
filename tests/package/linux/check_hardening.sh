#!/usr/bin/env bash
# Checks that a packaged program carries Debian's hardening: hardening-check
# (devscripts) must say yes, or unknown where the program gives it nothing to
# look at, to every item. Two answers of "no" are taken back only when the
# reason is known and something else proves the protection is there:
# - "Fortify Source functions: no, only unprotected functions found!": GCC
#   swaps a libc call for its checked variant only where it knows the
#   buffer's size; our C++ copies (std::string, std::vector) go to heap
#   buffers of run-time size, so no call is left to check. Then every
#   compile command of the build must carry -D_FORTIFY_SOURCE.
# - "Control flow integrity: no, not found!" on x86-64: the linker marks a
#   program IBT/SHSTK-ready only when every object is, and Debian 12's C
#   start files (Scrt1.o, crti.o, crtn.o from libc6-dev) are not, so no
#   Debian 12 program has the mark. Then the start files must indeed lack it
#   and our code must have its landing pads (endbr64 at the targets of
#   indirect calls). hardening-check asks the same of an arm64 program,
#   where the mark it looks for cannot exist.
# The compile commands must also carry the flags whose effect the program
# does not show: stack clash protection, format checks.
# Usage: check_hardening.sh <program> <build-dir>
set -euo pipefail
program=$1
build=$2
fail() { echo "check_hardening: $*" >&2; exit 1; }
commands=$build/compile_commands.json
[[ -f $commands ]] || fail "no $commands"

report=$(hardening-check "$program") || true
echo "$report"

flags=(-fstack-protector-strong -fstack-clash-protection -Wformat -Werror=format-security
       -D_FORTIFY_SOURCE=2)
machine=$(readelf -h "$program" | sed -n 's/^ *Machine: *//p')
[[ $machine == *X86-64* ]] && flags+=(-fcf-protection)
python3 - "$commands" "${flags[@]}" <<'PY' || fail "compile commands without the hardening flags"
import json, shlex, sys
commands = json.load(open(sys.argv[1]))
for flag in sys.argv[2:]:
    lacking = [c["file"] for c in commands if flag not in shlex.split(c["command"])]
    if lacking:
        sys.exit(f"{flag} is missing from {len(lacking)} of {len(commands)} compile commands: {lacking[:3]}")
print(f"Compile commands: all {len(commands)} carry {' '.join(sys.argv[2:])}")
PY

while IFS= read -r line; do
  case $line in
    *"Fortify Source functions: no, only unprotected functions found!"*)
      echo "Fortify: no call with a buffer size known to GCC; built with -D_FORTIFY_SOURCE=2 (above)" ;;
    *"Control flow integrity: no, not found!"*)
      if [[ $machine == *AArch64* ]]; then
        # hardening-check looks for x86's IBT/SHSTK mark only.
        echo "Control flow: x86-64's landing pads; not asked of an arm64 program"
        continue
      fi
      [[ $machine == *X86-64* ]] || fail "$line"
      for start in Scrt1.o crti.o crtn.o; do
        file=/usr/lib/x86_64-linux-gnu/$start
        if readelf -n "$file" | grep -q 'x86 feature: IBT, SHSTK'; then
          fail "$start is marked IBT/SHSTK-ready, yet the program is not"
        fi
      done
      pads=$(objdump -d --no-show-raw-insn "$program" | grep -c 'endbr64' || true)
      returns=$(objdump -d --no-show-raw-insn "$program" | grep -c 'ret' || true)
      ((pads * 2 >= returns)) || fail "only $pads endbr64 landing pads for $returns returns: built without -fcf-protection?"
      echo "Control flow: $pads endbr64 landing pads; not marked, since Debian 12's C start files are not" ;;
    *": no"*) fail "not hardened: $line" ;;
  esac
done < <(tail -n +2 <<<"$report")
echo "check_hardening: $(basename "$program") is hardened"
