#!/usr/bin/env bash
# Whether every platform gives the same answers: the answer printer
# (tools/answers) prints one line per random conversion, loan and card
# number for a seed, natively on x86-64 Linux, natively with the x87
# precision control at 53 bits, as an arm64 program under qemu-user and as
# a Windows program under Wine, and as WebAssembly (the browser build's
# emscripten output) under node. Each output's sha256 and line count are
# shown, and how many lines differ from the native x86-64 one; the first
# few differing lines are shown side by side. Fails when any line differs.
# Usage: scripts/check-same-answers.sh [count] [seed]   (default: 1000000 1)
set -euo pipefail
cd "$(dirname "$0")/.."

count=${1:-1000000}
seed=${2:-1}
jobs=${JOBS:-$(nproc)}
program=tools/answers/kelvo_answers

bash scripts/install-deps.sh scripts/debian-packages.txt scripts/arm64-packages.txt \
  scripts/windows-packages.txt scripts/web-packages.txt
for preset in default arm64 mingw web; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" --parallel "$jobs" --target kelvo_answers
done

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# Times one platform's run and keeps its lines (without the carriage
# returns of a Windows program's text output).
run() {
  local name=$1; shift
  local start=$SECONDS
  "$@" | tr -d '\r' >"$out/$name.txt"
  echo "$name: $((SECONDS - start)) s"
}
run x86-64 "build/default/$program" "$seed" "$count"
run x86-64-x87-53 "build/default/$program" "$seed" "$count" --x87-precision=53
run arm64-qemu qemu-aarch64-static -L /usr/aarch64-linux-gnu "build/arm64/$program" "$seed" "$count"
run windows-wine bash scripts/wine-session.sh bash scripts/wine-run.sh \
  "build/mingw/$program.exe" "$seed" "$count"
run wasm-node node --no-experimental-fetch "build/wasm/$program.js" "$seed" "$count"

status=0
echo "== $count inputs, seed $seed"
for name in x86-64 x86-64-x87-53 arm64-qemu windows-wine wasm-node; do
  file=$out/$name.txt
  lines=$(wc -l <"$file")
  differing=$(awk 'NR == FNR { a[FNR] = $0; n = FNR; next }
                   a[FNR] != $0 { d++ } END { print d + (FNR < n ? n - FNR : 0) }' \
                  "$out/x86-64.txt" "$file")
  printf '%-14s %s  %8s lines  %6s differ from x86-64\n' \
    "$name" "$(sha256sum <"$file" | cut -c1-64)" "$lines" "$differing"
  if [[ $lines -ne $count || $differing -ne 0 ]]; then
    status=1
    diff "$out/x86-64.txt" "$file" | head -6 || true
  fi
done
exit "$status"
