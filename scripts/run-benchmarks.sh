#!/usr/bin/env bash
# Runs the benchmark binaries of the given build folder: the GUI-free one,
# then the conversion window's click on Qt's offscreen platform (when built).
set -euo pipefail
build=${1:-build/bench}
"$build/bench/kelvo_bench" --benchmark_min_time=0.2 "${@:2}"
click=$build/bench/click/kelvo_bench_click
if [[ -x $click ]]; then
  QT_QPA_PLATFORM=offscreen "$click" --benchmark_min_time=0.2 "${@:2}"
fi
