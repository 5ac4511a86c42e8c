#!/usr/bin/env bash
# Runs every libFuzzer target in the given build folder for a short while,
# starting from its seed corpus. Any crash, leak, hang or UB report fails.
set -euo pipefail
build=${1:-build/fuzz}
seconds=${FUZZ_SECONDS:-30}
root=$(cd "$(dirname "$0")/.." && pwd)
status=0
for target in "$build"/fuzz/fuzz_*; do
  [[ -x "$target" ]] || continue
  name=$(basename "$target")
  corpus=$(mktemp -d)
  cp -r "$root/fuzz/corpus/${name#fuzz_}/." "$corpus/" 2>/dev/null || true
  echo "== $name ($seconds s)"
  if ! "$target" "$corpus" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
       -rss_limit_mb=2048 -print_final_stats=1 2>"$corpus.log"; then
    tail -n 60 "$corpus.log"
    status=1
  else
    grep -E '^stat::number_of_executed_units' "$corpus.log" || true
  fi
  rm -rf "$corpus" "$corpus.log"
done
exit $status
